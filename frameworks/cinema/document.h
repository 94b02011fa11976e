// Documents, scene objects, tags, links, render settings, bitmaps and document renders: the
// host operations a material's preview calls, as thin wrappers over the host's document table.
#pragma once

#include <cstdint>

#include "cinema/ge_data.h"
#include "host_abi.h"

// Merges a scene file into doc with the SCENEFILTER_* flags; false when it cannot.
bool MergeDocument(HostDocument* doc, const char* path, uint32_t filter, HostThread* thread);
// The first object of doc named name, or null.
HostObject* SearchObject(HostDocument* doc, const char* name);
HostView* GetActiveView(HostDocument* doc);
void SetSceneCamera(HostView* view, HostObject* camera, bool animate);
// The document being edited.
HostDocument* GetActiveDocument();

// Link fix-up for cloning nodes, given back to the host when it dies.
class LinkTranslation {
 public:
  LinkTranslation() = default;
  ~LinkTranslation();
  LinkTranslation(const LinkTranslation&) = delete;
  LinkTranslation& operator=(const LinkTranslation&) = delete;

  // Has the host make the translation; false when it cannot.
  bool Create();
  // Binds it to the document whose links it resolves; false when that fails.
  bool Init(HostDocument* doc);
  void Translate(bool flag);
  HostLinkTranslation* Get() const { return translation_; }

 private:
  HostLinkTranslation* translation_ = nullptr;
};

// A new node copied from node (COPYFLAGS_*), or null.
HostMaterial* CloneMaterial(HostMaterial* node, uint32_t copyFlags, const LinkTranslation& links);
void InsertMaterial(HostDocument* doc, HostMaterial* node, HostMaterial* predecessor,
                    bool checkNames);
void SetLink(HostLink* link, HostMaterial* node);
// The index-th tag of the type on the object, or null.
HostTag* GetTag(HostObject* object, int32_t type, int32_t index);
void SetTagMaterial(HostTag* tag, HostMaterial* node);
// Sets a one-level parameter of the node (DESCFLAGS_SET_*); false when the host refuses.
bool SetParameter(HostMaterial* node, int32_t id, const GeData& value, uint32_t flags);

// A copy of doc's active render settings container that the caller frees with
// FreeContainer, or null.
HostContainer* CopyRenderSettings(HostDocument* doc);
void FreeContainer(HostContainer* container);

int32_t GetBitmapWidth(const HostBitmap* bitmap);
int32_t GetBitmapHeight(const HostBitmap* bitmap);
// Fills the pixels from (x1, y1) to (x2, y2), both included, with the colour (0 to 255).
void FillBitmap(HostBitmap* bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r,
                int32_t g, int32_t b);
// Renders doc with the settings into bitmap (RENDERFLAGS_*); the host's result code.
int32_t RenderDocument(HostDocument* doc, const HostContainer* settings, HostBitmap* bitmap,
                       uint32_t flags, HostThread* thread);
