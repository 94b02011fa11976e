// Scenes of known physics rendered through the loaded atmosphere module: a planet of radius
// 100 scene units (6360 km) with the diffuse host material, the module's atmosphere on a
// sphere of radius 101 (just outside its outer shell at about 100.63) and a distant sun.
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "modules/plugin_factory.h"
#include "render/renderer.h"
#include "formats/scene_file.h"
#include "scene_render_support.h"
#include "settings_keys.h"

namespace minihost::testing {
namespace {

using namespace scattering::settings_keys;

double RedOverBlue(const HostVector& c) { return c.x / c.z; }
double Brightness(const HostVector& c) { return c.x + c.y + c.z; }

// The mean colour of one image row.
HostVector RowMean(const HostBitmap& image, int32_t y) {
  HostVector sum{0, 0, 0};
  for (int32_t x = 0; x < image.Width(); ++x) {
    const HostVector c = image.Pixel(x, y);
    sum = {sum.x + c.x, sum.y + c.y, sum.z + c.z};
  }
  const double n = image.Width();
  return {sum.x / n, sum.y / n, sum.z / n};
}

TEST_F(SceneRenderTest, TheSkyAtNoonIsBlueEverywhere) {
  // Looking straight up with the sun at the zenith: every pixel is sky.
  const HostBitmap image = Render(*LoadScene("ground_noon.json"));
  for (int32_t y = 0; y < image.Height(); ++y) {
    for (int32_t x = 0; x < image.Width(); ++x) {
      const HostVector c = image.Pixel(x, y);
      ASSERT_GT(c.z, c.y) << x << "," << y;
      ASSERT_GT(c.y, c.x) << x << "," << y;
      ASSERT_GT(c.x, 0.0) << x << "," << y;
    }
  }
}

TEST_F(SceneRenderTest, TheSkyTowardALowSunReddensTowardTheHorizon) {
  // The camera looks 10 degrees up toward a sun 3 degrees above the horizon, which lies at
  // row 23.3 of 32; row 22 looks about 1 degree up, row 2 about 28 degrees.
  const HostBitmap image = Render(*LoadScene("ground_sunset.json"));
  double previous = 0.0;
  for (int32_t y = 2; y <= 22; y += 4) {
    const double ratio = RedOverBlue(RowMean(image, y));
    EXPECT_GT(ratio, previous) << "row " << y;
    previous = ratio;
  }
  EXPECT_GT(RedOverBlue(RowMean(image, 22)), 1.5 * RedOverBlue(RowMean(image, 2)));
}

TEST_F(SceneRenderTest, TheNightSideIsDarkAgainstTheDaySide) {
  // Seen from space with the sun to the right (+X): the terminator runs down the middle.
  const HostBitmap image = Render(*LoadScene("planet_from_space.json"));
  const HostVector night = image.Pixel(20, 24);
  const HostVector day = image.Pixel(44, 24);
  EXPECT_GT(Brightness(day), 0.5);
  EXPECT_LT(Brightness(night), 1e-3 * Brightness(day));
}

TEST_F(SceneRenderTest, TheGroundIsSeenThroughTheAtmosphere) {
  // The sun behind the camera; the centre pixel sees the ground where the sun stands at its
  // zenith. Space (a corner) is black; the ground is bright, its blue dimmed most.
  const HostBitmap image = Render(*LoadScene("space_sun_behind.json"));
  const HostVector ground = image.Pixel(24, 16);
  EXPECT_EQ(Brightness(image.Pixel(0, 0)), 0.0);
  EXPECT_GT(ground.x, ground.y);
  EXPECT_GT(ground.y, ground.z);
  EXPECT_LT(ground.z, 0.8);  // the bare ground reflects 0.8 of the sun's light at most
}

TEST_F(SceneRenderTest, WithoutInScatteringTheGroundDimsByTheTwoWayVerticalTransmittance) {
  // With intensity 0 the atmosphere only filters: the sunlight down to the ground and the
  // reflected light up to the camera each cross the layers vertically. For an exponential
  // layer of extinction beta (per km) and scale height H, cut at 5 H, the vertical optical
  // thickness is beta H (1 - e^-5); the Rayleigh layer has no absorption by default.
  const std::string scene = ReadText(kScenesFolder / "space_sun_behind.json");
  const auto document = LoadSceneText(
      WithAtmosphereSettings(scene, R"("1006": 0.0)"), "no_inscatter.json", Factory(), fileError_);
  ASSERT_NE(document, nullptr) << fileError_.Line();
  const HostVector ground = Render(*document).Pixel(24, 16);

  const double cut = 1.0 - std::exp(-5.0);
  const HostVector rayleigh{5.8e-3, 13.5e-3, 33.1e-3};
  const double mie = (20.0 + 2.0) * 1e-3;
  const double channels[3] = {ground.x, ground.y, ground.z};
  const double rayleighBeta[3] = {rayleigh.x, rayleigh.y, rayleigh.z};
  for (int c = 0; c < 3; ++c) {
    const double tau = (rayleighBeta[c] * 8.0 + mie * 1.2) * cut;
    const double expected = 0.8 * std::exp(-2.0 * tau);
    EXPECT_NEAR(channels[c], expected, 0.005 * expected) << "channel " << c;
  }
}

TEST_F(SceneRenderTest, TheIncludeListChoosesTheLightsOfTheAtmosphere) {
  // A second light low in the east; the sky looking up sees only what the listed lights give.
  const std::string scene = ReadText(kScenesFolder / "ground_noon.json");
  const std::string twoLights = WithSecondLight(scene);
  const HostBitmap sunOnly = Render(*LoadScene("ground_noon.json"));

  const auto both = LoadSceneText(twoLights, "both.json", Factory(), fileError_);
  ASSERT_NE(both, nullptr) << fileError_.Line();
  const auto listedSun = LoadSceneText(
      WithAtmosphereSettings(twoLights, R"("1010": {"include": ["Sun"]})"), "sun.json", Factory(),
      fileError_);
  ASSERT_NE(listedSun, nullptr) << fileError_.Line();
  const auto listedLamp = LoadSceneText(
      WithAtmosphereSettings(twoLights, R"("1010": {"include": ["Lamp"]})"), "lamp.json",
      Factory(), fileError_);
  ASSERT_NE(listedLamp, nullptr) << fileError_.Line();

  EXPECT_EQ(Render(*listedSun).Samples(), sunOnly.Samples());
  const HostBitmap all = Render(*both);
  const HostBitmap lamp = Render(*listedLamp);
  EXPECT_GT(Brightness(all.Pixel(24, 16)), Brightness(sunOnly.Pixel(24, 16)));
  EXPECT_LT(Brightness(lamp.Pixel(24, 16)), Brightness(sunOnly.Pixel(24, 16)));
}

TEST_F(SceneRenderTest, FileSettingsGoOverTheDefaultsAndMustKeepTheirType) {
  const std::string scene = ReadText(kScenesFolder / "ground_noon.json");
  const auto document = LoadSceneText(WithAtmosphereSettings(scene, R"("1008": {"int": 3})"),
                                      "steps.json", Factory(), fileError_);
  ASSERT_NE(document, nullptr) << fileError_.Line();
  const HostContainer& settings = document->FindMaterial("Atmosphere")->settings;
  EXPECT_EQ(*settings.Find<int32_t>(ATMOSPHERE_STEPS), 3);
  EXPECT_EQ(*settings.Find<double>(ATMOSPHERE_RADIUS_KM), 6360.0);  // a default the file leaves alone

  EXPECT_EQ(LoadSceneText(WithAtmosphereSettings(scene, R"("1008": 3)"), "steps.json", Factory(),
                          fileError_),
            nullptr);
  const std::string line = fileError_.Line();
  EXPECT_EQ(line.rfind("steps.json:5: material \"Atmosphere\": setting 1008 must be a 32-bit", 0), 0u)
      << line;
}

// The description's limits hold for every value a scene file gives: the step count, radii,
// scale heights, densities and coefficients; a bound itself is a value the file may give.
TEST_F(SceneRenderTest, FileSettingsOutsideTheDescriptionsLimitsAreRejectedAtTheirLine) {
  const std::string scene = ReadText(kScenesFolder / "ground_noon.json");
  struct Case {
    const char* settings;
    const char* reason;  // empty: accepted
  };
  const Case cases[] = {
      {R"("1008": {"int": 2147483647})", "setting 1008 must be 2 to 256, not 2147483647"},
      {R"("1008": {"int": 1})", "setting 1008 must be 2 to 256, not 1"},
      {R"("1000": 0.0)", "setting 1000 must be 0.001 to 1e+06, not 0"},
      {R"("3002": 0.0001)", "setting 3002 must be 0.001 to 1e+05, not 1e-04"},
      {R"("2004": -1.0)", "setting 2004 must be 0 to 1000, not -1"},
      {R"("2005": [1, -0.5, 1])", "setting 2005 y must be at least 0, not -0.5"},
      {R"("2007": 2.0)", "setting 2007 must be a vector [x, y, z]"},  // no default: the description's type
      {R"("1008": {"int": 2}, "1001": 0.001, "2004": 0.0)", ""},
      {R"("1008": {"int": 256}, "2007": [0, 0, 0])", ""},
  };
  for (const Case& c : cases) {
    const std::string text = WithAtmosphereSettings(scene, "\n" + std::string(c.settings));
    fileError_ = {};
    const auto document = LoadSceneText(text, "limits.json", Factory(), fileError_);
    if (c.reason[0] == '\0') {
      EXPECT_NE(document, nullptr) << c.settings << ": " << fileError_.Line();
      continue;
    }
    EXPECT_EQ(document, nullptr) << c.settings;
    // The line of the offending value, below the material's own line.
    EXPECT_EQ(fileError_.Line(), "limits.json:6: material \"Atmosphere\": " + std::string(c.reason)) << c.settings;
  }
}

TEST_F(SceneRenderTest, ADocumentOutlivingItsModuleHasNoPlugInLeft) {
  const auto document = LoadScene("ground_noon.json");
  HostMaterial* atmosphere = document->FindMaterial("Atmosphere");
  host().Modules().EndAll();
  EXPECT_EQ(host().Materials().KindOf(*atmosphere), nullptr);
  EXPECT_EQ(host().Materials().DataOf(*atmosphere), nullptr);
  EXPECT_EQ(atmosphere->hooks, nullptr);
  HostBitmap image(4, 4);
  RenderOptions options;
  options.progress = ProgressDisplay::kNever;
  EXPECT_FALSE(RenderDocument(*document, image, options, error_));
  EXPECT_EQ(error_, "material \"Atmosphere\" has no plug-in implementation");
}

TEST_F(SceneRenderTest, ThreadedRendersAreBitIdenticalForEveryThreadCount) {
  const auto document = LoadScene("planet_from_space.json");
  const HostBitmap one = Render(*document, 1);
  const int32_t cores = static_cast<int32_t>(std::max(2u, std::thread::hardware_concurrency()));
  for (const int32_t threads : {3, cores}) {
    EXPECT_EQ(Render(*document, threads).Samples(), one.Samples()) << threads << " threads";
  }
}

}  // namespace
}  // namespace minihost::testing
