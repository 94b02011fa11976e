/*
 * Holds registrations in maps keyed by id. Materials refuse a duplicate id, while libraries and
 * descriptions are overwritten by a later set. Each material and description records its owning
 * module, and RemoveOwner drops all of them for one module while leaving the libraries untouched.
 */
#include "modules/registry.h"

namespace minihost {

bool Registry::AddMaterial(MaterialRegistration registration) {
  const int32_t id = registration.id;
  // emplace leaves an existing entry untouched, and .second is false for a duplicate id.
  return materials_.emplace(id, std::move(registration)).second;
}

const MaterialRegistration* Registry::FindMaterial(int32_t id) const {
  auto found = materials_.find(id);
  // The pointer stays valid until RemoveOwner erases the entry, because std::map does not move its
  // elements.
  return found == materials_.end() ? nullptr : &found->second;
}

// Ordered by id, as the map is.
std::vector<const MaterialRegistration*> Registry::Materials() const {
  std::vector<const MaterialRegistration*> all;
  for (const auto& entry : materials_) all.push_back(&entry.second);
  return all;
}

void Registry::SetLibrary(int32_t id, const void* table) { libraries_[id] = table; }

const void* Registry::FindLibrary(int32_t id) const {
  auto found = libraries_.find(id);
  return found == libraries_.end() ? nullptr : found->second;
}

void Registry::SetDescription(int32_t pluginId, std::shared_ptr<const Description> description,
                              int owner) {
  descriptions_[pluginId] = DescriptionEntry{std::move(description), owner};
}

const Description* Registry::FindDescription(int32_t pluginId) const {
  auto found = descriptions_.find(pluginId);
  return found == descriptions_.end() ? nullptr : found->second.description.get();
}

void Registry::RemoveOwner(int owner) {
  for (auto it = materials_.begin(); it != materials_.end();)
    it = it->second.owner == owner ? materials_.erase(it) : std::next(it);
  for (auto it = descriptions_.begin(); it != descriptions_.end();)
    it = it->second.owner == owner ? descriptions_.erase(it) : std::next(it);
}

}  // namespace minihost
