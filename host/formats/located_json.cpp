#include "formats/located_json.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "base/message_text.h"

namespace minihost {

const JsonValue* JsonValue::Find(const std::string& key) const {
  for (const JsonMember& member : members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

namespace {

constexpr size_t kMaxDepth = 200;

// The line of the last character that is not white space among those read so far. When the
// parser reports a value, the last such character belongs to that value: a number is ended
// by the character after it, which is white space, ',' or a bracket on the same line.
struct LineTracker {
  int line = 1;
  int tokenLine = 1;
  void Pass(char c) {
    if (c == '\n') {
      ++line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      tokenLine = line;
    }
  }
};

// A character iterator that tells the tracker about every character the parser moves past.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* at, LineTracker* tracker) : at_(at), tracker_(tracker) {}
  reference operator*() const { return *at_; }
  TrackingIterator& operator++() {
    tracker_->Pass(*at_);
    ++at_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const TrackingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  LineTracker* tracker_;
};

// Builds the tree from the parser's events.
class TreeBuilder {
 public:
  using json = nlohmann::json;

  TreeBuilder(JsonValue& root, const LineTracker& tracker, const std::string& fileName,
              LocatedError& error)
      : root_(root), tracker_(tracker), fileName_(fileName), error_(error) {}

  bool null() {
    Add(JsonValue::Kind::kNull);
    return true;
  }
  bool boolean(bool b) {
    Add(JsonValue::Kind::kBool).boolean = b;
    return true;
  }
  bool number_integer(json::number_integer_t n) { return AddNumber(static_cast<double>(n), true, n); }
  bool number_unsigned(json::number_unsigned_t n) {
    const bool fits = n <= static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max());
    return AddNumber(static_cast<double>(n), fits, fits ? static_cast<int64_t>(n) : 0);
  }
  bool number_float(json::number_float_t n, const std::string&) { return AddNumber(n, false, 0); }
  bool string(std::string& s) {
    Add(JsonValue::Kind::kString).text = std::move(s);
    return true;
  }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(JsonValue::Kind::kObject); }
  bool start_array(std::size_t) { return Open(JsonValue::Kind::kArray); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& k) {
    JsonValue& object = *open_.back();
    if (!keys_.back().insert(k).second) return Fail("duplicate key " + QuotedForMessage(k));
    object.members.push_back({std::move(k), tracker_.tokenLine, {}});
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // Messages read "[json.exception.<kind>] <reason>", and a syntax error's reason begins
    // with "parse error at line L, column C: "; the line is ours, the rest is the reason.
    std::string reason = e.what();
    const size_t bracket = reason.find("] ");
    if (bracket != std::string::npos) reason.erase(0, bracket + 2);
    const size_t column = reason.find("column ");
    const size_t colon = column == std::string::npos ? column : reason.find(": ", column);
    if (colon != std::string::npos) reason.erase(0, colon + 2);
    return Fail(reason);
  }

 private:
  bool Fail(std::string reason) {
    error_ = {fileName_, tracker_.tokenLine, std::move(reason)};
    return false;
  }
  // A new value in the open container, or the root.
  JsonValue& Add(JsonValue::Kind kind) {
    JsonValue* v = &root_;
    if (!open_.empty()) {
      JsonValue& parent = *open_.back();
      v = parent.kind == JsonValue::Kind::kArray ? &parent.items.emplace_back()
                                                 : &parent.members.back().value;
    }
    v->kind = kind;
    v->line = tracker_.tokenLine;
    return *v;
  }
  bool AddNumber(double n, bool integral, int64_t integer) {
    JsonValue& v = Add(JsonValue::Kind::kNumber);
    v.number = n;
    v.integral = integral;
    v.integer = integer;
    return true;
  }
  bool Open(JsonValue::Kind kind) {
    if (open_.size() >= kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    // Only the open container's own children are appended to, so the pointers kept to its
    // ancestors stay valid.
    open_.push_back(&Add(kind));
    keys_.emplace_back();
    return true;
  }
  bool Close() {
    open_.pop_back();
    keys_.pop_back();
    return true;
  }

  JsonValue& root_;
  const LineTracker& tracker_;
  const std::string& fileName_;
  LocatedError& error_;
  std::vector<JsonValue*> open_;
  // The keys of each open container so far (none for an array): a duplicate is found in
  // constant time, so an object of n members reads in time linear in n.
  std::vector<std::unordered_set<std::string>> keys_;
};

}  // namespace

bool ParseLocatedJson(const std::string& text, const std::string& fileName, JsonValue& root,
                      LocatedError& error) {
  root = JsonValue{};
  LineTracker tracker;
  TreeBuilder builder(root, tracker, fileName, error);
  const char* begin = text.data();
  return nlohmann::json::sax_parse(TrackingIterator(begin, &tracker),
                                   TrackingIterator(begin + text.size(), &tracker), &builder);
}

}  // namespace minihost
