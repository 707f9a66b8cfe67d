#pragma once
// What flyback-calc prints for a played design.

#include <ostream>
#include <string>

#include "design_session.h"

namespace flyback::cli {

// One JSON object: "failure", "state" (the DesignState fields by name in
// declared order), "labels", "edits", "report", in that order, and with
// `withWindingSheet` then "windingSheet" (null when the sheet is absent),
// and with `withOperatingRange` then "operatingRange" (null when absent).
// Indented by two blanks (on one line with `oneLine`) and ended by a line
// feed. Numbers are written in the shortest form that reads back to the
// same double (JsonDocumentText). A part of the sheet that is left out is
// absent, never null or empty; only its lists "outputs", "windings",
// "warnings" and "warningKinds" are there in every sheet, [] when empty.
// With `withSpecification` "specification" follows (null when absent).
std::string OutcomeJson(const DesignOutcome& outcome, bool withWindingSheet = false,
                        bool oneLine = false, bool withOperatingRange = false,
                        bool withSpecification = false);

// The outcome of a design that could not be read (a --batch line): the
// same keys, "failure" with step 0 and the message, the others null.
std::string UnreadDesignJson(const std::string& message, bool withWindingSheet, bool oneLine,
                             bool withOperatingRange = false, bool withSpecification = false);

// The report lines, each ended by a line feed, and after an empty line the
// winding sheet's lines if there is a sheet, and after another the
// operating range's if there is one, on `out`; or the failure's
// message on `err`. `formats` gives the sheet's decimal separator.
void WriteOutcomeText(const DesignOutcome& outcome, const RegionalFormats& formats,
                      std::ostream& out, std::ostream& err);

}  // namespace flyback::cli
