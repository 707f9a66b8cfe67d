#pragma once
// What flyback-calc prints for a played design.

#include <ostream>
#include <string>

#include "design_session.h"

namespace flyback::cli {

// One JSON object: "failure", "state" (the DesignState fields by name in
// declared order), "labels", "edits", "report", in that order, indented by
// two blanks and ended by a line feed. Numbers are written in the shortest
// form that reads back to the same double.
std::string OutcomeJson(const DesignOutcome& outcome);

// The report lines, each ended by a line feed, on `out`; or the failure's
// message on `err`.
void WriteOutcomeText(const DesignOutcome& outcome, std::ostream& out, std::ostream& err);

}  // namespace flyback::cli
