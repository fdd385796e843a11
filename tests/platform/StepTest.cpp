// A fault inside one step of game code ends that step alone: one line in
// the debug log, and the frame, the other components and the routine's
// owner go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {
namespace {

struct Faulty : Component {
  std::vector<int> table{1, 2, 3};
  int index = 0;
  int updates = 0;
  int after = 0;  // steps of a routine that went past the fault
  Ref<Object> gone;
  void Update() override {
    ++updates;
    if (updates == 2) (void)table.at(7);
    if (updates == 3) (void)gone->name;
  }
  Routine Walk() {
    co_await Wait{0.1f};
    index = table.at(static_cast<std::size_t>(index + 5));
    ++after;
  }
};

struct Bystander : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST(StepTest, AFaultEndsOnlyItsOwnStep) {
  Services services;
  services.log.KeepLines(true);
  Scene scene(services);
  Faulty* f = nullptr;
  Bystander* b = nullptr;
  scene.Build([&](Scene& s) {
    f = &s.CreateObject("Faulty").AddComponent<Faulty>();
    b = &s.CreateObject("Bystander").AddComponent<Bystander>();
    f->gone = s.CreateObject("Gone");
  });
  scene.Remove(*f->gone);
  scene.RunFrames(5);
  EXPECT_EQ(f->updates, 5);  // the faulty steps ended; later frames ran it again
  EXPECT_EQ(b->updates, 5);  // the one after it in the same frame still ran
  const auto& lines = services.log.lines();
  EXPECT_EQ(Count(lines, "step aborted: Faulty Update: "), 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("7"), std::string::npos) << lines[0];  // the index outside the table
  EXPECT_NE(lines[1].find("removed"), std::string::npos) << lines[1];

  RoutineHandle walk = f->StartRoutine(f->Walk());
  scene.RunFor(0.5);
  EXPECT_FALSE(walk.Exists());  // the routine ended at its fault
  EXPECT_EQ(f->after, 0);
  EXPECT_EQ(Count(services.log.lines(), "step aborted: Faulty routine: "), 1);
  EXPECT_FALSE(f->object().removalPending());
}

}  // namespace
}  // namespace platform
