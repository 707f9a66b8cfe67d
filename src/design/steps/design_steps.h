#pragma once
// The three design steps, without windows. Each parses the texts it needs
// where its sequence first uses them, stores each DesignState field the
// moment it is computed and hands the design window's changes out as they
// are produced. A failure (bad text or arithmetic fault) stops the step at
// that point: what was stored and shown before stays, nothing after happens.
// DesignDocument (design_document.h) runs them as the windows do.
//
// Each step comes twice. The first throws Failure where it stops (the
// windows' and the command line's road). The second, given a NotedFailure,
// notes the same failure there instead and returns false (true when it ran
// to its end): the same step, stopped at the same point, with the state and
// what was shown left exactly as the throwing one leaves them, for a caller
// that tries many designs and only asks why one failed (failure_roads.h);
// given ParsedTexts too, it parses a text it has parsed before only once.

#include "design_display.h"
#include "design_inputs.h"
#include "design_state.h"
#include "failure.h"
#include "regional_formats.h"

namespace flyback {

class ParsedTexts;  // failure_roads.h

// Step 1: input range, powers, the RCC and PWM primary quantities, then the
// result labels of the work mode. Reads the input window's edits up to the
// dead time and DutyOrMargin. The caller then enables the step-2 button
// and focuses GapOrBmax.
void ComputePrimaryParameters(const DesignInputs& inputs, DesignState& state,
                              const RegionalFormats& formats, DesignDisplay& display);
bool ComputePrimaryParameters(const DesignInputs& inputs, DesignState& state,
                              const RegionalFormats& formats, DesignDisplay& display,
                              NotedFailure& failure, ParsedTexts* parsed = nullptr);

// Step 2: the unrounded primary and main-secondary turns, then their labels,
// the turns fields enabled and their whole-turn texts. Reads GapOrBmax and
// the switching frequency and core fields. The caller then enables the
// step-3 button and focuses PrimaryTurns.
void ComputeTurns(const DesignInputs& inputs, DesignState& state, const RegionalFormats& formats,
                  DesignDisplay& display);
bool ComputeTurns(const DesignInputs& inputs, DesignState& state, const RegionalFormats& formats,
                  DesignDisplay& display, NotedFailure& failure, ParsedTexts* parsed = nullptr);

// Step 3: the check values of the entered whole turns (PrimaryTurns,
// SecondaryTurns), then the captions of VerifiedDuty,
// VerifiedInductanceOrSwitchVoltage and VerifiedFluxDensityOrAirGap, in that
// order; with no work mode selected nothing is computed or shown. The
// caller then enables and focuses the display button.
void VerifyDesign(const DesignInputs& inputs, DesignState& state, const RegionalFormats& formats,
                  DesignDisplay& display);
bool VerifyDesign(const DesignInputs& inputs, DesignState& state, const RegionalFormats& formats,
                  DesignDisplay& display, NotedFailure& failure, ParsedTexts* parsed = nullptr);

}  // namespace flyback
