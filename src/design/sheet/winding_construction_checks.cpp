// The leakage inductance, the clamp and the insulation of the construction
// LayOutConstruction worked out, and their warnings.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "construction_text.h"
#include "leakage_energy.h"
#include "sheet_figures.h"
#include "sheet_warnings.h"
#include "winding_construction.h"

namespace flyback::sheet {

namespace {

bool Positive(double value) { return value > 0 && std::isfinite(value); }

void WarnAbout(WindingSheet& sheet, SheetOption option, std::string text) {
  sheet.warnings.push_back({WindingWarningKind::Input, std::move(text), option});
}

void Warn(WindingSheet& sheet, WindingWarningKind kind, std::string text, int winding = -1) {
  sheet.warnings.push_back({kind, std::move(text), SheetOption::None, winding});
}

// µH between the primary and the sections' currents that `share` gives
// each section in ampere-turns per ampere of the primary.
template <typename Share>
double StackLeakageUh(const WindingConstruction& construction, double mltMm, Share share) {
  std::vector<LeakageSection> sections;
  sections.reserve(construction.sections.size());
  for (const ConstructionSection& s : construction.sections) {
    sections.push_back({s.bottomMm, s.heightMm, share(s)});
  }
  return LeakageInductanceUh(sections, mltMm, construction.windowWidthMm);
}

void AddLeakage(const DesignWaveforms& design, const CoreShape& core, WindingSheet& sheet) {
  const WindingConstruction& construction = *sheet.construction;
  const double np = sheet.windings[0].turns;
  for (const WindingCurrents& secondary : sheet.windings) {
    if (secondary.output == 0) continue;
    const double ratio = np / secondary.turns;
    const double uh = StackLeakageUh(construction, core.mltMm, [&](const ConstructionSection& s) {
      if (s.winding == 0) return s.turns;
      return s.winding == secondary.output ? -s.turns * ratio : 0.0;
    });
    LeakageFigure figure{secondary.output, uh, uh / design.inductanceUh};
    if (AllFinite({figure.leakageUh, figure.shareOfLp})) sheet.leakage.push_back(figure);
  }
}

ClampKind ChooseClampKind(const WindingSheetOptions& options, WindingSheet& sheet) {
  std::string kind = options.clampKind;
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (kind.empty() || kind == "rcd") return ClampKind::Rcd;
  if (kind == "zener" || kind == "tvs") return ClampKind::Zener;
  WarnAbout(sheet, SheetOption::ClampKind,
            "钳位方式'" + options.clampKind + "'不是 rcd 或 zener，改用 rcd");
  return ClampKind::Rcd;
}

std::optional<double> ChooseClampVoltage(const DesignWaveforms& design,
                                         const WindingSheetOptions& options,
                                         const RegionalFormats& formats, WindingSheet& sheet,
                                         bool& defaulted) {
  if (options.clampVoltageV && Positive(*options.clampVoltageV)) return *options.clampVoltageV;
  if (options.clampVoltageV) {
    WarnAbout(sheet, SheetOption::ClampVoltage,
              "钳位电压 " + Figure(*options.clampVoltageV, formats) + " V 不是正数，改用默认值");
  }
  if (!design.switchRatingV) return std::nullopt;
  defaulted = true;
  return DefaultClampVoltageV(*design.switchRatingV, design.busMaxV);
}

void AddClamp(const DesignWaveforms& design, const WindingSheetOptions& options,
              const RegionalFormats& formats, const CoreShape& core, WindingSheet& sheet) {
  const auto& vor = sheet.timing ? sheet.timing->reflectedVoltageV : std::nullopt;
  if (!vor || !design.frequencyKhz || !Positive(design.busMaxV)) return;
  ClampOptions clampOptions;
  clampOptions.kind = ChooseClampKind(options, sheet);
  if (options.clampRipple > 0 && options.clampRipple <= 1) {
    clampOptions.ripple = options.clampRipple;
  } else {
    WarnAbout(sheet, SheetOption::ClampRipple,
              "钳位电容纹波 " + Figure(options.clampRipple, formats) + " 不在 0 与 1 之间，改用 " +
                  Figure(kDefaultClampRipple, formats));
  }
  bool defaulted = false;
  const auto vc = ChooseClampVoltage(design, options, formats, sheet, defaulted);
  if (!vc) return;
  clampOptions.clampVoltageV = *vc;
  const double ipk = sheet.windings[0].peakA;
  const double leakage =
      StackLeakageUh(*sheet.construction, core.mltMm,
                     [ipk](const ConstructionSection& s) { return s.ampereTurns / ipk; });
  const ClampInputs inputs{leakage, ipk, *design.frequencyKhz, *vor, design.busMaxV};
  const auto figures = SizeClamp(inputs, clampOptions);
  if (!figures) {
    if (*vc <= *vor) {
      const auto [shownVc, shownVor] = FiguresAgainst(*vc, *vor, formats);
      Warn(sheet, WindingWarningKind::Clamp,
           std::string(defaulted ? "由开关管耐压定的" : "") + "钳位电压 " + shownVc +
               " V 不高于反射电压 " + shownVor +
               " V：钳位会吸收全部储能，不计算钳位；请降低匝比或用更高耐压的开关管");
    }
    return;
  }
  sheet.clamp = SheetClamp{*figures, leakage, defaulted};
  if (!sheet.losses) return;
  SheetLosses& losses = *sheet.losses;
  losses.clampW = figures->lossW;
  if (!losses.totalW || !(design.secondaryPowerW > 0)) return;
  const double efficiency =
      design.loadPowerW / (design.secondaryPowerW + *losses.totalW + figures->lossW);
  if (std::isfinite(efficiency)) losses.supplyEfficiency = efficiency;
}

// The fewest tape layers between a primary section and an enamelled
// secondary section with no triple-insulated section between them.
std::optional<int> FewestTapeLayers(const WindingConstruction& construction) {
  const auto& s = construction.sections;
  std::optional<int> fewest;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].winding != 0) continue;
    for (std::size_t j = 0; j < s.size(); ++j) {
      if (s[j].winding == 0 || s[j].wireKind == WireKind::TripleInsulated) continue;
      const std::size_t from = std::min(i, j), to = std::max(i, j);
      int layers = 0;
      bool shielded = false;
      for (std::size_t k = from; k < to; ++k) {
        layers += s[k].tapeLayers;
        shielded = shielded || (k > from && s[k].wireKind == WireKind::TripleInsulated);
      }
      if (!shielded) fewest = std::min(fewest.value_or(layers), layers);
    }
  }
  return fewest;
}

void AddInsulation(const DesignWaveforms& design, const RegionalFormats& formats,
                   WindingSheet& sheet) {
  if (!Positive(design.busMaxV) || !design.frequencyKhz) return;
  const double mainsRms = design.busMaxV / std::numbers::sqrt2;
  const double peak = sheet.clamp ? sheet.clamp->figures.switchPeakV : design.stepSwitchVoltageV;
  const auto required = ReinforcedInsulation(mainsRms, peak, mainsRms, *design.frequencyKhz);
  if (!required) {
    WarnAbout(sheet, SheetOption::None,
              "工作电压 " + Figure(peak, formats) + " V（市电 " + Figure(mainsRms, formats) +
                  " V）超出 IEC 62368-1 表的范围，不作绝缘检查");
    return;
  }
  InsulationFigures figures;
  figures.required = *required;
  const WindingConstruction& construction = *sheet.construction;
  figures.tapeLayers = FewestTapeLayers(construction);
  if (figures.tapeLayers) {
    // From a primary's last turn along its margin to the flange and back
    // along the enamelled secondary's margin.
    const double path = 2.0 * construction.sections.front().marginMm;
    figures.creepageMm = path;
    figures.clearanceMm = path;
  }
  const double slack = 1.0e-9;
  figures.creepageMet = !figures.creepageMm || *figures.creepageMm >= required->creepageMm - slack;
  figures.clearanceMet =
      !figures.clearanceMm || *figures.clearanceMm >= required->clearanceMm - slack;
  figures.solidMet = !figures.tapeLayers || *figures.tapeLayers >= required->tapeLayers;
  figures.met = figures.creepageMet && figures.clearanceMet && figures.solidMet;
  sheet.insulation = figures;
}

}  // namespace

void AddLeakageAndClamp(const DesignWaveforms& design, const WindingSheetOptions& options,
                        const RegionalFormats& formats, WindingSheet& sheet) {
  if (!sheet.construction || !options.core || !Positive(options.core->mltMm)) return;
  if (sheet.windings.size() < 2 || sheet.windings[0].output != 0) return;
  if (!Positive(sheet.windings[0].peakA) || !Positive(design.inductanceUh)) return;
  AddLeakage(design, *options.core, sheet);
  AddClamp(design, options, formats, *options.core, sheet);
  AddInsulation(design, formats, sheet);
}

bool CheckClampedSwitch(double ratingV, double limitV, double busMaxV,
                        const RegionalFormats& formats, WindingSheet& sheet) {
  if (!sheet.clamp) return false;
  const ClampFigures& clamp = sheet.clamp->figures;
  sheet.checks.switchVoltageV = clamp.switchPeakV;
  sheet.checks.switchSpikeV = clamp.spikeV;
  if (!(clamp.switchPeakV > limitV)) return true;
  AddWarning(sheet, WindingWarningKind::SwitchVoltage, [&] {
    const auto [value, limit] = FiguresAgainst(clamp.switchPeakV, limitV, formats);
    return "开关管峰值电压 " + value + " V（最高母线 " + Figure(busMaxV, formats) + " V + 钳位 " +
           Figure(clamp.clampVoltageV, formats) + " V）超过耐压 " + Figure(ratingV, formats) +
           " V 的 90%（" + limit + " V）";
  });
  return true;
}

void CheckConstruction(const WindingSheetOptions& options, const RegionalFormats& formats,
                       WindingSheet& sheet) {
  (void)options;
  if (sheet.construction) {
    const WindingConstruction& c = *sheet.construction;
    double top = 0.0;
    for (std::size_t i = 0; i < c.sections.size(); ++i) {
      const ConstructionSection& s = c.sections[i];
      top = (s.bottomMm + s.heightMm + s.tapeMm) * c.buildUpFactor;
      if (!(c.windowHeightMm > 0) || !(top > c.windowHeightMm)) continue;
      const auto [shown, limit] = FiguresAgainst(top, c.windowHeightMm, formats);
      Warn(sheet, WindingWarningKind::WindowFill,
           "第 " + std::to_string(i + 1) + " 段（" + SectionLabel(s) + "）放不进窗口：叠到 " +
               shown + " mm（叠高系数 " + Figure(c.buildUpFactor, formats) + "），窗口高 " + limit +
               " mm",
           s.winding);
      break;
    }
  }
  if (!sheet.insulation) return;
  const InsulationFigures& f = *sheet.insulation;
  const ReinforcedRequirements& r = f.required;
  auto fig = [&](double v) { return Figure(v, formats); };
  if (!f.creepageMet) {
    Warn(sheet, WindingWarningKind::Insulation,
         "爬电距离 " + fig(*f.creepageMm) + " mm 小于加强绝缘所需的 " + fig(r.creepageMm) +
             " mm（IEC 62368-1 表 17，工作电压 " + fig(r.workingRmsV) + " V）：两端挡墙各需至少 " +
             fig(r.creepageMm / 2) + " mm，或次级用三层绝缘线",
         -1);
  }
  if (!f.clearanceMet) {
    Warn(sheet, WindingWarningKind::Insulation,
         "电气间隙 " + fig(*f.clearanceMm) + " mm 小于加强绝缘所需的 " + fig(r.clearanceMm) +
             " mm（IEC 62368-1 表 14 与表 11，耐受电压 " + fig(r.requiredWithstandV) + " V）",
         -1);
  }
  if (!f.solidMet) {
    Warn(sheet, WindingWarningKind::Insulation,
         "初级与漆包线次级之间只有 " + std::to_string(*f.tapeLayers) +
             " 层胶带，加强绝缘需要至少 " + std::to_string(r.tapeLayers) +
             " 层（IEC 62368-1 5.4.4.6）",
         -1);
  }
}

}  // namespace flyback::sheet
