/*
 * Turns registered material kinds into live plug-in nodes and tears them down. Making a node calls
 * the kind's Create hook, records the material in nodes_, gives it a NodeRenderHooks, then calls
 * Attach and WriteDefaults. Every call into module code runs inside a ModuleScope for the kind's
 * owner. All teardown goes through DestroyData, which takes the material out of nodes_ before
 * calling the kind's Destroy. NodeRenderHooks calls DestroyData from its destructor, so resetting
 * a material's hooks frees its node data once.
 */
#include "plugins/material.h"

#include <algorithm>
#include <string>

#include "plugins/module_scope.h"

namespace minihost {

// The render hooks of a node: each forwards to the kind's hook with the node data, as code of
// the kind's module. Destroying them destroys the node data, so a node's data lives exactly
// as long as its material (or until its module ends).
class NodeRenderHooks : public RenderMaterial {
 public:
  NodeRenderHooks(MaterialNodes& nodes, HostMaterial& material) : nodes_(nodes), material_(material) {}
  // After Destroy or DestroyAllOf the material is no longer in nodes_, so this call finds nothing
  // and returns.
  ~NodeRenderHooks() override { nodes_.DestroyData(material_); }

  uint32_t RenderInfo(HostMaterial* node) override {
    ModuleScope scope(Kind().owner);
    return Kind().hooks.RenderInfo(material_.data, node);
  }
  int32_t BeginRender(HostMaterial* node, const HostInitRenderRecord* irs) override {
    ModuleScope scope(Kind().owner);
    return Kind().hooks.BeginRender(material_.data, node, irs);
  }
  void EndRender(HostMaterial* node) override {
    ModuleScope scope(Kind().owner);
    Kind().hooks.EndRender(material_.data, node);
  }
  void ShadeSurface(HostMaterial* node, HostVolumeData* vd) override {
    ModuleScope scope(Kind().owner);
    Kind().hooks.ShadeSurface(material_.data, node, vd);
  }
  void ShadeTransparency(HostMaterial* node, HostVolumeData* vd) override {
    ModuleScope scope(Kind().owner);
    Kind().hooks.ShadeTransparency(material_.data, node, vd);
  }
  void ShadeVolume(HostMaterial* node, HostVolumeData* vd) override {
    ModuleScope scope(Kind().owner);
    Kind().hooks.ShadeVolume(material_.data, node, vd);
  }

 private:
  // Set while the hooks exist: DestroyAllOf removes the hooks with the node data.
  const MaterialRegistration& Kind() const { return *material_.kind; }

  MaterialNodes& nodes_;
  HostMaterial& material_;
};

MaterialNodes::~MaterialNodes() {
  while (!owned_.empty()) Destroy(owned_.back().get());
  // What remains in nodes_ is owned by documents, so only its data and hooks are released;
  // DestroyData removing the entry is what ends the loop.
  while (!nodes_.empty()) {
    HostMaterial* material = nodes_.back();
    DestroyData(*material);
    material->hooks.reset();
  }
}

HostMaterial* MaterialNodes::Create(const MaterialRegistration& kind) {
  auto material = std::make_unique<HostMaterial>();
  if (!MakeNode(*material, kind)) return nullptr;
  owned_.push_back(std::move(material));
  return owned_.back().get();
}

bool MaterialNodes::MakeNode(HostMaterial& material, const MaterialRegistration& kind) {
  // What can fail for want of memory is done before the node data exists, so that a failure
  // leaves none behind.
  nodes_.reserve(nodes_.size() + 1);
  auto hooks = std::make_unique<NodeRenderHooks>(*this, material);
  void* data = nullptr;
  {
    ModuleScope scope(kind.owner);
    data = kind.hooks.Create(kind.context);
  }
  // On failure material is untouched; the unused hooks are dropped, and their destructor's
  // DestroyData finds material absent from nodes_.
  if (data == nullptr) return false;
  material.isPlugin = true;
  material.pluginId = kind.id;
  material.kind = &kind;
  material.data = data;
  // This cannot allocate, because the reserve above left room for one more.
  nodes_.push_back(&material);
  material.hooks = std::move(hooks);
  ModuleScope scope(kind.owner);
  kind.hooks.Attach(data, &material);
  if (!kind.hooks.WriteDefaults(data, &material))
    reporter_.Report("minihost: material " + std::to_string(kind.id) + ": defaults not written");
  return true;
}

void MaterialNodes::Destroy(HostMaterial* material) {
  if (material == nullptr) return;
  DestroyData(*material);
  material->hooks.reset();
  auto owned = std::find_if(owned_.begin(), owned_.end(),
                            [&](const auto& held) { return held.get() == material; });
  if (owned != owned_.end()) owned_.erase(owned);
}

void MaterialNodes::DestroyAllOf(int owner) {
  // Walks from the back so that erasing nodes_[i] leaves the unvisited entries below it where they
  // are; i is checked against the current size in case a Destroy hook shrank the vector further.
  for (size_t i = nodes_.size(); i-- > 0;) {
    if (i < nodes_.size() && nodes_[i]->kind->owner == owner) Destroy(nodes_[i]);
  }
}

void MaterialNodes::DestroyData(HostMaterial& material) {
  auto found = std::find(nodes_.begin(), nodes_.end(), &material);
  if (found == nodes_.end()) return;
  nodes_.erase(found);
  const MaterialRegistration* kind = material.kind;
  void* data = material.data;
  material.kind = nullptr;
  material.data = nullptr;
  ModuleScope scope(kind->owner);
  kind->hooks.Destroy(data);
}

bool MaterialNodes::Message(HostMaterial& material, int32_t id, void* record) {
  // material must be a live node, because kind is used without a null check.
  ModuleScope scope(material.kind->owner);
  return material.kind->hooks.Message(material.data, &material, id, record);
}

bool MaterialNodes::IsParameterEnabled(HostMaterial& material, const HostDescId& id) const {
  ModuleScope scope(material.kind->owner);
  // The hook gets an empty container as the item description, and 0 and null for the last two
  // arguments.
  const HostContainer itemDescription;
  return material.kind->hooks.IsParameterEnabled(material.data, &material, &id, &itemDescription,
                                                 0, nullptr);
}

HostContainer* MaterialSettings(HostMaterial* node) { return node ? &node->settings : nullptr; }

}  // namespace minihost
