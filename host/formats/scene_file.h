// Scene files: a document written as JSON.
//
// {
//   "render":    {"width": 640, "height": 480, "threads": 0},
//   "camera":    "Camera",
//   "materials": [material, ...],
//   "objects":   [object, ...]
// }
//
// Every key is optional unless marked required below; a key not listed is an error.
// - "render": width and height in pixels, 1 to 16384 (defaults 640 and 480); threads 0 to 1024,
//   where 0 (the default) means one per hardware thread.
// - "camera": the name of the camera object to render through; by default the first camera.
// - material: {"name": required, unique among materials, and either
//     "type": "diffuse", "color": [r, g, b]                      (default [0.8, 0.8, 0.8])
//   or
//     "plugin": 32-bit id of a registered material, "settings": {"<id>": value, ...}}
//   A setting id is a 32-bit integer written as a string, unique within the material. A value
//   is a number (float), true or false (bool), [x, y, z] (vector), "text" (string), or one of
//   {"float": 1.5}, {"int": 8}, {"bool": true}, {"vector": [x, y, z]}, {"string": "text"},
//   {"include": ["object name", ...]} (include list: objects of the file, by name). The host
//   takes a value only of the type, and within the MIN and MAX, that the material's
//   description gives its id (host/modules/plugin_factory.h).
// - object: {"name": required, unique among all objects, "type": required, one of "sphere",
//   "null", "camera", "distant_light", "point_light",
//     "position": [x, y, z]               scene units, relative to the parent (default 0)
//     "rotation": [heading, pitch, bank]  degrees (default 0), see MatrixFromPositionRotation
//     "tags": [{"texture": "material name"}, ...]   the last texture tag gives the material
//     "children": [object, ...]
//   sphere: "radius" > 0 (default 100); camera: "fov", the horizontal field of view in degrees,
//   above 0 and below 180 (default 60); distant_light, point_light: "color" [r, g, b] (default
//   [1, 1, 1]) and "brightness" (default 1), whose product must be finite in every channel.
//   Lights shine along their +Z axis (distant) or from their position (point), without
//   falloff.}
//
// A file larger than kMaxSceneFileBytes is refused before more than that is read. A file
// that cannot be read or holds an error loads nothing; the error is one line,
// "<file>:<line>: <reason>", with the line of the offending value (0 when the file as a whole
// cannot be read); text of the file echoed in the reason is escaped (base/message_text.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "formats/located_error.h"
#include "model/document.h"

namespace minihost {

// Why a plug-in material of a file cannot be made: the reason, and the file setting at fault
// when one is.
struct MaterialFailure {
  std::string reason;
  std::optional<int32_t> setting;
};

constexpr size_t kMaxSceneFileBytes = size_t{64} << 20;

// Makes a plug-in material of the file (its name and pluginId filled in) a material the
// renderer can drive: gives it hooks and a settings container holding the file's settings
// over the material's defaults. Answers false, optionally with a failure, when it cannot.
using MaterialFactory = std::function<bool(HostMaterial& node, const HostContainer& fileSettings,
                                           MaterialFailure& failure)>;

// The document of a scene file, or null with error set. Plug-in materials are made with
// factory once the whole file has been read and checked.
std::unique_ptr<HostDocument> LoadSceneFile(const std::string& path, const MaterialFactory& factory,
                                            LocatedError& error);
// The same for text given directly, reported under fileName.
std::unique_ptr<HostDocument> LoadSceneText(const std::string& text, const std::string& fileName,
                                            const MaterialFactory& factory, LocatedError& error);

}  // namespace minihost
