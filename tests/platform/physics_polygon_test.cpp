// Outlines cut into pieces Box2D's polygon shape accepts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/polygon_split.h"

namespace halvion::physics {
namespace {

// SignedArea2 gives twice the area with a sign that depends on the winding, so this works for
// clockwise outlines too.
float Area(const Outline& o) { return std::fabs(SignedArea2(o)) * 0.5f; }

// Corners at equal angles, counter-clockwise from (radius, 0). The angle is computed in float from
// the left, so i / corners is not cut down to an integer.
Outline Regular(int corners, float radius) {
  Outline o;
  for (int i = 0; i < corners; ++i) {
    float a = 2 * Mathf::PI * i / corners;
    o.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return o;
}

TEST(PhysicsPolygonSplit, UsableOutlinesBecomePiecesCoveringTheSameArea) {
  struct Case {
    const char* what;
    Outline outline;
    size_t pieces;
    float area;
  };
  // Convex outlines of up to 8 corners stay whole once repeats and corners in line are dropped.
  // The others are expected as corners minus 2 pieces: 12 give 10, the L's 6 give 4 and the U's 8
  // give 6. The U's area is 3 x 2 minus the 1 x 1 notch, so 5.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"repeats and a corner in line", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
      {"octagon", Regular(8, 1), 1, Area(Regular(8, 1))},
      {"twelve corners", Regular(12, 1), 10, Area(Regular(12, 1))},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
      {"U shape clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}}, 6, 5},
  };
  for (const Case& c : cases) {
    std::string problem;
    auto pieces = SplitIntoConvex(c.outline, &problem);
    EXPECT_EQ(pieces.size(), c.pieces) << c.what;
    EXPECT_EQ(problem, "") << c.what;
    float area = 0;
    for (const auto& p : pieces) {
      EXPECT_TRUE(UsableByBox2D(p)) << c.what;
      // Pieces must be counter-clockwise even where the outline was given clockwise.
      EXPECT_GT(SignedArea2(p), 0) << c.what << ": counter-clockwise";
      area += Area(p);
    }
    // The pieces' areas are summed and compared with the outline's, which catches a missing piece
    // or one counted twice.
    EXPECT_NEAR(area, c.area, 1e-4) << c.what;
  }
}

TEST(PhysicsPolygonSplit, UnusableOutlinesSayWhy) {
  struct Case {
    const char* what;
    Outline outline;
    const char* problem;
  };
  // The second and third outlines have enough points on paper, but too few corners remain without
  // the repeats and the points in line. The crumb is a real triangle with an area of only
  // 0.000018.
  const Case cases[] = {
      {"two corners", {{0, 0}, {1, 0}}, "at least 3 corners"},
      {"all in one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "at least 3 corners"},
      {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}, "at least 3 corners"},
      {"crossing itself", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses itself"},
      {"a crumb", {{0, 0}, {0.006f, 0}, {0, 0.006f}}, "too small"},
  };
  for (const Case& c : cases) {
    std::string problem;
    auto pieces = SplitIntoConvex(c.outline, &problem);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    // Pieces may come back along with a problem, and those must still be fit for Box2D.
    for (const auto& p : pieces) EXPECT_TRUE(UsableByBox2D(p)) << c.what;
  }
}

TEST(PhysicsPolygonSplit, Box2DLimitsAreChecked) {
  EXPECT_TRUE(UsableByBox2D(Regular(8, 1)));
  EXPECT_FALSE(UsableByBox2D(Regular(9, 1))) << "more than b2_maxPolygonVertices";
  // The last corner dents the square inwards.
  EXPECT_FALSE(UsableByBox2D({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.2f}})) << "not convex";
  // The second and third corners are 0.001 apart.
  EXPECT_FALSE(UsableByBox2D({{0, 0}, {1, 0}, {1.001f, 0}, {0, 1}})) << "corners Box2D would weld";
  EXPECT_FALSE(UsableByBox2D({{0, 0}, {1, 0}, {0.5f, 0.00001f}})) << "a sliver";
}

}  // namespace
}  // namespace halvion::physics
