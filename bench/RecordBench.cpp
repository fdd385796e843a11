// What it costs to flush the headless runner's records at the end of every
// frame that wrote some, so that a killed run loses nothing: the flush of
// one frame's records on its own, and a whole frame of the game with the
// crowds out, every trace channel on and a DUMP record a frame (the most a
// script writes). Argument 1 flushes every frame;
// 0 flushes every 256th frame, or not while timed, as a block-buffered
// stream would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Dump.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Session.h"

namespace {

using fenceline::RecordWriter;

std::filesystem::path OutFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

// Three log lines, as a frame that starts a round writes them.
void BM_RecordsOfAFrame(benchmark::State& state) {
  const bool everyFrame = state.range(0) != 0;
  const auto path = OutFile("fenceline-bench-records.txt");
  std::ofstream file(path, std::ios::trunc);
  platform::GameClock clock;
  RecordWriter writer(file, clock);
  int frames = 0;
  for (auto _ : state) {
    writer.Write("LOG", "Manager.instance.level 0");
    writer.Write("LOG", "Begin gameManager");
    writer.Write("AUDIO", "PlayOneShot AddFence");
    ++frames;
    if (everyFrame || frames % 256 == 0) writer.Flush();
    if (frames % 65536 == 0) file.seekp(0);  // keep the file small; the pages stay cached
  }
  writer.Flush();
  file.close();
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordsOfAFrame)->Arg(0)->Arg(1);

// The winning line of board 0 (tests/data/swipe.script), played through the headless runner's own
// session, writer and script player, its records going to a file.
struct RecordedRound {
  fenceline::LaunchOptions options = [] {
    fenceline::LaunchOptions o;
    o.traceAudio = true;
    o.traceHaptics = true;
    return o;
  }();
  std::ostringstream warnings;
  fenceline::Session session{options, warnings};
  std::ofstream file;
  RecordWriter writer;

  explicit RecordedRound(const std::filesystem::path& path)
      : file(path, std::ios::trunc), writer(file, session.scene().clock()) {
    fenceline::AttachRecords(session, writer);
    session.Start();
    fenceline::Script script;
    std::string error;
    fenceline::ParseScript("bench",
                           "wait 0.5\n"
                           "down-world -1.95 0 -0.75\n"
                           "drag-world -1.3 0 -0.75\n"
                           "drag-world -0.65 0 -0.75\n"
                           "drag-world 0 0 -0.75\n"
                           "drag-world 0.65 0 -0.75\n"
                           "drag-world 1.3 0 -0.75\n"
                           "drag-world 1.95 0 -0.75\n"
                           "up-world 1.95 0 -0.75\n"
                           "wait 1.6\n",
                           script, error);
    std::ostringstream err;
    fenceline::ScriptPlayer player(script, session, writer);
    player.Run([this] { session.scene().RunFrame(); }, err);
  }
};

void BM_HeadlessFrameCrowds(benchmark::State& state) {
  const bool everyFrame = state.range(0) != 0;
  const auto path = OutFile("fenceline-bench-round.txt");
  auto round = std::make_unique<RecordedRound>(path);
  std::uintmax_t setUp = std::filesystem::file_size(path);  // the records before the crowd phase
  std::uintmax_t bytes = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    round->session.scene().RunFrame();
    round->writer.Write("DUMP", fenceline::DumpState(round->session).dump());
    if (everyFrame) round->writer.Flush();
    // The round ends 2 s after the boom; play the crowd phase again.
    if (++frames % 20 == 0) {
      state.PauseTiming();
      round.reset();  // what is left goes out here, untimed
      bytes += std::filesystem::file_size(path) - setUp;
      round = std::make_unique<RecordedRound>(path);
      setUp = std::filesystem::file_size(path);
      state.ResumeTiming();
    }
  }
  round.reset();
  std::filesystem::remove(path);
  state.counters["recordBytesPerFrame"] = frames > 0 ? static_cast<double>(bytes) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeadlessFrameCrowds)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
