// The bounds that a description's MIN and MAX set on a parameter's value, and the test of a
// value against them.
//   REAL P { MIN 0.001; MAX 1e6; }    VECTOR V { MIN 0; }    VECTOR W { MIN -1 0 -1; }
// One number bounds every component; a VECTOR or COLOR may give one number per component.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/container.h"

namespace minihost {

struct Description;
struct DescriptionProperty;
enum class ElementType;

struct ParameterLimits {
  int components = 0;  // 1 for REAL and LONG, 3 for VECTOR and COLOR, 0: not bounded
  std::optional<double> min[3];  // per component (x, y, z); none: no bound
  std::optional<double> max[3];
};

// The limits of an element of that type with those properties (the last MIN and MAX count).
// Fails (FailAt) for a MIN or MAX of another count of numbers, or a MIN above its MAX.
ParameterLimits ReadParameterLimits(ElementType type, const std::vector<DescriptionProperty>& properties);

// "" when the value lies within the limits, else why not ("must be 2 to 256, not 0"; for a
// vector "y must be at least 0, not -1"). A value of a type without limits is not judged.
std::string LimitsViolation(const ParameterLimits& limits, const Value& value);

// A setting that lies outside the limits the description gives its id.
struct SettingOutsideLimits {
  int32_t id;
  std::string reason;  // "setting 1008 must be 2 to 256, not 0"
};
// The first such setting of the container, by id; none when every one lies within.
std::optional<SettingOutsideLimits> FirstSettingOutsideLimits(const Description& description,
                                                              const HostContainer& settings);

}  // namespace minihost
