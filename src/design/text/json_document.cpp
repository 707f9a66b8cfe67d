#include "json_document.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "json_writer.h"

namespace flyback {

namespace {

// The layout's bounds: fixed notation while the decimal point falls after
// the first digit and no later than the 15th (a magnitude below 1e15), or
// at most three zeros after it (from 1e-4); the JSON library's own.
constexpr int kFixedBelowExponent = 15;
constexpr int kFixedFromExponent = -4;

// Writes the finite `magnitude` above zero at `out` (room for 32 bytes);
// returns the end. The shortest digits that read back (and of several such,
// the nearest) come from the Dragonbox algorithm (J. Jeon, "Dragonbox: A
// New Floating-Point Binary-to-Decimal Conversion Algorithm", 2020), as the
// fmt library carries it; they are the digits std::to_chars finds (a test
// holds them to it), in a third of its time. They are then laid out as the
// JSON library lays out the digits its own printer finds.
char* WriteMagnitude(char* out, double magnitude) {
  const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  char digits[20];
  const int count = static_cast<int>(
      std::to_chars(digits, digits + sizeof digits, decimal.significand).ptr - digits);
  const int exponent = decimal.exponent + count - 1;  // the power of ten of the first digit
  const int point = exponent + 1;                     // digits before the decimal point

  if (count <= point && point <= kFixedBelowExponent) {  // a whole number: "2450.0"
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    std::memset(out + count, '0', static_cast<std::size_t>(point - count));
    std::memcpy(out + point, ".0", 2);
    return out + point + 2;
  }
  if (0 < point && point <= kFixedBelowExponent) {  // "300.5650387822092"
    std::memcpy(out, digits, static_cast<std::size_t>(point));
    out[point] = '.';
    std::memcpy(out + point + 1, digits + point, static_cast<std::size_t>(count - point));
    return out + count + 1;
  }
  if (kFixedFromExponent < point && point <= 0) {  // "0.0001"
    const int zeros = -point;
    std::memcpy(out, "0.", 2);
    std::memset(out + 2, '0', static_cast<std::size_t>(zeros));
    std::memcpy(out + 2 + zeros, digits, static_cast<std::size_t>(count));
    return out + 2 + zeros + count;
  }
  // Scientific as the library writes it: "1e-05", "1.5e+20", "1e+300".
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, static_cast<std::size_t>(count - 1));
    out += count - 1;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int shown = exponent < 0 ? -exponent : exponent;
  if (shown < 10) *out++ = '0';
  return std::to_chars(out, out + 4, shown).ptr;
}

}  // namespace

void AppendShortestNumberText(std::string& text, double value) {
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  char buffer[40];
  char* at = buffer;
  if (std::signbit(value)) *at++ = '-';
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    std::memcpy(at, "0.0", 3);
    at += 3;
  } else {
    at = WriteMagnitude(at, magnitude);
  }
  text.append(buffer, at);
}

std::string JsonDocumentText(const nlohmann::ordered_json& json, JsonLayout layout) {
  std::string text;
  JsonWriter writer(text, layout);
  writer.Value(json);
  writer.End();
  return text;
}

std::string ShortestNumberText(double value) {
  std::string text;
  AppendShortestNumberText(text, value);
  return text;
}

}  // namespace flyback
