#pragma once
// What the user gave on the command line, before it meets a design file:
// each value is there only when its option was given. A run without a
// design file takes the start-up design and these over it; with --design
// (or a line of --batch) the file's design is opened first and these
// override it field by field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"
#include "design_session.h"

namespace flyback::cli {

struct GivenOptions {
  std::optional<WorkMode> workMode;
  std::optional<int> inputRangeIndex;
  std::optional<ConductionMode> conductionMode;
  std::vector<int> tickedOutputs;  // outputs 2 to 5 ticked by --output2 ...
  std::vector<FieldText> fieldTexts;
  // The sheet's options (and the catalogue's choices) that were given.
  DesignChoices choices;
  bool windingSheet = false;
  // --operating-range with its lists; only with the sheet.
  std::optional<OperatingRangeTexts> operatingRange;
  std::optional<std::string> decimalSeparator;
  std::optional<LocalDateTime> now;
  std::optional<std::string> reportFile;
  std::optional<std::string> saveDesign;
  std::optional<std::string> exportMas;
  // --specification's page and --specification-json's data; --design's file.
  std::optional<std::string> specification;
  bool specificationJson = false;
  std::optional<std::string> designFile;
};

// The design to play: `base` (or the start-up design) with the options
// over it. A work mode given that differs from the file's takes its own
// defaults for the design window, as choosing it in the window does.
DesignRequest RequestFor(const GivenOptions& given, std::optional<DesignFile> base);

// A design file's JSON text read for a run: ParseDesignFile, and the
// decimal separator it names checked as --decimal-separator is. Line
// numbers count from `firstLine` (a --batch line's number).
DesignFile ParseRunnableDesign(std::string_view text, const std::string& source, int firstLine = 1);

// ReadDesignFile's checks and reading, then ParseRunnableDesign.
DesignFile ReadRunnableDesign(const std::string& path);

}  // namespace flyback::cli
