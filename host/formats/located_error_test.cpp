// The one line a located error is written as: at a line, for the file as a whole, and for a
// written file; a file's name that would break the line is escaped.
#include <gtest/gtest.h>

#include "formats/located_error.h"

namespace minihost {
namespace {

TEST(LocatedError, IsWrittenAsOneLine) {
  const struct {
    LocatedError error;
    const char* line;
  } cases[] = {
      {{"scene.json", 12, "expected a number"}, "scene.json:12: expected a number"},
      {{"res/c4d_symbols.h", 0, "the file is missing"}, "res/c4d_symbols.h:0: the file is missing"},
      {{"out.png", LocatedError::kNoLine, "cannot write an empty image"},
       "out.png: cannot write an empty image"},
      {{"a\nb\t.json", 3, "unknown field"}, "a\\nb\\t.json:3: unknown field"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.Line(), c.line);
}

}  // namespace
}  // namespace minihost
