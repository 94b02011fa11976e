// The host's include/exclude list library (1009290): the set of scene objects that an include
// list names in a document.
#pragma once

#include <cstdint>

#include "host_abi.h"

// The library, found through the host's plug-in registry; null when the host has none.
const HostIncludeListLibrary* FindIncludeExcludeLibrary();

// The object set of one include list, owned from its building to the end of the scope.
class IncludeObjectSet {
 public:
  // Has the library build the set of list for doc, with the library's own flags value;
  // IsValid() is false when there is no library or it builds none.
  IncludeObjectSet(const HostIncludeList* list, HostDocument* doc, int32_t flags);
  ~IncludeObjectSet();
  IncludeObjectSet(const IncludeObjectSet&) = delete;
  IncludeObjectSet& operator=(const IncludeObjectSet&) = delete;

  bool IsValid() const { return set_ != nullptr; }
  int32_t GetCount() const;
  bool Contains(const HostObject* object) const;

 private:
  const HostIncludeListLibrary* library_;
  HostObjectSet* set_;
};
