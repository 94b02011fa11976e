/*
 * Keeps the image as one flat vector of doubles, three per pixel, row after row; Pixel and
 * SetPixel reach a pixel's red sample through SampleIndex.
 */
#include "model/bitmap.h"

#include <cassert>
#include <cstddef>

// A size of 0 or less on either side zeroes both, so a 5 by -1 image holds no samples.
HostBitmap::HostBitmap(int32_t width, int32_t height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      samples_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3, 0.0) {}

size_t HostBitmap::SampleIndex(int32_t x, int32_t y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
}

HostVector HostBitmap::Pixel(int32_t x, int32_t y) const {
  const size_t i = SampleIndex(x, y);
  return {samples_[i], samples_[i + 1], samples_[i + 2]};
}

void HostBitmap::SetPixel(int32_t x, int32_t y, const HostVector& rgb) {
  const size_t i = SampleIndex(x, y);
  samples_[i] = rgb.x;
  samples_[i + 1] = rgb.y;
  samples_[i + 2] = rgb.z;
}
