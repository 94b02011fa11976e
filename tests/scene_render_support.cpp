/*
 * Wraps a host with the plug-in folder's modules loaded, for loading and rendering scenes, and
 * edits scene text by replacing one spot in it. Scene loads leave their error in fileError_ and
 * renders leave theirs in error_, so a test reads the message of its latest call.
 */
#include "scene_render_support.h"

#include "modules/plugin_factory.h"
#include "render/renderer.h"

namespace minihost::testing {
namespace {

// text with the first occurrence of what replaced by with; fails the test when it is absent.
std::string Replaced(const std::string& text, const std::string& what, const std::string& with) {
  // A missing pattern is a non-fatal failure, so the test goes on with the text unchanged.
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << "the scene has no " << what;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + with + text.substr(at + what.size());
}

}  // namespace

std::string WithAtmosphereSettings(const std::string& scene, const std::string& settings) {
  // The material's entry must end right after its plugin number, and that closing brace is
  // replaced: settings "1006": 0.0 yield "plugin": 1024852, "settings": {"1006": 0.0}}.
  return Replaced(scene, R"("plugin": 1024852})", R"("plugin": 1024852, "settings": {)" + settings + "}}");
}

std::string WithSecondLight(const std::string& scene) {
  // The Lamp entry is written in front of the Sun's entry, with a comma and a line break between
  // them.
  return Replaced(scene, R"({"name": "Sun",)",
                  R"({"name": "Lamp", "type": "distant_light", "rotation": [-80, 10, 0]},
    {"name": "Sun",)");
}

SceneRenderTest::SceneRenderTest() : host_(QuietConfig()) {
  EXPECT_EQ(host_.Modules().LoadPlugins(kPluginsFolder), 0);
}

MaterialFactory SceneRenderTest::Factory() { return PluginMaterialFactory(host_.Registry(), host_.Materials()); }

std::unique_ptr<HostDocument> SceneRenderTest::LoadScene(const std::string& name) {
  auto document = LoadSceneFile((kScenesFolder / name).string(), Factory(), fileError_);
  EXPECT_NE(document, nullptr) << fileError_.Line();
  return document;
}

HostBitmap SceneRenderTest::Render(HostDocument& document, int32_t threads) {
  HostBitmap image(document.renderSettings.width, document.renderSettings.height);
  RenderOptions options;
  options.threads = threads;
  options.progress = ProgressDisplay::kNever;
  EXPECT_TRUE(RenderDocument(document, image, options, error_)) << error_;
  return image;
}

}  // namespace minihost::testing
