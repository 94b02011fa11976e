#include "model/document.h"

#include <gtest/gtest.h>

namespace minihost {
namespace {

void ExpectNear(const HostVector& actual, const HostVector& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

TEST(SceneObject, RotationsTurnTheAxesAsDocumented) {
  struct Case {
    HostVector rotation;
    HostVector axisZ, axisX;
  } cases[] = {
      {{90, 0, 0}, {1, 0, 0}, {0, 0, -1}},   // heading turns +Z toward +X
      {{0, 90, 0}, {0, -1, 0}, {1, 0, 0}},   // pitch turns +Z toward -Y
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},    // bank turns +X toward +Y
      {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}}, // pitch first, then heading
  };
  for (const Case& c : cases) {
    const HostMatrix m = MatrixFromPositionRotation({0, 0, 0}, c.rotation);
    ExpectNear(m.v3, c.axisZ, "z axis");
    ExpectNear(m.v1, c.axisX, "x axis");
  }
}

TEST(SceneObject, GlobalMatricesComposeTheHierarchy) {
  HostDocument document;
  HostObject& parent = document.AddObject("Parent", ObjectKind::kNull, nullptr);
  HostObject& child = document.AddObject("Child", ObjectKind::kNull, &parent);
  HostObject& grandchild = document.AddObject("Grandchild", ObjectKind::kSphere, &child);
  parent.local = MatrixFromPositionRotation({10, 0, 0}, {90, 0, 0});
  child.local = MatrixFromPositionRotation({0, 0, 5}, {0, 90, 0});
  grandchild.local = MatrixFromPositionRotation({0, 2, 0}, {0, 0, 0});

  // The child sits 5 along the parent's +Z, which the heading turned to +X.
  ExpectNear(child.GlobalMatrix().off, {15, 0, 0}, "child position");
  // The grandchild sits 2 along the child's +Y: pitch turns +Y to +Z, heading +Z to +X.
  const HostMatrix mg = grandchild.GlobalMatrix();
  ExpectNear(mg.off, {17, 0, 0}, "grandchild position");
  ExpectNear(mg.v3, {0, -1, 0}, "grandchild z axis");
  ExpectNear(mg.v1, {0, 0, -1}, "grandchild x axis");
}

}  // namespace
}  // namespace minihost
