/*
 * Checks IntersectSphere against a sphere of radius 2 centred at (0, 0, 10), with rays along +Z,
 * for a through hit, an inside start, an off-axis chord, a sphere behind the origin, a grazing
 * touch and a miss.
 */
#include "render/sphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace minihost {
namespace {

TEST(Sphere, CrossingsAlongARay) {
  struct Case {
    const char* what;
    HostVector origin, direction;
    bool hit;
    double near, far;
  } cases[] = {
      {"through the centre", {0, 0, 0}, {0, 0, 1}, true, 8, 12},
      {"from the centre", {0, 0, 10}, {0, 0, 1}, true, -2, 2},
      {"off the axis by 1: chord 2 sqrt(3)", {1, 0, 0}, {0, 0, 1}, true, 10 - std::sqrt(3.0), 10 + std::sqrt(3.0)},
      {"behind the origin", {0, 0, 20}, {0, 0, 1}, true, -12, -8},
      {"grazing touch", {2, 0, 0}, {0, 0, 1}, false, 0, 0},
      {"miss", {0, 3, 0}, {0, 0, 1}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const SphereCrossing crossing = IntersectSphere(c.origin, c.direction, {0, 0, 10}, 2.0);
    EXPECT_EQ(crossing.hit, c.hit) << c.what;
    // Distances of a miss are not compared.
    if (!c.hit) continue;
    EXPECT_NEAR(crossing.near, c.near, 1e-12) << c.what;
    EXPECT_NEAR(crossing.far, c.far, 1e-12) << c.what;
  }
}

}  // namespace
}  // namespace minihost
