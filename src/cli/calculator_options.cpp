#include "calculator_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calculator_help_texts.h"
#include "field_options.h"
#include "catalogue_options.h"
#include "given_options.h"
#include "named_options.h"
#include "option_values.h"
#include "output_paths.h"
#include "range_options.h"
#include "sheet_option_table.h"
#include "sheet_option_texts.h"
#include "specification_options.h"

namespace flyback::cli {

namespace {

// A check that accepts what `parse` accepts, for CLI11 to report the rest.
template <typename Parse>
CLI::Validator Accepting(Parse parse, const std::string& expected) {
  return CLI::Validator(
      [parse, expected](std::string& text) -> std::string {
        if (parse(text)) return std::string();
        return "'" + text + "' is not " + expected;
      },
      "");
}

std::optional<FieldText> ParseAssignment(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const auto field = ParseControlName(text.substr(0, equals));
  if (!field) return std::nullopt;
  return FieldText{*field, std::string(text.substr(equals + 1))};
}

// A help text with its default, on the same line where it fits.
std::string WithDefault(std::string_view help, const std::string& value) {
  const std::size_t lastLine = help.size() - (help.rfind('\n') + 1);
  const std::string shown = "[" + value + "]";
  return std::string(help) + (lastLine + 1 + shown.size() > 48 ? "\n" : " ") + shown;
}

// A sheet option's help, with its default.
std::string SheetOptionHelp(const SheetOptionRow& row) {
  const std::string value = DefaultText(row, RegionalFormats{});
  return WithDefault(row.help, value.empty() ? std::string(row.defaultHelp) : value);
}

// The texts and flags the options bind to while CLI11 parses, each at its
// default until an option gives it.
struct OptionTexts {
  std::string mode;
  std::string range = "0";
  std::string conduction = "auto";
  std::array<std::string, kFieldOptionCount> fieldTexts;
  std::array<bool, 6> tickedOutputs{};
  std::vector<std::string> assignments;
  std::string now;
  std::string decimalSeparator = ".";
  std::string reportFile;
  std::string designFile;
  std::string saveDesign;
  std::string batchFile;
  std::string exportMas;
  bool windingSheet = false;
  RangeOptionTexts operatingRange;
  SpecificationOptionTexts specification;
  // The sheet's options (but the material) by their row of kSheetOptionRows.
  std::array<std::string, kSheetOptionRows.size()> sheetTexts;
  bool json = false;
  std::string material;
  std::string listCoresFilter;
  bool listMaterials = false;
};

// The texts, and the options that tell whether they were given.
struct OptionValues : OptionTexts {
  CLI::Option* rangeOption = nullptr;
  CLI::Option* conductionOption = nullptr;
  CLI::Option* decimalSeparatorOption = nullptr;
  CLI::Option* designFileOption = nullptr;
  CLI::Option* saveDesignOption = nullptr;
  CLI::Option* batchFileOption = nullptr;
  CLI::Option* exportMasOption = nullptr;
  std::array<CLI::Option*, kFieldOptionCount> fieldOptions{};
  CLI::Option* reportFileOption = nullptr;
  CLI::Option* windingSheetOption = nullptr;
  RangeOptionHandles rangeOptions;
  SpecificationOptionHandles specificationOptions;
  std::array<CLI::Option*, kSheetOptionRows.size()> sheetOptions{};  // null: the material's row
  CLI::Option* materialOption = nullptr;
  CLI::Option* listCoresOption = nullptr;
  CLI::Option* listMaterialsOption = nullptr;
};

// Whether an option was given; one not built (NamedOptions) was not.
bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

void AddModeOptions(CLI::App& app, const NamedOptions& named, OptionValues& values,
                    CLI::Option*& mode) {
  if (named.Wants("--mode")) {
    mode = app.add_option("--mode", values.mode,
                          "Required, unless --design or --batch gives\n"
                          "it. none runs the steps with no mode\n"
                          "selected: the design window's edits start\n"
                          "empty (give --duty/--margin and --gap/--bmax)\n"
                          "and the report has no mode block")
               ->type_name("rcc|pwm|none")
               ->check(Accepting(ParseWorkMode, "rcc, pwm or none"))
               ->group(kModeGroup);
  }
  if (named.Wants("--range")) {
    values.rangeOption =
        app.add_option("--range", values.range,
                       "Mains input range: 0 or 90-264, 1 or 90-132,\n"
                       "2 or 180-264 (VAC) [0]")
            ->type_name("RANGE")
            ->check(Accepting(ParseInputRangeIndex, "0, 1, 2, 90-264, 90-132 or 180-264"))
            ->group(kModeGroup);
  }
  if (!named.Wants("--conduction")) return;
  values.conductionOption =
      app.add_option("--conduction", values.conduction,
                     "PWM conduction mode; N is the list's index:\n"
                     "0 auto, 1 dcm, 2 ccm, any other matches none\n"
                     "[auto]")
          ->type_name("auto|dcm|ccm|N")
          ->check(Accepting(ParseConductionMode, "auto, dcm, ccm or a whole number"))
          ->group(kModeGroup);
}

void AddFieldOptions(CLI::App& app, const NamedOptions& named, OptionValues& values) {
  for (std::size_t i = 0; i < kFieldOptionCount; ++i) {
    const FieldOption& field = kFieldOptions[i];
    if (named.Wants(field.name)) {
      values.fieldOptions[i] = app.add_option(field.name, values.fieldTexts[i], field.description)
                                   ->type_name("TEXT")
                                   ->group(field.group);
    }
    // The check boxes of outputs 2 to 5 follow the last output's current.
    if (field.field == EditField(InputField::Output5Current)) {
      for (int output = 2; output <= 5; ++output) {
        const std::string name = "--output" + std::to_string(output);
        if (!named.Wants(name)) continue;
        app.add_flag(name, values.tickedOutputs[output],
                     "Tick output " + std::to_string(output) + ": the report lists its\nrow")
            ->group(kSupplyGroup);
      }
    }
  }

  if (!named.Wants("--set")) return;
  app.add_option("--set", values.assignments,
                 "Type TEXT into a field by its name (Field\n"
                 "names, below; the turns after step 2).\n"
                 "Applied after the named options, in the\n"
                 "order given")
      ->type_name("NAME=TEXT")
      ->take_all()
      ->check(Accepting(ParseAssignment, "NAME=TEXT with a field name such as Form1.Edit13"))
      ->group(kStepsGroup);
}

// --duty and --margin name the same edit, as do --gap and --bmax: giving
// both of a pair is a mistake, not an override.
void RejectBothNamesOfOneEdit(const OptionValues& values) {
  for (std::size_t i = 0; i < kFieldOptionCount; ++i) {
    for (std::size_t j = i + 1; j < kFieldOptionCount; ++j) {
      const FieldOption& a = kFieldOptions[i];
      const FieldOption& b = kFieldOptions[j];
      if (a.field == b.field && Given(values.fieldOptions[i]) && Given(values.fieldOptions[j])) {
        throw CLI::ExcludesError(a.name, b.name);
      }
    }
  }
}

// --duty and --gap name what the design window's first two edits hold in
// RCC, --margin and --bmax what they hold in PWM: the other mode's name
// would type a value of another kind into the edit (a 140 V margin taken as
// the duty cycle). With no mode selected either name is taken. `mode` is
// the mode given, else the design file's; `from` says which.
void RejectNamesOfTheOtherMode(const OptionValues& values, WorkMode mode, const std::string& from) {
  if (mode == WorkMode::None) return;
  for (std::size_t i = 0; i < kFieldOptionCount; ++i) {
    const FieldOption& given = kFieldOptions[i];
    if (given.mode == WorkMode::None || given.mode == mode) continue;
    if (!Given(values.fieldOptions[i])) continue;
    // The name of the same edit in the mode chosen.
    const FieldOption* own = std::find_if(
        std::begin(kFieldOptions), std::end(kFieldOptions),
        [&](const FieldOption& field) { return field.field == given.field && field.mode == mode; });
    throw CLI::ValidationError(
        given.name, std::string(given.mode == WorkMode::Rcc ? "RCC" : "PWM") + " only; with " +
                        from + " use " + own->name);
  }
}

// The sheet's options are texts like the fields; they convert when the
// sheet is computed, and one that does not convert is a warning on the sheet.
void AddWindingSheetOptions(CLI::App& app, const NamedOptions& named, OptionValues& values) {
  if (named.Wants("--winding-sheet")) {
    values.windingSheetOption = app.add_flag("--winding-sheet", values.windingSheet,
                                             "After the report, the winding sheet: turns of\n"
                                             "outputs 2 to 5, winding currents, wires, skin\n"
                                             "depth, window fill, losses, temperature rise\n"
                                             "and design warnings")
                                    ->group(kWindingSheetGroup);
  }
  AddRangeOptions(app, named, values.operatingRange, values.rangeOptions, kWindingSheetGroup);
  for (std::size_t i = 0; i < kSheetOptionRows.size(); ++i) {
    const SheetOptionRow& row = kSheetOptionRows[i];
    if (row.kind == SheetOptionKind::Material) continue;  // a catalogue option
    if (!named.Wants(row.flag)) continue;
    values.sheetOptions[i] =
        app.add_option(std::string(row.flag), values.sheetTexts[i], SheetOptionHelp(row))
            ->type_name(std::string(row.valueName))
            ->group(kWindingSheetGroup);
  }
  AddSpecificationOptions(app, named, values.specification, values.specificationOptions,
                          kSpecificationGroup);
}

// One listing at a time: --json prints one object. (Checked here rather
// than with CLI11's excludes(), whose note would crowd the help.)
void RejectBothListings(const OptionValues& values) {
  if (Given(values.listCoresOption) && Given(values.listMaterialsOption)) {
    throw CLI::ExcludesError("--list-cores", "--list-materials");
  }
}

// Without the sheet (no --winding-sheet, or --winding-sheet=false last)
// the sheet's options would do nothing: a mistake. (Checked here rather
// than with CLI11's needs(), whose note would crowd the help's option
// column, and which would take --winding-sheet=false for the sheet.)
void RejectSheetOptionsWithoutTheSheet(const OptionValues& values) {
  // A design saved keeps them, and the MAS export computes the sheet.
  if (values.windingSheet || Given(values.saveDesignOption) || Given(values.exportMasOption)) {
    return;
  }
  for (const CLI::Option* option : values.sheetOptions) {
    if (Given(option)) throw CLI::RequiresError(option->get_name(), "--winding-sheet");
  }
}

// The sheet's options given, each as the choice a design file keeps it as.
void TakeSheetOptions(const OptionValues& values, DesignChoices& choices) {
  for (std::size_t i = 0; i < kSheetOptionRows.size(); ++i) {
    if (Given(values.sheetOptions[i])) choices[kSheetOptionRows[i].choice] = values.sheetTexts[i];
  }
}

void AddDesignFileOptions(CLI::App& app, const NamedOptions& named, OptionValues& values) {
  if (named.Wants("--design")) {
    values.designFileOption = app.add_option("--design", values.designFile,
                                             "Start from the design saved in FILE (opened as\n"
                                             "the windows open it); the other options given\n"
                                             "override its fields one by one")
                                  ->type_name("FILE")
                                  ->group(kDesignFileGroup);
  }
  if (named.Wants("--save-design")) {
    values.saveDesignOption = app.add_option("--save-design", values.saveDesign,
                                             "Save the design as typed in (texts, modes,\n"
                                             "sheet options) to FILE before step 1, taken\n"
                                             "as given (.flyback.json is the usual ending)")
                                  ->type_name("FILE")
                                  ->group(kDesignFileGroup);
  }
  if (named.Wants("--export-mas")) {
    values.exportMasOption = app.add_option("--export-mas", values.exportMas,
                                            "Write the designed transformer as a MAS\n"
                                            "document (inputs, core, coil, the sheet's\n"
                                            "losses) to FILE after the report")
                                 ->type_name("FILE")
                                 ->group(kDesignFileGroup);
  }
  if (!named.Wants("--batch")) return;
  values.batchFileOption = app.add_option("--batch", values.batchFile,
                                          "Run every design of FILE, one design object a\n"
                                          "line (- reads standard input), on all\n"
                                          "processors; one JSON outcome a line, in order")
                               ->type_name("FILE.ndjson")
                               ->group(kDesignFileGroup);
  for (CLI::Option* other :
       {values.designFileOption, values.saveDesignOption, values.exportMasOption}) {
    if (other) values.batchFileOption->excludes(other);
  }
}

// A file written must be no file read nor one another option writes
// (output_paths.h).
void RejectOutputsOverInputs(const OptionValues& values) {
  std::vector<NamedPath> written;
  if (Given(values.saveDesignOption)) written.push_back({"--save-design", values.saveDesign});
  if (Given(values.reportFileOption)) written.push_back({"--report-file", values.reportFile});
  if (Given(values.exportMasOption)) written.push_back({"--export-mas", values.exportMas});
  AddSpecificationWritten(values.specification, values.specificationOptions, written);
  if (written.empty()) return;
  std::vector<NamedPath> read;
  if (Given(values.designFileOption)) read.push_back({"--design", values.designFile});
  if (Given(values.batchFileOption) && values.batchFile != "-") {
    read.push_back({"--batch", values.batchFile});
  }
  const std::string catalogue = DefaultUserCatalogueFile().string();
  if (!catalogue.empty()) read.push_back({"the catalogue file", catalogue});
  if (const std::optional<PathClash> clash = FindPathClash(read, written)) {
    throw CLI::ValidationError(clash->option, clash->problem);
  }
}

// One file for many designs would keep only the last.
void RejectOneFileForABatch(const OptionValues& values) {
  if (!Given(values.batchFileOption)) return;
  if (Given(values.reportFileOption)) throw CLI::ExcludesError("--batch", "--report-file");
  RejectSpecificationInABatch(values.specificationOptions);
}

void AddCatalogueOptions(CLI::App& app, const NamedOptions& named, OptionValues& values) {
  const SheetOptionRow& material = RowOf(SheetOption::Material);
  if (named.Wants(material.flag)) {
    values.materialOption =
        app.add_option(std::string(material.flag), values.material, std::string(material.help))
            ->type_name(std::string(material.valueName))
            ->group(kCatalogueGroup);
  }
  if (named.Wants("--list-cores")) {
    values.listCoresOption = app.add_option("--list-cores", values.listCoresFilter,
                                            "Print the catalogue's cores (those whose name\n"
                                            "contains FILTER) and exit; with --json as\n"
                                            "{\"cores\": [...]}")
                                 ->type_name("[FILTER]")
                                 ->expected(0, 1)
                                 ->group(kCatalogueGroup);
  }
  if (!named.Wants("--list-materials")) return;
  values.listMaterialsOption =
      app.add_flag("--list-materials", values.listMaterials,
                   std::string("Print the catalogue's ferrites and exit; with\n"
                               "--json as {\"materials\": [...]}"))
          ->group(kCatalogueGroup);
}

void AddOutputOptions(CLI::App& app, const NamedOptions& named, OptionValues& values) {
  if (named.Wants("--now")) {
    app.add_option("--now", values.now, "The report's date and time, not the clock's")
        ->type_name("YYYY-MM-DDTHH:MM:SS")
        ->check(Accepting(ParseReportClock, "a date and time YYYY-MM-DDTHH:MM:SS"))
        ->group(kOutputGroup);
  }
  if (named.Wants("--decimal-separator")) {
    values.decimalSeparatorOption =
        app.add_option("--decimal-separator", values.decimalSeparator,
                       "Decimal separator of the field texts and the\n"
                       "numbers shown [.]")
            ->type_name("C")
            ->check(Accepting(ParseDecimalSeparator,
                              "one character other than a digit, sign, blank or E"))
            ->group(kOutputGroup);
  }
  if (named.Wants("--report-file")) {
    values.reportFileOption = app.add_option("--report-file", values.reportFile,
                                             "Also save the report as a text file at PATH,\n"
                                             "taken as given (no .txt is added)")
                                  ->type_name("PATH")
                                  ->group(kOutputGroup);
  }
  if (named.Wants("--json")) {
    app.add_flag("--json", values.json, "Print one JSON object instead of the report")
        ->group(kOutputGroup);
  }
  // CLI11's own help flag stands until the help is asked for.
  if (named.AllOfThem()) {
    app.set_help_flag("-h,--help", "Print this help and exit")->group(kOutputGroup);
  }
  if (named.Wants("--version")) {
    app.set_version_flag("--version", std::string("flyback-calc ") + FLYBACK_VERSION,
                         "Print the version and exit")
        ->group(kOutputGroup);
  }
}

// What was given. Every value has passed its check, so each parse below
// succeeds.
GivenOptions GivenFrom(const OptionValues& values, const CLI::Option* mode) {
  GivenOptions given;
  if (Given(mode)) given.workMode = ParseWorkMode(values.mode);
  if (Given(values.rangeOption)) given.inputRangeIndex = ParseInputRangeIndex(values.range);
  if (Given(values.conductionOption)) {
    given.conductionMode = ParseConductionMode(values.conduction);
  }
  for (int output = 2; output <= 5; ++output) {
    if (values.tickedOutputs[output]) given.tickedOutputs.push_back(output);
  }
  for (std::size_t i = 0; i < kFieldOptionCount; ++i) {
    if (!Given(values.fieldOptions[i])) continue;
    given.fieldTexts.push_back(FieldText{kFieldOptions[i].field, values.fieldTexts[i]});
  }
  for (const std::string& assignment : values.assignments) {
    given.fieldTexts.push_back(*ParseAssignment(assignment));
  }
  TakeSheetOptions(values, given.choices);
  TakeSpecificationOptions(values.specification, values.specificationOptions, given);
  if (Given(values.designFileOption)) given.designFile = values.designFile;
  given.windingSheet = values.windingSheet;
  given.operatingRange = GivenRange(values.operatingRange, values.rangeOptions);
  if (Given(values.decimalSeparatorOption)) given.decimalSeparator = values.decimalSeparator;
  if (!values.now.empty()) given.now = ParseReportClock(values.now);
  if (Given(values.reportFileOption)) given.reportFile = values.reportFile;
  if (Given(values.saveDesignOption)) given.saveDesign = values.saveDesign;
  if (Given(values.exportMasOption)) given.exportMas = values.exportMas;
  return given;
}

// --core and --material: the catalogue's values typed before the user's
// own texts (in `separator`), and the shape and ferrite taken kept as the
// design's choices (the ferrite is the sheet's too). False, with the
// message on `err`, for a name it does not know.
bool TypeCatalogueValues(const OptionValues& values, const std::string& separator,
                         GivenOptions& given, std::ostream& err) {
  std::optional<std::string> core;
  for (std::size_t i = 0; i < kFieldOptionCount; ++i) {
    if (kFieldOptions[i].field == EditField(InputField::CoreName) &&
        Given(values.fieldOptions[i])) {
      core = values.fieldTexts[i];
    }
  }
  std::optional<std::string> material;
  if (Given(values.materialOption)) material = values.material;
  if (!core && !material) return true;
  // The process's one catalogue, which the sheet looks its core and
  // ferrite up in too: made here, once.
  const Catalogue& catalogue = UserCatalogue();
  if (!catalogue.userFileMessage().empty()) {
    err << "flyback-calc: " << catalogue.userFileMessage() << "\n";
  }
  const CatalogueChoice choice =
      ChooseFromCatalogue(catalogue, core, material, given.fieldTexts, separator);
  if (!choice.error.empty()) {
    err << "flyback-calc: " << choice.error << "\n"
        << "Run with --help for more information.\n";
    return false;
  }
  if (!choice.note.empty()) err << "flyback-calc: " << choice.note << "\n";
  given.fieldTexts.insert(given.fieldTexts.begin(), choice.fieldTexts.begin(),
                          choice.fieldTexts.end());
  if (choice.shape) given.choices[DesignChoice::CoreShape] = choice.shape->name;
  if (choice.material) given.choices[DesignChoice::Material] = choice.material->name;
  return true;
}

// CLI11 takes "--name=" with nothing after the "=" for "--name" alone and
// gives it the next argument. Such an argument gets a NUL byte after the
// "=", which no real argument can hold, and every text loses a NUL at its
// end before it is checked or kept: "--np=" types the empty text, and
// "--project --np=" the project name "--np=", as without the mark.
constexpr char kEmptyValueMark = '\0';

std::string WithoutEmptyValueMark(std::string text) {
  if (!text.empty() && text.back() == kEmptyValueMark) text.pop_back();
  return text;
}

// The options the arguments name, and their texts (NamedOptions).
class CommandLineParser {
 public:
  explicit CommandLineParser(const NamedOptions& named) : app_(kDescription, "flyback-calc") {
    if (named.AllOfThem()) app_.footer(FieldNamesHelp() + "\n" + kFooter);
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app_.get_formatter()->column_width(32);
    AddModeOptions(app_, named, values_, mode_);
    AddFieldOptions(app_, named, values_);
    AddWindingSheetOptions(app_, named, values_);
    AddCatalogueOptions(app_, named, values_);
    AddDesignFileOptions(app_, named, values_);
    AddOutputOptions(app_, named, values_);
    for (CLI::Option* option : app_.get_options()) {
      if (option->get_type_size_max() == 0) continue;  // a flag
      option->transform(WithoutEmptyValueMark);
      for (const std::string& name : option->get_lnames())
        textOptions_.push_back("--" + name + "=");
    }
  }
  CommandLineParser(const CommandLineParser&) = delete;
  CommandLineParser& operator=(const CommandLineParser&) = delete;

  CommandLine Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    static_cast<OptionTexts&>(values_) = OptionTexts{};
    try {
      // CLI11 takes the arguments last first.
      std::vector<std::string> reversed;
      reversed.reserve(args.size());
      for (auto arg = args.rbegin(); arg != args.rend(); ++arg) reversed.push_back(Marked(*arg));
      app_.parse(reversed);
      RejectBothNamesOfOneEdit(values_);
      RejectSheetOptionsWithoutTheSheet(values_);
      RejectRangeOptionsAlone(values_.operatingRange, values_.rangeOptions, values_.windingSheet);
      RejectSpecificationOptionsAlone(values_.specification, values_.specificationOptions,
                                      values_.windingSheet, values_.json,
                                      Given(values_.saveDesignOption));
      RejectOneFileForABatch(values_);
      RejectOutputsOverInputs(values_);
      RejectBothListings(values_);
    } catch (const CLI::ParseError& error) {
      const int code = app_.exit(error, out, err);
      return CommandLine{std::nullopt, std::nullopt, code == 0 ? kExitSuccess : kExitUsage};
    }
    if (Given(values_.listCoresOption) || Given(values_.listMaterialsOption)) {
      CatalogueListing listing;
      listing.cores = Given(values_.listCoresOption);
      listing.filter = values_.listCoresFilter;
      listing.materials = Given(values_.listMaterialsOption);
      listing.json = values_.json;
      listing.decimalSeparator = values_.decimalSeparator;
      return CommandLine{std::nullopt, listing, kExitSuccess};
    }
    std::optional<DesignFile> base;
    if (Given(values_.designFileOption)) {
      try {
        base = ReadRunnableDesign(values_.designFile);
      } catch (const Failure& failure) {
        err << WithFullStop(failure.message()) << '\n';
        return CommandLine{std::nullopt, std::nullopt, kExitDesignFailure};
      }
    }
    if (!Given(mode_) && !base && !Given(values_.batchFileOption)) {
      err << "请选择工作模式!\n"
          << "Usage: flyback-calc --mode rcc|pwm|none [OPTIONS]\n"
          << "Run with --help for more information.\n";
      return CommandLine{std::nullopt, std::nullopt, kExitUsage};
    }
    try {
      RejectNamesOfTheModeOf(base);
    } catch (const CLI::ParseError& error) {
      const int code = app_.exit(error, out, err);
      return CommandLine{std::nullopt, std::nullopt, code == 0 ? kExitSuccess : kExitUsage};
    }
    return RequestOf(std::move(base), err);
  }

  bool TakesValue(const std::string& name) const {
    const CLI::Option* option = app_.get_option_no_throw(name);
    return option != nullptr && option->get_items_expected_max() > 0;
  }

 private:
  void RejectNamesOfTheModeOf(const std::optional<DesignFile>& base) const {
    if (Given(mode_)) {
      RejectNamesOfTheOtherMode(values_, *ParseWorkMode(values_.mode), "--mode " + values_.mode);
    } else if (base) {
      const WorkMode mode = base->inputs.workMode;
      RejectNamesOfTheOtherMode(
          values_, mode,
          std::string("the design file's mode ") + (mode == WorkMode::Rcc ? "rcc" : "pwm"));
    }
  }

  CommandLine RequestOf(std::optional<DesignFile> base, std::ostream& err) const {
    CalculatorRequest request;
    request.given = GivenFrom(values_, mode_);
    const std::string separator = request.given.decimalSeparator.value_or(
        base && base->decimalSeparator ? *base->decimalSeparator : ".");
    if (!TypeCatalogueValues(values_, separator, request.given, err)) {
      return CommandLine{std::nullopt, std::nullopt, kExitUsage};
    }
    request.design = RequestFor(request.given, std::move(base));
    if (Given(values_.batchFileOption)) request.batchFile = values_.batchFile;
    request.json = values_.json;
    return CommandLine{std::move(request), std::nullopt, kExitSuccess};
  }

  std::string Marked(const std::string& arg) const {
    if (std::find(textOptions_.begin(), textOptions_.end(), arg) == textOptions_.end()) return arg;
    return arg + kEmptyValueMark;
  }

  CLI::App app_;
  OptionValues values_;
  CLI::Option* mode_ = nullptr;
  std::vector<std::string> textOptions_;  // "--name=" of each option that takes a text
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) {
  return ParseCommandLineWith(NamedOptions::Of(args), args, out, err);
}

CommandLine ParseCommandLineWith(const NamedOptions& named, const std::vector<std::string>& args,
                                 std::ostream& out, std::ostream& err) {
  CommandLineParser parser(named);
  return parser.Parse(args, out, err);
}

bool OptionTakesValue(const std::string& name) {
  return CommandLineParser(NamedOptions::Of({name})).TakesValue(name);
}

}  // namespace flyback::cli
