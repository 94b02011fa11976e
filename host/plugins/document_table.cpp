// The document table. A material's settings are real; the document, scene and bitmap
// operations that only the material preview uses answer none, 0 or false for now.
#include "core/tables.h"
#include "plugins/material.h"

namespace minihost {
namespace {

// Answering null, no clone is ever made, so nothing reaches the host's KeepClone through this
// table.
HostMaterial* CloneMaterial(HostMaterial*, uint32_t, HostLinkTranslation*) { return nullptr; }
// Nothing is written and false is answered, whatever the id or value.
bool SetParameter(HostMaterial*, int32_t, const HostValue*, uint32_t) { return false; }
bool MergeScene(HostDocument*, const char*, uint32_t, HostThread*) { return false; }
HostObject* FindObject(HostDocument*, const char*) { return nullptr; }
HostView* ActiveView(HostDocument*) { return nullptr; }
void SetSceneCamera(HostView*, HostObject*, bool) {}
// With no active document, a module gets no document to pass to the operations here that take one.
HostDocument* ActiveDocument() { return nullptr; }
HostLinkTranslation* CreateLinkTranslation() { return nullptr; }
bool InitLinkTranslation(HostLinkTranslation*, HostDocument*) { return false; }
void TranslateLinks(HostLinkTranslation*, bool) {}
void FreeLinkTranslation(HostLinkTranslation*) {}
void InsertMaterial(HostDocument*, HostMaterial*, HostMaterial*, bool) {}
void SetLink(HostLink*, HostMaterial*) {}
HostTag* ObjectTag(HostObject*, int32_t, int32_t) { return nullptr; }
void SetTagMaterial(HostTag*, HostMaterial*) {}
HostContainer* CopyRenderSettings(HostDocument*) { return nullptr; }
// Width and height are both 0, so a caller that sizes from them sees an empty bitmap.
int32_t BitmapWidth(const HostBitmap*) { return 0; }
int32_t BitmapHeight(const HostBitmap*) { return 0; }
void FillBitmap(HostBitmap*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
// Answers 0 without touching the bitmap or the settings.
int32_t RenderDocument(HostDocument*, const HostContainer*, void*, void*, HostBitmap*, uint32_t,
                       HostThread*, void*) {
  return 0;
}

}  // namespace

// Positional initialisation: the order must match the fields of HostDocumentTable.
// MaterialSettings, from plugins/material.h, is the one entry here that does real work.
const HostDocumentTable kDocumentTable = {
    MaterialSettings,   CloneMaterial,  SetParameter,       MergeScene,
    FindObject,         ActiveView,     SetSceneCamera,     ActiveDocument,
    CreateLinkTranslation, InitLinkTranslation, TranslateLinks, FreeLinkTranslation,
    InsertMaterial,     SetLink,        ObjectTag,          SetTagMaterial,
    CopyRenderSettings, BitmapWidth,    BitmapHeight,       FillBitmap,
    RenderDocument};

}  // namespace minihost
