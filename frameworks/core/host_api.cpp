/*
 * One file-level pointer holds the host root; GetHostApi may answer null, while RequireHostApi
 * checks it only in debug builds.
 */
#include "core/host_api.h"

#include <cassert>

namespace core {
namespace {
const HostApiRoot* g_hostApi = nullptr;
}  // namespace

const HostApiRoot* GetHostApi() { return g_hostApi; }

const HostApiRoot& RequireHostApi() {
  assert(g_hostApi != nullptr && "a host object was used without the host root");
  return *g_hostApi;
}

void SetHostApi(const HostApiRoot* root) { g_hostApi = root; }

}  // namespace core
