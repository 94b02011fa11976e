// A scene file larger than the stated limit is refused before it is read: a regular file by
// its size, a device that never ends once the limit is passed.
#include "formats/scene_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace minihost {
namespace {

namespace fs = std::filesystem;

MaterialFactory NoPlugins() {
  return [](HostMaterial&, const HostContainer&, MaterialFailure&) { return false; };
}

TEST(SceneFileLimit, ALargerFileIsRefusedWithItsNameAndTheLimit) {
  // A name of this run's own: other runs on the machine may use the temporary folder too.
  const fs::path large =
      fs::path(::testing::TempDir()) /
      ("scene_file_limit_test_" + std::to_string(std::random_device()()) + ".json");
  std::ofstream(large, std::ios::binary) << "{}";
  fs::resize_file(large, kMaxSceneFileBytes + 1);  // sparse: nothing of it is written
  std::vector<fs::path> files = {large};
  if (fs::exists("/dev/zero")) files.push_back("/dev/zero");
  for (const fs::path& file : files) {
    LocatedError error;
    EXPECT_EQ(LoadSceneFile(file.string(), NoPlugins(), error), nullptr) << file;
    EXPECT_EQ(error.Line(), file.string() + ":0: the file is larger than " +
                         std::to_string(kMaxSceneFileBytes) + " bytes");
  }
  fs::resize_file(large, 2);  // at the limit's side: read as usual
  LocatedError error;
  EXPECT_NE(LoadSceneFile(large.string(), NoPlugins(), error), nullptr) << error.Line();
  fs::remove(large);
}

}  // namespace
}  // namespace minihost
