#include "winding_sheet_texts.h"

#include <cmath>
#include <utility>
#include <vector>

namespace flyback::cli {

namespace {

// One option text, its name as the warnings show it, and what it falls back to.
struct OptionText {
  const std::optional<std::string>& text;
  std::string name;
  std::string fallback;  // "改用…" as the warning ends
};

// The option's value, or nothing with a warning when its text does not
// convert to a double. The sheet reads its field texts the same way.
std::optional<double> Convert(const OptionText& option, const RegionalFormats& formats,
                              std::vector<WindingWarning>& warnings) {
  if (!option.text) return std::nullopt;
  const std::string& text = *option.text;
  Extended value = 0;
  try {
    value = ParseNumber(text, formats);
  } catch (const Failure&) {
    warnings.push_back({WindingWarningKind::Input,
                        option.name + "的文本'" + text + "'不是有效数值，" + option.fallback});
    return std::nullopt;
  }
  const double converted = static_cast<double>(value);
  if (!std::isfinite(converted)) {
    warnings.push_back({WindingWarningKind::Input,
                        option.name + "的值'" + text + "'超出数值范围，" + option.fallback});
    return std::nullopt;
  }
  return converted;
}

std::string DefaultFallback(double value, const std::string& unit, const RegionalFormats& formats) {
  return "改用默认值 " + FormatNumber(value, formats) + " " + unit;
}

}  // namespace

WindingSheet ComputeRequestedWindingSheet(const DesignInputs& inputs, const DesignState& state,
                                          const WindingSheetTexts& texts,
                                          const RegionalFormats& formats) {
  std::vector<WindingWarning> warnings;
  WindingSheetOptions options;
  for (int output = 2; output <= 5; ++output) {
    const OptionText drop{texts.rectifierDrop[output],
                          "输出" + std::to_string(output) + "整流管压降(V)", "改用主输出压降"};
    options.rectifierDropV[output] = Convert(drop, formats, warnings);
  }
  const OptionText density{texts.currentDensity, "电流密度(A/mm²)",
                           DefaultFallback(kDefaultCurrentDensityApmm2, "A/mm²", formats)};
  if (const auto value = Convert(density, formats, warnings)) options.currentDensityApmm2 = *value;
  const OptionText bsat{texts.saturationFluxDensity, "饱和磁通密度(T)",
                        DefaultFallback(kDefaultSaturationFluxDensityT, "T", formats)};
  if (const auto value = Convert(bsat, formats, warnings)) options.saturationFluxDensityT = *value;

  WindingSheet sheet = ComputeWindingSheet(inputs, state, options, formats);
  // The options' own warnings come first, as they were read first.
  sheet.warnings.insert(sheet.warnings.begin(), std::make_move_iterator(warnings.begin()),
                        std::make_move_iterator(warnings.end()));
  return sheet;
}

}  // namespace flyback::cli
