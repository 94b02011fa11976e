/*
 * Finds the include/exclude list library in the host registry and builds an object set from one
 * include list. The set is owned for the object's lifetime.
 */
#include "cinema/include_exclude.h"

#include "core/host_api.h"

const HostIncludeListLibrary* FindIncludeExcludeLibrary() {
  const HostApiRoot* api = core::GetHostApi();
  if (api == nullptr) return nullptr;
  return static_cast<const HostIncludeListLibrary*>(
      api->registry->FindLibrary(HOST_LIBRARY_INCLUDE_LIST));
}

IncludeObjectSet::IncludeObjectSet(const HostIncludeList* list, HostDocument* doc, int32_t flags)
    : library_(FindIncludeExcludeLibrary()), set_(nullptr) {
  if (library_ != nullptr) set_ = library_->BuildObjectSet(list, doc, flags);
}

IncludeObjectSet::~IncludeObjectSet() {
  // set_ is only ever built through library_, so a non-null set_ means library_ is valid to free
  // it.
  if (set_ != nullptr) library_->FreeObjectSet(set_);
}

int32_t IncludeObjectSet::GetCount() const { return set_ != nullptr ? library_->Count(set_) : 0; }

bool IncludeObjectSet::Contains(const HostObject* object) const {
  return set_ != nullptr && library_->Contains(set_, object);
}
