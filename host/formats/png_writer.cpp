/*
 * Converts a bitmap's linear samples to 8-bit sRGB codes and writes them through libpng into a
 * ".partial" file beside the target, which MoveFileOver then moves onto the path. WriteRows keeps
 * every libpng call under one setjmp. OnPngError copies libpng's message into a PngErrorText and
 * jumps back there. WritePng folds each failure (libpng, close or rename) into one message, and
 * after a successful open it removes the partial file on any such failure.
 */
#include "formats/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/system_files.h"

namespace minihost {

uint8_t EncodeSrgb8(double linear) {
  const double v = linear > 0.0 ? (linear < 1.0 ? linear : 1.0) : 0.0;  // NaN falls to 0
  // Below 0.0031308 the curve is linear. For example, 0.5 encodes to about 0.7354; times 255 that
  // is 187.5, and rounding gives 188.
  const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  // Adding 0.5 and flooring rounds half up; encoded lies in 0..1, so the result fits a byte.
  return static_cast<uint8_t>(std::floor(encoded * 255.0 + 0.5));
}

namespace {

// libpng reports errors through a callback that must not return; it jumps back to the
// setjmp in WriteRows with the message kept here.
struct PngErrorText {
  char text[256] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
  // snprintf cuts off messages longer than 255 characters and always terminates the buffer.
  std::snprintf(error->text, sizeof error->text, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors end the write.
void OnPngWarning(png_structp, png_const_charp) {}

// Only trivially destructible locals live in this function: libpng may longjmp out of any of
// its calls back to the setjmp below.
bool WriteRows(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytepp rows,
               PngErrorText* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::snprintf(error->text, sizeof error->text, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp answers nonzero when OnPngError jumps back, so this one branch frees libpng's
  // structures both for a missing info struct and for any later libpng error.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    if (info == nullptr) std::snprintf(error->text, sizeof error->text, "out of memory");
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Depth 8 with RGB means three bytes per pixel, matching the row stride that WritePng computed.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Marks the image as sRGB, the encoding that EncodeSrgb8's codes use.
  png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_rows(png, info, rows);
  // Writes the header, the rows set above and the end in one call; the file stays open and is
  // closed by WritePng.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const HostBitmap& bitmap, const std::string& path, LocatedError& error) {
  const int32_t width = bitmap.Width(), height = bitmap.Height();
  if (width <= 0 || height <= 0) {
    error = {path, LocatedError::kNoLine, "cannot write an empty image"};
    return false;
  }
  std::vector<png_byte> codes(bitmap.Samples().size());
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = EncodeSrgb8(bitmap.Samples()[i]);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // Each sample becomes one byte and rows are width*3 bytes apart, so in a 3x2 bitmap row 1 starts
  // at byte 9.
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = codes.data() + y * static_cast<size_t>(width) * 3;

  const std::string partial = path + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) {
    // The error names the .partial file, since that is the file that could not be opened.
    error = {partial, LocatedError::kNoLine,
             std::string("cannot open for writing (") + std::strerror(errno) + ")"};
    return false;
  }
  PngErrorText pngError;
  bool written = WriteRows(file, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                           rows.data(), &pngError);
  // fclose always runs, but its failure only overrides a success, so an earlier libpng message is
  // kept.
  if (std::fclose(file) != 0 && written) {
    std::snprintf(pngError.text, sizeof pngError.text, "%s", std::strerror(errno));
    written = false;
  }
  std::string moveError;
  if (written && !MoveFileOver(partial, path, moveError)) {
    std::snprintf(pngError.text, sizeof pngError.text, "cannot rename into place (%s)",
                  moveError.c_str());
    written = false;
  }
  if (!written) {
    // Reached for any failure after the open, the rename included, so no partial file is left
    // behind.
    std::remove(partial.c_str());
    // The target path is reported, with the collected reason wrapped, e.g. "cannot write the PNG
    // (cannot rename into place (...))".
    error = {path, LocatedError::kNoLine, std::string("cannot write the PNG (") + pngError.text + ")"};
  }
  return written;
}

}  // namespace minihost
