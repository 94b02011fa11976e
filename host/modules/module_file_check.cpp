/*
 * Checks a module file before the loader maps it. It reads the ELF header, requires the 64-bit
 * little-endian form with program header entries of the expected size, then reads the program
 * header table and checks that the table and the file range of each loadable segment lie within
 * the file's size. It answers "" on success and otherwise a reason. On Windows it always answers
 * "".
 */
#include "modules/module_file_check.h"

#ifndef _WIN32
#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>
#endif

namespace minihost {

#ifdef _WIN32

std::string ModuleFileProblem(const std::filesystem::path&) { return ""; }

#else

namespace {

// Whether [offset, offset + size) lies within a file of fileSize bytes, without overflow.
bool WithinFile(uint64_t offset, uint64_t size, uint64_t fileSize) {
  // Comparing size with fileSize - offset avoids the wrap that offset + size could make. For
  // example, offset 100, size 50 and fileSize 120 gives 100 <= 120 but 50 > 20, so the range is
  // outside.
  return offset <= fileSize && size <= fileSize - offset;
}

}  // namespace

std::string ModuleFileProblem(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::error_code code;
  const uintmax_t fileSize = std::filesystem::file_size(file, code);
  if (!stream || code) return "the file cannot be read";

  Elf64_Ehdr header{};
  // A file shorter than the header fails the read and is answered as no ELF file.
  if (!stream.read(reinterpret_cast<char*>(&header), sizeof(header)) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "not an ELF file";
  }
  // The entry size must match Elf64_Phdr, so reading e_phnum entries as that struct takes the
  // table exactly.
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
      header.e_phentsize != sizeof(Elf64_Phdr)) {
    return "not a 64-bit little-endian ELF file";
  }
  // Computed in 64 bits; e_phnum is 16 bits, so the product cannot overflow.
  const uint64_t tableSize = uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
  if (!WithinFile(header.e_phoff, tableSize, fileSize)) {
    return "the file is cut short: its program headers end past its " +
           std::to_string(fileSize) + " bytes";
  }
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  stream.seekg(static_cast<std::streamoff>(header.e_phoff));
  if (!stream.read(reinterpret_cast<char*>(segments.data()), static_cast<std::streamsize>(tableSize)))
    return "the file cannot be read";
  for (const Elf64_Phdr& segment : segments) {
    // Only p_filesz is checked, since the loader maps that many bytes from the file; memory beyond
    // them is zero-filled and not read from the file.
    if (segment.p_type == PT_LOAD && !WithinFile(segment.p_offset, segment.p_filesz, fileSize)) {
      return "the file is cut short: a loadable segment ends at byte " +
             std::to_string(segment.p_offset + segment.p_filesz) + ", past its " +
             std::to_string(fileSize) + " bytes";
    }
  }
  return "";
}

#endif

}  // namespace minihost
