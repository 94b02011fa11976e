// Helpers of the host's tests: quiet hosts, temporary folders and copies of module folders.
#ifndef TESTS_HOST_TEST_SUPPORT_H
#define TESTS_HOST_TEST_SUPPORT_H

#include <filesystem>
#include <string>

#include "plugins/host.h"

namespace minihost::testing {

namespace fs = std::filesystem;

// Where the build puts the real module folders and the fixture module folders.
const fs::path kPluginsFolder = MINIHOST_TEST_PLUGINS_DIR;
const fs::path kFixturePluginsFolder = MINIHOST_TEST_FIXTURE_PLUGINS_DIR;

// A host configuration that keeps its reports to itself.
HostConfig QuietConfig();

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A copy of a module folder under `pluginsFolder`; each copy is loaded as a library of its own.
fs::path CopyModuleFolder(const fs::path& moduleFolder, const fs::path& pluginsFolder);

std::string ReadText(const fs::path& file);
void WriteText(const fs::path& file, const std::string& text);

}  // namespace minihost::testing

#endif
