#pragma once
// The design inputs as the windows hold them: the texts of the input
// window's fields and of the design window's four edits, the check boxes,
// the input-range index and the modes. Nothing here is converted; each step
// parses a text where it first needs it.

#include <array>
#include <optional>
#include <string>

namespace flyback {

enum class WorkMode { None, Rcc, Pwm };

// Form1.ComboBox1's ItemIndex: 0 automatic, 1 DCM, 2 CCM; any other value
// matches none of the three.
using ConductionMode = int;
inline constexpr ConductionMode kConductionAutomatic = 0;
inline constexpr ConductionMode kConductionDcm = 1;
inline constexpr ConductionMode kConductionCcm = 2;

// The automatic conduction mode takes CCM above this output power (W).
inline constexpr double kAutomaticCcmThresholdW = 20.0;

struct InputRangeEntry {
  double vinMin;  // V
  double vinMax;  // V
};

// Form1.RadioGroup1's ItemIndex to the DC input voltages; no entry outside 0 to 2.
std::optional<InputRangeEntry> InputRange(int itemIndex);

struct DesignInputs {
  // Texts of Form1.Edit1 ... Form1.Edit20 at the index of the control's
  // number (index 0 unused).
  std::array<std::string, 21> form1Edit;
  // Texts of Form4.Edit1 ... Form4.Edit4 (index 0 unused).
  std::array<std::string, 5> form4Edit;
  // Form1.CheckBox1 ... Form1.CheckBox5 (index 0 unused).
  std::array<bool, 6> form1CheckBox{};
  int inputRangeIndex = 0;
  WorkMode workMode = WorkMode::None;
  ConductionMode conductionMode = kConductionAutomatic;

  const std::string& Form1Edit(int number) const { return form1Edit.at(number); }
  const std::string& Form4Edit(int number) const { return form4Edit.at(number); }
};

// The input window's texts and selections at start-up, the work mode none.
DesignInputs StartupDesignInputs();

// What choosing a work mode writes into the design window's edits:
// RCC "0.45" / "0.3", PWM "140" / "0.27", Form4.Edit3 and Form4.Edit4 emptied.
void ApplyWorkModeDefaults(DesignInputs& inputs, WorkMode mode);

}  // namespace flyback
