// The plug-in nodes alive in the host: materials of a registered kind with the node data the
// kind's Create answered. Create makes a node the set owns; MakeNode turns a material owned
// elsewhere (by a document) into a node. Either way the node data lives in the material's
// render hooks and is destroyed with the material, or earlier when its module ends
// (DestroyAllOf), after which the material has no hooks. Clones wait here for a document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/report.h"
#include "model/desc_id.h"
#include "model/material.h"
#include "modules/registry.h"

namespace minihost {

class NodeRenderHooks;

class MaterialNodes {
 public:
  explicit MaterialNodes(Reporter& reporter) : reporter_(reporter) {}
  ~MaterialNodes();
  MaterialNodes(const MaterialNodes&) = delete;
  MaterialNodes& operator=(const MaterialNodes&) = delete;

  // A new material of the kind: Create, Attach, WriteDefaults. Null when Create answers none.
  HostMaterial* Create(const MaterialRegistration& kind);
  // Makes material a node of the kind the same way; false when Create answers none.
  bool MakeNode(HostMaterial& material, const MaterialRegistration& kind);
  // Destroys the node data of a material made by Create or MakeNode, and a material that
  // Create made or that is kept as a clone.
  void Destroy(HostMaterial* material);
  // The node data of every material of the kinds a module registered.
  void DestroyAllOf(int owner);

  // The kind and the node data of a live node; null for a material that is none (or no
  // longer one).
  const MaterialRegistration* KindOf(const HostMaterial& material) const;
  void* DataOf(const HostMaterial& material) const;

  // A material made by cloning, held until a document takes it (TakeClone), else until the
  // nodes end.
  HostMaterial* KeepClone(std::unique_ptr<HostMaterial> clone);
  std::unique_ptr<HostMaterial> TakeClone(HostMaterial* clone);

  // The node's Message hook: a host message with its record (may be null).
  bool Message(HostMaterial& material, int32_t id, void* record);
  // The node's IsParameterEnabled hook for a description id.
  bool IsParameterEnabled(HostMaterial& material, const HostDescId& id) const;

 private:
  friend class NodeRenderHooks;
  struct Node;
  Node* NodeOf(const HostMaterial& material) const;

  Reporter& reporter_;
  std::vector<std::weak_ptr<Node>> nodes_;            // every node made; expired: destroyed
  std::vector<std::unique_ptr<HostMaterial>> owned_;  // made by Create, and kept clones
};

}  // namespace minihost
