/*
 * Owns loaded resources keyed by their own address, each tagged with the requesting module.
 * Release frees one, ReleaseOwner frees all of a module's, and HeldBy counts them.
 */
#include "modules/resource_store.h"

namespace minihost {

HostResources* ResourceStore::Keep(std::unique_ptr<HostResources> resources, int owner) {
  HostResources* raw = resources.get();
  held_[raw] = Entry{std::move(resources), owner};
  return raw;
}

// Erasing the entry frees the resources through its unique_ptr; an unknown pointer erases nothing
// and answers false.
bool ResourceStore::Release(HostResources* resources) { return held_.erase(resources) == 1; }

int ResourceStore::ReleaseOwner(int owner) {
  int released = 0;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->second.owner == owner) {
      // Erase answers the next entry, so the iterator is not advanced again.
      it = held_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

int ResourceStore::HeldBy(int owner) const {
  int held = 0;
  for (const auto& entry : held_) held += entry.second.owner == owner ? 1 : 0;
  return held;
}

}  // namespace minihost
