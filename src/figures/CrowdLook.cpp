/*
 * Reads the colour id once, at start, from the People on the same object; without one the id stays
 * -1 and no hat shows.
 */
#include "figures/CrowdLook.h"

#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Render.h"

namespace fenceline {

void CrowdLook::Start() {
  People* person = object().GetComponent<People>();
  const int id = person ? person->personId : -1;
  if (id >= 0 && id < static_cast<int>(hats.size()) && hats[static_cast<std::size_t>(id)]) {
    hats[static_cast<std::size_t>(id)]->SetActive(true);
  }
  if (person && person->charAnimator) person->charAnimator->Play("Running");
}

}  // namespace fenceline
