#pragma once
// The winding house's page's own fields, one row each: the design
// choice that keeps it (a design file's key is in design_choices.h), the
// command line's option and help, the window's caption and placeholder.
// The command line and the window both read their columns from here.

#include <array>
#include <string_view>

#include "design_choices.h"

namespace flyback {

struct SpecificationField {
  DesignChoice choice;
  std::string_view flag;       // flyback-calc's option
  std::string_view valueName;  // in the help
  std::string_view help;       // the help's description with its default
  std::string_view caption;    // Chinese: the window's caption and the warnings' name
  std::string_view placeholder;  // the window's text for the default
  std::string_view fieldName;  // the window field's object name
};

inline constexpr std::array<SpecificationField, 7> kSpecificationFields = {{
    {DesignChoice::Revision, "--revision", "TEXT",
     "The specification's revision in its title\nblock [A]", "版本", "A", "RevisionEdit"},
    {DesignChoice::IssueDate, "--issue-date", "TEXT",
     "The date in the title block [the day it is\nmade, YYYY-MM-DD]", "日期", "当天",
     "IssueDateEdit"},
    {DesignChoice::InductanceTolerance, "--inductance-tolerance", "PERCENT",
     "Tolerance of the primary inductance, % [10]", "电感公差(%)", "10",
     "InductanceToleranceEdit"},
    {DesignChoice::GapForm, "--gap-form", "grind|spacer",
     "The gap as the centre post ground or as a\nspacer between the halves [grind]", "气隙形式",
     "grind", "GapFormList"},
    {DesignChoice::PinCount, "--pins", "N",
     "The bobbin's pins, two rows [as the windings\nneed, at least 8]", "引脚数", "按绕组",
     "PinCountEdit"},
    {DesignChoice::PinAssignment, "--pin-assignment", "TEXT",
     "Each winding's pins over the rule's, its\nparts in series: \"P:1-2-3,S1:6-7\"", "引脚分配",
     "按规则", "PinAssignmentEdit"},
    {DesignChoice::MakerNotes, "--maker-notes", "TEXT",
     "Further notes to the winding house, one a\nline", "附加说明", "", "MakerNotesEdit"},
}};

// The row of a field; a choice that is none of them has none
// (std::out_of_range).
const SpecificationField& SpecificationFieldOf(DesignChoice choice);

}  // namespace flyback
