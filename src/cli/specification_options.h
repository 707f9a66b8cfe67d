#pragma once
// flyback-calc's options of the transformer specification: --specification
// FILE.html writes the page, --specification-json adds its data to --json's
// object, and one option for each of the specification's own fields
// (specification_fields.h), kept as the design's choices.

#include <array>
#include <optional>
#include <string>

#include "design_choices.h"
#include "given_options.h"
#include "named_options.h"
#include "output_paths.h"
#include "specification_fields.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace flyback::cli {

// What the options bind to while CLI11 parses.
struct SpecificationOptionTexts {
  std::string file;
  bool json = false;
  std::array<std::string, kSpecificationFields.size()> fields;
};

// The options, to tell whether each was given.
struct SpecificationOptionHandles {
  CLI::Option* file = nullptr;
  CLI::Option* json = nullptr;
  std::array<CLI::Option*, kSpecificationFields.size()> fields{};
};

// Those of them `named` asks for; the handles of the others stay null.
void AddSpecificationOptions(CLI::App& app, const NamedOptions& named,
                             SpecificationOptionTexts& texts, SpecificationOptionHandles& handles,
                             const char* group);

// The page and its data need the sheet, the data --json; the fields alone
// would do nothing unless a design is saved with them: usage errors
// (CLI::RequiresError).
void RejectSpecificationOptionsAlone(const SpecificationOptionTexts& texts,
                                     const SpecificationOptionHandles& handles, bool windingSheet,
                                     bool json, bool saveDesign);

// What was given: the fields, each as the choice a design file keeps it
// as, the page's file and whether the data is asked for.
void TakeSpecificationOptions(const SpecificationOptionTexts& texts,
                              const SpecificationOptionHandles& handles, GivenOptions& given);

// The page among the files the run writes (output_paths.h).
void AddSpecificationWritten(const SpecificationOptionTexts& texts,
                             const SpecificationOptionHandles& handles,
                             std::vector<NamedPath>& written);

// One page for many designs would keep only the last (CLI::ExcludesError).
void RejectSpecificationInABatch(const SpecificationOptionHandles& handles);

}  // namespace flyback::cli
