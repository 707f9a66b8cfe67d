#pragma once
// One design: the texts and selections of the input window, the design
// window's edits and labels, the DesignState the steps write, and which step
// ran last. The windows, the command line and the design files are views of
// it; it runs the steps as the design window does: the work-mode choice
// writes its captions and step defaults, step 2 hands its whole turns into
// the turns fields, step 3 reads them, and the report is built from what is
// shown. It is the one place that knows that order (RunSteps, RunDesign).
//
// A document is a plain value: no global state, cheap to construct and copy
// (its texts are short strings), safe to use from any thread as long as one
// thread uses one document. A window that shows a document passes itself as
// the DesignDisplay of each call, and gets every change the moment it is
// made; the document keeps its own copy, so it stands alone without one.
//
// Failures take the core's one road: a step that cannot go on throws
// Failure where it stops, and the document keeps what the step stored and
// showed before that point, as the windows do. The steps also run on the
// noting road (given a NotedFailure): the same failure is noted instead of
// thrown and the call returns false, the document left just the same.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date_time_text.h"
#include "design_display.h"
#include "design_fields.h"
#include "design_inputs.h"
#include "design_state.h"
#include "failure.h"
#include "regional_formats.h"

namespace flyback {

// The three design steps by their number.
enum class DesignStep { None = 0, PrimaryParameters = 1, Turns = 2, Verification = 3 };

// Whole turns typed over step 2's proposal before step 3 runs; an absent one
// leaves the proposal.
struct TurnsEntry {
  std::optional<std::string> primaryTurns;
  std::optional<std::string> secondaryTurns;
};

class DesignDocument {
 public:
  // The program at start-up: the input window's start texts (kStartTexts),
  // the main output ticked, range 0, automatic conduction, no work mode; the
  // design window's labels and edits empty; every DesignState field 0.0.
  DesignDocument();

  // --- The input window -------------------------------------------------
  const std::string& Text(InputField edit) const { return inputs_.Text(edit); }
  void SetText(InputField edit, std::string_view text);
  bool Ticked(InputField box) const { return inputs_.Ticked(box); }
  void SetTicked(InputField box, bool ticked) { inputs_.SetTicked(box, ticked); }
  // The input-range choice's item; InputRange gives its voltages.
  int InputRangeIndex() const { return inputs_.inputRangeIndex; }
  // The conduction-mode list's item.
  ConductionMode Conduction() const { return inputs_.conductionMode; }
  void SetConduction(ConductionMode mode) { inputs_.conductionMode = mode; }
  WorkMode Mode() const { return inputs_.workMode; }

  // Choosing RCC or PWM in the input window: the mode is taken, the design
  // window gets the mode's captions, hints, prompt and step defaults, and
  // its results and turns fields are emptied; the last step becomes None.
  // It does this whether or not the mode was chosen already (the input
  // window calls it only when its choice changes). WorkMode::None only
  // takes the mode and writes nothing. DesignState is never touched.
  void ChooseWorkMode(WorkMode mode, DesignDisplay* window = nullptr);

  // --- The design window ------------------------------------------------
  // An edit's text or a label's caption.
  const std::string& Text(DesignField field) const;
  // Typing into an edit; for a label, what a window shows there (so a
  // window can hand the document its captions as they stand).
  void SetText(DesignField field, std::string_view text);

  // --- All inputs at once ---------------------------------------------------
  const DesignInputs& Inputs() const { return inputs_; }
  // Every text and selection as they stand, the work mode included, with
  // nothing written into the labels: how a window hands the document the
  // texts of its controls before a step.
  void SetInputs(const DesignInputs& inputs) { inputs_ = inputs; }
  // Opening a design as if it were typed in: the input window's texts,
  // boxes, range and conduction mode; then the choice of its work mode
  // (ChooseWorkMode, so the captions are written and earlier results
  // emptied); then its four design-window edits typed over the defaults.
  void Open(const DesignInputs& inputs, DesignDisplay* window = nullptr);

  // --- The steps ----------------------------------------------------------
  // Each runs one step on the texts as they stand, storing into State() and
  // writing the labels (and step 2 the turns fields) as the step produces
  // them, each change also handed to `window`. A failure throws where the
  // step stops; LastStep() then names the step and LastStepCompleted() is
  // false.
  void RunPrimaryParameters(const RegionalFormats& formats, DesignDisplay* window = nullptr);
  void RunTurns(const RegionalFormats& formats, DesignDisplay* window = nullptr);
  void RunVerification(const RegionalFormats& formats, DesignDisplay* window = nullptr);
  // The same on the noting road: false where the step stopped, the failure
  // in `failure`.
  bool RunPrimaryParameters(const RegionalFormats& formats, NotedFailure& failure,
                            DesignDisplay* window = nullptr);
  bool RunTurns(const RegionalFormats& formats, NotedFailure& failure,
                DesignDisplay* window = nullptr);
  bool RunVerification(const RegionalFormats& formats, NotedFailure& failure,
                       DesignDisplay* window = nullptr);

  // The previous-step reset: the results emptied, the verification prompt
  // put back, in PWM mode the margin hint again, the turns fields emptied
  // and disabled; the last step becomes None. DesignState stays.
  void ClearResults(DesignDisplay* window = nullptr);

  // The report from what is shown now: the texts, the labels it copies and
  // DesignState. Never fails.
  std::vector<std::string> ReportLines(const std::string& dateTimeText,
                                       const RegionalFormats& formats) const;

  // A user pressing the three OK buttons in turn: step 1, step 2, the
  // proposed whole turns in the turns fields (or `typed` over them), step 3.
  // Stops at the first failure, which it throws.
  void RunSteps(const RegionalFormats& formats, const TurnsEntry& typed = {},
                DesignDisplay* window = nullptr);
  // The same, up to and including `last` (DesignStep::None runs nothing).
  void RunStepsThrough(DesignStep last, const RegionalFormats& formats,
                       const TurnsEntry& typed = {}, DesignDisplay* window = nullptr);
  // RunSteps and RunStepsThrough on the noting road: false at the first
  // failure, which is in `failure`; the document as the throwing ones leave it.
  bool RunSteps(const RegionalFormats& formats, NotedFailure& failure, const TurnsEntry& typed = {},
                DesignDisplay* window = nullptr);
  bool RunStepsThrough(DesignStep last, const RegionalFormats& formats, NotedFailure& failure,
                       const TurnsEntry& typed = {}, DesignDisplay* window = nullptr);
  // RunSteps, then the report with `reportTime` as its date and time.
  std::vector<std::string> RunDesign(const RegionalFormats& formats,
                                     const LocalDateTime& reportTime, const TurnsEntry& typed = {},
                                     DesignDisplay* window = nullptr);

  // The step that ran last since the results were last emptied (by the
  // work-mode choice or the reset), and whether it ran to its end.
  DesignStep LastStep() const { return lastStep_; }
  bool LastStepCompleted() const { return lastStepCompleted_; }

  // What the steps stored. Written by the steps only; writable here so
  // that a test can set up a state the steps would not reach.
  const DesignState& State() const { return state_; }
  DesignState& State() { return state_; }

 private:
  class Shown;
  template <class Step>
  bool RunStep(DesignStep step, Step&& run);
  // The steps through `last` with `run(step, shown)` running each.
  template <class Run>
  bool StepsThrough(DesignStep last, const TurnsEntry& typed, DesignDisplay* window, Run&& run);

  std::string& Label(DesignField label);
  void WriteLabel(DesignField label, std::string_view caption, DesignDisplay* window);
  void WriteEdit(DesignField edit, std::string_view text, DesignDisplay* window);

  DesignInputs inputs_;
  DesignState state_;
  std::array<std::string, kDesignLabelCount> labels_;
  DesignStep lastStep_ = DesignStep::None;
  bool lastStepCompleted_ = false;
};

}  // namespace flyback
