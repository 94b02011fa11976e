// A module whose resource folder has one bad or missing file: one line names the file, line
// and reason, message 1 answers false, and the module runs on without resources.
#include "module_test_support.h"

#include <algorithm>

namespace minihost::testing {
namespace {

struct Breakage {
  const char* name;
  const char* file;      // under res/
  const char* find;      // text replaced ...
  const char* replace;   // ... by this; a null `find` deletes the file
  const char* reason;
};

// The line (from 1) on which `text` first holds `part`.
int LineOf(const std::string& text, const std::string& part) {
  const size_t at = text.find(part);
  return at == std::string::npos ? -1 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

class BrokenResourcesTest : public AtmosphereModuleTest,
                            public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenResourcesTest, AreReportedOnOneLineAndTheModuleLoadsWithout) {
  const Breakage& breakage = GetParam();
  const fs::path file = (Folder() / "res" / breakage.file).make_preferred();
  int line = 0;
  if (breakage.find == nullptr) {
    fs::remove(file);
  } else {
    std::string text = ReadText(file);
    line = LineOf(text, breakage.find);
    ASSERT_GT(line, 0) << "the resource file no longer holds '" << breakage.find << "'";
    WriteText(file, text.replace(text.find(breakage.find), std::string(breakage.find).size(),
                                 breakage.replace));
  }

  OpenAndStart();
  EXPECT_EQ(host().Reporter().Lines(),
            std::vector<std::string>{file.string() + ":" + std::to_string(line) + ": " +
                                     breakage.reason});
  EXPECT_EQ(module().messageOneAnswer, -1);
  EXPECT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), -1);  // the first outcome, without loading again
  EXPECT_EQ(watch().resourceLoads, 1);
  EXPECT_TRUE(host().Registry().Materials().empty());
}

INSTANTIATE_TEST_SUITE_P(
    OneFileBroken, BrokenResourcesTest,
    ::testing::Values(
        Breakage{"DescriptionSyntax", "description/Mplanetatmosphere.res", "LONG ATMOSPHERE_STEPS { MIN 2;",
                 "LONG ATMOSPHERE_STEPS { MIN 2", "expected ';', found 'MAX'"},
        Breakage{"DescriptionLimits", "description/Mplanetatmosphere.res", "LONG ATMOSPHERE_STEPS { MIN 2;",
                 "LONG ATMOSPHERE_STEPS { MIN 300;", "MIN 300 is above MAX 256"},
        Breakage{"DescriptionSymbol", "description/Mplanetatmosphere.res", "REAL ATMOSPHERE_RADIUS ",
                 "REAL ATMOSPHERE_RADIUS_MILES ", "unknown symbol 'ATMOSPHERE_RADIUS_MILES'"},
        Breakage{"StringTableText", "strings_en-US/c4d_strings.str", "IDS_NAME \"", "IDS_NAME ",
                 "text is not closed"},
        Breakage{"DescriptionLabels", "strings_en-US/description/Mplanetatmosphere.str", "ATMOSPHERE_CENTER \"",
                 "ATMOSPHERE_CENTRE \"", "unknown symbol 'ATMOSPHERE_CENTRE'"},
        Breakage{"SymbolHeader", "c4d_symbols.h", "IDS_SCENE_PREVIEW = 8", "IDS_NAME = 8", "'IDS_NAME' is declared twice"},
        Breakage{"MissingIds", "description/Mplanetatmosphere.h", nullptr, nullptr,
                 "the file is missing"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minihost::testing
