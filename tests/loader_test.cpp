// Loading module folders: broken modules are reported by name with the reason and left out,
// and the blocks a module leaves are reported by location when it ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "host_test_support.h"
#include "modules/shared_library.h"

namespace minihost::testing {
namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const Module* FindModule(Host& host, const std::string& name) {
  for (const auto& module : host.Modules().Modules())
    if (module->name == name) return module.get();
  return nullptr;
}

TEST(Loader, ReportsEachBrokenModuleAndStartsTheOthers) {
  TempFolder temp;
  const fs::path plugins = temp.Path() / "plugins";
  for (const char* variant : {"fixture_leaky", "fixture_no_record", "fixture_no_entry",
                              "fixture_unknown_dependency", "fixture_failing_start"})
    CopyModuleFolder(kFixturePluginsFolder / variant, plugins);
  WriteText(plugins / "garbage" / (std::string("garbage") + kModuleExtension),
            "not a shared library");
  WriteText(plugins / "notes" / "readme.txt", "a folder without a library is no module");

  Host host(QuietConfig());
  EXPECT_EQ(host.Modules().LoadPlugins(plugins), 5);

  const std::vector<std::string> lines = host.Reporter().Lines();
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_TRUE(Contains(lines, "minihost: fixture_no_record: no module record g_privateBinary"));
  EXPECT_TRUE(Contains(lines, "minihost: fixture_no_entry: no entry c4d_main"));
  EXPECT_TRUE(Contains(lines, "minihost: fixture_unknown_dependency: unknown dependency "
                              "net.example.unknown.framework"));
  EXPECT_TRUE(Contains(lines, "minihost: fixture_failing_start: start answered 0"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("minihost: garbage: cannot be opened: ", 0) == 0;
  }));

  // The module whose start failed was ended; the good one runs on.
  const Module* failing = FindModule(host, "fixture_failing_start");
  ASSERT_NE(failing, nullptr);
  EXPECT_TRUE(failing->closed);
  EXPECT_EQ(failing->ends, failing->systemStarts);
  const Module* leaky = FindModule(host, "fixture_leaky");
  ASSERT_NE(leaky, nullptr);
  EXPECT_FALSE(leaky->closed);
  EXPECT_TRUE(leaky->record->resolved);
}

// A module file cut short would fault inside the operating system's loader when it maps the
// missing part; each such copy is reported as not loadable, and the whole module beside them
// loads and starts.
TEST(Loader, AModuleFileCutShortIsReportedAndTheOthersLoad) {
  TempFolder temp;
  const fs::path plugins = temp.Path() / "plugins";
  const fs::path sound = CopyModuleFolder(kFixturePluginsFolder / "fixture_leaky", plugins);
  const std::string whole = ReadText(sound / (std::string("fixture_leaky") + kModuleExtension));
  struct Cut {
    size_t bytes;
    const char* reason;
  };
#if defined(_WIN32)
  // The system's loader gives its own reason for a file cut short.
  const Cut cuts[] = {{40, ""}, {100, ""}, {4160, ""}, {11000, ""}};
#else
  // The linker lays this small module out in pages: headers, code from byte 4096 on, read-only
  // data from 8192 on, then the writable data; the section headers come last.
  const Cut cuts[] = {
      {40, "not an ELF file"},  // within the file header
      {100, "the file is cut short: its program headers end past its 100 bytes"},
      {4160, "the file is cut short: a loadable segment ends at byte "},   // within the code
      {11000, "the file is cut short: a loadable segment ends at byte "},  // before the data
  };
#endif
  for (const Cut& cut : cuts)
    WriteText(plugins / ("cut_" + std::to_string(cut.bytes)) / (std::string("cut") + kModuleExtension),
              whole.substr(0, cut.bytes));

  Host host(QuietConfig());
  EXPECT_EQ(host.Modules().LoadPlugins(plugins), 4);
  const std::vector<std::string> lines = host.Reporter().Lines();
  EXPECT_EQ(lines.size(), 4u);
  for (const Cut& cut : cuts) {
    const std::string start =
        "minihost: cut_" + std::to_string(cut.bytes) + ": cannot be opened: " + cut.reason;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(start, 0) == 0; }))
        << start;
  }
  const Module* leaky = FindModule(host, "fixture_leaky");
  ASSERT_NE(leaky, nullptr);
  EXPECT_FALSE(leaky->closed);
  EXPECT_EQ(leaky->systemStarts, 1);
}

TEST(Loader, EndReportsTheBlocksAModuleLeftByLocation) {
  TempFolder temp;
  const fs::path plugins = temp.Path() / "plugins";
  CopyModuleFolder(kFixturePluginsFolder / "fixture_leaky", plugins);
  Host host(QuietConfig());
  ASSERT_EQ(host.Modules().LoadPlugins(plugins), 0);
  EXPECT_EQ(host.Allocator().LiveBlocks().size(), 1u);

  host.Modules().EndAll();
  EXPECT_EQ(host.Reporter().Lines(),
            std::vector<std::string>{"leak: 24 bytes from fixture_module.cpp:42"});
  EXPECT_TRUE(host.Allocator().LiveBlocks().empty());
}

// An entry of the plug-ins folder that cannot be read (a link that leads to itself) is
// reported by path with the reason, and the other modules load.
TEST(Loader, AnUnreadableModuleFolderIsReportedAndTheOthersLoad) {
  TempFolder temp;
  const fs::path plugins = temp.Path() / "plugins";
  CopyModuleFolder(kFixturePluginsFolder / "fixture_leaky", plugins);
  const fs::path loop = plugins / "loop";
  std::error_code code;
  fs::create_directory_symlink(loop, loop, code);
  if (code) GTEST_SKIP() << "no symbolic links here: " << code.message();
  (void)fs::is_directory(loop, code);
  if (!code) GTEST_SKIP() << "this file system gives the looping link a type";
  Host host(QuietConfig());
  EXPECT_EQ(host.Modules().LoadPlugins(plugins), 1);
  const std::vector<std::string> lines = host.Reporter().Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("minihost: " + loop.string() + ": cannot be read (", 0), 0u) << lines[0];
  const Module* leaky = FindModule(host, "fixture_leaky");
  ASSERT_NE(leaky, nullptr);
  EXPECT_FALSE(leaky->closed);
}

TEST(Loader, AMissingPluginsFolderIsAFailure) {
  TempFolder temp;
  Host host(QuietConfig());
  EXPECT_EQ(host.Modules().LoadPlugins(temp.Path() / "absent"), 1);
  EXPECT_EQ(host.Reporter().Lines().size(), 1u);
}

}  // namespace
}  // namespace minihost::testing
