#include "content/GameScene.h"

#include <stdexcept>
#include <string>

#include "content/ControlButtons.h"
#include "content/SoundBank.h"
#include "content/packs/Packs.h"
#include "input/DragDirCreate.h"
#include "platform/Camera.h"
#include "platform/Render.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "round/ConfettiController.h"
#include "round/DisplayController.h"
#include "round/GameManager.h"
#include "round/LevelLogic.h"
#include "state/Globals.h"
#include "state/Manager.h"
#include "tutorial/HandController.h"
#include "tutorial/HandTrace.h"
#include "tutorial/LineHintController.h"
#include "tutorial/TuteManager.h"
#include "tutorial/TuteRoundController.h"

namespace fenceline::content {

namespace {

using platform::Object;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

// The screen is a 540 x 960 portrait; UI positions are pixels from the
// bottom-left corner.
constexpr float kScreenW = 540.0f;
constexpr float kScreenH = 960.0f;

// Okabe-Ito tones: the captions read for colour-blind players too, and
// their words carry the meaning anyway.
constexpr Vec4 kInk{0.13f, 0.16f, 0.22f, 1.0f};
constexpr Vec4 kWinGreen{0.0f, 0.62f, 0.45f, 1.0f};
constexpr Vec4 kLossVermillion{0.84f, 0.37f, 0.0f, 1.0f};
constexpr Vec4 kFaderColor{0.13f, 0.16f, 0.22f, 1.0f};

// The camera looks down the board from behind its low-z edge, tilted 57
// degrees below the horizon, with +z up the screen: the walls' height and
// the figures' bodies show, the near edge of the board just fills the
// portrait width, and a band is left free above it for the prompt and the
// round buttons. A narrow field of view from far back keeps the far rows
// nearly as large as the near ones.
constexpr Vec3 kCameraPosition{0.0f, 17.66f, -11.71f};
constexpr float kCameraPitch = 57.0f;
constexpr float kCameraFov = 30.0f;

// A warm evening sky behind the cool board: the two never blend.
constexpr Vec4 kSkyTop{1.0f, 0.86f, 0.62f, 1.0f};
constexpr Vec4 kSkyBottom{0.98f, 0.62f, 0.56f, 1.0f};
constexpr Vec4 kPill{1.0f, 1.0f, 1.0f, 0.92f};
// Texts over the board wear a rim that keeps them readable on any colour.
constexpr Vec4 kRim{1.0f, 1.0f, 1.0f, 1.0f};
// The band above the board, under the round buttons: the prompt sits in
// it, clear of the far wall.
constexpr float kPromptY = kScreenH - 88.0f;

platform::Text& AddText(Scene& s, Object* parent, const char* name, Vec2 at, const std::string& text, float size,
                        Vec4 color, int sortOrder) {
  Object& o = s.CreateObject(name, parent);
  o.localPosition = {at.x, at.y, 0.0f};
  auto& t = o.AddComponent<platform::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.size = {kScreenW - 40.0f, size * 1.6f};
  t.sortOrder = sortOrder;
  return t;
}

// The hint button takes its slot in the row of round buttons above the
// board; the message it may give shows over the middle of the board.
void AddLineHint(Scene& s, Object& canvas, DragDirCreate& drag) {
  CornerButton corner = AddCornerButton(s, canvas, kHintButton, kHintSlot, "?", 26.0f);
  corner.icon.bold = true;
  platform::Button& button = corner.button;

  auto& message = AddText(s, &canvas, "HintText", {kScreenW * 0.5f, kScreenH * 0.5f}, "", 30.0f, kInk, 45);
  message.bold = true;
  message.panelColor = kPill;
  message.wrap = true;
  message.size = {kScreenW - 80.0f, 100.0f};

  auto& hint = s.CreateObject("LineHint").AddComponent<LineHintController>();
  hint.dragDir = drag;
  hint.messageText = message;
  button.onClick = [ref = platform::Ref<LineHintController>(hint)] {
    if (ref) ref->ShowHint();
  };
}

}  // namespace

void BuildGameScene(Scene& scene, const GameSceneOptions& options) {
  const Pack* pack = FindPack(options.pack);
  if (!pack) throw std::invalid_argument("unknown pack \"" + options.pack + "\"");
  if (options.level < 0 || options.level >= static_cast<int>(pack->levels.size())) {
    throw std::invalid_argument("pack \"" + options.pack + "\" has no level " + std::to_string(options.level));
  }
  scene.Build([&options, pack](Scene& s) {
    // The process-wide objects come first: the store is reset before
    // anyone reads it, and the sound bank exists before the first sound.
    auto& manager = s.CreateObject("Manager").AddComponent<Manager>();
    manager.gameType = pack->gameType;
    s.CreateObject("Globals").AddComponent<Globals>();
    AddAudioManager(s);

    Object& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = kCameraPosition;
    cam.SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    auto& camera = cam.AddComponent<platform::Camera>();
    camera.fieldOfView = kCameraFov;
    camera.backgroundColor = kSkyTop;
    camera.backgroundBottom = kSkyBottom;

    // ---- The overlay ----
    Object& canvas = s.CreateObject("Canvas");

    auto& movesText = AddText(s, &canvas, "MovesText", {kScreenW * 0.5f, kScreenH - 30.0f}, "", 30.0f, kInk, 10);
    movesText.object().SetActive(false);  // the wall-drawing rounds count no moves

    Object& buttonObj = s.CreateObject("StartActionButton", &canvas);
    buttonObj.localPosition = {kScreenW * 0.5f, 90.0f, 0.0f};
    auto& button = buttonObj.AddComponent<platform::Button>();
    button.size = {220.0f, 72.0f};
    button.color = kWinGreen;
    button.sortOrder = 20;
    AddText(s, &buttonObj, "StartActionLabel", {0.0f, 0.0f}, "GO", 34.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 21);
    buttonObj.SetActive(false);

    // The first rounds' prompt, on a pill in the band above the board.
    auto& prompt = AddText(s, &canvas, "TapAndDrag", {kScreenW * 0.5f, kPromptY}, "", 30.0f, kInk, 30);
    prompt.bold = true;
    prompt.panelColor = kPill;
    auto& anywhere =
        AddText(s, &canvas, "AnywhereText", {kScreenW * 0.5f, kPromptY - 42.0f}, "Tap anywhere", 24.0f, kInk, 30);
    anywhere.outlineColor = kRim;
    // The turn mode's instruction ("Your move", "You add a fence", ...);
    // the wall-drawing rounds leave it empty.
    auto& instruct = AddText(s, &canvas, "InstructText", {kScreenW * 0.5f, 64.0f}, "", 34.0f, kInk, 30);
    instruct.bold = true;
    instruct.outlineColor = kRim;
    auto& cantMove =
        AddText(s, &canvas, "CantMoveText", {kScreenW * 0.5f, kScreenH * 0.5f}, "", 32.0f, kLossVermillion, 30);
    cantMove.outlineColor = kRim;
    cantMove.CrossFadeAlpha(0.0f, 0.0f);

    // The tap hand is its own image: scaling it grows the hand in place.
    Object& tapHand = s.CreateObject("TapHand", &canvas);
    tapHand.localScale = Vec3(1.0f);
    auto& tapHandImage = tapHand.AddComponent<platform::Image>();
    tapHandImage.sprite = "hand";
    tapHandImage.size = {72.0f, 72.0f};
    tapHandImage.sortOrder = 40;
    tapHandImage.alpha = 0.0f;

    Object& tuteHandObj = s.CreateObject("TuteHand", &canvas);
    auto& tuteHand = tuteHandObj.AddComponent<platform::Image>();
    tuteHand.sprite = "hand";
    tuteHand.size = {72.0f, 72.0f};
    tuteHand.sortOrder = 40;
    tuteHandObj.SetActive(false);  // the demonstration shows it where it stands

    // The fader covers everything while the level content is swapped; the
    // result captions stay readable above it.
    Object& faderObj = s.CreateObject("Changer", &canvas);
    faderObj.localPosition = {kScreenW * 0.5f, kScreenH * 0.5f, 0.0f};
    auto& fader = faderObj.AddComponent<platform::Image>();
    fader.size = {kScreenW, kScreenH};
    fader.sprite = "rect";
    fader.color = kFaderColor;
    fader.sortOrder = 100;

    auto& complete =
        AddText(s, &canvas, "Complete", {kScreenW * 0.5f, kScreenH * 0.62f}, "Complete!", 64.0f, kWinGreen, 110);
    complete.bold = true;
    complete.outlineColor = kRim;
    complete.outlineWidth = 4.0f;
    auto& tick = AddText(s, &canvas, "Tick", {kScreenW * 0.5f, kScreenH * 0.50f}, "\u2713", 110.0f, kWinGreen, 110);
    tick.outlineColor = kRim;
    tick.outlineWidth = 4.0f;
    auto& tryAgain =
        AddText(s, &canvas, "TryAgain", {kScreenW * 0.5f, kScreenH * 0.56f}, "Try again", 64.0f, kLossVermillion, 110);
    tryAgain.bold = true;
    tryAgain.outlineColor = kRim;
    tryAgain.outlineWidth = 4.0f;

    // ---- Controllers ----
    auto& display = s.CreateObject("DisplayController").AddComponent<DisplayController>();
    display.tryAgain = tryAgain.object();
    display.tryAgainText = tryAgain;
    display.complete = complete.object();
    display.completeText = complete;
    display.tick = tick.object();
    display.tickText = tick;

    Object& confettiObj = s.CreateObject("ConfettiController");
    Object& confettiPsObj = s.CreateObject("Confetti", &confettiObj);
    // It bursts up from the lower middle across the whole width, then drifts
    // down over the board while the captions show.
    confettiPsObj.localPosition = {kScreenW * 0.5f, kScreenH * 0.42f, 0.0f};
    auto& confettiPs = confettiPsObj.AddComponent<platform::ParticleEffect>();
    confettiPs.kind = platform::ParticleEffect::Kind::Confetti;
    confettiPs.multiColor = true;
    confettiPs.screenSpace = true;
    confettiPs.count = 160;
    confettiPs.duration = 2.5f;
    confettiPs.speed = 6.5f;  // screen effects count 96 px a unit
    confettiPs.spread = 5.5f;
    confettiObj.AddComponent<ConfettiController>().confettiPs = confettiPs;

    auto& hands = s.CreateObject("HandController").AddComponent<HandController>();
    hands.tapHand = tapHand;
    hands.tapHandImage = tapHandImage;
    hands.tapAndDrag = prompt.object();
    hands.anywhereText = anywhere;
    hands.cantMoveText = cantMove;
    hands.tapHandOrigScale = tapHand.localScale;
    hands.origHandPos = {kScreenW * 0.5f, kScreenH * 0.3f, 0.0f};
    if (pack->prompt) hands.tapText = *pack->prompt;
    const int levelCount = static_cast<int>(pack->levels.size());
    for (int board = 0; board < levelCount; ++board) {
      Object& h = s.CreateObject("HandAnimation" + std::to_string(board), &canvas);
      auto& image = h.AddComponent<platform::Image>();
      image.sprite = "hand";
      image.size = {72.0f, 72.0f};
      image.sortOrder = 40;
      image.alpha = 0.0f;
      auto& trace = h.AddComponent<HandTrace>();
      trace.image = image;
      if (pack->handPath) trace.path = pack->handPath(board);
      h.SetActive(false);
      hands.allHands.emplace_back(h);
    }

    auto& tute = s.CreateObject("TuteManager").AddComponent<TuteManager>();
    tute.handRt = tuteHand;
    manager.tuteManager = tute;

    Object& startPoint = s.CreateObject("StartPoint");
    startPoint.localPosition = {0.0f, 0.0f, -6.0f};
    Object& endPoint = s.CreateObject("EndPoint");
    endPoint.localPosition = {0.0f, 0.0f, -6.0f};
    auto& drag = s.CreateObject("DragDirCreate").AddComponent<DragDirCreate>();
    drag.startPoint = startPoint;
    drag.endPoint = endPoint;

    auto& levelLogic = s.CreateObject("LevelLogic").AddComponent<LevelLogic>();
    levelLogic.levels = pack->levels;

    auto& gm = s.CreateObject("GameManager").AddComponent<GameManager>();
    gm.dispCont = display;
    gm.dragDir = drag;
    gm.instructText = instruct;
    gm.playerMovesText = movesText;
    gm.startActionButton = button;
    gm.changer = fader;
    gm.levelLogic = levelLogic;
    gm.handController = hands;
    gm.confettiController = confettiObj.GetComponent<ConfettiController>();
    if (options.tutorial) {
      auto& rounds = s.CreateObject("TuteRoundController").AddComponent<TuteRoundController>();
      rounds.gameManager = gm;
      rounds.tuteManager = tute;
      gm.tuteRounds = rounds;
    }
    gm.levelCount = levelCount;
    drag.gameManager = gm;

    if (pack->lineHint) AddLineHint(s, canvas, drag);
    button.onClick = [ref = platform::Ref<GameManager>(gm)] {
      if (ref) ref->ButtonTap();
    };
    AddControlButtons(s, canvas, gm);
  });
  // A launch into a later level starts there as if the player had saved
  // that progress: the store was just reset, and the first frame reads it.
  if (options.level != 0) scene.services().settings->SetInt("currentLevel", options.level);
}

}  // namespace fenceline::content
