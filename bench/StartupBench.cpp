// Start-up of the headless game, as a launch sees it: the whole process,
// from exec to exit, for a script of one frame (services, the game scene
// with its creation steps, the first frame). /1 adds --trace audio. The
// binary is the one built beside this benchmark; FENCELINE_BENCH_BINARY
// names another build of the game to compare with.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the binary with `args`, output discarded; true when it exits 0.
bool RunQuietly(const std::string& binary, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessStartup(benchmark::State& state) {
  const char* other = std::getenv("FENCELINE_BENCH_BINARY");
  const std::string binary = other ? other : FENCELINE_BINARY;
  const auto script =
      std::filesystem::temp_directory_path() / ("fenceline-startup-" + std::to_string(::getpid()) + ".script");
  std::ofstream(script) << "frames 1\n";
  std::vector<std::string> args{"--headless", "--script", script.string()};
  if (state.range(0) != 0) args.insert(args.end(), {"--trace", "audio"});
  for (auto _ : state) {
    if (!RunQuietly(binary, args)) {
      state.SkipWithError("the game did not run");
      break;
    }
  }
  std::filesystem::remove(script);
}
BENCHMARK(BM_HeadlessStartup)->ArgName("traceAudio")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
