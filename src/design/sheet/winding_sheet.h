#pragma once
// The winding sheet: what an engineer needs at the winding bench once the
// three steps are done. From the design inputs, the DesignState of the last
// steps and the whole turns (DesignField::PrimaryTurns, SecondaryTurns) it gives the turns
// of outputs 2 to 5, the peak, RMS and average current of every winding, a
// round enamelled wire for each, the skin depth of copper at the switching
// frequency, and one-line warnings where the design is near a limit. Given
// the core's shape and ferrite (the caller looks them up in the catalogue)
// it also tells whether the windings fit the window, what the core and the
// copper lose and how warm the transformer runs.
//
// Unlike the three steps, the sheet never stops: it is computed in double
// precision, a text that does not convert or a value that makes no sense
// becomes a warning, and whatever depends on it is left out. Nothing here
// changes the inputs or the state. docs/winding-sheet.md gives every
// formula and its source.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "construction_figures.h"
#include "design_inputs.h"
#include "design_state.h"
#include "regional_formats.h"
#include "round_wires.h"
#include "sheet_options.h"
#include "window_fill.h"

namespace flyback {

inline constexpr double kDefaultCurrentDensityApmm2 = 4.5;
inline constexpr double kDefaultSaturationFluxDensityT = 0.30;
inline constexpr WireGrade kDefaultWireGrade = WireGrade::Grade2;
inline constexpr double kDefaultFillFactor = 0.40;
inline constexpr double kDefaultMaxLayers = 4;
inline constexpr double kDefaultWindingTemperatureC = 100.0;
inline constexpr double kDefaultMaxTemperatureRiseK = 40.0;
inline constexpr double kDefaultSaturationMargin = 0.8;
// Fewer turns than these make no transformer worth winding: the coupling and
// the leakage of one or two turns, and the outputs' voltages that whole turns
// of a one-turn main secondary can only miss (docs/winding-sheet.md).
inline constexpr double kDefaultLeastPrimaryTurns = 10;
inline constexpr double kDefaultLeastSecondaryTurns = 1;           // one output
inline constexpr double kDefaultLeastSecondaryTurnsOutputs = 2;    // several outputs
// °C: the air around the transformer, which the core's temperature is
// reckoned from (ambient plus its rise).
inline constexpr double kDefaultAmbientTemperatureC = 40.0;
// %: the deviation of an output's voltage its whole turns may give.
inline constexpr double kDefaultMaxVoltageDeviationPercent = 5.0;
// %: the transformer's own efficiency the sheet warns below.
inline constexpr double kDefaultMinEfficiencyPercent = 95.0;
// °C: the core's temperature when the ambient is unusable (the makers' loss
// figures are given for 100 °C, a transformer's usual hot spot).
inline constexpr double kCoreReferenceTemperatureC = 100.0;
inline constexpr double kDefaultMarginMm = 0.0;
inline constexpr double kDefaultTapeLayers = 3;
// mm, one layer of polyester film tape with its adhesive (3M 1350F-1).
inline constexpr double kDefaultTapeThicknessMm = 0.064;
inline constexpr double kDefaultBuildUpFactor = 1.1;
inline constexpr double kDefaultClampRipple = 0.10;

struct WindingSheetOptions {
  // Rectifier drops Vd2 ... Vd5 (V) at the output's number (index 0 and 1
  // unused); an empty one takes the main drop, InputField::MainRectifierDrop.
  std::array<std::optional<double>, 6> rectifierDropV{};
  double currentDensityApmm2 = kDefaultCurrentDensityApmm2;  // A/mm², sizes the copper
  // T, the flux-density limit; empty: the material's Bsat at the core's
  // temperature times saturationMargin, or 0.30 T without a material.
  std::optional<double> saturationFluxDensityT;
  // The catalogue's shape the transformer name names and the chosen ferrite, as
  // the caller resolved them; null: none, and what needs them is left out
  // with a warning. The sheet reads them during the call and keeps only
  // their names.
  const CoreShape* core = nullptr;
  const FerriteMaterial* material = nullptr;
  // The material asked for by name when `material` could not be resolved
  // from it, for the note; empty: none was asked for.
  std::string materialName;
  WireGrade wireGrade = kDefaultWireGrade;                   // enamel of the wires
  double fillFactor = kDefaultFillFactor;                    // usable share of the window
  double maxLayers = kDefaultMaxLayers;                      // layers a winding may take
  double windingTemperatureC = kDefaultWindingTemperatureC;  // °C, copper's resistivity
  double maxTemperatureRiseK = kDefaultMaxTemperatureRiseK;  // K
  double saturationMargin = kDefaultSaturationMargin;        // share of Bsat, hot
  double leastPrimaryTurns = kDefaultLeastPrimaryTurns;      // turns
  // Turns; empty: kDefaultLeastSecondaryTurnsOutputs when outputs 2 ... 5
  // are used, else kDefaultLeastSecondaryTurns.
  std::optional<double> leastSecondaryTurns;
  // How it is wound (docs/winding-sheet.md, sections 10 to 14): the stack
  // of sections as text ("P/2,S1,P/2"; empty: the default for the design),
  // the secondaries' wire ("tiw", "enamelled" or one per secondary; empty:
  // triple-insulated), the margin tape at each end of a section, the tape
  // over each section, the build-up factor; the clamp's kind ("rcd",
  // "zener"; empty: RCD), voltage (empty: from the switch's rating) and
  // the RCD capacitor's ripple.
  std::string arrangement;
  std::string secondaryWire;
  double marginMm = kDefaultMarginMm;
  double tapeLayers = kDefaultTapeLayers;
  double tapeThicknessMm = kDefaultTapeThicknessMm;
  double buildUpFactor = kDefaultBuildUpFactor;
  std::string clampKind;
  std::optional<double> clampVoltageV;
  double clampRipple = kDefaultClampRipple;
  double ambientTemperatureC = kDefaultAmbientTemperatureC;  // °C, around the transformer
  double maxVoltageDeviationPercent = kDefaultMaxVoltageDeviationPercent;  // %, either way
  double minEfficiencyPercent = kDefaultMinEfficiencyPercent;  // %, the transformer's own
};

// The waveforms the currents are taken with: RCC and PWM DCM triangular,
// PWM CCM trapezoidal. None when no work mode (or no known conduction mode)
// is selected.
enum class WindingSheetMode { None, Rcc, PwmDcm, PwmCcm };

// "RCC", "PWM DCM", "PWM CCM", or "" for none.
std::string_view WindingSheetModeName(WindingSheetMode mode);

struct OutputTurns {
  int output = 0;                 // 2 ... 5
  double targetVoltage = 0.0;     // V, as entered
  double rectifierDropV = 0.0;    // V, Vdk
  double exactTurns = 0.0;        // turns, Ns·(Vk + Vdk)/(V1 + Vd) before rounding
  int turns = 0;                  // whole turns, at least 1
  double voltage = 0.0;           // V, the output voltage the whole turns give
  double deviationPercent = 0.0;  // %, (voltage − target) / target · 100
};

struct WindingWire {
  double diameterMm = 0.0;           // mm, bare diameter of one strand
  int strands = 1;                   // strands in parallel
  double requiredAreaMm2 = 0.0;      // mm², RMS current / current density
  double currentDensityApmm2 = 0.0;  // A/mm², RMS current over the copper of all strands
};

// A winding's copper loss over its current's harmonics (docs/winding-sheet.md).
struct WindingLoss {
  double rdcMilliohm = 0.0;  // mΩ, at the winding temperature
  double racMilliohm = 0.0;  // mΩ, Rdc·Σ Ih²·Fh / Σ Ih²: with the RMS current, the loss
  double lossW = 0.0;        // W
};

struct WindingCurrents {
  int output = 0;                       // 0 for the primary, else the output number 1 ... 5
  double turns = 0.0;                   // turns
  double peakA = 0.0;                   // A
  double rmsA = 0.0;                    // A, over the whole switching period
  double averageA = 0.0;                // A, over the whole switching period
  std::optional<WindingWire> wire;      // empty when the current density is unusable
  std::optional<WindingLayout> layout;  // in the core's window; empty without shape or wire
  std::optional<WindingLoss> copper;    // empty without a layout, frequency or temperature
};

// The windings in the core's winding window (Aw of the shape).
struct WindowFit {
  double windowAreaMm2 = 0.0;           // mm², Aw
  double copperAreaMm2 = 0.0;           // mm², copper of every winding
  double usedAreaMm2 = 0.0;             // mm², insulated wire of every winding
  std::optional<double> usableAreaMm2;  // mm², Aw × fill factor; empty when it is unusable
  double fill = 0.0;                    // usedAreaMm2 / Aw
};

// Each figure is empty when something it needs is missing.
struct SheetLosses {
  std::optional<double> deltaBT;           // T, the flux swing of a period
  std::optional<double> coreDensityKWpm3;  // kW/m³, by the iGSE
  std::optional<double> coreW;             // W, density × Ve
  std::optional<double> copperW;           // W, every winding
  std::optional<double> totalW;            // W, core and copper
  std::optional<double> thermalResistanceKpW;  // K/W, the maker's or the fit to the makers'
  std::optional<double> temperatureRiseK;  // K, Rth × total loss
  std::optional<double> efficiency;        // transformer's own, Pout / (Pout + total)
  std::optional<double> clampW;            // W, the clamp's loss
  // The supply's, estimated: the loads' power over it with the rectifiers'
  // drops, the transformer's and the clamp's losses (not the switch's).
  std::optional<double> supplyEfficiency;
};

enum class WindingWarningKind {
  Input,            // a text that does not convert or a value that makes no sense
  FluxDensity,      // verified peak flux density above the saturation limit
  SwitchVoltage,    // switch voltage stress above 90 % of the rating
  DutyCycle,        // verified duty cycle above 0.5 (RCC) or 0.45 (PWM CCM)
  PwmAirGap,        // PWM air gap below 0.05 mm or negative
  RccAirGap,        // RCC air gap below 0.05 mm
  OutputVoltage,    // whole turns miss an output voltage by more than the limit, or give none
  PrimaryTurns,     // primary below Np_min = L·Ipk / (Bsat·Ae)
  WindowFill,       // insulated wire beyond the usable window area, or a wire wider than it
  Layers,           // a winding in more layers than the limit
  LossFitRange,     // switching frequency outside the material's loss fit
  TemperatureRise,  // estimated rise above the limit
  FewPrimaryTurns,    // primary turns below the least the options allow
  FewSecondaryTurns,  // a secondary's turns below the least the options allow
  Insulation,       // a requirement of reinforced insulation the construction does not meet
  Clamp,            // a clamp voltage the leakage's energy cannot be clamped at
  CoreTemperature,    // no thermal balance: runaway, above the Curie temperature, not converged
  GapNotPositive,     // the air gap is not above 0: no gap can be cut for it
  Efficiency,         // the transformer's own efficiency below the limit
  Ungappable,         // a ring core, which takes no gap, for a design that needs one
  NotPositive,        // a figure that cannot be negative came out not above 0 (its cause named)
};

// Where the core's temperature comes from.
enum class CoreTemperatureBasis {
  Balance,       // ambient plus the rise its losses give there (the thermal balance)
  Runaway,       // no balance: the losses grow with the temperature faster than the set sheds them
  AboveCurie,    // no balance below the Curie temperature
  NotConverged,  // the balance not found within its steps
  RiseLimit,     // no rise computed: ambient plus the rise limit
  Reference,     // the ambient unusable: 100 °C
};

// The core's temperature and the material's figures there.
struct SheetCoreTemperature {
  double temperatureC = 0.0;  // °C, where Bsat and µi were taken
  // °C, where the core's loss was taken: temperatureC, or at the balance
  // within its tolerance (0.01 K) of it.
  double lossTemperatureC = 0.0;
  double ambientC = 0.0;      // °C
  CoreTemperatureBasis basis = CoreTemperatureBasis::RiseLimit;
  int steps = 0;                 // loss evaluations of the balance; 0 without one
  double saturationFluxDensityT = 0.0;  // T, the material's Bsat there (0 from the Curie temperature)
  std::optional<double> initialPermeability;  // µi there, when the material gives one
};

struct WindingWarning {
  WindingWarningKind kind = WindingWarningKind::Input;
  std::string text;  // one line of Chinese text with the figures
  // What the warning is about, so a window can show it beside the figure:
  // the option whose value it is about, and the output or winding (0 the
  // primary, 1 the main output, 2 ... 5) for the output-voltage, layer and
  // per-winding fit and wire warnings; None and -1 otherwise.
  SheetOption option = SheetOption::None;
  int winding = -1;
};

// The switching period at the design point (the minimum input voltage) as
// the currents were taken: what draws the waveforms.
struct SheetTiming {
  double frequencyKhz = 0.0;  // kHz
  double primaryDuty = 0.0;   // D, the primary's share of the period
  // D2, the secondaries'; empty when they were not computed.
  std::optional<double> secondaryConduction;
  double valleyRatio = 0.0;    // the ramps' start over their peak: 0, or 1/3 in CCM
  double inputVoltageV = 0.0;  // V, VinMin
  // V, (V1 + Vd)·Np/Ns with the whole turns: what the switch sees above the
  // input while the secondaries conduct; empty without the turns and volts.
  std::optional<double> reflectedVoltageV;
  // W, Σ (Vk + Vdk)·Ik of the secondaries the currents were shared by (the
  // efficiency's output); 0 when they were not computed.
  double secondaryPowerW = 0.0;
};

// The figures the design checks hold against their limits (section 4 of
// docs/winding-sheet.md), each empty when it was not checked.
struct DesignCheckFigures {
  // V, VinMax + Vc with a clamp, else RCC RccSwitchVoltage, PWM PwmCheckSwitchVoltage
  std::optional<double> switchVoltageV;
  std::optional<double> switchSpikeV;         // V, Vc − Vor, with a clamp
  std::optional<double> switchVoltageLimitV;  // V, 90 % of the rating
  std::optional<double> duty;                 // the verified duty cycle
  std::optional<double> dutyLimit;            // 0.5 RCC, 0.45 PWM CCM; none in DCM
  std::optional<double> airGapMm;             // mm, PWM PwmAirGapMm, RCC DesignField::GapOrBmax
  std::optional<double> minimumPrimaryTurns;  // turns, L·Ipk/(Bsat·Ae)
};

struct WindingSheet {
  // Whether the warnings carry their texts: false for a sheet made only for
  // its figures and the kinds of its warnings (the explorer's), whose
  // checks that warn often then make no text.
  bool warningTexts = true;
  WindingSheetMode mode = WindingSheetMode::None;
  double currentDensityApmm2 = 0.0;       // A/mm², the density asked for
  double saturationFluxDensityT = 0.0;    // T, the limit checked against
  std::vector<OutputTurns> outputs;       // outputs 2 ... 5 whose voltage is not 0
  std::vector<WindingCurrents> windings;  // primary first, then the secondaries
  std::optional<double> skinDepthMm;      // mm; empty when the frequency is unusable
  std::vector<WindingWarning> warnings;
  double windingTemperatureC = 0.0;         // °C, of the skin depth and the copper loss
  WireGrade wireGrade = kDefaultWireGrade;  // enamel of the wires laid out
  std::optional<std::string> core;          // the shape's name, when one was given
  std::optional<std::string> material;      // the ferrite's name, when one was given
  std::optional<double> peakFluxDensityT;   // T, Bpk of the design
  std::optional<WindowFit> fit;             // with a shape, every winding laid out
  std::optional<SheetLosses> losses;        // with a shape or a material
  std::optional<SheetCoreTemperature> coreTemperature;  // with a material
  std::optional<SheetTiming> timing;        // with the primary current and a frequency
  DesignCheckFigures checks;
  // How it is wound, each with a shape whose window is known and every
  // winding laid out: the sections and the build-up, the insulation, the
  // leakage per secondary, the clamp.
  std::optional<WindingConstruction> construction;
  std::optional<InsulationFigures> insulation;
  std::vector<LeakageFigure> leakage;
  std::optional<SheetClamp> clamp;
};

// A winding's name by its output number: "primary" for 0, "secondary1" (the
// main output) ... "secondary5".
std::string WindingName(int output);

// One text the sheet reads, as a number; nothing, with an input warning
// ending in `consequence`, when the text does not convert or its value lies
// beyond the double range. The one place that catches a Failure.
std::optional<double> ReadSheetNumber(const std::string& text, std::string_view name,
                                      std::string_view consequence, const RegionalFormats& formats,
                                      std::vector<WindingWarning>& warnings);

// Never throws a Failure: every problem ends up in the warnings.
WindingSheet ComputeWindingSheet(const DesignInputs& inputs, const DesignState& state,
                                 const WindingSheetOptions& options,
                                 const RegionalFormats& formats);

// The sheet as plain-text lines with Chinese headings, shown after the report.
std::vector<std::string> FormatWindingSheet(const WindingSheet& sheet,
                                            const RegionalFormats& formats = {});

// The standard bare diameters (mm) the wires are chosen from, ascending.
const std::vector<double>& StandardWireDiametersMm();

// Skin depth of copper (mm) at a frequency in kHz; the resistivity is that of
// annealed copper at the temperature.
double CopperSkinDepthMm(double frequencyKhz, double temperatureC = kDefaultWindingTemperatureC);

}  // namespace flyback
