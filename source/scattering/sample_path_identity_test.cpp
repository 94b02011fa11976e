// The sample path answers the bits of the straightforward form (plain_sample.h) and asks the
// renderer the same calls in the same order, over random models, rays, object matrices and
// lights: both phase kinds, one and two layers, grazing rays, rays through the planet, origins
// inside and outside the atmosphere, 2 to 64 steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "plain_sample.h"
#include "sample_path.h"
#include "test_doubles.h"
#include "view_ray.h"

namespace scattering {
namespace {

struct ScriptedLight {
  bool distant;
  Vector where;   // the direction a distant light answers, or a point light's position
  Vector colour;  // black, negative or ordinary
  double shadowPlane;  // points with y below this are not reached
};

// The answer of a scripted light at a point: a distant light's fixed direction or the
// direction from a point light, and no light below its shadow plane.
LightAnswer Illuminate(LightHandle handle, const Vector& point) {
  const ScriptedLight& light = *static_cast<const ScriptedLight*>(handle);
  const bool reached = point.y >= light.shadowPlane;
  return {reached, reached ? light.colour : Vector{},
          light.distant ? light.where : Subtract(point, light.where)};  // not normalised
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameBits(const Vector& a, const Vector& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool SameCalls(const std::vector<SampleCall>& a, const std::vector<SampleCall>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].index != b[i].index || a[i].light != b[i].light ||
        !SameBits(a[i].point, b[i].point)) {
      return false;
    }
  }
  return true;
}

class RandomCases {
 public:
  explicit RandomCases(uint64_t seed) : random_(seed) {}

  double Uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random_);
  }
  int Integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

  Vector UnitVector() {
    for (;;) {
      const Vector v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
      const double length = Length(v);
      if (length > 0.1 && length <= 1.0) return Scale(v, 1.0 / length);
    }
  }

  TableSettings Settings() {
    TableSettings settings;
    const double radiusUnits = Uniform(1.0, 1000.0);
    settings.SetFloat(ATMOSPHERE_RADIUS, radiusUnits)
        .SetFloat(ATMOSPHERE_RADIUS_KM, Uniform(100.0, 10000.0))
        .SetVector(ATMOSPHERE_CENTER, Scale(UnitVector(), Uniform(0.0, radiusUnits)))
        .SetFloat(ATMOSPHERE_DENSITY, Uniform(0.1, 10.0))
        .SetFloat(ATMOSPHERE_INTENSITY, Uniform(-2.0, 20.0))
        .SetInt32(ATMOSPHERE_STEPS, Chance(0.02) ? Integer(-1, 1) : Integer(2, 64));
    const int layers = Integer(1, 2);
    const int32_t phases[] = {0, 1, -3, 7};
    for (const int32_t base : {ATMOSPHERE_LAYER_A, ATMOSPHERE_LAYER_B}) {
      const bool kept = layers == 2 || (base == ATMOSPHERE_LAYER_A) == Chance(0.5);
      settings.SetFloat(base + LAYER_DENSITY, kept ? Uniform(0.1, 3.0) : 0.0)
          .SetFloat(base + LAYER_SCALE_HEIGHT, Uniform(0.3, 30.0))
          .SetVector(base + LAYER_SCATTERING, {Uniform(0, 50), Uniform(0, 50), Uniform(0, 50)})
          .SetVector(base + LAYER_ABSORPTION, Absorption())
          .SetInt32(base + LAYER_PHASE, phases[Integer(0, 3)]);
    }
    return settings;
  }

  // None, ordinary, or so negative that the transmittance overflows to infinity (where a
  // point without light must still be multiplied by it: 0 times infinity is no 0).
  Vector Absorption() {
    const int kind = Integer(0, 9);
    if (kind < 5) return {};
    if (kind < 9) return {Uniform(0, 5), Uniform(0, 5), Uniform(0, 5)};
    return {Uniform(-1e6, -10), Uniform(0, 5), Uniform(-1e6, -10)};
  }

  // Any axes will do: the matrix only places the planet centre.
  void Object(FakeSample& sample) {
    sample.hasObject = Chance(0.7);
    sample.objectMatrix = {Scale(UnitVector(), Uniform(0, 50)), UnitVector(), UnitVector(),
                     UnitVector()};
  }

  // The ray in world space around the planet centre of this sample.
  void Ray(FakeSample& sample, const AtmosphereModel& model) {
    const Vector centre =
        sample.hasObject ? Apply(sample.objectMatrix, model.centerLocal) : model.centerLocal;
    const double outer = model.radiusUnits + model.maxTopKm * model.unitsPerKm;
    const Vector toward = UnitVector();
    const Vector side = UnitVector();
    Vector origin, direction;
    switch (Integer(0, 4)) {
      case 0: {  // grazing: closest to the centre near the ground or a shell, at a tangent
        const double closest =
            model.radiusUnits + Uniform(-0.001, 1.0) * (outer - model.radiusUnits);
        const Vector across = Subtract(side, Scale(toward, Dot(side, toward)));
        direction = Scale(across, 1.0 / Length(across));
        origin = Add(centre, Add(Scale(toward, closest),
                                 Scale(direction, -Uniform(0.0, 3.0) * outer)));
        break;
      }
      case 1:  // through the planet's body, from outside
        origin = Add(centre, Scale(toward, outer * Uniform(1.0, 3.0)));
        direction = Scale(toward, -1.0);
        break;
      case 2:  // from inside the atmosphere (a camera near the ground)
        origin = Add(centre, Scale(toward, model.radiusUnits +
                                               Uniform(0.0, 1.0) * (outer - model.radiusUnits)));
        direction = side;
        break;
      case 3:  // from inside the planet
        origin = Add(centre, Scale(toward, Uniform(0.0, model.radiusUnits)));
        direction = side;
        break;
      default:  // anywhere
        origin = Add(centre, Scale(toward, outer * Uniform(0.0, 4.0)));
        direction = side;
        break;
    }
    sample.origin = origin;
    sample.direction = direction;
    const double span = Length(Subtract(origin, centre)) + outer;
    sample.segmentEnd = Chance(0.05) ? 0.0 : Uniform(0.0, 2.5) * span;
  }

  // The render's lights, as the sample's handles to lights.
  void Lights(FakeSample& sample, std::vector<ScriptedLight>& lights,
              const AtmosphereModel& model) {
    lights.resize(static_cast<size_t>(Integer(0, 3)));
    sample.lights.clear();
    for (ScriptedLight& light : lights) {
      sample.lights.push_back(&light);
      light.distant = Chance(0.6);
      light.where = light.distant ? UnitVector()
                                  : Add(model.centerLocal,
                                        Scale(UnitVector(), 5.0 * model.radiusUnits));
      const int kind = Integer(0, 9);
      light.colour = kind == 0   ? Vector{5e-7, -5e-7, 0.0}  // black
                     : kind == 1 ? Vector{-1.0, 0.5, 2e-6}  // negative, unclamped
                                 : Vector{Uniform(0, 5), Uniform(0, 5), Uniform(0, 5)};
      light.shadowPlane = Chance(0.3) ? Uniform(-model.radiusUnits, model.radiusUnits) : -1e300;
    }
  }

  // Empty, or some of the render's lights (one maybe twice) and a light the render lacks.
  void Selection(const FakeSample& sample, std::vector<LightHandle>& selection) {
    selection.clear();
    if (Chance(0.5)) return;
    for (const LightHandle light : sample.lights) {
      if (Chance(0.6)) selection.push_back(light);
      if (Chance(0.1)) selection.push_back(light);
    }
    if (Chance(0.3)) selection.push_back(&notInRender_);
  }

 private:
  std::mt19937_64 random_;
  const int notInRender_ = 0;
};

// The number of random cases: 10^5 in an optimised build; the sanitizer and debug builds,
// some twenty times slower, check a tenth of them.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr int kCases = 100000;
#else
constexpr int kCases = 10000;
#endif

TEST(SamplePathIdentity, RandomSamplesAnswerThePlainFormsBitsAndCalls) {
  RandomCases random(20261215);
  FakeSample sample;
  sample.illuminate = Illuminate;
  std::vector<ScriptedLight> lights;
  std::vector<LightHandle> selection;
  std::vector<SampleCall> plainCalls;
  int integrated = 0;
  for (int i = 0; i < kCases; ++i) {
    random.Object(sample);
    const TableSettings settings = random.Settings();
    // The selection holds handles of the lights: make the lights first.
    const AtmosphereModel built = BuildModel(settings, nullptr, 0);
    random.Lights(sample, lights, built);
    random.Selection(sample, selection);
    const AtmosphereModel model =
        BuildModel(settings, selection.empty() ? nullptr : selection.data(),
                   static_cast<int64_t>(selection.size()));
    random.Ray(sample, model);
    const bool volumetric = !random.Chance(0.1);

    AtmosphereModel plainModel = model;
    sample.calls.clear();
    if (volumetric) {
      plain::SampleVolumetric(plainModel, static_cast<SampleAccess&>(sample));
    } else {
      plain::SampleTransmittance(plainModel, static_cast<SampleAccess&>(sample));
    }
    const Vector plainColour = sample.colour;
    const Vector plainTransparency = sample.transparency;
    plainCalls.swap(sample.calls);
    integrated += plainCalls.empty() ? 0 : 1;

    for (const bool direct : {true, false}) {
      AtmosphereModel fastModel = model;
      sample.calls.clear();
      sample.colour = sample.transparency = {-7.0, -7.0, -7.0};
      if (volumetric && direct) SampleVolumetricWith(fastModel, sample);
      if (volumetric && !direct) SampleVolumetric(fastModel, sample);
      if (!volumetric && direct) SampleTransmittanceWith(fastModel, sample);
      if (!volumetric && !direct) SampleTransmittance(fastModel, sample);
      if (volumetric) {
        ASSERT_TRUE(SameBits(sample.colour, plainColour)) << i << " " << direct;
      }
      ASSERT_TRUE(SameBits(sample.transparency, plainTransparency)) << i << " " << direct;
      ASSERT_TRUE(SameBits(fastModel.centerWorld, plainModel.centerWorld)) << i;
      ASSERT_TRUE(SameCalls(sample.calls, plainCalls)) << i << " " << direct;
    }
  }
  // The cases reach the integration often, not only the misses.
  EXPECT_GT(integrated, kCases / 3);
}

}  // namespace
}  // namespace scattering
