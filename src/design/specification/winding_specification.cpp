#include "winding_specification.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "sheet_figures.h"
#include "specification_fields.h"
#include "specification_notes.h"
#include "winding_resistance.h"

namespace flyback {

namespace {

constexpr double kResistanceTemperatureC = 20.0;  // °C, where makers measure Rdc

std::string IsoDate(const LocalDateTime& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year % 10000, day.month % 100,
                day.day % 100);
  return text;
}

std::vector<WindingParts> PartsOf(const WindingSheet& sheet) {
  std::vector<WindingParts> parts;
  if (sheet.construction) {
    for (const ConstructionSection& s : sheet.construction->sections) {
      if (s.part == 1) parts.push_back({s.winding, s.parts});
    }
    return parts;
  }
  for (const WindingCurrents& w : sheet.windings) parts.push_back({w.output, 1});
  return parts;
}

class SpecificationBuilder {
 public:
  SpecificationBuilder(const DesignInputs& inputs, const DesignState& state,
                       const WindingSheet& sheet, const SpecificationRequest& request,
                       const RegionalFormats& formats, const SheetCatalogue& catalogue)
      : in_(inputs), s_(state), sheet_(sheet), request_(request), formats_(formats),
        catalogue_(catalogue) {}

  WindingSpecification Build() {
    TitleBlock& title = spec_.titleBlock;
    title.projectName = in_.Text(InputField::ProjectName);
    title.date = TextOr(DesignChoice::IssueDate, IsoDate(request_.today));
    title.designFile = request_.designFile;
    title.revision = TextOr(DesignChoice::Revision, kDefaultRevision);
    spec_.mode = std::string(WindingSheetModeName(sheet_.mode));
    ReadTolerance();
    ReadGapForm();
    AssignThePins();
    Electrical();
    Mechanical();
    Windings();
    spec_.construction = sheet_.construction;
    spec_.notes = SpecificationNotes(spec_, Text(DesignChoice::MakerNotes), formats_);
    return std::move(spec_);
  }

 private:
  std::string Text(DesignChoice choice) const {
    return request_.choices[choice].value_or("");
  }
  std::string TextOr(DesignChoice choice, const std::string& otherwise) const {
    const std::string text = Text(choice);
    return text.empty() ? otherwise : text;
  }
  void Warn(std::optional<DesignChoice> field, std::string text) {
    spec_.warnings.push_back({field, std::move(text)});
  }

  // A field's number, or nothing with its warning; empty text: nothing.
  std::optional<double> Number(DesignChoice choice, std::string_view consequence) {
    const std::string text = Text(choice);
    if (text.empty()) return std::nullopt;
    std::vector<WindingWarning> warnings;
    const std::optional<double> value = ReadSheetNumber(
        text, SpecificationFieldOf(choice).caption, consequence, formats_, warnings);
    for (WindingWarning& w : warnings) Warn(choice, std::move(w.text));
    return value;
  }

  void ReadTolerance() {
    const std::string fallback = "改用默认值 " + sheet::Figure(kDefaultInductanceTolerancePercent,
                                                         formats_) + "%";
    const std::optional<double> percent = Number(DesignChoice::InductanceTolerance, fallback);
    if (!percent) return;
    if (!(*percent > 0.0 && *percent < 100.0)) {
      Warn(DesignChoice::InductanceTolerance,
           "电感公差(%)的值'" + Text(DesignChoice::InductanceTolerance) +
               "'不在 0 到 100 之间，" + fallback);
      return;
    }
    spec_.electrical.inductanceTolerance = *percent / 100.0;
  }

  void ReadGapForm() {
    const std::string text = Text(DesignChoice::GapForm);
    if (text.empty() || text == "grind") return;
    if (text == "spacer") {
      spec_.electrical.gapForm = GapForm::Spacer;
      return;
    }
    Warn(DesignChoice::GapForm, "气隙形式'" + text + "'不是 grind 或 spacer，改用 grind（研磨中柱）");
  }

  int PinCount(const std::vector<WindingParts>& parts) {
    const int fallback = DefaultPinCount(parts);
    const std::string consequence = "改用 " + std::to_string(fallback) + " 脚";
    const std::optional<double> count = Number(DesignChoice::PinCount, consequence);
    if (!count) return fallback;
    const int needed = 2 * PinsPerRowNeeded(parts);
    const std::string problem =
        !(*count == std::floor(*count)) || std::fmod(*count, 2.0) != 0.0
            ? "不是偶数（两排引脚）"
        : *count < needed ? "不够：绕组需要每排 " + std::to_string(needed / 2) + " 脚"
        : *count > kMostPins ? "超过 " + std::to_string(kMostPins)
                             : "";
    if (problem.empty()) return static_cast<int>(*count);
    Warn(DesignChoice::PinCount,
         "引脚数'" + Text(DesignChoice::PinCount) + "'" + problem + "，" + consequence);
    return fallback;
  }

  void AssignThePins() {
    const std::vector<WindingParts> parts = PartsOf(sheet_);
    MechanicalTable& m = spec_.mechanical;
    m.pinCount = PinCount(parts);
    std::vector<std::string> problems;
    m.pins = AssignPins(Text(DesignChoice::PinAssignment), RulePins(parts, m.pinCount),
                        m.pinCount, problems);
    for (std::string& p : problems) Warn(DesignChoice::PinAssignment, std::move(p));
    for (std::string& p : PinConflicts(m.pins, m.pinCount)) {
      Warn(DesignChoice::PinAssignment, std::move(p));
    }
  }

  const WindingCurrents* Primary() const {
    for (const WindingCurrents& w : sheet_.windings) {
      if (w.output == 0) return &w;
    }
    return nullptr;
  }

  void Inductance() {
    ElectricalTable& e = spec_.electrical;
    if (sheet_.mode == WindingSheetMode::None) return;
    // The sheet's Lp: RCC step 1's, PWM step 1's in µH.
    const double lp = sheet_.mode == WindingSheetMode::Rcc ? s_.RccInductanceUh
                                                           : s_.PwmInductanceMh * 1000.0;
    if (!(lp > 0.0) || !std::isfinite(lp)) {
      Warn(std::nullopt, "初级电感不可用（设计步骤未完成），电感量与 AL 值从略");
      return;
    }
    e.inductanceUh = lp;
    const WindingCurrents* primary = Primary();
    if (primary && primary->turns > 0) {
      const double al = lp * 1000.0 / (primary->turns * primary->turns);
      if (std::isfinite(al)) e.alNh = al;
    }
    if (!m().pins.empty() && m().pins.front().winding == 0) {
      e.inductancePins = {m().pins.front().pins.front(), m().pins.front().pins.back()};
    }
  }

  void Electrical() {
    ElectricalTable& e = spec_.electrical;
    Inductance();
    e.gapMm = sheet_.checks.airGapMm;
    if (e.gapMm && e.gapForm == GapForm::Spacer) e.spacerMm = *e.gapMm / 2.0;
    if (sheet_.clamp) {
      e.leakageMaxUh = sheet_.clamp->leakageUh;
    } else if (sheet_.leakage.size() == 1) {
      e.leakageMaxUh = sheet_.leakage.front().leakageUh;
    } else {
      Warn(std::nullopt, "没有对全部次级的漏感（钳位未计算），漏感上限从略");
    }
    for (const WindingCurrents& w : sheet_.windings) {
      const auto rdc = StackDcResistanceMilliohm(sheet_, w.output, kResistanceTemperatureC);
      if (rdc) e.resistances.push_back({w.output, *rdc});
    }
    if (sheet_.insulation) {
      e.testVoltageV = sheet_.insulation->required.testVoltageV;
      e.testVoltageRmsV = *e.testVoltageV / std::numbers::sqrt2;
    } else {
      Warn(std::nullopt, "没有绝缘要求（需要绕制结构与钳位），耐压测试电压从略");
    }
  }

  MechanicalTable& m() { return spec_.mechanical; }

  void Mechanical() {
    MechanicalTable& mech = m();
    mech.core = sheet_.core;
    mech.material = sheet_.material;
    if (sheet_.material) {
      if (const FerriteMaterial* found = catalogue_.findMaterial(*sheet_.material)) {
        mech.materialMaker = found->maker;
      }
    }
    if (sheet_.core) {
      if (const CoreShape* shape = catalogue_.findShape(*sheet_.core)) {
        mech.standardBobbin = shape->windowSource == WindowSource::Bobbin;
      }
    }
    if (sheet_.construction) {
      mech.windowWidthMm = sheet_.construction->windowWidthMm;
      mech.windowHeightMm = sheet_.construction->windowHeightMm;
    }
  }

  const WindingCurrents* WindingOf(int output) const {
    for (const WindingCurrents& w : sheet_.windings) {
      if (w.output == output) return &w;
    }
    return nullptr;
  }

  void Windings() {
    if (!sheet_.construction) {
      Warn(std::nullopt,
           "没有绕制结构（需要磁芯库中有绕线窗口的磁芯，且每个绕组都有导线），绕制表与截面图从略");
      return;
    }
    int number = 0;
    for (const ConstructionSection& s : sheet_.construction->sections) {
      SpecificationWinding row;
      row.section = ++number;
      row.winding = s.winding;
      row.part = s.part;
      row.parts = s.parts;
      for (const WindingPins& pins : m().pins) {
        if (pins.winding != s.winding || s.part >= static_cast<int>(pins.pins.size())) continue;
        row.startPin = pins.pins[s.part - 1];
        row.finishPin = pins.pins[s.part];
      }
      row.turns = s.turns;
      const WindingCurrents* winding = WindingOf(s.winding);
      if (winding && winding->wire) row.wireDiameterMm = winding->wire->diameterMm;
      row.strands = s.strands;
      row.wireKind = s.wireKind;
      row.outerDiameterMm = s.outerDiameterMm;
      row.layers = s.layers;
      row.tapeLayersAfter = s.tapeLayers;
      row.tapeMm = s.tapeMm;
      row.marginMm = s.marginMm;
      spec_.windings.push_back(row);
    }
  }

  const DesignInputs& in_;
  const DesignState& s_;
  const WindingSheet& sheet_;
  const SpecificationRequest& request_;
  const RegionalFormats& formats_;
  const SheetCatalogue& catalogue_;
  WindingSpecification spec_;
};

}  // namespace

const SpecificationField& SpecificationFieldOf(DesignChoice choice) {
  for (const SpecificationField& field : kSpecificationFields) {
    if (field.choice == choice) return field;
  }
  throw std::out_of_range("not a field of the transformer specification");
}

std::string_view GapFormName(GapForm form) { return form == GapForm::Spacer ? "spacer" : "grind"; }

std::optional<double> StackDcResistanceMilliohm(const WindingSheet& sheet, int winding,
                                                double temperatureC) {
  if (!sheet.construction) return std::nullopt;
  const WindingCurrents* currents = nullptr;
  for (const WindingCurrents& w : sheet.windings) {
    if (w.output == winding) currents = &w;
  }
  if (!currents || !currents->wire) return std::nullopt;
  const double resistivity = CopperResistivityOhmM(temperatureC);
  const double d = currents->wire->diameterMm;
  const double strandAreaMm2 = std::numbers::pi / 4.0 * d * d;
  const double mlt = sheet.construction->meanTurnMm;
  if (!(mlt > 0.0) || !(resistivity > 0.0)) return std::nullopt;
  std::optional<double> total;
  for (const ConstructionSection& s : sheet.construction->sections) {
    if (s.winding != winding) continue;
    // Ω·m × mm / mm² gives Ω after × 1000 (winding_resistance.cpp).
    const double lengthMm = s.turns * mlt;
    const double ohm = resistivity * 1000.0 * lengthMm / (s.strands * strandAreaMm2);
    total = total ? *total + ohm : ohm;
  }
  if (!total || !std::isfinite(*total * 1000.0)) return std::nullopt;
  return *total * 1000.0;
}

WindingSpecification ComputeWindingSpecification(const DesignInputs& inputs,
                                                 const DesignState& state,
                                                 const WindingSheet& sheet,
                                                 const SpecificationRequest& request,
                                                 const RegionalFormats& formats,
                                                 const SheetCatalogue& catalogue) {
  return SpecificationBuilder(inputs, state, sheet, request, formats, catalogue).Build();
}

}  // namespace flyback
