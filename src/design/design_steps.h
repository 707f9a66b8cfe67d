#pragma once
// The three design steps, without windows. Each parses the texts it needs
// where its sequence first uses them, stores each DesignState field the
// moment it is computed and hands the design window's changes out as they
// are produced. A failure (bad text or arithmetic fault) stops the step at
// that point: what was stored and shown before stays, nothing after happens.

#include <array>
#include <optional>
#include <string>

#include "design_display.h"
#include "design_inputs.h"
#include "design_state.h"
#include "regional_formats.h"

namespace flyback {

// Step 1: input range, powers, the RCC and PWM primary quantities, then the
// result labels of the work mode. Reads Form1.Edit1 ... Edit15 and
// Form4.Edit1. The caller then enables the step-2 button and focuses
// Form4.Edit2.
void ComputePrimaryParameters(const DesignInputs& inputs, DesignState& state,
                              const RegionalFormats& formats, DesignDisplay& display);

// Step 2: the unrounded primary and main-secondary turns, then Label7,
// Label11, Label9, Label10, Edit3/Edit4 enabled and their whole-turn texts.
// Reads Form4.Edit2 and Form1.Edit11, Edit17, Edit18, Edit19. The caller
// then enables the step-3 button and focuses Form4.Edit3.
void ComputeTurns(const DesignInputs& inputs, DesignState& state, const RegionalFormats& formats,
                  DesignDisplay& display);

// Captions of Form4.Label12, Label13 and Label14, in that order.
using VerificationLabels = std::array<std::string, 3>;

// Step 3: the check values of the entered whole turns (Form4.Edit3, Edit4).
// Returns the three captions, or nothing when no work mode is selected. The
// caller applies them, then enables and focuses Form4.Button5.
std::optional<VerificationLabels> VerifyDesign(const DesignInputs& inputs, DesignState& state,
                                               const RegionalFormats& formats);

}  // namespace flyback
