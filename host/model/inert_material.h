// Render hooks that answer nothing, for code that only reads or moves plug-in materials (the
// file readers' tests and fuzz targets): a material the renderer could drive, doing nothing.
#pragma once

#include "model/material.h"

namespace minihost {

class InertMaterial : public RenderMaterial {
 public:
  uint32_t RenderInfo(HostMaterial*) override { return 0; }
  int32_t BeginRender(HostMaterial*, const HostInitRenderRecord*) override { return 0; }
  void EndRender(HostMaterial*) override {}
  void ShadeSurface(HostMaterial*, HostVolumeData*) override {}
  void ShadeTransparency(HostMaterial*, HostVolumeData*) override {}
  void ShadeVolume(HostMaterial*, HostVolumeData*) override {}
};

}  // namespace minihost
