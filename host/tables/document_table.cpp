// The document table: a material's settings, the documents and scene files, links, tags,
// render settings, bitmaps and document renders that the material preview uses.
#include <algorithm>
#include <memory>
#include <string>

#include "tables/table_guard.h"
#include "tables/tables.h"
#include "tables/host_access.h"
#include "model/links.h"
#include "modules/plugin_factory.h"
#include "render/renderer.h"
#include "formats/scene_file.h"


namespace minihost {
namespace {

// A null handle where the operation needs an object is the caller's fault, not an answer.
bool IsMissing(const void* handle, const char* operation, const char* what) {
  if (handle != nullptr) return false;
  ActiveHost().ReportContractFault(std::string(operation) + " without " + what);
  return true;
}

// The document table's view of a material's settings.
HostContainer* MaterialSettings(HostMaterial* node) { return node ? &node->settings : nullptr; }

// A new node of the same kind (Create, Attach, defaults) with the settings container copied;
// the node data is the kind's fresh one. A diffuse material is copied as it is.
HostMaterial* CloneMaterial(HostMaterial* node, uint32_t, HostLinkTranslation*) {
  if (node == nullptr) return nullptr;
  TableServices& host = ActiveHost();
  auto clone = std::make_unique<HostMaterial>();
  clone->name = node->name;
  clone->diffuseColor = node->diffuseColor;
  if (const MaterialRegistration* kind = host.materials.KindOf(*node)) {
    if (!host.materials.MakeNode(*clone, *kind)) return nullptr;
  } else {
    clone->isPlugin = node->isPlugin;
    clone->pluginId = node->pluginId;
  }
  clone->settings = node->settings;
  return host.materials.KeepClone(std::move(clone));
}

// A float, integer, bool or vector value sets the entry; a value of type 1000000 (the
// parameter's default) empties an include list and removes any other entry.
bool SetParameter(HostMaterial* node, int32_t id, const HostValue* value, uint32_t) {
  if (IsMissing(node, "SetParameter", "a node") || value == nullptr) return false;
  auto& entries = node->settings.entries;
  switch (value->type) {
    case HOST_TYPE_FLOAT: entries[id] = value->content.f; return true;
    case HOST_TYPE_INT32: entries[id] = static_cast<int32_t>(value->content.i); return true;
    case HOST_TYPE_BOOL: entries[id] = value->content.i != 0; return true;
    case HOST_TYPE_VECTOR: entries[id] = value->content.v; return true;
    case HOST_TYPE_CUSTOM_DEFAULT:
      if (node->settings.TypeOf(id) == HOST_TYPE_INCLUDE_LIST) {
        entries[id] = HostIncludeList();
      } else {
        entries.erase(id);
      }
      return true;
    default: return false;
  }
}

// Loads the scene file and moves its objects and materials into the document; a file that
// cannot be loaded is reported and merges nothing.
bool MergeScene(HostDocument* doc, const char* path, uint32_t, HostThread*) {
  if (doc == nullptr || path == nullptr) return false;
  TableServices& host = ActiveHost();
  LocatedError error;
  std::unique_ptr<HostDocument> scene =
      LoadSceneFile(path, PluginMaterialFactory(host.registry, host.materials), error);
  if (scene == nullptr) {
    host.reporter.Report("minihost: merge: " + error.Line());
    return false;
  }
  doc->MergeFrom(std::move(*scene));
  return true;
}

HostObject* FindObject(HostDocument* doc, const char* name) {
  return doc != nullptr && name != nullptr ? doc->FindObject(name) : nullptr;
}

HostView* ActiveView(HostDocument* doc) { return doc != nullptr ? &doc->view : nullptr; }

void SetSceneCamera(HostView* view, HostObject* camera, bool) {
  if (view != nullptr) view->document->camera = camera;
}

HostDocument* ActiveDocument() { return ActiveHost().activeDocument; }

HostLinkTranslation* CreateLinkTranslation() { return new HostLinkTranslation(); }

bool InitLinkTranslation(HostLinkTranslation* t, HostDocument* doc) {
  if (t == nullptr || doc == nullptr) return false;
  t->document = doc;
  return true;
}

void TranslateLinks(HostLinkTranslation* t, bool) {
  if (t != nullptr) t->translated = true;
}

void FreeLinkTranslation(HostLinkTranslation* t) { delete t; }

// Moves a clone into the document, behind its materials.
void InsertMaterial(HostDocument* doc, HostMaterial* node, HostMaterial*, bool) {
  if (doc == nullptr || IsMissing(node, "InsertMaterial", "a material")) return;
  doc->ReserveMaterial(node->name);  // a failure leaves the clone with the host
  std::unique_ptr<HostMaterial> clone = ActiveHost().materials.TakeClone(node);
  if (clone != nullptr) doc->AddMaterial(std::move(clone));
}

void SetLink(HostLink* link, HostMaterial* node) {
  if (!IsMissing(link, "SetLink", "a link")) link->target = node;
}

// The index-th tag of the type on the object, or null.
HostTag* ObjectTag(HostObject* object, int32_t type, int32_t index) {
  if (IsMissing(object, "ObjectTag", "an object")) return nullptr;
  for (const auto& tag : object->tags) {
    if (tag->type == type && index-- == 0) return tag.get();
  }
  return nullptr;
}

void SetTagMaterial(HostTag* tag, HostMaterial* node) {
  if (!IsMissing(tag, "SetTagMaterial", "a tag")) tag->material = node;
}

// The copy holds the size; a render runs on the document's render threads (by default one
// per hardware thread), whatever else a copy holds.
HostContainer* CopyRenderSettings(HostDocument* doc) {
  if (doc == nullptr) return nullptr;
  auto copy = std::make_unique<HostContainer>();
  copy->entries[HOST_RENDER_SETTING_WIDTH] = doc->renderSettings.width;
  copy->entries[HOST_RENDER_SETTING_HEIGHT] = doc->renderSettings.height;
  return copy.release();
}

int32_t BitmapWidth(const HostBitmap* bitmap) { return bitmap != nullptr ? bitmap->Width() : 0; }
int32_t BitmapHeight(const HostBitmap* bitmap) { return bitmap != nullptr ? bitmap->Height() : 0; }

// Colour channels from 0 to 255, as the host's bitmap fill takes them.
void FillBitmap(HostBitmap* bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r,
                int32_t g, int32_t b) {
  if (bitmap == nullptr) return;
  const HostVector colour{r / 255.0, g / 255.0, b / 255.0};
  for (int32_t y = std::max(y1, 0); y <= std::min(y2, bitmap->Height() - 1); ++y) {
    for (int32_t x = std::max(x1, 0); x <= std::min(x2, bitmap->Width() - 1); ++x)
      bitmap->SetPixel(x, y, colour);
  }
}

// Renders the document's camera view at the settings' width x height (pixels) into the
// bitmap, over the pixels both have. The reason of a failed render is kept for the caller to
// report; the flags and the thread are not used.
int32_t RenderIntoBitmap(HostDocument* doc, const HostContainer* settings, void*, void*,
                         HostBitmap* bitmap, uint32_t, HostThread*, void*) {
  if (doc == nullptr || settings == nullptr || bitmap == nullptr)
    return HOST_RENDER_RESULT_BAD_REQUEST;
  TableServices& host = ActiveHost();
  host.lastRenderError.clear();
  const int32_t* width = settings->Find<int32_t>(HOST_RENDER_SETTING_WIDTH);
  const int32_t* height = settings->Find<int32_t>(HOST_RENDER_SETTING_HEIGHT);
  if (width == nullptr || height == nullptr || *width < 1 || *height < 1)
    return HOST_RENDER_RESULT_BAD_REQUEST;
  HostBitmap image(*width, *height);
  RenderOptions options;
  options.progress = ProgressDisplay::kNever;
  if (!minihost::RenderDocument(*doc, image, options, host.lastRenderError))
    return HOST_RENDER_RESULT_FAILED;
  for (int32_t y = 0; y < std::min(image.Height(), bitmap->Height()); ++y) {
    for (int32_t x = 0; x < std::min(image.Width(), bitmap->Width()); ++x)
      bitmap->SetPixel(x, y, image.Pixel(x, y));
  }
  return HOST_RENDER_RESULT_OK;
}

}  // namespace

const HostDocumentTable kDocumentTable = {
    NoThrow<MaterialSettings>,      NoThrow<CloneMaterial>,       NoThrow<SetParameter>,
    NoThrow<MergeScene>,            NoThrow<FindObject>,          NoThrow<ActiveView>,
    NoThrow<SetSceneCamera>,        NoThrow<ActiveDocument>,      NoThrow<CreateLinkTranslation>,
    NoThrow<InitLinkTranslation>,   NoThrow<TranslateLinks>,      NoThrow<FreeLinkTranslation>,
    NoThrow<InsertMaterial>,        NoThrow<SetLink>,             NoThrow<ObjectTag>,
    NoThrow<SetTagMaterial>,        NoThrow<CopyRenderSettings>,  NoThrow<BitmapWidth>,
    NoThrow<BitmapHeight>,          NoThrow<FillBitmap>,
    NoThrowOr<RenderIntoBitmap, HOST_RENDER_RESULT_FAILED>};

}  // namespace minihost
