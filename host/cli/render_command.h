// `minihost render <plugins-folder> <scene.json> <out.png> [--threads N]`: loads the plug-ins
// and the scene, renders the scene's camera view with progress on the terminal, writes the
// PNG and ends the modules (with their leak report).
#pragma once

#include <cstdint>
#include <filesystem>

#include "host.h"
#include "render/progress.h"

namespace minihost {

struct RenderRequest {
  std::filesystem::path pluginsFolder;
  std::filesystem::path scene;
  std::filesystem::path output;
  int32_t threads = 0;  // render threads; 0: the scene's render settings
  ProgressDisplay progress = ProgressDisplay::kWhenTerminal;
};

// Answers the exit code: 0, or 1 when a module failed to load, the scene cannot be loaded,
// the render fails, the PNG cannot be written or memory ran out. Each problem is one line of
// the host's reports; a bad scene file's is "<file>:<line>: <reason>", a lack of memory's
// "minihost: out of memory while <step>".
int RenderScene(const RenderRequest& request, HostConfig config);

}  // namespace minihost
