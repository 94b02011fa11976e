// Stand-ins for the settings and the renderer, for the tests and benchmarks of the scattering
// model. Settings come from tables; the sample answers a fixed ray and fixed light answers
// and, unless told not to, records the renderer calls made of it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "atmosphere_model.h"
#include "sample_access.h"
#include "settings_keys.h"
#include "value_types.h"

namespace scattering {

class TableSettings : public SettingsAccess {
 public:
  TableSettings& SetFloat(int32_t id, double value) {
    floats_[id] = value;
    return *this;
  }
  TableSettings& SetInt32(int32_t id, int32_t value) {
    ints_[id] = value;
    return *this;
  }
  TableSettings& SetVector(int32_t id, Vector value) {
    vectors_[id] = value;
    return *this;
  }

  double ReadFloat(int32_t id, double fallback) const override {
    return Read(floats_, id, fallback);
  }
  int32_t ReadInt32(int32_t id, int32_t fallback) const override {
    return Read(ints_, id, fallback);
  }
  Vector ReadVector(int32_t id, Vector fallback) const override {
    return Read(vectors_, id, fallback);
  }

  // Every id read, in order.
  mutable std::vector<int32_t> reads;

 private:
  template <typename T>
  T Read(const std::map<int32_t, T>& table, int32_t id, T fallback) const {
    reads.push_back(id);
    const auto found = table.find(id);
    return found == table.end() ? fallback : found->second;
  }

  std::map<int32_t, double> floats_;
  std::map<int32_t, int32_t> ints_;
  std::map<int32_t, Vector> vectors_;
};

// The settings that a new material is given (radius 100 units = 6360 km, intensity 10,
// 8 steps, a Rayleigh layer and a Mie layer).
inline TableSettings NewMaterialSettings() {
  TableSettings settings;
  settings.SetFloat(ATMOSPHERE_RADIUS, 100.0)
      .SetFloat(ATMOSPHERE_RADIUS_KM, 6360.0)
      .SetVector(ATMOSPHERE_CENTER, {0.0, 0.0, 0.0})
      .SetFloat(ATMOSPHERE_DENSITY, 1.0)
      .SetFloat(ATMOSPHERE_INTENSITY, 10.0)
      .SetInt32(ATMOSPHERE_STEPS, 8)
      .SetFloat(ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT, 8.0)
      .SetFloat(ATMOSPHERE_LAYER_A + LAYER_DENSITY, 1.0)
      .SetVector(ATMOSPHERE_LAYER_A + LAYER_SCATTERING, {5.8, 13.5, 33.1})
      .SetInt32(ATMOSPHERE_LAYER_A + LAYER_PHASE, 0)
      .SetFloat(ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT, 1.2)
      .SetFloat(ATMOSPHERE_LAYER_B + LAYER_DENSITY, 1.0)
      .SetVector(ATMOSPHERE_LAYER_B + LAYER_SCATTERING, {20.0, 20.0, 20.0})
      .SetInt32(ATMOSPHERE_LAYER_B + LAYER_PHASE, 1)
      .SetVector(ATMOSPHERE_LAYER_B + LAYER_ABSORPTION, {2.0, 2.0, 2.0});
  settings.reads.clear();
  return settings;
}

// One layer (the first; the second is dropped), coefficients per 1000 km as entered.
inline TableSettings OneLayerSettings(double radiusUnits, double radiusKm, double scaleHeight,
                                      Vector scattering, Vector absorption = {},
                                      int32_t phase = 0) {
  TableSettings settings;
  settings.SetFloat(ATMOSPHERE_RADIUS, radiusUnits)
      .SetFloat(ATMOSPHERE_RADIUS_KM, radiusKm)
      .SetFloat(ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT, scaleHeight)
      .SetVector(ATMOSPHERE_LAYER_A + LAYER_SCATTERING, scattering)
      .SetVector(ATMOSPHERE_LAYER_A + LAYER_ABSORPTION, absorption)
      .SetInt32(ATMOSPHERE_LAYER_A + LAYER_PHASE, phase)
      .SetFloat(ATMOSPHERE_LAYER_B + LAYER_DENSITY, 0.0);
  return settings;
}

struct LightAnswer {
  bool reached = true;
  Vector colour{1.0, 1.0, 1.0};
  Vector direction{0.0, -1.0, 0.0};  // from the light toward the point
};

struct SampleCall {
  enum Kind { kGetLightCount, kGetLight, kIlluminatePoint } kind;
  int32_t index;      // kGetLight
  LightHandle light;  // kIlluminatePoint
  Vector point;       // kIlluminatePoint
};

class FakeSample : public SampleAccess {
 public:
  Vector origin{0.0, 0.0, 0.0};
  Vector direction{0.0, 0.0, 1.0};
  double segmentEnd = 0.0;
  bool hasObject = false;
  Matrix objectMatrix;
  std::vector<LightHandle> lights;  // the render's lights, by index
  LightAnswer answer;               // what every light answers, unless illuminate is set
  std::function<LightAnswer(LightHandle, const Vector&)> illuminate;
  bool record = true;

  mutable std::vector<SampleCall> calls;
  int64_t illuminateCount = 0;
  bool colourSet = false;
  bool transparencySet = false;
  Vector colour;
  Vector transparency;

  void GetRay(Vector& o, Vector& d) const override {
    o = origin;
    d = direction;
  }
  double GetSegmentEnd() const override { return segmentEnd; }
  bool GetObjectMatrix(Matrix& matrix) const override {
    if (hasObject) matrix = objectMatrix;
    return hasObject;
  }
  int32_t GetLightCount() const override {
    Record({SampleCall::kGetLightCount, 0, nullptr, {}});
    return static_cast<int32_t>(lights.size());
  }
  LightHandle GetLight(int32_t index) const override {
    Record({SampleCall::kGetLight, index, nullptr, {}});
    return lights[static_cast<size_t>(index)];
  }
  bool IlluminatePoint(LightHandle light, const Vector& point, Vector& c, Vector& d) override {
    Record({SampleCall::kIlluminatePoint, 0, light, point});
    ++illuminateCount;
    const LightAnswer a = illuminate ? illuminate(light, point) : answer;
    c = a.colour;
    d = a.direction;
    return a.reached;
  }
  void SetColor(const Vector& c) override {
    colour = c;
    colourSet = true;
  }
  void SetTransparency(const Vector& t) override {
    transparency = t;
    transparencySet = true;
  }

 private:
  void Record(const SampleCall& call) const {
    if (record) calls.push_back(call);
  }
};

}  // namespace scattering
