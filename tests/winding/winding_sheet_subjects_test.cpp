// What the sheet keeps for a window beside its texts: the option or winding
// each warning is about, the figures the design checks compared, and the
// period its currents were taken with.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "loss_designs.h"
#include "sheet_option_table.h"
#include "sheet_option_texts.h"

namespace flyback {
namespace {

using namespace loss_test;
using fixtures::kEe19;
using fixtures::kPc40;
using K = WindingWarningKind;

const CoreShape* FixtureShape(std::string_view name) { return name == "EE19" ? &kEe19 : nullptr; }
const FerriteMaterial* FixtureMaterial(std::string_view name) {
  return name == "PC40" ? &kPc40 : nullptr;
}
constexpr SheetCatalogue kFixtures{FixtureShape, FixtureMaterial};

// The 10 W RCC design with an output 2, so that its drop is read.
const Design kRccTwoOutputs{WorkMode::Rcc,
                            kConductionAutomatic,
                            {{CoreArea, "22.6"},
                             {CorePathLength, "39.4"},
                             {CorePermeability, "2300"},
                             {Output2Voltage, "12"},
                             {Output2Current, "0.2"},
                             {Output3Voltage, "15"},
                             {Output3Current, "0.1"},
                             {Output4Voltage, "9"},
                             {Output4Current, "0.1"},
                             {Output5Voltage, "24"},
                             {Output5Current, "0.1"}}};

WindingSheet SheetOfTexts(const WindingSheetTexts& texts) {
  const SteppedDesign d = RunSteps(kRccTwoOutputs);
  return ComputeRequestedWindingSheet(d.inputs, d.state, texts, RegionalFormats{}, kFixtures);
}

std::vector<SheetOption> OptionsOf(const WindingSheet& sheet) {
  std::vector<SheetOption> options;
  for (const WindingWarning& w : sheet.warnings) {
    if (w.option != SheetOption::None) options.push_back(w.option);
  }
  return options;
}

constexpr SheetOption kNumberOptions[] = {SheetOption::WireGrade,
                                          SheetOption::CurrentDensity,
                                          SheetOption::FillFactor,
                                          SheetOption::MaxLayers,
                                          SheetOption::WindingTemperature,
                                          SheetOption::MaxTemperatureRise,
                                          SheetOption::SaturationFluxDensity,
                                          SheetOption::SaturationMargin,
                                          SheetOption::RectifierDrop2,
                                          SheetOption::RectifierDrop3,
                                          SheetOption::RectifierDrop4,
                                          SheetOption::RectifierDrop5};

// Each option's text, typed wrong through TextOf, gives one warning, about
// that option, at the head of the sheet's warnings.
TEST(WindingSheetSubjects, ABadOptionTextNamesItsOption) {
  for (const SheetOption option : kNumberOptions) {
    WindingSheetTexts texts;
    texts[SheetOption::Material] = "PC40";
    TextOf(texts, option) = "x";
    const WindingSheet sheet = SheetOfTexts(texts);
    ASSERT_FALSE(sheet.warnings.empty());
    EXPECT_EQ(sheet.warnings.front().option, option) << sheet.warnings.front().text;
    EXPECT_EQ(OptionsOf(sheet), std::vector<SheetOption>{option}) << static_cast<int>(option);
    EXPECT_NE(sheet.warnings.front().text.find("'x'"), std::string::npos);
  }
}

TEST(WindingSheetSubjects, TextOfReachesEveryOptionAndRefusesNone) {
  WindingSheetTexts texts;
  TextOf(texts, SheetOption::RectifierDrop4) = "0.7";
  TextOf(texts, SheetOption::Material) = "N87";
  TextOf(texts, SheetOption::MaxTemperatureRise) = "50";
  EXPECT_EQ(texts[SheetOption::RectifierDrop4], "0.7");
  EXPECT_EQ(texts[SheetOption::Material], "N87");
  EXPECT_EQ(texts[SheetOption::MaxTemperatureRise], "50");
  EXPECT_EQ(TextOf(static_cast<const WindingSheetTexts&>(texts), SheetOption::RectifierDrop4),
            "0.7");
  EXPECT_THROW(TextOf(texts, SheetOption::None), std::out_of_range);
  EXPECT_EQ(RectifierDropOutput(RectifierDropOption(5)), 5);
  EXPECT_EQ(RectifierDropOutput(SheetOption::SaturationMargin), 0);
}

// Each option has a design choice of its own, so a design file keeps every
// one of them, and they come back as the same options.
TEST(WindingSheetSubjects, EveryOptionHasItsOwnDesignChoice) {
  DesignChoices choices;
  std::vector<DesignChoice> used;
  for (const SheetOptionRow& row : kSheetOptionRows) {
    const SheetOption option = row.option;
    const DesignChoice choice = DesignChoiceOf(option);
    EXPECT_EQ(std::count(used.begin(), used.end(), choice), 0) << static_cast<int>(option);
    EXPECT_NE(choice, DesignChoice::CoreShape);
    used.push_back(choice);
    choices[choice] = "text " + std::to_string(static_cast<int>(option));
  }
  const WindingSheetTexts texts = WindingSheetTextsOf(choices);
  for (const SheetOptionRow& row : kSheetOptionRows) {
    EXPECT_EQ(TextOf(texts, row.option), "text " + std::to_string(static_cast<int>(row.option)));
  }
  EXPECT_EQ(texts[SheetOption::CurrentDensity], choices[DesignChoice::CurrentDensity]);
  EXPECT_EQ(texts[SheetOption::RectifierDrop3], choices[DesignChoice::RectifierDrop3]);
  // All but the core shape and the transformer specification's fields.
  EXPECT_EQ(used.size() + 1 + std::size(kSpecificationChoiceKeys), kDesignChoiceCount);
  EXPECT_THROW(DesignChoiceOf(SheetOption::None), std::out_of_range);
}

TEST(WindingSheetSubjects, MaterialNotesAreAboutTheMaterial) {
  WindingSheetTexts unknown;
  unknown[SheetOption::Material] = "N27x";
  EXPECT_EQ(OptionsOf(SheetOfTexts(unknown)), std::vector<SheetOption>{SheetOption::Material});
  EXPECT_EQ(OptionsOf(SheetOfTexts({})), std::vector<SheetOption>{SheetOption::Material});
  WindingSheetTexts chosen;
  chosen[SheetOption::Material] = "PC40";
  EXPECT_TRUE(OptionsOf(SheetOfTexts(chosen)).empty());
}

struct ValueCase {
  const char* name;
  void (*set)(WindingSheetOptions&);
  SheetOption option;
};

class WindingSheetSubjectOfValues : public testing::TestWithParam<ValueCase> {};

// A value that converts but makes no sense is about its option too.
TEST_P(WindingSheetSubjectOfValues, NamesTheOption) {
  WindingSheetOptions options = On(kEe19, kPc40);
  GetParam().set(options);
  const WindingSheet sheet = Sheet(kRccTwoOutputs, options);
  EXPECT_EQ(OptionsButInsulation(sheet), std::vector<SheetOption>{GetParam().option});
}

INSTANTIATE_TEST_SUITE_P(
    Options, WindingSheetSubjectOfValues,
    testing::Values(ValueCase{"CurrentDensity", [](auto& o) { o.currentDensityApmm2 = -1; },
                              SheetOption::CurrentDensity},
                    ValueCase{"Saturation", [](auto& o) { o.saturationFluxDensityT = 0.0; },
                              SheetOption::SaturationFluxDensity},
                    ValueCase{"Drop3", [](auto& o) { o.rectifierDropV[3] = -0.5; },
                              SheetOption::RectifierDrop3},
                    ValueCase{"FillFactor", [](auto& o) { o.fillFactor = 1.5; },
                              SheetOption::FillFactor},
                    ValueCase{"Layers", [](auto& o) { o.maxLayers = 0; }, SheetOption::MaxLayers},
                    ValueCase{"Temperature", [](auto& o) { o.windingTemperatureC = -300; },
                              SheetOption::WindingTemperature},
                    ValueCase{"Rise", [](auto& o) { o.maxTemperatureRiseK = 0; },
                              SheetOption::MaxTemperatureRise},
                    ValueCase{"Margin", [](auto& o) { o.saturationMargin = -1; },
                              SheetOption::SaturationMargin}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(WindingSheetSubjects, WindingWarningsNameTheirWinding) {
  // 1.2 V on the 7-turn main winding misses by 13.7 %.
  Design design = kRcc10W;
  design.form1[Output2Voltage] = "1.2";
  design.form1[Output2Current] = "1";
  CoreShape low = kEe19;
  low.windowHeightMm = 1.5;  // and the window too low for the stack
  WindingSheetOptions options = NonInterleaved(On(low, kPc40));
  options.arrangement = "P,S1,S2";
  options.maxLayers = 3;  // the primary's 4 layers are too many
  const WindingSheet sheet = Sheet(design, options);
  std::vector<std::pair<K, int>> subjects;
  for (const WindingWarning& w : sheet.warnings) {
    if (w.kind != K::Input && w.kind != K::Insulation) subjects.push_back({w.kind, w.winding});
  }
  // The primary's 4 layers of 0.314 mm and their tape build up to
  // (1.256 + 0.192) × 1.1 = 1.593 mm: the first section is beyond 1.5 mm.
  EXPECT_EQ(subjects, (std::vector<std::pair<K, int>>{
                          {K::OutputVoltage, 2}, {K::WindowFill, 0}, {K::Layers, 0}}));
  // A strand wider than the winding width names its winding.
  CoreShape narrow = kEe19;
  narrow.windowWidthMm = 0.5;
  const WindingSheet tight = Sheet(kRcc10W, On(narrow, kPc40));
  const auto wide = std::find_if(tight.warnings.begin(), tight.warnings.end(),
                                 [](const WindingWarning& w) { return w.kind == K::WindowFill; });
  ASSERT_NE(wide, tight.warnings.end());
  EXPECT_EQ(wide->winding, 1) << wide->text;
}

TEST(WindingSheetChecks, KeepTheFiguresTheyCompared) {
  const SteppedDesign rcc = RunSteps(Design{WorkMode::Rcc});
  const WindingSheet sheet = ComputeWindingSheet(rcc.inputs, rcc.state, {}, RegionalFormats{});
  const DesignCheckFigures& checks = sheet.checks;
  EXPECT_EQ(checks.switchVoltageV, rcc.state.RccSwitchVoltage);
  EXPECT_EQ(checks.switchVoltageLimitV, 0.9 * 600);
  EXPECT_EQ(checks.duty, rcc.state.RccCheckDuty);
  EXPECT_EQ(checks.dutyLimit, 0.5);
  EXPECT_EQ(checks.airGapMm, 0.3);
  ASSERT_TRUE(checks.minimumPrimaryTurns);
  EXPECT_NEAR(*checks.minimumPrimaryTurns,
              rcc.state.RccInductanceUh * rcc.state.RccPeakCurrent / (0.3 * 22.8), 1e-9);

  const SteppedDesign dcm = RunSteps(kDcm24W);
  const WindingSheet pwm = ComputeWindingSheet(dcm.inputs, dcm.state, {}, RegionalFormats{});
  EXPECT_EQ(pwm.checks.switchVoltageV, dcm.state.PwmCheckSwitchVoltage);
  EXPECT_EQ(pwm.checks.duty, dcm.state.PwmCheckDuty);
  EXPECT_EQ(pwm.checks.dutyLimit, std::nullopt);  // DCM's duty cycle is not checked
  EXPECT_EQ(pwm.checks.airGapMm, dcm.state.PwmAirGapMm);
  EXPECT_EQ(Sheet(kCcm60W, {}).checks.dutyLimit, 0.45);

  SteppedDesign none = rcc;
  none.inputs.workMode = WorkMode::None;
  const WindingSheet unchecked = ComputeWindingSheet(none.inputs, none.state, {}, {});
  EXPECT_FALSE(unchecked.checks.switchVoltageV || unchecked.checks.duty ||
               unchecked.checks.airGapMm || unchecked.checks.minimumPrimaryTurns);
}

TEST(WindingSheetTiming, ThePeriodTheCurrentsWereTakenWith) {
  const SteppedDesign rcc = RunSteps(Design{WorkMode::Rcc});
  const WindingSheet sheet = ComputeWindingSheet(rcc.inputs, rcc.state, {}, RegionalFormats{});
  ASSERT_TRUE(sheet.timing);
  EXPECT_EQ(sheet.timing->frequencyKhz, 65);
  // The duty cycle step 3 verified the whole turns with, not step 1's 0.45.
  EXPECT_EQ(sheet.timing->primaryDuty, rcc.state.RccCheckDuty);
  EXPECT_NEAR(*sheet.timing->secondaryConduction, 1 - rcc.state.RccCheckDuty - 0.15 * 65 / 1000,
              1e-12);
  EXPECT_EQ(sheet.timing->valleyRatio, 0);
  EXPECT_EQ(sheet.timing->inputVoltageV, rcc.state.VinMin);
  EXPECT_NEAR(*sheet.timing->reflectedVoltageV, 5.55 * 117 / 7, 1e-9);

  const WindingSheet ccm = Sheet(kCcm60W, {});
  EXPECT_NEAR(ccm.timing->valleyRatio, 0.405139, 1e-6);
  EXPECT_NEAR(ccm.timing->primaryDuty + *ccm.timing->secondaryConduction, 1.0, 1e-15);

  SteppedDesign noFrequency = rcc;
  noFrequency.inputs.Text(SwitchingFrequency) = "kHz";
  EXPECT_FALSE(ComputeWindingSheet(noFrequency.inputs, noFrequency.state, {}, {}).timing);
}

}  // namespace
}  // namespace flyback
