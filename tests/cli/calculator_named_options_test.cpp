// A command line parsed with only the options it names, as flyback-calc
// parses it, against the same command line parsed with every option built:
// the same exit code, the same texts on both streams, the same listing or
// request, and a request that plays to the same outcome. The command lines
// are those of the golden cases, the argument fuzzer's corpus and a table
// of ones whose options stand where a value is taken.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_options.h"
#include "calculator_output.h"

namespace flyback::cli::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything the parse hands on, in one text.
std::string Described(const CommandLine& line) {
  std::ostringstream text;
  text << "exit " << line.exitCode << "\n";
  if (line.listing) {
    const CatalogueListing& listing = *line.listing;
    text << "listing " << listing.cores << " '" << listing.filter << "' " << listing.materials
         << " " << listing.json << " '" << listing.decimalSeparator << "'\n";
  }
  if (!line.request) return text.str();
  const CalculatorRequest& request = *line.request;
  const GivenOptions& given = request.given;
  text << "batch " << request.batchFile.value_or("-none-") << " json " << request.json << "\n";
  for (const FieldText& typed : given.fieldTexts) {
    text << std::visit([](auto field) { return ControlName(field); }, typed.field) << "='"
         << typed.text << "'\n";
  }
  for (int output : given.tickedOutputs) text << "ticked " << output << "\n";
  for (const auto& choice : given.choices.texts) text << "choice " << choice.value_or("-") << "\n";
  text << "sheet " << given.windingSheet << " separator " << given.decimalSeparator.value_or("-")
       << " now " << given.now.has_value() << "\n";
  DesignRequest design = request.design;
  text << "files " << design.reportFile.value_or("-") << " " << design.saveDesign.value_or("-")
       << " " << design.exportMas.value_or("-") << "\n";
  // Played without writing anything, at a fixed clock.
  design.reportFile.reset();
  design.saveDesign.reset();
  design.exportMas.reset();
  if (!design.now) design.now = LocalDateTime{2008, 3, 9, 14, 5, 7, 0};
  text << OutcomeJson(PlayDesign(design), design.windingSheet.has_value());
  return text.str();
}

std::string Parsed(const std::vector<std::string>& args, bool everyOption) {
  std::ostringstream out;
  std::ostringstream err;
  const CommandLine line = everyOption ? ParseCommandLineWith(NamedOptions::All(), args, out, err)
                                       : ParseCommandLine(args, out, err);
  return Described(line) + "out:\n" + out.str() + "err:\n" + err.str();
}

std::vector<std::vector<std::string>> CommandLines() {
  std::vector<std::vector<std::string>> lines = {
      {"--mode=rcc"},
      {"--mode", "pwm", "--v1", "-5", "--i1", "-.5", "--margin", "-1"},
      {"--project", "--np=", "--mode", "rcc"},
      {"--mode", "rcc", "--np=", "--ns="},
      {"--mode", "rcc", "--project", "--help"},
      {"--mode", "rcc", "-x"},
      {"--mode", "rcc", "--nonsense", "--v1=3"},
      {"--mode", "rcc", "--", "--v1", "3"},
      {"--mode", "rcc", "--duty", "0.4", "--margin", "100"},
      {"--mode", "pwm", "--gap", "0.2"},
      {"--mode", "rcc", "--set", "Form1.Edit1=12", "Form1.Edit2=1", "--v1", "5"},
      {"--mode", "rcc", "--winding-temperature", "40"},
      {"--mode", "rcc", "--winding-sheet", "--material", "N87", "--core", "ETD29", "--bsat", "x"},
      {"--mode", "rcc", "--winding-sheet", "--winding-sheet=false", "--wire-grade", "1"},
      {"--list-cores", "--json"},
      {"--list-cores", "EE", "--list-materials"},
      {"--batch", "x.ndjson", "--design", "d.json"},
      {"--batch", "-", "--report-file", "r.txt"},
      {"--mode", "none", "--range", "7"},
      {"--mode", "rcc", "--conduction"},
      {"--mode"},
      {"--version"},
      {"--help"},
      {"-h"},
      {},
  };
  for (const auto& entry : fs::directory_iterator(FLYBACK_GOLDEN_CASES)) {
    const std::string args = FileText(entry.path() / "args");
    lines.push_back(Split(args, '\n'));
  }
  for (const auto& entry : fs::directory_iterator(FLYBACK_FUZZ_CORPUS)) {
    lines.push_back(Split(FileText(entry.path()), '\0'));
  }
  return lines;
}

TEST(NamedOptions, ParseAsEveryOptionDoes) {
  int compared = 0;
  for (const std::vector<std::string>& args : CommandLines()) {
    // Those that build every option anyway take the one road (and the
    // help's note of what --batch excludes is in the order of CLI11's
    // options in memory, which differs from one parser to the next).
    if (NamedOptions::Of(args).AllOfThem()) continue;
    std::string shown;
    for (const std::string& arg : args) shown += "'" + arg + "' ";
    EXPECT_EQ(Parsed(args, false), Parsed(args, true)) << shown;
    ++compared;
  }
  EXPECT_GT(compared, 60);
}

TEST(NamedOptions, AreTheLongOptionsUnlessAShortOneOrTheHelpIsAmong) {
  const NamedOptions named = NamedOptions::Of({"--v1=5", "--mode", "rcc", "-5", "-.5", "-"});
  EXPECT_FALSE(named.AllOfThem());
  EXPECT_TRUE(named.Wants("--v1"));
  EXPECT_TRUE(named.Wants("--mode"));
  EXPECT_TRUE(named.Wants("-m,--mode"));
  EXPECT_FALSE(named.Wants("--v2"));
  EXPECT_FALSE(named.Wants("--v"));
  EXPECT_TRUE(NamedOptions::Of({"--mode", "rcc", "-h"}).AllOfThem());
  EXPECT_TRUE(NamedOptions::Of({"--help=x"}).AllOfThem());
  EXPECT_TRUE(NamedOptions::Of({"-x"}).Wants("--anything"));
}

TEST(NamedOptions, TellWhichOptionsTakeAValue) {
  for (const char* name : {"--v1", "--set", "--list-cores", "--material", "--mode", "--now"}) {
    EXPECT_TRUE(OptionTakesValue(name)) << name;
  }
  for (const char* name :
       {"--json", "--winding-sheet", "--output3", "--help", "-h", "--nonsense"}) {
    EXPECT_FALSE(OptionTakesValue(name)) << name;
  }
}

}  // namespace
}  // namespace flyback::cli::test
