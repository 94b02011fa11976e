/*
 * Holds one host value, freeing it through the host whenever it is re-typed or destroyed.
 */
#include "cinema/ge_data.h"

#include "core/host_api.h"

GeData::GeData(double value) {
  value_.type = HOST_TYPE_FLOAT;
  value_.content.f = value;
}

GeData::~GeData() { Clear(); }

bool GeData::InitType(int32_t type) {
  Clear();
  const HostApiRoot* api = core::GetHostApi();
  return api != nullptr && api->value->InitType(&value_, type);
}

void GeData::Clear() {
  const HostApiRoot* api = core::GetHostApi();
  // Untyped values and values held once the host is gone are only zeroed. Because the value is
  // zeroed either way, a second Clear does nothing.
  if (value_.type != HOST_TYPE_NONE && api != nullptr) api->value->Free(&value_);
  value_ = HostValue{};
}
