// The host's function tables, each defined beside the concept it serves.
#ifndef MINIHOST_CORE_TABLES_H
#define MINIHOST_CORE_TABLES_H

#include "host_abi.h"

namespace minihost {

extern const HostCoreTable kCoreTable;
extern const HostContainerTable kContainerTable;
extern const HostValueTable kValueTable;
extern const HostResourceTable kResourceTable;
extern const HostRegistryTable kRegistryTable;
extern const HostDescriptionLibrary kDescriptionLibrary;
extern const HostDocumentTable kDocumentTable;

}  // namespace minihost

#endif
