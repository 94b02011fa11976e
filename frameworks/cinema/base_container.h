// BaseContainer: a view of a host settings container (keyed by 32-bit ids). It owns nothing;
// the host keeps the container. Every read answers the fallback for an id the container does
// not hold; every write replaces what the container held under the id.
#pragma once

#include <cstdint>

#include "cinema/vector.h"
#include "host_abi.h"

class BaseContainer {
 public:
  explicit BaseContainer(HostContainer* container = nullptr) : container_(container) {}

  bool IsValid() const { return container_ != nullptr; }
  HostContainer* GetHostContainer() const { return container_; }

  // HOST_TYPE_NONE when the container holds nothing under id.
  int32_t GetType(int32_t id) const;
  double GetFloat(int32_t id, double fallback = 0.0) const;
  int32_t GetInt32(int32_t id, int32_t fallback = 0) const;
  bool GetBool(int32_t id, bool fallback = false) const;
  Vector GetVector(int32_t id, Vector fallback = Vector{0.0, 0.0, 0.0}) const;
  // "" when absent; owned by the host, valid until the entry changes.
  const char* GetString(int32_t id) const;
  // The include list under id, or null when the container holds none.
  const HostIncludeList* GetIncludeList(int32_t id) const;

  void SetFloat(int32_t id, double value);
  void SetInt32(int32_t id, int32_t value);
  void SetBool(int32_t id, bool value);
  void SetVector(int32_t id, Vector value);
  void SetString(int32_t id, const char* value);

 private:
  HostContainer* container_;
};

// The settings container of a material node; invalid when the node has none.
BaseContainer GetMaterialSettings(HostMaterial* node);
