/*
 * Keeps the host's plug-in material nodes, each pairing a material with the node data its kind's
 * Create hook answered. MakeNode builds a shared Node and hands it to a NodeRenderHooks placed in
 * the material, while nodes_ keeps only a weak_ptr, so a node lives as long as the material's
 * hooks. Node data is released once: by Destroy (also reached through DestroyAllOf and the
 * destructor), or by ~Node when the hooks go. Every call into module code runs under a ModuleScope
 * of the kind's owner. owned_ holds the materials Create made together with kept clones.
 */
#include "modules/material_nodes.h"

#include <algorithm>
#include <string>

#include "modules/module_scope.h"

namespace minihost {

// A node's kind and data. The material's render hooks hold it, so the data lives exactly as
// long as the hooks (or until Release, when its module ends first); the set of nodes only
// watches it.
struct MaterialNodes::Node {
  Node(HostMaterial& material, const MaterialRegistration& kind) : material(material), kind(&kind) {}
  // Release returns at once when data is null, so a node Destroy already released is not destroyed
  // a second time.
  ~Node() { Release(); }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Destroys the node data once, as code of the kind's module.
  void Release() {
    if (data == nullptr) return;
    // data is cleared before the hook runs, so a call back into the nodes during Destroy finds no
    // live node for this material.
    void* released = data;
    data = nullptr;
    ModuleScope scope(kind->owner);
    kind->hooks.Destroy(released);
  }

  HostMaterial& material;
  const MaterialRegistration* kind;
  void* data = nullptr;
};

// The render hooks of a node: each forwards to the kind's hook with the node data, as code of
// the kind's module.
class NodeRenderHooks : public RenderMaterial {
 public:
  // data_ refers to node_->data rather than copying it: the hooks are built before Create answers
  // the data, so they see the value MakeNode stores later, and null after Release.
  explicit NodeRenderHooks(std::shared_ptr<MaterialNodes::Node> node)
      : node_(std::move(node)), kind_(*node_->kind), data_(node_->data) {}

  // Each hook makes the kind's owner the calling thread's module for the call, so what the module
  // asks of the host meanwhile is kept under its number; the previous module comes back on return.
  uint32_t RenderInfo(HostMaterial* node) override {
    ModuleScope scope(kind_.owner);
    return kind_.hooks.RenderInfo(data_, node);
  }
  int32_t BeginRender(HostMaterial* node, const HostInitRenderRecord* irs) override {
    ModuleScope scope(kind_.owner);
    return kind_.hooks.BeginRender(data_, node, irs);
  }
  void EndRender(HostMaterial* node) override {
    ModuleScope scope(kind_.owner);
    kind_.hooks.EndRender(data_, node);
  }
  void ShadeSurface(HostMaterial* node, HostVolumeData* vd) override {
    ModuleScope scope(kind_.owner);
    kind_.hooks.ShadeSurface(data_, node, vd);
  }
  void ShadeTransparency(HostMaterial* node, HostVolumeData* vd) override {
    ModuleScope scope(kind_.owner);
    kind_.hooks.ShadeTransparency(data_, node, vd);
  }
  void ShadeVolume(HostMaterial* node, HostVolumeData* vd) override {
    ModuleScope scope(kind_.owner);
    kind_.hooks.ShadeVolume(data_, node, vd);
  }

 private:
  std::shared_ptr<MaterialNodes::Node> node_;  // the node data lives as long as the hooks
  const MaterialRegistration& kind_;
  void* const& data_;  // the node's data
};

// Destroy erases each owned material from owned_, so this loop ends when owned_ is empty. Nodes
// still alive after that belong to materials owned elsewhere; their data is released and their
// hooks dropped, but those materials stay.
MaterialNodes::~MaterialNodes() {
  while (!owned_.empty()) Destroy(owned_.back().get());
  for (const std::weak_ptr<Node>& watched : nodes_) {
    if (const std::shared_ptr<Node> node = watched.lock()) Destroy(&node->material);
  }
}

HostMaterial* MaterialNodes::Create(const MaterialRegistration& kind) {
  auto material = std::make_unique<HostMaterial>();
  // Room is made before the node exists, so the push_back after a successful MakeNode cannot fail.
  // When MakeNode fails, the unique_ptr frees the material.
  owned_.reserve(owned_.size() + 1);
  if (!MakeNode(*material, kind)) return nullptr;
  owned_.push_back(std::move(material));
  return owned_.back().get();
}

bool MaterialNodes::MakeNode(HostMaterial& material, const MaterialRegistration& kind) {
  // What can fail for want of memory is done before the node data exists, so that a failure
  // leaves none behind.
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [](const std::weak_ptr<Node>& node) { return node.expired(); }),
               nodes_.end());
  nodes_.reserve(nodes_.size() + 1);
  auto node = std::make_shared<Node>(material, kind);
  auto hooks = std::make_unique<NodeRenderHooks>(node);
  {
    ModuleScope scope(kind.owner);
    node->data = kind.hooks.Create(kind.context);
  }
  // Returning here frees node and hooks, ~Node finds data null, and the material is left unmarked
  // and without new hooks.
  if (node->data == nullptr) return false;
  material.isPlugin = true;
  material.pluginId = kind.id;
  nodes_.push_back(node);
  // From here the node's life follows the material's hooks.
  material.hooks = std::move(hooks);
  // This scope covers both Attach and WriteDefaults. A WriteDefaults failure is only reported; the
  // node stays made and true is answered.
  ModuleScope scope(kind.owner);
  kind.hooks.Attach(node->data, &material);
  if (!kind.hooks.WriteDefaults(node->data, &material))
    reporter_.Report("minihost: material " + std::to_string(kind.id) + ": defaults not written");
  return true;
}

void MaterialNodes::Destroy(HostMaterial* material) {
  if (material == nullptr) return;
  // The data is released under its module before the hooks go; if the hooks held the last
  // reference, ~Node then finds data null.
  if (Node* node = NodeOf(*material)) node->Release();
  material->hooks.reset();
  // Only materials in owned_ are freed; a material owned elsewhere goes on existing without hooks.
  auto owned = std::find_if(owned_.begin(), owned_.end(),
                            [&](const auto& held) { return held.get() == material; });
  if (owned != owned_.end()) owned_.erase(owned);
}

void MaterialNodes::DestroyAllOf(int owner) {
  // Walks back by index because Destroy runs module code. If that code makes a node, MakeNode
  // drops expired entries and nodes_ shrinks, so an index past the new end is skipped.
  for (size_t i = nodes_.size(); i-- > 0;) {
    if (i >= nodes_.size()) continue;
    const std::shared_ptr<Node> node = nodes_[i].lock();
    if (node != nullptr && node->data != nullptr && node->kind->owner == owner)
      Destroy(&node->material);
  }
}

MaterialNodes::Node* MaterialNodes::NodeOf(const HostMaterial& material) const {
  // A linear scan by material address. A node whose data was released no longer counts, so KindOf,
  // DataOf, Message and IsParameterEnabled answer as for a plain material.
  for (const std::weak_ptr<Node>& watched : nodes_) {
    const std::shared_ptr<Node> node = watched.lock();
    if (node != nullptr && &node->material == &material && node->data != nullptr) return node.get();
  }
  return nullptr;
}

const MaterialRegistration* MaterialNodes::KindOf(const HostMaterial& material) const {
  const Node* node = NodeOf(material);
  return node != nullptr ? node->kind : nullptr;
}

void* MaterialNodes::DataOf(const HostMaterial& material) const {
  const Node* node = NodeOf(material);
  return node != nullptr ? node->data : nullptr;
}

HostMaterial* MaterialNodes::KeepClone(std::unique_ptr<HostMaterial> clone) {
  owned_.push_back(std::move(clone));
  return owned_.back().get();
}

// Answers null when clone is not in owned_. The search also finds materials Create made, since
// both kinds share the vector.
std::unique_ptr<HostMaterial> MaterialNodes::TakeClone(HostMaterial* clone) {
  for (auto held = owned_.begin(); held != owned_.end(); ++held) {
    if (held->get() != clone) continue;
    std::unique_ptr<HostMaterial> taken = std::move(*held);
    owned_.erase(held);
    return taken;
  }
  return nullptr;
}

bool MaterialNodes::Message(HostMaterial& material, int32_t id, void* record) {
  Node* node = NodeOf(material);
  if (node == nullptr) return false;
  ModuleScope scope(node->kind->owner);
  return node->kind->hooks.Message(node->data, &material, id, record);
}

bool MaterialNodes::IsParameterEnabled(HostMaterial& material, const HostDescId& id) const {
  Node* node = NodeOf(material);
  if (node == nullptr) return false;
  ModuleScope scope(node->kind->owner);
  // The hook gets an empty container as the item description, and 0 and null for its last two
  // arguments.
  const HostContainer itemDescription;
  return node->kind->hooks.IsParameterEnabled(node->data, &material, &id, &itemDescription, 0,
                                              nullptr);
}

}  // namespace minihost
