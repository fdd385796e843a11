#pragma once
// The fenceline binary run as outside tools run it: arguments in, exit
// status, stdout and stderr out, in a scratch folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fenceline::testing {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // a case of a table
    // Other checkouts run these very tests on the same machine: the process
    // id keeps their files apart.
    dir = fs::path(::testing::TempDir()) / ("fenceline-runner-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome Fenceline(const std::vector<std::string>& args) {
    std::string cmd = Quote(FENCELINE_BINARY);
    for (const auto& a : args) cmd += " " + Quote(a);
    return Shell(cmd + " </dev/null");
  }
  // A command line of bash (pipes, process substitution), stdout and
  // stderr caught.
  Outcome Shell(const std::string& command) {
    const std::string cmd =
        "bash -c " + Quote(command) + " >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    return r;
  }
  std::string Script(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  static std::string Data(const std::string& name) { return std::string(FENCELINE_TEST_DATA) + "/" + name; }

  fs::path dir;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

}  // namespace fenceline::testing
