#pragma once
// flyback-calc's options that type into the windows' edits, and the help
// groups every option is listed under.

#include <iterator>
#include <string>

#include "design.h"
#include "design_session.h"

namespace flyback::cli {

inline constexpr const char* kModeGroup = "Work mode";
inline constexpr const char* kSupplyGroup = "Supply and core";
inline constexpr const char* kStepsGroup = "Design steps";
inline constexpr const char* kWindingSheetGroup = "Winding sheet";
inline constexpr const char* kSpecificationGroup = "Transformer specification";
inline constexpr const char* kCatalogueGroup = "Core catalogue";
inline constexpr const char* kDesignFileGroup = "Design files";
inline constexpr const char* kOutputGroup = "Output";

// An option that types its value into one edit, unchanged. A design-window
// edit holds a different value in each work mode and has a name for each.
struct FieldOption {
  const char* name;
  const char* group;
  EditField field;
  const char* description;
  WorkMode mode = WorkMode::None;  // the mode whose name this is; None: any
};

namespace field_option_table {
using enum InputField;
using enum DesignField;

inline constexpr FieldOption kFieldOptions[] = {
    {"--project", kSupplyGroup, ProjectName, "Project name [qv10w]"},
    {"--v1", kSupplyGroup, MainVoltage, "Main output voltage, V [5]"},
    {"--i1", kSupplyGroup, MainCurrent, "Main output current, A [2]"},
    {"--v2", kSupplyGroup, Output2Voltage, "Output 2 voltage, V [0]"},
    {"--i2", kSupplyGroup, Output2Current, "Output 2 current, A [0]"},
    {"--v3", kSupplyGroup, Output3Voltage, "Output 3 voltage, V [0]"},
    {"--i3", kSupplyGroup, Output3Current, "Output 3 current, A [0]"},
    {"--v4", kSupplyGroup, Output4Voltage, "Output 4 voltage, V [0]"},
    {"--i4", kSupplyGroup, Output4Current, "Output 4 current, A [0]"},
    {"--v5", kSupplyGroup, Output5Voltage, "Output 5 voltage, V [0]"},
    {"--i5", kSupplyGroup, Output5Current, "Output 5 current, A [0]"},
    {"--freq", kSupplyGroup, SwitchingFrequency, "Switching frequency, kHz [65]"},
    {"--eff", kSupplyGroup, Efficiency, "Efficiency, a fraction [0.8]"},
    {"--vrated", kSupplyGroup, SwitchVoltageRating, "Switch voltage rating, V [600]"},
    {"--vd", kSupplyGroup, MainRectifierDrop, "Main rectifier drop, V [0.55]"},
    {"--dead-time", kSupplyGroup, DeadTime, "Dead time, us [0.15]"},
    {"--core", kSupplyGroup, CoreName,
     "Transformer name [EE19]; a core of the\n"
     "catalogue (EE25, PQ2620, ETD29 ...) also\n"
     "types its Ae and le unless --ae, --le or\n"
     "--set give them"},
    {"--ae", kSupplyGroup, CoreArea, "Core cross-section Ae, mm^2 [22.8]"},
    {"--le", kSupplyGroup, CorePathLength, "Magnetic path length le, mm [39]"},
    {"--ur", kSupplyGroup, CorePermeability, "Relative permeability ur [2400]"},
    {"--duty", kStepsGroup, DutyOrMargin, "RCC: duty cycle D for step 1 [0.45]", WorkMode::Rcc},
    {"--margin", kStepsGroup, DutyOrMargin, "PWM: switch voltage margin, V, for step 1\n[140]",
     WorkMode::Pwm},
    {"--gap", kStepsGroup, GapOrBmax, "RCC: air gap lg, mm, for step 2 [0.3]", WorkMode::Rcc},
    {"--bmax", kStepsGroup, GapOrBmax, "PWM: maximum flux density Bmax, T, for step 2\n[0.27]",
     WorkMode::Pwm},
    {"--np", kStepsGroup, PrimaryTurns, "Primary turns for step 3, replacing step 2's\nproposal"},
    {"--ns", kStepsGroup, SecondaryTurns,
     "Main secondary turns for step 3, replacing\nstep 2's proposal"},
};
}  // namespace field_option_table
using field_option_table::kFieldOptions;
inline constexpr std::size_t kFieldOptionCount = std::size(kFieldOptions);

// The help's list of the fields' names that --set takes, each once, with
// the options that type into the same field.
std::string FieldNamesHelp();

}  // namespace flyback::cli
