// MaterialData: the base class of a material plug-in's node data, with the render-time
// operations the host adds for materials (in dispatch-table order, after NodeData's).
#pragma once

#include <cstdint>

#include "cinema/enums.h"
#include "cinema/node_data.h"
#include "cinema/volume_data.h"
#include "host_abi.h"

class MaterialData : public NodeData {
 public:
  // Whether the material can be used in the node's document.
  virtual bool IsAvailable(HostMaterial* /*node*/) { return true; }
  // What the material asks of the renderer.
  virtual VOLUMEINFO RenderInfo(HostMaterial* /*node*/) { return VOLUMEINFO::NONE; }
  // Render start and render end; the renderer evaluates samples only between them.
  virtual INITRENDERRESULT BeginRender(HostMaterial* /*node*/, const InitRenderRecord& /*irs*/) {
    return INITRENDERRESULT::OK;
  }
  virtual void EndRender(HostMaterial* /*node*/) {}
  // Surface operations the renderer may ask before shading.
  virtual void ShadeBump(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  virtual void ShadeDisplacement(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  virtual void ShadeNormal(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  // The colour of a surface hit, and the transparency of a segment through the material.
  virtual void ShadeSurface(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  virtual void ShadeTransparency(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  // The reflection of a surface hit.
  virtual void ShadeReflection(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  // Colour and transparency of a volume segment inside the material's object.
  virtual void ShadeVolume(HostMaterial* /*node*/, VolumeData* /*vd*/) {}
  // Preparation of the textures the material uses, their count, and whether the material
  // emits light into the scene's global illumination.
  virtual bool InitTextures(HostMaterial* /*node*/) { return true; }
  virtual int32_t CountTextures(HostMaterial* /*node*/) { return 0; }
  virtual bool EmitsIllumination(HostMaterial* /*node*/) { return false; }
};

// The function that creates the node data of one new material; null when no memory.
using MaterialDataAllocator = MaterialData*();
