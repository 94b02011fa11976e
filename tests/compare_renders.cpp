// Compares the images that render_samples wrote for two builds:
//   compare_renders <relative-bound> <folder-a> <folder-b>
// For each <name>.samples of folder-a it prints how many 64-bit samples differ from folder-b's,
// the largest difference in units in the last place and the largest relative difference, and
// whether the 8-bit values of the two PNG files agree. Exit code 1 when an image is missing or
// of another size, when any 8-bit value differs, or when a relative difference exceeds the
// bound (a NaN against a number counts as unbounded; see RelativeDifference).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Samples {
  int32_t width = 0, height = 0;
  std::vector<double> values;
};

bool ReadSamples(const fs::path& file, Samples& samples) {
  std::FILE* in = std::fopen(file.string().c_str(), "rb");
  if (in == nullptr) return false;
  int32_t size[2];
  bool read = std::fread(size, sizeof size, 1, in) == 1 && size[0] > 0 && size[1] > 0;
  if (read) {
    samples.width = size[0];
    samples.height = size[1];
    samples.values.resize(static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) * 3);
    read = std::fread(samples.values.data(), sizeof(double), samples.values.size(), in) ==
               samples.values.size() &&
           std::fgetc(in) == EOF;
  }
  std::fclose(in);
  return read;
}

// The PNG's pixels as 8-bit RGB, or empty when it cannot be read.
std::vector<png_byte> ReadPngRgb(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.string().c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

// The distance of two doubles in units in the last place: the count of doubles between them
// on the ordered line of all doubles (+0 and -0 are one apart).
uint64_t UlpDistance(double a, double b) {
  auto ordered = [](double x) {
    int64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t ia = ordered(a), ib = ordered(b);
  return ia > ib ? static_cast<uint64_t>(ia) - static_cast<uint64_t>(ib)
                 : static_cast<uint64_t>(ib) - static_cast<uint64_t>(ia);
}

// |a - b| over the larger magnitude, taken as at least the smallest normal double: subnormal
// values have fewer significant bits, and their differences count as absolute ones.
double RelativeDifference(double a, double b) {
  if (a == b || (std::isnan(a) && std::isnan(b))) return 0.0;
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::infinity();
  const double scale = std::max({std::fabs(a), std::fabs(b), std::numeric_limits<double>::min()});
  return std::fabs(a - b) / scale;
}

// Compares one image of both folders and prints its line; false when it fails.
bool CompareImage(const std::string& name, const fs::path& a, const fs::path& b, double bound) {
  Samples first, second;
  if (!ReadSamples(a / (name + ".samples"), first) || !ReadSamples(b / (name + ".samples"), second) ||
      first.width != second.width || first.height != second.height) {
    std::printf("%-20s FAILED: samples missing, unreadable or of another size\n", name.c_str());
    return false;
  }
  size_t differing = 0;
  uint64_t largestUlps = 0;
  double largestRelative = 0.0;
  for (size_t i = 0; i < first.values.size(); ++i) {
    const double x = first.values[i], y = second.values[i];
    if (std::memcmp(&x, &y, sizeof x) == 0) continue;
    ++differing;
    largestUlps = std::max(largestUlps, UlpDistance(x, y));
    largestRelative = std::max(largestRelative, RelativeDifference(x, y));
  }
  const std::vector<png_byte> pngA = ReadPngRgb(a / (name + ".png"));
  const std::vector<png_byte> pngB = ReadPngRgb(b / (name + ".png"));
  const bool pngsRead = !pngA.empty() && pngA.size() == first.values.size() && pngA.size() == pngB.size();
  size_t pngDiffering = 0;
  for (size_t i = 0; pngsRead && i < pngA.size(); ++i) pngDiffering += pngA[i] != pngB[i];

  const bool ok = pngsRead && pngDiffering == 0 && largestRelative <= bound;
  std::printf("%-20s %zu samples, %zu differ, largest %llu ulp, largest relative %.3g; ",
              name.c_str(), first.values.size(), differing,
              static_cast<unsigned long long>(largestUlps), largestRelative);
  if (!pngsRead) std::printf("PNG unreadable or of another size");
  else std::printf("%zu PNG values differ", pngDiffering);
  std::printf("%s\n", ok ? "" : "  FAILED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: compare_renders <relative-bound> <folder-a> <folder-b>\n");
    return 2;
  }
  const double bound = std::strtod(argv[1], nullptr);
  const fs::path a = argv[2], b = argv[3];
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(a))
    if (entry.path().extension() == ".samples") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    std::printf("compare_renders: no images in %s\n", a.string().c_str());
    return 1;
  }
  int failed = 0;
  for (const std::string& name : names) failed += !CompareImage(name, a, b, bound);
  std::printf("%zu images compared, %d failed (relative bound %.3g)\n", names.size(), failed, bound);
  return failed == 0 ? 0 : 1;
}
