// The recording of a played session: the script it writes, line by line,
// and that the headless runner plays it back to the session's own records.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Dump.h"
#include "app/RecordWriter.h"
#include "app/ReplayRecorder.h"
#include "app/Script.h"
#include "app/Session.h"
#include "content/ControlButtons.h"
#include "platform/Object.h"
#include "support/BinaryRun.h"
#include "support/CaseName.h"

namespace fenceline::testing {
namespace {

using platform::PointerKind;
using platform::Vec2;

// What a session does, in order: steps run, events handed over, a dump.
struct Act {
  enum class Kind { Steps, Event, Dump } kind;
  int steps = 0;
  PointerKind pointer = PointerKind::Down;
  Vec2 at{0.0f};
};
Act Steps(int n) { return {Act::Kind::Steps, n}; }
Act Event(PointerKind k, float x, float y) { return {Act::Kind::Event, 0, k, {x, y}}; }
Act Dump() { return {Act::Kind::Dump}; }

struct RecordCase {
  std::string name;
  std::vector<Act> acts;
  std::string lines;  // the recording without its leading comment
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// The recording's commands: comments and blank lines left out.
std::string Commands(const std::string& text) {
  std::string out;
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] != '#') out += line + "\n";
  }
  return out;
}

class ReplayRecorderLines : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ReplayRecorderLines, WriteTheEventsBetweenTheStepsTheyFellBetween) {
  platform::GameClock clock;
  std::ostringstream out;
  ReplayRecorder recorder(out, clock);
  recorder.Begin(LaunchOptions{});
  for (const Act& a : GetParam().acts) {
    switch (a.kind) {
      case Act::Kind::Steps:
        for (int i = 0; i < a.steps; ++i) {
          clock.BeginFrame();
          clock.EndFrame();
          recorder.FrameRun();
        }
        break;
      case Act::Kind::Event:
        recorder.Pointer(a.pointer, a.at);
        break;
      case Act::Kind::Dump:
        recorder.Dump();
        break;
    }
  }
  recorder.End();
  EXPECT_EQ(Commands(out.str()), GetParam().lines);
  EXPECT_FALSE(recorder.failed());
  // Read back, the script presses the very points, to the bit.
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("rec", out.str(), script, error)) << error;
  std::vector<Vec2> recorded, read;
  for (const Act& a : GetParam().acts) {
    if (a.kind == Act::Kind::Event && a.pointer != PointerKind::EndDrag) recorded.push_back(a.at);
  }
  for (const ScriptCommand& c : script.commands) {
    if (c.kind == ScriptCommand::Kind::Down || c.kind == ScriptCommand::Kind::Drag ||
        c.kind == ScriptCommand::Kind::Up) {
      read.emplace_back(c.point.x, c.point.y);
    }
  }
  ASSERT_EQ(read.size(), recorded.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i]), std::bit_cast<std::uint64_t>(recorded[i])) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayRecorderLines,
    ::testing::Values(RecordCase{"PressBeforeTheFirstStep",
                                 {Event(PointerKind::Down, 10, 20), Steps(3), Event(PointerKind::Up, 10, 20),
                                  Event(PointerKind::EndDrag, 10, 20)},
                                 "down 10 20\nframes 3\nup 10 20\n"},
                      RecordCase{"EventsBetweenTheSameStepsShareThem",
                                 {Steps(2), Event(PointerKind::Down, 1, 2), Event(PointerKind::Drag, 3, 4),
                                  Event(PointerKind::Drag, 5, 6), Steps(1), Dump()},
                                 "frames 2\ndown 1 2\ndrag 3 4\ndrag 5 6\nframes 1\ndump\n"},
                      RecordCase{"IdleStepsGoOutASecondAtATime", {Steps(130)}, "frames 60\nframes 60\nframes 10\n"},
                      // A point of the letterbox's arithmetic keeps its float: the replay
                      // must press the very same point.
                      RecordCase{
                          "PointsKeepTheirFloat",
                          {Event(PointerKind::Down, 398.99997f, -0.0f), Event(PointerKind::Drag, 1e-7f, 539.99994f)},
                          "down 398.99997 -0\ndrag 1e-07 539.99994\n"}),
    [](const auto& info) { return CaseName(info.param.name); });

// A session whose frames were never reported one by one still ends in
// lines the runner takes: none past a day's steps.
TEST(ReplayRecorder, SplitsStepsPastADayIntoLinesTheRunnerTakes) {
  platform::GameClock clock;
  std::ostringstream out;
  ReplayRecorder recorder(out, clock);
  for (int i = 0; i < 5184000 + 7; ++i) {
    clock.BeginFrame();
    clock.EndFrame();
  }
  recorder.Pointer(PointerKind::Down, {1, 1});
  recorder.End();
  EXPECT_EQ(out.str(), "frames 5184000\nframes 7\ndown 1 1\n");
}

TEST(ReplayRecorder, StopsAtTheFirstFailedWrite) {
  platform::GameClock clock;
  std::ostream nowhere(nullptr);  // every write fails
  ReplayRecorder recorder(nowhere, clock);
  recorder.Pointer(PointerKind::Down, {1, 1});
  EXPECT_TRUE(recorder.failed());
}

// The bot plays two rounds in a session of this process, through the
// recorder, and the sound switch is tapped between them; the runner, given
// the recording and the seed, writes every record of that session but the
// bot's own, the closing dump included.
class ReplayRecorderRun : public BinaryTest {};

TEST_F(ReplayRecorderRun, TheRunnerReplaysARecordedSessionToTheSameRecords) {
  LaunchOptions options;
  options.seed = 12;
  std::ostringstream err, live, recording;
  Session session(options, err);
  RecordWriter writer(live, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  ReplayRecorder recorder(recording, session.scene().clock());
  recorder.Begin(options);
  auto deliver = [&](PointerKind kind, Vec2 at) {
    recorder.Pointer(kind, at);
    session.scene().DeliverPointer(kind, at);
  };
  AutoPlayer bot(session.scene(), {.mix = 0.5, .seed = 12, .rounds = 2, .deliver = deliver});
  bool tapped = false;
  for (int frame = 0; frame < 60 * 30 && !bot.done(); ++frame) {
    if (!tapped && bot.played().size() == 1 && !bot.pressing()) {
      const platform::Vec3 at = session.scene().Find(content::kSoundButton)->position();
      for (PointerKind k : {PointerKind::Down, PointerKind::Up, PointerKind::EndDrag}) deliver(k, {at.x, at.y});
      tapped = true;
    }
    bot.Frame();
    session.scene().RunFrame();
    recorder.FrameRun();
    writer.Flush();
  }
  ASSERT_TRUE(bot.done()) << "two rounds within 30 s";
  writer.Write("DUMP", DumpState(session).dump());
  writer.Flush();
  recorder.Dump();
  recorder.End();

  std::string expected;
  for (const std::string& line : Lines(live.str())) {
    if (line.find("\tLOG\tautoplay ") == std::string::npos) expected += line + "\n";
  }
  EXPECT_NE(expected.find("\"sfx\":0"), std::string::npos) << "the sound was switched off";
  const Outcome replay = Fenceline({"--headless", "--seed", "12", "--script", Script("rec.fls", recording.str())});
  ASSERT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.out, expected);
  EXPECT_NE(recording.str().find("down 464 936\nup 464 936\n"), std::string::npos) << "the tap on the sound switch";
}

}  // namespace
}  // namespace fenceline::testing
