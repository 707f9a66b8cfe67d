// flyback-calc's argument handling on any argument vector, the report file
// and the winding sheet's JSON included.
//
// Input: the arguments separated by NUL bytes (at most 64 are taken).
// Checked for every input: the calculator returns 0 with output on `out`
// (a report, JSON, help, version or a catalogue listing), 1 with the failure on `err` (or, with
// --json, in the JSON on `out`), or 2 with a usage message on `err`;
// nothing is thrown out of it; a report file saved with status 0 is a
// regular file that reads back.
//
// Reports, saved designs, MAS exports and winding houses' pages are written
// into a private folder made once per process (mode 0700, on /dev/shm where
// there is one, so no save waits for a disk): the value of --report-file,
// --save-design, --export-mas and the winding house's page is taken as a
// name in it (its JSON flag writes nothing). An input whose value holds a "/",
// or that names one of them in any other spelling, is skipped, so the
// fuzzer writes nowhere else. The folder is emptied after each input.
//
// "explore" is passed over: one input would run thousands of designs (up
// to ten million), far beyond a fuzzer's time for an input; its options
// and candidates have tests of their own. So is any input that names
// "batch": "--batch -" reads standard input, and a batch starts a worker
// pool; its runs have tests of their own.
//
// With --winding-sheet the design is played once more with a stand-in
// catalogue that knows a core shape for every transformer name that starts
// with "E" and a ferrite for every material name, so that the sheet's fit,
// losses and their options are reached too; every figure the sheet holds
// must be finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "calculator.h"
#include "calculator_options.h"
#include "catalogue_fixtures.h"
#include "design_session.h"
#include "failure.h"
#include "private_folder.h"
#include "report_file.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) std::abort();
}

const flyback::CoreShape* AnyShape(std::string_view name) {
  return !name.empty() && name.front() == 'E' ? &flyback::fixtures::kEe19 : nullptr;
}
const flyback::FerriteMaterial* AnyMaterial(std::string_view) { return &flyback::fixtures::kN87; }
constexpr flyback::SheetCatalogue kStandIn{AnyShape, AnyMaterial};

void RequireFinite(std::initializer_list<double> values) {
  for (double value : values) Require(std::isfinite(value));
}
void RequireFinite(const std::optional<double>& value) {
  if (value) Require(std::isfinite(*value));
}

void RequireFiniteSheet(const flyback::WindingSheet& sheet) {
  RequireFinite(
      {sheet.currentDensityApmm2, sheet.saturationFluxDensityT, sheet.windingTemperatureC});
  RequireFinite(sheet.skinDepthMm);
  RequireFinite(sheet.peakFluxDensityT);
  for (const auto& output : sheet.outputs) {
    RequireFinite({output.exactTurns, output.voltage, output.deviationPercent});
  }
  for (const auto& w : sheet.windings) {
    RequireFinite({w.turns, w.peakA, w.rmsA, w.averageA});
    if (w.wire) RequireFinite({w.wire->diameterMm, w.wire->currentDensityApmm2});
    if (w.layout) RequireFinite({w.layout->copperAreaMm2, w.layout->insulatedAreaMm2});
    if (w.copper) RequireFinite({w.copper->rdcMilliohm, w.copper->racMilliohm, w.copper->lossW});
  }
  if (sheet.fit) {
    RequireFinite({sheet.fit->usedAreaMm2, sheet.fit->copperAreaMm2, sheet.fit->fill});
    RequireFinite(sheet.fit->usableAreaMm2);
  }
  if (sheet.losses) {
    const auto& l = *sheet.losses;
    for (const auto* value : {&l.deltaBT, &l.coreDensityKWpm3, &l.coreW, &l.copperW, &l.totalW,
                              &l.temperatureRiseK, &l.efficiency}) {
      RequireFinite(*value);
    }
  }
}

void CheckSheetWithStandInCatalogue(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const flyback::cli::CommandLine commandLine = flyback::cli::ParseCommandLine(args, out, err);
  if (!commandLine.request || !commandLine.request->design.windingSheet) return;
  flyback::cli::DesignRequest request = commandLine.request->design;
  request.sheetCatalogue = &kStandIn;
  const flyback::cli::DesignOutcome outcome = flyback::cli::PlayDesign(request);
  if (outcome.windingSheet) RequireFiniteSheet(*outcome.windingSheet);
}

using flyback::fuzz::PrivateFolder;

// The options whose value names a file the calculator writes.
constexpr const char* kWrittenFileOptions[] = {"report-file", "save-design", "export-mas",
                                               "specification"};

// Puts the value of every option that writes a file into the private
// folder and gives the last --report-file; false when the input must be
// skipped: a value holding a "/", or one of those names in any other
// spelling.
bool KeepFilesPrivate(std::vector<std::string>& args, std::optional<std::string>& report) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--specification-json" || args[i].rfind("--specification-json=", 0) == 0) {
      continue;
    }
    for (const char* name : kWrittenFileOptions) {
      const std::string option = std::string("--") + name;
      std::string* value = nullptr;
      std::string prefix;  // what stands before the value in its argument
      if (args[i] == option && i + 1 < args.size()) {
        value = &args[++i];
      } else if (args[i].rfind(option + "=", 0) == 0) {
        value = &args[i];
        prefix = option + "=";
      } else if (args[i].find(name) != std::string::npos) {
        return false;
      } else {
        continue;
      }
      const std::string file = value->substr(prefix.size());
      if (file.find('/') != std::string::npos) return false;
      *value = prefix + PrivateFolder() + "/" + file;
      if (option != "--report-file") break;
      // "", "." and ".." name folders: no file to look at afterwards.
      report.reset();
      if (file != "" && file != "." && file != "..") report = PrivateFolder() + "/" + file;
      break;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("LC_ALL", "C.UTF-8", 1);  // every line can be written
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  if (args.size() > 64) args.resize(64);
  if (args.front() == "explore") return 0;
  for (const std::string& arg : args) {
    if (arg.find("batch") != std::string::npos) return 0;
  }
  std::optional<std::string> report;
  if (!KeepFilesPrivate(args, report)) return 0;

  std::ostringstream out;
  std::ostringstream err;
  const int status = flyback::cli::RunCalculator(args, out, err);
  Require(status == 0 || status == 1 || status == 2);
  if (status == 0) Require(!out.str().empty());
  if (status == 1)
    Require(!err.str().empty() || out.str().find("\"failure\"") != std::string::npos);
  if (status == 2) Require(!err.str().empty());
  CheckSheetWithStandInCatalogue(args);
  if (status == 0 && report && fs::exists(*report)) {
    Require(fs::is_regular_file(*report));
    try {
      flyback::ReadReportFile(*report);
    } catch (const flyback::Failure&) {
      Require(false);
    }
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(PrivateFolder())) {
    fs::remove_all(entry.path());
  }
  return 0;
}
