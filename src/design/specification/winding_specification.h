#pragma once
// The transformer specification: what is sent to the winding house, made
// from the design as the winding sheet worked it out, so that what is
// ordered is what was computed. A title block (project, date, design file,
// revision), the electrical table (the primary inductance with its
// tolerance and the maker's test conditions, AL of the gapped set, the gap,
// the leakage allowed, each winding's DC resistance at 20 °C, the
// electric-strength test), the mechanical table (core, ferrite, bobbin,
// each winding's pins), the winding table in winding order, the stack for
// its cross-section, and notes. It never stops, like the sheet: what cannot
// be said is left empty with a warning. docs/winding-specification.md.

#include <optional>
#include <string>
#include <vector>

#include "date_time_text.h"
#include "design_choices.h"
#include "design_inputs.h"
#include "design_state.h"
#include "pin_assignment.h"
#include "regional_formats.h"
#include "sheet_option_texts.h"
#include "winding_sheet.h"

namespace flyback {

inline constexpr double kDefaultInductanceTolerancePercent = 10.0;
// The makers' LCR-meter conditions for a ferrite transformer's inductance.
inline constexpr double kInductanceTestFrequencyKHz = 1.0;
inline constexpr double kInductanceTestLevelV = 1.0;
// s: IEC 62368-1:2018, 5.4.9.1, the electric-strength test voltage is held
// for 60 s.
inline constexpr double kElectricStrengthTestSeconds = 60.0;
inline constexpr const char* kDefaultRevision = "A";

// How the gap is made: the centre post ground by the gap, or a spacer
// between the halves, which the flux crosses twice (centre post and outer
// legs), so half the gap thick.
enum class GapForm { Grind, Spacer };

struct TitleBlock {
  std::string projectName;  // InputField::ProjectName
  std::string date;         // as typed, or the day it is made as YYYY-MM-DD
  std::string designFile;   // the design file's name; empty: not saved
  std::string revision;
};

struct WindingResistance {
  int winding = 0;
  double rdcMilliohm = 0.0;  // mΩ at 20 °C
};

struct ElectricalTable {
  std::optional<double> inductanceUh;  // Lp, as the sheet takes it
  double inductanceTolerance = kDefaultInductanceTolerancePercent / 100.0;  // a fraction
  double testFrequencyKHz = kInductanceTestFrequencyKHz;
  double testLevelV = kInductanceTestLevelV;
  std::optional<double> alNh;  // nH per turn², Lp / Np²: the gapped set's
  std::optional<double> gapMm;  // the design's air gap
  GapForm gapForm = GapForm::Grind;
  std::optional<double> spacerMm;  // with a spacer: gap / 2
  // µH, the primary's against all secondaries shorted: the leakage the
  // clamp was sized for.
  std::optional<double> leakageMaxUh;
  std::vector<WindingResistance> resistances;  // the primary first
  std::optional<double> testVoltageV;     // V peak or d.c., primary to secondaries
  std::optional<double> testVoltageRmsV;  // its r.m.s. value
  double testSeconds = kElectricStrengthTestSeconds;
  std::vector<int> inductancePins;  // the primary's first and last pins
};

struct MechanicalTable {
  std::optional<std::string> core;      // the catalogue's shape
  std::optional<std::string> material;  // the ferrite
  std::string materialMaker;            // empty: not known
  std::optional<double> windowWidthMm;  // the bobbin's winding width
  std::optional<double> windowHeightMm;
  bool standardBobbin = false;  // the window is a standard bobbin's
  int pinCount = 0;
  std::vector<WindingPins> pins;  // the primary first, then the outputs
};

// One section of the stack, from the centre post out.
struct SpecificationWinding {
  int section = 1;  // 1, 2, ... from the centre post
  int winding = 0;  // 0 the primary, 1 ... 5 the outputs
  int part = 1;
  int parts = 1;
  int startPin = 0;
  int finishPin = 0;
  double turns = 0.0;
  double wireDiameterMm = 0.0;  // bare, of one strand
  int strands = 1;
  WireKind wireKind = WireKind::Enamelled;
  double outerDiameterMm = 0.0;
  int layers = 0;
  int tapeLayersAfter = 0;  // over the section
  double tapeMm = 0.0;
  double marginMm = 0.0;    // at each end
};

struct SpecificationWarning {
  std::optional<DesignChoice> field;  // the field it is about, if one
  std::string text;
};

struct WindingSpecification {
  TitleBlock titleBlock;
  std::string mode;  // "RCC", "PWM DCM", "PWM CCM" or ""
  ElectricalTable electrical;
  MechanicalTable mechanical;
  std::vector<SpecificationWinding> windings;
  std::optional<WindingConstruction> construction;  // for the cross-section
  std::vector<std::string> notes;
  std::vector<SpecificationWarning> warnings;
};

// What the caller knows beyond the design: the specification's fields
// among the design's choices, the design file's name and the day.
struct SpecificationRequest {
  DesignChoices choices;
  std::string designFile;
  LocalDateTime today;
};

// Never throws: a field that does not read, or a figure the sheet lacks,
// becomes a warning. The material's maker is looked up in `catalogue`.
WindingSpecification ComputeWindingSpecification(
    const DesignInputs& inputs, const DesignState& state, const WindingSheet& sheet,
    const SpecificationRequest& request, const RegionalFormats& formats,
    const SheetCatalogue& catalogue = UserSheetCatalogue());

// "grind" or "spacer".
std::string_view GapFormName(GapForm form);

// DC resistance (mΩ) at `temperatureC` of a winding laid out in the stack:
// Σ over its sections ρ(T)·N·MLT/(s·π/4·d²), the sheet's own expression.
std::optional<double> StackDcResistanceMilliohm(const WindingSheet& sheet, int winding,
                                                double temperatureC);

}  // namespace flyback
