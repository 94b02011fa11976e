/*
 * Builds world matrices by applying each ancestor's local after the object's own, and local
 * matrices from heading, pitch and bank in degrees as Ry * Rx * Rz, so bank turns first and
 * heading last.
 */
#include "model/scene_object.h"

#include <cmath>

HostMatrix HostObject::GlobalMatrix() const {
  HostMatrix global = local;
  for (const HostObject* up = parent; up != nullptr; up = up->parent) {
    // Compose applies global first, then the parent's local: a parent at (10,0,0) with heading 90
    // turns a child's offset (0,0,5) into (15,0,0).
    global = minihost::Compose(up->local, global);
  }
  return global;
}

HostMaterial* HostObject::TextureMaterial() const {
  // Walking from the back lets the last texture tag with a material win.
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
    if ((*tag)->type == HOST_TAG_TEXTURE && (*tag)->material != nullptr) return (*tag)->material;
  }
  return nullptr;
}

namespace minihost {

namespace {

HostMatrix RotationAboutY(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {{0, 0, 0}, {c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}
HostMatrix RotationAboutX(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {{0, 0, 0}, {1, 0, 0}, {0, c, s}, {0, -s, c}};
}
HostMatrix RotationAboutZ(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {{0, 0, 0}, {c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}

}  // namespace

HostMatrix MatrixFromPositionRotation(const HostVector& position, const HostVector& rotationDegrees) {
  HostMatrix m = Compose(RotationAboutY(rotationDegrees.x * kRadiansPerDegree),
                         Compose(RotationAboutX(rotationDegrees.y * kRadiansPerDegree),
                                 RotationAboutZ(rotationDegrees.z * kRadiansPerDegree)));
  m.off = position;
  return m;
}

}  // namespace minihost
