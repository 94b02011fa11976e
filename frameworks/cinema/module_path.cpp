/*
 * Keeps the module folder as one global string and builds paths under it.
 */
#include "cinema/module_path.h"

namespace {
core::String g_modulePath;

// The platform's path separator.
#if defined(_WIN32)
constexpr const char* kPathSeparator = "\\";
#else
constexpr const char* kPathSeparator = "/";
#endif
}  // namespace

const core::String& GetModulePath() { return g_modulePath; }

core::Error KeepModulePath(const char* path) { return g_modulePath.Set(path); }

void ReleaseModulePath() { g_modulePath = core::String(); }

// Joins a separator and name into a separate string before a single insert into path. For example,
// "/plugins/x" plus "res" becomes "/plugins/x/res" on non-Windows systems. Earlier failures never
// touch path.
core::Error AppendToPath(core::String& path, const char* name) {
  core::String separator;
  core::String component;
  core::Error error = separator.Set(kPathSeparator);
  if (error == core::Error::kNone) error = component.Set(name);
  if (error == core::Error::kNone) error = component.Insert(0, separator);
  if (error == core::Error::kNone) error = path.Insert(path.GetLength(), component);
  return error;
}
