// minihost: the stand-in host.
//   minihost [--host-name <number>=<text>]... describe <plugins-folder> [<plugin id>]
//   minihost [--host-name <number>=<text>]... render <plugins-folder> <scene.json> <out.png>
//            [--threads N]
//   minihost [--host-name <number>=<text>]... preview <plugins-folder> <out.png>
//            [--scene 0|1|2] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/message_text.h"
#include "cli/describe.h"
#include "cli/preview_command.h"
#include "cli/render_command.h"

namespace {

using minihost::EscapedForMessage;

// Printed after the reason on every usage error, and alone on standard output for --help.
constexpr const char* kUsage =
    "usage: minihost [--host-name <number>=<text>]... describe <plugins-folder> [<plugin id>]\n"
    "       minihost [--host-name <number>=<text>]... render <plugins-folder> <scene.json> "
    "<out.png> [--threads N]\n"
    "       minihost [--host-name <number>=<text>]... preview <plugins-folder> <out.png> "
    "[--scene 0|1|2] [--size WxH]\n"
    "         (scene 2: from space, the default; 1: low orbit; 0: the ground; size 160x120)\n";
// The highest count --threads accepts; 0 never comes from the command line, only as the default.
constexpr int32_t kMaxThreads = 1024;
// The largest width or height --size accepts.
constexpr int32_t kMaxImageSide = 16384;  // pixels

// Exit code 2 keeps usage mistakes apart from command failures, which answer 1.
int UsageError(const std::string& reason) {
  std::fprintf(stderr, "minihost: %s\n%s", reason.c_str(), kUsage);
  return 2;
}

// A whole decimal 32-bit integer, or nothing.
std::optional<int32_t> ParseInt32(const std::string& text) {
  // strtoll would read an empty string as 0 with nothing left over, so empty text is rejected
  // first.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Rejects trailing text ("12abc") and values outside 32 bits ("2147483648"); strtoll's saturated
  // results also fall outside that range.
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// "WxH" with each side from 1 to kMaxImageSide, or nothing.
std::optional<std::pair<int32_t, int32_t>> ParseSize(const std::string& text) {
  // Splits at the first 'x': "160x120" gives 160 and 120, while "160x120x5" fails because "120x5"
  // is not a whole number.
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const std::optional<int32_t> width = ParseInt32(text.substr(0, x));
  const std::optional<int32_t> height = ParseInt32(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxImageSide ||
      *height > kMaxImageSide)
    return std::nullopt;
  return std::make_pair(*width, *height);
}

int RunProgram(int argc, char** argv) {
  minihost::HostConfig config;
  std::vector<std::string> words;
  std::optional<int32_t> threads;
  std::optional<int32_t> scene;
  std::optional<std::pair<int32_t, int32_t>> size;
  // Options may stand anywhere among the words; every other argument is kept in order, the first
  // being the command. A repeated option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--host-name") {
      // The pre-increment moves past the option to its value, and reaching argc means the value is
      // missing.
      if (++i == argc) return UsageError("--host-name needs <number>=<text>");
      const std::string setting = argv[i];
      const size_t equals = setting.find('=');
      const std::optional<int32_t> number =
          ParseInt32(equals == std::string::npos ? "" : setting.substr(0, equals));
      if (!number) {
        return UsageError("--host-name needs <number>=<text>, found '" +
                          EscapedForMessage(setting) + "'");
      }
      // "3=Cube" gives number 3 and text "Cube"; the text is everything after the first '=', and
      // may be empty.
      config.hostNames[*number] = setting.substr(equals + 1);
    } else if (arg == "--threads") {
      if (++i == argc) return UsageError("--threads needs a count");
      threads = ParseInt32(argv[i]);
      if (!threads || *threads < 1 || *threads > kMaxThreads)
        return UsageError("--threads needs a count from 1 to " + std::to_string(kMaxThreads) +
                          ", found '" + EscapedForMessage(argv[i]) + "'");
    } else if (arg == "--scene") {
      if (++i == argc) return UsageError("--scene needs 0, 1 or 2");
      scene = ParseInt32(argv[i]);
      if (!scene || *scene < 0 || *scene > 2)
        return UsageError("--scene needs 0, 1 or 2, found '" + EscapedForMessage(argv[i]) + "'");
    } else if (arg == "--size") {
      if (++i == argc) return UsageError("--size needs WxH");
      size = ParseSize(argv[i]);
      if (!size)
        return UsageError("--size needs WxH with each side from 1 to " +
                          std::to_string(kMaxImageSide) + ", found '" +
                          EscapedForMessage(argv[i]) + "'");
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return UsageError("no command");
  // Checked before dispatch so render and describe reject preview's options.
  if (words[0] != "preview" && (scene || size))
    return UsageError("--scene and --size are options of preview");
  if (words[0] == "render") {
    if (words.size() != 4) return UsageError("render takes a plug-ins folder, a scene file and a PNG file");
    minihost::RenderRequest request;
    request.pluginsFolder = words[1];
    request.scene = words[2];
    request.output = words[3];
    // An absent --threads becomes 0, which the render request reads as the scene's own setting.
    request.threads = threads.value_or(0);
    return minihost::RenderScene(request, std::move(config));
  }
  // Reached only by commands other than render, which has already returned.
  if (threads) return UsageError("--threads is an option of render");
  if (words[0] == "preview") {
    if (words.size() != 3) return UsageError("preview takes a plug-ins folder and a PNG file");
    minihost::PreviewRequest request;
    request.pluginsFolder = words[1];
    request.output = words[2];
    request.scene = scene;
    if (size) std::tie(request.width, request.height) = *size;
    return minihost::RenderPreview(request, std::move(config));
  }
  if (words[0] == "describe") {
    if (words.size() < 2 || words.size() > 3) return UsageError("describe takes a plug-ins folder and an optional plug-in id");
    std::optional<int32_t> pluginId;
    // The assignment inside the condition both parses the id and tests whether the parse
    // succeeded.
    if (words.size() == 3 && !(pluginId = ParseInt32(words[2])))
      return UsageError("'" + EscapedForMessage(words[2]) + "' is not a plug-in id");
    return minihost::Describe(words[1], pluginId, std::move(config), std::cout);
  }
  return UsageError("unknown command '" + EscapedForMessage(words[0]) + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunProgram(argc, argv);
  } catch (const std::bad_alloc&) {  // the commands catch their own; this is the arguments'
    std::fputs("minihost: out of memory while reading the arguments\n", stderr);
    return 1;
  }
}
