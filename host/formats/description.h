// A parsed description: the parameters of a node kind in their order, with their ids, types
// and properties.
//   CONTAINER Mname { NAME Mname; GROUP G { DEFAULT 1; REAL P { MIN 0; } } }
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/parameter_limits.h"
#include "formats/symbol_header.h"

namespace minihost {

enum class ElementType { Group, Real, Long, Bool, Vector, Color, IncludeExclude, Separator };

const char* ElementTypeName(ElementType type);  // as the file writes it: "REAL", ...
// The value type (HOST_TYPE_*) a parameter of that type holds; HOST_TYPE_NONE for a group
// or separator.
int32_t ElementValueType(ElementType type);

struct DescriptionProperty {
  std::string keyword;               // NAME, DEFAULT, MIN, UNIT, CYCLE, ...
  std::vector<double> numbers;       // DEFAULT, MIN, MAX, MINSLIDER, MAXSLIDER, STEP, COLUMNS
  std::vector<std::string> symbols;  // NAME, UNIT, ANIM, CYCLE, ACCEPT
  int line;
};

struct DescriptionElement {
  ElementType type;
  std::string symbol;  // empty for a separator without one
  int32_t id;          // 0 for a separator without symbol
  int line;
  std::vector<DescriptionProperty> properties;
  std::vector<DescriptionElement> children;  // a group's elements
  ParameterLimits limits;                    // from its MIN and MAX
};

struct Description {
  std::string name;  // the container's symbol, the description's name
  int32_t id;
  std::vector<DescriptionProperty> properties;
  std::vector<DescriptionElement> elements;
  std::map<int32_t, std::string> labels;  // from the description's string table

  // Every element that holds a value (no groups, no separators), depth first in file order.
  void ForEachParameter(const std::function<void(const DescriptionElement&)>& visit) const;
  // The parameter of that id, or null.
  const DescriptionElement* FindParameter(int32_t id) const;
};

// The description, or none with its first fault in error, located in fileName. `name` is the
// description's name (its file's stem); symbols are looked up in `symbols` in order.
std::optional<Description> ParseDescription(std::string_view source, const std::string& fileName,
                                            const std::string& name,
                                            const std::vector<const SymbolTable*>& symbols,
                                            LocatedError& error);

}  // namespace minihost
