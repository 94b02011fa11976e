#include "render/document.h"

#include <cassert>
#include <iterator>
#include <thread>
#include <utility>

namespace minihost {

int32_t RenderSettings::ResolvedThreadCount() const {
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
  objects_.push_back(std::move(object));
  return *objects_.back();
}

HostMaterial& HostDocument::AddMaterial(std::unique_ptr<HostMaterial> material) {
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
  for (const auto& object : objects_) {
    if (object->name == name) return object.get();
  }
  return nullptr;
}

HostMaterial* HostDocument::FindMaterial(const std::string& name) const {
  for (const auto& material : materials_) {
    if (material->name == name) return material.get();
  }
  return nullptr;
}

HostObject* HostDocument::SceneCamera() const {
  if (camera != nullptr) return camera;
  for (const auto& object : objects_) {
    if (object->kind == minihost::ObjectKind::kCamera) return object.get();
  }
  return nullptr;
}

void HostDocument::MergeFrom(HostDocument&& other) {
  materials_.insert(materials_.end(), std::make_move_iterator(other.materials_.begin()),
                    std::make_move_iterator(other.materials_.end()));
  objects_.insert(objects_.end(), std::make_move_iterator(other.objects_.begin()),
                  std::make_move_iterator(other.objects_.end()));
  other.materials_.clear();
  other.objects_.clear();
  other.camera = nullptr;
}
