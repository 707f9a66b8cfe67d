// The transformer specification of worked designs against tables checked by
// hand: the 10 W RCC adapter on E 19/8/5 in PC40 (docs/winding-sheet.md)
// and a two-output PWM design on EFD 25/13/9 in N87 with enamelled
// secondaries and margins; its fields and what it says when they do not
// read; its figures those of the sheet to the last digit.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "loss_designs.h"
#include "specification_fields.h"
#include "winding_specification.h"

namespace flyback {
namespace {

using fixtures::kEe19;
using fixtures::kEfd25;
using fixtures::kN87;
using fixtures::kPc40;
using loss_test::kRcc10W;

const CoreShape* FindShape(std::string_view name) {
  for (const CoreShape* shape : {&kEe19, &kEfd25}) {
    if (shape->name == name) return shape;
  }
  return nullptr;
}
const FerriteMaterial* FindMaterial(std::string_view name) {
  for (const FerriteMaterial* material : {&kPc40, &kN87}) {
    if (material->name == name) return material;
  }
  return nullptr;
}
const SheetCatalogue kFixtures{FindShape, FindMaterial};

struct Specified {
  SteppedDesign design;
  WindingSheet sheet;
  WindingSpecification spec;
};

Specified Specify(const Design& design, const WindingSheetOptions& options,
                  const DesignChoices& choices = {}) {
  Specified s{RunSteps(design), {}, {}};
  s.sheet = ComputeWindingSheet(s.design.inputs, s.design.state, options, RegionalFormats{});
  SpecificationRequest request;
  request.choices = choices;
  request.designFile = "adapter.flyback.json";
  request.today = {2024, 5, 1, 9, 30, 0, 0};
  s.spec = ComputeWindingSpecification(s.design.inputs, s.design.state, s.sheet, request,
                                       RegionalFormats{}, kFixtures);
  return s;
}

WindingSheetOptions On(const CoreShape& core, const FerriteMaterial& material) {
  WindingSheetOptions options;
  options.core = &core;
  options.material = &material;
  return options;
}

// 12 W PWM DCM: 12 V 0.5 A and 5 V 1 A on EFD 25/13/9, the sandwich by
// default, the secondaries enamelled with 3.2 mm margins.
const Design kTwoOutputs{WorkMode::Pwm,
                         kConductionDcm,
                         {{InputField::MainVoltage, "12"},
                          {InputField::MainCurrent, "0.5"},
                          {InputField::Output2Voltage, "5"},
                          {InputField::Output2Current, "1"},
                          {InputField::SwitchingFrequency, "100"},
                          {InputField::CoreArea, "58"},
                          {InputField::CorePathLength, "57"},
                          {InputField::CorePermeability, "2200"}}};

WindingSheetOptions TwoOutputOptions() {
  WindingSheetOptions options = On(kEfd25, kN87);
  options.secondaryWire = "enamelled";
  options.marginMm = 3.2;
  return options;
}

struct Row {
  int winding, part, start, finish;
  double turns, wire;
  int strands;
  WireKind kind;
  int layers, tape;
  double margin;
};

void ExpectTable(const WindingSpecification& spec, const std::vector<Row>& rows) {
  ASSERT_EQ(spec.windings.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SpecificationWinding& w = spec.windings[i];
    const Row& r = rows[i];
    EXPECT_EQ(w.section, int(i) + 1);
    EXPECT_EQ(w.winding, r.winding) << i;
    EXPECT_EQ(w.part, r.part) << i;
    EXPECT_EQ(w.startPin, r.start) << i;
    EXPECT_EQ(w.finishPin, r.finish) << i;
    EXPECT_EQ(w.turns, r.turns) << i;
    EXPECT_EQ(w.wireDiameterMm, r.wire) << i;
    EXPECT_EQ(w.strands, r.strands) << i;
    EXPECT_EQ(w.wireKind, r.kind) << i;
    EXPECT_EQ(w.layers, r.layers) << i;
    EXPECT_EQ(w.tapeLayersAfter, r.tape) << i;
    EXPECT_EQ(w.marginMm, r.margin) << i;
  }
}

TEST(WindingSpecification, RccAdapterOnE19) {
  const Specified s = Specify(kRcc10W, On(kEe19, kPc40));
  const WindingSpecification& spec = s.spec;
  EXPECT_EQ(spec.titleBlock.projectName, "qv10w");
  EXPECT_EQ(spec.titleBlock.date, "2024-05-01");
  EXPECT_EQ(spec.titleBlock.designFile, "adapter.flyback.json");
  EXPECT_EQ(spec.titleBlock.revision, "A");
  EXPECT_EQ(spec.mode, "RCC");
  // P,S1: 118 turns of 0.265 mm, 33 a layer in 4; 7 × 3 strands of 0.56 mm
  // triple-insulated (0.7124 mm), 14 a layer in 2; three tapes over each.
  ExpectTable(spec, {{0, 1, 1, 2, 118, 0.265, 1, WireKind::Enamelled, 4, 3, 0},
                     {1, 1, 5, 6, 7, 0.56, 3, WireKind::TripleInsulated, 2, 3, 0}});
  const MechanicalTable& m = spec.mechanical;
  EXPECT_EQ(m.core, "E 19/8/5");
  EXPECT_EQ(m.material, "PC40");
  EXPECT_EQ(m.materialMaker, "TDK");
  EXPECT_TRUE(m.standardBobbin);
  EXPECT_EQ(m.pinCount, 8);
  EXPECT_EQ(m.windowWidthMm, 10.6);
  const ElectricalTable& e = spec.electrical;
  EXPECT_EQ(e.inductanceUh, s.design.state.RccInductanceUh);
  EXPECT_EQ(e.inductanceTolerance, 0.1);
  EXPECT_NEAR(*e.alNh, s.design.state.RccInductanceUh * 1000 / (118.0 * 118.0), 1e-9);
  EXPECT_EQ(e.gapMm, 0.3);  // the RCC gap as typed, ground into the centre post
  EXPECT_EQ(e.gapForm, GapForm::Grind);
  EXPECT_FALSE(e.spacerMm);
  EXPECT_EQ(e.inductancePins, (std::vector<int>{1, 2}));
  // The leakage the clamp was sized for, 60.91 µH (docs/winding-sheet.md).
  EXPECT_EQ(e.leakageMaxUh, s.sheet.clamp->leakageUh);
  EXPECT_NEAR(*e.leakageMaxUh, 60.91, 0.005);
  // Rdc at 20 °C: ρ20 = 1/58 Ω·mm²/m over 118 × 33.987 mm of 0.265 mm copper.
  ASSERT_EQ(e.resistances.size(), 2u);
  const double mlt = 2 * (5.35 + 4.85) + std::numbers::pi * 4.325;
  EXPECT_NEAR(e.resistances[0].rdcMilliohm,
              1e3 / 58.0 * 118 * mlt / 1000 / (std::numbers::pi / 4 * 0.265 * 0.265), 1e-9);
  EXPECT_NEAR(e.resistances[0].rdcMilliohm, 1253.7, 0.05);
  // IEC 62368-1 Table 26 for a 2500 V withstand: 4000 V peak, 60 s.
  EXPECT_EQ(e.testVoltageV, 4000.0);
  EXPECT_NEAR(*e.testVoltageRmsV, 2828.43, 0.005);
  EXPECT_EQ(e.testSeconds, 60.0);
  EXPECT_TRUE(spec.warnings.empty());
  ASSERT_TRUE(spec.construction);
}

TEST(WindingSpecification, TwoOutputSandwichWithMargins) {
  const Specified s = Specify(kTwoOutputs, TwoOutputOptions());
  ASSERT_TRUE(s.sheet.construction);
  ASSERT_EQ(s.sheet.construction->arrangement, "P/2,S1,S2,P/2");
  const WindingSpecification& spec = s.spec;
  EXPECT_EQ(spec.mode, "PWM DCM");
  // The halves in series over pins 1, 2, 3; the outputs from pin 5; every
  // section between margins of 3.2 mm and under three tapes.
  const double np = s.sheet.windings[0].turns;
  const double half = std::ceil(np / 2);
  const double ns1 = s.sheet.windings[1].turns;
  const double ns2 = s.sheet.windings[2].turns;
  const double dp = s.sheet.windings[0].wire->diameterMm;
  const double d1 = s.sheet.windings[1].wire->diameterMm;
  const double d2 = s.sheet.windings[2].wire->diameterMm;
  const auto& c = s.sheet.construction->sections;
  ExpectTable(spec, {{0, 1, 1, 2, half, dp, 1, WireKind::Enamelled, c[0].layers, 3, 3.2},
                     {1, 1, 5, 6, ns1, d1, c[1].strands, WireKind::Enamelled, c[1].layers, 3, 3.2},
                     {2, 1, 7, 8, ns2, d2, c[2].strands, WireKind::Enamelled, c[2].layers, 3, 3.2},
                     {0, 2, 2, 3, np - half, dp, 1, WireKind::Enamelled, c[3].layers, 3, 3.2}});
  EXPECT_EQ(spec.mechanical.pins,
            (std::vector<WindingPins>{{0, {1, 2, 3}}, {1, {5, 6}}, {2, {7, 8}}}));
  EXPECT_EQ(spec.electrical.inductanceUh, s.design.state.PwmInductanceMh * 1000.0);
  EXPECT_EQ(spec.electrical.inductancePins, (std::vector<int>{1, 3}));
  EXPECT_EQ(spec.electrical.gapMm, s.design.state.PwmAirGapMm);
  EXPECT_EQ(spec.electrical.testVoltageV, 4000.0);
  EXPECT_EQ(spec.electrical.resistances.size(), 3u);
  // Enamelled secondaries with margins: their notes.
  bool margins = false, tape = false;
  for (const std::string& note : spec.notes) {
    margins = margins || note.starts_with("挡墙：每段两端各贴 3.2 mm");
    tape = tape || note.find("至少 3 层胶带（IEC 62368-1 5.4.4.6）") != std::string::npos;
  }
  EXPECT_TRUE(margins && tape);
}

// The sheet's figures pass unchanged, and the DC resistance at the sheet's
// own temperature is its Rdc to the last digit (a split winding's second
// half is the first's share of it, so there to rounding).
TEST(WindingSpecification, TheSheetsFiguresToTheLastDigit) {
  for (const Specified& s : {Specify(kRcc10W, On(kEe19, kPc40)),
                             Specify(kTwoOutputs, TwoOutputOptions())}) {
    for (std::size_t i = 0; i < s.spec.windings.size(); ++i) {
      const ConstructionSection& section = s.sheet.construction->sections[i];
      EXPECT_EQ(s.spec.windings[i].turns, section.turns);
      EXPECT_EQ(s.spec.windings[i].outerDiameterMm, section.outerDiameterMm);
      EXPECT_EQ(s.spec.windings[i].tapeMm, section.tapeMm);
    }
    EXPECT_EQ(s.spec.electrical.testVoltageV, s.sheet.insulation->required.testVoltageV);
    for (const WindingCurrents& w : s.sheet.windings) {
      const auto rdc = StackDcResistanceMilliohm(s.sheet, w.output, 100.0);
      ASSERT_TRUE(rdc && w.copper);
      if (w.output == 0 && s.sheet.construction->sections.size() > 2) {
        EXPECT_NEAR(*rdc, w.copper->rdcMilliohm, w.copper->rdcMilliohm * 1e-14);
      } else {
        EXPECT_EQ(*rdc, w.copper->rdcMilliohm) << w.output;
      }
    }
  }
}

TEST(WindingSpecification, ItsFieldsAndWhatTheySay) {
  DesignChoices choices;
  choices[DesignChoice::Revision] = "B2";
  choices[DesignChoice::IssueDate] = "2024年5月";
  choices[DesignChoice::InductanceTolerance] = "5";
  choices[DesignChoice::GapForm] = "spacer";
  choices[DesignChoice::PinCount] = "12";
  choices[DesignChoice::PinAssignment] = "P:2-1";
  choices[DesignChoice::MakerNotes] = "出线长 30 mm\n\n  \r\n按样品包装";
  const Specified s = Specify(kRcc10W, On(kEe19, kPc40), choices);
  EXPECT_EQ(s.spec.titleBlock.revision, "B2");
  EXPECT_EQ(s.spec.titleBlock.date, "2024年5月");
  EXPECT_EQ(s.spec.electrical.inductanceTolerance, 0.05);
  EXPECT_EQ(s.spec.electrical.spacerMm, 0.15);
  EXPECT_EQ(s.spec.mechanical.pinCount, 12);
  EXPECT_EQ(s.spec.windings[0].startPin, 2);
  EXPECT_EQ(s.spec.windings[0].finishPin, 1);
  EXPECT_EQ(s.spec.windings[1].startPin, 7);  // the second row of six
  EXPECT_EQ(s.spec.notes.end()[-2], "出线长 30 mm");
  EXPECT_EQ(s.spec.notes.back(), "按样品包装");
  EXPECT_TRUE(s.spec.warnings.empty());

  struct Bad {
    DesignChoice field;
    const char* text;
    const char* warning;
  };
  const Bad bad[] = {
      {DesignChoice::InductanceTolerance, "x", "电感公差(%)的文本'x'不是有效数值，改用默认值 10%"},
      {DesignChoice::InductanceTolerance, "120", "电感公差(%)的值'120'不在 0 到 100 之间，改用默认值 10%"},
      {DesignChoice::GapForm, "shim", "气隙形式'shim'不是 grind 或 spacer，改用 grind（研磨中柱）"},
      {DesignChoice::PinCount, "9", "引脚数'9'不是偶数（两排引脚），改用 8 脚"},
      {DesignChoice::PinCount, "2", "引脚数'2'不够：绕组需要每排 2 脚，改用 8 脚"},
      {DesignChoice::PinAssignment, "P:5-6",
       "初级的引脚 5 在次级一侧：初级与次级的引脚须分在骨架两侧，以保证爬电距离"},
  };
  for (const Bad& b : bad) {
    DesignChoices one;
    one[b.field] = b.text;
    const WindingSpecification spec = Specify(kRcc10W, On(kEe19, kPc40), one).spec;
    ASSERT_FALSE(spec.warnings.empty()) << b.text;
    EXPECT_EQ(spec.warnings.front().text, b.warning);
    EXPECT_EQ(spec.warnings.front().field, b.field);
  }
}

// Without a shape there is no stack: the tables keep what they can and say
// what is missing; the pins follow the windings all the same.
TEST(WindingSpecification, WithoutAShapeItSaysWhatIsMissing) {
  WindingSheetOptions options;
  options.material = &kPc40;
  const Specified s = Specify(kRcc10W, options);
  EXPECT_TRUE(s.spec.windings.empty());
  EXPECT_FALSE(s.spec.construction);
  EXPECT_FALSE(s.spec.electrical.testVoltageV);
  EXPECT_FALSE(s.spec.electrical.leakageMaxUh);
  EXPECT_TRUE(s.spec.electrical.inductanceUh);
  EXPECT_EQ(s.spec.mechanical.pins, (std::vector<WindingPins>{{0, {1, 2}}, {1, {5, 6}}}));
  ASSERT_EQ(s.spec.warnings.size(), 3u);
  EXPECT_EQ(s.spec.warnings[2].text,
            "没有绕制结构（需要磁芯库中有绕线窗口的磁芯，且每个绕组都有导线），绕制表与截面图从略");
}

}  // namespace
}  // namespace flyback
