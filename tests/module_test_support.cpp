/*
 * Runs the atmosphere fixture over a private copy of the built module folder, made by the
 * constructor under a temporary plugins folder. Open builds a host whose configuration is wrapped
 * by Watched around watch_, then opens that copy, and OpenAndStart adds the module start. Request,
 * SystemStart and Message forward entry calls to the opened module, so they need Open first.
 * TearDown fails the test on host contract faults.
 */
#include "module_test_support.h"

namespace minihost::testing {

AtmosphereModuleTest::AtmosphereModuleTest()
    : folder_(CopyModuleFolder(kPluginsFolder / "atmosphere", temp_.Path() / "plugins")) {}

AtmosphereModuleTest::~AtmosphereModuleTest() {
  // The host, built over watch_, is destroyed before StopWatching is called on that watch.
  host_.reset();
  StopWatching(watch_);
}

void AtmosphereModuleTest::TearDown() {
  if (host_ != nullptr) {
    EXPECT_EQ(host_->ContractFaults(), 0) << "the module broke a host contract";
  }
}

void AtmosphereModuleTest::Open(HostConfig config) {
  host_.reset();  // one host at a time
  // The watch is reset with each new host, so its counts start from zero for that host.
  watch_ = HostWatch();
  host_ = std::make_unique<Host>(Watched(std::move(config), watch_));
  module_ = host_->Modules().Open(folder_);
  ASSERT_NE(module_, nullptr) << "the module copy does not open";
}

void AtmosphereModuleTest::OpenAndStart(HostConfig config) {
  Open(std::move(config));
  ASSERT_TRUE(host_->Modules().Start(*module_));
}

int32_t AtmosphereModuleTest::Request(int32_t request, void* p1, void* p2) {
  return host_->Modules().Call(*module_, request, p1, p2);
}

int32_t AtmosphereModuleTest::SystemStart() {
  return Request(HOST_REQUEST_SYSTEM_START, const_cast<HostApiRoot*>(host_->Root()),
                 const_cast<char*>(module_->path.c_str()));
}

int32_t AtmosphereModuleTest::Message(int32_t id) {
  // The message id travels as the value of the pointer argument, not as a pointer to data.
  return Request(HOST_REQUEST_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
}

HostMaterial* CreateAtmosphere(Host& host) { return host.CreateMaterial(kAtmosphereId); }

}  // namespace minihost::testing
