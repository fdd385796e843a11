/*
 * Sets off a group's figures in turn from a routine that waits between them, and passes stop and
 * reset on to the active ones.
 */
#include "round/PplCont.h"

#include "audio/AudioManager.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

void PplCont::StartPlayers(const RefList<platform::Object>& targets) {
  if (!Manager::instance->tuteRound) AudioManager::instance->PlayLoop("Walk");
  PplStartRoutine = StartRoutine(PplStartRout(targets));
}

// The targets are taken by value because the routine lives on across its waits, after StartPlayers
// has returned.
platform::Routine PplCont::PplStartRout(RefList<platform::Object> targets) {
  // The list's length is read afresh at every step.
  for (std::size_t i = 0; i < people.size(); ++i) {
    People* person = people[i].get();
    if (person != nullptr && person->object().activeInHierarchy()) {
      person->StartPlayer(targets);
      // Only a started figure costs a wait: of three with the middle one inactive, the third
      // starts at 0.3 s.
      co_await platform::Wait{0.3f};
    }
  }
}

void PplCont::StopPlayers() {
  AudioManager::instance->Stop("Walk");
  // Ended before the loop, so no further figure sets off afterwards.
  PplStartRoutine.Stop();
  for (auto person : RefList<People>(people)) {
    if (person && person->object().activeInHierarchy()) person->StopPlayers();
  }
}

void PplCont::ResetPlayers() {
  for (auto person : RefList<People>(people)) {
    if (person && person->object().activeInHierarchy()) person->ResetPlayers();
  }
}

}  // namespace fenceline
