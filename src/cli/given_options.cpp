#include "given_options.h"

#include "json_text_lines.h"
#include "option_values.h"
#include "sheet_option_texts.h"

namespace flyback::cli {

DesignRequest RequestFor(const GivenOptions& given, std::optional<DesignFile> base) {
  DesignRequest request;
  if (base) request.base = std::move(*base);
  const DesignInputs& opened = request.base.inputs;
  request.workMode = given.workMode.value_or(opened.workMode);
  request.inputRangeIndex = given.inputRangeIndex.value_or(opened.inputRangeIndex);
  request.conductionMode = given.conductionMode.value_or(opened.conductionMode);
  request.tickedOutputs = given.tickedOutputs;
  request.fieldTexts = given.fieldTexts;
  request.choices = request.base.choices;
  for (std::size_t i = 0; i < kDesignChoiceCount; ++i) {
    if (given.choices.texts[i]) request.choices.texts[i] = given.choices.texts[i];
  }
  if (given.windingSheet) request.windingSheet = WindingSheetTextsOf(request.choices);
  if (given.windingSheet) request.operatingRange = given.operatingRange;
  request.formats.decimalSeparator =
      given.decimalSeparator.value_or(request.base.decimalSeparator.value_or("."));
  request.now = given.now;
  request.reportFile = given.reportFile;
  request.saveDesign = given.saveDesign;
  request.exportMas = given.exportMas;
  if (given.windingSheet) {
    request.specificationFile = given.specification;
    request.specificationJson = given.specificationJson;
  }
  request.designFile = given.designFile.value_or("");
  return request;
}

DesignFile ParseRunnableDesign(std::string_view text, const std::string& source, int firstLine) {
  DesignFile file = ParseDesignFile(text, source, firstLine);
  if (file.decimalSeparator && !ParseDecimalSeparator(*file.decimalSeparator)) {
    const int line = LineOfValue(text, "/decimalSeparator") + firstLine - 1;
    throw Failure(FailureKind::BadDesignFile,
                  source + ", line " + std::to_string(line) +
                      ": decimalSeparator must be one character other than a digit, sign, "
                      "blank or E");
  }
  return file;
}

DesignFile ReadRunnableDesign(const std::string& path) {
  return ParseRunnableDesign(ReadNamedFile(path, kDesignFileLimitMegabytes), path);
}

}  // namespace flyback::cli
