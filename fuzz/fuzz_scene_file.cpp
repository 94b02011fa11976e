// Fuzz target: scene files. Plug-in materials are made by a stand-in factory that checks each
// setting against the limits of the module's own description, as the host does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "formats/scene_file.h"
#include "model/inert_material.h"

namespace {

using namespace minihost;

bool MakeCheckedMaterial(HostMaterial& node, const HostContainer& fileSettings, MaterialFailure& failure) {
  if (const auto outside = FirstSettingOutsideLimits(fuzz::ModuleDescription(), fileSettings)) {
    failure = {outside->reason, outside->id};
    return false;
  }
  node.settings = fileSettings;
  node.hooks = std::make_unique<InertMaterial>();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LocatedError error;
  const auto document = LoadSceneText(text, "fuzz.json", MakeCheckedMaterial, error);
  if (document == nullptr) fuzz::RequireOneLine(error.Line());
  return 0;
}
