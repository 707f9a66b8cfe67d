#pragma once
// One row per winding-sheet option: everything each front end needs to
// offer it (the command line's flag and help, the window's caption, field
// and settings key), where a design file keeps it, its unit and default,
// and how the sheet converts its text. An option added here, with its
// SheetOption and DesignChoice names, is offered, converted, saved and
// read back everywhere with no other change.
//
// The rows are in the order the window shows the options, the command
// line's help lists them and the sheet converts them (so an option's
// warnings come in that order too).

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <optional>
#include <string>
#include <string_view>

#include "design_choices.h"
#include "regional_formats.h"
#include "sheet_options.h"
#include "winding_sheet.h"

namespace flyback {

// How an option's text becomes the sheet's value.
enum class SheetOptionKind : std::uint8_t {
  Number,          // a double of WindingSheetOptions, its default unless the text converts
  WireGrade,       // 1 or 2
  Material,        // a catalogue ferrite, by name
  Limit,           // the flux-density limit; without a text, the material's
  Drop,            // an output's rectifier drop; without a text, the main output's
  SecondaryTurns,  // the least secondary turns; without a text, 2 with several outputs, else 1
  Text,            // a text the sheet reads itself (the stack, the wire kinds, the clamp's kind)
  OptionalNumber,  // a number without a default of its own (the clamp's voltage)
};

inline constexpr double kNoDefaultNumber = std::numeric_limits<double>::quiet_NaN();

// One text an option takes from a fixed few, with what a list shows for it.
struct SheetOptionChoice {
  std::string_view text;   // as the option's text ("rcd")
  std::string_view shown;  // Chinese, in the window's list ("RCD 钳位")
};

// The first of each list is the option's default.
inline constexpr SheetOptionChoice kWireGradeChoices[] = {{"2", "2 级"}, {"1", "1 级"}};
inline constexpr SheetOptionChoice kWireKindChoices[] = {{"tiw", "三层绝缘线"},
                                                         {"enamelled", "漆包线"}};
inline constexpr SheetOptionChoice kClampChoices[] = {{"rcd", "RCD 钳位"},
                                                      {"zener", "稳压管/TVS 钳位"}};

struct SheetOptionRow {
  SheetOption option;
  DesignChoice choice;
  SheetOptionKind kind;
  std::string_view fileKey;      // where a design file keeps it (a JSON pointer)
  std::string_view settingsKey;  // the windows' settings, in the group "windingSheet"
  std::string_view flag;         // flyback-calc's option
  std::string_view valueName;    // in the help: TEXT, 1|2, NAME
  std::string_view help;         // the help's description, without the default
  std::string_view caption;      // Chinese: the window's caption and the warnings' name
  std::string_view unit;         // after the default in a warning ("改用默认值 4.5 A/mm²")
  double defaultValue;           // kNoDefaultNumber where the default is not a number
  std::string_view defaultHelp;  // the help's default where it is not a number
  std::string_view defaultShown;  // the window's placeholder where it is not a number
  std::string_view fieldName;    // the window field's object name
  // The texts a list in the window offers, the default first; empty: a
  // field to type into.
  std::span<const SheetOptionChoice> choices{};
  double WindingSheetOptions::*number = nullptr;  // the value a Number option sets
  std::string WindingSheetOptions::*text = nullptr;  // the text a Text option sets
  std::optional<double> WindingSheetOptions::*optionalNumber = nullptr;  // an OptionalNumber's
};

inline constexpr std::array<SheetOptionRow, 27> kSheetOptionRows = {{
    {.option = SheetOption::Material,
     .choice = DesignChoice::Material,
     .kind = SheetOptionKind::Material,
     .fileKey = "/catalogue/material",
     .settingsKey = "material",
     .flag = "--material",
     .valueName = "NAME",
     .help = "A ferrite of the catalogue (N87, 3C95, PC47\n"
             "...): types its initial permeability as ur\n"
             "unless --ur or --set give it; the winding\n"
             "sheet reckons its core loss with this ferrite",
     .caption = "磁芯材料",
     .unit = "",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "none",
     .defaultShown = "（未选择）",
     .fieldName = "MaterialList"},
    {.option = SheetOption::WireGrade,
     .choice = DesignChoice::WireGrade,
     .kind = SheetOptionKind::WireGrade,
     .fileKey = "/windingSheet/wireGrade",
     .settingsKey = "wireGrade",
     .flag = "--wire-grade",
     .valueName = "1|2",
     .help = "Enamel grade of the wires' outer diameter\n(IEC 60317)",
     .caption = "导线漆膜等级",
     .unit = "",
     .defaultValue = 2,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "WireGradeList",
     .choices = kWireGradeChoices},
    {.option = SheetOption::CurrentDensity,
     .choice = DesignChoice::CurrentDensity,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/currentDensityApmm2",
     .settingsKey = "currentDensityApmm2",
     .flag = "--current-density",
     .valueName = "TEXT",
     .help = "Current density that sizes the wires, A/mm^2",
     .caption = "电流密度(A/mm²)",
     .unit = "A/mm²",
     .defaultValue = kDefaultCurrentDensityApmm2,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "CurrentDensityEdit",
     .number = &WindingSheetOptions::currentDensityApmm2},
    {.option = SheetOption::FillFactor,
     .choice = DesignChoice::FillFactor,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/fillFactor",
     .settingsKey = "fillFactor",
     .flag = "--fill-factor",
     .valueName = "TEXT",
     .help = "Usable share of the winding window",
     .caption = "填充系数",
     .unit = "",
     .defaultValue = kDefaultFillFactor,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "FillFactorEdit",
     .number = &WindingSheetOptions::fillFactor},
    {.option = SheetOption::MaxLayers,
     .choice = DesignChoice::MaxLayers,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/maxLayers",
     .settingsKey = "maxLayers",
     .flag = "--max-layers",
     .valueName = "TEXT",
     .help = "Layers a winding may take",
     .caption = "最多层数",
     .unit = "",
     .defaultValue = kDefaultMaxLayers,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "MaxLayersEdit",
     .number = &WindingSheetOptions::maxLayers},
    {.option = SheetOption::WindingTemperature,
     .choice = DesignChoice::WindingTemperature,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/windingTemperatureC",
     .settingsKey = "windingTemperatureC",
     .flag = "--winding-temperature",
     .valueName = "TEXT",
     .help = "Winding temperature for the copper, C",
     .caption = "绕组温度(°C)",
     .unit = "°C",
     .defaultValue = kDefaultWindingTemperatureC,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "WindingTemperatureEdit",
     .number = &WindingSheetOptions::windingTemperatureC},
    {.option = SheetOption::MaxTemperatureRise,
     .choice = DesignChoice::MaxTemperatureRise,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/maxTemperatureRiseK",
     .settingsKey = "maxTemperatureRiseK",
     .flag = "--max-temperature-rise",
     .valueName = "TEXT",
     .help = "Temperature rise the sheet warns above, K",
     .caption = "温升限值(K)",
     .unit = "K",
     .defaultValue = kDefaultMaxTemperatureRiseK,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "MaxTemperatureRiseEdit",
     .number = &WindingSheetOptions::maxTemperatureRiseK},
    {.option = SheetOption::SaturationFluxDensity,
     .choice = DesignChoice::SaturationFluxDensity,
     .kind = SheetOptionKind::Limit,
     .fileKey = "/windingSheet/saturationFluxDensityT",
     .settingsKey = "saturationFluxDensityT",
     .flag = "--bsat",
     .valueName = "TEXT",
     .help = "Saturation flux density Bsat for the flux and\nprimary-turns checks, T",
     .caption = "饱和磁通密度(T)",
     .unit = "T",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "the material's, else 0.30",
     .defaultShown = "材料的值",
     .fieldName = "SaturationFluxDensityEdit"},
    {.option = SheetOption::SaturationMargin,
     .choice = DesignChoice::SaturationMargin,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/saturationMargin",
     .settingsKey = "saturationMargin",
     .flag = "--bsat-margin",
     .valueName = "TEXT",
     .help = "Share of the material's Bsat at the core's\ntemperature that the flux may reach, without\n--bsat",
     .caption = "饱和裕量",
     .unit = "",
     .defaultValue = kDefaultSaturationMargin,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "SaturationMarginEdit",
     .number = &WindingSheetOptions::saturationMargin},
    {.option = SheetOption::RectifierDrop2,
     .choice = DesignChoice::RectifierDrop2,
     .kind = SheetOptionKind::Drop,
     .fileKey = "/windingSheet/rectifierDrop2V",
     .settingsKey = "rectifierDrop2V",
     .flag = "--vd2",
     .valueName = "TEXT",
     .help = "Output 2 rectifier drop, V",
     .caption = "输出2整流管压降(V)",
     .unit = "V",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "as --vd",
     .defaultShown = "主输出压降",
     .fieldName = "RectifierDrop2Edit"},
    {.option = SheetOption::RectifierDrop3,
     .choice = DesignChoice::RectifierDrop3,
     .kind = SheetOptionKind::Drop,
     .fileKey = "/windingSheet/rectifierDrop3V",
     .settingsKey = "rectifierDrop3V",
     .flag = "--vd3",
     .valueName = "TEXT",
     .help = "Output 3 rectifier drop, V",
     .caption = "输出3整流管压降(V)",
     .unit = "V",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "as --vd",
     .defaultShown = "主输出压降",
     .fieldName = "RectifierDrop3Edit"},
    {.option = SheetOption::RectifierDrop4,
     .choice = DesignChoice::RectifierDrop4,
     .kind = SheetOptionKind::Drop,
     .fileKey = "/windingSheet/rectifierDrop4V",
     .settingsKey = "rectifierDrop4V",
     .flag = "--vd4",
     .valueName = "TEXT",
     .help = "Output 4 rectifier drop, V",
     .caption = "输出4整流管压降(V)",
     .unit = "V",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "as --vd",
     .defaultShown = "主输出压降",
     .fieldName = "RectifierDrop4Edit"},
    {.option = SheetOption::RectifierDrop5,
     .choice = DesignChoice::RectifierDrop5,
     .kind = SheetOptionKind::Drop,
     .fileKey = "/windingSheet/rectifierDrop5V",
     .settingsKey = "rectifierDrop5V",
     .flag = "--vd5",
     .valueName = "TEXT",
     .help = "Output 5 rectifier drop, V",
     .caption = "输出5整流管压降(V)",
     .unit = "V",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "as --vd",
     .defaultShown = "主输出压降",
     .fieldName = "RectifierDrop5Edit"},
    {.option = SheetOption::LeastPrimaryTurns,
     .choice = DesignChoice::LeastPrimaryTurns,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/leastPrimaryTurns",
     .settingsKey = "leastPrimaryTurns",
     .flag = "--least-primary-turns",
     .valueName = "TEXT",
     .help = "Fewest turns the primary may have; the sheet\nwarns below them",
     .caption = "最少初级匝数",
     .unit = "匝",
     .defaultValue = kDefaultLeastPrimaryTurns,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "LeastPrimaryTurnsEdit",
     .number = &WindingSheetOptions::leastPrimaryTurns},
    {.option = SheetOption::LeastSecondaryTurns,
     .choice = DesignChoice::LeastSecondaryTurns,
     .kind = SheetOptionKind::SecondaryTurns,
     .fileKey = "/windingSheet/leastSecondaryTurns",
     .settingsKey = "leastSecondaryTurns",
     .flag = "--least-secondary-turns",
     .valueName = "TEXT",
     .help = "Fewest turns a secondary may have; the sheet\nwarns below them",
     .caption = "最少次级匝数",
     .unit = "匝",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "2 with more than one output, else 1",
     .defaultShown = "多路输出 2，单路 1",
     .fieldName = "LeastSecondaryTurnsEdit"},
    {.option = SheetOption::Arrangement,
     .choice = DesignChoice::Arrangement,
     .kind = SheetOptionKind::Text,
     .fileKey = "/windingSheet/arrangement",
     .settingsKey = "arrangement",
     .flag = "--arrangement",
     .valueName = "TEXT",
     .help = "How the windings are stacked from the centre\n"
             "post out, comma-separated: P the primary,\n"
             "S1 ... S5 the outputs, /n a winding split in\n"
             "n parts (\"P/2,S1,S2,P/2\" is a sandwich)",
     .caption = "绕制结构",
     .unit = "",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "P,S1 for one output under 20 W, else P/2,S...,P/2",
     .defaultShown = "按设计自动",
     .fieldName = "ArrangementEdit",
     .text = &WindingSheetOptions::arrangement},
    {.option = SheetOption::SecondaryWire,
     .choice = DesignChoice::SecondaryWire,
     .kind = SheetOptionKind::Text,
     .fileKey = "/windingSheet/secondaryWire",
     .settingsKey = "secondaryWire",
     .flag = "--secondary-wire",
     .valueName = "TEXT",
     .help = "The secondaries' wire: tiw (triple-insulated)\n"
             "or enamelled, one for all or one per output\n"
             "in their order (\"tiw,enamelled\")",
     .caption = "次级导线",
     .unit = "",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "tiw",
     .defaultShown = "tiw",
     .fieldName = "SecondaryWireList",
     .choices = kWireKindChoices,
     .text = &WindingSheetOptions::secondaryWire},
    {.option = SheetOption::Margin,
     .choice = DesignChoice::Margin,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/marginMm",
     .settingsKey = "marginMm",
     .flag = "--margin-tape",
     .valueName = "TEXT",
     .help = "Margin tape at each end of every section, mm",
     .caption = "挡墙宽度(mm)",
     .unit = "mm",
     .defaultValue = kDefaultMarginMm,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "MarginEdit",
     .number = &WindingSheetOptions::marginMm},
    {.option = SheetOption::TapeLayers,
     .choice = DesignChoice::TapeLayers,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/tapeLayers",
     .settingsKey = "tapeLayers",
     .flag = "--tape-layers",
     .valueName = "TEXT",
     .help = "Layers of insulation tape over each section",
     .caption = "胶带层数",
     .unit = "",
     .defaultValue = kDefaultTapeLayers,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "TapeLayersEdit",
     .number = &WindingSheetOptions::tapeLayers},
    {.option = SheetOption::TapeThickness,
     .choice = DesignChoice::TapeThickness,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/tapeThicknessMm",
     .settingsKey = "tapeThicknessMm",
     .flag = "--tape-thickness",
     .valueName = "TEXT",
     .help = "Thickness of one layer of tape, mm",
     .caption = "胶带厚度(mm)",
     .unit = "mm",
     .defaultValue = kDefaultTapeThicknessMm,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "TapeThicknessEdit",
     .number = &WindingSheetOptions::tapeThicknessMm},
    {.option = SheetOption::BuildUpFactor,
     .choice = DesignChoice::BuildUpFactor,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/buildUpFactor",
     .settingsKey = "buildUpFactor",
     .flag = "--build-up-factor",
     .valueName = "TEXT",
     .help = "The wound stack's height over the ideal one\n"
             "(layers of round wire never lie quite flat)",
     .caption = "叠高系数",
     .unit = "",
     .defaultValue = kDefaultBuildUpFactor,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "BuildUpFactorEdit",
     .number = &WindingSheetOptions::buildUpFactor},
    {.option = SheetOption::ClampKind,
     .choice = DesignChoice::ClampKind,
     .kind = SheetOptionKind::Text,
     .fileKey = "/windingSheet/clamp",
     .settingsKey = "clamp",
     .flag = "--clamp",
     .valueName = "rcd|zener",
     .help = "The primary's clamp: an RCD clamp or a\nZener/TVS",
     .caption = "钳位方式",
     .unit = "",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "rcd",
     .defaultShown = "rcd",
     .fieldName = "ClampKindList",
     .choices = kClampChoices,
     .text = &WindingSheetOptions::clampKind},
    {.option = SheetOption::ClampVoltage,
     .choice = DesignChoice::ClampVoltage,
     .kind = SheetOptionKind::OptionalNumber,
     .fileKey = "/windingSheet/clampVoltageV",
     .settingsKey = "clampVoltageV",
     .flag = "--clamp-voltage",
     .valueName = "TEXT",
     .help = "The clamp's voltage across the primary, V",
     .caption = "钳位电压(V)",
     .unit = "V",
     .defaultValue = kNoDefaultNumber,
     .defaultHelp = "85 % of the switch rating less the bus maximum",
     .defaultShown = "按耐压",
     .fieldName = "ClampVoltageEdit",
     .optionalNumber = &WindingSheetOptions::clampVoltageV},
    {.option = SheetOption::ClampRipple,
     .choice = DesignChoice::ClampRipple,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/clampRipple",
     .settingsKey = "clampRipple",
     .flag = "--clamp-ripple",
     .valueName = "TEXT",
     .help = "Ripple of the RCD clamp's capacitor, a share\nof the clamp voltage",
     .caption = "钳位电容纹波",
     .unit = "",
     .defaultValue = kDefaultClampRipple,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "ClampRippleEdit",
     .number = &WindingSheetOptions::clampRipple},
    {.option = SheetOption::AmbientTemperature,
     .choice = DesignChoice::AmbientTemperature,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/ambientTemperatureC",
     .settingsKey = "ambientTemperatureC",
     .flag = "--ambient-temperature",
     .valueName = "TEXT",
     .help = "Air around the transformer, C: the core runs\nat it plus its rise",
     .caption = "环境温度(°C)",
     .unit = "°C",
     .defaultValue = kDefaultAmbientTemperatureC,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "AmbientTemperatureEdit",
     .number = &WindingSheetOptions::ambientTemperatureC},
    {.option = SheetOption::MaxVoltageDeviation,
     .choice = DesignChoice::MaxVoltageDeviation,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/maxVoltageDeviationPercent",
     .settingsKey = "maxVoltageDeviationPercent",
     .flag = "--max-voltage-deviation",
     .valueName = "TEXT",
     .help = "Deviation either way of an output's voltage\nfrom its whole turns the sheet warns above, %",
     .caption = "输出电压偏差限值(%)",
     .unit = "%",
     .defaultValue = kDefaultMaxVoltageDeviationPercent,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "MaxVoltageDeviationEdit",
     .number = &WindingSheetOptions::maxVoltageDeviationPercent},
    {.option = SheetOption::MinEfficiency,
     .choice = DesignChoice::MinEfficiency,
     .kind = SheetOptionKind::Number,
     .fileKey = "/windingSheet/minEfficiencyPercent",
     .settingsKey = "minEfficiencyPercent",
     .flag = "--min-efficiency",
     .valueName = "TEXT",
     .help = "Transformer efficiency the sheet warns below, %",
     .caption = "变压器效率下限(%)",
     .unit = "%",
     .defaultValue = kDefaultMinEfficiencyPercent,
     .defaultHelp = "",
     .defaultShown = "",
     .fieldName = "MinEfficiencyEdit",
     .number = &WindingSheetOptions::minEfficiencyPercent},
}};

// The row of an option; SheetOption::None has none (std::out_of_range).
const SheetOptionRow& RowOf(SheetOption option);

// The option's default as its text, in the user's decimal separator ("4.5",
// "2"); empty where the default is not a number of its own.
std::string DefaultText(const SheetOptionRow& row, const RegionalFormats& formats);

// The design choices in the order a design file writes them, each with its
// key: the core's shape, then the options in the choices' order, then the
// transformer specification's fields.
struct DesignChoiceName {
  DesignChoice choice;
  std::string_view pointer;  // a JSON pointer
};

constexpr std::array<DesignChoiceName, kDesignChoiceCount> DesignChoiceNames() {
  std::array<DesignChoiceName, kDesignChoiceCount> names{};
  names[0] = {DesignChoice::CoreShape, "/catalogue/shape"};
  for (const SheetOptionRow& row : kSheetOptionRows) {
    names[static_cast<std::size_t>(row.choice)] = {row.choice, row.fileKey};
  }
  for (const SpecificationChoiceKey& key : kSpecificationChoiceKeys) {
    names[static_cast<std::size_t>(key.choice)] = {key.choice, key.pointer};
  }
  return names;
}
inline constexpr std::array<DesignChoiceName, kDesignChoiceCount> kDesignChoices =
    DesignChoiceNames();

// Every option and every choice has its row, once.
constexpr bool SheetOptionRowsComplete() {
  std::array<int, kSheetOptionSlots> options{};
  std::array<int, kDesignChoiceCount> choices{};
  for (const SheetOptionRow& row : kSheetOptionRows) {
    ++options[static_cast<std::size_t>(row.option)];
    ++choices[static_cast<std::size_t>(row.choice)];
    if ((row.kind == SheetOptionKind::Number) != (row.number != nullptr)) return false;
    if ((row.kind == SheetOptionKind::Text) != (row.text != nullptr)) return false;
    if ((row.kind == SheetOptionKind::OptionalNumber) != (row.optionalNumber != nullptr)) {
      return false;
    }
  }
  for (const SpecificationChoiceKey& key : kSpecificationChoiceKeys) {
    ++choices[static_cast<std::size_t>(key.choice)];
  }
  for (std::size_t i = 1; i < kSheetOptionSlots; ++i) {
    if (options[i] != 1) return false;
  }
  for (std::size_t i = 1; i < kDesignChoiceCount; ++i) {
    if (choices[i] != 1) return false;
  }
  return options[0] == 0 && choices[0] == 0;
}
static_assert(SheetOptionRowsComplete());
static_assert(kSheetOptionRows.size() + 1 == kSheetOptionSlots);

}  // namespace flyback
