// `minihost render` end to end: the program run as a user runs it.
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "scene_render_support.h"

namespace minihost::testing {
namespace {

// Holds the outcome of one run: exitCode stays -1 unless the shell status shows a normal exit, and
// errorLines holds standard error split into lines with any trailing carriage return dropped.
struct ProgramRun {
  int exitCode = -1;
  std::vector<std::string> errorLines;
};

// The shell's quoting of one word, its null device, and a program's exit code from the
// shell's status (cmd.exe on Windows, sh elsewhere).
#if defined(_WIN32)
std::string Quoted(const std::string& word) { return "\"" + word + "\""; }
constexpr const char* kNullDevice = "NUL";
int ExitCode(int status) { return status; }
#else
// sh passes everything between single quotes literally, so an argument with a tab, such as "1\t2",
// reaches the program unchanged.
std::string Quoted(const std::string& word) { return "'" + word + "'"; }
constexpr const char* kNullDevice = "/dev/null";
// A program killed by a signal has no exit status, so it counts as -1, which none of the tests
// expect.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
#endif

// Runs minihost with the arguments (each quoted), standard error kept in a file.
ProgramRun RunMinihost(const std::vector<std::string>& arguments, const fs::path& folder) {
  const fs::path errors = folder / "stderr.txt";
  // make_preferred turns the separators into the platform's own, so cmd.exe accepts the program
  // path.
  std::string command = Quoted(fs::path(MINIHOST_PROGRAM).make_preferred().string());
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  // Standard output is thrown away; only standard error is kept, in a file inside the test's
  // folder.
  command += " 2>" + Quoted(errors.string()) + " >" + kNullDevice;
#if defined(_WIN32)
  command = "\"" + command + "\"";  // cmd /c strips the outer pair of quotes
#endif
  // On POSIX the value from std::system is a wait status, not the exit code, so ExitCode decodes
  // it.
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = ExitCode(status);
  // A run that writes nothing to standard error leaves an empty file, which gives no lines at all.
  std::istringstream text(ReadText(errors));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // Windows text mode
    run.errorLines.push_back(line);
  }
  return run;
}

TEST(RenderCommand, WritesThePngOfTheScene) {
  TempFolder folder;
  const fs::path png = folder.Path() / "planet.png";
  const ProgramRun run = RunMinihost({"render", kPluginsFolder.string(),
                               (kScenesFolder / "planet_from_space.json").string(), png.string(),
                               "--threads", "2"},
                              folder.Path());
  EXPECT_EQ(run.exitCode, 0);
  // gtest builds the streamed message only when the check fails, so front() is read only when at
  // least one line exists.
  EXPECT_TRUE(run.errorLines.empty()) << run.errorLines.front();  // no leak report either
  const std::string bytes = ReadText(png);
  // More than 24 bytes are needed so the width and height, bytes 16 to 23, can be read.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The 8-byte signature and the IHDR chunk's length and type come before these bytes, which hold
  // the width and then the height as big-endian 32-bit values: 0x40 is 64 and 0x30 is 48.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x40\0\0\0\x30", 8));  // 64 x 48
}

struct BadScene {
  const char* what;
  std::string text;
  const char* error;  // after "<file>:"
};

TEST(RenderCommand, ABadSceneGivesOneErrorLineAndNoImage) {
  const std::string good = ReadText(kScenesFolder / "ground_noon.json");
  // The second case swaps the first "1024852" in the good scene, seven characters, for "1234",
  // which the expected message then names.
  const BadScene cases[] = {
      {"syntax", "{\n  \"render\": {\"width\": 4,,}\n}", "2: "},
      {"unknown plug-in",
       std::string(good).replace(good.find("1024852"), 7, "1234"),
       "5: material \"Atmosphere\": no material plug-in with id 1234 is registered"},
      {"setting of the wrong type", WithAtmosphereSettings(good, R"("1005": [1, 2, 3])"),
       "5: material \"Atmosphere\": setting 1005 must be a number"},
  };
  for (const BadScene& bad : cases) {
    TempFolder folder;
    const fs::path scene = folder.Path() / "scene.json";
    const fs::path png = folder.Path() / "out.png";
    WriteText(scene, bad.text);
    const ProgramRun run = RunMinihost({"render", kPluginsFolder.string(), scene.string(), png.string()},
                                folder.Path());
    // Scene errors exit with 1, while usage errors exit with 2.
    EXPECT_EQ(run.exitCode, 1) << bad.what;
    ASSERT_EQ(run.errorLines.size(), 1u) << bad.what;
    // rfind with a start of 0 tests only for a prefix, so the syntax case checks the file name and
    // "2: " and nothing after them.
    EXPECT_EQ(run.errorLines[0].rfind(scene.string() + ":" + bad.error, 0), 0u)
        << bad.what << ": " << run.errorLines[0];
    EXPECT_FALSE(fs::exists(png)) << bad.what;
  }
}

TEST(RenderCommand, RefusesABadThreadCountOrAMissingArgument) {
  TempFolder folder;
  const std::string scene = (kScenesFolder / "ground_noon.json").string();
  const std::string png = (folder.Path() / "out.png").string();
  // The cases are a thread count of zero, a count that is not a number, and a missing output path;
  // each must exit with 2 and leave no image.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"render", kPluginsFolder.string(), scene, png, "--threads", "0"},
           {"render", kPluginsFolder.string(), scene, png, "--threads", "many"},
           {"render", kPluginsFolder.string(), scene}}) {
    const ProgramRun run = RunMinihost(arguments, folder.Path());
    EXPECT_EQ(run.exitCode, 2) << arguments.back();
    EXPECT_FALSE(fs::exists(png));
  }
}

TEST(RenderCommand, AnArgumentEchoedInTheUsageErrorIsEscaped) {
  TempFolder folder;
  const ProgramRun run = RunMinihost({"render", "p", "s.json", "o.png", "--threads", "1\t2"},
                                     folder.Path());
  EXPECT_EQ(run.exitCode, 2);
  ASSERT_FALSE(run.errorLines.empty());
  // The tab comes back as backslash-t inside single quotes, and only the first error line is
  // compared.
  EXPECT_EQ(run.errorLines.front(),
            "minihost: --threads needs a count from 1 to 1024, found '1\\t2'");
}

}  // namespace
}  // namespace minihost::testing
