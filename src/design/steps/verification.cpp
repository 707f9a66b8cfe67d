#include "design_steps.h"

#include <string>
#include <utility>
#include "failure_roads.h"
#include "numeric_text.h"

namespace flyback {
namespace {

constexpr Extended kMilli = 0.001L;
constexpr Extended kMu0Mantissa = 12.56636L;
constexpr Extended kMu0UhScale = 0.0001L;  // with 12.56636: µ0 for µH, mm and mm²
constexpr Extended kMu0MhScale = 1e-7L;    // with 12.56636: µ0 for mH, mm and mm²

// The three labels are shown together once every figure is computed.
void ShowVerification(DesignDisplay& display, std::string duty,
                      std::string inductanceOrSwitchVoltage, std::string fluxDensityOrAirGap) {
  display.SetLabelCaption(DesignField::VerifiedDuty, std::move(duty));
  display.SetLabelCaption(DesignField::VerifiedInductanceOrSwitchVoltage,
                          std::move(inductanceOrSwitchVoltage));
  display.SetLabelCaption(DesignField::VerifiedFluxDensityOrAirGap, std::move(fluxDensityOrAirGap));
}

// Where a field is named twice it is parsed once: its text cannot change
// during the step, so the value is the same.
template <class Road>
void VerifyRcc(Road& r, const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
               DesignDisplay& display) {
  auto parse = [&](auto field) { return r.Parse(in.Text(field), formats); };

  const Extended n1 = parse(DesignField::PrimaryTurns);
  const Extended n2 = parse(DesignField::SecondaryTurns);
  r.Store(s.RccRoundedRatio, r.Div(n1, n2));

  const Extended v1 = parse(InputField::MainVoltage);
  const Extended vd = parse(InputField::MainRectifierDrop);
  const Extended a = r.Mul(r.Add(v1, vd), s.RccRoundedRatio);
  const Extended td = parse(InputField::DeadTime);
  const Extended f = parse(InputField::SwitchingFrequency);
  const Extended b = r.Sub(1.0L, r.Mul(r.Mul(td, f), kMilli));
  const Extended c = r.Add(r.Mul(r.Add(v1, vd), s.RccRoundedRatio), s.VinMin);
  r.Store(s.RccCheckDuty, r.Div(r.Mul(a, b), c));

  const Extended ae = parse(InputField::CoreArea);
  const Extended k = r.Mul(r.Mul(r.Mul(r.Mul(ae, kMu0Mantissa), n1), n1), kMu0UhScale);
  const Extended lg = parse(DesignField::GapOrBmax);
  const Extended le = parse(InputField::CorePathLength);
  const Extended ur = parse(InputField::CorePermeability);
  r.Store(s.RccCheckInductanceUh, r.Div(k, r.Add(lg, r.Div(le, ur))));

  r.Store(s.RccCheckFluxDensity,
          r.Div(r.Mul(s.RccCheckInductanceUh, s.RccPeakCurrent), r.Mul(ae, n1)));
  if (r.Stopped() || !display.TakesCaptions()) return;

  ShowVerification(display, TextWithNumber("占空比:", s.RccCheckDuty, formats),
                   TextWithNumber("电感量(uH):", s.RccCheckInductanceUh, formats),
                   TextWithNumber("磁通密度(T):", s.RccCheckFluxDensity, formats));
}

template <class Road>
void VerifyPwm(Road& r, const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
               DesignDisplay& display) {
  auto parse = [&](auto field) { return r.Parse(in.Text(field), formats); };

  const Extended v1 = parse(InputField::MainVoltage);
  const Extended vd = parse(InputField::MainRectifierDrop);
  const Extended sum = r.Add(v1, vd);
  const Extended n2 = parse(DesignField::SecondaryTurns);
  const Extended t = r.Mul(n2, s.VinMin);
  const Extended n1 = parse(DesignField::PrimaryTurns);
  const Extended u = r.Div(t, n1);
  r.Store(s.PwmCheckDuty, r.Div(sum, r.Add(r.Add(v1, vd), u)));

  const Extended ae = parse(InputField::CoreArea);
  const Extended w =
      r.Div(r.Mul(r.Mul(r.Mul(r.Mul(n1, kMu0Mantissa), n1), ae), kMu0MhScale), s.PwmInductanceMh);
  const Extended le = parse(InputField::CorePathLength);
  const Extended ur = parse(InputField::CorePermeability);
  r.Store(s.PwmAirGapMm, r.Sub(w, r.Div(le, ur)));

  const Extended ratio = r.Div(n1, n2);
  r.Store(s.PwmCheckSwitchVoltage, r.Add(r.Add(r.Mul(ratio, r.Add(v1, vd)), s.VinMax), 100.0L));
  if (r.Stopped() || !display.TakesCaptions()) return;

  // The air gap is computed before the switch voltage but shown after it.
  ShowVerification(display, TextWithNumber("占空比:", s.PwmCheckDuty, formats),
                   TextWithNumber("开关管电压Vdsmax(v): ", s.PwmCheckSwitchVoltage, formats),
                   TextWithNumber("气隙lg(mm):", s.PwmAirGapMm, formats));
}

template <class Road>
void Verify(Road& r, const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
            DesignDisplay& display) {
  if (in.workMode == WorkMode::Rcc) VerifyRcc(r, in, s, formats, display);
  if (in.workMode == WorkMode::Pwm) VerifyPwm(r, in, s, formats, display);
}

}  // namespace

void VerifyDesign(const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
                  DesignDisplay& display) {
  ThrowingRoad road;
  Verify(road, in, s, formats, display);
}

bool VerifyDesign(const DesignInputs& in, DesignState& s, const RegionalFormats& formats,
                  DesignDisplay& display, NotedFailure& failure, ParsedTexts* parsed) {
  NotingRoad road(failure, parsed);
  Verify(road, in, s, formats, display);
  return !road.Stopped();
}

}  // namespace flyback
