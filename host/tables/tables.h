// The host's function tables of host_abi.h, each defined in its own file of this folder.
#pragma once

#include "host_abi.h"

namespace minihost {

extern const HostCoreTable kCoreTable;                    // core_table.cpp
extern const HostContainerTable kContainerTable;          // container_table.cpp
extern const HostValueTable kValueTable;                  // value_table.cpp
extern const HostResourceTable kResourceTable;            // resource_table.cpp
extern const HostRegistryTable kRegistryTable;            // registry_table.cpp
extern const HostRenderTable kRenderTable;                // render_table.cpp
extern const HostDocumentTable kDocumentTable;            // document_table.cpp
extern const HostDescriptionLibrary kDescriptionLibrary;  // description_library.cpp
extern const HostIncludeListLibrary kIncludeListLibrary;  // include_list_library.cpp

}  // namespace minihost
