/*
 * Builds and queries the documents the renderer works on. Objects and materials are owned by
 * unique_ptr vectors in the order they were added, and name maps point into them. Because emplace
 * keeps the first entry, a later node with a taken name is held but cannot be found by name.
 * MergeFrom moves another document's nodes in by the same rule.
 */
#include "render/document.h"

#include <cassert>
#include <iterator>
#include <thread>
#include <utility>

namespace minihost {

int32_t RenderSettings::ResolvedThreadCount() const {
  // A positive setting is used as is. Zero or less asks the machine, and falls back to 1 when
  // hardware_concurrency reports 0 (unknown).
  if (threads > 0) return threads;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int32_t>(hardware) : 1;
}

}  // namespace minihost

HostObject& HostDocument::AddObject(std::string name, minihost::ObjectKind kind,
                                    HostObject* parent) {
  // The parent must already be in this document; only debug builds check it.
  assert(parent == nullptr || FindObject(parent->name) != nullptr);
  auto object = std::make_unique<HostObject>();
  object->name = std::move(name);
  object->kind = kind;
  object->parent = parent;
  // The map takes the raw pointer before the move into objects_; the object itself does not move,
  // so the pointer stays valid.
  objectsByName_.emplace(object->name, object.get());
  objects_.push_back(std::move(object));
  return *objects_.back();
}

HostMaterial& HostDocument::AddMaterial(std::unique_ptr<HostMaterial> material) {
  materialsByName_.emplace(material->name, material.get());
  materials_.push_back(std::move(material));
  return *materials_.back();
}

HostTag& HostDocument::AddTextureTag(HostObject& object, HostMaterial* material) {
  auto tag = std::make_unique<HostTag>();
  tag->type = HOST_TAG_TEXTURE;
  tag->material = material;
  object.tags.push_back(std::move(tag));
  return *object.tags.back();
}

HostObject* HostDocument::FindObject(const std::string& name) const {
  const auto found = objectsByName_.find(name);
  return found == objectsByName_.end() ? nullptr : found->second;
}

HostMaterial* HostDocument::FindMaterial(const std::string& name) const {
  const auto found = materialsByName_.find(name);
  return found == materialsByName_.end() ? nullptr : found->second;
}

HostObject* HostDocument::SceneCamera() const {
  // An explicitly set camera wins; otherwise the first camera object in the order added is used,
  // or null if there is none.
  if (camera != nullptr) return camera;
  for (const auto& object : objects_) {
    if (object->kind == minihost::ObjectKind::kCamera) return object.get();
  }
  return nullptr;
}

void HostDocument::MergeFrom(HostDocument&& other) {
  // The merged nodes come after this document's, so a name already here keeps its node.
  for (const auto& material : other.materials_) materialsByName_.emplace(material->name, material.get());
  for (const auto& object : other.objects_) objectsByName_.emplace(object->name, object.get());
  materials_.insert(materials_.end(), std::make_move_iterator(other.materials_.begin()),
                    std::make_move_iterator(other.materials_.end()));
  objects_.insert(objects_.end(), std::make_move_iterator(other.objects_.begin()),
                  std::make_move_iterator(other.objects_.end()));
  // The maps are cleared along with the vectors, since their pointers now refer to nodes owned
  // here.
  other.materials_.clear();
  other.objects_.clear();
  other.materialsByName_.clear();
  other.objectsByName_.clear();
  other.camera = nullptr;
}
