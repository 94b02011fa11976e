// The module entry c4d_main, through which the host drives a module, and the three routines
// every module defines for it.
//
//   request 1  system start: p1 the host's table root, p2 the module's folder. Counted; only
//              the first acts: it keeps the root and a copy of the folder, and answers -3
//              (the count staying raised) for an interface version below 20017 or no folder.
//   request 2  start: ModuleStart(), answers 1.
//   request 3  end: counted down; the one that brings the count to zero calls ModuleEnd(),
//              then releases the module's resources and its kept folder. Answers 1.
//   request 4  answers 5.
//   request 6  message: ModuleMessage(p1 as the id, p2 as its data), answers 1 or -1.
//   others     answer -1.
#pragma once

#include <cstdint>

#include "core/export.h"

// Defined by the module.
bool ModuleStart();
void ModuleEnd();
bool ModuleMessage(int32_t id, void* data);

// Lowest host interface version a module runs with.
constexpr int32_t kMinimumHostApiVersion = 20017;

extern "C" MODULE_EXPORT int32_t c4d_main(int32_t request, void* p1, void* p2, void* p3);
