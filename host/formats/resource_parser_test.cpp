// The parsers of the resource files: a well-formed set read whole, and a table of faults each
// answered with its line and reason.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/description.h"
#include "formats/string_table.h"
#include "formats/symbol_header.h"

namespace minihost {
namespace {

// Covers block and line comments, a member without a value that counts on from the one before, and
// a last member without value or trailing comma.
const char* const kIds = R"(enum {
  Mthing = 1024852, /* the description */
  ID_GROUP = 500,
  THING_SIZE = 1000, // C comments are fine
  THING_CENTER = 1004,
  THING_KIND = 1006,
  KIND_A = 0,
  KIND_B,
  THING_LIGHTS = 1010,
  _DUMMY_ELEMENT_
};)";

// Uses group properties, number properties with one and three numbers, a separator without a
// symbol, a cycle, and an ACCEPT list naming Olight, which is not in kIds; the fault table shows
// such a host symbol passes only inside ACCEPT.
const char* const kDescription = R"(CONTAINER Mthing
{
  NAME Mthing;
  GROUP ID_GROUP
  {
    DEFAULT 1; COLUMNS 2;
    REAL THING_SIZE { MIN 0.001; MAX 1e6; STEP 1; UNIT METER; ANIM OFF; }
    VECTOR THING_CENTER { UNIT METER; MIN -1 -1 -1; }
    SEPARATOR { }
    LONG THING_KIND { CYCLE { KIND_A; KIND_B; } }
  }
  IN_EXCLUDE THING_LIGHTS { ACCEPT { Olight; } }
}
)";

// Each parser answers its result, or a fault located in the file it is given.
constexpr const char* kFile = "res/thing";

// The result of a parse that must succeed.
template <typename T>
T Parsed(std::optional<T> parsed, const LocatedError& error) {
  // A failed parse records a test failure showing the error's line, then answers a default T so
  // the test goes on to report its other expectations.
  EXPECT_TRUE(parsed.has_value()) << error.Line();
  return parsed ? std::move(*parsed) : T{};
}

SymbolTable ParsedSymbolHeader(std::string_view text) {
  LocatedError error;
  // The header is parsed with no other symbols, so each test builds its id table from text alone.
  return Parsed(ParseSymbolHeader(text, kFile, error), error);
}

TEST(ResourceParsers, ReadAWellFormedSet) {
  const SymbolTable ids = ParsedSymbolHeader(kIds);
  EXPECT_EQ(ids.Find("THING_SIZE"), 1000);
  // KIND_A is 0, so KIND_B is 1.
  EXPECT_EQ(ids.Find("KIND_B"), 1);  // the previous value plus one, as in C
  EXPECT_FALSE(ids.Find("absent").has_value());

  LocatedError error;
  const Description description =
      Parsed(ParseDescription(kDescription, kFile, "Mthing", {&ids}, error), error);
  EXPECT_EQ(description.id, 1024852);
  std::vector<std::pair<int32_t, ElementType>> parameters;
  description.ForEachParameter([&](const DescriptionElement& element) {
    parameters.emplace_back(element.id, element.type);
  });
  // Only parameters appear, in file order and from inside the group: the group's id 500 and the
  // separator are not listed.
  const std::vector<std::pair<int32_t, ElementType>> expected = {
      {1000, ElementType::Real}, {1004, ElementType::Vector}, {1006, ElementType::Long},
      {1010, ElementType::IncludeExclude}};
  EXPECT_EQ(parameters, expected);
  // elements[0] is the group, whose DEFAULT and COLUMNS are properties, so children[0] is
  // THING_SIZE; its five properties follow file order, so properties[1] is MAX.
  const DescriptionElement& size = description.elements[0].children[0];
  ASSERT_EQ(size.properties.size(), 5u);
  EXPECT_EQ(size.properties[1].numbers, std::vector<double>{1e6});
  // The vector's properties[1] is MIN, written as three numbers.
  EXPECT_EQ(description.elements[0].children[1].properties[1].numbers.size(), 3u);

  // The escaped quotes in the table text are decoded, so the stored label holds plain quotes.
  const StringTable labels = Parsed(
      ParseStringTable("STRINGTABLE Mthing { Mthing \"Thing\"; THING_SIZE \"Size \\\"s\\\"\"; }",
                       kFile, "Mthing", {&ids}, error),
      error);
  EXPECT_EQ(labels.texts.at(1000), "Size \"s\"");
  // An unnamed table is parsed with an empty name, and an empty text is allowed; KIND_B resolves
  // to 1.
  const StringTable strings =
      Parsed(ParseStringTable("STRINGTABLE { KIND_B \"\"; }", kFile, "", {&ids}, error), error);
  EXPECT_EQ(strings.texts.at(1), "");
}

// One case of the fault table: its trace name, a call that answers whether the parse succeeded,
// and the line and reason the error must carry.
struct Fault {
  const char* what;
  std::function<bool(LocatedError&)> parse;  // whether it parsed
  int line;
  const char* reason;
};

TEST(ResourceParsers, AnswerEachFaultWithItsLineAndReason) {
  const SymbolTable ids = ParsedSymbolHeader(kIds);
  const std::vector<const SymbolTable*> symbols = {&ids};
  // Each helper answers a closure that captures its text by value, so the table can hold the calls
  // and run them later in the loop.
  auto header = [](std::string_view text) {
    return [=](LocatedError& error) { return ParseSymbolHeader(text, kFile, error).has_value(); };
  };
  auto table = [&](const char* text, const char* name) {
    return [=](LocatedError& error) {
      return ParseStringTable(text, kFile, name, symbols, error).has_value();
    };
  };
  auto container = [&](const std::string& text) {
    return [=](LocatedError& error) {
      return ParseDescription(text, kFile, "Mthing", symbols, error).has_value();
    };
  };
  auto description = [&](const char* body) {
    return container(std::string("CONTAINER Mthing\n{\n") + body + "\n}\n");
  };
  const Fault faults[] = {
      {"empty header", header(""), 1, "expected 'enum', found the end of the file"},
      {"value no number", header("enum {\n A = x };"), 2, "expected the symbol's value, found 'x'"},
      {"declared twice", header("enum { A = 1,\n A = 2 };"), 2, "'A' is declared twice"},
      {"missing comma", header("enum { A = 1\n B = 2 };"), 2, "expected ',' or '}', found 'B'"},
      {"no semicolon", header("enum { A = 1 }\n"), 2, "expected ';', found the end of the file"},
      {"open comment", header("enum { A = 1 }; /* \n"), 1, "comment is not closed"},
      {"past int32", header("enum { A = 4294967296 };"), 1, "'4294967296' is not a 32-bit integer"},
      {"stray character", header("enum { A = 1 }; #"), 1, "unexpected character '#'"},
      {"open text", table("STRINGTABLE {\n KIND_A \"open\n}", ""), 2, "text is not closed"},
      {"unknown symbol", table("STRINGTABLE {\n\n NOPE \"x\"; }", ""), 3, "unknown symbol 'NOPE'"},
      {"text twice", table("STRINGTABLE { KIND_A \"x\";\n KIND_A \"y\"; }", ""), 2,
       "'KIND_A' has a text already"},
      {"no text", table("STRINGTABLE { KIND_A; }", ""), 1, "expected the symbol's text, found ';'"},
      {"bad escape", table("STRINGTABLE { KIND_A \"\\q\"; }", ""), 1,
       "unknown escape '\\q' in a text"},
      // Text echoed in a reason is escaped, so the reason stays one line.
      {"backslash ends the line", table("STRINGTABLE { KIND_A \"a\\\n\"; }", ""), 1,
       "text is not closed (a '\\' ends the line)"},
      {"control characters in a text", table("STRINGTABLE { \"a\rb\\n\" }", ""), 1,
       "expected a symbol or '}', found \"a\\rb\\n\""},
      {"NUL character", header(std::string_view("enum {\0", 7)), 1,
       "unexpected character '\\0'"},
      {"wrong name", table("STRINGTABLE Other { }", "Mthing"), 1,
       "expected the table's name 'Mthing', found 'Other'"},
      {"missing name", table("STRINGTABLE { }", "Mthing"), 1,
       "expected the table's name 'Mthing', found '{'"},
      {"garbage after", table("STRINGTABLE { }\n}", ""), 2, "unexpected '}' after the end"},
      {"unknown element symbol", description("REAL NOPE { }"), 3, "unknown symbol 'NOPE'"},
      {"unknown property", description("REAL THING_SIZE {\n SIZE 3; }"), 4, "unknown property 'SIZE'"},
      {"property no semicolon", description("REAL THING_SIZE { MIN 1 }"), 3, "expected ';', found '}'"},
      {"not a number", description("REAL THING_SIZE { MIN 1.2.3; }"), 3, "'1.2.3' is not a number"},
      {"bad unit", description("REAL THING_SIZE { UNIT FEET; }"), 3, "UNIT takes no 'FEET'"},
      {"id twice", description("REAL THING_SIZE { }\nBOOL THING_SIZE { }"), 4,
       "id 1000 of 'THING_SIZE' is used at line 3 already"},
      {"unknown cycle symbol", description("LONG THING_KIND { CYCLE { KIND_C; } }"), 3,
       "unknown symbol 'KIND_C'"},
      {"host symbol outside accept", description("LONG THING_KIND { CYCLE { Olight; } }"), 3,
       "unknown symbol 'Olight'"},
      {"element in element", description("REAL THING_SIZE { BOOL THING_KIND { } }"), 3,
       "'BOOL' can stand only in a group or the container"},
      {"group without symbol", description("GROUP { }"), 3,
       "expected the element's symbol, found '{'"},
      {"minimum above maximum", description("REAL THING_SIZE { MIN 2;\n MAX 1; }"), 4,
       "MIN 2 is above MAX 1"},
      {"vector minimum above maximum", description("VECTOR THING_CENTER { MIN 0 5 0;\n MAX 1; }"), 4,
       "MIN 5 is above MAX 1"},
      {"two numbers for a vector", description("VECTOR THING_CENTER { MIN 0 1; }"), 3,
       "MIN takes 1 or 3 numbers here, found 2"},
      {"unclosed container", container("CONTAINER Mthing {\n REAL THING_SIZE { }"), 2,
       "expected a property, an element or '}', found the end of the file"},
      {"other container", container("CONTAINER THING_SIZE { }"), 1,
       "expected the description 'Mthing', found 'THING_SIZE'"},
  };
  // Every case must fail and report kFile, the expected line and exactly the expected reason;
  // SCOPED_TRACE names the case in any failure.
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    LocatedError error;
    EXPECT_FALSE(fault.parse(error)) << "parsed without a fault";
    EXPECT_EQ(error.file, kFile);
    EXPECT_EQ(error.line, fault.line);
    EXPECT_EQ(error.reason, fault.reason);
  }
}

// Groups nest at most 200 deep, a located fault past that, never the end of the stack.
TEST(ResourceParsers, GroupsNestAtMostTwoHundredLevels) {
  auto nested = [](int levels, SymbolTable& ids) {
    std::string text = "CONTAINER Mthing\n{\n";
    for (int i = 0; i < levels; ++i) {
      ids.Add("G" + std::to_string(i), 5000 + i);
      text += "GROUP G" + std::to_string(i) + " {\n";
    }
    // All groups are closed on one line, then the container.
    return text + std::string(levels, '}') + "\n}\n";
  };
  // ids stays non-const because nested adds each group's symbol to it, and the parser sees those
  // symbols through the pointer passed.
  SymbolTable ids = ParsedSymbolHeader("enum { Mthing = 1024852 };");
  LocatedError error;
  const Description deepest =
      Parsed(ParseDescription(nested(200, ids), kFile, "Mthing", {&ids}, error), error);
  // The 200 nested groups form one top-level element.
  EXPECT_EQ(deepest.elements.size(), 1u);
  // 20000 levels checks that the limit stops the parse long before deep nesting could exhaust the
  // stack, with the same line and reason as 201.
  for (const int levels : {201, 20000}) {
    EXPECT_FALSE(ParseDescription(nested(levels, ids), kFile, "Mthing", {&ids}, error))
        << levels << " levels parsed";
    EXPECT_EQ(error.line, 203);  // the 201st group
    EXPECT_EQ(error.reason, "groups nested deeper than 200 levels");
  }
}

}  // namespace
}  // namespace minihost
