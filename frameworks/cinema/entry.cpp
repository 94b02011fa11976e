#include "cinema/entry.h"

#include "cinema/module_path.h"
#include "cinema/resources.h"
#include "core/host_api.h"
#include "host_abi.h"

namespace {

int32_t g_startCount = 0;        // system starts not yet matched by an end
int32_t g_firstStartAnswer = 0;  // what the acting system start answered

// The first system start keeps the root and a copy of the folder; a later one changes
// nothing and answers what the first did.
int32_t SystemStart(const HostApiRoot* root, const char* modulePath) {
  ++g_startCount;
  if (g_startCount > 1) return g_firstStartAnswer;
  g_firstStartAnswer = HOST_ANSWER_START_REFUSED;
  if (root == nullptr || root->version < kMinimumHostApiVersion) return g_firstStartAnswer;
  if (modulePath == nullptr || modulePath[0] == '\0') return g_firstStartAnswer;
  core::SetHostApi(root);
  if (KeepModulePath(modulePath) != core::Error::kNone) {
    core::SetHostApi(nullptr);
    return g_firstStartAnswer;
  }
  g_firstStartAnswer = HOST_ANSWER_SUCCESS;
  return g_firstStartAnswer;
}

// The end that matches the first system start ends the module and forgets the host.
int32_t SystemEnd() {
  if (g_startCount == 0) return HOST_ANSWER_SUCCESS;
  --g_startCount;
  if (g_startCount == 0) {
    ModuleEnd();
    ReleaseModuleResources();
    ReleaseModulePath();
    core::SetHostApi(nullptr);
  }
  return HOST_ANSWER_SUCCESS;
}

}  // namespace

extern "C" MODULE_EXPORT int32_t c4d_main(int32_t request, void* p1, void* p2, void* /*p3*/) {
  switch (request) {
    case HOST_REQUEST_SYSTEM_START:
      return SystemStart(static_cast<const HostApiRoot*>(p1), static_cast<const char*>(p2));
    case HOST_REQUEST_START:
      ModuleStart();
      return HOST_ANSWER_SUCCESS;
    case HOST_REQUEST_END:
      return SystemEnd();
    case HOST_REQUEST_QUERY:
      return HOST_ANSWER_QUERY;
    case HOST_REQUEST_MESSAGE: {
      const auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(p1));
      return ModuleMessage(id, p2) ? HOST_ANSWER_SUCCESS : HOST_ANSWER_FAILURE;
    }
    default:
      return HOST_ANSWER_FAILURE;
  }
}
