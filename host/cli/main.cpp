// minihost: the stand-in host.
//   minihost [--host-name <number>=<text>]... describe <plugins-folder> [<plugin id>]
//   minihost [--host-name <number>=<text>]... render <plugins-folder> <scene.json> <out.png>
//            [--threads N]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/describe.h"
#include "cli/render_command.h"

namespace {

constexpr const char* kUsage =
    "usage: minihost [--host-name <number>=<text>]... describe <plugins-folder> [<plugin id>]\n"
    "       minihost [--host-name <number>=<text>]... render <plugins-folder> <scene.json> "
    "<out.png> [--threads N]\n";
constexpr int32_t kMaxThreads = 1024;

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "minihost: %s\n%s", reason.c_str(), kUsage);
  return 2;
}

// A whole decimal 32-bit integer, or nothing.
std::optional<int32_t> ParseInt32(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

int main(int argc, char** argv) {
  minihost::HostConfig config;
  std::vector<std::string> words;
  std::optional<int32_t> threads;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--host-name") {
      if (++i == argc) return UsageError("--host-name needs <number>=<text>");
      const std::string setting = argv[i];
      const size_t equals = setting.find('=');
      const std::optional<int32_t> number =
          ParseInt32(equals == std::string::npos ? "" : setting.substr(0, equals));
      if (!number) return UsageError("--host-name needs <number>=<text>, found '" + setting + "'");
      config.hostNames[*number] = setting.substr(equals + 1);
    } else if (arg == "--threads") {
      if (++i == argc) return UsageError("--threads needs a count");
      threads = ParseInt32(argv[i]);
      if (!threads || *threads < 1 || *threads > kMaxThreads)
        return UsageError("--threads needs a count from 1 to " + std::to_string(kMaxThreads) +
                          ", found '" + argv[i] + "'");
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return UsageError("no command");
  if (words[0] == "render") {
    if (words.size() != 4) return UsageError("render takes a plug-ins folder, a scene file and a PNG file");
    minihost::RenderRequest request;
    request.pluginsFolder = words[1];
    request.scene = words[2];
    request.output = words[3];
    request.threads = threads.value_or(0);
    return minihost::RenderScene(request, std::move(config));
  }
  if (threads) return UsageError("--threads is an option of render");
  if (words[0] == "describe") {
    if (words.size() < 2 || words.size() > 3) return UsageError("describe takes a plug-ins folder and an optional plug-in id");
    std::optional<int32_t> pluginId;
    if (words.size() == 3 && !(pluginId = ParseInt32(words[2])))
      return UsageError("'" + words[2] + "' is not a plug-in id");
    return minihost::Describe(words[1], pluginId, std::move(config), std::cout);
  }
  return UsageError("unknown command '" + words[0] + "'");
}
