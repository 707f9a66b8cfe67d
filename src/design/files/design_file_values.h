#pragma once
// The values of a design file's document as its reader sees them, on
// either road the text was read by: the JSON library's document, or a
// plain text's (plain_json.h), which holds the same values. Both answer
// exactly as the library's own calls do (is_number_integer, get<double>,
// get<std::int64_t>, dump), so the reader's checks and messages are one.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "plain_json.h"

namespace flyback {

enum class ValueKind { Null, Boolean, Number, String, Array, Object };

class LibraryValue {
 public:
  using Json = nlohmann::ordered_json;
  explicit LibraryValue(const Json& value) : value_(&value) {}

  ValueKind Kind() const {
    switch (value_->type()) {
      case Json::value_t::null:
        return ValueKind::Null;
      case Json::value_t::boolean:
        return ValueKind::Boolean;
      case Json::value_t::string:
        return ValueKind::String;
      case Json::value_t::array:
        return ValueKind::Array;
      case Json::value_t::object:
        return ValueKind::Object;
      default:
        return ValueKind::Number;
    }
  }
  bool IsInteger() const { return value_->is_number_integer(); }
  std::int64_t Integer() const { return value_->get<std::int64_t>(); }
  double Number() const { return value_->get<double>(); }
  bool Boolean() const { return value_->get<bool>(); }
  std::string_view Text() const { return value_->get_ref<const std::string&>(); }
  std::size_t Size() const { return value_->size(); }
  LibraryValue Entry(std::size_t index) const { return LibraryValue((*value_)[index]); }
  std::optional<LibraryValue> Member(std::string_view key) const {
    const auto found = value_->find(std::string(key));
    if (found == value_->end()) return std::nullopt;
    return LibraryValue(*found);
  }
  template <class Visit>
  void ForEachMember(Visit&& visit) const {
    for (const auto& [key, item] : value_->items())
      visit(std::string_view(key), LibraryValue(item));
  }
  std::string Dump() const { return value_->dump(); }

 private:
  const Json* value_;
};

class PlainValue {
 public:
  PlainValue(const PlainJson& document, std::size_t place) : document_(&document), place_(place) {}

  ValueKind Kind() const {
    switch (Node().kind) {
      case PlainJson::Kind::Null:
        return ValueKind::Null;
      case PlainJson::Kind::Boolean:
        return ValueKind::Boolean;
      case PlainJson::Kind::String:
        return ValueKind::String;
      case PlainJson::Kind::Array:
        return ValueKind::Array;
      case PlainJson::Kind::Object:
        return ValueKind::Object;
      default:
        return ValueKind::Number;
    }
  }
  bool IsInteger() const {
    return Node().kind == PlainJson::Kind::Integer || Node().kind == PlainJson::Kind::Unsigned;
  }
  // As the library converts its kinds of number.
  std::int64_t Integer() const {
    switch (Node().kind) {
      case PlainJson::Kind::Integer:
        return Node().integer;
      case PlainJson::Kind::Unsigned:
        return static_cast<std::int64_t>(Node().unsignedInteger);
      default:
        return static_cast<std::int64_t>(Node().number);
    }
  }
  double Number() const {
    switch (Node().kind) {
      case PlainJson::Kind::Integer:
        return static_cast<double>(Node().integer);
      case PlainJson::Kind::Unsigned:
        return static_cast<double>(Node().unsignedInteger);
      default:
        return Node().number;
    }
  }
  bool Boolean() const { return Node().boolean; }
  std::string_view Text() const { return Node().text; }
  std::size_t Size() const {
    const ValueKind kind = Kind();
    if (kind == ValueKind::Null) return 0;
    return kind == ValueKind::Array || kind == ValueKind::Object ? Node().count : 1;
  }
  PlainValue Entry(std::size_t index) const {
    std::size_t at = place_ + 1;
    for (std::size_t i = 0; i < index; ++i) at = document_->At(at).end;
    return PlainValue(*document_, at);
  }
  std::optional<PlainValue> Member(std::string_view key) const {
    for (std::size_t at = place_ + 1; at < Node().end; at = document_->At(at).end) {
      if (document_->At(at).key == key) return PlainValue(*document_, at);
    }
    return std::nullopt;
  }
  template <class Visit>
  void ForEachMember(Visit&& visit) const {
    for (std::size_t at = place_ + 1; at < Node().end; at = document_->At(at).end) {
      visit(document_->At(at).key, PlainValue(*document_, at));
    }
  }
  std::string Dump() const { return document_->LibraryValue(place_).dump(); }

 private:
  const PlainJson::Node& Node() const { return document_->At(place_); }

  const PlainJson* document_;
  std::size_t place_;
};

}  // namespace flyback
