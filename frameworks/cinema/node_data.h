// BaseData and NodeData: the base classes of a plug-in's node data, the object the host
// creates for each node of a registered kind and whose virtual operations it calls. The
// operations are declared in the order of the host's dispatch table; each base body gives
// the answer the host expects when a plug-in does not override it.
#pragma once

#include <cstdint>

#include "cinema/desc_id.h"
#include "host_abi.h"

class BaseData {
 public:
  virtual ~BaseData() = default;
};

class NodeData : public BaseData {
 public:
  // Writes the node's default settings; false when they could not be written.
  virtual bool WriteDefaults(HostMaterial* /*node*/) { return true; }
  // The node is about to be released.
  virtual void ReleaseNode(HostMaterial* /*node*/) {}
  // Reads, writes and copies node data of the plug-in's own beyond the settings container.
  virtual bool ReadNode(HostMaterial* /*node*/) { return true; }
  virtual bool WriteNode(HostMaterial* /*node*/) { return true; }
  virtual bool CopyNode(HostMaterial* /*node*/, NodeData* /*destination*/) { return true; }
  // A host message with its record (may be null).
  virtual bool HandleMessage(HostMaterial* /*node*/, int32_t /*id*/, void* /*data*/) {
    return true;
  }
  // The node's document has changed.
  virtual void DocumentChanged(HostMaterial* /*node*/) {}
  // Sub-branches of the node the plug-in keeps of its own: their count and their flags.
  virtual int32_t CountBranches(HostMaterial* /*node*/) { return 0; }
  virtual int32_t GetBranchFlags(HostMaterial* /*node*/) { return 0; }
  // A description of the plug-in's own in place of the registered one (false: none).
  virtual bool ProvideDescription(HostMaterial* /*node*/) { return false; }
  // A parameter the plug-in keeps outside the settings container (false: none).
  virtual bool ReadParameter(HostMaterial* /*node*/, const DescID& /*id*/) { return false; }
  // A parameter change the plug-in lets through (true: the host stores it).
  virtual bool WriteParameter(HostMaterial* /*node*/, const DescID& /*id*/) { return true; }
  // Whether the host may animate a parameter.
  virtual bool IsParameterAnimatable(HostMaterial* /*node*/, const DescID& /*id*/) {
    return true;
  }
  // Whether the host shows a parameter enabled. itemDescription, flags and itemSet are the
  // host's further values, passed on unchanged.
  virtual bool IsParameterEnabled(HostMaterial* /*node*/, const DescID& /*id*/,
                                  const HostContainer* /*itemDescription*/, int32_t /*flags*/,
                                  const void* /*itemSet*/) {
    return true;
  }
  // Whether the node holds links the host must translate when it is cloned, and whether it
  // takes part in the host's object selection.
  virtual bool HasLinks(HostMaterial* /*node*/) { return false; }
  virtual bool IsSelectable(HostMaterial* /*node*/) { return false; }

  // The host's node this data belongs to; null until the host attaches it.
  HostMaterial* GetNode() const { return node_; }
  // Called once by the host binding after creation; the plug-in never writes the link.
  void AttachNode(HostMaterial* node) { node_ = node; }

 private:
  HostMaterial* node_ = nullptr;
};
