/*
 * Parses a description text of the form CONTAINER <name> { ... } into a Description tree. Inside
 * the braces, properties are mixed with typed elements, and only groups and the container itself
 * may hold elements. Each symbol is resolved to an id through the given symbol tables; element ids
 * must be unique across the whole description, and group nesting is capped. The parsed tree is
 * later walked depth first to visit its parameters, which are the elements other than groups and
 * separators.
 */
#include "formats/description.h"

#include "base/message_text.h"
#include "host_abi.h"
#include "formats/string_table.h"
#include "formats/tokenizer.h"

namespace minihost {
namespace {

struct ElementKeyword {
  const char* word;
  ElementType type;
};
// Serves both directions: the parser maps a keyword to a type, and ElementTypeName maps a type
// back to its keyword.
constexpr ElementKeyword kElementKeywords[] = {
    {"GROUP", ElementType::Group},   {"REAL", ElementType::Real},
    {"LONG", ElementType::Long},     {"BOOL", ElementType::Bool},
    {"VECTOR", ElementType::Vector}, {"COLOR", ElementType::Color},
    {"IN_EXCLUDE", ElementType::IncludeExclude}, {"SEPARATOR", ElementType::Separator}};

// What follows a property keyword.
enum class PropertyShape { Numbers, Symbol, Word, SymbolBlock };
struct PropertyRule {
  const char* keyword;
  PropertyShape shape;
  std::vector<const char*> words;  // the allowed words of a Word property
};
// Each rule fixes the syntax after its keyword: "DEFAULT 1 0 0;" gives one or more numbers, "NAME
// sym;" a resolved symbol, "UNIT PERCENT;" one word from the list, and "CYCLE { a; b; }" a braced
// block with no closing semicolon.
const PropertyRule kPropertyRules[] = {
    {"NAME", PropertyShape::Symbol, {}},
    {"DEFAULT", PropertyShape::Numbers, {}},
    {"MIN", PropertyShape::Numbers, {}},
    {"MAX", PropertyShape::Numbers, {}},
    {"MINSLIDER", PropertyShape::Numbers, {}},
    {"MAXSLIDER", PropertyShape::Numbers, {}},
    {"STEP", PropertyShape::Numbers, {}},
    {"COLUMNS", PropertyShape::Numbers, {}},
    {"UNIT", PropertyShape::Word, {"METER", "PERCENT", "DEGREE", "REAL"}},
    {"ANIM", PropertyShape::Word, {"OFF", "ON"}},
    {"CYCLE", PropertyShape::SymbolBlock, {}},
    {"ACCEPT", PropertyShape::SymbolBlock, {}},
};

// Groups nest at most this deep, as values in a scene file do: the parser and every walk over
// the elements recurse once per level, and a deeper file would exhaust the stack.
constexpr int kMaxGroupDepth = 200;

// Symbols that name the host's own node kinds (Olight, Obase, ...) in ACCEPT lists.
bool IsHostNodeSymbol(const std::string& symbol) { return symbol.size() > 1 && symbol[0] == 'O'; }

class DescriptionParser {
 public:
  DescriptionParser(std::string_view source, const std::vector<const SymbolTable*>& symbols)
      : reader_(Tokenize(source)), symbols_(symbols) {}

  Description Run(const std::string& name) {
    Description description;
    // The name must equal the one the caller asked for, and ExpectEnd rejects any token after the
    // container's closing brace.
    reader_.Expect("CONTAINER");
    const int line = reader_.Peek().line;
    description.name = reader_.ExpectIdentifier("the description's name");
    if (description.name != name)
      FailAt(line, "expected the description '" + EscapedForMessage(name) + "', found '" +
                       description.name + "'");
    description.id = ResolveSymbol(description.name, line, symbols_);
    reader_.Expect("{");
    ReadBody(description.properties, description.elements, true);
    reader_.ExpectEnd();
    return description;
  }

 private:
  // Properties and (where allowed) elements up to the closing brace.
  void ReadBody(std::vector<DescriptionProperty>& properties,
                std::vector<DescriptionElement>& elements, bool elementsAllowed) {
    // The next identifier's word decides whether it starts an element or a property; any other
    // token kind stops the parse.
    while (!reader_.Accept("}")) {
      const Token& token = reader_.Peek();
      if (token.kind != TokenKind::Identifier)
        reader_.Fail("expected a property, an element or '}', found " + Describe(token));
      if (const ElementKeyword* keyword = FindElementKeyword(token.text)) {
        if (!elementsAllowed)
          reader_.Fail("'" + token.text + "' can stand only in a group or the container");
        // groupDepth_ counts the groups already open, and the container is not one of them; with
        // 200 open, another group is refused, while other elements are still allowed inside.
        if (keyword->type == ElementType::Group && groupDepth_ == kMaxGroupDepth)
          reader_.Fail("groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
        elements.push_back(ReadElement(keyword->type));
      } else {
        properties.push_back(ReadProperty());
      }
    }
  }

  static const ElementKeyword* FindElementKeyword(const std::string& word) {
    for (const ElementKeyword& keyword : kElementKeywords)
      if (word == keyword.word) return &keyword;
    return nullptr;
  }

  DescriptionElement ReadElement(ElementType type) {
    // Next consumes the keyword, whose line stands until a symbol replaces it.
    DescriptionElement element{type, "", 0, reader_.Next().line, {}, {}, {}};
    const bool symbolOptional = type == ElementType::Separator;
    // Only a separator may omit its symbol; it then keeps id 0 and is left out of the duplicate
    // check, so several anonymous separators are allowed.
    if (!(symbolOptional && reader_.NextIs("{"))) {
      element.line = reader_.Peek().line;
      element.symbol = reader_.ExpectIdentifier("the element's symbol");
      element.id = ResolveSymbol(element.symbol, element.line, symbols_);
      // idLines_ spans the whole description, so the same id in two different groups is still a
      // duplicate; the message cites the first line.
      auto [seen, inserted] = idLines_.emplace(element.id, element.line);
      if (!inserted)
        FailAt(element.line, "id " + std::to_string(element.id) + " of '" +
                                 element.symbol + "' is used at line " +
                                 std::to_string(seen->second) + " already");
    }
    reader_.Expect("{");
    const bool group = type == ElementType::Group;
    groupDepth_ += group ? 1 : 0;
    // The body of an element other than a group holds properties only.
    ReadBody(element.properties, element.children, group);
    groupDepth_ -= group ? 1 : 0;
    element.limits = ReadParameterLimits(type, element.properties);
    return element;
  }

  DescriptionProperty ReadProperty() {
    const Token& keywordToken = reader_.Next();
    DescriptionProperty property{keywordToken.text, {}, {}, keywordToken.line};
    const PropertyRule* rule = nullptr;
    for (const PropertyRule& candidate : kPropertyRules)
      if (property.keyword == candidate.keyword) rule = &candidate;
    if (rule == nullptr)
      FailAt(property.line, "unknown property '" + property.keyword + "'");
    switch (rule->shape) {
      case PropertyShape::Numbers:
        // The do-while demands at least one number, then takes numbers for as long as they follow.
        do property.numbers.push_back(reader_.ExpectNumber("a number"));
        while (reader_.Peek().kind == TokenKind::Number);
        break;
      case PropertyShape::Symbol: {
        const int line = reader_.Peek().line;
        property.symbols.push_back(reader_.ExpectIdentifier("a symbol"));
        ResolveSymbol(property.symbols.back(), line, symbols_);
        break;
      }
      case PropertyShape::Word: {
        const std::string word = reader_.ExpectIdentifier("a word");
        bool allowed = false;
        // The word must equal one entry of the rule's list exactly.
        for (const char* candidate : rule->words) allowed = allowed || word == candidate;
        if (!allowed) FailAt(property.line, property.keyword + " takes no '" + word + "'");
        property.symbols.push_back(word);
        break;
      }
      case PropertyShape::SymbolBlock:
        ReadSymbolBlock(property);
        return property;  // a block ends with its brace, no semicolon
    }
    reader_.Expect(";");
    return property;
  }

  void ReadSymbolBlock(DescriptionProperty& property) {
    const bool hostSymbolsAllowed = property.keyword == "ACCEPT";
    reader_.Expect("{");
    // An empty block "{}" is accepted and adds no symbols; every symbol inside must end with ';'.
    while (!reader_.Accept("}")) {
      const int line = reader_.Peek().line;
      std::string symbol = reader_.ExpectIdentifier("a symbol or '}'");
      // In ACCEPT blocks, host node symbols are kept without resolving; CYCLE symbols are always
      // resolved.
      if (!(hostSymbolsAllowed && IsHostNodeSymbol(symbol))) ResolveSymbol(symbol, line, symbols_);
      reader_.Expect(";");
      property.symbols.push_back(std::move(symbol));
    }
  }

  TokenReader reader_;
  const std::vector<const SymbolTable*>& symbols_;
  std::map<int32_t, int> idLines_;  // id of every element so far, with its line
  int groupDepth_ = 0;              // groups open around the element being read
};

void VisitParameters(const std::vector<DescriptionElement>& elements,
                     const std::function<void(const DescriptionElement&)>& visit) {
  for (const DescriptionElement& element : elements) {
    // Walks depth first in document order; groups are entered but not visited themselves, and
    // separators are skipped.
    if (element.type == ElementType::Group) VisitParameters(element.children, visit);
    else if (element.type != ElementType::Separator) visit(element);
  }
}

}  // namespace

const char* ElementTypeName(ElementType type) {
  for (const ElementKeyword& keyword : kElementKeywords)
    if (keyword.type == type) return keyword.word;
  // Any type missing from the keyword table gives "?".
  return "?";
}

int32_t ElementValueType(ElementType type) {
  switch (type) {
    case ElementType::Real: return HOST_TYPE_FLOAT;
    case ElementType::Long: return HOST_TYPE_INT32;
    case ElementType::Bool: return HOST_TYPE_BOOL;
    // Vectors and colors share the vector value type, while groups and separators have none.
    case ElementType::Vector:
    case ElementType::Color: return HOST_TYPE_VECTOR;
    case ElementType::IncludeExclude: return HOST_TYPE_INCLUDE_LIST;
    default: return HOST_TYPE_NONE;
  }
}

void Description::ForEachParameter(
    const std::function<void(const DescriptionElement&)>& visit) const {
  VisitParameters(elements, visit);
}

const DescriptionElement* Description::FindParameter(int32_t id) const {
  const DescriptionElement* found = nullptr;
  // The walk runs to the end, but only the first element with the id, in walk order, is kept.
  ForEachParameter([&](const DescriptionElement& element) {
    if (found == nullptr && element.id == id) found = &element;
  });
  return found;
}

std::optional<Description> ParseDescription(std::string_view source, const std::string& fileName,
                                            const std::string& name,
                                            const std::vector<const SymbolTable*>& symbols,
                                            LocatedError& error) {
  // A fresh parser is built for each call, so idLines_ and groupDepth_ start empty; the parse runs
  // through AnswerParsed with the file name and the error out-parameter.
  return AnswerParsed(fileName, error, [&] { return DescriptionParser(source, symbols).Run(name); });
}

}  // namespace minihost
