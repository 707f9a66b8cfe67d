#include "numeric_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace flyback {
namespace {

constexpr int kExactPowers = 28;  // 10^0 .. 10^27 are exact in the extended format

constexpr std::array<Extended, kExactPowers> MakeExactPowers() {
  std::array<Extended, kExactPowers> powers{};
  Extended p = 1;
  for (int i = 0; i < kExactPowers; ++i) {
    powers[i] = p;
    p *= 10;
  }
  return powers;
}
constexpr std::array<Extended, kExactPowers> kExactPowerOfTen = MakeExactPowers();

// 10^(2^k) for k = 0 .. 12, each the nearest extended value.
constexpr std::array<Extended, 13> kBinaryPowerOfTen = {
    1e1L, 1e2L, 1e4L, 1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};

// 10^n for n >= 0: exact up to 10^27, a product of binary powers beyond,
// infinity past the extended range.
Extended PowerOfTen(std::int64_t n) {
  if (n < kExactPowers) return kExactPowerOfTen[n];
  if (n > 5000) return std::numeric_limits<Extended>::infinity();
  Extended result = 1;
  for (int k = 0; n != 0; ++k, n >>= 1) {
    if (n & 1) result *= kBinaryPowerOfTen[k];
  }
  return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Extended ParseNumber(std::string_view text, const RegionalFormats& formats) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Digits before and after the separator accumulate into one whole number
  // (value times ten plus digit); an overflow here shows as an infinity below.
  Extended value = 0;
  bool consumed = false;
  while (i < n && IsDigit(text[i])) {
    value = value * 10 + (text[i] - '0');
    consumed = true;
    ++i;
  }
  std::int64_t fractionDigits = 0;
  const std::string_view separator = formats.decimalSeparator;
  if (!separator.empty() && text.substr(i, separator.size()) == separator) {
    i += separator.size();
    consumed = true;
    while (i < n && IsDigit(text[i])) {
      value = value * 10 + (text[i] - '0');
      ++fractionDigits;
      ++i;
    }
  }
  if (!consumed) FailBadNumber(text);

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    // Reading stops as soon as the exponent reaches 500.
    while (i < n && IsDigit(text[i])) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
      if (exponent >= 500) break;
    }
    if (negativeExponent) exponent = -exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) FailBadNumber(text);

  const std::int64_t power = exponent - fractionDigits;
  if (power >= 0) {
    value = value * PowerOfTen(power);
  } else {
    value = value / PowerOfTen(-power);
  }
  if (negative) value = -value;
  if (std::isnan(value) || std::isinf(value)) FailBadNumber(text);
  return value;
}

std::string FormatNumber(Extended value, const RegionalFormats& formats) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // The first 18 significant digits, correctly rounded (ties to even), and
  // the exponent X of the form 0.d1d2... x 10^X.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  char digits[19];
  digits[0] = buffer[0];
  std::memcpy(digits + 1, buffer + 2, 17);
  int exponent = std::atoi(buffer + 20) + 1;

  // Keep 15 digits: the 16th decides, 5 or more rounds the 15 up.
  int count = 15;
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && digits[k] == '9') {
      digits[k] = '0';
      --k;
    }
    if (k < 0) {
      digits[0] = '1';
      count = 1;
      ++exponent;
    } else {
      ++digits[k];
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  std::string text;
  text.reserve(32);
  if (value < 0) text.push_back('-');
  const std::string& separator = formats.decimalSeparator;
  if (exponent >= -3 && exponent <= 15) {
    if (exponent <= 0) {
      text.push_back('0');
      text.append(separator);
      text.append(static_cast<std::size_t>(-exponent), '0');
      text.append(digits, count);
    } else if (count <= exponent) {
      text.append(digits, count);
      text.append(static_cast<std::size_t>(exponent - count), '0');
    } else {
      text.append(digits, exponent);
      text.append(separator);
      text.append(digits + exponent, count - exponent);
    }
  } else {
    text.push_back(digits[0]);
    if (count > 1) {
      text.append(separator);
      text.append(digits + 1, count - 1);
    }
    text.push_back('E');
    const int shown = exponent - 1;
    if (shown < 0) text.push_back('-');
    text.append(std::to_string(shown < 0 ? -shown : shown));
  }
  return text;
}

std::string RoundTurns(Extended value) {
  const Extended whole = std::nearbyint(value);  // the default rounding: to nearest, ties to even
  constexpr Extended kLimit = 9223372036854775808.0L;  // 2^63
  if (!(whole >= -kLimit && whole < kLimit)) FailInvalidOperation();
  return std::to_string(static_cast<std::int64_t>(whole));
}

}  // namespace flyback
