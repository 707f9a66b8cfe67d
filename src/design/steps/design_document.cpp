#include "design_document.h"

#include <string>
#include <utility>

#include "design_steps.h"
#include "design_window_texts.h"
#include "report_lines.h"

namespace flyback {

namespace {

constexpr DesignField kTurnsFields[] = {DesignField::PrimaryTurns, DesignField::SecondaryTurns};

constexpr DesignField EditAt(std::size_t index) { return static_cast<DesignField>(index); }
constexpr DesignField LabelAt(std::size_t index) {
  return static_cast<DesignField>(kDesignEditCount + index);
}

}  // namespace

// What a step hands out: kept in the document and passed on to the window
// that shows it, if there is one.
class DesignDocument::Shown final : public DesignDisplay {
 public:
  Shown(DesignDocument& document, DesignDisplay* window) : document_(document), window_(window) {}

  void SetLabelCaption(DesignField label, std::string caption) override {
    if (window_) window_->SetLabelCaption(label, caption);
    document_.Label(label) = std::move(caption);
  }
  // Which edits are enabled is the window's own: the document keeps none.
  void SetEditEnabled(DesignField edit, bool enabled) override {
    if (window_) window_->SetEditEnabled(edit, enabled);
  }
  void SetEditText(DesignField edit, std::string text) override {
    if (window_) window_->SetEditText(edit, text);
    document_.inputs_.Text(edit) = std::move(text);
  }

 private:
  DesignDocument& document_;
  DesignDisplay* window_;
};

DesignDocument::DesignDocument() : inputs_(StartupDesignInputs()) {}

std::string& DesignDocument::Label(DesignField label) {
  return labels_.at(IndexOf(label) - kDesignEditCount);
}

// The document's own texts are written in place; only a window gets a copy.
void DesignDocument::WriteLabel(DesignField label, std::string_view caption,
                                DesignDisplay* window) {
  Label(label).assign(caption);
  if (window) window->SetLabelCaption(label, std::string(caption));
}

void DesignDocument::WriteEdit(DesignField edit, std::string_view text, DesignDisplay* window) {
  inputs_.Text(edit).assign(text);
  if (window) window->SetEditText(edit, std::string(text));
}

void DesignDocument::SetText(InputField edit, std::string_view text) {
  inputs_.Text(edit).assign(text);
}

const std::string& DesignDocument::Text(DesignField field) const {
  if (IsLabel(field)) return labels_[IndexOf(field) - kDesignEditCount];
  return inputs_.Text(field);
}

void DesignDocument::SetText(DesignField field, std::string_view text) {
  if (IsLabel(field)) {
    Label(field).assign(text);
  } else {
    inputs_.Text(field).assign(text);
  }
}

void DesignDocument::ChooseWorkMode(WorkMode mode, DesignDisplay* window) {
  inputs_.workMode = mode;
  if (mode == WorkMode::None) return;
  for (std::size_t i = 0; i < kDesignLabelCount; ++i) {
    if (const auto caption = WorkModeCaption(mode, LabelAt(i))) {
      WriteLabel(LabelAt(i), *caption, window);
    }
  }
  for (std::size_t i = 0; i < kDesignEditCount; ++i) {
    if (const auto text = WorkModeEditText(mode, EditAt(i))) WriteEdit(EditAt(i), *text, window);
  }
  lastStep_ = DesignStep::None;
  lastStepCompleted_ = false;
}

void DesignDocument::Open(const DesignInputs& inputs, DesignDisplay* window) {
  inputs_.inputTexts = inputs.inputTexts;
  inputs_.ticked = inputs.ticked;
  inputs_.inputRangeIndex = inputs.inputRangeIndex;
  inputs_.conductionMode = inputs.conductionMode;
  ChooseWorkMode(inputs.workMode, window);
  for (std::size_t i = 0; i < kDesignEditCount; ++i) {
    WriteEdit(EditAt(i), inputs.Text(EditAt(i)), window);
  }
}

// The step is named before it runs, and marked completed only when it
// returns true, so a failure leaves the step it stopped in.
template <class Step>
bool DesignDocument::RunStep(DesignStep step, Step&& run) {
  lastStep_ = step;
  lastStepCompleted_ = false;
  lastStepCompleted_ = run();
  return lastStepCompleted_;
}

void DesignDocument::RunPrimaryParameters(const RegionalFormats& formats, DesignDisplay* window) {
  Shown shown(*this, window);
  RunStep(DesignStep::PrimaryParameters, [&] {
    ComputePrimaryParameters(inputs_, state_, formats, shown);
    return true;
  });
}

void DesignDocument::RunTurns(const RegionalFormats& formats, DesignDisplay* window) {
  Shown shown(*this, window);
  RunStep(DesignStep::Turns, [&] {
    ComputeTurns(inputs_, state_, formats, shown);
    return true;
  });
}

void DesignDocument::RunVerification(const RegionalFormats& formats, DesignDisplay* window) {
  Shown shown(*this, window);
  RunStep(DesignStep::Verification, [&] {
    VerifyDesign(inputs_, state_, formats, shown);
    return true;
  });
}

bool DesignDocument::RunPrimaryParameters(const RegionalFormats& formats, NotedFailure& failure,
                                          DesignDisplay* window) {
  Shown shown(*this, window);
  return RunStep(DesignStep::PrimaryParameters, [&] {
    return ComputePrimaryParameters(inputs_, state_, formats, shown, failure);
  });
}

bool DesignDocument::RunTurns(const RegionalFormats& formats, NotedFailure& failure,
                              DesignDisplay* window) {
  Shown shown(*this, window);
  return RunStep(DesignStep::Turns,
                 [&] { return ComputeTurns(inputs_, state_, formats, shown, failure); });
}

bool DesignDocument::RunVerification(const RegionalFormats& formats, NotedFailure& failure,
                                     DesignDisplay* window) {
  Shown shown(*this, window);
  return RunStep(DesignStep::Verification,
                 [&] { return VerifyDesign(inputs_, state_, formats, shown, failure); });
}

void DesignDocument::ClearResults(DesignDisplay* window) {
  for (std::size_t i = 0; i < kDesignLabelCount; ++i) {
    if (const auto caption = ResetCaption(inputs_.workMode, LabelAt(i))) {
      WriteLabel(LabelAt(i), *caption, window);
    }
  }
  for (DesignField turns : kTurnsFields) {
    WriteEdit(turns, "", window);
    if (window) window->SetEditEnabled(turns, false);
  }
  lastStep_ = DesignStep::None;
  lastStepCompleted_ = false;
}

std::vector<std::string> DesignDocument::ReportLines(const std::string& dateTimeText,
                                                     const RegionalFormats& formats) const {
  const ReportCaptions captions{Text(DesignField::TurnsRatioOrInductance),
                                Text(DesignField::VerifiedDuty),
                                Text(DesignField::VerifiedInductanceOrSwitchVoltage),
                                Text(DesignField::VerifiedFluxDensityOrAirGap)};
  return BuildReportLines(inputs_, captions, state_, dateTimeText, formats);
}

void DesignDocument::RunSteps(const RegionalFormats& formats, const TurnsEntry& typed,
                              DesignDisplay* window) {
  RunStepsThrough(DesignStep::Verification, formats, typed, window);
}

// The whole turns typed over step 2's proposal go into the fields between
// steps 2 and 3, as a user types them.
template <class Run>
bool DesignDocument::StepsThrough(DesignStep last, const TurnsEntry& typed, DesignDisplay* window,
                                  Run&& run) {
  if (last < DesignStep::PrimaryParameters) return true;
  if (!run(DesignStep::PrimaryParameters)) return false;
  if (last < DesignStep::Turns) return true;
  if (!run(DesignStep::Turns)) return false;
  if (typed.primaryTurns) WriteEdit(DesignField::PrimaryTurns, *typed.primaryTurns, window);
  if (typed.secondaryTurns) WriteEdit(DesignField::SecondaryTurns, *typed.secondaryTurns, window);
  if (last < DesignStep::Verification) return true;
  return run(DesignStep::Verification);
}

void DesignDocument::RunStepsThrough(DesignStep last, const RegionalFormats& formats,
                                     const TurnsEntry& typed, DesignDisplay* window) {
  StepsThrough(last, typed, window, [&](DesignStep step) {
    if (step == DesignStep::PrimaryParameters) RunPrimaryParameters(formats, window);
    if (step == DesignStep::Turns) RunTurns(formats, window);
    if (step == DesignStep::Verification) RunVerification(formats, window);
    return true;
  });
}

bool DesignDocument::RunSteps(const RegionalFormats& formats, NotedFailure& failure,
                              const TurnsEntry& typed, DesignDisplay* window) {
  return RunStepsThrough(DesignStep::Verification, formats, failure, typed, window);
}

bool DesignDocument::RunStepsThrough(DesignStep last, const RegionalFormats& formats,
                                     NotedFailure& failure, const TurnsEntry& typed,
                                     DesignDisplay* window) {
  failure.Clear();
  return StepsThrough(last, typed, window, [&](DesignStep step) {
    if (step == DesignStep::PrimaryParameters)
      return RunPrimaryParameters(formats, failure, window);
    if (step == DesignStep::Turns) return RunTurns(formats, failure, window);
    return RunVerification(formats, failure, window);
  });
}

std::vector<std::string> DesignDocument::RunDesign(const RegionalFormats& formats,
                                                   const LocalDateTime& reportTime,
                                                   const TurnsEntry& typed, DesignDisplay* window) {
  RunSteps(formats, typed, window);
  return ReportLines(FormatDateTime(reportTime, formats), formats);
}

}  // namespace flyback
