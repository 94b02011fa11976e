/*
 * Supplies the scene loader's factory for plug-in materials. The node's pluginId is looked up in
 * the host's registry, the node is made through MakeNode, and the file's settings are then laid
 * over the defaults the kind wrote.
 */
#include "plugins/plugin_factory.h"

#include <string>

namespace minihost {
namespace {

const char* TypeName(int32_t type) {
  switch (type) {
    case HOST_TYPE_INT32: return "a 32-bit integer ({\"int\": n})";
    case HOST_TYPE_BOOL: return "true or false";
    case HOST_TYPE_FLOAT: return "a number";
    case HOST_TYPE_VECTOR: return "a vector [x, y, z]";
    case HOST_TYPE_STRING: return "a string";
    case HOST_TYPE_INCLUDE_LIST: return "an include list ({\"include\": [...]})";
    default: return "a value of another type";
  }
}

// Every entry is checked before any is written, so a mismatch leaves settings as the defaults left
// them; an id without a default takes any type. Example: a float default under 1 and {"int": 3} in
// the file fail with "setting 1 must be a number".
bool ApplyFileSettings(const HostContainer& fileSettings, HostContainer& settings,
                       std::string& reason) {
  for (const auto& [id, value] : fileSettings.entries) {
    const int32_t defaultType = settings.TypeOf(id);
    if (defaultType != HOST_TYPE_NONE && defaultType != ValueTypeOf(value)) {
      reason = "setting " + std::to_string(id) + " must be " + TypeName(defaultType);
      return false;
    }
  }
  for (const auto& [id, value] : fileSettings.entries) settings.entries[id] = value;
  return true;
}

}  // namespace

MaterialFactory PluginMaterialFactory(Host& host) {
  return [&host](HostMaterial& node, const HostContainer& fileSettings, std::string& reason) {
    const MaterialRegistration* kind = host.Registry().FindMaterial(node.pluginId);
    if (kind == nullptr) {
      reason = "no material plug-in with id " + std::to_string(node.pluginId) + " is registered";
      return false;
    }
    if (!host.Materials().MakeNode(node, *kind)) {
      reason = "the plug-in could not create the material";
      return false;
    }
    return ApplyFileSettings(fileSettings, node.settings, reason);
  };
}

}  // namespace minihost
