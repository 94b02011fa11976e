/*
 * Implements the describe command inside RunCommand: after the plug-ins load, every open module
 * must have registered at least one material, then each registered material (or only the one whose
 * id was asked for) is written to a string stream. For each one, a temporary material is made,
 * every parameter of its description is listed with its current value and enabled state, and the
 * material is destroyed again. The collected text reaches the real output only after the host
 * reports nothing caught, so a failure partway through prints nothing of it.
 */
#include "cli/describe.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "base/message_text.h"
#include "cli/command.h"

namespace minihost {
namespace {

// Visitor for std::visit over a settings entry, turning each value kind into one table cell;
// strings are wrapped in quotes as they stand, vectors read "(x, y, z)", and an include list shows
// only its count, for example "list of 3".
struct FormatValue {
  std::string operator()(int32_t value) const { return std::to_string(value); }
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(double value) const { return NumberForMessage(value); }
  std::string operator()(const HostVector& v) const {
    return "(" + NumberForMessage(v.x) + ", " + NumberForMessage(v.y) + ", " + NumberForMessage(v.z) + ")";
  }
  std::string operator()(const std::string& value) const { return "\"" + value + "\""; }
  std::string operator()(const HostIncludeList& list) const {
    return "list of " + std::to_string(list.objectNames.size());
  }
};

struct ParameterRow {
  std::string id, symbol, type, value, enabled;
};

// Walks the description's parameters in order, reading each value from the material's own
// settings, where a missing entry reads "(not set)", and asking the host whether it is enabled
// through a one-level id made of the element's id and its value type.
std::vector<ParameterRow> DescribeParameters(Host& host, HostMaterial& material,
                                             const Description& description) {
  std::vector<ParameterRow> rows;
  description.ForEachParameter([&](const DescriptionElement& element) {
    auto found = material.settings.entries.find(element.id);
    const std::string value =
        found == material.settings.entries.end() ? "(not set)" : std::visit(FormatValue{}, found->second);
    const HostDescId id{{HostDescLevel{element.id, ElementValueType(element.type)}}};
    const bool enabled = host.Materials().IsParameterEnabled(material, id);
    rows.push_back(ParameterRow{std::to_string(element.id), element.symbol,
                                ElementTypeName(element.type), value,
                                enabled ? "enabled" : "disabled"});
  });
  return rows;
}

// Pads the first four columns to their widest cell so the rows line up; for example, ids "7" and
// "1001" give a width of 4, so "7" prints as "7   ". The enabled column is last and is not padded.
void PrintRows(const std::vector<ParameterRow>& rows, std::ostream& out) {
  size_t width[4] = {0, 0, 0, 0};
  for (const ParameterRow& row : rows) {
    const std::string* cells[4] = {&row.id, &row.symbol, &row.type, &row.value};
    for (int i = 0; i < 4; ++i) width[i] = std::max(width[i], cells[i]->size());
  }
  for (const ParameterRow& row : rows)
    out << "    " << std::left << std::setw(int(width[0])) << row.id << "  "
        << std::setw(int(width[1])) << row.symbol << "  " << std::setw(int(width[2])) << row.type
        << "  " << std::setw(int(width[3])) << row.value << "  " << row.enabled << "\n";
}

// The material's registration and parameters; false when no material of the kind could be
// made.
bool DescribeMaterial(Host& host, const MaterialRegistration& kind, std::ostream& out) {
  out << "material " << kind.id << "\n"
      << "  name: " << kind.name << "\n"
      << "  description: " << kind.descriptionName << "\n";
  const Description* description = host.Registry().FindDescription(kind.id);
  // The header lines are already in the text when creation fails, but the caller then fails the
  // whole command and discards that text.
  HostMaterial* material = host.Materials().Create(kind);
  if (material == nullptr) return false;
  if (description == nullptr) {
    out << "  parameters: none (no description)\n";
  } else {
    out << "  parameters (id, symbol, type, value, enabled):\n";
    PrintRows(DescribeParameters(host, *material, *description), out);
  }
  // The temporary material is destroyed only after its rows are built, because the rows read its
  // settings.
  host.Materials().Destroy(material);
  return true;
}

// A module counts when at least one registered material names its number as owner.
bool RegisteredAMaterial(Host& host, const Module& module) {
  for (const MaterialRegistration* kind : host.Registry().Materials())
    if (kind->owner == module.number) return true;
  return false;
}

// A stream's write swallows a lack of memory unless asked to rethrow it; the command then
// reports it as such.
bool WriteWhole(Command& command, const std::string& text, std::ostream& out) {
  // Saves the caller's exception mask and restores it on both the success path and the failure
  // path, so only this one write throws on badbit.
  const std::ios::iostate thrown = out.exceptions();
  out.exceptions(std::ios::badbit);
  try {
    out << text;
    out.flush();
  } catch (const std::ios::failure&) {
    out.exceptions(thrown);
    return command.Fail("minihost: the description could not be written");
  }
  out.exceptions(thrown);
  return true;
}

// Everything up to ending the modules; the text goes to out only when it is whole.
bool DescribeLoaded(Command& command, std::optional<int32_t> pluginId, std::ostream& out) {
  Host& host = command.host();
  bool succeeded = true;
  command.Step("describing the materials");
  for (const auto& module : host.Modules().Modules()) {
    // Closed modules are skipped. Each silent module gets its own line, and the listing continues
    // after it.
    if (!module->closed && !RegisteredAMaterial(host, *module))
      succeeded = command.Fail("minihost: " + module->name + ": registered no material");
  }
  std::ostringstream text;
  text.exceptions(std::ios::badbit);  // a lack of memory reaches the command
  bool found = false;
  for (const MaterialRegistration* kind : host.Registry().Materials()) {
    if (pluginId && kind->id != *pluginId) continue;
    found = true;
    // A material that cannot be made ends the command at once, without describing the rest.
    if (!DescribeMaterial(host, *kind, text))
      return command.Fail("minihost: material " + std::to_string(kind->id) + ": creation failed");
  }
  // A requested id that matched no registered material still lets the others' checks run first.
  if (pluginId && !found)
    succeeded = command.Fail("minihost: no material " + std::to_string(*pluginId) + " is registered");
  if (!command.Intact()) return false;  // a table answered a failure on the way
  return WriteWhole(command, text.str(), out) && succeeded;
}

}  // namespace

int Describe(const std::filesystem::path& pluginsFolder, std::optional<int32_t> pluginId,
             HostConfig config, std::ostream& out) {
  // The plug-in load result is ignored here because RunCommand already folds it into the exit
  // code.
  return RunCommand(std::move(config), pluginsFolder, [&](Command& command, bool) {
    return DescribeLoaded(command, pluginId, out);
  });
}

}  // namespace minihost
