// The scattering model's view of the material's settings: typed reads of the host's settings
// container, each passing its id and fallback on unchanged. Made for one model build.
#pragma once

#include <cstdint>

#include "cinema/base_container.h"
#include "scattering/atmosphere_model.h"

namespace atmosphere {

class ContainerSettingsAccess final : public scattering::SettingsAccess {
 public:
  explicit ContainerSettingsAccess(const BaseContainer& settings) : settings_(settings) {}

  double ReadFloat(int32_t id, double fallback) const override;
  int32_t ReadInt32(int32_t id, int32_t fallback) const override;
  scattering::Vector ReadVector(int32_t id, scattering::Vector fallback) const override;

 private:
  const BaseContainer& settings_;
};

}  // namespace atmosphere
