/*
 * Wraps the platform loader calls. On Windows it opens with LoadLibraryW under a thread error mode
 * that suppresses the system's error dialog; elsewhere it opens with dlopen and turns dlerror into
 * the error text. Symbol lookup and closing pass straight through to the platform call.
 */
#include "modules/shared_library.h"

#if defined(_WIN32)
#include <windows.h>

#include "base/system_files.h"
#else
#include <dlfcn.h>
#endif

namespace minihost {

#if defined(_WIN32)

void* OpenSharedLibrary(const std::filesystem::path& file, std::string& error) {
  // No error dialog for a file that is no library: the failure is reported instead.
  DWORD previousMode = 0;
  // The mode is per thread and is restored after the call, so other code on this thread keeps its
  // own setting.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
  HMODULE library = LoadLibraryW(file.c_str());
  // The error text is read right after the failed call, before any other call can change the
  // thread's last error.
  if (library == nullptr) error = LastSystemErrorText();
  SetThreadErrorMode(previousMode, nullptr);
  return reinterpret_cast<void*>(library);
}

void* FindExportedSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseSharedLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

#else

void* OpenSharedLibrary(const std::filesystem::path& file, std::string& error) {
  // RTLD_NOW resolves every symbol at open, so a missing one fails here with a reason; RTLD_LOCAL
  // keeps this module's symbols from resolving other modules' references.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror can answer null, so a fixed reason stands in.
    const char* reason = dlerror();
    error = reason != nullptr ? reason : "the system's loader gave no reason";
  }
  return library;
}

void* FindExportedSymbol(void* library, const char* name) { return dlsym(library, name); }

void CloseSharedLibrary(void* library) { dlclose(library); }

#endif

}  // namespace minihost
