// The render and document tables until the renderer and documents exist: every operation
// answers none, 0 or false, except a material's settings, which material nodes already have.
#include "core/tables.h"
#include "plugins/material.h"

namespace minihost {
namespace {

// No render is running here, so thread and light counts answer 0 and a material that loops over
// lights gets none.
int32_t ThreadCount(const HostVolumeData*) { return 0; }
int32_t ThreadIndex(const HostVolumeData*) { return 0; }
int32_t LightCount(const HostVolumeData*) { return 0; }
const HostLight* LightByIndex(const HostVolumeData*, int32_t) { return nullptr; }
const HostObject* LightObject(const HostLight*) { return nullptr; }
// Every argument is ignored and the output vectors are left unwritten; false is what a light that
// does not reach the point answers.
bool Illuminate(HostVolumeData*, const HostLight*, HostVector*, HostVector*, const HostVector*,
                const HostVector*, const HostVector*, const HostVector*, const HostVector*, uint32_t,
                int64_t*, uint32_t, bool, void*) {
  return false;
}

// Cloning answers null and SetParameter and MergeScene answer false, so each such request fails
// for the module.
HostMaterial* CloneMaterial(HostMaterial*, uint32_t, HostLinkTranslation*) { return nullptr; }
bool SetParameter(HostMaterial*, int32_t, const HostValue*, uint32_t) { return false; }
bool MergeScene(HostDocument*, const char*, uint32_t, HostThread*) { return false; }
HostObject* FindObject(HostDocument*, const char*) { return nullptr; }
HostView* ActiveView(HostDocument*) { return nullptr; }
void SetSceneCamera(HostView*, HostObject*, bool) {}
// Answers null whatever Host::SetActiveDocument set, because the host's document is not read here.
HostDocument* ActiveDocument() { return nullptr; }
// A null translation comes back; Init answers false and the other two do nothing.
HostLinkTranslation* CreateLinkTranslation() { return nullptr; }
bool InitLinkTranslation(HostLinkTranslation*, HostDocument*) { return false; }
void TranslateLinks(HostLinkTranslation*, bool) {}
void FreeLinkTranslation(HostLinkTranslation*) {}
void InsertMaterial(HostDocument*, HostMaterial*, HostMaterial*, bool) {}
void SetLink(HostLink*, HostMaterial*) {}
HostTag* ObjectTag(HostObject*, int32_t, int32_t) { return nullptr; }
void SetTagMaterial(HostTag*, HostMaterial*) {}
HostContainer* CopyRenderSettings(HostDocument*) { return nullptr; }
int32_t BitmapWidth(const HostBitmap*) { return 0; }
int32_t BitmapHeight(const HostBitmap*) { return 0; }
void FillBitmap(HostBitmap*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
// Nothing is rendered, and Host::LastDocumentRender is left as it was.
int32_t RenderDocument(HostDocument*, const HostContainer*, void*, void*, HostBitmap*, uint32_t,
                       HostThread*, void*) {
  return 0;
}

}  // namespace

// The render table's slots take the functions directly, with no NoThrow wrapper.
const HostRenderTable kRenderTable = {ThreadCount, ThreadIndex,  LightCount,
                                      LightByIndex, LightObject, Illuminate};

// MaterialSettings is the one working entry: it answers a node's settings container, or null for a
// null node.
const HostDocumentTable kDocumentTable = {
    MaterialSettings,   CloneMaterial,  SetParameter,       MergeScene,
    FindObject,         ActiveView,     SetSceneCamera,     ActiveDocument,
    CreateLinkTranslation, InitLinkTranslation, TranslateLinks, FreeLinkTranslation,
    InsertMaterial,     SetLink,        ObjectTag,          SetTagMaterial,
    CopyRenderSettings, BitmapWidth,    BitmapHeight,       FillBitmap,
    RenderDocument};

}  // namespace minihost
