#include "cinema/module_path.h"

namespace {
core::String g_modulePath;
}  // namespace

const core::String& GetModulePath() { return g_modulePath; }

core::Error KeepModulePath(const char* path) { return g_modulePath.Set(path); }

void ReleaseModulePath() { g_modulePath = core::String(); }
