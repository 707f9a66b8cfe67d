#pragma once
// Conversions between field texts and numbers.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "extended.h"
#include "regional_formats.h"

namespace flyback {

// Field text to an extended number: blanks (code 32 only) around an optional
// sign, digits with an optional decimal separator, an optional exponent.
// Fails with "'<text>' is not a valid floating point value".
Extended ParseNumber(std::string_view text, const RegionalFormats& formats);
// The same, with nothing for a text that ParseNumber rejects.
std::optional<Extended> TryParseNumber(std::string_view text, const RegionalFormats& formats);

// The first 18 significant decimal digits of a finite magnitude above
// zero, correctly rounded (ties to even), and the exponent X such that the
// magnitude is about 0.d1d2...d18 x 10^X.
struct LeadingDigits {
  std::array<char, 18> digits;  // '0' .. '9'
  int exponent;
};
LeadingDigits EighteenDigits(Extended magnitude);

// A number as labels and report lines show it: at most 15 significant
// digits, fixed notation for decimal exponents -3 to 15, scientific ("1E-5",
// "1.5E20") otherwise. Never fails.
std::string FormatNumber(Extended value, const RegionalFormats& formats);

// FormatNumber's text appended to `text`, for a caption or line that is
// built in one piece.
void AppendFormattedNumber(std::string& text, Extended value, const RegionalFormats& formats);

// A caption or report line in one piece: `before`, the number as
// FormatNumber writes it, then `after`.
std::string TextWithNumber(std::string_view before, Extended value, const RegionalFormats& formats,
                           std::string_view after = {});

// The nearest whole number (ties to even) in decimal. Fails with the
// invalid-operation failure outside the signed 64-bit range.
std::string RoundTurns(Extended value);
// The same, with nothing where RoundTurns fails.
std::optional<std::string> TryRoundTurns(Extended value);

}  // namespace flyback
