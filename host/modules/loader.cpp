#include "modules/loader.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "base/folder_listing.h"
#include "base/caught_exceptions.h"
#include "modules/module_file_check.h"
#include "modules/module_record.h"
#include "modules/module_scope.h"
#include "modules/shared_library.h"

namespace minihost {

namespace fs = std::filesystem;

namespace {

// The folder as an absolute path without "." and ".." parts. The standard library's
// lexically_normal can drop a part of the path instead of throwing when an allocation inside
// it fails (seen with mingw-w64's libstdc++), so the form is made twice: two different answers
// mean that memory ran out in one of them.
fs::path NormalAbsolute(const fs::path& folder) {
  const fs::path absolute = fs::absolute(folder);
  fs::path normal = absolute.lexically_normal();
  if (normal.native() != absolute.lexically_normal().native()) throw std::bad_alloc();
  return normal;
}

// The folder's module files (`*.so`, on Windows `*.xdl64`); a folder that cannot be read
// has none.
std::vector<fs::path> SharedLibraries(const fs::path& folder, std::string& reason) {
  std::vector<fs::path> entries;
  std::vector<fs::path> libraries;
  if (!ListFolder(folder, entries, reason)) return libraries;
  std::error_code code;
  for (const fs::path& entry : entries)
    if (entry.extension() == kModuleExtension && fs::is_regular_file(entry, code))
      libraries.push_back(entry);
  std::sort(libraries.begin(), libraries.end());
  return libraries;
}

}  // namespace

std::vector<fs::path> FindModuleFolders(const fs::path& pluginsFolder,
                                        std::vector<std::string>& unreadable) {
  std::vector<fs::path> entries;
  std::vector<fs::path> folders;
  std::string reason;
  if (!ListFolder(pluginsFolder, entries, reason)) unreadable.push_back(reason);
  for (const fs::path& entry : entries) {
    std::error_code code;
    const bool folder = fs::is_directory(entry, code);
    reason.clear();
    if (code && code != std::errc::no_such_file_or_directory) {
      unreadable.push_back(entry.string() + ": cannot be read (" + code.message() + ")");
    } else if (folder && !SharedLibraries(entry, reason).empty()) {
      folders.push_back(entry);
    } else if (!reason.empty()) {
      unreadable.push_back(reason);
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

ModuleLoader::~ModuleLoader() { EndAll(); }

void ModuleLoader::Fail(const Module& module, const std::string& reason) {
  services_.reporter.Report("minihost: " + module.name + ": " + reason);
}

int ModuleLoader::LoadPlugins(const fs::path& pluginsFolder) {
  std::error_code code;
  if (!fs::is_directory(pluginsFolder, code)) {
    services_.reporter.Report("minihost: " + pluginsFolder.string() + ": no such plug-ins folder");
    return 1;
  }
  std::vector<std::string> unreadable;
  const std::vector<fs::path> folders =
      FindModuleFolders(NormalAbsolute(pluginsFolder), unreadable);
  for (const std::string& reason : unreadable) services_.reporter.Report("minihost: " + reason);
  int failed = static_cast<int>(unreadable.size());
  for (const fs::path& folder : folders) {
    Module* module = Open(folder);
    if (module == nullptr || !Start(*module)) ++failed;
  }
  return failed;
}

Module* ModuleLoader::Open(const fs::path& folder) {
  modules_.reserve(modules_.size() + 1);  // no opened library is lost to a failed append
  auto module = std::make_unique<Module>();
  module->name = folder.filename().string();
  module->path = folder.string();
  module->number = static_cast<int>(modules_.size()) + 1;

  std::string unreadable;  // FindModuleFolders reported it already
  const std::vector<fs::path> libraries = SharedLibraries(folder, unreadable);
  if (libraries.size() != 1) {
    Fail(*module, libraries.empty() ? "no shared library in the folder"
                                    : "more than one shared library in the folder");
    return nullptr;
  }
  const std::string fileProblem = ModuleFileProblem(libraries.front());
  if (!fileProblem.empty()) {
    Fail(*module, "cannot be opened: " + fileProblem);
    return nullptr;
  }
  std::string reason;
  module->library = OpenSharedLibrary(libraries.front(), reason);
  if (module->library == nullptr) {
    Fail(*module, "cannot be opened: " + reason);
    return nullptr;
  }
  module->record =
      static_cast<HostModuleRecord*>(FindExportedSymbol(module->library, "g_privateBinary"));
  module->entry =
      reinterpret_cast<HostModuleEntry>(FindExportedSymbol(module->library, "c4d_main"));
  if (module->record == nullptr) reason = "no module record g_privateBinary";
  else if (module->entry == nullptr) reason = "no entry c4d_main";
  else reason = CheckModuleRecord(*module->record);
  if (!reason.empty()) {
    Fail(*module, reason);
    CloseSharedLibrary(module->library);
    return nullptr;
  }
  module->record->resolved = true;
  modules_.push_back(std::move(module));
  return modules_.back().get();
}

int32_t ModuleLoader::Call(Module& module, int32_t request, void* p1, void* p2) {
  if (request == HOST_REQUEST_SYSTEM_START) ++module.systemStarts;
  if (request == HOST_REQUEST_END) ++module.ends;
  ModuleScope scope(module.number);
  return module.entry(request, p1, p2, nullptr);
}

bool ModuleLoader::Start(Module& module) {
  // A module that fails because the host ran out of memory on its behalf is not reported
  // here: the command reports the lack of memory, in one line.
  const int64_t lostBefore = CaughtSoFar().outOfMemory;
  auto fail = [&](const std::string& reason) {
    if (CaughtSoFar().outOfMemory == lostBefore) Fail(module, reason);
    End(module);
    return false;
  };
  const int32_t systemStart =
      Call(module, HOST_REQUEST_SYSTEM_START, const_cast<HostApiRoot*>(services_.root),
           const_cast<char*>(module.path.c_str()));
  if (systemStart != HOST_ANSWER_SUCCESS) return fail("system start answered " + std::to_string(systemStart));
  // A module whose resources do not load goes on without them; the resource fault is
  // reported where it is found.
  module.messageOneAnswer = Call(module, HOST_REQUEST_MESSAGE,
                                 reinterpret_cast<void*>(intptr_t{HOST_MESSAGE_LOAD_RESOURCES}));
  const int32_t start = Call(module, HOST_REQUEST_START);
  if (start != HOST_ANSWER_SUCCESS) return fail("start answered " + std::to_string(start));
  return true;
}

void ModuleLoader::End(Module& module) {
  if (module.closed) return;
  services_.materials.DestroyAllOf(module.number);
  while (module.ends < module.systemStarts) Call(module, HOST_REQUEST_END);

  Allocator& allocator = services_.allocator;
  try {
    for (const LiveBlock& block : allocator.LiveBlocks(module.number))
      services_.reporter.Report("leak: " + std::to_string(block.size) + " bytes from " +
                              block.file + ":" + std::to_string(block.line));
    if (const int resources = services_.resources.HeldBy(module.number))
      Fail(module, "did not free " + std::to_string(resources) + " loaded resources");
  } catch (const std::bad_alloc&) {
    CountCaught(true);  // the module still ends; the command reports the lack of memory
  }
  allocator.ReleaseBlocksOf(module.number);
  services_.resources.ReleaseOwner(module.number);
  services_.registry.RemoveOwner(module.number);

  CloseSharedLibrary(module.library);
  module.closed = true;
}

void ModuleLoader::EndAll() {
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) End(**it);
}

}  // namespace minihost
