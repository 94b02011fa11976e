// The operating system's module loader: open a shared library file, find an exported symbol
// in it, close it. Linux: dlopen; Windows: LoadLibraryW. The one platform seam of loading.
#pragma once

#include <filesystem>
#include <string>

namespace minihost {

// The extension of the host's module files on this platform.
#if defined(_WIN32)
inline constexpr const char* kModuleExtension = ".xdl64";
#else
inline constexpr const char* kModuleExtension = ".so";
#endif

// The opened library, or null with the loader's reason in `error`.
void* OpenSharedLibrary(const std::filesystem::path& file, std::string& error);
// The address of the exported symbol, or null.
void* FindExportedSymbol(void* library, const char* name);
void CloseSharedLibrary(void* library);

}  // namespace minihost
