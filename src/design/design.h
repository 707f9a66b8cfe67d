#pragma once
// The flyback design core: everything the program computes, without windows,
// in rooms by role (docs/architecture.md draws the map).
//
// The input window's fields are the design inputs (DesignInputs: texts,
// check boxes, range index, work and conduction mode), each named by an
// InputField, the design window's edits and labels by a DesignField
// (design_fields.h); nothing is converted until a step needs it.
// DesignDocument (design_document.h) is one design: the inputs, the design
// window's labels, the DesignState and the last step run; it makes the
// work-mode choice and runs the steps in the windows' order, and the
// windows, the command line and the benchmarks all go through it. The three
// steps (design_steps.h) parse the texts they need with ParseNumber in a
// fixed order, evaluate each formula in extended precision with every
// operation checked (extended.h), store each result into DesignState as a
// double the moment it is computed, and hand the design window's texts out
// as they produce them (DesignDisplay). A bad text or an arithmetic fault
// throws Failure, which stops the step where it happened and leaves what
// was done before. BuildReportLines copies texts and captions into the
// report, and report_file.h writes and reads the report as a text file;
// design_file.h saves and opens a whole design (inputs and choices) as a
// JSON file. The transformer specification (winding_specification.h) is
// the page for the winding house, made from the winding sheet's figures as
// HTML (specification_html.h) and JSON (specification_json.h). Number,
// date and time texts follow the RegionalFormats value handed to each
// conversion.

#include "date_time_text.h"
#include "design_display.h"
#include "design_choices.h"
#include "design_document.h"
#include "design_file.h"
#include "design_fields.h"
#include "design_inputs.h"
#include "design_state.h"
#include "design_steps.h"
#include "design_window_texts.h"
#include "extended.h"
#include "failure.h"
#include "mas_export.h"
#include "numeric_text.h"
#include "regional_formats.h"
#include "report_file.h"
#include "report_lines.h"
#include "specification_html.h"
#include "specification_json.h"
#include "winding_specification.h"
#include "work_pool.h"
