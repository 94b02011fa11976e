// GeData: one typed host value (HostValue) owned by the module. Values whose content the host
// owns (strings, lists, custom types) are given back to the host when the GeData dies.
#pragma once

#include <cstdint>

#include "host_abi.h"

class GeData {
 public:
  GeData() = default;  // type HOST_TYPE_NONE, content 0
  explicit GeData(double value);
  ~GeData();
  GeData(const GeData&) = delete;
  GeData& operator=(const GeData&) = delete;

  // Clears the value to type 0 and content 0, then has the host initialise it for type.
  // False when the host does not know the type (the value stays cleared).
  bool InitType(int32_t type);

  int32_t GetType() const { return value_.type; }
  const HostValue* GetHostValue() const { return &value_; }

 private:
  void Clear();

  HostValue value_{};
};
