/*
 * Builds and merges documents that own their objects and materials in vectors of unique_ptr, with
 * hash tables from each name to its first node. Every add appends to the owning vector before
 * indexing, and MergeFrom moves whole lists the same way, so the tables point only at owned nodes,
 * which keep their addresses. ReserveMaterial makes room ahead so that a following AddMaterial of
 * that name needs no allocation.
 */
#include "model/document.h"

#include <cassert>
#include <iterator>
#include <thread>
#include <utility>

namespace minihost {

int32_t RenderSettings::ResolvedThreadCount() const {
  // Zero and negative counts both fall back to the hardware count; a machine that reports 0 gets
  // one thread.
  if (threads > 0) return threads;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int32_t>(hardware) : 1;
}

}  // namespace minihost

HostObject& HostDocument::AddObject(std::string name, minihost::ObjectKind kind,
                                    HostObject* parent) {
  assert(parent == nullptr || FindObject(parent->name) != nullptr);
  auto object = std::make_unique<HostObject>();
  object->name = std::move(name);
  object->kind = kind;
  object->parent = parent;
  // Owned before it is indexed: a lack of memory in either leaves no index entry dangling.
  objects_.push_back(std::move(object));
  // emplace keeps an existing entry, so a second object of the same name is owned but FindObject
  // still answers the first.
  objectsByName_.emplace(objects_.back()->name, objects_.back().get());
  return *objects_.back();
}

HostMaterial& HostDocument::AddMaterial(std::unique_ptr<HostMaterial> material) {
  materials_.push_back(std::move(material));
  HostMaterial* added = materials_.back().get();
  // A new name gets a null slot; a null slot, fresh or kept by ReserveMaterial, takes the
  // material, while a filled one keeps the earlier material of that name.
  HostMaterial*& first = materialsByName_.try_emplace(added->name, nullptr).first->second;
  if (first == nullptr) first = added;
  return *added;
}

void HostDocument::ReserveMaterial(const std::string& name) {
  materials_.reserve(materials_.size() + 1);
  materialsByName_.try_emplace(name, nullptr);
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
  if (camera != nullptr) return camera;
  for (const auto& object : objects_) {
    if (object->kind == minihost::ObjectKind::kCamera) return object.get();
  }
  return nullptr;
}

void HostDocument::MergeFrom(HostDocument&& other) {
  // The nodes move first, so that a lack of memory while they are indexed leaves no index
  // entry pointing into the other document. The merged nodes come after this document's, so
  // a name already here keeps its node.
  materials_.reserve(materials_.size() + other.materials_.size());
  objects_.reserve(objects_.size() + other.objects_.size());
  const size_t firstMaterial = materials_.size();
  const size_t firstObject = objects_.size();
  materials_.insert(materials_.end(), std::make_move_iterator(other.materials_.begin()),
                    std::make_move_iterator(other.materials_.end()));
  objects_.insert(objects_.end(), std::make_move_iterator(other.objects_.begin()),
                  std::make_move_iterator(other.objects_.end()));
  // other keeps no node and no index entry, and its camera no longer points at a moved object; its
  // render settings stay as they were.
  other.materials_.clear();
  other.objects_.clear();
  other.materialsByName_.clear();
  other.objectsByName_.clear();
  other.camera = nullptr;
  for (size_t i = firstMaterial; i < materials_.size(); ++i) {
    HostMaterial*& first = materialsByName_.try_emplace(materials_[i]->name, nullptr).first->second;
    if (first == nullptr) first = materials_[i].get();
  }
  for (size_t i = firstObject; i < objects_.size(); ++i)
    objectsByName_.emplace(objects_[i]->name, objects_[i].get());
}
