/*
 * Adapts the host's C-style material hook table to MaterialData's virtual calls. Each thunk casts
 * the host's node data pointer back to the MaterialData that Create returned. The context given at
 * registration is a slot in a fixed, module-lifetime table of creation functions, so Create learns
 * which material kind to build. Destroy deletes the node data.
 */
#include "cinema/material_hooks.h"

#include "core/memory.h"

namespace {

// One slot per distinct creation function: the registration context points at it.
struct MaterialCreator {
  MaterialDataAllocator* create;
};
// Sixteen slots cap how many distinct creation functions the module can register.
constexpr int kMaxMaterialKinds = 16;
// Slots live for the whole module, so a context pointer handed to the host stays valid as long as
// the host calls Create with it.
MaterialCreator g_creators[kMaxMaterialKinds] = {};

MaterialData* AsMaterial(void* data) { return static_cast<MaterialData*>(data); }

void* Create(void* context) {
  const auto* creator = static_cast<const MaterialCreator*>(context);
  // A null context or an empty slot yields no node data rather than a call through null.
  if (creator == nullptr || creator->create == nullptr) return nullptr;
  return creator->create();
}

void Destroy(void* data) {
  MaterialData* material = AsMaterial(data);
  DeleteObj(material);
}

void Attach(void* data, HostMaterial* node) { AsMaterial(data)->AttachNode(node); }

bool WriteDefaults(void* data, HostMaterial* node) {
  return AsMaterial(data)->WriteDefaults(node);
}

bool Message(void* data, HostMaterial* node, int32_t id, void* record) {
  return AsMaterial(data)->HandleMessage(node, id, record);
}

bool IsParameterEnabled(void* data, HostMaterial* node, const HostDescId* id,
                        const HostContainer* itemDescription, int32_t flags, const void* itemSet) {
  return AsMaterial(data)->IsParameterEnabled(node, DescID(id), itemDescription, flags, itemSet);
}

uint32_t RenderInfo(void* data, HostMaterial* node) {
  return static_cast<uint32_t>(AsMaterial(data)->RenderInfo(node));
}

int32_t BeginRender(void* data, HostMaterial* node, const HostInitRenderRecord* irs) {
  // A missing render record is answered with the unknown-error result instead of being
  // dereferenced.
  if (irs == nullptr) return INITRENDERRESULT_UNKNOWNERROR;
  return static_cast<int32_t>(AsMaterial(data)->BeginRender(node, *irs));
}

void EndRender(void* data, HostMaterial* node) { AsMaterial(data)->EndRender(node); }

void ShadeSurface(void* data, HostMaterial* node, HostVolumeData* vd) {
  AsMaterial(data)->ShadeSurface(node, vd);
}

void ShadeTransparency(void* data, HostMaterial* node, HostVolumeData* vd) {
  AsMaterial(data)->ShadeTransparency(node, vd);
}

void ShadeVolume(void* data, HostMaterial* node, HostVolumeData* vd) {
  AsMaterial(data)->ShadeVolume(node, vd);
}

// Aggregate initialisation is positional, so these entries must follow the field order of
// HostMaterialHooks.
constexpr HostMaterialHooks kHooks = {
    Create,      Destroy,      Attach,       WriteDefaults,     Message,    IsParameterEnabled,
    RenderInfo,  BeginRender,  EndRender,    ShadeSurface,      ShadeTransparency, ShadeVolume,
};

}  // namespace

const HostMaterialHooks& GetMaterialHooks() { return kHooks; }

void* GetMaterialCreatorContext(MaterialDataAllocator* create) {
  // For example, with functions A and B already in slots 0 and 1, asking for B returns slot 1 and
  // asking for a new C claims slot 2. Re-registering a function therefore shares its slot. Slots
  // are never freed, so a seventeenth distinct function gets null.
  for (MaterialCreator& creator : g_creators) {
    if (creator.create == create) return &creator;
    if (creator.create == nullptr) {
      creator.create = create;
      return &creator;
    }
  }
  return nullptr;
}
