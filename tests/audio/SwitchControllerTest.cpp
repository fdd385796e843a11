// The sound and vibration buttons, tapped where the screen shows them: the
// store keys they flip, what the buttons show, and a game that stays
// silent with the sound off, from the press on.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SwitchController.h"
#include "board/FenceController.h"
#include "content/ControlButtons.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "state/Manager.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using platform::Vec3;
using testing::HeadlessGame;

// Each test runs the game to this moment before it taps or swipes.
constexpr double kPlaying = 0.5;
// Both strokes run along z = -0.75. The half line stops at x = 0, so a second stroke from there
// can finish it, while the whole line goes on to x = 1.95 in one go.
const std::vector<Vec3> kHalfLine{{-1.95f, 0, -0.75f}, {0.0f, 0, -0.75f}};
const std::vector<Vec3> kWholeLine{{-1.95f, 0, -0.75f}, {1.95f, 0, -0.75f}};

// The game must stay declared ahead of the two references, since members are initialised in order
// and both are looked up in it.
struct Switches : ::testing::Test {
  HeadlessGame game;
  SwitchController& sound = game.Get<SwitchController>(content::kSoundButton);
  SwitchController& vibe = game.Get<SwitchController>(content::kVibeButton);

  // Sends the full down, up and end-of-drag sequence at the button's own x and y, then runs one
  // frame so that the button's look can catch up with the store.
  void Tap(const SwitchController& control) {
    const Vec3 at = control.object().position();
    for (auto kind : {platform::PointerKind::Down, platform::PointerKind::Up, platform::PointerKind::EndDrag}) {
      game.scene().DeliverPointer(kind, {at.x, at.y});
    }
    game.RunFrames(1);
  }
  // Counts the plays the device has recorded since the game began, so tests compare it with an
  // earlier count and not with zero.
  int DevicePlays() {
    const auto& calls = game.audio().calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "Play"; }));
  }
  // Asks the sources themselves, not the device's log, so a voice that was started and then
  // stopped no longer counts. Names come in bank order.
  std::vector<std::string> Sounding() {
    std::vector<std::string> names;
    for (const Sound& s : AudioManager::instance->sounds) {
      if (s.source && s.source->isPlaying()) names.push_back(s.name);
    }
    return names;
  }
};

TEST_F(Switches, EachButtonFlipsItsOwnKeyAndShowsIt) {
  game.RunUntil(kPlaying);
  auto shownOff = [](const SwitchController& c) { return c.offMark->activeSelf(); };
  ASSERT_TRUE(sound.on());
  EXPECT_FALSE(shownOff(sound));

  Tap(sound);
  EXPECT_EQ(game.store().GetInt("sfx"), 0);
  EXPECT_EQ(game.store().GetInt("vibe"), 1);
  EXPECT_TRUE(shownOff(sound));
  EXPECT_EQ(sound.button->color, sound.offColor);
  EXPECT_FALSE(shownOff(vibe));

  Tap(vibe);
  EXPECT_EQ(game.store().GetInt("vibe"), 0);
  EXPECT_TRUE(shownOff(vibe));
  Tap(sound);
  EXPECT_EQ(game.store().GetInt("sfx"), 1);
  EXPECT_FALSE(shownOff(sound));
  EXPECT_EQ(sound.button->color, sound.onColor);
  EXPECT_EQ(game.store().GetInt("vibe"), 0);

  // The sound service hears only 1 as on; the button reads the key the same way.
  game.store().SetInt("sfx", 7);
  // The key was written behind the button's back, so a frame has to pass before the mark follows
  // it.
  game.RunFrames(1);
  EXPECT_TRUE(shownOff(sound));
  // 7 reads as off, so the tap switches on and writes 1; a plain zero/non-zero flip would have
  // given 0.
  Tap(sound);
  EXPECT_EQ(game.store().GetInt("sfx"), 1);
}

TEST_F(Switches, WithTheSoundOffNothingPlaysUntilItIsOnAgain) {
  game.RunUntil(kPlaying);
  Tap(sound);
  // Taken after the tap, so whatever played up to the switch is left out of the comparison.
  const int before = DevicePlays();
  game.Swipe(kHalfLine);
  game.RunFor(0.5);
  int raised = 0;
  // Border walls are skipped because they count as used without any swipe.
  for (auto& w : *Manager::instance->allFences) raised += w && !w->isBorder && w->fenceUsed;
  EXPECT_GT(raised, 0) << "the walls rose all the same";
  EXPECT_EQ(DevicePlays(), before) << "no voice started with \"sfx\" 0";

  Tap(sound);
  game.Swipe({{0.0f, 0, -0.75f}, {1.95f, 0, -0.75f}});  // on to the border: the bombs go off
  EXPECT_GT(DevicePlays(), before) << "the line's walls and bombs are heard again";
}

TEST_F(Switches, SwitchingOffSilencesTheBurstUnderWay) {
  game.RunUntil(kPlaying);
  game.Swipe(kWholeLine);
  // Two frames let the first sounds start; without a voice under way the tap would have nothing to
  // silence.
  game.RunFrames(2);
  ASSERT_FALSE(Sounding().empty()) << "the bombs' first sounds";
  Tap(sound);
  EXPECT_EQ(Sounding(), std::vector<std::string>{});
  // From here the count must hold still: the sequence keeps running, and its later sounds must not
  // start either.
  const int before = DevicePlays();
  game.RunFor(3.0);  // the bursts, the crowds, the win
  EXPECT_EQ(DevicePlays(), before);
  EXPECT_EQ(Sounding(), std::vector<std::string>{});
}

}  // namespace
}  // namespace fenceline
