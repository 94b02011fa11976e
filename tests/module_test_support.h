// A fixture over a fresh copy of the built atmosphere module folder, loaded by a host of the
// test's configuration and driven through its entry.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host_test_support.h"
#include "settings_keys.h"

namespace minihost::testing {

using namespace scattering::settings_keys;

constexpr int32_t kAtmosphereId = 1024852;

class AtmosphereModuleTest : public ::testing::Test {
 protected:
  AtmosphereModuleTest();
  ~AtmosphereModuleTest() override;
  // A test in which the module broke the rule of a host operation fails.
  void TearDown() override;

  const fs::path& Folder() const { return folder_; }
  fs::path PluginsFolder() const { return temp_.Path() / "plugins"; }

  // Creates the host, watched (watch()), and opens the module copy (its record resolved, no
  // request sent).
  void Open(HostConfig config = QuietConfig());
  // Open, then request 1, message 1 and request 2 as the loader sends them.
  void OpenAndStart(HostConfig config = QuietConfig());

  int32_t Request(int32_t request, void* p1 = nullptr, void* p2 = nullptr);
  int32_t SystemStart();  // request 1 with the host's root and the module's folder
  int32_t Message(int32_t id);

  Host& host() { return *host_; }
  const HostWatch& watch() const { return watch_; }
  Module& module() { return *module_; }

 private:
  HostWatch watch_;
  TempFolder temp_;
  fs::path folder_;
  std::unique_ptr<Host> host_;
  Module* module_ = nullptr;
};

// A material of the atmosphere kind, destroyed with the fixture's host if not before.
HostMaterial* CreateAtmosphere(Host& host);

}  // namespace minihost::testing
