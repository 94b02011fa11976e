// Runs a resource parser over fuzzed text: a fault must come as a ParseError whose located
// message is one line.
#ifndef FUZZ_RESOURCE_FAULT_H
#define FUZZ_RESOURCE_FAULT_H

#include "fuzz_support.h"
#include "resources/resources.h"
#include "resources/tokenizer.h"

namespace minihost::fuzz {

template <typename Parse>
void ParseOrRequireOneLineFault(const char* fileName, Parse parse) {
  try {
    parse();
  } catch (const ParseError& fault) {
    RequireOneLine(ResourceError{fileName, fault.line, fault.reason}.Line());
  }
}

}  // namespace minihost::fuzz

#endif
