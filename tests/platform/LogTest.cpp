// The debug log and the recording services beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Services.h"

namespace platform {
namespace {

// The sink copies both views into one "channel|text" string, so the order and exact bytes of each
// call can be compared. The empty write must still reach the sink as "LOG|", and the trailing
// space must survive.
TEST(LogTest, LinesGoOutVerbatimOneACallToEverySink) {
  Log log;
  std::vector<std::string> seen;
  log.AddSink(
      [&](std::string_view ch, std::string_view text) { seen.push_back(std::string(ch) + "|" + std::string(text)); });
  log.KeepLines(true);
  log.Write("Killing good checkl ");
  log.Write("");
  log.Record("AUDIO", "PlayLoop Walk");
  EXPECT_EQ(seen, (std::vector<std::string>{"LOG|Killing good checkl ", "LOG|", "AUDIO|PlayLoop Walk"}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Killing good checkl ", ""})) << "only debug lines are kept";
}

TEST(LogTest, TheFileSinkAppendsDebugLinesOnly) {
  const auto path =
      std::filesystem::path(::testing::TempDir()) / ("fenceline-log-test-" + std::to_string(::getpid()) + ".txt");
  // The sink appends, so a file left behind by an earlier run with the same process id would add
  // its lines to the text compared below.
  std::filesystem::remove(path);
  {
    // The inner scope destroys the log, and the sink it holds, before the file is read back.
    Log log;
    log.AddSink(Log::FileSink(path.string()));
    log.Write("Manager.instance.level 0");
    log.Record("HAPTIC", "LightImpact");
    log.Write("trailing  ");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Each debug line gets one newline and keeps its trailing spaces, while the HAPTIC record leaves
  // no line at all.
  EXPECT_EQ(text.str(), "Manager.instance.level 0\ntrailing  \n");
  std::filesystem::remove(path);
}

TEST(ServicesTest, RecordingHapticsAndAnalyticsCountWhatTheyAreAsked) {
  Services services;
  std::vector<std::string> seen;
  services.log.AddSink(
      [&](std::string_view ch, std::string_view text) { seen.push_back(std::string(ch) + " " + std::string(text)); });
  services.haptics->LightImpact();
  services.haptics->LightImpact();
  // The cast to a reference throws std::bad_cast if the default haptics service is another type,
  // which fails the test.
  EXPECT_EQ(dynamic_cast<RecordingHaptics&>(*services.haptics).impacts, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"HAPTIC LightImpact", "HAPTIC LightImpact"}));
  EXPECT_FALSE(services.analytics.initialized());
  services.analytics.Initialize();
  EXPECT_TRUE(services.analytics.initialized());
  EXPECT_EQ(services.analytics.initializeCalls(), 1);
  EXPECT_FALSE(services.settings->HasKey("stars")) << "the store starts empty, in memory";
}

}  // namespace
}  // namespace platform
