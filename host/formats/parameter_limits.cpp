/*
 * Reads the MIN and MAX properties of a description element into per-component bounds, then judges
 * values against them. ReadParameterLimits passes each MIN and MAX to ReadBound in property order,
 * so a later one overwrites an earlier one. Once all properties are read, it reports any component
 * whose MIN exceeds its MAX through FailAt. LimitsViolation unpacks a value into up to three
 * components and describes the first one outside its bounds. FirstSettingOutsideLimits applies
 * that test to each container entry whose id FindParameter resolves.
 */
#include "formats/parameter_limits.h"


#include "base/message_text.h"
#include "formats/description.h"
#include "formats/tokenizer.h"

namespace minihost {
namespace {

// A result of 0 (group, separator, BOOL, INCLUDEEXCLUDE) makes ReadParameterLimits return limits
// with no bounds.
int ComponentsOf(ElementType type) {
  switch (type) {
    case ElementType::Real:
    case ElementType::Long: return 1;
    case ElementType::Vector:
    case ElementType::Color: return 3;
    default: return 0;
  }
}

// The bounds of one component as a message states them: "2 to 256", "at least 0", ...
std::string DescribeBounds(const std::optional<double>& min, const std::optional<double>& max) {
  // Called only when at least one bound is set; with only a max, the second branch gives, for MAX
  // 5, "at most 5".
  if (min && max) return NumberForMessage(*min) + " to " + NumberForMessage(*max);
  return min ? "at least " + NumberForMessage(*min) : "at most " + NumberForMessage(*max);
}

// Fills bounds[0..components) from a MIN or MAX property.
void ReadBound(const DescriptionProperty& property, int components, std::optional<double>* bounds) {
  const size_t count = property.numbers.size();
  // One number is spread over every component; otherwise the count must equal components, so a
  // REAL takes exactly 1 number and a VECTOR 1 or 3.
  if (count != 1 && count != static_cast<size_t>(components)) {
    FailAt(property.line, property.keyword + " takes " +
                              (components == 1 ? "1 number" : "1 or 3 numbers") +
                              " here, found " + std::to_string(count));
  }
  // For a VECTOR, MIN 0 sets x, y and z to 0, while MIN -1 0 -1 sets them to -1, 0 and -1.
  for (int c = 0; c < components; ++c) bounds[c] = property.numbers[count == 1 ? 0 : c];
}

}  // namespace

ParameterLimits ReadParameterLimits(ElementType type, const std::vector<DescriptionProperty>& properties) {
  ParameterLimits limits;
  limits.components = ComponentsOf(type);
  if (limits.components == 0) return limits;
  // Only the last MAX's line is kept, so a MIN above MAX is reported there even when the MIN comes
  // later in the file.
  int maxLine = 0;
  for (const DescriptionProperty& property : properties) {
    if (property.keyword == "MIN") ReadBound(property, limits.components, limits.min);
    if (property.keyword == "MAX") {
      ReadBound(property, limits.components, limits.max);
      maxLine = property.line;
    }
  }
  // Only the final MIN and MAX are compared: MIN 5 then MAX 2 fails, while MAX 2, MAX 9, MIN 5
  // passes.
  for (int c = 0; c < limits.components; ++c) {
    if (limits.min[c] && limits.max[c] && *limits.min[c] > *limits.max[c]) {
      FailAt(maxLine, "MIN " + NumberForMessage(*limits.min[c]) + " is above MAX " +
                          NumberForMessage(*limits.max[c]));
    }
  }
  return limits;
}

std::string LimitsViolation(const ParameterLimits& limits, const Value& value) {
  double components[3] = {0, 0, 0};
  // An int32_t (LONG) or a double (REAL) fills component 0, and a vector fills all three; any
  // other alternative is not judged.
  if (const auto* integer = std::get_if<int32_t>(&value)) components[0] = *integer;
  else if (const auto* real = std::get_if<double>(&value)) components[0] = *real;
  else if (const auto* vector = std::get_if<HostVector>(&value)) {
    components[0] = vector->x;
    components[1] = vector->y;
    components[2] = vector->z;
  } else {
    return "";
  }
  const bool isVector = std::holds_alternative<HostVector>(value);
  // A scalar checked against 3-component limits, or any value checked against limits with 0
  // components, yields no violation.
  if (limits.components != (isVector ? 3 : 1)) return "";
  static constexpr const char* kNames[] = {"x", "y", "z"};
  for (int c = 0; c < limits.components; ++c) {
    const double v = components[c];
    const std::optional<double>& min = limits.min[c];
    const std::optional<double>& max = limits.max[c];
    // NaN compares false against both bounds, so it is never reported.
    if ((min && v < *min) || (max && v > *max)) {
      // Only the first failing component is named: with MIN 0 on the vector (-1, -2, 0), the
      // message speaks of x alone.
      const std::string what = isVector ? std::string(kNames[c]) + " must be " : "must be ";
      return what + DescribeBounds(min, max) + ", not " + NumberForMessage(v);
    }
  }
  return "";
}

std::optional<SettingOutsideLimits> FirstSettingOutsideLimits(const Description& description,
                                                              const HostContainer& settings) {
  // Entries are visited in the order of settings.entries, and ids that the description does not
  // know are passed over rather than reported.
  for (const auto& [id, value] : settings.entries) {
    const DescriptionElement* parameter = description.FindParameter(id);
    std::string reason = parameter != nullptr ? LimitsViolation(parameter->limits, value) : "";
    if (!reason.empty()) return SettingOutsideLimits{id, "setting " + std::to_string(id) + " " + reason};
  }
  return std::nullopt;
}

}  // namespace minihost
