/*
 * Forwards document, object, tag, material, render-setting, bitmap and render calls one to one to
 * the host's document table. LinkTranslation owns a host link translation: Create makes it once,
 * Init binds it to a document, and the destructor gives it back. CloneMaterial reads the handle
 * through Get.
 */
#include "cinema/document.h"

#include "core/host_api.h"

namespace {

// Every wrapper goes through RequireHostApi rather than GetHostApi, so these calls belong between
// system start and the module's end.
const HostDocumentTable& Table() { return *core::RequireHostApi().document; }

}  // namespace

bool MergeDocument(HostDocument* doc, const char* path, uint32_t filter, HostThread* thread) {
  return Table().MergeScene(doc, path, filter, thread);
}

HostObject* SearchObject(HostDocument* doc, const char* name) {
  return Table().FindObject(doc, name);
}

HostView* GetActiveView(HostDocument* doc) { return Table().ActiveView(doc); }

void SetSceneCamera(HostView* view, HostObject* camera, bool animate) {
  Table().SetSceneCamera(view, camera, animate);
}

HostDocument* GetActiveDocument() { return Table().ActiveDocument(); }

// Only a translation that Create obtained is freed, and it is freed once, because the class cannot
// be copied.
LinkTranslation::~LinkTranslation() {
  if (translation_ != nullptr) Table().FreeLinkTranslation(translation_);
}

bool LinkTranslation::Create() {
  // A second Create keeps the existing translation instead of leaking it and asking for another.
  if (translation_ == nullptr) translation_ = Table().CreateLinkTranslation();
  return translation_ != nullptr;
}

bool LinkTranslation::Init(HostDocument* doc) {
  // Init without a successful Create answers false and never reaches the host.
  return translation_ != nullptr && Table().InitLinkTranslation(translation_, doc);
}

void LinkTranslation::Translate(bool flag) {
  if (translation_ != nullptr) Table().TranslateLinks(translation_, flag);
}

HostMaterial* CloneMaterial(HostMaterial* node, uint32_t copyFlags, const LinkTranslation& links) {
  // When Create was never called or failed, links.Get() is null and the host receives that null.
  return Table().CloneMaterial(node, copyFlags, links.Get());
}

void InsertMaterial(HostDocument* doc, HostMaterial* node, HostMaterial* predecessor,
                    bool checkNames) {
  Table().InsertMaterial(doc, node, predecessor, checkNames);
}

void SetLink(HostLink* link, HostMaterial* node) { Table().SetLink(link, node); }

HostTag* GetTag(HostObject* object, int32_t type, int32_t index) {
  return Table().ObjectTag(object, type, index);
}

void SetTagMaterial(HostTag* tag, HostMaterial* node) { Table().SetTagMaterial(tag, node); }

bool SetParameter(HostMaterial* node, int32_t id, const GeData& value, uint32_t flags) {
  return Table().SetParameter(node, id, value.GetHostValue(), flags);
}

HostContainer* CopyRenderSettings(HostDocument* doc) { return Table().CopyRenderSettings(doc); }

// A null container returns before the host is reached, so freeing the null result of
// CopyRenderSettings is harmless.
void FreeContainer(HostContainer* container) {
  if (container != nullptr) core::RequireHostApi().container->Destroy(container);
}

int32_t GetBitmapWidth(const HostBitmap* bitmap) { return Table().BitmapWidth(bitmap); }

int32_t GetBitmapHeight(const HostBitmap* bitmap) { return Table().BitmapHeight(bitmap); }

void FillBitmap(HostBitmap* bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r,
                int32_t g, int32_t b) {
  Table().FillBitmap(bitmap, x1, y1, x2, y2, r, g, b);
}

int32_t RenderDocument(HostDocument* doc, const HostContainer* settings, HostBitmap* bitmap,
                       uint32_t flags, HostThread* thread) {
  // Only the document, settings, bitmap, flags and thread are exposed; the other host arguments
  // are always passed as null.
  return Table().RenderDocument(doc, settings, nullptr, nullptr, bitmap, flags, thread, nullptr);
}
