// Plug-in materials of scene files as nodes of the host's registered kinds.
#pragma once

#include "formats/scene_file.h"
#include "modules/material_nodes.h"
#include "modules/registry.h"

namespace minihost {

// Makes a scene file's plug-in material a node of the kind registered under its id (Create,
// Attach, WriteDefaults through the host's material nodes) and puts the file's settings over
// the defaults. A file setting must have the type of the default it replaces, else the type
// the material's description declares for it, and lie within the description's limits; ids
// neither has take the file's value as it is. Fails with a reason for an id no module
// registered or a node that cannot be created, and with the setting for a setting of the
// wrong type or outside its limits.
MaterialFactory PluginMaterialFactory(const Registry& registry, MaterialNodes& materials);

}  // namespace minihost
