#pragma once
// One whole design played the way the windows would play it: a design
// opened as if typed (the input window's start texts, or a design file's),
// the work mode chosen (which prepares the design window), the user's texts
// typed in, the design saved if asked, then the design document's run (step
// 1, step 2, the proposed turns possibly replaced, step 3, the report), then,
// if asked, the winding sheet (which never fails) and the report file. The
// first failure ends the session where it happened.

#include <optional>
#include <string>
#include <vector>

#include "design.h"
#include "operating_range.h"
#include "option_values.h"
#include "winding_sheet.h"
#include "sheet_option_texts.h"
#include "specification_html.h"
#include "winding_specification.h"

namespace flyback::cli {

// A text typed into an edit of the input window or of the design window.
struct FieldText {
  EditField field;
  std::string text;
};

struct DesignRequest {
  // The design the session opens before anything is typed (as the windows
  // open a design file): the start-up design unless a file was given.
  DesignFile base;
  WorkMode workMode = WorkMode::None;
  int inputRangeIndex = 0;
  ConductionMode conductionMode = kConductionAutomatic;
  // Outputs 2 to 5 whose check box is ticked (the report lists their rows).
  std::vector<int> tickedOutputs;
  // Typed after the mode has prepared its defaults, in this order. The
  // turns fields are typed once step 2 has proposed the turns, so they
  // replace the proposal.
  std::vector<FieldText> fieldTexts;
  RegionalFormats formats;
  // The report's clock; the local clock when absent.
  std::optional<LocalDateTime> now;
  // Where the report is saved as the session's last action.
  std::optional<std::string> reportFile;
  // The winding sheet's options, when the sheet is asked for.
  std::optional<WindingSheetTexts> windingSheet;
  // The operating range's texts, when the range is asked for with the sheet.
  std::optional<OperatingRangeTexts> operatingRange;
  // Where the sheet looks its core shape and material up; null:
  // flyback-calc's own, UserSheetCatalogue().
  const SheetCatalogue* sheetCatalogue = nullptr;
  // The catalogue's and the sheet's choices, as a design file keeps them.
  DesignChoices choices;
  // Where the design is saved once it is typed in, before step 1.
  std::optional<std::string> saveDesign;
  // Where the designed transformer is written as a MAS document.
  std::optional<std::string> exportMas;
  // With the sheet: where the transformer specification's page is written,
  // last, and whether its data is asked for (--specification-json).
  std::optional<std::string> specificationFile;
  bool specificationJson = false;
  // The design file the design came from, for the specification's title
  // block; empty: none.
  std::string designFile;
};

// Where a session stops: the three design steps, saving the report, and
// saving the design file (which comes first of all, but is numbered after
// the steps it was added to).
enum class SessionStep {
  PrimaryParameters = 1,
  Turns = 2,
  Verification = 3,
  ReportFile = 4,
  DesignFile = 5,
  MasExport = 6,
  Specification = 7,
};

struct DesignFailure {
  SessionStep step = SessionStep::PrimaryParameters;
  std::string message;  // as the failure display shows it, full stop included
};

struct DesignOutcome {
  // The inputs, the state, and the design window's labels and edits as the
  // session left them.
  DesignDocument document;
  // Built once step 3 has completed; absent when a step failed.
  std::optional<std::vector<std::string>> report;
  // Computed with the report when it was asked for; absent when a step failed.
  std::optional<WindingSheet> windingSheet;
  // With the sheet, when it was asked for.
  std::optional<OperatingRange> operatingRange;
  // With the sheet, when its page or data was asked for.
  std::optional<WindingSpecification> specification;
  std::optional<DesignFailure> failure;
};

DesignOutcome PlayDesign(const DesignRequest& request);

// The design as PlayDesign has it before step 1, in a new `document`: the
// base design opened as if typed, the user's settings and mode over it,
// then the texts typed after that. The texts for the turns fields come
// back, to be typed once step 2 has proposed its own.
TurnsEntry PrepareDocument(const DesignRequest& request, DesignDocument& document);

}  // namespace flyback::cli
