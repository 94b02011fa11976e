/*
 * Forwards each typed settings read of the scattering model to the host's container, passing the
 * id and fallback through unchanged.
 */
#include "settings_adapter.h"

#include "model_vectors.h"

namespace atmosphere {

double ContainerSettingsAccess::ReadFloat(int32_t id, double fallback) const {
  return settings_.GetFloat(id, fallback);
}

int32_t ContainerSettingsAccess::ReadInt32(int32_t id, int32_t fallback) const {
  return settings_.GetInt32(id, fallback);
}

scattering::Vector ContainerSettingsAccess::ReadVector(int32_t id,
                                                       scattering::Vector fallback) const {
  // The fallback is converted with ToHost on the way in, and the container's answer with ToModel
  // on the way back.
  return ToModel(settings_.GetVector(id, ToHost(fallback)));
}

}  // namespace atmosphere
