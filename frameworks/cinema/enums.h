// Host enumerations a material uses, with the host's names and values.
#pragma once

#include <cstdint>

#include "host_abi.h"

#define CINEMA_FLAG_OPERATORS(E)                                                \
  constexpr E operator|(E a, E b) {                                            \
    return static_cast<E>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b)); \
  }

// What a material asks of the renderer (its render info).
enum class VOLUMEINFO : uint32_t {
  NONE = 0,
  TRANSPARENCY = VOLUMEINFO_TRANSPARENCY,
  VOLUMETRIC = VOLUMEINFO_VOLUMETRIC,
};
CINEMA_FLAG_OPERATORS(VOLUMEINFO)

// Answer of a material's render start.
enum class INITRENDERRESULT : int32_t {
  OK = INITRENDERRESULT_OK,
  OUTOFMEMORY = INITRENDERRESULT_OUTOFMEMORY,
  UNKNOWNERROR = INITRENDERRESULT_UNKNOWNERROR,
};

// Options of the illumination of a point by one light.
enum class ILLUMINATEFLAGS : uint32_t {
  NONE = 0,
  SHADOW = ILLUMINATEFLAGS_SHADOW,
  DISABLESHADOWMAP_CORRECTION = ILLUMINATEFLAGS_DISABLESHADOWMAP_CORRECTION,
};
CINEMA_FLAG_OPERATORS(ILLUMINATEFLAGS)

// Ray bits handed to the renderer's illumination.
enum class RAYBIT : uint32_t {
  NONE = 0,
  CURR_CUSTOM = RAYBIT_CURR_CUSTOM,
};
CINEMA_FLAG_OPERATORS(RAYBIT)
