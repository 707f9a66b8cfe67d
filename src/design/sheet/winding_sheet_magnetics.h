#pragma once
// The winding sheet's parts that stand on the catalogue's data: the
// windings in the core's window, the copper and core losses, the
// temperature rise and the flux-density limit the material sets, with
// their warnings. The sheet's builder calls them once it has the currents;
// like the rest of the sheet they never throw, and what cannot be computed
// is left out with a warning.

#include <optional>
#include <string>
#include <vector>

#include "regional_formats.h"
#include "winding_sheet.h"

namespace flyback::sheet {

// What the builder found out about the design before the fit and losses.
struct DesignWaveforms {
  std::string coreText;                       // the transformer name as typed
  std::optional<double> frequencyKhz;         // when usable
  std::optional<double> primaryDuty;          // D, when the currents are there
  std::optional<double> secondaryConduction;  // D2, when the secondaries are
  double valleyRatio = 0.0;                   // ramp start over peak: 0 in RCC and DCM
  double secondaryPowerW = 0.0;               // Σ (Vk + Vdk)·Ik of the listed secondaries
  double loadPowerW = 0.0;                    // Σ Vk·Ik of the listed secondaries
  // For how it is wound: the steps' output power (the default stack), the
  // bus at the maximum input, the switch's rating, the switch voltage the
  // steps checked, the primary's inductance.
  double outputPowerW = 0.0;
  double busMaxV = 0.0;
  std::optional<double> switchRatingV;
  double stepSwitchVoltageV = 0.0;
  double inductanceUh = 0.0;
};

// The peak flux density's limit and the material that sets it, if one does.
struct SaturationLimit {
  std::optional<double> valueT;  // empty when the option or the margin is unusable
  double shownT = 0.0;           // what the sheet shows as the limit
  const FerriteMaterial* material = nullptr;
  double margin = 0.0;
  double temperatureC = 0.0;  // °C, where the material's Bsat was taken
  double materialBsatT = 0.0;  // T, the material's Bsat there
};

// Where a limit the material sets comes from, for a warning's text
// ("（N87 在 100 °C 的 0.3898 T × 0.8）"); "" for another limit.
std::string SaturationSource(const SaturationLimit& limit, const RegionalFormats& formats);

// The limit: the option when given, else the material's Bsat at
// temperatureC times the margin, else 0.30 T.
SaturationLimit ChooseSaturationLimit(const WindingSheetOptions& options, double temperatureC,
                                      const RegionalFormats& formats,
                                      std::vector<WindingWarning>& warnings);

// Input warnings for the fill factor, layer limit, winding temperature,
// temperature-rise limit, saturation margin, ambient, output-voltage
// deviation and efficiency limits.
void CheckMagneticsOptions(const WindingSheetOptions& options, const RegionalFormats& formats,
                           std::vector<WindingWarning>& warnings);

bool WindingTemperatureUsable(double temperatureC);

// The layouts, the fit, the copper losses, the core's temperature (with a
// material: the thermal balance from the options' ambient, or the ambient
// plus the rise limit), the core loss there and the temperature rise; its
// warnings say what is missing (kind Input).
void AddFitAndLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                     const RegionalFormats& formats, WindingSheet& sheet);

// The checks on them, after the sheet's other design checks: window fill,
// layers, the loss fit's frequency range, the core's temperature, the
// temperature rise, the efficiency.
void CheckFitAndLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                       const RegionalFormats& formats, WindingSheet& sheet);

// The same in two parts, for one shape in many ferrites (MaterialSheets):
// what no ferrite changes (the layouts, the fit, the copper losses, the
// leakage and the clamp, and their checks), then what the ferrite sets (the
// core's temperature and loss, the totals and the rise, and their checks),
// which may be done again for another ferrite over the first part. The
// clamp is sized before the totals, so the supply's efficiency is left out.
void AddFitAndCopperLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                           const RegionalFormats& formats, WindingSheet& sheet);
void AddMaterialLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                       const RegionalFormats& formats, WindingSheet& sheet);
void CheckFitAndCopperLosses(const WindingSheetOptions& options, const RegionalFormats& formats,
                             WindingSheet& sheet);
void CheckMaterialLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                         const RegionalFormats& formats, WindingSheet& sheet);

}  // namespace flyback::sheet
