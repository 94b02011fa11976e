/*
 * Wraps the host's resource and document function tables so that a test can count resource loads
 * and host-name queries and keep the last document render, and adds temporary folders and file
 * helpers. Watched points a single file-wide pointer at the caller's HostWatch and swaps the
 * wrapped tables into the configuration. Each wrapper forwards every call to the real table and
 * records only while a watch is set. StopWatching clears the pointer only if it still names that
 * watch, so stopping an older watch after a newer Watched leaves the newer one in place.
 */
#include "host_test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "tables/tables.h"

namespace minihost::testing {

HostConfig QuietConfig() {
  HostConfig config;
  config.echoReports = false;
  return config;
}

namespace {

// The one watch now recording, or null; every wrapper checks it, so calls made after StopWatching
// still reach the real table unrecorded.
HostWatch* watching = nullptr;

HostResources* WatchedLoad(const char* modulePath) {
  if (watching != nullptr) ++watching->resourceLoads;
  return kResourceTable.Load(modulePath);
}

const char* WatchedHostName(int32_t number) {
  if (watching != nullptr) ++watching->hostNameQueries;
  return kResourceTable.HostName(number);
}

int32_t WatchedRenderDocument(HostDocument* doc, const HostContainer* settings, void* progress,
                              void* privateData, HostBitmap* bitmap, uint32_t flags,
                              HostThread* thread, void* outputs) {
  // A render with null settings is forwarded but not recorded; otherwise the settings are kept by
  // value in the watch, together with the flags and the thread.
  if (watching != nullptr && settings != nullptr)
    watching->lastDocumentRender = HostWatch::DocumentRender{*settings, flags, thread};
  return kDocumentTable.RenderDocument(doc, settings, progress, privateData, bitmap, flags,
                                       thread, outputs);
}

// Built once from the real table, with only Load and HostName replaced; every other entry stays
// the host's own.
const HostResourceTable kWatchedResourceTable = [] {
  HostResourceTable table = kResourceTable;
  table.Load = WatchedLoad;
  table.HostName = WatchedHostName;
  return table;
}();

const HostDocumentTable kWatchedDocumentTable = [] {
  HostDocumentTable table = kDocumentTable;
  table.RenderDocument = WatchedRenderDocument;
  return table;
}();

}  // namespace

HostConfig Watched(HostConfig config, HostWatch& watch) {
  // File-wide state: a second Watched replaces the first watch rather than adding to it.
  watching = &watch;
  config.resourceTable = &kWatchedResourceTable;
  config.documentTable = &kWatchedDocumentTable;
  return config;
}

void StopWatching(const HostWatch& watch) {
  if (watching == &watch) watching = nullptr;
}

TempFolder::TempFolder() {
  // The process id keeps separate test processes apart, and the atomic serial keeps folders of one
  // process apart; remove_all clears anything left under the same name by an earlier run.
  static std::atomic<int> serial{0};
  path_ = fs::temp_directory_path() /
          ("minihost-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code overload keeps the destructor from throwing if removal fails.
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
  // Parent folders are created first, so a file can be written into a module folder that does not
  // exist yet.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace minihost::testing
