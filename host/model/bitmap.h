// The host's RGB image: 64-bit floats per channel, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host_abi.h"

struct HostBitmap {
 public:
  // A black image; a size of 0 or less in either direction makes an empty image.
  HostBitmap(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // x in 0..Width()-1 from the left, y in 0..Height()-1 from the top.
  HostVector Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, const HostVector& rgb);
  // Red, green and blue of each pixel, row by row.
  const std::vector<double>& Samples() const { return samples_; }

 private:
  size_t SampleIndex(int32_t x, int32_t y) const;  // of the pixel's red sample

  int32_t width_;
  int32_t height_;
  std::vector<double> samples_;
};
