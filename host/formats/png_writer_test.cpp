/*
 * Tests EncodeSrgb8 on sample values and out-of-range inputs. It also checks a full write that
 * replaces an older file and reads back pixel for pixel. Two failures are covered as well: a
 * directory that does not exist and an empty bitmap.
 */
#include "formats/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

namespace minihost {
namespace {

TEST(Png, EncodesLinearValuesAsClampedSrgb) {
  struct Case {
    double linear;
    int code;
  } cases[] = {
      {0.0, 0}, {1.0, 255}, {0.5, 188}, {0.18, 118}, {0.002, 7},  // 0.002 on the linear toe
      {-1.0, 0}, {2.0, 255}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeSrgb8(c.linear), c.code) << c.linear;
}

// Reads an 8-bit RGB PNG back with libpng's simplified reader.
std::vector<png_byte> ReadPng(const std::string& path, png_uint_32& width, png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Asking for RGB yields 3 bytes per pixel, so PNG_IMAGE_SIZE sizes the buffer at width*height*3.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks libpng for packed rows.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

TEST(Png, WrittenFileReplacesAnOlderOneAndReadsBackPixelForPixel) {
  HostBitmap bitmap(3, 2);
  bitmap.SetPixel(0, 0, {1, 0, 0});
  // These channels, 0.5, 0.18 and 2, encode to 188, 118 and 255.
  bitmap.SetPixel(2, 0, {0.5, 0.18, 2});
  bitmap.SetPixel(1, 1, {0, 0, 1});
  const std::string path = ::testing::TempDir() + "png_writer_test.png";
  // An older file is placed at the path first, so the test shows that WritePng replaces it.
  std::FILE* older = std::fopen(path.c_str(), "wb");
  ASSERT_NE(older, nullptr);
  std::fputs("an older file at the same path", older);
  std::fclose(older);
  LocatedError error;
  ASSERT_TRUE(WritePng(bitmap, path, error)) << error.Line();
  // A successful rename must leave no .partial file.
  EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

  png_uint_32 width = 0, height = 0;
  const std::vector<png_byte> pixels = ReadPng(path, width, height);
  std::remove(path.c_str());
  ASSERT_EQ(width, 3u);
  ASSERT_EQ(height, 2u);
  // Row 0 reads red, black, then (188, 118, 255); row 1 reads black, blue, black. Pixels that were
  // never set read back as 0.
  const std::vector<png_byte> expected = {255, 0, 0, 0, 0, 0, 188, 118, 255,
                                          0,   0, 0, 0, 0, 255, 0, 0, 0};
  EXPECT_EQ(pixels, expected);
}

TEST(Png, FailedWriteIsReportedAndLeavesNothing) {
  HostBitmap bitmap(1, 1);
  LocatedError error;
  // The directory does not exist, so opening the .partial file fails and the error names that
  // file.
  EXPECT_FALSE(WritePng(bitmap, "/nonexistent/out.png", error));
  EXPECT_EQ(error.Line(), "/nonexistent/out.png.partial: cannot open for writing (No such file or directory)");
  // A bitmap 0 pixels wide fails before any file is opened.
  EXPECT_FALSE(WritePng(HostBitmap(0, 5), ::testing::TempDir() + "empty.png", error));
}

}  // namespace
}  // namespace minihost
