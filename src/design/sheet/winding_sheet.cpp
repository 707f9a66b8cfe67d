#include "winding_sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "air_gap_checks.h"
#include "least_turns.h"
#include "sheet_stages.h"
#include "sheet_warnings.h"
#include "sheet_figures.h"
#include "sheet_state_figures.h"
#include "winding_construction.h"
#include "winding_resistance.h"
#include "winding_sheet_magnetics.h"
#include "winding_sheet_thermal.h"

namespace flyback {
namespace {

using sheet::AllFinite;
using sheet::Figure;
using sheet::FiguresAgainst;
using sheet::SignedFigure;
using sheet::WindingLabel;

// Nominal bare conductor diameters of round enamelled winding wire (IEC
// 60317-0-1: the R20 preferred sizes with the R40 intermediate sizes), mm.
const std::vector<double> kWireDiametersMm = {
    0.100, 0.106, 0.112, 0.118, 0.125, 0.132, 0.140, 0.150, 0.160, 0.170, 0.180, 0.190,
    0.200, 0.212, 0.224, 0.236, 0.250, 0.265, 0.280, 0.300, 0.315, 0.335, 0.355, 0.375,
    0.400, 0.425, 0.450, 0.475, 0.500, 0.530, 0.560, 0.600, 0.630, 0.670, 0.710, 0.750,
    0.800, 0.850, 0.900, 0.950, 1.000, 1.060, 1.120, 1.180, 1.250, 1.320, 1.400, 1.500,
};

constexpr double kPi = std::numbers::pi;

constexpr double kSwitchStressFraction = 0.9;
constexpr double kRccDutyLimit = 0.5;
constexpr double kPwmCcmDutyLimit = 0.45;
constexpr double kMaxOutputTurns = 1.0e6;  // beyond this a turn count is not a winding
constexpr int kMaxStrands = 10000;
constexpr double kSizeSlack =
    1.0e-9;  // a diameter or strand count that rounding nudged past a size

// The texts the sheet reads, converted once each.
struct Readings {
  std::optional<double> n1, n2;                           // turns: primary, main secondary
  std::array<std::optional<double>, 6> voltage, current;  // V, A; index = output 1 ... 5
  std::optional<double> vd;                               // V, main rectifier drop
  std::optional<double> f;                                // kHz
  std::optional<double> td;                               // µs, RCC only
  std::optional<double> vrated;                           // V
  std::optional<double> ae;                               // mm²
  std::optional<double> lg;                               // mm, RCC only
};

class SheetBuilder {
 public:
  SheetBuilder(const DesignInputs& inputs, const DesignState& designState,
               const WindingSheetOptions& options, const RegionalFormats& formats)
      : inputs_(inputs), designState_(designState), options_(options), formats_(formats) {}

  WindingSheet Build() {
    BuildCurrents();
    ComputeFitAndLosses();
    ChooseSaturationLimit();
    CheckDesign();
    return std::move(sheet_);
  }

  // Build's part that no ferrite changes (MaterialSheets), in its order.
  void BuildShared() {
    BuildCurrents();
    if (!Rcc() && !Pwm()) return;
    DescribeDesign();
    sheet::AddFitAndCopperLosses(waveforms_, options_, formats_, sheet_);
    CheckDutyCycle();
    CheckOutputVoltages();
    sheet::CheckLeastTurns(read_.n1, read_.n2, options_, formats_, sheet_);
    sheet::CheckFitAndCopperLosses(options_, formats_, sheet_);
  }

  // The rest of Build, what the ferrite and the steps' figures of it set,
  // over the shared part.
  void BuildMaterialPart() {
    if (Rcc() || Pwm()) {
      state_ = sheet::CheckStateFigures(sheet_.mode, designState_, read_.n1, read_.ae, formats_,
                                        sheet_.warnings);
      sheet_.peakFluxDensityT = state_.peakFluxDensityT;
      sheet::AddMaterialLosses(waveforms_, options_, formats_, sheet_);
    }
    ChooseSaturationLimit();
    if (!Rcc() && !Pwm()) return;
    CheckFluxDensity();
    if (state_.switchVoltageV) CheckSwitchVoltage();
    sheet::CheckAirGap(sheet_.mode, designState_, read_.lg, options_, formats_, sheet_);
    CheckPrimaryTurns();
    sheet::CheckMaterialLosses(waveforms_, options_, formats_, sheet_);
  }

  WindingSheet& Sheet() { return sheet_; }

 private:
  void BuildCurrents() {
    sheet_.currentDensityApmm2 = options_.currentDensityApmm2;
    sheet_.windingTemperatureC = options_.windingTemperatureC;
    sheet_.wireGrade = options_.wireGrade;
    sheet_.windings.reserve(6);
    ChooseMode();
    ReadInputs();
    CheckOptions();
    ComputeOutputTurns();
    ComputeSkinDepth();
    ComputeWindingCurrents();
    RecordTiming();
  }

 private:
  void Warn(WindingWarningKind kind, std::string text, int winding = -1) {
    sheet_.warnings.push_back({kind, std::move(text), SheetOption::None, winding});
  }
  void WarnInput(std::string text) { Warn(WindingWarningKind::Input, std::move(text)); }
  void WarnAboutOption(SheetOption option, std::string text) {
    sheet_.warnings.push_back({WindingWarningKind::Input, std::move(text), option});
  }
  std::string Fig(double value) const { return Figure(value, formats_); }

  // A text that does not convert becomes a warning, and the sheet goes on
  // without the value. The names are views: a sheet without warnings builds
  // no text.
  std::optional<double> Read(const std::string& text, std::string_view name) {
    return ReadSheetNumber(text, name, "依赖它的结果从略", formats_, sheet_.warnings);
  }

  // "<name>'<text>'<what>".
  void WarnAbout(std::string_view name, const std::string& text, std::string_view what) {
    WarnInput(std::string(name).append("'").append(text).append("'").append(what));
  }

  // Keeps a reading only when it is above zero.
  void RequirePositive(std::optional<double>& value, const std::string& text,
                       std::string_view name) {
    if (value && !(*value > 0)) {
      WarnAbout(name, text, "不是正数，依赖它的结果从略");
      value.reset();
    }
  }
  void RequireNotNegative(std::optional<double>& value, const std::string& text,
                          std::string_view name) {
    if (value && *value < 0) {
      WarnAbout(name, text, "为负数，依赖它的结果从略");
      value.reset();
    }
  }
  void NoteIfNegative(const std::optional<double>& value, const std::string& text,
                      std::string_view name) {
    if (value && *value < 0) WarnAbout(name, text, "为负数");
  }
  void NoteIfFractional(const std::optional<double>& value, const std::string& text,
                        std::string_view name) {
    if (value && *value != std::nearbyint(*value)) WarnAbout(name, text, "不是整数匝");
  }

  void ChooseMode() {
    if (inputs_.workMode == WorkMode::Rcc) {
      sheet_.mode = WindingSheetMode::Rcc;
    } else if (inputs_.workMode == WorkMode::Pwm) {
      const ConductionMode cm = inputs_.conductionMode;
      if (cm == kConductionDcm) sheet_.mode = WindingSheetMode::PwmDcm;
      if (cm == kConductionCcm) sheet_.mode = WindingSheetMode::PwmCcm;
      // The automatic mode decides as the steps did, on the stored output power.
      if (cm == kConductionAutomatic) {
        sheet_.mode = designState_.OutputPower > kAutomaticCcmThresholdW ? WindingSheetMode::PwmCcm
                                                               : WindingSheetMode::PwmDcm;
      }
      if (sheet_.mode == WindingSheetMode::None) {
        WarnInput("导通模式" + std::to_string(cm) + "无效，不计算绕组电流与设计检查");
      }
    } else {
      WarnInput("未选择工作模式，不计算绕组电流与设计检查");
    }
  }

  bool Rcc() const { return sheet_.mode == WindingSheetMode::Rcc; }
  bool Pwm() const {
    return sheet_.mode == WindingSheetMode::PwmDcm || sheet_.mode == WindingSheetMode::PwmCcm;
  }

  void ReadInputs() {
    using enum InputField;
    using enum DesignField;
    auto text = [this](auto field) -> const std::string& { return inputs_.Text(field); };
    read_.n1 = Read(text(PrimaryTurns), "初级匝数");
    RequirePositive(read_.n1, text(PrimaryTurns), "初级匝数");
    NoteIfFractional(read_.n1, text(PrimaryTurns), "初级匝数");
    read_.n2 = Read(text(SecondaryTurns), "主输出匝数");
    RequirePositive(read_.n2, text(SecondaryTurns), "主输出匝数");
    NoteIfFractional(read_.n2, text(SecondaryTurns), "主输出匝数");

    read_.voltage[1] = Read(text(MainVoltage), "主输出电压(V)");
    read_.current[1] = Read(text(MainCurrent), "主输出电流(A)");
    RequireNotNegative(read_.current[1], text(MainCurrent), "主输出电流(A)");
    static constexpr std::string_view kVoltageNames[] = {
        "", "", "输出2电压(V)", "输出3电压(V)", "输出4电压(V)", "输出5电压(V)"};
    static constexpr std::string_view kCurrentNames[] = {
        "", "", "输出2电流(A)", "输出3电流(A)", "输出4电流(A)", "输出5电流(A)"};
    for (int k = 2; k <= 5; ++k) {
      read_.voltage[k] = Read(text(OutputVoltage(k)), kVoltageNames[k]);
      read_.current[k] = Read(text(OutputCurrent(k)), kCurrentNames[k]);
      RequireNotNegative(read_.current[k], text(OutputCurrent(k)), kCurrentNames[k]);
    }
    read_.vd = Read(text(MainRectifierDrop), "主输出整流管压降(V)");
    NoteIfNegative(read_.vd, text(MainRectifierDrop), "主输出整流管压降(V)");
    read_.f = Read(text(SwitchingFrequency), "开关频率(kHz)");
    RequirePositive(read_.f, text(SwitchingFrequency), "开关频率(kHz)");
    if (Rcc()) {
      read_.td = Read(text(DeadTime), "死区时间(uS)");
      NoteIfNegative(read_.td, text(DeadTime), "死区时间(uS)");
    }
    read_.vrated = Read(text(SwitchVoltageRating), "开关管耐压(V)");
    RequirePositive(read_.vrated, text(SwitchVoltageRating), "开关管耐压(V)");
    read_.ae = Read(text(CoreArea), "有效截面积Ae(mm^2)");
    RequirePositive(read_.ae, text(CoreArea), "有效截面积Ae(mm^2)");
    if (Rcc()) read_.lg = Read(text(GapOrBmax), "气隙lg(mm)");
  }

  void CheckOptions() {
    if (!CurrentDensityUsable()) {
      WarnAboutOption(SheetOption::CurrentDensity, "电流密度 " + Fig(options_.currentDensityApmm2) +
                                                       " A/mm² 不是正数，不选导线");
    }
    const auto& bsat = options_.saturationFluxDensityT;
    if (bsat && !(*bsat > 0 && std::isfinite(*bsat))) {
      WarnAboutOption(SheetOption::SaturationFluxDensity,
                      "饱和磁通密度 " + Fig(*bsat) + " T 不是正数，不作磁通检查");
    }
    for (int k = 2; k <= 5; ++k) {
      const auto& drop = options_.rectifierDropV[k];
      if (!drop) continue;
      const std::string n = std::to_string(k);
      if (!std::isfinite(*drop)) {
        WarnAboutOption(RectifierDropOption(k),
                        "输出" + n + "整流管压降超出数值范围，改用主输出压降");
      } else if (*drop < 0) {
        WarnAboutOption(RectifierDropOption(k),
                        "输出" + n + "整流管压降 " + Fig(*drop) + " V 为负数");
      }
    }
    sheet::CheckMagneticsOptions(options_, formats_, sheet_.warnings);
  }

  // At the core's temperature (with a material and no sheet of losses, as
  // without a rise: the ambient plus the rise limit).
  void ChooseSaturationLimit() {
    if (options_.material && !sheet_.coreTemperature) {
      sheet_.coreTemperature = sheet::AssumedCoreTemperature(options_);
    }
    const double hot = sheet_.coreTemperature ? sheet_.coreTemperature->temperatureC : 0.0;
    saturation_ = sheet::ChooseSaturationLimit(options_, hot, formats_, sheet_.warnings);
    sheet_.saturationFluxDensityT = saturation_.shownT;
  }

  bool CurrentDensityUsable() const {
    const double j = options_.currentDensityApmm2;
    return j > 0 && std::isfinite(j);
  }

  std::optional<double> OutputDrop(int k) const {
    const auto& drop = options_.rectifierDropV[k];
    if (drop && std::isfinite(*drop)) return *drop;
    return read_.vd;
  }

  // V1 + Vd, the main secondary's volts (with the drop) that set the volts per turn.
  std::optional<double> MainSecondaryVoltage() {
    if (!read_.voltage[1] || !read_.vd) return std::nullopt;
    const double sum = *read_.voltage[1] + *read_.vd;
    if (!(sum > 0)) {
      if (!mainVoltageWarned_) {
        WarnInput("主输出电压加整流管压降 " + Fig(sum) + " V 不是正数，不计算次级");
        mainVoltageWarned_ = true;
      }
      return std::nullopt;
    }
    return sum;
  }

  // Nk = Ns·(Vk + Vdk)/(V1 + Vd), whole turns, at least 1; Vk' from the whole turns.
  void ComputeOutputTurns() {
    for (int k = 2; k <= 5; ++k) {
      if (!read_.voltage[k] || *read_.voltage[k] == 0) continue;
      const std::string n = std::to_string(k);
      const double vk = *read_.voltage[k];
      if (vk < 0) {
        WarnInput("输出" + n + "电压 " + Fig(vk) + " V 为负数，不计算该输出");
        continue;
      }
      const auto drop = OutputDrop(k);
      const auto mainVolts = MainSecondaryVoltage();
      if (!drop || !mainVolts || !read_.n2) continue;
      const double wanted = vk + *drop;
      if (!(wanted > 0)) {
        WarnInput("输出" + n + "电压加整流管压降 " + Fig(wanted) + " V 不是正数，不计算该输出");
        continue;
      }
      const double voltsPerTurn = *mainVolts / *read_.n2;
      const double exact = wanted / voltsPerTurn;
      if (!(exact < kMaxOutputTurns)) {
        WarnInput("输出" + n + "需要 " + Fig(exact) + " 匝，超出可绕范围，不计算该输出");
        continue;
      }
      OutputTurns out;
      out.output = k;
      out.targetVoltage = vk;
      out.rectifierDropV = *drop;
      out.exactTurns = exact;
      out.turns = std::max(1, static_cast<int>(std::nearbyint(exact)));
      out.voltage = out.turns * voltsPerTurn - *drop;
      if (!(out.voltage > 0)) {
        // The winding gives no more than its rectifier takes: no output.
        Warn(WindingWarningKind::OutputVoltage,
             "输出" + n + "取 " + std::to_string(out.turns) + " 匝时绕组电压 " +
                 Fig(out.turns * voltsPerTurn) + " V 不高于整流管压降 " + Fig(*drop) +
                 " V，该输出没有电压，不计算该输出",
             k);
        continue;
      }
      out.deviationPercent = (out.voltage - vk) / vk * 100.0;
      if (!AllFinite({out.exactTurns, out.voltage, out.deviationPercent})) continue;
      sheet_.outputs.push_back(out);
    }
  }

  void ComputeSkinDepth() {
    if (!read_.f || !sheet::WindingTemperatureUsable(options_.windingTemperatureC)) return;
    sheet_.skinDepthMm = CopperSkinDepthMm(*read_.f, options_.windingTemperatureC);
    if (!std::isfinite(*sheet_.skinDepthMm)) {
      sheet_.skinDepthMm.reset();
      return;
    }
    if (2.0 * *sheet_.skinDepthMm < kWireDiametersMm.front()) {
      WarnInput("趋肤深度 " + Fig(*sheet_.skinDepthMm) + " mm 的两倍小于最细导线 " +
                Fig(kWireDiametersMm.front()) + " mm，多股线按最细导线计");
    }
  }

  // The primary current: a ramp from valleyA to peakA over the fraction
  // `duty` of the period (valleyA 0 for the triangular modes).
  struct PrimaryWaveform {
    double duty = 0, peakA = 0, valleyA = 0;
  };

  // The design point (the minimum input voltage) with the whole turns: the
  // duty cycle step 3 verified them with, and the primary carrying the
  // input power, Pin/Vmin on average over the period, so Pin/(Vmin·D)
  // during the on-time (Erickson & Maksimović, Fundamentals of Power
  // Electronics, §6.3.4: the flyback's switch current). RCC and DCM: a
  // triangle from 0 to twice that. CCM: a ramp about it by the ripple
  // ΔI = Vmin·D/(f·L) of the step-1 inductance; should its valley fall
  // below 0 the current is a triangle after all.
  std::optional<PrimaryWaveform> PrimaryCurrentWaveform() {
    if (!Rcc() && !Pwm()) return std::nullopt;
    if (!(designState_.VinMin > 0)) {
      WarnInput("最低输入电压 " + Fig(designState_.VinMin) +
                " V 不是正数（三个步骤是否都已运行？），不计算绕组电流");
      return std::nullopt;
    }
    PrimaryWaveform w;
    w.duty = Rcc() ? designState_.RccCheckDuty : designState_.PwmCheckDuty;
    if (!(w.duty > 0 && w.duty < 1)) {
      WarnInput("占空比 " + Fig(w.duty) + " 不在 0 与 1 之间，不计算绕组电流");
      return std::nullopt;
    }
    const double onAverage = designState_.InputPower / (designState_.VinMin * w.duty);
    w.peakA = 2.0 * onAverage;
    if (!(w.peakA > 0) || !std::isfinite(w.peakA)) {
      WarnInput("初级峰值电流 " + Fig(w.peakA) +
                " A 不是正数（三个步骤是否都已运行？），不计算绕组电流");
      return std::nullopt;
    }
    if (sheet_.mode == WindingSheetMode::PwmCcm) {
      if (!read_.f) return std::nullopt;  // the frequency has been warned about
      // V / (kHz · mH) gives A.
      const double ripple = designState_.VinMin * w.duty / (*read_.f * designState_.PwmInductanceMh);
      if (std::isfinite(ripple) && ripple >= 0 && ripple < 2.0 * onAverage) {
        w.peakA = onAverage + ripple / 2.0;
        w.valleyA = onAverage - ripple / 2.0;
      }
    }
    waveforms_.primaryDuty = w.duty;
    waveforms_.valleyRatio = w.valleyA / w.peakA;
    return w;
  }

  // The fraction of the period in which the secondaries conduct: the rest
  // of the period after the verified duty cycle (RCC: less the dead time).
  std::optional<double> SecondaryConduction(const PrimaryWaveform& w) {
    double d2 = 1.0 - w.duty;
    if (Rcc()) {
      if (!read_.td || !read_.f) return std::nullopt;
      d2 = 1.0 - w.duty - *read_.td * *read_.f * 0.001;  // the dead time is µs × kHz / 1000 of the period
    }
    if (!(d2 > 0)) {
      WarnInput("次级导通时间占比 " + Fig(d2) + " 不是正数，不计算次级电流");
      return std::nullopt;
    }
    waveforms_.secondaryConduction = d2;
    return d2;
  }

  std::optional<WindingWire> ChooseWire(double rmsA, int output, const std::string& name) {
    if (!CurrentDensityUsable()) return std::nullopt;
    WindingWire wire;
    wire.requiredAreaMm2 = rmsA / options_.currentDensityApmm2;
    const double needed = std::sqrt(4.0 * wire.requiredAreaMm2 / kPi);
    const double thickest =
        sheet_.skinDepthMm ? 2.0 * *sheet_.skinDepthMm : std::numeric_limits<double>::infinity();
    const auto& sizes = kWireDiametersMm;
    const auto single = std::find_if(sizes.begin(), sizes.end(),
                                     [&](double d) { return d >= needed * (1.0 - kSizeSlack); });
    if (single != sizes.end() && *single <= thickest) {
      wire.diameterMm = *single;
      wire.strands = 1;
    } else {
      // Strands of the thickest size no thicker than twice the skin depth
      // (or than the table's largest), together carrying the copper area.
      const auto last =
          std::find_if(sizes.rbegin(), sizes.rend(), [&](double d) { return d <= thickest; });
      wire.diameterMm = last != sizes.rend() ? *last : sizes.front();
      const double strandArea = kPi / 4.0 * wire.diameterMm * wire.diameterMm;
      const double count = std::ceil(wire.requiredAreaMm2 / strandArea - kSizeSlack);
      if (!(count <= kMaxStrands)) {
        Warn(WindingWarningKind::Input,
             name + "需要超过 " + std::to_string(kMaxStrands) + " 股导线，不选导线", output);
        return std::nullopt;
      }
      wire.strands = std::max(1, static_cast<int>(count));
    }
    const double copper = wire.strands * kPi / 4.0 * wire.diameterMm * wire.diameterMm;
    wire.currentDensityApmm2 = rmsA / copper;
    return wire;
  }

  void AddWinding(int output, double turns, double peakA, double valleyA, double conduction) {
    WindingCurrents w;
    w.output = output;
    w.turns = turns;
    w.peakA = peakA;
    // A ramp from valley to peak over the conduction fraction of the period:
    // triangular when the valley is 0, trapezoidal otherwise.
    w.rmsA = std::sqrt(conduction * (peakA * peakA + peakA * valleyA + valleyA * valleyA) / 3.0);
    w.averageA = conduction * (peakA + valleyA) / 2.0;
    const std::string name = WindingLabel(output);
    if (!AllFinite({w.peakA, w.rmsA, w.averageA})) {
      Warn(WindingWarningKind::Input, name + "绕组的电流超出数值范围，从略", output);
      return;
    }
    w.wire = ChooseWire(w.rmsA, output, name);
    sheet_.windings.push_back(std::move(w));
  }

  void ComputeWindingCurrents() {
    const auto primary = PrimaryCurrentWaveform();
    if (!primary || !read_.n1) return;
    AddWinding(0, *read_.n1, primary->peakA, primary->valleyA, primary->duty);

    const auto conduction = SecondaryConduction(*primary);
    if (!conduction) return;

    // The secondaries, their output currents and powers (with their drops).
    struct Secondary {
      int output;
      double turns, currentA, power, loadW;
    };
    std::vector<Secondary> secondaries;
    const auto mainVolts = MainSecondaryVoltage();
    if (mainVolts && read_.n2 && read_.current[1]) {
      secondaries.push_back({1, *read_.n2, *read_.current[1], *mainVolts * *read_.current[1],
                             *read_.voltage[1] * *read_.current[1]});
    }
    for (const OutputTurns& out : sheet_.outputs) {
      const auto& ik = read_.current[out.output];
      if (!ik) continue;
      secondaries.push_back({out.output, double(out.turns), *ik,
                             (out.targetVoltage + out.rectifierDropV) * *ik,
                             out.targetVoltage * *ik});
    }
    if (secondaries.empty()) return;
    double total = 0;
    for (const Secondary& sec : secondaries) total += sec.power;
    if (!(total > 0) || !std::isfinite(total)) {
      WarnInput("输出总功率 " + Fig(total) + " W 不是正数，不计算次级电流");
      return;
    }
    waveforms_.secondaryPowerW = total;
    for (const Secondary& sec : secondaries) waveforms_.loadPowerW += sec.loadW;
    // Each secondary delivers its own output current Ik as its average over
    // the period: a ramp falling over D2 in the primary's valley-to-peak
    // ratio r, so ipk = 2·Ik / (D2·(1 + r)).
    const double ratio = waveforms_.valleyRatio;
    for (const Secondary& sec : secondaries) {
      const double peak = 2.0 * sec.currentA / (*conduction * (1.0 + ratio));
      AddWinding(sec.output, sec.turns, peak, peak * ratio, *conduction);
    }
  }

  // The period the currents were taken with, for the waveforms. The
  // reflected voltage is read without a warning: a main output that gives
  // none has been warned about where the secondaries needed it.
  void RecordTiming() {
    if (!waveforms_.primaryDuty || !read_.f) return;
    SheetTiming timing;
    timing.frequencyKhz = *read_.f;
    timing.primaryDuty = *waveforms_.primaryDuty;
    timing.secondaryConduction = waveforms_.secondaryConduction;
    timing.valleyRatio = waveforms_.valleyRatio;
    timing.inputVoltageV = designState_.VinMin;
    timing.secondaryPowerW = waveforms_.secondaryPowerW;
    if (read_.voltage[1] && read_.vd && read_.n1 && read_.n2 && *read_.voltage[1] + *read_.vd > 0) {
      const double reflected = (*read_.voltage[1] + *read_.vd) * *read_.n1 / *read_.n2;
      if (std::isfinite(reflected)) timing.reflectedVoltageV = reflected;
    }
    sheet_.timing = timing;
  }

  // The peak flux density (RCC as step 3 verified it, PWM L·Ipk/(N·Ae)),
  // L·Ipk and the switch voltage, each above 0 or left out with a warning.
  void ComputeFitAndLosses() {
    if (!Rcc() && !Pwm()) return;
    state_ = sheet::CheckStateFigures(sheet_.mode, designState_, read_.n1, read_.ae, formats_, sheet_.warnings);
    sheet_.peakFluxDensityT = state_.peakFluxDensityT;
    DescribeDesign();
    sheet::AddFitAndLosses(waveforms_, options_, formats_, sheet_);
  }

  void DescribeDesign() {
    waveforms_.coreText = inputs_.Text(InputField::CoreName);
    waveforms_.frequencyKhz = read_.f;
    waveforms_.outputPowerW = designState_.OutputPower;
    waveforms_.busMaxV = designState_.VinMax;
    waveforms_.switchRatingV = read_.vrated;
    waveforms_.stepSwitchVoltageV = StepSwitchVoltage();
    waveforms_.inductanceUh = InductanceUh();
  }

  void CheckDesign() {
    if (!Rcc() && !Pwm()) return;
    CheckFluxDensity();
    if (state_.switchVoltageV) CheckSwitchVoltage();
    CheckDutyCycle();
    sheet::CheckAirGap(sheet_.mode, designState_, read_.lg, options_, formats_, sheet_);
    CheckOutputVoltages();
    CheckPrimaryTurns();
    sheet::CheckLeastTurns(read_.n1, read_.n2, options_, formats_, sheet_);
    sheet::CheckFitAndLosses(waveforms_, options_, formats_, sheet_);
  }

  void CheckFluxDensity() {
    const auto& b = sheet_.peakFluxDensityT;
    if (!saturation_.valueT || !b) return;
    const double bsat = *saturation_.valueT;
    if (*b > bsat) {
      sheet::AddWarning(sheet_, WindingWarningKind::FluxDensity, [&] {
        const auto [value, limit] = FiguresAgainst(*b, bsat, formats_);
        return "峰值磁通密度 " + value + " T 超过饱和限值 " + limit + " T" +
               sheet::SaturationSource(saturation_, formats_);
      });
    }
  }

  double InductanceUh() const { return Rcc() ? designState_.RccInductanceUh : designState_.PwmInductanceMh * 1000.0; }

  double StepSwitchVoltage() const {
    return Rcc() ? designState_.RccSwitchVoltage : designState_.PwmCheckSwitchVoltage;
  }

  // With a clamp the switch's peak is VinMax + Vc; without one, the steps'
  // figure, which allows 100 V for the spike.
  void CheckSwitchVoltage() {
    if (!read_.vrated) return;
    const double limit = kSwitchStressFraction * *read_.vrated;
    sheet_.checks.switchVoltageLimitV = limit;
    if (sheet::CheckClampedSwitch(*read_.vrated, limit, designState_.VinMax, formats_, sheet_)) return;
    const double v = StepSwitchVoltage();
    sheet_.checks.switchVoltageV = v;
    if (v > limit) {
      sheet::AddWarning(sheet_, WindingWarningKind::SwitchVoltage, [&] {
        const auto [value, shownLimit] = FiguresAgainst(v, limit, formats_);
        return "开关管电压 " + value + " V 超过耐压 " + Fig(*read_.vrated) + " V 的 90%（" +
               shownLimit + " V）";
      });
    }
  }

  void CheckDutyCycle() {
    DesignCheckFigures& checks = sheet_.checks;
    checks.duty = Rcc() ? designState_.RccCheckDuty : designState_.PwmCheckDuty;
    if (!(*checks.duty > 0 && *checks.duty < 1)) return checks.duty.reset();  // warned with the currents
    if (Rcc()) checks.dutyLimit = kRccDutyLimit;
    if (sheet_.mode == WindingSheetMode::PwmCcm) checks.dutyLimit = kPwmCcmDutyLimit;
    if (Rcc() && designState_.RccCheckDuty > kRccDutyLimit) {
      const auto [value, limit] = FiguresAgainst(designState_.RccCheckDuty, kRccDutyLimit, formats_);
      Warn(WindingWarningKind::DutyCycle, "校验占空比 " + value + " 超过 RCC 限值 " + limit);
    }
    if (sheet_.mode == WindingSheetMode::PwmCcm && designState_.PwmCheckDuty > kPwmCcmDutyLimit) {
      const auto [value, limit] = FiguresAgainst(designState_.PwmCheckDuty, kPwmCcmDutyLimit, formats_);
      Warn(WindingWarningKind::DutyCycle, "校验占空比 " + value + " 超过 CCM 限值 " + limit);
    }
  }

  void CheckOutputVoltages() {
    const double limit = options_.maxVoltageDeviationPercent;
    if (!(limit >= 0)) return;  // warned about with the options
    for (const OutputTurns& out : sheet_.outputs) {
      if (!(std::fabs(out.deviationPercent) > limit)) continue;
      Warn(WindingWarningKind::OutputVoltage,
           WindingLabel(out.output) + "取 " + std::to_string(out.turns) + " 匝时电压 " +
               Fig(out.voltage) + " V，偏离 " + Fig(out.targetVoltage) + " V 达 " +
               SignedFigure(out.deviationPercent, formats_) + "%",
           out.output);
    }
  }

  // Np_min = L·Ipk/(Bsat·Ae): µH × A / (T × mm²) gives turns.
  void CheckPrimaryTurns() {
    if (!saturation_.valueT || !state_.inductancePeakUhA || !read_.n1 || !read_.ae) return;
    const double minimum = *state_.inductancePeakUhA / (*saturation_.valueT * *read_.ae);
    if (std::isfinite(minimum)) sheet_.checks.minimumPrimaryTurns = minimum;
    if (*read_.n1 < minimum) {
      sheet::AddWarning(sheet_, WindingWarningKind::PrimaryTurns, [&] {
        const auto [turns, shownMinimum] = FiguresAgainst(*read_.n1, minimum, formats_);
        return "初级匝数 " + turns + " 少于最少匝数 " + shownMinimum + "（L·Ipk/(Bsat·Ae)）";
      });
    }
  }

  const DesignInputs& inputs_;
  const DesignState& designState_;
  const WindingSheetOptions& options_;
  const RegionalFormats& formats_;
  Readings read_;
  sheet::SaturationLimit saturation_;
  sheet::StateFigures state_;
  sheet::DesignWaveforms waveforms_;
  WindingSheet sheet_;
  bool mainVoltageWarned_ = false;
};

}  // namespace

std::string_view WindingSheetModeName(WindingSheetMode mode) {
  switch (mode) {
    case WindingSheetMode::Rcc:
      return "RCC";
    case WindingSheetMode::PwmDcm:
      return "PWM DCM";
    case WindingSheetMode::PwmCcm:
      return "PWM CCM";
    case WindingSheetMode::None:
      break;
  }
  return "";
}

const std::vector<double>& StandardWireDiametersMm() { return kWireDiametersMm; }

double CopperSkinDepthMm(double frequencyKhz, double temperatureC) {
  return SkinDepthMm(CopperResistivityOhmM(temperatureC), frequencyKhz * 1000.0);
}

std::string WindingName(int output) {
  return output == 0 ? "primary" : "secondary" + std::to_string(output);
}

WindingSheet ComputeWindingSheet(const DesignInputs& inputs, const DesignState& state,
                                 const WindingSheetOptions& options,
                                 const RegionalFormats& formats) {
  return SheetBuilder(inputs, state, options, formats).Build();
}

struct sheet::StagedSheetBuilder::Builder : SheetBuilder {
  using SheetBuilder::SheetBuilder;
};

sheet::StagedSheetBuilder::StagedSheetBuilder(const DesignInputs& inputs, const DesignState& state,
                                              const WindingSheetOptions& options,
                                              const RegionalFormats& formats)
    : builder_(std::make_unique<Builder>(inputs, state, options, formats)) {}
sheet::StagedSheetBuilder::~StagedSheetBuilder() = default;
void sheet::StagedSheetBuilder::BuildShared() { builder_->BuildShared(); }
void sheet::StagedSheetBuilder::BuildMaterialPart() { builder_->BuildMaterialPart(); }
WindingSheet& sheet::StagedSheetBuilder::Sheet() { return builder_->Sheet(); }

}  // namespace flyback
