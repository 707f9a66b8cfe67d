#include "json_writer.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "json_text_scan.h"
#include "utf8.h"

namespace flyback {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kIndentStep = 2;

// The library's short escapes; the other control characters are written
// "\u00xx", lower-case hex, as its serializer writes them.
char ShortEscape(unsigned char byte) {
  switch (byte) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    default:
      return 0;
  }
}

inline bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

}  // namespace

// The library's own writer, for a text that is not UTF-8: the U+FFFD it
// puts for each bad byte are exactly its own.
class JsonWriter::Library {
 public:
  explicit Library(std::string& text)
      : serializer_(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                    Json::error_handler_t::replace) {}
  void Dump(const Json& value) { serializer_.dump(value, false, false, 0); }

 private:
  nlohmann::detail::serializer<Json> serializer_;
};

JsonWriter::JsonWriter(std::string& text, JsonLayout layout)
    : text_(text), indented_(layout == JsonLayout::Indented) {}

JsonWriter::~JsonWriter() = default;

void JsonWriter::Separator() {
  Level& level = levels_.back();
  if (!level.empty) text_ += ',';
  level.empty = false;
  if (indented_) {
    text_ += '\n';
    text_.append(kIndentStep * levels_.size(), ' ');
  }
}

void JsonWriter::BeforeValue() {
  if (!levels_.empty() && levels_.back().list) Separator();
}

void JsonWriter::Open(char bracket, bool list) {
  BeforeValue();
  text_ += bracket;
  levels_.push_back({list, true});
}

void JsonWriter::Close(char bracket) {
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty && indented_) {
    text_ += '\n';
    text_.append(kIndentStep * levels_.size(), ' ');
  }
  text_ += bracket;
}

void JsonWriter::BeginObject() { Open('{', false); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('[', true); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
  Separator();
  if (QuietJsonBytes(key.data(), key.size()) == key.size()) {  // a key such as "peakA"
    const std::size_t at = text_.size();
    text_.resize(at + key.size() + (indented_ ? 4 : 3));
    char* out = text_.data() + at;
    *out++ = '"';
    std::memcpy(out, key.data(), key.size());
    out += key.size();
    *out++ = '"';
    *out++ = ':';
    if (indented_) *out = ' ';
    return;
  }
  Escaped(key);
  text_ += indented_ ? ": " : ":";
}

void JsonWriter::Escaped(std::string_view text) {
  // One pass for the common text: ASCII that needs no escape is copied
  // as it stands; a byte above 0x7F must begin a whole UTF-8 character
  // (checked in line for the two- and three-byte ones, the CJK texts).
  const std::size_t size = text.size();
  if (QuietJsonBytes(text.data(), size) == size) {
    const std::size_t at = text_.size();
    text_.resize(at + size + 2);
    char* out = text_.data() + at;
    *out = '"';
    std::memcpy(out + 1, text.data(), size);
    out[size + 1] = '"';
    return;
  }
  bool escapes = false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < size;) {
    i += QuietJsonBytes(text.data() + i, size - i);
    if (i >= size) break;
    const unsigned char byte = bytes[i];
    if (byte < 0x80) {
      escapes |= NeedsEscape(byte);
      ++i;
      continue;
    }
    const bool follows1 = i + 1 < size && (bytes[i + 1] & 0xC0) == 0x80;
    const bool follows2 = i + 2 < size && (bytes[i + 2] & 0xC0) == 0x80;
    if (byte >= 0xC2 && byte <= 0xDF && follows1) {
      i += 2;
      continue;
    }
    if (((byte >= 0xE1 && byte <= 0xEC) || byte == 0xEE || byte == 0xEF) && follows1 && follows2) {
      i += 3;
      continue;
    }
    const std::size_t length = utf8::CharacterLength(text.substr(i));
    if (length == 0) {
      if (!library_) library_ = std::make_unique<Library>(text_);
      library_->Dump(Json(std::string(text)));
      return;
    }
    i += length;
  }
  text_ += '"';
  if (!escapes) {
    text_ += text;
    text_ += '"';
    return;
  }
  std::size_t run = 0;  // the start of the bytes not yet copied
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(byte)) continue;
    text_.append(text.data() + run, i - run);
    run = i + 1;
    if (const char letter = ShortEscape(byte)) {
      text_ += '\\';
      text_ += letter;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      const char escape[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      text_.append(escape, sizeof escape);
    }
  }
  text_.append(text.data() + run, size - run);
  text_ += '"';
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  Escaped(text);
}

void JsonWriter::Number(double value) {
  BeforeValue();
  AppendShortestNumberText(text_, value);
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  char digits[24];
  text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::Unsigned(std::uint64_t value) {
  BeforeValue();
  char digits[24];
  text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::Boolean(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

void JsonWriter::Value(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      BeginObject();
      for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
        Key(key);
        Value(item);
      }
      EndObject();
      return;
    case Json::value_t::array:
      BeginArray();
      for (const Json& item : value.get_ref<const Json::array_t&>()) Value(item);
      EndArray();
      return;
    case Json::value_t::string:
      String(value.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float:
      Number(value.get<double>());
      return;
    case Json::value_t::number_integer:
      Integer(value.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      Unsigned(value.get<std::uint64_t>());
      return;
    case Json::value_t::boolean:
      Boolean(value.get<bool>());
      return;
    case Json::value_t::null:
      Null();
      return;
    default:  // binary values and the discarded, which no document here holds
      BeforeValue();
      if (!library_) library_ = std::make_unique<Library>(text_);
      library_->Dump(value);
      return;
  }
}

void JsonWriter::End() { text_ += '\n'; }

}  // namespace flyback
