// The winding sheet's reader of the texts it converts: a text that does
// not convert becomes an input warning (TryParseNumber: nothing thrown).

#include <cmath>

#include "numeric_text.h"
#include "winding_sheet.h"

namespace flyback {

std::optional<double> ReadSheetNumber(const std::string& text, std::string_view name,
                                      std::string_view consequence, const RegionalFormats& formats,
                                      std::vector<WindingWarning>& warnings) {
  // "<name>的文本'<text>'不是有效数值，<consequence>" and the like.
  auto warn = [&](std::string_view valueOf, std::string_view problem) {
    std::string message(name);
    message.append(valueOf).append(text).append("'").append(problem).append(consequence);
    warnings.push_back({WindingWarningKind::Input, std::move(message)});
  };
  const std::optional<Extended> value = TryParseNumber(text, formats);
  if (!value) {
    warn("的文本'", "不是有效数值，");
    return std::nullopt;
  }
  const double rounded = static_cast<double>(*value);
  if (!std::isfinite(rounded)) {
    warn("的值'", "超出数值范围，");
    return std::nullopt;
  }
  return rounded;
}

}  // namespace flyback
