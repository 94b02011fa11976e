// The built Windows module as the system's loader sees it: an x86-64 DLL that imports only
// KERNEL32.dll and the C runtime DLL (the C++ runtime, libgcc and the thread library linked
// in), takes exp and pow from the C runtime DLL, and exports exactly the entry and the module
// record. Read from the file's own PE tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace minihost::testing {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The parts of a PE32+ image file that the loader reads for imports and exports. Every read
// is checked against the file's size; a bad offset sets `bad` and reads as 0 or "".
class PeImage {
 public:
  explicit PeImage(std::string bytes) : bytes_(std::move(bytes)) {
    if (U16(0) != 0x5a4d) { Bad("no MZ header"); return; }
    const uint32_t pe = U32(0x3c);
    if (U32(pe) != 0x00004550) { Bad("no PE signature"); return; }
    machine = U16(pe + 4);
    const uint32_t sectionCount = U16(pe + 6);
    const uint32_t optionalSize = U16(pe + 20);
    characteristics = U16(pe + 22);
    const uint32_t optional = pe + 24;
    if (U16(optional) != 0x20b) { Bad("not a PE32+ image"); return; }
    const uint32_t directoryCount = U32(optional + 108);
    for (uint32_t i = 0; i < directoryCount && i < 16; ++i)
      directories_.push_back({U32(optional + 112 + 8 * i), U32(optional + 116 + 8 * i)});
    for (uint32_t i = 0, at = optional + optionalSize; i < sectionCount; ++i, at += 40)
      sections_.push_back({U32(at + 12), std::max(U32(at + 8), U32(at + 16)), U32(at + 20)});
  }

  // Imported function names by DLL name (ordinal imports as "#<ordinal>").
  std::map<std::string, std::vector<std::string>> Imports() {
    std::map<std::string, std::vector<std::string>> imports;
    for (uint32_t entry = Offset(Directory(1)); entry != 0 && !bad; entry += 20) {
      const uint32_t lookup = U32(entry) != 0 ? U32(entry) : U32(entry + 16);
      if (U32(entry + 12) == 0) break;  // the zero entry ends the table
      std::vector<std::string>& names = imports[Text(Offset(U32(entry + 12)))];
      for (uint32_t thunk = Offset(lookup); thunk != 0 && !bad; thunk += 8) {
        const uint64_t value = U64(thunk);
        if (value == 0) break;
        if (value >> 63) names.push_back("#" + std::to_string(value & 0xffff));
        else names.push_back(Text(Offset(static_cast<uint32_t>(value)) + 2));  // past the hint
      }
    }
    return imports;
  }

  std::set<std::string> ExportNames() {
    std::set<std::string> names;
    const uint32_t table = Offset(Directory(0));
    if (table == 0) return names;
    const uint32_t count = U32(table + 24), addresses = Offset(U32(table + 32));
    for (uint32_t i = 0; i < count && !bad; ++i) names.insert(Text(Offset(U32(addresses + 4 * i))));
    return names;
  }

  uint32_t ExportedFunctionCount() {
    const uint32_t table = Offset(Directory(0));
    return table == 0 ? 0 : U32(table + 20);
  }

  uint32_t Directory(size_t index) const {
    return index < directories_.size() ? directories_[index].rva : 0;
  }

  bool bad = false;
  std::string reason;
  uint16_t machine = 0;
  uint16_t characteristics = 0;

 private:
  struct DataDirectory { uint32_t rva, size; };
  struct Section { uint32_t rva, size, fileOffset; };

  void Bad(const char* why) {
    if (!bad) reason = why;
    bad = true;
  }
  bool Has(uint64_t at, uint64_t size) {
    if (at + size <= bytes_.size()) return true;
    Bad("offset past the end of the file");
    return false;
  }
  uint64_t Read(uint64_t at, int size) {
    if (!Has(at, static_cast<uint64_t>(size))) return 0;
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(bytes_[static_cast<size_t>(at) + i]);
    return value;
  }
  uint16_t U16(uint64_t at) { return static_cast<uint16_t>(Read(at, 2)); }
  uint32_t U32(uint64_t at) { return static_cast<uint32_t>(Read(at, 4)); }
  uint64_t U64(uint64_t at) { return Read(at, 8); }
  std::string Text(uint32_t at) {
    std::string text;
    while (Has(at, 1) && bytes_[at] != '\0') text += bytes_[at++];
    return text;
  }
  // The file offset of a relative virtual address; 0 for none.
  uint32_t Offset(uint32_t rva) {
    if (rva == 0) return 0;
    for (const Section& section : sections_)
      if (rva >= section.rva && rva - section.rva < section.size)
        return section.fileOffset + (rva - section.rva);
    Bad("address outside every section");
    return 0;
  }

  std::string bytes_;
  std::vector<DataDirectory> directories_;
  std::vector<Section> sections_;
};

TEST(ModuleDllTables, ImportsOnlyKernel32AndTheCRuntimeWithItsExpAndPow) {
  const fs::path library = kPluginsFolder / "atmosphere" / "atmosphere.xdl64";
  ASSERT_TRUE(fs::exists(library));
  PeImage image(ReadText(library));
  ASSERT_FALSE(image.bad) << image.reason;
  EXPECT_EQ(image.machine, 0x8664);                   // x86-64
  EXPECT_NE(image.characteristics & 0x2000, 0);       // a DLL

  std::map<std::string, std::set<std::string>> imports;
  for (const auto& [dll, names] : image.Imports())
    imports[Lower(dll)].insert(names.begin(), names.end());
  ASSERT_FALSE(image.bad) << image.reason;
  std::set<std::string> dlls;
  for (const auto& entry : imports) dlls.insert(entry.first);
  EXPECT_EQ(dlls, (std::set<std::string>{"kernel32.dll", "msvcrt.dll"}));
  EXPECT_EQ(image.Directory(13), 0u) << "delay-loaded imports";
  for (const char* function : {"exp", "pow"})
    EXPECT_EQ(imports["msvcrt.dll"].count(function), 1u) << function << " is not the DLL's";
}

TEST(ModuleDllTables, ExportsExactlyTheEntryAndTheModuleRecord) {
  PeImage image(ReadText(kPluginsFolder / "atmosphere" / "atmosphere.xdl64"));
  ASSERT_FALSE(image.bad) << image.reason;
  EXPECT_EQ(image.ExportNames(), (std::set<std::string>{"c4d_main", "g_privateBinary"}));
  EXPECT_EQ(image.ExportedFunctionCount(), 2u);  // nothing exported by ordinal alone
  EXPECT_FALSE(image.bad) << image.reason;
}

}  // namespace
}  // namespace minihost::testing
