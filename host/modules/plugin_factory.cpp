/*
 * Builds the factory a scene file uses for plug-in materials. The factory looks the material's id
 * up in the registry, makes the document's material a node through MaterialNodes::MakeNode, and
 * then applies the file's settings. ApplyFileSettings first checks the type of every setting, then
 * the description's limits, and writes nothing until both checks pass.
 */
#include "modules/plugin_factory.h"

#include <string>

namespace minihost {
namespace {

// Wording for failure messages, e.g. a string given where the default is a float gives "setting N
// must be a number".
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

// The type a file setting must have: its default's, else the one its description declares
// (HOST_TYPE_NONE: any).
int32_t ExpectedType(const HostContainer& settings, const DescriptionElement* parameter, int32_t id) {
  const int32_t defaultType = settings.TypeOf(id);
  // A default's type wins. With neither a default nor a description parameter, the answer is
  // whatever TypeOf gave, so an unknown id takes the file's value as it is.
  if (defaultType != HOST_TYPE_NONE || parameter == nullptr) return defaultType;
  return ElementValueType(parameter->type);
}

// Puts the file's settings over the defaults once every one has the expected type and lies
// within the limits of the material's description.
bool ApplyFileSettings(const HostContainer& fileSettings, const Description* description,
                       HostContainer& settings, MaterialFailure& failure) {
  // All types are checked before anything is written, so a failure leaves settings exactly as the
  // defaults left them.
  for (const auto& [id, value] : fileSettings.entries) {
    const DescriptionElement* parameter =
        description != nullptr ? description->FindParameter(id) : nullptr;
    const int32_t type = ExpectedType(settings, parameter, id);
    if (type != HOST_TYPE_NONE && type != ValueTypeOf(value)) {
      failure = {"setting " + std::to_string(id) + " must be " + TypeName(type), id};
      return false;
    }
  }
  if (description != nullptr) {
    if (const auto outside = FirstSettingOutsideLimits(*description, fileSettings)) {
      failure = {outside->reason, outside->id};
      return false;
    }
  }
  // operator[] replaces a default or adds an id the defaults lack.
  for (const auto& [id, value] : fileSettings.entries) settings.entries[id] = value;
  return true;
}

}  // namespace

MaterialFactory PluginMaterialFactory(const Registry& registry, MaterialNodes& materials) {
  // Registry and nodes are captured by reference, so both must outlive the factory.
  return [&registry, &materials](HostMaterial& node, const HostContainer& fileSettings,
                                 MaterialFailure& failure) {
    const MaterialRegistration* kind = registry.FindMaterial(node.pluginId);
    if (kind == nullptr) {
      failure.reason = "no material plug-in with id " + std::to_string(node.pluginId) + " is registered";
      return false;
    }
    if (!materials.MakeNode(node, *kind)) {
      failure.reason = "the plug-in could not create the material";
      return false;
    }
    return ApplyFileSettings(fileSettings, registry.FindDescription(node.pluginId),
                             node.settings, failure);
  };
}

}  // namespace minihost
