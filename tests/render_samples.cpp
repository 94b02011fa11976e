// Renders the scenes of a scene folder and the three previews of a new atmosphere material
// through the built module, and writes for each image its 64-bit samples and its PNG, so that
// the images of two builds can be compared sample by sample:
//   render_samples <plugins-folder> <scenes-folder> <out-folder>
// writes <out-folder>/<name>.samples (width and height as 32-bit integers, then every
// sample, as they lie in memory on x86-64: little-endian) and <out-folder>/<name>.png, where
// <name> is a scene file's name without ".json", or preview0, preview1, preview2.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/preview_command.h"
#include "modules/plugin_factory.h"
#include "formats/png_writer.h"
#include "render/renderer.h"
#include "formats/scene_file.h"

namespace fs = std::filesystem;
using namespace minihost;

namespace {

bool WriteSamples(const HostBitmap& bitmap, const fs::path& file) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (out == nullptr) return false;
  const int32_t size[2] = {bitmap.Width(), bitmap.Height()};
  const std::vector<double>& samples = bitmap.Samples();
  bool written = std::fwrite(size, sizeof size, 1, out) == 1 &&
                 std::fwrite(samples.data(), sizeof(double), samples.size(), out) == samples.size();
  written = std::fclose(out) == 0 && written;
  return written;
}

bool WriteImage(Host& host, const HostBitmap& bitmap, const fs::path& outFolder,
                const std::string& name) {
  if (!WriteSamples(bitmap, outFolder / (name + ".samples"))) {
    host.Reporter().Report("render_samples: " + name + ": cannot write the samples");
    return false;
  }
  LocatedError error;
  if (!WritePng(bitmap, (outFolder / (name + ".png")).string(), error)) {
    host.Reporter().Report("render_samples: " + error.Line());
    return false;
  }
  return true;
}

bool RenderScenes(Host& host, const fs::path& scenesFolder, const fs::path& outFolder) {
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(scenesFolder)) {
    if (entry.path().extension() != ".json") continue;
    LocatedError fileError;
    std::unique_ptr<HostDocument> document =
        LoadSceneFile(entry.path().string(), PluginMaterialFactory(host.Registry(), host.Materials()), fileError);
    HostBitmap bitmap(document ? document->renderSettings.width : 0,
                      document ? document->renderSettings.height : 0);
    RenderOptions options;
    options.progress = ProgressDisplay::kNever;
    std::string error;
    if (document == nullptr || !RenderDocument(*document, bitmap, options, error)) {
      host.Reporter().Report("render_samples: " + (document ? error : fileError.Line()));
      ok = false;
      continue;
    }
    ok = WriteImage(host, bitmap, outFolder, entry.path().stem().string()) && ok;
  }
  return ok;
}

bool RenderPreviews(Host& host, const fs::path& outFolder) {
  bool ok = true;
  for (int32_t scene = 0; scene < 3; ++scene) {
    PreviewRequest request;
    request.scene = scene;
    HostBitmap bitmap(request.width, request.height);
    Command command(host);
    ok = RenderPreviewImage(command, request, bitmap) &&
         WriteImage(host, bitmap, outFolder, "preview" + std::to_string(scene)) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_samples <plugins-folder> <scenes-folder> <out-folder>\n");
    return 2;
  }
  const fs::path outFolder = argv[3];
  fs::create_directories(outFolder);
  bool ok;
  {
    Host host{HostConfig{}};
    ok = host.Modules().LoadPlugins(argv[1]) == 0;
    ok = RenderScenes(host, argv[2], outFolder) && ok;
    ok = RenderPreviews(host, outFolder) && ok;
    host.Modules().EndAll();
  }
  return ok ? 0 : 1;
}
