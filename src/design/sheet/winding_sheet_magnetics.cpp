/*
 * Works out how a transformer's windings fill the core's window and what copper and core losses,
 * temperature rise and efficiency follow, writing it all into one shared WindingSheet. The Add
 * functions run first: layouts give the copper loss, copper loss helps set the core temperature,
 * that temperature gives the core loss, and the totals come last. Each step leaves its optional
 * empty when an input is missing, and later steps test those optionals instead of failing. The
 * Check functions then read the filled sheet and append warnings. Usability tests at the top
 * decide both whether a step runs and whether an option is warned about.
 */
#include "winding_sheet_magnetics.h"

#include <cmath>

#include "core_loss.h"
#include "ferrite_properties.h"
#include "maker_thermal_resistance.h"
#include "sheet_figures.h"
#include "sheet_warnings.h"
#include "winding_construction.h"
#include "winding_resistance.h"
#include "winding_sheet_thermal.h"

namespace flyback::sheet {

namespace {

// NaN fails the comparison and infinity fails isfinite, so a value that passes can be divided by
// or multiplied without a further test.
bool Positive(double value) { return value > 0 && std::isfinite(value); }

// Exactly 1 is accepted and lets the windings use the whole window; NaN fails both comparisons.
bool FillFactorUsable(double factor) { return factor > 0 && factor <= 1; }

// Guards the layout: LayOutWindings divides by the window area and AddCopperLosses hands the width
// to the loss model.
bool ShapeWindowUsable(const CoreShape& core) {
  return Positive(core.awMm2) && Positive(core.windowWidthMm);
}

void WarnInput(WindingSheet& sheet, std::string text, SheetOption option = SheetOption::None) {
  sheet.warnings.push_back({WindingWarningKind::Input, std::move(text), option});
}

// Each winding in its sections of the stack, and the window's totals once
// every winding the sheet lists, the primary and the main output among
// them, has its place.
void LayOutWindings(const DesignWaveforms& design, const WindingSheetOptions& options,
                    const RegionalFormats& formats, WindingSheet& sheet) {
  const CoreShape& core = *options.core;
  LayOutConstruction(design, options, formats, sheet);
  // The primary must be followed by output 1 before window totals count; a sheet listing fewer
  // windings still gets its layouts but no fit.
  bool complete = sheet.windings.size() >= 2 && sheet.windings[1].output == 1;
  WindowFit fit;
  fit.windowAreaMm2 = core.awMm2;
  for (const WindingCurrents& winding : sheet.windings) {
    // One unplaced winding withholds the fit, since a sum without it would make the window look
    // emptier than it is.
    if (!winding.layout) {
      complete = false;
      continue;
    }
    fit.copperAreaMm2 += winding.layout->copperAreaMm2;
    fit.usedAreaMm2 += winding.layout->insulatedAreaMm2;
  }
  if (!complete) return;
  // With an unusable factor the usable area stays empty, which makes CheckWindowFill skip its
  // comparison while the fill itself is still shown.
  if (FillFactorUsable(options.fillFactor)) fit.usableAreaMm2 = core.awMm2 * options.fillFactor;
  // Fill is insulated wire over the whole window, not over the usable part: 10 mm² of wire in a 40
  // mm² window is 0.25, whatever the fill factor.
  fit.fill = fit.usedAreaMm2 / core.awMm2;
  if (AllFinite({fit.copperAreaMm2, fit.usedAreaMm2, fit.fill})) sheet.fit = fit;
}

// The current of one winding: the primary's ramp during D, a secondary's
// during D2, each from its valley to its peak.
std::optional<CurrentRamp> WindingRamp(const DesignWaveforms& design,
                                       const WindingCurrents& winding) {
  // Output 0 is the primary. With a peak of 2 A and a valley ratio of 0.4 the ramp runs from 0.8 A
  // to 2 A; a ratio of 0 starts it at zero.
  const auto& conduction = winding.output == 0 ? design.primaryDuty : design.secondaryConduction;
  if (!conduction) return std::nullopt;
  return CurrentRamp{*conduction, winding.peakA * design.valleyRatio, winding.peakA};
}

// Gives each placed winding its resistances and loss, and the sheet a copper total only when every
// winding has one. Expects options.core and sheet.losses to be set, and LayOutWindings to have
// run, since it reads the layouts and the fit.
void AddCopperLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                     WindingSheet& sheet) {
  const CoreShape& core = *options.core;
  if (!design.frequencyKhz || !WindingTemperatureUsable(options.windingTemperatureC)) return;
  const double resistivity = CopperResistivityOhmM(options.windingTemperatureC);
  // Without a fit some winding had no place or the list was incomplete, so the total is ruled out
  // from the start; single windings are still worked out below.
  bool complete = sheet.fit.has_value();
  double total = 0.0;
  for (WindingCurrents& winding : sheet.windings) {
    const auto ramp = WindingRamp(design, winding);
    if (!winding.layout || !ramp) {
      complete = false;
      continue;
    }
    const WindingLayout& layout = *winding.layout;
    // A winding with a layout must also have its wire, which is dereferenced here. The casts keep
    // the fraction in conductors per layer: 50 conductors in 3 layers count as 16.67.
    const WindingConductor conductor{
        winding.turns,      winding.wire->strands, winding.wire->diameterMm,
        core.mltMm,         double(layout.layers), double(layout.conductors) / layout.layers,
        core.windowWidthMm, std::nullopt};
    const HarmonicCurrents harmonics = RampHarmonics(*ramp);
    const double frequencyHz = *design.frequencyKhz * 1000.0;
    // The winding as one block only where its sections give no loss.
    const std::optional<CopperLoss> sectioned =
        SectionedCopperLoss(winding, harmonics, core.mltMm, frequencyHz, resistivity, sheet);
    const CopperLoss loss =
        sectioned ? *sectioned
                  : HarmonicsCopperLoss(conductor, harmonics, frequencyHz, resistivity);
    // A non-finite result leaves this winding's copper empty and drops the total, but the other
    // windings keep their figures.
    if (!AllFinite({loss.rdcOhm, loss.racOhm, loss.lossW})) {
      complete = false;
      continue;
    }
    // The factor 1000 stores the resistances in milliohms, so 0.05 Ω becomes 50; the loss stays in
    // watts.
    winding.copper = WindingLoss{loss.rdcOhm * 1000.0, loss.racOhm * 1000.0, loss.lossW};
    total += loss.lossW;
  }
  // A partial sum would understate the loss and carry into the temperature balance and the
  // efficiency, so it is not stored.
  if (complete) sheet.losses->copperW = total;
}

// The flux rises by ΔB while the switch is on and falls back while the
// secondaries conduct; it stays for the rest of the period. The design's
// flux in the material's model, or nothing (with a note where the model
// has no loss figures).
std::optional<CoreLossModel> PrepareCoreLoss(const DesignWaveforms& design,
                                             const WindingSheetOptions& options,
                                             const RegionalFormats& formats, WindingSheet& sheet) {
  const FerriteMaterial& material = *options.material;
  if (!LossModelSpan(material)) {
    WarnInput(sheet, "材料" + material.name + "的损耗系数不可用，磁芯损耗从略",
              SheetOption::Material);
    return std::nullopt;
  }
  // Returns without a note of its own; the model needs the flux, the frequency and both conduction
  // intervals together.
  if (!sheet.peakFluxDensityT || !design.frequencyKhz || !design.primaryDuty ||
      !design.secondaryConduction) {
    return std::nullopt;
  }
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(*sheet.peakFluxDensityT > 0)) {
    WarnInput(sheet, "峰值磁通密度 " + Figure(*sheet.peakFluxDensityT, formats) +
                         " T 不是正数，磁芯损耗从略");
    return std::nullopt;
  }
  // Only the part of the flux above the valley swings: a 0.3 T peak with a valley ratio of 0.4
  // gives 0.18 T, and with a ratio of 0 the full 0.3 T.
  const double swing = *sheet.peakFluxDensityT * (1.0 - design.valleyRatio);
  if (!std::isfinite(swing)) return std::nullopt;
  // Stored before any loss is known, so the sheet keeps the swing even where the core loss is
  // later left out.
  sheet.losses->deltaBT = swing;
  return CoreLossModel(material, *design.frequencyKhz * 1000.0, *design.primaryDuty,
                       *design.secondaryConduction, swing);
}

// The material's own model (the range that holds the frequency) at the
// core's temperature.
void AddCoreLoss(CoreLossModel& model, const WindingSheetOptions& options, WindingSheet& sheet) {
  // The caller must have set sheet.coreTemperature by now, as it is dereferenced without a test.
  const auto density = model.DensityWpm3At(sheet.coreTemperature->lossTemperatureC);
  if (!density) {
    WarnInput(sheet, "材料" + options.material->name + "的损耗系数不可用，磁芯损耗从略",
              SheetOption::Material);
    return;
  }
  SheetLosses& losses = *sheet.losses;
  losses.coreDensityKWpm3 = *density / 1000.0;
  // Without a shape there is no volume to multiply by, so a material alone yields just the loss
  // per volume.
  if (!options.core) return;
  if (!Positive(options.core->veMm3)) {
    WarnInput(sheet, "磁芯" + options.core->name + "没有有效体积Ve，磁芯损耗只给单位体积的值");
    return;
  }
  // 1 mm³ is 1e-9 m³: 200000 W/m³ in a core of 1000 mm³ gives 0.2 W.
  const double watts = *density * options.core->veMm3 * 1.0e-9;  // W/m³ × mm³
  if (std::isfinite(watts)) losses.coreW = watts;
}

// The core's temperature: the balance of its loss and the copper's over the
// shape's thermal resistance, or, where that cannot be reckoned, the
// ambient plus the rise limit; then the core's loss there.
void AddCoreTemperatureAndLoss(const DesignWaveforms& design, const WindingSheetOptions& options,
                               const RegionalFormats& formats, WindingSheet& sheet) {
  auto model = PrepareCoreLoss(design, options, formats, sheet);
  // The balance needs the complete copper total as well as the core's loss model; with either
  // missing, the assumed temperature below is used.
  if (model && options.core && sheet.losses->copperW) {
    const ThermalResistance rth = CoreThermalResistance(*options.core);
    if (rth.source != ThermalSource::None) {
      sheet.coreTemperature =
          BalancedCoreTemperature(options, *model, rth.kPerW, *sheet.losses->copperW);
    }
  }
  // Fills in only an empty temperature, so the callers reset it first; otherwise an earlier
  // ferrite's value would survive. It is set even without a loss model.
  if (!sheet.coreTemperature) sheet.coreTemperature = AssumedCoreTemperature(options);
  if (model) AddCoreLoss(*model, options, sheet);
}

// Adds the two losses and derives the rise and efficiency from the sum. Both parts must be
// present, since a total from one alone would pass for the whole; options.core must be set.
void AddTotals(const DesignWaveforms& design, const WindingSheetOptions& options,
               WindingSheet& sheet) {
  SheetLosses& losses = *sheet.losses;
  if (!losses.coreW || !losses.copperW) return;
  const double total = *losses.coreW + *losses.copperW;
  if (!std::isfinite(total)) return;
  losses.totalW = total;
  // ΔT = Rth·P with the maker's Rth, or the fit to the makers' figures.
  const ThermalResistance rth = CoreThermalResistance(*options.core);
  if (rth.source != ThermalSource::None) {
    losses.thermalResistanceKpW = rth.kPerW;
    // For example, 20 K/W with 1.5 W of total loss gives a rise of 30 K.
    losses.temperatureRiseK = rth.kPerW * total;
  } else {
    WarnInput(sheet, "磁芯" + options.core->name + "没有表面积，温升从略");
  }
  const double output = design.secondaryPowerW;
  // Counts the core and copper losses alone against the secondaries' power: 48 W out with 2 W lost
  // gives 0.96. Zero output power leaves it empty.
  if (output > 0 && std::isfinite(output)) losses.efficiency = output / (output + total);
}

// Names what the catalogue could not supply and which results drop out for it. The shape's tests
// form one chain, so only its first gap is reported; the material is judged separately, so a sheet
// can get one warning for each.
void WarnMissing(const DesignWaveforms& design, const WindingSheetOptions& options,
                 WindingSheet& sheet) {
  if (!options.core) {
    WarnInput(sheet, "变压器名称'" + design.coreText +
                         "'不是磁芯库中的磁芯，窗口填充、铜损与温升从略；"
                         "请输入磁芯库中的磁芯名称（如 EE25、EFD25、PQ2620）");
  } else if (!ShapeWindowUsable(*options.core)) {
    WarnInput(sheet,
              "磁芯" + options.core->name + "没有绕线窗口（Aw 与绕线宽度），窗口填充与铜损从略");
  } else if (!Positive(options.core->mltMm)) {
    WarnInput(sheet, "磁芯" + options.core->name + "没有平均匝长MLT，铜损从略");
  }
  // An empty name means none was chosen, while a name without a material means the lookup found
  // nothing; the two get different advice.
  if (!options.material && options.materialName.empty()) {
    WarnInput(sheet, "未选择磁芯材料，磁芯损耗与温升从略；请选择磁芯材料（如 N87、3C95）",
              SheetOption::Material);
  } else if (!options.material) {
    WarnInput(sheet,
              "磁芯材料'" + options.materialName +
                  "'不在磁芯库中，磁芯损耗与温升从略；请选择磁芯库中的材料（如 N87、3C95）",
              SheetOption::Material);
  }
}

}  // namespace

// The test is on the resistivity at that temperature, not on a fixed range, because the copper
// loss is computed from it. CheckMagneticsOptions and AddCopperLosses share it, so the warning and
// the omission agree.
bool WindingTemperatureUsable(double temperatureC) {
  return CopperResistivityOhmM(temperatureC) > 0 && std::isfinite(temperatureC);
}

// Tries the explicit option, then the material's Bsat times the margin, then the default. An empty
// valueT means there is no limit to check, while shownT still carries the figure to display.
SaturationLimit ChooseSaturationLimit(const WindingSheetOptions& options, double temperatureC,
                                      const RegionalFormats& formats,
                                      std::vector<WindingWarning>& warnings) {
  SaturationLimit limit;
  if (options.saturationFluxDensityT) {
    limit.shownT = *options.saturationFluxDensityT;
    // An unusable option is still shown but gives no limit, and it does not fall back to the
    // material: the option, once given, decides.
    if (Positive(limit.shownT)) limit.valueT = limit.shownT;
    return limit;
  }
  const FerriteMaterial* material = options.material;
  const double bsat = material ? SaturationFluxDensityAt(*material, temperatureC) : 0.0;
  if (material && material->curieC > 0 && temperatureC >= material->curieC) {
    // No longer a ferrite: no limit to check against, and the core's
    // temperature has its own warning.
    limit.temperatureC = temperatureC;
    return limit;
  }
  // The default applies silently when no material is chosen; a material without a usable Bsat here
  // gets a warning, because its name would suggest the limit came from it.
  if (!material || !Positive(bsat)) {
    if (material) {
      warnings.push_back({WindingWarningKind::Input,
                          "材料" + material->name + "没有 " + Figure(temperatureC, formats) +
                              " °C 的饱和磁通密度，按 " +
                              Figure(kDefaultSaturationFluxDensityT, formats) + " T 检查",
                          SheetOption::Material});
    }
    limit.shownT = kDefaultSaturationFluxDensityT;
    limit.valueT = limit.shownT;
    return limit;
  }
  const double margin = options.saturationMargin;
  limit.temperatureC = temperatureC;
  limit.materialBsatT = bsat;
  // A Bsat of 0.4 T with a margin of 0.8 gives a limit of 0.32 T.
  limit.shownT = bsat * margin;
  // The temperature and Bsat stay recorded, but valueT and material stay empty, so nothing is
  // checked and SaturationSource returns no text.
  if (!Positive(margin)) {
    limit.shownT = 0.0;
    return limit;
  }
  limit.valueT = limit.shownT;
  // Set only when the material really sets the limit; SaturationSource relies on that. The pointer
  // is borrowed from the options, so the material must outlive the limit.
  limit.material = material;
  limit.margin = margin;
  return limit;
}

std::string SaturationSource(const SaturationLimit& limit, const RegionalFormats& formats) {
  if (!limit.material) return "";
  return "（" + limit.material->name + " 在 " + Figure(limit.temperatureC, formats) + " °C 的 " +
         Figure(limit.materialBsatT, formats) + " T × " + Figure(limit.margin, formats) + "）";
}

// Reports options whose value switches a check or calculation off. It only appends warnings and
// changes no option, so the code that uses each value applies its own test again.
void CheckMagneticsOptions(const WindingSheetOptions& options, const RegionalFormats& formats,
                           std::vector<WindingWarning>& warnings) {
  auto warn = [&](SheetOption option, std::string text) {
    warnings.push_back({WindingWarningKind::Input, std::move(text), option});
  };
  auto fig = [&](double value) { return Figure(value, formats); };
  if (!FillFactorUsable(options.fillFactor)) {
    warn(SheetOption::FillFactor,
         "填充系数 " + fig(options.fillFactor) + " 不在 0 与 1 之间，不作窗口填充检查");
  }
  if (!Positive(options.maxLayers)) {
    warn(SheetOption::MaxLayers, "最多层数 " + fig(options.maxLayers) + " 不是正数，不作层数检查");
  }
  if (!WindingTemperatureUsable(options.windingTemperatureC)) {
    warn(SheetOption::WindingTemperature, "绕组温度 " + fig(options.windingTemperatureC) +
                                              " °C 下铜的电阻率不是正数，不计算趋肤深度与铜损");
  }
  if (!Positive(options.maxTemperatureRiseK)) {
    warn(SheetOption::MaxTemperatureRise,
         "温升限值 " + fig(options.maxTemperatureRiseK) + " K 不是正数，不作温升检查");
  }
  if (!Positive(options.saturationMargin)) {
    // The margin matters only when a material sets the limit; with an explicit flux limit or no
    // material, the warning leaves out that the flux check is dropped.
    const bool used = options.material && !options.saturationFluxDensityT;
    warn(SheetOption::SaturationMargin, "饱和裕量 " + fig(options.saturationMargin) + " 不是正数" +
                                            (used ? "，不作磁通检查" : ""));
  }
  CheckThermalOptions(options, formats, warnings);
}

// Runs the whole chain in one pass. The order matters: copper losses feed the temperature balance,
// and the totals need both losses.
void AddFitAndLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                     const RegionalFormats& formats, WindingSheet& sheet) {
  if (options.core) sheet.core = options.core->name;
  if (options.material) sheet.material = options.material->name;
  sheet.coreTemperature.reset();
  WarnMissing(design, options, sheet);
  if (!options.core && !options.material) return;
  // The helpers below dereference sheet.losses without testing it, so it must exist first; emplace
  // also clears figures from an earlier run.
  sheet.losses.emplace();
  if (options.core && ShapeWindowUsable(*options.core)) {
    LayOutWindings(design, options, formats, sheet);
    if (Positive(options.core->mltMm)) AddCopperLosses(design, options, sheet);
  }
  if (options.material) AddCoreTemperatureAndLoss(design, options, formats, sheet);
  if (options.core && options.material) AddTotals(design, options, sheet);
  if (options.core && ShapeWindowUsable(*options.core)) {
    // Comes after the totals here, whereas AddFitAndCopperLosses calls it before any totals exist.
    AddLeakageAndClamp(design, options, formats, sheet);
  }
}

// The half that does not depend on the ferrite's figures. The losses are created even when only a
// material is given, because AddMaterialLosses stops without them.
void AddFitAndCopperLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                           const RegionalFormats& formats, WindingSheet& sheet) {
  if (options.core) sheet.core = options.core->name;
  WarnMissing(design, options, sheet);
  if (!options.core && !options.material) return;
  sheet.losses.emplace();
  if (options.core && ShapeWindowUsable(*options.core)) {
    LayOutWindings(design, options, formats, sheet);
    if (Positive(options.core->mltMm)) AddCopperLosses(design, options, sheet);
    AddLeakageAndClamp(design, options, formats, sheet);
  }
}

// Needs AddFitAndCopperLosses to have run on the same sheet: it reads that copper total and leaves
// the layouts alone. The temperature is reset so that the new ferrite gets its own.
void AddMaterialLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                       const RegionalFormats& formats, WindingSheet& sheet) {
  if (options.material) sheet.material = options.material->name;
  sheet.coreTemperature.reset();
  if (!sheet.losses) return;
  if (options.material) AddCoreTemperatureAndLoss(design, options, formats, sheet);
  if (options.core && options.material) AddTotals(design, options, sheet);
}

namespace {

// The last argument carries the winding's output number, 0 for the primary; -1 ties the warning to
// no single winding.
void Warn(WindingSheet& sheet, WindingWarningKind kind, std::string text, int winding = -1) {
  sheet.warnings.push_back({kind, std::move(text), SheetOption::None, winding});
}

// The windings' area against the usable window, where no construction
// holds their build-up (a winding's wire that has no place was warned
// about where it was laid out).
void CheckWindowFill(const WindingSheetOptions& options, const RegionalFormats& formats,
                     WindingSheet& sheet) {
  if (sheet.construction || !sheet.fit || !sheet.fit->usableAreaMm2) return;
  const WindowFit& fit = *sheet.fit;
  // A window filled exactly to the limit passes. With 40 mm² and a factor of 0.4 the usable area
  // is 16 mm², so 17 mm² of insulated wire warns.
  if (fit.usedAreaMm2 > *fit.usableAreaMm2) {
    const auto [used, usable] = FiguresAgainst(fit.usedAreaMm2, *fit.usableAreaMm2, formats);
    Warn(sheet, WindingWarningKind::WindowFill,
         "导线截面积合计 " + used + " mm² 超过可用窗口面积 " + usable + " mm²（窗口 " +
             Figure(fit.windowAreaMm2, formats) + " mm² × " + Figure(options.fillFactor, formats) +
             "）");
  }
}

// Warns once for each winding over the limit, so several can appear; windings without a layout are
// passed over.
void CheckLayers(const WindingSheetOptions& options, const RegionalFormats& formats,
                 WindingSheet& sheet) {
  if (!Positive(options.maxLayers)) return;
  for (const WindingCurrents& winding : sheet.windings) {
    if (!winding.layout || !(winding.layout->layers > options.maxLayers)) continue;
    Warn(sheet, WindingWarningKind::Layers,
         WindingLabel(winding.output) + "需要 " + std::to_string(winding.layout->layers) +
             " 层，超过最多层数 " + Figure(options.maxLayers, formats),
         winding.output);
  }
}

// Outside the fitted frequencies the core loss is still reported, and this warning marks it as
// extrapolated. Expects options.material to be set; both ends of the range count as inside.
void CheckLossFitRange(const DesignWaveforms& design, const WindingSheetOptions& options,
                       const RegionalFormats& formats, WindingSheet& sheet) {
  const FerriteMaterial& material = *options.material;
  const auto span = LossModelSpan(material);
  if (!design.frequencyKhz || !span) return;
  const FrequencySpan& fit = *span;
  const double f = *design.frequencyKhz;
  if (f >= fit.minKHz && f <= fit.maxKHz) return;
  // The end that was crossed: for a fit from 25 to 500 kHz, 600 kHz is set against 500. That end
  // is printed as paired with the frequency, the other with plain Figure.
  const double limit = f < fit.minKHz ? fit.minKHz : fit.maxKHz;
  AddWarning(sheet, WindingWarningKind::LossFitRange, [&] {
    const auto [shown, shownLimit] = FiguresAgainst(f, limit, formats);
    const std::string low = f < fit.minKHz ? shownLimit : Figure(fit.minKHz, formats);
    const std::string high = f < fit.minKHz ? Figure(fit.maxKHz, formats) : shownLimit;
    return "开关频率 " + shown + " kHz 不在" + material.name + "损耗拟合的 " + low + "–" + high +
           " kHz 内，磁芯损耗是外推值";
  });
}

void CheckTemperatureRise(const WindingSheetOptions& options, const RegionalFormats& formats,
                          WindingSheet& sheet) {
  if (!sheet.losses || !sheet.losses->temperatureRiseK) return;
  if (!Positive(options.maxTemperatureRiseK)) return;
  const double rise = *sheet.losses->temperatureRiseK;
  if (!(rise > options.maxTemperatureRiseK)) return;
  AddWarning(sheet, WindingWarningKind::TemperatureRise, [&] {
    const auto [shown, limit] = FiguresAgainst(rise, options.maxTemperatureRiseK, formats);
    // totalW can be dereferenced because AddTotals stores it before it sets the temperature rise.
    return "温升 " + shown + " K 超过限值 " + limit + " K（总损耗 " +
           Figure(*sheet.losses->totalW, formats) + " W）";
  });
}

}  // namespace

void CheckFitAndLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                       const RegionalFormats& formats, WindingSheet& sheet) {
  CheckFitAndCopperLosses(options, formats, sheet);
  CheckMaterialLosses(design, options, formats, sheet);
}

void CheckFitAndCopperLosses(const WindingSheetOptions& options, const RegionalFormats& formats,
                             WindingSheet& sheet) {
  // Without a core nothing was laid out, so none of the three checks has anything to compare.
  if (!options.core) return;
  CheckWindowFill(options, formats, sheet);
  CheckConstruction(options, formats, sheet);
  CheckLayers(options, formats, sheet);
}

void CheckMaterialLosses(const DesignWaveforms& design, const WindingSheetOptions& options,
                         const RegionalFormats& formats, WindingSheet& sheet) {
  // Only the fit-range check dereferences the material, so it alone is guarded; the rest are
  // called with or without one.
  if (options.material) CheckLossFitRange(design, options, formats, sheet);
  CheckCoreTemperature(options, formats, sheet);
  CheckTemperatureRise(options, formats, sheet);
  CheckEfficiency(options, formats, sheet);
}

}  // namespace flyback::sheet
