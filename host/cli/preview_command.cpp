#include "cli/preview_command.h"

#include <memory>
#include <string>

#include "plugins/links.h"
#include "render/document.h"
#include "render/png_writer.h"

namespace minihost {
namespace {

constexpr int32_t kAtmosphereMaterialId = 1024852;
constexpr int32_t kMessagePreviewScene = 1011142;
constexpr int32_t kMessagePreviewChoice = 1011144;
constexpr int32_t kMessagePreviewImage = 1011148;

// Everything between loading the plug-ins and ending them; the documents go before the
// modules end, so their materials' node data is gone by the leak report.
bool PrepareRenderAndWrite(Host& host, const PreviewRequest& request) {
  HostBitmap bitmap(request.width, request.height);
  if (!RenderPreviewImage(host, request, bitmap)) return false;
  std::string error;
  if (!WritePng(bitmap, request.output.string(), error)) {
    host.Reporter().Report("minihost: " + error);
    return false;
  }
  return true;
}

}  // namespace

bool RenderPreviewImage(Host& host, const PreviewRequest& request, HostBitmap& bitmap) {
  const MaterialRegistration* kind = host.Registry().FindMaterial(kAtmosphereMaterialId);
  if (kind == nullptr) {
    host.Reporter().Report("minihost: preview: no atmosphere material is registered");
    return false;
  }
  HostDocument active;
  host.SetActiveDocument(&active);
  auto created = std::make_unique<HostMaterial>();
  created->name = "Atmosphere";
  if (!host.Materials().MakeNode(*created, *kind)) return false;
  HostMaterial& material = active.AddMaterial(std::move(created));

  if (request.scene) {
    // Popup keys 1, 2, 3 choose the scenes 2, 1, 0.
    HostPreviewChoiceRecord choice{3 - *request.scene};
    host.Materials().Message(material, kMessagePreviewChoice, &choice);
  }
  HostDocument preview;
  HostLink link;
  HostPreviewSceneRecord scene{false, &link, &preview};
  const bool prepared = host.Materials().Message(material, kMessagePreviewScene, &scene);
  host.SetActiveDocument(nullptr);
  if (!prepared || !scene.prepared) {
    host.Reporter().Report("minihost: preview: the preview scene could not be prepared");
    return false;
  }
  HostPreviewImageRecord image{&preview, &bitmap, nullptr, false, false, 0};
  host.Materials().Message(material, kMessagePreviewImage, &image);
  if (image.result != 0) {
    host.Reporter().Report("minihost: preview: the render answered " + std::to_string(image.result));
    return false;
  }
  return true;
}

int RenderPreview(const PreviewRequest& request, HostConfig config) {
  Host host(std::move(config));
  const bool loaded = host.Modules().LoadPlugins(request.pluginsFolder) == 0;
  const bool written = PrepareRenderAndWrite(host, request);
  host.Modules().EndAll();
  return loaded && written ? 0 : 1;
}

}  // namespace minihost
