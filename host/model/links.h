// Host links to nodes and the link fix-up made while cloning.
#pragma once

#include "host_abi.h"

// A link to a node (a preview's material link); null: it points at nothing.
struct HostLink {
  HostMaterial* target = nullptr;
};

// Link fix-up while cloning: the document the links are resolved against, and whether they
// were.
struct HostLinkTranslation {
  HostDocument* document = nullptr;
  bool translated = false;
};
