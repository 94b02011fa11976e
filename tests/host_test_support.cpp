#include "host_test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace minihost::testing {

HostConfig QuietConfig() {
  HostConfig config;
  config.echoReports = false;
  return config;
}

TempFolder::TempFolder() {
  static std::atomic<int> serial{0};
  path_ = fs::temp_directory_path() /
          ("minihost-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path CopyModuleFolder(const fs::path& moduleFolder, const fs::path& pluginsFolder) {
  const fs::path copy = pluginsFolder / moduleFolder.filename();
  fs::create_directories(pluginsFolder);
  fs::copy(moduleFolder, copy, fs::copy_options::recursive);
  return copy;
}

std::string ReadText(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace minihost::testing
