/*
 * Feeds made-up pointer paths through the tracer and checks where, and on which segment, the
 * pointer leaves a disc round an end. SetEnds gives the discs their centres and the pointer's
 * position, and Follow is then called once per segment, each starting where the last one stopped.
 * Distances are exact enough to work out by hand, so results are compared within 1e-4.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/SwipeTracer.h"

namespace fenceline {
namespace {

using platform::Vec2;

struct FollowCase {
  std::string name;
  std::vector<Vec2> path;       // the pointer's points, one segment after another
  // Empty when the path must give no exit. Off centre at y 0.36 with radius 0.6, the exit's x is
  // sqrt(0.36 - 0.1296) = 0.48.
  std::optional<Vec2> exitAt;   // where it leaves the disc round (0, 0)
  std::size_t exitSegment = 0;  // on which segment
};

TEST(SwipeTracer, ReportsWhereThePointerLeavesTheDiscItCameNear) {
  const std::vector<FollowCase> cases = {
      {"starts inside, walks out", {{0.1f, 0.0f}, {0.4f, 0.0f}, {0.7f, 0.0f}}, Vec2{0.6f, 0.0f}, 1},
      {"jumps across it in one event", {{-1.0f, 0.0f}, {1.0f, 0.0f}}, Vec2{0.6f, 0.0f}, 0},
      {"jumps across it off centre", {{-1.0f, 0.36f}, {1.0f, 0.36f}}, Vec2{0.48f, 0.36f}, 0},
      {"comes near, stops inside", {{-1.0f, 0.3f}, {0.0f, 0.3f}}, std::nullopt, 0},
      {"comes near over two events", {{-1.0f, 0.3f}, {0.0f, 0.3f}, {0.0f, 1.0f}}, Vec2{0.0f, 0.6f}, 1},
      {"passes by", {{-1.0f, 0.7f}, {1.0f, 0.7f}}, std::nullopt, 0},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwipeTracer tracer;
    tracer.radius = 0.6f;
    tracer.SetEnds({{0.0f, 0.0f}}, c.path.front(), true);
    std::optional<SwipeTracer::Exit> exit;
    std::size_t segment = 0;
    // Stops at the first exit, so segment still names the one that gave it and can index the path
    // below.
    for (std::size_t k = 1; k < c.path.size() && !exit; ++k) {
      exit = tracer.Follow(c.path[k - 1], c.path[k], 0.0f);
      segment = k - 1;
    }
    ASSERT_EQ(exit.has_value(), c.exitAt.has_value());
    if (!exit) continue;
    EXPECT_EQ(exit->end, 0u);
    EXPECT_EQ(segment, c.exitSegment);
    EXPECT_NEAR(exit->at.x, c.exitAt->x, 1e-4f);
    EXPECT_NEAR(exit->at.y, c.exitAt->y, 1e-4f);
    // Followed on from the exit, the same segment leaves it no second time.
    const Vec2 from = c.path[segment], to = c.path[segment + 1];
    EXPECT_FALSE(tracer.Follow(from, to, exit->t).has_value());
  }
}

TEST(SwipeTracer, AnEndKeptOpenKeepsWhatThePointerDidNearItAndANewPressStartsOver) {
  SwipeTracer tracer;
  tracer.radius = 0.6f;
  const Vec2 a{0.0f, 0.0f}, b{1.3f, 0.0f};
  // The pointer is 0.4 from b but 0.9 from a, so only b's disc holds it.
  tracer.SetEnds({a, b}, {0.9f, 0.0f}, true);  // inside b's disc
  EXPECT_FALSE(tracer.Follow({0.9f, 0.0f}, {0.8f, 0.0f}, 0.0f).has_value());
  tracer.SetEnds({b}, {0.8f, 0.0f}, false);  // a closed, b kept: still come near
  const auto exit = tracer.Follow({0.8f, 0.0f}, {0.6f, 0.0f}, 0.0f);
  ASSERT_TRUE(exit.has_value());
  EXPECT_NEAR(exit->at.x, 0.7f, 1e-4f);

  // From (0, 0) b is 1.3 away, and the move to (0, 0.5) stays outside its disc.
  tracer.SetEnds({b}, {0.0f, 0.0f}, true);  // a new press far off: not near b
  EXPECT_FALSE(tracer.Follow({0.0f, 0.0f}, {0.0f, 0.5f}, 0.0f).has_value());
}

TEST(SwipeTracer, NearestAxis) {
  // The component with the larger magnitude picks the axis and its sign the direction; a tie is
  // not covered here.
  EXPECT_EQ(SwipeTracer::NearestAxis({0.5f, 0.3f}), Vec2(1.0f, 0.0f));
  EXPECT_EQ(SwipeTracer::NearestAxis({-0.5f, 0.3f}), Vec2(-1.0f, 0.0f));
  EXPECT_EQ(SwipeTracer::NearestAxis({0.3f, 0.5f}), Vec2(0.0f, 1.0f));
  EXPECT_EQ(SwipeTracer::NearestAxis({0.3f, -0.5f}), Vec2(0.0f, -1.0f));
}

}  // namespace
}  // namespace fenceline
