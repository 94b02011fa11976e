// A host with the built plug-ins loaded, and the scenes of tests/scenes/ loaded and rendered
// through it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host_test_support.h"
#include "model/bitmap.h"
#include "model/document.h"
#include "formats/scene_file.h"

namespace minihost::testing {

const fs::path kScenesFolder = MINIHOST_TEST_SCENES_DIR;

// The scene text with settings (the inside of a JSON object) given to the material named
// "Atmosphere", and with a second distant light "Lamp" low in the east after the "Sun".
std::string WithAtmosphereSettings(const std::string& scene, const std::string& settings);
std::string WithSecondLight(const std::string& scene);

class SceneRenderTest : public ::testing::Test {
 protected:
  SceneRenderTest();

  Host& host() { return host_; }
  MaterialFactory Factory();
  // A scene of tests/scenes/; fails the test when it does not load.
  std::unique_ptr<HostDocument> LoadScene(const std::string& name);
  // The document's image at its render size; threads 0: its render settings.
  HostBitmap Render(HostDocument& document, int32_t threads = 0);

  LocatedError fileError_;  // of the last scene loaded
  std::string error_;       // of the last render

 private:
  Host host_;
};

}  // namespace minihost::testing
