#include "design_steps.h"
#include "design_window_texts.h"
#include "failure_roads.h"
#include "numeric_text.h"

namespace flyback {
namespace {

constexpr Extended kMilli = 0.001L;

// f: switching frequency, kHz.
template <class Road>
void RunDcmSequence(Road& r, DesignState& s, Extended f) {
  r.Store(s.PwmPeakCurrent, r.Div(r.Mul(2.0L, s.InputPower), r.Mul(s.VinMin, s.PwmDuty)));
  r.Store(s.PwmInductanceMh, r.Div(r.Mul(s.VinMin, s.PwmDuty), r.Mul(f, s.PwmPeakCurrent)));
}

// The inductance is computed with the DCM peak current; the peak current is
// then overwritten with the CCM value.
template <class Road>
void RunCcmSequence(Road& r, DesignState& s, Extended f) {
  r.Store(s.PwmPeakCurrent, r.Div(r.Mul(2.0L, s.InputPower), r.Mul(s.VinMin, s.PwmDuty)));
  r.Store(s.PwmInductanceMh,
          r.Div(r.Mul(r.Mul(2.0L, s.VinMin), s.PwmDuty), r.Mul(f, s.PwmPeakCurrent)));
  r.Store(s.PwmPeakCurrent, r.Div(r.Mul(1.5L, s.InputPower), r.Mul(s.VinMin, s.PwmDuty)));
}

using enum DesignField;

void ShowPwmLabels(const DesignState& s, const RegionalFormats& formats, DesignDisplay& display) {
  if (!display.TakesCaptions()) return;
  display.SetLabelCaption(InductanceOrTurnsRatio,
                          TextWithNumber("匝比:", s.PwmTurnsRatio, formats));
  display.SetLabelCaption(TurnsRatioOrInductance,
                          TextWithNumber("电感量(mH):", s.PwmInductanceMh, formats));
  display.SetLabelCaption(SwitchVoltageOrPeakCurrent,
                          TextWithNumber("峰值 :", s.PwmPeakCurrent, formats, "\r电流(A)"));
  display.SetLabelCaption(PeakCurrentOrDuty, TextWithNumber("占空比D :", s.PwmDuty, formats));
}

void ShowRccLabels(const DesignState& s, const RegionalFormats& formats, DesignDisplay& display) {
  if (!display.TakesCaptions()) return;
  display.SetLabelCaption(TurnsRatioOrInductance,
                          TextWithNumber("匝比:", s.RccTurnsRatio, formats));
  display.SetLabelCaption(PeakCurrentOrDuty,
                          TextWithNumber("峰值 :", s.RccPeakCurrent, formats, "\r电流(A)"));
  display.SetLabelCaption(InductanceOrTurnsRatio,
                          TextWithNumber("电感量(uH):", s.RccInductanceUh, formats));
  display.SetLabelCaption(SwitchVoltageOrPeakCurrent,
                          TextWithNumber("开关管:  ", s.RccSwitchVoltage, formats, "\r电压(V)"));
}

// The PWM hints, then the conduction mode's sequence and its labels.
template <class Road>
void RunPwmSequence(Road& r, const DesignInputs& in, DesignState& s, Extended f,
                    const RegionalFormats& formats, DesignDisplay& display) {
  if (display.TakesCaptions()) {
    display.SetLabelCaption(DesignField::MarginHint, "");
    display.SetLabelCaption(DesignField::StepOneHint, kPwmStep1Hint);
  }
  if (in.conductionMode == kConductionDcm) {
    RunDcmSequence(r, s, f);
    if (r.Stopped()) return;
    ShowPwmLabels(s, formats, display);
  }
  if (in.conductionMode == kConductionCcm) {
    RunCcmSequence(r, s, f);
    if (r.Stopped()) return;
    ShowPwmLabels(s, formats, display);
  }
  if (in.conductionMode == kConductionAutomatic) {
    if (s.OutputPower > kAutomaticCcmThresholdW) {
      RunCcmSequence(r, s, f);
    } else {
      RunDcmSequence(r, s, f);
    }
    if (r.Stopped()) return;
    ShowPwmLabels(s, formats, display);
  }
}

template <class Road>
void PrimaryParameters(Road& r, const DesignInputs& in, DesignState& s,
                       const RegionalFormats& formats, DesignDisplay& display) {
  auto parse = [&](auto field) { return r.Parse(in.Text(field), formats); };

  if (const auto range = InputRange(in.inputRangeIndex)) {
    r.Store(s.VinMin, range->vinMin);
    r.Store(s.VinMax, range->vinMax);
  }

  // Fields are converted as the formula reaches them, and each operation is
  // checked as it is done, so the first bad text or fault is the one reported.
  const Extended v1 = parse(InputField::MainVoltage);
  const Extended vd = parse(InputField::MainRectifierDrop);
  const Extended mainVoltage = r.Add(v1, vd);
  const Extended i1 = parse(InputField::MainCurrent);
  Extended outputPower = r.Mul(mainVoltage, i1);
  std::array<Extended, 6> voltage{0, v1}, current{0, i1};
  for (int output = 2; output <= 5; ++output) {
    voltage[output] = parse(OutputVoltage(output));
    current[output] = parse(OutputCurrent(output));
    outputPower = r.Add(outputPower, r.Mul(voltage[output], current[output]));
  }
  r.Store(s.OutputPower, outputPower);

  Extended loadPower = r.Mul(v1, i1);
  for (int output = 2; output <= 5; ++output) {
    loadPower = r.Add(loadPower, r.Mul(voltage[output], current[output]));
  }
  r.Store(s.LoadPower, loadPower);

  const Extended efficiency = parse(InputField::Efficiency);
  r.Store(s.InputPower, r.Div(s.OutputPower, efficiency));

  // RCC takes the step parameter as the duty cycle.
  const Extended p = parse(DesignField::DutyOrMargin);
  const Extended rccNumerator = r.Mul(p, s.VinMin);
  const Extended offTime = r.Sub(1.0L, p);
  const Extended td = parse(InputField::DeadTime);
  const Extended f = parse(InputField::SwitchingFrequency);
  const Extended deadFraction = r.Mul(r.Mul(td, f), kMilli);
  r.Store(s.RccTurnsRatio, r.Div(rccNumerator, r.Mul(mainVoltage, r.Sub(offTime, deadFraction))));
  r.Store(s.RccPeakCurrent, r.Div(r.Mul(2.0L, s.InputPower), r.Mul(p, s.VinMin)));
  r.Store(s.RccInductanceUh, r.Div(r.Mul(p, s.VinMin), r.Mul(r.Mul(f, s.RccPeakCurrent), kMilli)));
  r.Store(s.RccSwitchVoltage, r.Add(r.Add(r.Mul(mainVoltage, s.RccTurnsRatio), s.VinMax), 100.0L));

  // PWM takes it as the switch voltage margin.
  const Extended vrated = parse(InputField::SwitchVoltageRating);
  const Extended reflected = r.Sub(r.Sub(vrated, s.VinMax), p);
  r.Store(s.PwmTurnsRatio, r.Div(reflected, mainVoltage));
  r.Store(s.PwmDuty, r.Div(reflected, r.Add(reflected, s.VinMin)));
  // A failure above stops the step before anything is shown.
  if (r.Stopped()) return;

  if (in.workMode == WorkMode::Rcc) ShowRccLabels(s, formats, display);

  if (in.workMode == WorkMode::Pwm) RunPwmSequence(r, in, s, f, formats, display);
}

}  // namespace

void ComputePrimaryParameters(const DesignInputs& in, DesignState& s,
                              const RegionalFormats& formats, DesignDisplay& display) {
  ThrowingRoad road;
  PrimaryParameters(road, in, s, formats, display);
}

bool ComputePrimaryParameters(const DesignInputs& in, DesignState& s,
                              const RegionalFormats& formats, DesignDisplay& display,
                              NotedFailure& failure, ParsedTexts* parsed) {
  NotingRoad road(failure, parsed);
  PrimaryParameters(road, in, s, formats, display);
  return !road.Stopped();
}

}  // namespace flyback
