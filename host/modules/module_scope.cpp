/*
 * Defines the per-thread module number that ModuleScope sets, starting at 0 (the host) on every
 * thread.
 */
#include "modules/module_scope.h"

namespace minihost {

thread_local int ModuleScope::current_ = 0;

}  // namespace minihost
