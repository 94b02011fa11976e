// Loads module folders and drives their entry: request 1 with the table root and the module
// path, message 1, request 2; at the end request 3 and the leak report of the module's blocks.
// A module that fails is reported as "minihost: <folder>: <reason>" and left out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host_abi.h"
#include "modules/module_services.h"

namespace minihost {

struct Module {
  std::string name;   // the folder's name, as reports give it
  std::string path;   // the module folder, as the module receives it
  int number;         // the owner number of its blocks, registrations and resources
  void* library = nullptr;
  HostModuleEntry entry = nullptr;
  HostModuleRecord* record = nullptr;
  int systemStarts = 0;  // requests 1 sent
  int ends = 0;          // requests 3 sent
  int32_t messageOneAnswer = 0;
  bool closed = false;
};

// Every direct sub-folder of the plug-ins folder that holds a module file (`*.so`, on
// Windows `*.xdl64`), by name. A folder that cannot be read (the plug-ins folder, or an entry
// in it) adds "<folder>: cannot be read (<reason>)" to unreadable.
std::vector<std::filesystem::path> FindModuleFolders(const std::filesystem::path& pluginsFolder,
                                                     std::vector<std::string>& unreadable);

class ModuleLoader {
 public:
  explicit ModuleLoader(ModuleServices services) : services_(services) {}
  ~ModuleLoader();

  // Opens and starts every module folder; answers how many failed (a missing plug-ins
  // folder, and each folder that cannot be read, counts as one).
  int LoadPlugins(const std::filesystem::path& pluginsFolder);

  // Opens the library and resolves its record; null (reported) when it fails.
  Module* Open(const std::filesystem::path& folder);
  // Request 1, message 1, request 2. On a failure the module is ended and closed (reported).
  bool Start(Module& module);
  // Calls the entry as the module's code.
  int32_t Call(Module& module, int32_t request, void* p1 = nullptr, void* p2 = nullptr);
  // Destroys the module's materials, sends request 3 for each request 1, reports and frees
  // its leaked blocks and resources, forgets its registrations and closes the library.
  void End(Module& module);
  // Ends every open module, the last opened first.
  void EndAll();

  const std::vector<std::unique_ptr<Module>>& Modules() const { return modules_; }

 private:
  void Fail(const Module& module, const std::string& reason);

  ModuleServices services_;
  std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace minihost
