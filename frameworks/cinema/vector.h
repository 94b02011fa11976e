// The host's vector and matrix records, under the names a plug-in uses.
#pragma once

#include "host_abi.h"

using Vector = HostVector;  // three 64-bit floats: a position, a direction or an RGB colour
using Matrix = HostMatrix;  // off + v1 * p.x + v2 * p.y + v3 * p.z
