// Writing a bitmap as an 8-bit sRGB PNG file.
#pragma once

#include <cstdint>
#include <string>

#include "formats/located_error.h"
#include "model/bitmap.h"

namespace minihost {

// The 8-bit sRGB code of a linear channel value: clamped to 0..1 (NaN counts as 0), encoded
// with the sRGB transfer curve and rounded to the nearest of 0..255.
uint8_t EncodeSrgb8(double linear);

// Writes the bitmap to path as an RGB PNG with 8 bits per channel and an sRGB chunk. The file
// is written beside path under a temporary name and renamed over path when complete, so a
// failed write leaves an existing file alone. On failure answers false with the error, at no
// line of the file at fault.
bool WritePng(const HostBitmap& bitmap, const std::string& path, LocatedError& error);

}  // namespace minihost
