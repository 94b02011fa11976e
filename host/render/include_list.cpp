/*
 * Builds, counts, queries and frees sets of a document's objects chosen by an include list, and
 * hands these four functions out through one static function table. BuildObjectSet scans the
 * document's objects in order and keeps each one whose name the list holds, so the set follows
 * document order; the caller owns the set and releases it through the table's free function.
 */
#include "render/include_list.h"

#include <algorithm>
#include <memory>
#include "core/table_guard.h"
#include "render/document.h"

namespace minihost {

namespace {

// Exact name match only; two objects that share a listed name both match.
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
  // Ownership passes to the caller here; the table's free function deletes it.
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

const HostIncludeListLibrary kLibrary = {NoThrow<BuildObjectSet>, NoThrow<Count>,
                                         NoThrow<Contains>, NoThrow<FreeObjectSet>};

}  // namespace

const HostIncludeListLibrary* IncludeListLibrary() { return &kLibrary; }

}  // namespace minihost
