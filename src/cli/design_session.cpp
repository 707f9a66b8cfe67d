#include "design_session.h"

#include <chrono>
#include <filesystem>

#include "catalogue.h"

namespace flyback::cli {

namespace {

LocalDateTime ReportTime(const DesignRequest& request) {
  if (request.now) return *request.now;
  return ToLocalDateTime(std::chrono::system_clock::now());
}

// A text for the turns fields waits in `turns` until step 2 has proposed
// its own; every other text goes in at once.
void TypeInto(DesignDocument& document, TurnsEntry& turns, const FieldText& typed) {
  if (const auto* input = std::get_if<InputField>(&typed.field)) {
    document.SetText(*input, typed.text);
    return;
  }
  const DesignField edit = std::get<DesignField>(typed.field);
  if (edit == DesignField::PrimaryTurns) {
    turns.primaryTurns = typed.text;
  } else if (edit == DesignField::SecondaryTurns) {
    turns.secondaryTurns = typed.text;
  } else {
    document.SetText(edit, typed.text);
  }
}

// The design window's edits of a mode chosen afresh: the mode's defaults,
// or with no mode the empty edits of the start.
void TakeWorkMode(DesignInputs& inputs, WorkMode mode) {
  inputs.workMode = mode;
  inputs.designTexts = {};
  ApplyWorkModeDefaults(inputs, mode);
}

// The design's choices with the catalogue shape its transformer name stands
// for now: a name typed over the file's (--core, --set Form1.Edit16=...)
// takes its own shape, a shape no name has is dropped.
DesignChoices ChoicesAsTyped(const DesignRequest& request, const DesignDocument& document) {
  DesignChoices choices = request.choices;
  choices[DesignChoice::CoreShape] = ShapeOfTheName(
      UserCatalogue(), document.Text(InputField::CoreName), choices[DesignChoice::CoreShape]);
  return choices;
}

void SaveDesign(const DesignRequest& request, const DesignDocument& document,
                const TurnsEntry& turns) {
  DesignFile file = DesignFileOf(document.Inputs(), turns, ChoicesAsTyped(request, document));
  file.decimalSeparator = request.formats.decimalSeparator;
  file.notes = request.base.notes;
  file.unknown = request.base.unknown;  // a later version's keys, kept for it
  WriteDesignFile(*request.saveDesign, file);
}

// The sheet of the design's own choices (whether or not it was asked for
// on its own), and the catalogue's names of the core: the shape its
// transformer name stands for, as a design saved now would keep it.
void ExportMas(const DesignRequest& request, const DesignDocument& document) {
  const SheetCatalogue& catalogue =
      request.sheetCatalogue ? *request.sheetCatalogue : UserSheetCatalogue();
  const WindingSheet sheet = ComputeRequestedWindingSheet(document.Inputs(), document.State(),
                                                          WindingSheetTextsOf(request.choices),
                                                          request.formats, catalogue);
  const DesignChoices choices = ChoicesAsTyped(request, document);
  const MasCoreNames core{choices[DesignChoice::CoreShape], choices[DesignChoice::Material]};
  WriteFileSafely(*request.exportMas, MasDocumentText(document, sheet, core, request.formats));
}

// The transformer specification of the sheet, its fields the design's
// choices, its title block's file the design file's name.
WindingSpecification SpecificationOf(const DesignRequest& request, const DesignDocument& document,
                                     const WindingSheet& sheet, const SheetCatalogue& catalogue) {
  SpecificationRequest asked;
  asked.choices = request.choices;
  if (!request.designFile.empty()) {
    asked.designFile = std::filesystem::path(request.designFile).filename().string();
  }
  asked.today = ReportTime(request);
  return ComputeWindingSpecification(document.Inputs(), document.State(), sheet, asked,
                                     request.formats, catalogue);
}

}  // namespace

// The base design is opened as if typed, with the settings and the mode
// given over it (a mode other than the file's takes its own defaults and
// drops the file's turns); then the texts typed after that.
TurnsEntry PrepareDocument(const DesignRequest& request, DesignDocument& document) {
  DesignInputs inputs = request.base.inputs;
  inputs.inputRangeIndex = request.inputRangeIndex;
  inputs.conductionMode = request.conductionMode;
  for (int output : request.tickedOutputs) inputs.SetTicked(OutputBox(output), true);
  TurnsEntry turns = request.base.turns;
  if (request.workMode != inputs.workMode) {
    TakeWorkMode(inputs, request.workMode);
    turns = {};
  }
  // The turns wait until step 2 has proposed its own, as typed ones do.
  OpenDesignFile(document, DesignFileOf(inputs, {}));
  for (const FieldText& field : request.fieldTexts) TypeInto(document, turns, field);
  return turns;
}

DesignOutcome PlayDesign(const DesignRequest& request) {
  DesignOutcome outcome;
  DesignDocument& document = outcome.document;
  const TurnsEntry turns = PrepareDocument(request, document);
  const RegionalFormats& formats = request.formats;
  if (request.saveDesign) {
    try {
      SaveDesign(request, document, turns);
    } catch (const Failure& failure) {
      outcome.failure = DesignFailure{SessionStep::DesignFile, WithFullStop(failure.message())};
      return outcome;
    }
  }
  SessionStep after = SessionStep::PrimaryParameters;  // a failure past the steps: where
  try {
    outcome.report = document.RunDesign(formats, ReportTime(request), turns);
    if (request.windingSheet) {
      const SheetCatalogue& catalogue =
          request.sheetCatalogue ? *request.sheetCatalogue : UserSheetCatalogue();
      outcome.windingSheet = ComputeRequestedWindingSheet(
          document.Inputs(), document.State(), *request.windingSheet, formats, catalogue);
      if (request.operatingRange) {
        outcome.operatingRange = ComputeRequestedOperatingRange(
            document.Inputs(), document.State(), *request.windingSheet, *request.operatingRange,
            *outcome.windingSheet, formats, catalogue);
      }
      if (request.specificationFile || request.specificationJson) {
        outcome.specification =
            SpecificationOf(request, document, *outcome.windingSheet, catalogue);
      }
    }
    if (request.reportFile) {
      after = SessionStep::ReportFile;
      WriteReportFile(*request.reportFile, *outcome.report);
    }
    if (request.exportMas) {
      after = SessionStep::MasExport;
      ExportMas(request, document);
    }
    if (request.specificationFile && outcome.specification) {
      after = SessionStep::Specification;
      WriteFileSafely(*request.specificationFile,
                      WindingSpecificationHtml(*outcome.specification, formats));
    }
  } catch (const Failure& failure) {
    const SessionStep step = after != SessionStep::PrimaryParameters
                                 ? after
                                 : static_cast<SessionStep>(document.LastStep());
    outcome.failure = DesignFailure{step, WithFullStop(failure.message())};
  }
  return outcome;
}

}  // namespace flyback::cli
