/*
 * Tests material registration against a fake host. It checks the order of registrations, refusal
 * by the description library or the host, and that the hooks create, attach and destroy a
 * CountingMaterial in host memory. It also checks that unoverridden operations give the base
 * answers. Each test releases the module's resources and folder before the fake host's own
 * teardown.
 */
#include "cinema/register_material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cinema/desc_id.h"
#include "cinema/material_data.h"
#include "cinema/module_path.h"
#include "cinema/resources.h"
#include "core/base_array.h"
#include "core/fake_host.h"

namespace {

class RegisterMaterialTest : public WithFakeHost {
 protected:
  // Resources and the folder are released before the base teardown, so their host storage is gone
  // by the time the base tears down.
  void TearDown() override {
    ReleaseModuleResources();
    ReleaseModulePath();
    WithFakeHost::TearDown();
  }

  bool Register(const char* name) {
    core::String displayName;
    EXPECT_EQ(displayName.Set(name), core::Error::kNone);
    // The id and description name "Mtest" are fixed, and the expected registration strings are
    // built from them.
    return RegisterMaterialPlugin(1024852, displayName, 0, CountingMaterial::Create, "Mtest", 0);
  }

  // A material whose life the test can watch: it holds host storage of its own.
  class CountingMaterial : public MaterialData {
   public:
    // NewObj places the node data in host memory, which is why Create raises the fake host's live
    // block count to 1.
    static MaterialData* Create() { return NewObj(CountingMaterial); }
    ~CountingMaterial() override { ++destroyed; }
    bool WriteDefaults(HostMaterial* node) override {
      // Two appends make the array take host storage of its own, adding the second live block.
      return node != nullptr && values.Append(1) && values.Append(2);
    }
    static inline int destroyed = 0;
    core::BaseArray<int64_t> values;
  };
};

TEST_F(RegisterMaterialTest, DescriptionIsRegisteredFirstThenTheMaterialWithItsName) {
  // The folder must be kept and the resources loaded, because the description is registered
  // against the loaded resources.
  ASSERT_EQ(KeepModulePath("/plugins/test"), core::Error::kNone);
  ASSERT_TRUE(LoadModuleResources());
  EXPECT_TRUE(Register("Planet Atmosphere"));
  const std::vector<std::string> expected = {"description Mtest",
                                             "material 1024852 Planet Atmosphere"};
  EXPECT_EQ(host.registrations, expected);
  // With the description accepted but the material refused, the host's answer false is passed
  // straight back.
  host.materialAccepted = false;
  EXPECT_FALSE(Register("again"));
}

TEST_F(RegisterMaterialTest, MissingOrRefusingDescriptionLibraryRegistersNothing) {
  host.descriptionAccepted = false;
  EXPECT_FALSE(Register("Refused"));
  // A refused description stops registration before the material is recorded.
  EXPECT_EQ(host.registrations, std::vector<std::string>{"description Mtest"});

  host.registrations.clear();
  host.hasDescriptionLibrary = false;
  EXPECT_FALSE(Register("No library"));
  EXPECT_TRUE(host.registrations.empty());
  // With no description library, FirstLevelId answers 0 even for a non-null id.
  EXPECT_EQ(DescID(reinterpret_cast<const HostDescId*>(intptr_t{2003})).FirstLevelId(), 0);
}

TEST_F(RegisterMaterialTest, HooksCreateAttachAndDestroyTheNodeDataInHostMemory) {
  ASSERT_TRUE(Register("Counting"));
  const HostMaterialHooks& hooks = *host.hooks;
  // The node is only stored and compared, never dereferenced, so any non-null value serves.
  auto* node = reinterpret_cast<HostMaterial*>(intptr_t{0x1000});

  CountingMaterial::destroyed = 0;
  void* data = hooks.Create(host.hookContext);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(host.live.size(), 1u);
  EXPECT_EQ(static_cast<MaterialData*>(data)->GetNode(), nullptr);
  hooks.Attach(data, node);
  EXPECT_EQ(static_cast<MaterialData*>(data)->GetNode(), node);
  EXPECT_TRUE(hooks.WriteDefaults(data, node));
  EXPECT_EQ(host.live.size(), 2u);
  hooks.Destroy(data);
  EXPECT_EQ(CountingMaterial::destroyed, 1);
  // Destroy runs the derived destructor, which frees the array's storage, and then releases the
  // node data itself.
  EXPECT_TRUE(host.live.empty());  // the node data and its array, each once

  // With the fake host's next allocation failing, NewObj yields null and Create passes that null
  // on.
  host.failAfter = 0;
  EXPECT_EQ(hooks.Create(host.hookContext), nullptr);
}

TEST_F(RegisterMaterialTest, HooksAnswerTheBaseBehaviourOfUnchangedOperations) {
  ASSERT_TRUE(Register("Counting"));
  const HostMaterialHooks& hooks = *host.hooks;
  void* data = hooks.Create(host.hookContext);
  ASSERT_NE(data, nullptr);
  HostInitRenderRecord irs{};
  HostVolumeData vd{};
  // A non-zero transparency lets the test see whether the base shading operations write to vd.
  vd.trans = HostVector{0.5, 0.5, 0.5};

  EXPECT_TRUE(hooks.Message(data, nullptr, HOST_MESSAGE_UPDATE_DERIVED_VALUES, nullptr));
  const auto* id = reinterpret_cast<const HostDescId*>(intptr_t{1002});
  EXPECT_TRUE(hooks.IsParameterEnabled(data, nullptr, id, nullptr, 0, nullptr));
  EXPECT_EQ(hooks.RenderInfo(data, nullptr), 0u);
  EXPECT_EQ(hooks.BeginRender(data, nullptr, &irs), INITRENDERRESULT_OK);
  // A null render record yields the unknown-error result before the material is reached.
  EXPECT_EQ(hooks.BeginRender(data, nullptr, nullptr), INITRENDERRESULT_UNKNOWNERROR);
  hooks.EndRender(data, nullptr);
  hooks.ShadeSurface(data, nullptr, &vd);
  hooks.ShadeTransparency(data, nullptr, &vd);
  hooks.ShadeVolume(data, nullptr, &vd);
  EXPECT_EQ(vd.trans.x, 0.5);  // the base shades nothing
  hooks.Destroy(data);
}

}  // namespace
