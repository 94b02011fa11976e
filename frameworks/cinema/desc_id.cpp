/*
 * Looks up the host's description library anew on each call and uses it to read the first level of
 * a wrapped description id.
 */
#include "cinema/desc_id.h"

#include "core/host_api.h"

const HostDescriptionLibrary* FindDescriptionLibrary() {
  const HostApiRoot* api = core::GetHostApi();
  if (api == nullptr) return nullptr;
  return static_cast<const HostDescriptionLibrary*>(
      api->registry->FindLibrary(HOST_LIBRARY_DESCRIPTION));
}

int32_t DescID::FirstLevelId() const {
  const HostDescriptionLibrary* library = FindDescriptionLibrary();
  // Either lookup failing gives 0, so callers cannot tell "no library" apart from an id whose
  // first level is 0.
  if (library == nullptr || id_ == nullptr) return 0;
  return library->FirstLevelId(id_);
}
