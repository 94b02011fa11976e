// The resources the host has loaded for modules, each kept under the module that asked, until
// that module frees them or ends.
#pragma once

#include <map>
#include <memory>

#include "formats/resource_folder.h"

namespace minihost {

class ResourceStore {
 public:
  HostResources* Keep(std::unique_ptr<HostResources> resources, int owner);
  // False when the resources are not held.
  bool Release(HostResources* resources);
  // Releases what a module still holds; answers how many there were.
  int ReleaseOwner(int owner);
  int HeldBy(int owner) const;

 private:
  struct Entry {
    std::unique_ptr<HostResources> resources;
    int owner;
  };
  std::map<const HostResources*, Entry> held_;
};

}  // namespace minihost
