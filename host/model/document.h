// A document: its objects in document order (a parent before its children), its materials,
// its scene camera and its render settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host_abi.h"
#include "model/material.h"
#include "model/scene_object.h"

namespace minihost {

struct RenderSettings {
  int32_t width = 640;   // pixels
  int32_t height = 480;  // pixels
  int32_t threads = 0;   // render threads; 0: one per hardware thread

  // threads, or std::thread::hardware_concurrency() for 0 (1 when that is unknown).
  int32_t ResolvedThreadCount() const;
};

}  // namespace minihost

// A document's view; the document holds exactly one.
struct HostView {
  HostDocument* document;
};

struct HostDocument {
  HostDocument() = default;
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;

  minihost::RenderSettings renderSettings;
  HostView view{this};           // the view the document is shown in
  HostObject* camera = nullptr;  // the scene camera; null: the first camera object

  // Appends an object under parent (an object of this document, or null for the top level).
  HostObject& AddObject(std::string name, minihost::ObjectKind kind, HostObject* parent);
  HostMaterial& AddMaterial(std::unique_ptr<HostMaterial> material);
  // Room for one more material of that name, so that the next AddMaterial of that name
  // allocates nothing and cannot lose the material it is given.
  void ReserveMaterial(const std::string& name);
  static HostTag& AddTextureTag(HostObject& object, HostMaterial* material);

  // The first object or material of that name in document order, or null; a lookup in a
  // table by name, so loading a file of n objects takes time linear in n.
  HostObject* FindObject(const std::string& name) const;
  HostMaterial* FindMaterial(const std::string& name) const;
  // The camera the document is seen through: camera, else the first camera object, else null.
  HostObject* SceneCamera() const;

  const std::vector<std::unique_ptr<HostObject>>& Objects() const { return objects_; }
  const std::vector<std::unique_ptr<HostMaterial>>& Materials() const { return materials_; }

  // Moves the objects and materials of other behind those of this document; other keeps its
  // settings and camera choice. Pointers to the moved nodes stay valid.
  void MergeFrom(HostDocument&& other);

 private:
  std::vector<std::unique_ptr<HostMaterial>> materials_;
  std::vector<std::unique_ptr<HostObject>> objects_;  // destroyed before the materials
  // The first object and material of each name. Names do not change once a node is added. A
  // null material is a name's place kept by ReserveMaterial.
  std::unordered_map<std::string, HostObject*> objectsByName_;
  std::unordered_map<std::string, HostMaterial*> materialsByName_;
};
