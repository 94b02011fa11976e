/*
 * Implements the preview command: RunCommand loads the plug-ins, then the atmosphere material kind
 * is looked up and made into a new material owned by a fresh active document. That material is
 * then asked, by host messages, to take the requested scene choice, to fill a separate preview
 * document while the active document is set, and to render into a bitmap of the requested size.
 * The image is written as a PNG only when the host caught nothing along the way.
 */
#include "cli/preview_command.h"

#include <memory>
#include <string>

#include "cli/command.h"
#include "model/links.h"
#include "model/document.h"
#include "formats/png_writer.h"

namespace minihost {
namespace {

constexpr int32_t kAtmosphereMaterialId = 1024852;

// The active document for the life of the guard.
class ActiveDocumentScope {
 public:
  // Sets the host's active document for the guard's lifetime and clears it to null on destruction,
  // so the pointer does not outlive the document even when the message throws.
  ActiveDocumentScope(Host& host, HostDocument& document) : host_(host) {
    host_.SetActiveDocument(&document);
  }
  ~ActiveDocumentScope() { host_.SetActiveDocument(nullptr); }
  ActiveDocumentScope(const ActiveDocumentScope&) = delete;
  ActiveDocumentScope& operator=(const ActiveDocumentScope&) = delete;

 private:
  Host& host_;
};

// Everything up to ending the modules; the documents go before they end, so their materials'
// node data is gone by the leak report.
bool PrepareRenderAndWrite(Command& command, const PreviewRequest& request, bool pluginsLoaded) {
  // Declared before the render so the bitmap outlives it and is still present for WritePng.
  HostBitmap bitmap(request.width, request.height);
  if (!RenderPreviewImage(command, request, bitmap, pluginsLoaded)) return false;
  command.Step("writing the image");
  // A host-side failure that was caught and answered quietly would leave the bitmap incomplete, so
  // no file is written then.
  if (!command.Intact()) return false;
  LocatedError error;
  if (!WritePng(bitmap, request.output.string(), error)) return command.Fail("minihost: " + error.Line());
  return true;
}

}  // namespace

bool RenderPreviewImage(Command& command, const PreviewRequest& request, HostBitmap& bitmap,
                        bool pluginsLoaded) {
  Host& host = command.host();
  command.Step("making the material");
  const MaterialRegistration* kind = host.Registry().FindMaterial(kAtmosphereMaterialId);
  if (kind == nullptr) {  // after a module that failed to load, its line says why
    return pluginsLoaded ? command.Fail("minihost: preview: no atmosphere material is registered")
                         : false;
  }
  HostDocument active;
  // Until AddMaterial takes it, the unique_ptr owns the material, so a failed MakeNode frees it on
  // return.
  auto created = std::make_unique<HostMaterial>();
  created->name = "Atmosphere";
  if (!host.Materials().MakeNode(*created, *kind))
    return command.Fail("minihost: preview: the atmosphere material could not be created");
  HostMaterial& material = active.AddMaterial(std::move(created));

  if (request.scene) {
    // Popup keys 1, 2, 3 choose the scenes 2, 1, 0.
    HostPreviewChoiceRecord choice{3 - *request.scene};
    host.Materials().Message(material, HOST_MESSAGE_PREVIEW_CHOICE, &choice);
  }
  command.Step("preparing the preview scene");
  HostDocument preview;
  HostLink link;
  // The record points at the local link and preview document, which must stay alive through the
  // image message below.
  HostPreviewSceneRecord scene{false, &link, &preview};
  bool prepared = false;
  {
    // The active document is set only around the scene-preparation message.
    const ActiveDocumentScope editing(host, active);
    prepared = host.Materials().Message(material, HOST_MESSAGE_PREVIEW_SCENE, &scene);
  }
  // Both the message's answer and the record's own prepared flag must report success.
  if (!prepared || !scene.prepared)
    return command.Fail("minihost: preview: the preview scene could not be prepared");
  command.Step("rendering the preview");
  HostPreviewImageRecord image{&preview, &bitmap, nullptr, false, false, 0};
  host.Materials().Message(material, HOST_MESSAGE_PREVIEW_IMAGE, &image);
  if (image.result != HOST_RENDER_RESULT_OK) {
    // The host's last render error is preferred; without one, the numeric render result is shown
    // instead.
    const std::string& error = host.LastRenderError();
    return command.Fail("minihost: preview: " +
                        (error.empty() ? "the render answered " + std::to_string(image.result) : error));
  }
  return true;
}

int RenderPreview(const PreviewRequest& request, HostConfig config) {
  return RunCommand(std::move(config), request.pluginsFolder,
                    [&](Command& command, bool pluginsLoaded) {
                      return PrepareRenderAndWrite(command, request, pluginsLoaded);
                    });
}

}  // namespace minihost
