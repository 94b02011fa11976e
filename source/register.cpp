// The module record the host's loader reads: this module's identifier and the host frameworks
// it needs resolved before its first request.
#include "core/export.h"
#include "core/module_record.h"
#include "host_abi.h"

namespace {

constexpr const char* kFrameworkDependencies[] = {
    "net.maxon.cinema.framework",
    "net.maxon.misc.framework",
    "net.maxon.image.framework",
    "net.maxon.core.framework",
};

}  // namespace

extern "C" {
MODULE_EXPORT HostModuleRecord g_privateBinary =
    core::MakeModuleRecord("net.orvantide.atmosphere", kFrameworkDependencies);
}
