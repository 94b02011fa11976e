// `minihost preview <plugins-folder> <out.png> [--scene 0|1|2] [--size WxH]`: loads the
// plug-ins, makes a new atmosphere material in the active document, chooses its preview
// scene, has it prepare a new preview document and render the preview image, writes the PNG
// and ends the modules (with their leak report).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "host.h"
#include "model/bitmap.h"

namespace minihost {

class Command;

struct PreviewRequest {
  std::filesystem::path pluginsFolder;
  std::filesystem::path output;
  // The material's preview scene: 2 from space, 1 from low orbit, 0 from the ground; none:
  // the new material's own choice.
  std::optional<int32_t> scene;
  int32_t width = 160;   // pixels
  int32_t height = 120;  // pixels
};

// Answers the exit code: 0, or 1 when a module failed to load, no atmosphere material is
// registered, the scene cannot be prepared, the render fails, the PNG cannot be written or
// memory ran out. Each problem is one line of the host's reports.
int RenderPreview(const PreviewRequest& request, HostConfig config);

// The preview image alone, into `bitmap`, in the command's host whose plug-ins are loaded
// (the request's folder and output are not used); false with the problem reported, except a
// missing material after plug-ins that failed to load (pluginsLoaded false), whose load
// failure was reported already.
bool RenderPreviewImage(Command& command, const PreviewRequest& request, HostBitmap& bitmap,
                        bool pluginsLoaded = true);

}  // namespace minihost
