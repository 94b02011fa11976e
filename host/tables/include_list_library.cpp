// The include/exclude library over list values (data type HOST_TYPE_INCLUDE_LIST).
// BuildObjectSet answers null for a null list or document, or when memory runs out; its flags
// are not used.
#include <algorithm>
#include <memory>
#include <vector>

#include "model/document.h"
#include "model/include_list.h"
#include "tables/table_guard.h"
#include "tables/tables.h"

// The objects of one document that a list names, in document order.
struct HostObjectSet {
  std::vector<const HostObject*> objects;
};

namespace minihost {
namespace {

bool NamesObject(const HostIncludeList& list, const HostObject& object) {
  return std::find(list.objectNames.begin(), list.objectNames.end(), object.name) !=
         list.objectNames.end();
}

HostObjectSet* BuildObjectSet(const HostIncludeList* list, HostDocument* doc, int32_t /*flags*/) {
  if (list == nullptr || doc == nullptr) return nullptr;
  auto set = std::make_unique<HostObjectSet>();
  for (const auto& object : doc->Objects()) {
    if (NamesObject(*list, *object)) set->objects.push_back(object.get());
  }
  return set.release();
}

int32_t Count(const HostObjectSet* set) {
  return set != nullptr ? static_cast<int32_t>(set->objects.size()) : 0;
}

bool Contains(const HostObjectSet* set, const HostObject* object) {
  return set != nullptr && object != nullptr &&
         std::find(set->objects.begin(), set->objects.end(), object) != set->objects.end();
}

void FreeObjectSet(HostObjectSet* set) { delete set; }

}  // namespace

const HostIncludeListLibrary kIncludeListLibrary = {NoThrow<BuildObjectSet>, NoThrow<Count>,
                                                    NoThrow<Contains>, NoThrow<FreeObjectSet>};

}  // namespace minihost
