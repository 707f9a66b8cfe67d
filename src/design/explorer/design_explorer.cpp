#include "design_explorer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "design_steps.h"
#include "failure.h"
#include "work_pool.h"

namespace flyback {

namespace {

std::size_t AxisSize(const std::vector<std::string>& texts) {
  return texts.empty() ? 1 : texts.size();
}

bool Warned(const WindingSheet& sheet, WindingWarningKind kind) {
  return std::any_of(sheet.warnings.begin(), sheet.warnings.end(),
                     [kind](const WindingWarning& warning) { return warning.kind == kind; });
}

// The sheet's checks in the order a rejection is counted by.
constexpr std::pair<WindingWarningKind, Rejection> kSheetChecks[] = {
    {WindingWarningKind::NotPositive, Rejection::Unusable},
    {WindingWarningKind::FewPrimaryTurns, Rejection::FewPrimaryTurns},
    {WindingWarningKind::FewSecondaryTurns, Rejection::FewSecondaryTurns},
    {WindingWarningKind::Ungappable, Rejection::Ungappable},
    {WindingWarningKind::GapNotPositive, Rejection::GapNotPositive},
    {WindingWarningKind::FluxDensity, Rejection::Saturation},
    {WindingWarningKind::SwitchVoltage, Rejection::SwitchVoltage},
    {WindingWarningKind::Clamp, Rejection::SwitchVoltage},
    {WindingWarningKind::OutputVoltage, Rejection::OutputVoltage},
    {WindingWarningKind::WindowFill, Rejection::WindowFill},
    {WindingWarningKind::CoreTemperature, Rejection::ThermalRunaway},
    {WindingWarningKind::TemperatureRise, Rejection::TemperatureRise},
    {WindingWarningKind::Efficiency, Rejection::Efficiency},
};

std::uint32_t WarningKinds(const WindingSheet& sheet) {
  std::uint32_t kinds = 0;
  for (const WindingWarning& warning : sheet.warnings) {
    kinds |= std::uint32_t{1} << static_cast<unsigned>(warning.kind);
  }
  return kinds;
}

// The sheet has the primary's and the main output's currents: the steps'
// turns, currents and duty cycle were ones a winding can have.
bool Wound(const WindingSheet& sheet) {
  return sheet.windings.size() >= 2 && sheet.windings[0].output == 0 &&
         sheet.windings[1].output == 1;
}

// The figures the sheet holds, or false when one of them is missing.
bool TakeFigures(const WindingSheet& sheet, ExplorerFigures& figures) {
  if (!sheet.peakFluxDensityT || !sheet.fit || !sheet.losses) return false;
  const SheetLosses& losses = *sheet.losses;
  if (!losses.coreW || !losses.copperW || !losses.totalW || !losses.temperatureRiseK) return false;
  figures.peakFluxDensityT = *sheet.peakFluxDensityT;
  figures.fill = sheet.fit->fill;
  figures.coreW = *losses.coreW;
  figures.copperW = *losses.copperW;
  figures.totalW = *losses.totalW;
  figures.temperatureRiseK = *losses.temperatureRiseK;
  figures.clampW = losses.clampW.value_or(0.0);
  figures.supplyLossW = figures.totalW + figures.clampW;
  return true;
}

bool RangeWarns(const OperatingRange& range, RangeWarningKind kind) {
  return std::any_of(range.warnings.begin(), range.warnings.end(),
                     [kind](const RangeWarning& warning) { return warning.kind == kind; });
}

// The range's checks in the order a rejection is counted by.
constexpr std::pair<RangeWarningKind, Rejection> kRangeChecks[] = {
    {RangeWarningKind::FluxDensity, Rejection::Saturation},
    {RangeWarningKind::SwitchVoltage, Rejection::SwitchVoltage},
    {RangeWarningKind::TemperatureRise, Rejection::TemperatureRise},
};

// The figures' worst over the range, or false when one of them is missing.
bool TakeWorstFigures(const OperatingRange& range, ExplorerFigures& figures) {
  const std::pair<RangeFigure, double ExplorerFigures::*> worst[] = {
      {RangeFigure::PeakFluxDensity, &ExplorerFigures::peakFluxDensityT},
      {RangeFigure::SwitchVoltage, &ExplorerFigures::switchVoltageV},
      {RangeFigure::CoreLoss, &ExplorerFigures::coreW},
      {RangeFigure::CopperLoss, &ExplorerFigures::copperW},
      {RangeFigure::TotalLoss, &ExplorerFigures::totalW},
      {RangeFigure::TemperatureRise, &ExplorerFigures::temperatureRiseK},
  };
  for (const auto& [figure, member] : worst) {
    if (!range.Worst(figure)) return false;
  }
  for (const auto& [figure, member] : worst) figures.*member = range.Worst(figure)->value;
  return true;
}

// The candidates of a space, checked against the limit (no product of the
// axes may wrap around on the way).
std::size_t CountOf(const ExplorerSpace& space) {
  if (space.shapes.empty() || space.materials.empty()) {
    throw Failure(FailureKind::BadRange, "没有可试的磁芯或材料");
  }
  std::size_t count = 1;
  for (std::size_t size :
       {space.shapes.size(), space.materials.size(), AxisSize(space.frequencyTexts),
        AxisSize(space.dutyOrMarginTexts), AxisSize(space.gapOrBmaxTexts)}) {
    if (size > kMaxExplorerCandidates / count) {
      throw Failure(
          FailureKind::BadRange,
          "探索范围超过 " + std::to_string(kMaxExplorerCandidates) + " 个方案，请缩小范围");
    }
    count *= size;
  }
  return count;
}

}  // namespace

std::string_view RejectionName(Rejection reason) {
  switch (reason) {
    case Rejection::StepFailure:
      return "stepFailure";
    case Rejection::Unusable:
      return "unusable";
    case Rejection::Ungappable:
      return "ungappable";
    case Rejection::GapNotPositive:
      return "gapNotPositive";
    case Rejection::FewPrimaryTurns:
      return "fewPrimaryTurns";
    case Rejection::FewSecondaryTurns:
      return "fewSecondaryTurns";
    case Rejection::Saturation:
      return "saturation";
    case Rejection::SwitchVoltage:
      return "switchVoltage";
    case Rejection::OutputVoltage:
      return "outputVoltage";
    case Rejection::WindowFill:
      return "windowFill";
    case Rejection::ThermalRunaway:
      return "thermalRunaway";
    case Rejection::TemperatureRise:
      return "temperatureRise";
    case Rejection::Efficiency:
      return "efficiency";
    case Rejection::Incomplete:
      return "incomplete";
  }
  return "";
}

std::string_view RejectionCaption(Rejection reason) {
  switch (reason) {
    case Rejection::StepFailure:
      return "设计步骤失败";
    case Rejection::Unusable:
      return "匝数、电流或步骤的数值不是正数";
    case Rejection::Ungappable:
      return "磁环无法开气隙";
    case Rejection::GapNotPositive:
      return "气隙不是正数";
    case Rejection::FewPrimaryTurns:
      return "初级匝数少于最少匝数";
    case Rejection::FewSecondaryTurns:
      return "次级匝数少于最少匝数";
    case Rejection::Saturation:
      return "峰值磁通密度超过饱和限值";
    case Rejection::SwitchVoltage:
      return "开关管电压超过耐压的 90%";
    case Rejection::OutputVoltage:
      return "输出电压偏差超过限值";
    case Rejection::WindowFill:
      return "绕组放不进窗口";
    case Rejection::ThermalRunaway:
      return "磁芯温度不收敛（热失控）";
    case Rejection::TemperatureRise:
      return "温升超过限值";
    case Rejection::Efficiency:
      return "变压器效率低于下限";
    case Rejection::Incomplete:
      return "磁芯或材料数据不全";
  }
  return "";
}

DesignExplorer::DesignExplorer(const DesignDocument& design, const WindingSheetOptions& sheet,
                               const RegionalFormats& formats, ExplorerSpace space)
    : design_(design), sheet_(sheet), formats_(formats), space_(std::move(space)) {
  coreTexts_.reserve(space_.shapes.size());
  for (const CoreShape* shape : space_.shapes) {
    coreTexts_.push_back({shape->name, ThreeDigitText(shape->aeMm2, formats_.decimalSeparator),
                          ThreeDigitText(shape->leMm, formats_.decimalSeparator)});
  }
  muTexts_.reserve(space_.materials.size());
  for (const FerriteMaterial* material : space_.materials) {
    muTexts_.push_back(ThreeDigitText(material->muI, formats_.decimalSeparator));
  }
  count_ = CountOf(space_);
  byPermeability_.resize(space_.materials.size());
  for (std::uint32_t m = 0; m < byPermeability_.size(); ++m) byPermeability_[m] = m;
  std::stable_sort(byPermeability_.begin(), byPermeability_.end(),
                   [this](std::uint32_t a, std::uint32_t b) {
                     return space_.materials[a]->muI < space_.materials[b]->muI;
                   });
}

CandidatePlace DesignExplorer::PlaceOf(std::size_t number) const {
  CandidatePlace place;
  auto take = [&number](std::size_t size) {
    const auto index = static_cast<std::uint32_t>(number % size);
    number /= size;
    return index;
  };
  place.gapOrBmax = take(AxisSize(space_.gapOrBmaxTexts));
  place.dutyOrMargin = take(AxisSize(space_.dutyOrMarginTexts));
  place.frequency = take(AxisSize(space_.frequencyTexts));
  place.material = take(space_.materials.size());
  place.shape = static_cast<std::uint32_t>(number);
  return place;
}

namespace {

const std::string& TextAt(const std::vector<std::string>& texts, std::uint32_t index) {
  static const std::string kNone;
  return texts.empty() ? kNone : texts[index];
}

}  // namespace

const std::string& DesignExplorer::FrequencyText(const CandidatePlace& place) const {
  return TextAt(space_.frequencyTexts, place.frequency);
}
const std::string& DesignExplorer::DutyOrMarginText(const CandidatePlace& place) const {
  return TextAt(space_.dutyOrMarginTexts, place.dutyOrMargin);
}
const std::string& DesignExplorer::GapOrBmaxText(const CandidatePlace& place) const {
  return TextAt(space_.gapOrBmaxTexts, place.gapOrBmax);
}

void DesignExplorer::Prepare(std::size_t number, DesignDocument& document) const {
  const CandidatePlace place = PlaceOf(number);
  document = design_;
  const CoreTexts& core = coreTexts_[place.shape];
  document.SetText(InputField::CoreName, core.name);
  document.SetText(InputField::CoreArea, core.ae);
  document.SetText(InputField::CorePathLength, core.le);
  document.SetText(InputField::CorePermeability, muTexts_[place.material]);
  if (!space_.frequencyTexts.empty()) {
    document.SetText(InputField::SwitchingFrequency, space_.frequencyTexts[place.frequency]);
  }
  if (!space_.dutyOrMarginTexts.empty()) {
    document.SetText(DesignField::DutyOrMargin, space_.dutyOrMarginTexts[place.dutyOrMargin]);
  }
  if (!space_.gapOrBmaxTexts.empty()) {
    document.SetText(DesignField::GapOrBmax, space_.gapOrBmaxTexts[place.gapOrBmax]);
  }
}

template <class FullSheet>
void DesignExplorer::Judge(const WindingSheet& result, const DesignInputs& inputs,
                           const DesignState& state, const WindingSheetOptions& sheet,
                           FullSheet&& full, Verdict& verdict) const {
  ExplorerCandidate& candidate = verdict.candidate;
  if (!Wound(result)) {
    verdict.reason = Rejection::Unusable;
    return;
  }
  for (const auto& [kind, reason] : kSheetChecks) {
    if (Warned(result, kind)) {
      verdict.reason = reason;
      return;
    }
  }
  ExplorerFigures& figures = candidate.figures;
  if (!TakeFigures(result, figures)) {
    verdict.reason = Rejection::Incomplete;
    return;
  }
  figures.switchVoltageV = result.checks.switchVoltageV.value_or(
      inputs.workMode == WorkMode::Rcc ? state.RccSwitchVoltage : state.PwmCheckSwitchVoltage);
  figures.veMm3 = sheet.core->veMm3;
  figures.outputPowerW = state.LoadPower;
  if (range_) {
    const OperatingRange range =
        ComputeOperatingRange(inputs, state, sheet, full(), *range_, formats_);
    for (const auto& [kind, reason] : kRangeChecks) {
      if (RangeWarns(range, kind)) {
        verdict.reason = reason;
        return;
      }
    }
    if (!TakeWorstFigures(range, figures)) {
      verdict.reason = Rejection::Incomplete;
      return;
    }
  }
  candidate.primaryTurns = result.windings[0].turns;
  candidate.secondaryTurns = result.windings[1].turns;
  candidate.warningKinds = WarningKinds(result);
  verdict.survived = true;
}

DesignExplorer::Verdict DesignExplorer::Evaluate(std::size_t number, DesignDocument& document,
                                                 WindingSheetOptions& sheet) const {
  Verdict verdict;
  ExplorerCandidate& candidate = verdict.candidate;
  candidate.number = number;
  candidate.place = PlaceOf(number);
  Prepare(number, document);
  // The steps' failure is noted, not thrown: a third of the candidates of a
  // sweep stop in a step, and a thrown failure costs more than the steps.
  NotedFailure failure;
  if (!document.RunSteps(formats_, failure)) {
    verdict.reason = Rejection::StepFailure;
    return verdict;
  }
  const FerriteMaterial* material = space_.materials[candidate.place.material];
  sheet = sheet_;
  sheet.core = space_.shapes[candidate.place.shape];
  sheet.material = material;
  sheet.materialName = material->name;
  const WindingSheet result =
      ComputeWindingSheet(document.Inputs(), document.State(), sheet, formats_);
  Judge(
      result, document.Inputs(), document.State(), sheet,
      [&result]() -> const WindingSheet& { return result; }, verdict);
  return verdict;
}

namespace {

// What the steps hand out, taken as a design document takes it (the turns'
// texts into the inputs), without a caption.
class EditsOnly final : public DesignDisplay {
 public:
  explicit EditsOnly(DesignInputs& inputs) : inputs_(inputs) {}
  void SetLabelCaption(DesignField, std::string) override {}
  void SetEditEnabled(DesignField, bool) override {}
  void SetEditText(DesignField edit, std::string text) override {
    inputs_.Text(edit) = std::move(text);
  }
  bool TakesCaptions() const override { return false; }

 private:
  DesignInputs& inputs_;
};

}  // namespace

// The candidate's texts typed as Prepare types them, the ferrite's last.
void DesignExplorer::EvaluateGroup(std::size_t group, ExplorerScratch& w,
                                   std::vector<Verdict>& verdicts) const {
  const std::size_t materials = space_.materials.size();
  const std::size_t perShape = count_ / (space_.shapes.size() * materials);
  const std::size_t shape = group / perShape;
  const std::size_t first = shape * materials * perShape + group % perShape;
  verdicts.assign(materials, Verdict{});
  const CandidatePlace place = PlaceOf(first);
  w.inputs = design_.Inputs();
  const CoreTexts& core = coreTexts_[shape];
  w.inputs.Text(InputField::CoreName).assign(core.name);
  w.inputs.Text(InputField::CoreArea).assign(core.ae);
  w.inputs.Text(InputField::CorePathLength).assign(core.le);
  if (!space_.frequencyTexts.empty()) {
    w.inputs.Text(InputField::SwitchingFrequency).assign(space_.frequencyTexts[place.frequency]);
  }
  if (!space_.dutyOrMarginTexts.empty()) {
    w.inputs.Text(DesignField::DutyOrMargin).assign(space_.dutyOrMarginTexts[place.dutyOrMargin]);
  }
  if (!space_.gapOrBmaxTexts.empty()) {
    w.inputs.Text(DesignField::GapOrBmax).assign(space_.gapOrBmaxTexts[place.gapOrBmax]);
  }
  w.sheets.Forget();
  w.parsed.Clear();
  EditsOnly display(w.inputs);
  // Step 1 reads no figure of the shape or the ferrite, PWM's step 2 none
  // of the ferrite; RCC's turns stand on the ferrite's µi.
  const bool pwm = design_.Mode() == WorkMode::Pwm;
  w.steppedOnce = design_.State();
  bool shared =
      ComputePrimaryParameters(w.inputs, w.steppedOnce, formats_, display, w.failure, &w.parsed);
  if (shared && pwm) {
    shared = ComputeTurns(w.inputs, w.steppedOnce, formats_, display, w.failure, &w.parsed);
  }
  for (const std::uint32_t m : byPermeability_) {
    Verdict& verdict = verdicts[m];
    ExplorerCandidate& candidate = verdict.candidate;
    candidate.number = first + m * perShape;
    candidate.place = place;
    candidate.place.material = m;
    if (!shared) continue;  // Rejection::StepFailure
    w.inputs.Text(InputField::CorePermeability).assign(muTexts_[m]);
    w.state = w.steppedOnce;
    bool stepped = pwm || ComputeTurns(w.inputs, w.state, formats_, display, w.failure, &w.parsed);
    stepped = stepped && VerifyDesign(w.inputs, w.state, formats_, display, w.failure, &w.parsed);
    if (!stepped) continue;
    const FerriteMaterial& material = *space_.materials[m];
    if (!w.sheets.Holds(w.inputs, w.state)) {
      w.sheet = sheet_;
      w.sheet.core = space_.shapes[shape];
      w.sheet.material = &material;
      w.sheet.materialName = material.name;
      w.sheets.Share(w.inputs, w.state, w.sheet, formats_);
    }
    w.sheet.material = &material;
    w.sheet.materialName = material.name;
    const WindingSheet& result = w.sheets.Complete(w.state, material);
    // The range reads the sheet's figures, its timing, its windings and how
    // they are wound, never its warnings or the supply's efficiency, in which
    // alone a completed sheet differs from the whole one.
    Judge(
        result, w.inputs, w.state, w.sheet, [&result]() -> const WindingSheet& { return result; },
        verdict);
  }
}

WindingSheet DesignExplorer::SheetOf(std::size_t number) const {
  DesignDocument document;
  Prepare(number, document);
  document.RunSteps(formats_);
  const CandidatePlace place = PlaceOf(number);
  WindingSheetOptions sheet = sheet_;
  sheet.core = space_.shapes[place.shape];
  sheet.material = space_.materials[place.material];
  sheet.materialName = sheet.material->name;
  return ComputeWindingSheet(document.Inputs(), document.State(), sheet, formats_);
}

}  // namespace flyback
