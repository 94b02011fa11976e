/*
 * Implements the render command inside RunCommand: the scene file is read into a document whose
 * materials come from the loaded plug-ins, the document is rendered into a bitmap with the
 * request's thread count and progress display, and the bitmap is written as a PNG. Each stage
 * first names its step, so an out-of-memory line says where memory ran out.
 */
#include "cli/render_command.h"

#include <memory>
#include <string>

#include "cli/command.h"
#include "modules/plugin_factory.h"
#include "formats/png_writer.h"
#include "render/renderer.h"
#include "formats/scene_file.h"

namespace minihost {
namespace {

// Everything up to ending the modules; the document goes before they end, so its materials'
// node data is gone by the leak report.
bool LoadRenderAndWrite(Command& command, const RenderRequest& request) {
  Host& host = command.host();
  command.Step("loading the scene");
  LocatedError fileError;
  std::unique_ptr<HostDocument> document = LoadSceneFile(
      request.scene.string(), PluginMaterialFactory(host.Registry(), host.Materials()), fileError);
  if (document == nullptr) return command.Fail(fileError.Line());
  command.Step("rendering the scene");
  // The image size comes from the scene's render settings, not from the request.
  HostBitmap bitmap(document->renderSettings.width, document->renderSettings.height);
  RenderOptions options;
  options.threads = request.threads;
  options.progress = request.progress;
  std::string error;
  if (!RenderDocument(*document, bitmap, options, error))
    return command.Fail("minihost: " + request.scene.string() + ": " + error);
  command.Step("writing the image");
  // Skips writing when the host caught an exception during loading or rendering, even if both
  // answered success.
  if (!command.Intact()) return false;
  if (!WritePng(bitmap, request.output.string(), fileError))
    return command.Fail("minihost: " + fileError.Line());
  return true;
}

}  // namespace

int RenderScene(const RenderRequest& request, HostConfig config) {
  return RunCommand(std::move(config), request.pluginsFolder, [&](Command& command, bool) {
    return LoadRenderAndWrite(command, request);
  });
}

}  // namespace minihost
