/*
 * Forwards every BaseContainer read and write to the host's container table, passing the wrapped
 * handle, id and fallback unchanged, so what an absent id yields is whatever the host table
 * answers. No state is held here beyond the handle.
 */
#include "cinema/base_container.h"

#include "core/host_api.h"

namespace {

// Looked up on every call rather than cached.
const HostContainerTable& Table() { return *core::RequireHostApi().container; }

}  // namespace

int32_t BaseContainer::GetType(int32_t id) const { return Table().TypeOf(container_, id); }

double BaseContainer::GetFloat(int32_t id, double fallback) const {
  return Table().GetFloat(container_, id, fallback);
}

int32_t BaseContainer::GetInt32(int32_t id, int32_t fallback) const {
  return Table().GetInt32(container_, id, fallback);
}

bool BaseContainer::GetBool(int32_t id, bool fallback) const {
  return Table().GetBool(container_, id, fallback);
}

Vector BaseContainer::GetVector(int32_t id, Vector fallback) const {
  return Table().GetVector(container_, id, fallback);
}

const char* BaseContainer::GetString(int32_t id) const { return Table().GetString(container_, id); }

const HostIncludeList* BaseContainer::GetIncludeList(int32_t id) const {
  return Table().GetIncludeList(container_, id);
}

void BaseContainer::SetFloat(int32_t id, double value) { Table().SetFloat(container_, id, value); }

void BaseContainer::SetInt32(int32_t id, int32_t value) { Table().SetInt32(container_, id, value); }

void BaseContainer::SetBool(int32_t id, bool value) { Table().SetBool(container_, id, value); }

void BaseContainer::SetVector(int32_t id, Vector value) {
  Table().SetVector(container_, id, value);
}

void BaseContainer::SetString(int32_t id, const char* value) {
  Table().SetString(container_, id, value);
}

// GetHostApi is checked, not RequireHostApi, so a missing API or a null node gives an invalid
// container without calling the host. A null answer from MaterialSettings also gives an invalid
// container.
BaseContainer GetMaterialSettings(HostMaterial* node) {
  const HostApiRoot* api = core::GetHostApi();
  if (api == nullptr || node == nullptr) return BaseContainer();
  return BaseContainer(api->document->MaterialSettings(node));
}
