#include "design_steps.h"

#include <string>
#include <utility>

#include "failure_roads.h"
#include "numeric_text.h"

namespace flyback {
namespace {

constexpr Extended kMu0UhPerMm = 0.001256636L;  // µ0 for µH, mm and mm²

template <class Road>
void ComputeRccTurns(Road& r, const DesignInputs& in, DesignState& s,
                     const RegionalFormats& formats) {
  const Extended lg = r.Parse(in.Text(DesignField::GapOrBmax), formats);
  const Extended le = r.Parse(in.Text(InputField::CorePathLength), formats);
  const Extended ur = r.Parse(in.Text(InputField::CorePermeability), formats);
  const Extended g = r.Mul(r.Add(lg, r.Div(le, ur)), s.RccInductanceUh);
  const Extended ae = r.Parse(in.Text(InputField::CoreArea), formats);
  r.Store(s.PrimaryTurns, r.Sqrt(r.Div(g, r.Mul(ae, kMu0UhPerMm))));
  r.Store(s.SecondaryTurns, r.Div(s.PrimaryTurns, s.RccTurnsRatio));
}

// Volt-seconds at the minimum input voltage; CCM takes 1.5 times the DCM numerator.
template <class Road>
void ComputePwmTurns(Road& r, const DesignInputs& in, DesignState& s,
                     const RegionalFormats& formats, bool ccm) {
  const Extended f = r.Parse(in.Text(InputField::SwitchingFrequency), formats);
  const Extended ae = r.Parse(in.Text(InputField::CoreArea), formats);
  const Extended bmax = r.Parse(in.Text(DesignField::GapOrBmax), formats);
  const Extended d = r.Mul(r.Mul(f, ae), bmax);
  const Extended v = ccm ? r.Mul(r.Mul(r.Mul(1.5L, s.VinMin), s.PwmDuty), 1000.0L)
                         : r.Mul(r.Mul(s.VinMin, s.PwmDuty), 1000.0L);
  r.Store(s.PrimaryTurns, r.Div(v, d));
  r.Store(s.SecondaryTurns, r.Div(s.PrimaryTurns, s.PwmTurnsRatio));
}

template <class Road>
void Turns(Road& r, const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
           DesignDisplay& display) {
  if (in.workMode == WorkMode::Rcc) ComputeRccTurns(r, in, s, formats);

  if (in.workMode == WorkMode::Pwm) {
    if (in.conductionMode == kConductionDcm) ComputePwmTurns(r, in, s, formats, false);
    if (in.conductionMode == kConductionCcm) ComputePwmTurns(r, in, s, formats, true);
    if (in.conductionMode == kConductionAutomatic) {
      // Decided before any field is read.
      const bool ccm = s.OutputPower > kAutomaticCcmThresholdW;
      ComputePwmTurns(r, in, s, formats, ccm);
    }
  }
  if (r.Stopped()) return;

  // Shown whatever ran: where no branch ran these are the stored turns of before.
  using enum DesignField;
  if (display.TakesCaptions()) {
    display.SetLabelCaption(ComputedPrimaryTurns,
                            TextWithNumber("初级 :", s.PrimaryTurns, formats, "\r匝数"));
    display.SetLabelCaption(ComputedSecondaryTurns,
                            TextWithNumber("主输出:", s.SecondaryTurns, formats, "\r匝数"));
    display.SetLabelCaption(PrimaryTurnsCaption, "取整 : ");
    display.SetLabelCaption(SecondaryTurnsCaption, "取整 : ");
  }
  display.SetEditEnabled(PrimaryTurns, true);
  display.SetEditEnabled(SecondaryTurns, true);
  // Each whole number is made before its edit is written, so one beyond the
  // 64-bit range stops the step with the edits before it written.
  std::string primary = r.Round(s.PrimaryTurns);
  if (r.Stopped()) return;
  display.SetEditText(PrimaryTurns, std::move(primary));
  std::string secondary = r.Round(s.SecondaryTurns);
  if (r.Stopped()) return;
  display.SetEditText(SecondaryTurns, std::move(secondary));
}

}  // namespace

void ComputeTurns(const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
                  DesignDisplay& display) {
  ThrowingRoad road;
  Turns(road, in, s, formats, display);
}

bool ComputeTurns(const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
                  DesignDisplay& display, NotedFailure& failure, ParsedTexts* parsed) {
  NotingRoad road(failure, parsed);
  Turns(road, in, s, formats, display);
  return !road.Stopped();
}

}  // namespace flyback
