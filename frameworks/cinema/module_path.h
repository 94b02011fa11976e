// The module's own folder (the directory holding the shared library and res/), copied from
// what the host gave at system start and kept until the module's end.
#pragma once

#include "core/error.h"
#include "core/host_string.h"

// Empty before system start and after the module's end.
const core::String& GetModulePath();

// Only the entry calls these.
core::Error KeepModulePath(const char* path);
void ReleaseModulePath();

// Appends name to path as one more path component (the platform's separator, "/" or on
// Windows "\\", and name). On failure the path is left unchanged.
core::Error AppendToPath(core::String& path, const char* name);
