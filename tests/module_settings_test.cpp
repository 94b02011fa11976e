// The settings of an atmosphere material as the host sees them through the loaded module: the
// derived display values with radii and scale heights chosen so that every other grouping of
// the same operations gives another double, and the defaults written over a user's values.
#include <variant>

#include "module_test_support.h"
#include "modules/module_scope.h"

namespace minihost::testing {
namespace {

class SettingsTest : public AtmosphereModuleTest {
 protected:
  void SetUp() override {
    OpenAndStart();
    material_ = CreateAtmosphere(host());
    ASSERT_NE(material_, nullptr);
  }
  double Float(int32_t id) const {
    const double* value = material_->settings.Find<double>(id);
    EXPECT_NE(value, nullptr) << id;
    return value != nullptr ? *value : 0.0;
  }
  bool WriteDefaults() {
    const MaterialRegistration& kind = *host().Materials().KindOf(*material_);
    ModuleScope scope(kind.owner);
    return kind.hooks.WriteDefaults(host().Materials().DataOf(*material_), material_);
  }

  HostMaterial* material_ = nullptr;
};

// 70 scene units over 1000 km, scale heights 2.5 and 7 km: r = 70 / 1000; the km per unit
// is the reciprocal of r, not 1000 / 70; each scale height is multiplied by r, not by 70 and
// then divided by 1000.
TEST_F(SettingsTest, DerivedValuesFollowTheWrittenGroupingToTheBit) {
  const double units = 70.0, km = 1000.0, heightA = 2.5, heightB = 7.0;
  const double r = units / km;
  ASSERT_NE(1.0 / r, km / units);  // the fixture tells the groupings apart
  ASSERT_NE(heightA * r, heightA * units / km);
  ASSERT_NE(heightB * r, heightB * units / km);
  material_->settings.entries[ATMOSPHERE_RADIUS] = units;
  material_->settings.entries[ATMOSPHERE_RADIUS_KM] = km;
  material_->settings.entries[ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT] = heightA;
  material_->settings.entries[ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT] = heightB;
  ASSERT_TRUE(host().Materials().Message(*material_, HOST_MESSAGE_UPDATE_DERIVED_VALUES, nullptr));
  EXPECT_EQ(Float(ATMOSPHERE_UNITS_PER_KM), r);
  EXPECT_EQ(Float(ATMOSPHERE_KM_PER_UNIT), 1.0 / r);
  EXPECT_EQ(Float(ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT_UNITS), heightA * r);
  EXPECT_EQ(Float(ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT_UNITS), heightB * r);
}

// The nineteen defaults go back over the user's values, the derived values follow them, and
// the user's include list, first-layer absorption and any other id stay as they were.
TEST_F(SettingsTest, DefaultsWrittenOverUserValuesKeepWhatTheyDoNotWrite) {
  const std::map<int32_t, Value> defaults = material_->settings.entries;
  auto& entries = material_->settings.entries;
  for (auto& [id, value] : entries) {
    if (double* f = std::get_if<double>(&value)) *f += 7.0;
    if (int32_t* i = std::get_if<int32_t>(&value)) *i += 3;
    if (bool* b = std::get_if<bool>(&value)) *b = !*b;
    if (HostVector* v = std::get_if<HostVector>(&value)) *v = HostVector{9.0, 8.0, 7.0};
  }
  entries[ATMOSPHERE_LIGHTS] = HostIncludeList{{"Sun"}};
  entries[ATMOSPHERE_LAYER_A + LAYER_ABSORPTION] = HostVector{0.5, 0.25, 0.125};
  entries[4242] = std::string("kept");

  ASSERT_TRUE(WriteDefaults());
  EXPECT_EQ(entries.size(), defaults.size() + 3);
  for (const auto& [id, value] : defaults) {
    SCOPED_TRACE("id " + std::to_string(id));
    ASSERT_EQ(entries.count(id), 1u);
    ASSERT_EQ(entries.at(id).index(), value.index());
    const Value& written = entries.at(id);
    if (const HostVector* v = std::get_if<HostVector>(&value)) {
      const HostVector& w = std::get<HostVector>(written);
      EXPECT_TRUE(w.x == v->x && w.y == v->y && w.z == v->z);
    } else if (const double* f = std::get_if<double>(&value)) {
      EXPECT_EQ(std::get<double>(written), *f);
    } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
      EXPECT_EQ(std::get<int32_t>(written), *i);
    } else {
      EXPECT_EQ(std::get<bool>(written), std::get<bool>(value));
    }
  }
  ASSERT_NE(material_->settings.Find<HostIncludeList>(ATMOSPHERE_LIGHTS), nullptr);
  EXPECT_EQ(material_->settings.Find<HostIncludeList>(ATMOSPHERE_LIGHTS)->objectNames,
            std::vector<std::string>{"Sun"});
  const HostVector* absorption =
      material_->settings.Find<HostVector>(ATMOSPHERE_LAYER_A + LAYER_ABSORPTION);
  ASSERT_NE(absorption, nullptr);
  EXPECT_TRUE(absorption->x == 0.5 && absorption->y == 0.25 && absorption->z == 0.125);
  EXPECT_EQ(*material_->settings.Find<std::string>(4242), "kept");
}

}  // namespace
}  // namespace minihost::testing
