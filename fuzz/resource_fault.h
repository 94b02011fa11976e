// Runs a resource parser over fuzzed text: a fault must come as a ParseError whose located
// message is one line.
#pragma once

#include "fuzz_support.h"
#include "formats/resource_folder.h"
#include "formats/tokenizer.h"

namespace minihost::fuzz {

template <typename Parse>
void ParseOrRequireOneLineFault(const char* fileName, Parse parse) {
  try {
    parse();
  } catch (const ParseError& fault) {
    RequireOneLine(LocatedError{fileName, fault.line, fault.reason}.Line());
  }
}

}  // namespace minihost::fuzz
