// Helpers of the host's tests: quiet hosts, temporary folders and copies of module folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "host.h"
#include "model/container.h"

namespace minihost::testing {

namespace fs = std::filesystem;

// Where the build puts the real module folders and the fixture module folders.
const fs::path kPluginsFolder = MINIHOST_TEST_PLUGINS_DIR;
const fs::path kFixturePluginsFolder = MINIHOST_TEST_FIXTURE_PLUGINS_DIR;

// A host configuration that keeps its reports to itself.
HostConfig QuietConfig();

// What modules asked of a watched host: how often they loaded resources and asked for the
// host's names, and the last document render they asked for (a copy of the settings, the
// render flags and the host thread).
struct HostWatch {
  int resourceLoads = 0;
  int hostNameQueries = 0;
  struct DocumentRender {
    HostContainer settings;
    uint32_t flags = 0;
    HostThread* thread = nullptr;
  } lastDocumentRender;
};

// config with the host's resource and document tables in the root wrapped so that watch sees
// those calls; one watch at a time, until the next Watched or StopWatching.
HostConfig Watched(HostConfig config, HostWatch& watch);
void StopWatching(const HostWatch& watch);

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
