// Scene objects of a document: spheres, nulls, cameras and lights, each with a name, a local
// matrix relative to its parent, and tags.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_abi.h"
#include "model/vector_math.h"

namespace minihost {
enum class ObjectKind { kNull, kSphere, kCamera, kDistantLight, kPointLight };
}  // namespace minihost

// A tag on an object. A texture tag (type HOST_TAG_TEXTURE) links a material to the object.
struct HostTag {
  int32_t type = HOST_TAG_TEXTURE;
  HostMaterial* material = nullptr;  // owned by the object's document; null: no material
};

// Coordinates are left-handed, as the host's: +Y is up, a camera looks along its +Z axis with
// +X to the right of the image, and a light shines along its +Z axis.
struct HostObject {
  std::string name;
  minihost::ObjectKind kind = minihost::ObjectKind::kNull;
  HostMatrix local = minihost::IdentityMatrix();  // maps the object's space into its parent's
  HostObject* parent = nullptr;                    // owned by the same document; null: top level
  std::vector<std::unique_ptr<HostTag>> tags;

  double radius = 100.0;              // sphere: radius, scene units
  double horizontalFovDegrees = 60.0; // camera: horizontal field of view, degrees
  HostVector color{1.0, 1.0, 1.0};    // light: RGB colour
  double brightness = 1.0;            // light: factor on the colour

  // The matrix from the object's space into world space: the parents' locals applied in turn.
  HostMatrix GlobalMatrix() const;
  // The material of the last texture tag that names one, or null.
  HostMaterial* TextureMaterial() const;
  bool IsLight() const {
    return kind == minihost::ObjectKind::kDistantLight || kind == minihost::ObjectKind::kPointLight;
  }
};

namespace minihost {

// The local matrix of an object at position (scene units) turned by rotation = (heading,
// pitch, bank) in degrees: Ry(heading) * Rx(pitch) * Rz(bank), where Ry turns +Z toward +X,
// Rx turns +Z toward -Y (a positive pitch looks down) and Rz turns +X toward +Y.
HostMatrix MatrixFromPositionRotation(const HostVector& position, const HostVector& rotationDegrees);

}  // namespace minihost
