#include "cli/render_command.h"

#include <memory>
#include <string>

#include "plugins/plugin_factory.h"
#include "render/png_writer.h"
#include "render/renderer.h"
#include "render/scene_file.h"

namespace minihost {
namespace {

// Everything between loading the plug-ins and ending them; the document goes before the
// modules end, so its materials' node data is gone by the leak report.
bool LoadRenderAndWrite(Host& host, const RenderRequest& request) {
  std::string error;
  std::unique_ptr<HostDocument> document =
      LoadSceneFile(request.scene.string(), PluginMaterialFactory(host), error);
  if (document == nullptr) {
    host.Reporter().Report(error);
    return false;
  }
  HostBitmap bitmap(document->renderSettings.width, document->renderSettings.height);
  RenderOptions options;
  options.threads = request.threads;
  options.progress = request.progress;
  if (!RenderDocument(*document, bitmap, options, error)) {
    host.Reporter().Report("minihost: " + request.scene.string() + ": " + error);
    return false;
  }
  if (!WritePng(bitmap, request.output.string(), error)) {
    host.Reporter().Report("minihost: " + error);
    return false;
  }
  return true;
}

}  // namespace

int RenderScene(const RenderRequest& request, HostConfig config) {
  Host host(std::move(config));
  const bool loaded = host.Modules().LoadPlugins(request.pluginsFolder) == 0;
  const bool written = LoadRenderAndWrite(host, request);
  host.Modules().EndAll();  // the leak report, empty when all is well
  return loaded && written ? 0 : 1;
}

}  // namespace minihost
