/*
 * Gathers the game's state at the moment of the call into one JSON object. DumpState writes the
 * clock, settings and playing sounds itself and stores what the helpers here return under one key
 * each, while DumpBoard, DumpTurns and DumpWalkers add their own top-level keys to the object they
 * are handed. Everything is read through Manager::instance, the session and scene lookups by name,
 * and nothing is kept between calls. The JSON type keeps insertion order, so the order of the
 * calls is the order of the record.
 */
#include "app/Dump.h"

#include <cmath>
#include <map>
#include <utility>

#include "app/DumpBoard.h"
#include "app/DumpTurns.h"
#include "app/DumpWalkers.h"
#include "app/Session.h"
#include "audio/AudioManager.h"
#include "audio/SwitchController.h"
#include "board/FenceController.h"
#include "content/ControlButtons.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "round/ConfettiController.h"
#include "round/DisplayController.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "round/RestartController.h"
#include "state/Manager.h"
#include "tutorial/HandController.h"
#include "tutorial/LineHintController.h"
#include "tutorial/TuteManager.h"

namespace fenceline {

namespace {

// Scales to thousandths, rounds and scales back: 0.12345 becomes 123.45, then 123, then 0.123.
double Rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

nlohmann::ordered_json DumpManager() {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  Manager* m = Manager::instance.get();
  // Without a Manager the record holds an empty object here, not null.
  if (m == nullptr) return j;
  j["level"] = m->level;
  j["interLevel"] = m->interLevel;
  j["realLevel"] = m->realLevel;
  j["starsCollected"] = m->starsCollected;
  j["gamesInSession"] = m->gamesInSession;
  j["allowShot"] = m->allowShot;
  j["hasStarted"] = m->hasStarted;
  j["tuteRound"] = m->tuteRound;
  j["flips"] = m->flips;
  j["shotType"] = m->shotType;
  j["gameType"] = m->gameType;
  return j;
}

// A missing text reads as 0, the same as one that is fully transparent.
double AlphaOf(const platform::Ref<platform::Text>& t) { return t ? Rounded(t->alpha) : 0.0; }

// The hint, where the scene has one: the wall it lights (its index in
// Manager.allFences, or null) and its message.
void DumpHint(platform::Scene& scene, nlohmann::ordered_json& j) {
  platform::Object* o = scene.Find("LineHint");
  const LineHintController* hint = o ? o->GetComponent<LineHintController>() : nullptr;
  // With no hint in the scene none of the three hint keys is written, so a reader must allow for
  // their absence.
  if (hint == nullptr) return;
  const FenceController* lit = hint->litWall.get();
  const Manager* m = Manager::instance.get();
  // Null goes in first so that the key exists even when no wall is lit or the lit one is not in
  // the list; the loop then overwrites it with the index.
  j["hintWall"] = nullptr;
  if (lit && m && m->allFences) {
    for (std::size_t i = 0; i < m->allFences->size(); ++i) {
      if ((*m->allFences)[i].get() == lit) j["hintWall"] = i;
    }
  }
  j["hintText"] = hint->messageText ? hint->messageText->text : std::string();
  j["hintAlpha"] = AlphaOf(hint->messageText);
}

nlohmann::ordered_json DumpRound(platform::Scene& scene) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  platform::Object* gmObj = scene.Find("GameManager");
  GameManager* gm = gmObj ? gmObj->GetComponent<GameManager>() : nullptr;
  // As with the Manager, no GameManager gives an empty object.
  if (gm == nullptr) return j;
  j["hasFinished"] = gm->hasFinished;
  j["tutesPlayed"] = gm->tutesPlayed;
  j["playerMoves"] = gm->playerMoves;
  j["goodRoundCheck"] = gm->GoodRoundCheck.IsRunning();
  j["faderAlpha"] = gm->changer ? Rounded(gm->changer->alpha) : 0.0;
  // The level's content hangs two links down and either may be empty, in which case the name is
  // dumped as null.
  const LevelCont* content = gm->levelLogic ? gm->levelLogic->levelCont.get() : nullptr;
  if (content != nullptr) {
    j["content"] = content->object().name;
  } else {
    j["content"] = nullptr;
  }
  // These alphas, like the confetti and prompt keys below, are left out altogether when their
  // controller is missing, rather than dumped as zero.
  if (const DisplayController* d = gm->dispCont.get()) {
    j["completeAlpha"] = AlphaOf(d->completeText);
    j["tickAlpha"] = AlphaOf(d->tickText);
    j["tryAgainAlpha"] = AlphaOf(d->tryAgainText);
  }
  if (gm->confettiController && gm->confettiController->confettiPs) {
    j["confettiPlays"] = gm->confettiController->confettiPs->plays();
  }
  if (const HandController* h = gm->handController.get()) {
    j["promptText"] = h->tapAndDragText ? h->tapAndDragText->text : std::string();
    j["promptAlpha"] = AlphaOf(h->tapAndDragText);
    // The level is the index into allHands. A negative level, one past the end of the list or an
    // empty slot leaves shown false; the range tests stand first so that the list is never indexed
    // outside its bounds.
    const int level = Manager::instance ? Manager::instance->level : 0;
    bool shown = false;
    if (level >= 0 && static_cast<std::size_t>(level) < h->allHands.size() &&
        h->allHands[static_cast<std::size_t>(level)]) {
      shown = h->allHands[static_cast<std::size_t>(level)]->activeSelf();
    }
    j["handShown"] = shown;
  }
  const TuteManager* tute = Manager::instance ? Manager::instance->tuteManager.get() : nullptr;
  j["tuteHandShown"] = tute != nullptr && tute->handRt && tute->handRt->object().activeSelf();
  DumpHint(scene, j);
  j["instructText"] = gm->instructText ? gm->instructText->text : std::string();
  j["movesText"] = gm->playerMovesText ? gm->playerMovesText->text : std::string();
  // This asks about the whole hierarchy, so a hidden parent counts, while the two hand keys above
  // ask only for the hand's own active flag.
  j["movesShown"] = gm->playerMovesText && gm->playerMovesText->object().activeInHierarchy();
  return j;
}

// The on-screen controls: where a script taps each one (its centre, in
// screen pixels) and what it shows.
nlohmann::ordered_json DumpButtons(platform::Scene& scene) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // A control's position is used directly as screen pixels, with no camera in between; z is
  // dropped.
  auto tap = [](const platform::Object& o) {
    const platform::Vec3 p = o.position();
    return nlohmann::ordered_json::array({Rounded(p.x), Rounded(p.y)});
  };
  if (platform::Object* o = scene.Find(content::kRestartButton)) {
    // The key appears only if the object carries its controller, and "ready" tells whether a tap
    // would be accepted now.
    if (const auto* r = o->GetComponent<RestartController>())
      j["restart"] = {{"tap", tap(*o)}, {"ready", r->CanRestart()}};
  }
  // Both switches share one component type, so one loop serves them; a switch that is not in the
  // scene gets no key.
  for (const auto& [key, name] : {std::pair{"sound", content::kSoundButton}, std::pair{"vibe", content::kVibeButton}}) {
    platform::Object* o = scene.Find(name);
    if (const auto* sw = o ? o->GetComponent<SwitchController>() : nullptr)
      j[key] = {{"tap", tap(*o)}, {"on", sw->on()}};
  }
  if (platform::Object* o = scene.Find(content::kHintButton)) j["hint"] = {{"tap", tap(*o)}};
  return j;
}

// Live figures by tag ("Person0" ...), tags in order.
nlohmann::ordered_json DumpFigures(platform::Scene& scene) {
  // The map sorts tags as text, so "Person10" would come before "Person2". A tag with no active
  // figure has no entry, not a zero.
  std::map<std::string, int> counts;
  scene.ForEachActive<People>([&counts](People& p) { ++counts[p.object().tag]; });
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [tag, n] : counts) j[tag] = n;
  return j;
}

}  // namespace

nlohmann::ordered_json DumpState(Session& session) {
  platform::Scene& scene = session.scene();
  nlohmann::ordered_json j;
  j["time"] = Rounded(scene.clock().time());
  j["frame"] = scene.clock().frame();
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  for (const auto& [key, value] : session.services().settings->values()) settings[key] = value;
  j["settings"] = settings;
  j["manager"] = DumpManager();
  j["round"] = DumpRound(scene);
  DumpBoard(j);
  j["figures"] = DumpFigures(scene);
  DumpTurns(j, scene);
  nlohmann::ordered_json playing = nlohmann::ordered_json::array();
  // Names follow the order of the audio manager's list, and a name is repeated if two entries
  // under it are playing.
  if (const AudioManager* audio = AudioManager::instance.get()) {
    for (const Sound& s : audio->sounds) {
      if (s.source && s.source->isPlaying()) playing.push_back(s.name);
    }
  }
  j["playing"] = playing;
  DumpWalkers(j, session);
  j["buttons"] = DumpButtons(scene);
  return j;
}

}  // namespace fenceline
