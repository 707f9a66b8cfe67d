#pragma once
// A plain JSON text read in one pass, for the design files of a batch.
//
// The JSON library reads any text and names its faults, but it builds
// every value of the document on the heap, character by character, which
// for a batch's line costs more than playing the design. Most design files
// are plain: no escape in any text, each text UTF-8, no key twice in an
// object, no number beyond the 64-bit integers or the double range, little
// nesting. For such a text ReadPlainJson gives the document the library
// would give, its texts pointing into the text read; for any other text,
// and for every text that is not JSON at all, it gives nothing, and the
// library reads it (and names its fault) as before. So what it takes is a
// subset of what the library takes, read to the same values:
//
// - the grammar of RFC 8259: whitespace (blank, tab, line feed, carriage
//   return) between tokens only, no byte-order mark, nothing after the value;
// - a text without a backslash or a byte below 0x20, of well-formed UTF-8
//   (the Unicode standard's table 3-7: no overlong form, no surrogate,
//   nothing above U+10FFFF);
// - a number without a fraction or an exponent as the library's integer
//   (strtoll for a negative one, strtoull otherwise), any other as the
//   nearest double (std::from_chars, correctly rounded as strtod is); one
//   beyond those ranges, or one that underflows, is not plain;
// - at most kPlainJsonDepth lists and objects inside one another, and no
//   object with two members of one key (the library keeps the last value
//   at the first one's place).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace flyback {

inline constexpr std::size_t kPlainJsonDepth = 32;

class PlainJson {
 public:
  // The library's kinds of value: a non-negative integer is Unsigned, a
  // negative one Integer.
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  // The values in document order, each followed by those inside it.
  struct Node {
    Kind kind = Kind::Null;
    bool boolean = false;
    std::uint32_t count = 0;  // entries of a list or members of an object
    std::uint32_t end = 0;    // the place after the last value inside it
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double number = 0.0;
    std::string_view text;  // a text's characters, without the quotes
    std::string_view key;   // the member's key, in an object
  };

  const std::vector<Node>& Nodes() const { return nodes_; }
  const Node& At(std::size_t place) const { return nodes_[place]; }

  // The value at `place` as the library holds it (for writing it back).
  nlohmann::ordered_json LibraryValue(std::size_t place) const;

 private:
  friend class PlainJsonReader;
  std::vector<Node> nodes_;
};

// The document of a plain text (the root at place 0), or nothing.
std::optional<PlainJson> ReadPlainJson(std::string_view text);

}  // namespace flyback
