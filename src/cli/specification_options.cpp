#include "specification_options.h"

#include <CLI/CLI.hpp>

namespace flyback::cli {

namespace {

bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

}  // namespace

void AddSpecificationOptions(CLI::App& app, const NamedOptions& named,
                             SpecificationOptionTexts& texts, SpecificationOptionHandles& handles,
                             const char* group) {
  if (named.Wants("--specification")) {
    handles.file = app.add_option("--specification", texts.file,
                                  "With the winding sheet: write the transformer\n"
                                  "specification for the winding house (title\n"
                                  "block, electrical, mechanical and winding\n"
                                  "tables, cross-section, notes) as one HTML page")
                       ->type_name("FILE.html")
                       ->group(group);
  }
  if (named.Wants("--specification-json")) {
    handles.json = app.add_flag("--specification-json", texts.json,
                                "With the winding sheet and --json: the\n"
                                "specification's data as \"specification\"")
                       ->group(group);
  }
  for (std::size_t i = 0; i < kSpecificationFields.size(); ++i) {
    const SpecificationField& field = kSpecificationFields[i];
    if (!named.Wants(field.flag)) continue;
    handles.fields[i] =
        app.add_option(std::string(field.flag), texts.fields[i], std::string(field.help))
            ->type_name(std::string(field.valueName))
            ->group(group);
  }
}

void RejectSpecificationOptionsAlone(const SpecificationOptionTexts& texts,
                                     const SpecificationOptionHandles& handles, bool windingSheet,
                                     bool json, bool saveDesign) {
  const bool file = Given(handles.file);
  if ((file || texts.json) && !windingSheet) {
    throw CLI::RequiresError(file ? "--specification" : "--specification-json", "--winding-sheet");
  }
  if (texts.json && !json) throw CLI::RequiresError("--specification-json", "--json");
  if (file || texts.json || saveDesign) return;
  for (const CLI::Option* field : handles.fields) {
    if (Given(field)) throw CLI::RequiresError(field->get_name(), "--specification");
  }
}

void TakeSpecificationOptions(const SpecificationOptionTexts& texts,
                              const SpecificationOptionHandles& handles, GivenOptions& given) {
  for (std::size_t i = 0; i < kSpecificationFields.size(); ++i) {
    if (Given(handles.fields[i])) {
      given.choices[kSpecificationFields[i].choice] = texts.fields[i];
    }
  }
  if (Given(handles.file)) given.specification = texts.file;
  given.specificationJson = texts.json;
}

void AddSpecificationWritten(const SpecificationOptionTexts& texts,
                             const SpecificationOptionHandles& handles,
                             std::vector<NamedPath>& written) {
  if (Given(handles.file)) written.push_back({"--specification", texts.file});
}

void RejectSpecificationInABatch(const SpecificationOptionHandles& handles) {
  if (Given(handles.file)) throw CLI::ExcludesError("--batch", "--specification");
}

}  // namespace flyback::cli
