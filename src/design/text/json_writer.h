#pragma once
// A JSON document written as it is made: the text JsonDocumentText writes
// for a document holding the same values, in the same layout, byte for
// byte, without the document being built (JsonDocumentText itself writes
// through it). For the command line's outcomes, a batch's many lines above
// all, where building the library's document and walking it cost more than
// the design they describe.
//
// The calls follow the document: BeginObject, then Key and a value for
// each member, EndObject; BeginArray, the values, EndArray; End after the
// last, for the line feed. A text is escaped as the JSON library escapes
// it (only '"', '\' and the control characters, as "\n" or "\u001f") and a
// text that is not UTF-8 has its bad bytes replaced by U+FFFD, as the
// library does; a double is written by ShortestNumberText.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json_document.h"

namespace flyback {

class JsonWriter {
 public:
  JsonWriter(std::string& text, JsonLayout layout);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);

  void String(std::string_view text);
  void Number(double value);
  void Integer(std::int64_t value);
  void Unsigned(std::uint64_t value);
  void Boolean(bool value);
  void Null();
  // A value of the library's document, whole.
  void Value(const nlohmann::ordered_json& value);

  // A value of a C++ type as the library's document holds one assigned
  // it: a double as a number, a signed or unsigned whole number as that
  // kind of integer, a bool as true or false, anything else as a text.
  template <class T>
  void Put(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      Boolean(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      Number(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      Integer(value);
    } else if constexpr (std::is_integral_v<T>) {
      Unsigned(value);
    } else {
      String(value);
    }
  }
  // A member in one call; an absent optional is left out.
  template <class T>
  void Member(std::string_view key, const T& value) {
    Key(key);
    Put(value);
  }
  template <class T>
  void MemberIfPresent(std::string_view key, const std::optional<T>& value) {
    if (value) Member(key, *value);
  }
  // An absent optional as null.
  template <class T>
  void MemberOrNull(std::string_view key, const std::optional<T>& value) {
    Key(key);
    if (value) {
      Put(*value);
    } else {
      Null();
    }
  }

  // The line feed that ends the document.
  void End();

 private:
  class Library;

  // Before a value: in a list, the comma after the one before and the
  // line and indent of the value.
  void BeforeValue();
  void Separator();
  void Open(char bracket, bool list);
  void Close(char bracket);
  void Escaped(std::string_view text);

  struct Level {
    bool list = false;
    bool empty = true;
  };

  std::string& text_;
  bool indented_;
  std::vector<Level> levels_;
  std::unique_ptr<Library> library_;  // the library's own writer, made when a value needs it
};

}  // namespace flyback
