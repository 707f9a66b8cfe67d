#include "plain_json.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "json_text_scan.h"
#include "utf8.h"

namespace flyback {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Recursive descent over the text; any step that is not plain ends the
// reading with nothing.
class PlainJsonReader {
 public:
  // A design file's line holds about one value in 35 bytes.
  explicit PlainJsonReader(std::string_view text) : text_(text) {
    document_.nodes_.reserve(text.size() / 24 + 8);
  }

  std::optional<PlainJson> Read() {
    SkipBlanks();
    if (!Value(0, {})) return std::nullopt;
    SkipBlanks();
    if (at_ != text_.size()) return std::nullopt;
    return std::move(document_);
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++at_;
    }
  }

  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // A text after its opening quote, up to and past its closing one.
  bool Text(std::string_view& text) {
    const std::size_t start = at_;
    while (at_ < text_.size()) {
      at_ += QuietJsonBytes(text_.data() + at_, text_.size() - at_);
      if (at_ >= text_.size()) break;
      const auto byte = static_cast<unsigned char>(text_[at_]);
      if (byte == '"') {
        text = text_.substr(start, at_ - start);
        ++at_;
        return true;
      }
      if (byte == '\\' || byte < 0x20) return false;
      const std::size_t length = utf8::CharacterLength(text_.substr(at_));
      if (length == 0) return false;
      at_ += length;
    }
    return false;
  }

  bool Number(PlainJson::Node& node) {
    const std::size_t start = at_;
    const bool negative = Take('-');
    if (Take('0')) {
    } else if (at_ < text_.size() && IsDigit(text_[at_])) {
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    } else {
      return false;
    }
    bool whole = true;
    if (Take('.')) {
      whole = false;
      if (at_ >= text_.size() || !IsDigit(text_[at_])) return false;
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    }
    if (Take('e') || Take('E')) {
      whole = false;
      if (!Take('+')) Take('-');
      if (at_ >= text_.size() || !IsDigit(text_[at_])) return false;
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (whole && negative) {
      node.kind = PlainJson::Kind::Integer;
      const auto [end, error] = std::from_chars(first, last, node.integer);
      return error == std::errc() && end == last;
    }
    if (whole) {
      node.kind = PlainJson::Kind::Unsigned;
      const auto [end, error] = std::from_chars(first, last, node.unsignedInteger);
      return error == std::errc() && end == last;
    }
    node.kind = PlainJson::Kind::Float;
    const auto [end, error] = std::from_chars(first, last, node.number);
    return error == std::errc() && end == last && std::isfinite(node.number);
  }

  // The members or entries after the opening bracket, up to and past the
  // closing one.
  bool Entries(std::size_t place, std::size_t depth, bool object) {
    const char close = object ? '}' : ']';
    SkipBlanks();
    if (Take(close)) return true;
    std::uint32_t count = 0;
    for (;;) {
      std::string_view key;
      if (object) {
        if (!Take('"') || !Text(key)) return false;
        SkipBlanks();
        if (!Take(':')) return false;
        SkipBlanks();
      }
      if (!Value(depth + 1, key)) return false;
      ++count;
      SkipBlanks();
      if (Take(close)) break;
      if (!Take(',')) return false;
      SkipBlanks();
    }
    document_.nodes_[place].count = count;
    return !object || KeysDiffer(place);
  }

  bool KeysDiffer(std::size_t place) const {
    const std::vector<PlainJson::Node>& nodes = document_.nodes_;
    for (std::size_t a = place + 1; a < nodes.size(); a = nodes[a].end) {
      for (std::size_t b = nodes[a].end; b < nodes.size(); b = nodes[b].end) {
        if (nodes[a].key == nodes[b].key) return false;
      }
    }
    return true;
  }

  bool Value(std::size_t depth, std::string_view key) {
    const std::size_t place = document_.nodes_.size();
    document_.nodes_.emplace_back();
    document_.nodes_[place].key = key;
    PlainJson::Node node;
    bool read = false;
    if (at_ >= text_.size()) return false;
    switch (text_[at_]) {
      case '{':
      case '[': {
        const bool object = text_[at_] == '{';
        if (depth >= kPlainJsonDepth) return false;
        ++at_;
        document_.nodes_[place].kind = object ? PlainJson::Kind::Object : PlainJson::Kind::Array;
        read = Entries(place, depth, object);
        document_.nodes_[place].end = static_cast<std::uint32_t>(document_.nodes_.size());
        return read;
      }
      case '"':
        ++at_;
        node.kind = PlainJson::Kind::String;
        read = Text(node.text);
        break;
      case 't':
        node.kind = PlainJson::Kind::Boolean;
        node.boolean = true;
        read = Literal("true");
        break;
      case 'f':
        node.kind = PlainJson::Kind::Boolean;
        read = Literal("false");
        break;
      case 'n':
        read = Literal("null");
        break;
      default:
        read = Number(node);
        break;
    }
    node.key = key;
    node.end = static_cast<std::uint32_t>(place + 1);
    document_.nodes_[place] = node;
    return read;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  PlainJson document_;
};

std::optional<PlainJson> ReadPlainJson(std::string_view text) {
  return PlainJsonReader(text).Read();
}

nlohmann::ordered_json PlainJson::LibraryValue(std::size_t place) const {
  using Json = nlohmann::ordered_json;
  const Node& node = nodes_[place];
  switch (node.kind) {
    case Kind::Null:
      return nullptr;
    case Kind::Boolean:
      return node.boolean;
    case Kind::Integer:
      return node.integer;
    case Kind::Unsigned:
      return node.unsignedInteger;
    case Kind::Float:
      return node.number;
    case Kind::String:
      return std::string(node.text);
    case Kind::Array: {
      Json list = Json::array();
      for (std::size_t i = place + 1; i < node.end; i = nodes_[i].end) {
        list.push_back(LibraryValue(i));
      }
      return list;
    }
    case Kind::Object: {
      Json object = Json::object();
      for (std::size_t i = place + 1; i < node.end; i = nodes_[i].end) {
        object[std::string(nodes_[i].key)] = LibraryValue(i);
      }
      return object;
    }
  }
  return nullptr;
}

}  // namespace flyback
