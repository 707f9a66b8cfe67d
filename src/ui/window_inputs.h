#pragma once
// The design inputs and the report captions as the two windows hold them
// at this moment, gathered for one press of a step or display button.

#include "design_inputs.h"
#include "report_lines.h"

// Form1's fields, boxes, range and modes, and Form4's four edits.
flyback::DesignInputs GatherDesignInputs();

// The captions of Form4.Label3, Label12, Label13 and Label14.
flyback::ReportCaptions GatherReportCaptions();
