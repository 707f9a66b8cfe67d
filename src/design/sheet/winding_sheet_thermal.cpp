#include "winding_sheet_thermal.h"

#include <cmath>

#include "ferrite_properties.h"
#include "sheet_figures.h"
#include "sheet_warnings.h"

namespace flyback::sheet {

namespace {

constexpr double kAbsoluteZeroC = -273.15;

bool Positive(double value) { return value > 0 && std::isfinite(value); }

void TakeMaterialFigures(const FerriteMaterial& material, SheetCoreTemperature& core) {
  core.saturationFluxDensityT = SaturationFluxDensityAt(material, core.temperatureC);
  const double mu = InitialPermeabilityAt(material, core.temperatureC);
  if (Positive(mu)) core.initialPermeability = mu;
}

CoreTemperatureBasis BasisOf(CoreTemperatureOutcome outcome) {
  switch (outcome) {
    case CoreTemperatureOutcome::Converged:
      return CoreTemperatureBasis::Balance;
    case CoreTemperatureOutcome::Runaway:
      return CoreTemperatureBasis::Runaway;
    case CoreTemperatureOutcome::AboveCurie:
      return CoreTemperatureBasis::AboveCurie;
    case CoreTemperatureOutcome::NotConverged:
      break;
  }
  return CoreTemperatureBasis::NotConverged;
}

bool EfficiencyLimitUsable(double percent) { return percent >= 0 && percent <= 100; }

}  // namespace

bool AmbientUsable(double temperatureC) {
  return temperatureC > kAbsoluteZeroC && std::isfinite(temperatureC);
}

CoreLossModel::CoreLossModel(const FerriteMaterial& material, double frequencyHz,
                             double primaryDuty, double secondaryConduction, double swingT)
    : material_(material),
      frequencyHz_(frequencyHz),
      flux_{{primaryDuty, swingT}, {secondaryConduction, -swingT}} {}

std::optional<double> CoreLossModel::DensityWpm3At(double temperatureC) {
  const auto fit = LossFitAt(material_, frequencyHz_, temperatureC);
  if (!fit) return std::nullopt;
  if (!unitFit_ || unitFit_->alpha != fit->alpha || unitFit_->beta != fit->beta) {
    unitFit_ = *fit;
    unitFit_->k = 1.0;
    unitDensity_ = IgseLossDensityWpm3(*unitFit_, frequencyHz_, flux_);
  }
  const double density = unitDensity_ * fit->k;
  if (!std::isfinite(density)) return std::nullopt;
  return density;
}

SheetCoreTemperature AssumedCoreTemperature(const WindingSheetOptions& options) {
  SheetCoreTemperature core;
  core.ambientC = options.ambientTemperatureC;
  if (!AmbientUsable(options.ambientTemperatureC)) {
    core.temperatureC = kCoreReferenceTemperatureC;
    core.basis = CoreTemperatureBasis::Reference;
  } else {
    const double limit = Positive(options.maxTemperatureRiseK) ? options.maxTemperatureRiseK
                                                               : kDefaultMaxTemperatureRiseK;
    core.temperatureC = options.ambientTemperatureC + limit;
    core.basis = CoreTemperatureBasis::RiseLimit;
  }
  core.lossTemperatureC = core.temperatureC;
  if (options.material) TakeMaterialFigures(*options.material, core);
  return core;
}

std::optional<SheetCoreTemperature> BalancedCoreTemperature(const WindingSheetOptions& options,
                                                            CoreLossModel& model,
                                                            double thermalResistanceKpW,
                                                            double copperW) {
  if (!options.core || !options.material || !Positive(options.core->veMm3) ||
      !AmbientUsable(options.ambientTemperatureC)) {
    return std::nullopt;
  }
  const double veMm3 = options.core->veMm3;
  // The core's watts as the sheet writes them: W/m³ × mm³ × 10⁻⁹.
  const auto coreLossW = [&](double temperatureC) -> std::optional<double> {
    const auto density = model.DensityWpm3At(temperatureC);
    if (!density) return std::nullopt;
    return *density * veMm3 * 1.0e-9;
  };
  const ThermalBalance balance{options.ambientTemperatureC, thermalResistanceKpW, copperW,
                               options.material->curieC};
  const auto found = BalanceCoreTemperature(balance, coreLossW);
  if (!found) return std::nullopt;
  SheetCoreTemperature core;
  core.ambientC = options.ambientTemperatureC;
  core.temperatureC = found->temperatureC;
  core.lossTemperatureC = found->lossTemperatureC;
  core.basis = BasisOf(found->outcome);
  core.steps = found->steps;
  TakeMaterialFigures(*options.material, core);
  return core;
}

void CheckCoreTemperature(const WindingSheetOptions& options, const RegionalFormats& formats,
                          WindingSheet& sheet) {
  if (!sheet.coreTemperature) return;
  const SheetCoreTemperature& core = *sheet.coreTemperature;
  if (core.basis != CoreTemperatureBasis::Runaway &&
      core.basis != CoreTemperatureBasis::AboveCurie &&
      core.basis != CoreTemperatureBasis::NotConverged) {
    return;
  }
  AddWarning(sheet, WindingWarningKind::CoreTemperature, [&] {
    const std::string at = Figure(core.temperatureC, formats) + " °C";
    if (core.basis == CoreTemperatureBasis::Runaway) {
      return "磁芯温度不收敛：升到 " + at +
             " 时损耗仍随温度上升得比散热快（热失控），损耗与温升按 " + at + " 计";
    }
    if (core.basis == CoreTemperatureBasis::AboveCurie) {
      return "磁芯温度将超过材料" + options.material->name + "的居里温度 " + at +
             "（热失控），损耗与温升按 " + at + " 计";
    }
    return "磁芯温度迭代 " + std::to_string(core.steps) + " 步未达到热平衡，损耗与温升按 " + at +
           " 计";
  });
}

void CheckEfficiency(const WindingSheetOptions& options, const RegionalFormats& formats,
                     WindingSheet& sheet) {
  if (!sheet.losses || !sheet.losses->efficiency || !sheet.losses->totalW) return;
  if (!EfficiencyLimitUsable(options.minEfficiencyPercent)) return;
  const double percent = *sheet.losses->efficiency * 100.0;
  if (!(percent < options.minEfficiencyPercent)) return;
  AddWarning(sheet, WindingWarningKind::Efficiency, [&] {
    const auto [shown, limit] = FiguresAgainst(percent, options.minEfficiencyPercent, formats);
    return "变压器效率 " + shown + "% 低于下限 " + limit + "%（总损耗 " +
           Figure(*sheet.losses->totalW, formats) + " W）";
  });
}

std::string CoreTemperatureText(const SheetCoreTemperature& core, const RegionalFormats& formats) {
  auto fig = [&](double value) { return Figure(value, formats); };
  std::string text = fig(core.temperatureC) + " °C（";
  const std::string ambient = "环境 " + fig(core.ambientC) + " °C";
  switch (core.basis) {
    case CoreTemperatureBasis::Balance:
      text += ambient + " 加温升，热平衡迭代 " + std::to_string(core.steps) + " 步";
      break;
    case CoreTemperatureBasis::Runaway:
    case CoreTemperatureBasis::AboveCurie:
    case CoreTemperatureBasis::NotConverged:
      text += ambient + "，未达到热平衡";
      break;
    case CoreTemperatureBasis::RiseLimit:
      text += ambient + " 加温升限值 " + fig(core.temperatureC - core.ambientC) + " K，未计算温升";
      break;
    case CoreTemperatureBasis::Reference:
      text += "环境温度不可用";
      break;
  }
  text += "），Bsat " + fig(core.saturationFluxDensityT) + " T";
  if (core.initialPermeability) text += "，µi " + fig(*core.initialPermeability);
  return text;
}

void CheckThermalOptions(const WindingSheetOptions& options, const RegionalFormats& formats,
                         std::vector<WindingWarning>& warnings) {
  auto warn = [&](SheetOption option, std::string text) {
    warnings.push_back({WindingWarningKind::Input, std::move(text), option});
  };
  auto fig = [&](double value) { return Figure(value, formats); };
  if (!AmbientUsable(options.ambientTemperatureC)) {
    warn(SheetOption::AmbientTemperature, "环境温度 " + fig(options.ambientTemperatureC) +
                                              " °C 不高于绝对零度，磁芯温度按 " +
                                              fig(kCoreReferenceTemperatureC) + " °C 计");
  }
  if (!(options.maxVoltageDeviationPercent >= 0)) {
    warn(SheetOption::MaxVoltageDeviation, "输出电压偏差限值 " +
                                               fig(options.maxVoltageDeviationPercent) +
                                               "% 为负数，不作输出电压检查");
  }
  if (!EfficiencyLimitUsable(options.minEfficiencyPercent)) {
    warn(SheetOption::MinEfficiency, "变压器效率下限 " + fig(options.minEfficiencyPercent) +
                                         "% 不在 0 与 100 之间，不作效率检查");
  }
}

}  // namespace flyback::sheet
