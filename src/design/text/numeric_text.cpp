#include "numeric_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace flyback {
namespace {

// base^0, base^1 ... base^(N-1), each the product of the one before and base.
template <typename T, std::size_t N>
constexpr std::array<T, N> Powers(T base) {
  std::array<T, N> powers{};
  T p = 1;
  for (std::size_t i = 0; i < N; ++i, p *= base) powers[i] = p;
  return powers;
}

constexpr int kExactPowers = 28;  // 10^0 .. 10^27 are exact in the extended format
constexpr auto kExactPowerOfTen = Powers<Extended, kExactPowers>(10);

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

// The 18 leading digits of a double, exactly, in 128-bit integers.
//
// A double is m x 2^e with whole m below 2^53. Scaled by 10^s it is
// m x 5^s x 2^(e+s), and for the magnitudes of 1E-10 up to 2^128 both that
// product and the exact remainder of its rounding fit 128 bits, so the digits
// and the tie-to-even decision are exact, as printf's multi-precision
// digits are. Other magnitudes, and extended values that are not doubles,
// go through printf.
using Uint128 = unsigned __int128;

constexpr int kPowersOfFive = 28;  // 5^27 is below 2^63
constexpr auto kPowerOfFive = Powers<std::uint64_t, kPowersOfFive>(5);

constexpr int kWidePowersOfTen = 39;  // 10^38 is below 2^127
constexpr auto kWidePowerOfTen = Powers<Uint128, kWidePowersOfTen>(10);

constexpr std::uint64_t kTenTo17 = 100000000000000000ULL;
constexpr std::uint64_t kTenTo18 = 1000000000000000000ULL;

constexpr std::uint64_t kTenTo9 = 1000000000;

// The nine digits of a value below 10^9, leading zeros included, two at a time.
void WriteNineDigits(std::uint32_t value, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  for (int i = 7; i >= 1; i -= 2, value /= 100) std::memcpy(out + i, kPairs + 2 * (value % 100), 2);
  out[0] = static_cast<char>('0' + value);
}

// floor(m x 2^e x 10^s), and whether rounding to nearest, ties to even, adds one.
struct ScaledValue {
  std::uint64_t whole;
  bool roundsUp;
};

std::optional<ScaledValue> ScaleExactly(std::uint64_t m, int e, int s) {
  if (s >= 0) {
    if (s >= kPowersOfFive) return std::nullopt;
    const Uint128 product = static_cast<Uint128>(m) * kPowerOfFive[s];  // below 2^116
    const int shift = e + s;
    if (shift >= 0) {
      if (shift >= 64 || (product >> (64 - shift)) != 0) return std::nullopt;
      return ScaledValue{static_cast<std::uint64_t>(product << shift), false};
    }
    const int dropped = -shift;
    if (dropped >= 128) return std::nullopt;
    const Uint128 whole = product >> dropped;
    if ((whole >> 64) != 0) return std::nullopt;
    const Uint128 rest = product - (whole << dropped);
    const Uint128 half = static_cast<Uint128>(1) << (dropped - 1);
    return ScaledValue{static_cast<std::uint64_t>(whole),
                       rest > half || (rest == half && (whole & 1) != 0)};
  }
  const int divisorDigits = -s;
  const int bits = 64 - std::countl_zero(m);
  if (e < 0 || divisorDigits >= kWidePowersOfTen || e + bits > 127) return std::nullopt;
  const Uint128 value = static_cast<Uint128>(m) << e;
  const Uint128 divisor = kWidePowerOfTen[divisorDigits];
  const Uint128 whole = value / divisor;
  if ((whole >> 64) != 0) return std::nullopt;
  const Uint128 rest = value - whole * divisor;  // below divisor, so twice it still fits
  return ScaledValue{static_cast<std::uint64_t>(whole),
                     2 * rest > divisor || (2 * rest == divisor && (whole & 1) != 0)};
}

std::optional<LeadingDigits> EighteenDigitsOfDouble(Extended magnitude) {
  const double narrow = static_cast<double>(magnitude);
  if (!(narrow == magnitude) || !std::isfinite(narrow)) return std::nullopt;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(narrow);
  const int biasedExponent = static_cast<int>(bits >> 52) & 0x7FF;
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biasedExponent != 0) {
    m |= std::uint64_t{1} << 52;
    e = biasedExponent - 1075;
  }
  if (m == 0) return std::nullopt;

  // floor(log10) is this estimate or one more; the scaled value tells which.
  const int binaryExponent = 63 - std::countl_zero(m) + e;
  int decimalExponent = static_cast<int>(std::floor(binaryExponent * 0.30102999566398120));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<ScaledValue> scaled = ScaleExactly(m, e, 17 - decimalExponent);
    if (!scaled) return std::nullopt;
    if (scaled->whole >= kTenTo18) {
      ++decimalExponent;
      continue;
    }
    if (scaled->whole < kTenTo17) {
      --decimalExponent;
      continue;
    }
    LeadingDigits result;
    std::uint64_t n = scaled->whole + (scaled->roundsUp ? 1 : 0);
    result.exponent = decimalExponent + 1;
    if (n == kTenTo18) {  // 99...9.5 rounds up to one more digit
      n = kTenTo17;
      ++result.exponent;
    }
    WriteNineDigits(static_cast<std::uint32_t>(n / kTenTo9), result.digits.data());
    WriteNineDigits(static_cast<std::uint32_t>(n % kTenTo9), result.digits.data() + 9);
    return result;
  }
  return std::nullopt;
}

LeadingDigits EighteenDigitsByPrintf(Extended magnitude) {
  char buffer[64];  // "d.ddddddddddddddddde+XXXX"
  std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
  LeadingDigits result;
  result.digits[0] = buffer[0];
  std::memcpy(result.digits.data() + 1, buffer + 2, 17);
  result.exponent = std::atoi(buffer + 20) + 1;
  return result;
}

}  // namespace

LeadingDigits EighteenDigits(Extended magnitude) {
  if (const std::optional<LeadingDigits> digits = EighteenDigitsOfDouble(magnitude)) {
    return *digits;
  }
  return EighteenDigitsByPrintf(magnitude);
}

std::optional<Extended> TryParseNumber(std::string_view text, const RegionalFormats& formats) {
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
  if (!consumed) return std::nullopt;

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
  if (i != n) return std::nullopt;

  const std::int64_t power = exponent - fractionDigits;
  if (power >= 0) {
    value = value * PowerOfTen(power);
  } else {
    value = value / PowerOfTen(-power);
  }
  if (negative) value = -value;
  if (std::isnan(value) || std::isinf(value)) return std::nullopt;
  return value;
}

Extended ParseNumber(std::string_view text, const RegionalFormats& formats) {
  const std::optional<Extended> value = TryParseNumber(text, formats);
  if (!value) FailBadNumber(text);
  return *value;
}

void AppendFormattedNumber(std::string& text, Extended value, const RegionalFormats& formats) {
  if (value == 0) {
    text.push_back('0');
    return;
  }
  if (std::isnan(value)) {
    text.append("NAN");
    return;
  }
  if (std::isinf(value)) {
    text.append(value < 0 ? "-INF" : "INF");
    return;
  }

  LeadingDigits leading = EighteenDigits(std::fabs(value));
  char* const digits = leading.digits.data();
  int exponent = leading.exponent;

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
}

std::string FormatNumber(Extended value, const RegionalFormats& formats) {
  std::string text;
  text.reserve(32);
  AppendFormattedNumber(text, value, formats);
  return text;
}

std::string TextWithNumber(std::string_view before, Extended value, const RegionalFormats& formats,
                           std::string_view after) {
  // The longest number text has 22 characters besides its separator: a
  // sign, one digit, 14 more, "E", "-" and four exponent digits.
  constexpr std::size_t kLongestNumber = 22;
  std::string text;
  text.reserve(before.size() + kLongestNumber + formats.decimalSeparator.size() + after.size());
  text.append(before);
  AppendFormattedNumber(text, value, formats);
  text.append(after);
  return text;
}

std::optional<std::string> TryRoundTurns(Extended value) {
  // The default rounding: to nearest, ties to even. rint rounds as nearbyint
  // does and may raise the inexact flag, which nothing here reads; it
  // spares nearbyint's saving and restoring of the floating-point
  // environment, which costs more than the rounding itself.
  const Extended whole = std::rint(value);
  constexpr Extended kLimit = 9223372036854775808.0L;  // 2^63
  if (!(whole >= -kLimit && whole < kLimit)) return std::nullopt;
  return std::to_string(static_cast<std::int64_t>(whole));
}

std::string RoundTurns(Extended value) {
  std::optional<std::string> text = TryRoundTurns(value);
  if (!text) FailInvalidOperation();
  return std::move(*text);
}

}  // namespace flyback
