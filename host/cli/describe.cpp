#include "cli/describe.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <string>
#include <vector>

namespace minihost {
namespace {

// The shortest text that reads back as the same double.
std::string FormatNumber(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, result.ptr);
}

struct FormatValue {
  std::string operator()(int32_t value) const { return std::to_string(value); }
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(double value) const { return FormatNumber(value); }
  std::string operator()(const HostVector& v) const {
    return "(" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + ")";
  }
  std::string operator()(const std::string& value) const { return "\"" + value + "\""; }
  std::string operator()(const HostIncludeList& list) const {
    return "list of " + std::to_string(list.objectNames.size());
  }
};

struct ParameterRow {
  std::string id, symbol, type, value, enabled;
};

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

void DescribeMaterial(Host& host, const MaterialRegistration& kind, std::ostream& out) {
  out << "material " << kind.id << "\n"
      << "  name: " << kind.name << "\n"
      << "  description: " << kind.descriptionName << "\n";
  const Description* description = host.Registry().FindDescription(kind.id);
  HostMaterial* material = host.CreateMaterial(kind.id);
  if (description == nullptr || material == nullptr) {
    out << "  parameters: none (" << (material ? "no description" : "creation failed") << ")\n";
  } else {
    out << "  parameters (id, symbol, type, value, enabled):\n";
    PrintRows(DescribeParameters(host, *material, *description), out);
  }
  if (material != nullptr) host.Materials().Destroy(material);
}

}  // namespace

int Describe(const std::filesystem::path& pluginsFolder, std::optional<int32_t> pluginId,
             HostConfig config, std::ostream& out) {
  Host host(std::move(config));
  int exitCode = host.Modules().LoadPlugins(pluginsFolder) == 0 ? 0 : 1;
  bool found = false;
  for (const MaterialRegistration* kind : host.Registry().Materials()) {
    if (pluginId && kind->id != *pluginId) continue;
    found = true;
    DescribeMaterial(host, *kind, out);
  }
  if (pluginId && !found) {
    host.Reporter().Report("minihost: no material " + std::to_string(*pluginId) + " is registered");
    exitCode = 1;
  }
  out.flush();
  host.Modules().EndAll();  // the leak report, empty when all is well
  return exitCode;
}

}  // namespace minihost
