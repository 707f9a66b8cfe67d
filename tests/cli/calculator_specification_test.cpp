// flyback-calc's transformer specification: --specification writes the page
// after the report and the sheet, --specification-json adds its data with
// the sheet's own figures to the last digit, its fields are options that a
// design file keeps, and what would do nothing or replace a file read is a
// usage error.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calculator_run.h"
#include "scratch_folder.h"
#include "sheet_figures.h"

namespace flyback::cli::test {
namespace {

using Json = nlohmann::json;

const std::vector<std::string> kTwoOutputs = {
    "--mode", "pwm", "--core", "EFD25", "--material", "N87", "--v1", "12", "--i1", "0.5",
    "--v2",   "5",   "--i2",   "1",     "--winding-sheet", "--now", "2024-05-01T10:00:00"};

Json Outcome(std::vector<std::string> args) {
  for (const char* extra : {"--specification-json", "--json"}) args.push_back(extra);
  const CalculatorRun run = RunWith(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return Json::parse(run.out);
}

class CalculatorSpecification : public ScratchFolderTest {};

TEST_F(CalculatorSpecification, TheSheetsFiguresToTheLastDigit) {
  const Json outcome = Outcome(kTwoOutputs);
  const Json& sheet = outcome["windingSheet"];
  const Json& spec = outcome["specification"];
  ASSERT_TRUE(spec.is_object());
  const Json& sections = sheet["construction"]["sections"];
  ASSERT_EQ(spec["windings"].size(), sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Json& row = spec["windings"][i];
    EXPECT_EQ(row["winding"], sections[i]["winding"]);
    EXPECT_EQ(row["turns"], sections[i]["turns"]);
    EXPECT_EQ(row["layers"], sections[i]["layers"]);
    EXPECT_EQ(row["tapeLayersAfter"], sections[i]["tapeLayers"]);
    EXPECT_EQ(row["marginMm"], sections[i]["marginMm"]);
    EXPECT_EQ(row["wireKind"], sections[i]["wireKind"]);
    EXPECT_EQ(row["outerDiameterMm"], sections[i]["outerDiameterMm"]);
    for (const Json& winding : sheet["windings"]) {
      if (winding["winding"] == row["winding"]) {
        EXPECT_EQ(row["wireDiameterMm"], winding["wire"]["diameterMm"]);
        EXPECT_EQ(row["strands"], winding["wire"]["strands"]);
      }
    }
  }
  const Json& e = spec["electrical"];
  EXPECT_EQ(e["leakageMaxUh"], sheet["clamp"]["leakageUh"]);
  EXPECT_EQ(e["testVoltageV"], sheet["insulation"]["testVoltageV"]);
  EXPECT_EQ(e["inductanceUh"].get<double>(),
            outcome["state"]["PwmInductanceMh"].get<double>() * 1000.0);
  EXPECT_EQ(e["gapMm"], outcome["state"]["PwmAirGapMm"]);
  EXPECT_EQ(e["testSeconds"], 60.0);
  EXPECT_EQ(spec["titleBlock"]["date"], "2024-05-01");
  EXPECT_EQ(spec["mechanical"]["core"], sheet["core"]);
  // The page holds the same figures: the leakage as the sheet's text gives it.
  const std::string page = File("two.html");
  std::vector<std::string> args = kTwoOutputs;
  for (const char* extra : {"--specification", page.c_str()}) args.push_back(extra);
  const CalculatorRun run = RunWith(args);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("漏感与钳位"), std::string::npos);  // the sheet as before
  EXPECT_NE(Read("two.html").find("≤ " + flyback::sheet::Figure(e["leakageMaxUh"].get<double>(),
                                                        flyback::RegionalFormats{}) +
                                  " µH"),
            std::string::npos);
}

// The object without --specification-json is as before; a failed step
// leaves the specification null and writes no page.
TEST_F(CalculatorSpecification, OnlyWhenAskedAndOnlyForADesign) {
  const CalculatorRun plain = RunWith({"--mode", "rcc", "--winding-sheet", "--json"});
  EXPECT_EQ(Json::parse(plain.out).count("specification"), 0u);
  const std::string page = File("failed.html");
  const CalculatorRun failed = RunWith({"--mode", "rcc", "--eff", "x", "--winding-sheet",
                                        "--specification", page, "--specification-json",
                                        "--json"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_TRUE(Json::parse(failed.out)["specification"].is_null());
  EXPECT_FALSE(std::filesystem::exists(page));
}

TEST_F(CalculatorSpecification, UsageErrors) {
  const std::string design = Write("d.flyback.json", "");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--mode", "rcc", "--specification", File("a.html")}, "--specification requires --winding-sheet"},
      {{"--mode", "rcc", "--winding-sheet", "--specification-json"},
       "--specification-json requires --json"},
      {{"--mode", "rcc", "--pins", "10"}, "--pins requires --specification"},
      {{"--mode", "rcc", "--winding-sheet", "--report-file", File("r.txt"), "--specification",
        File("r.txt")},
       "--specification: names the same file as --report-file, which it would replace"},
      {{"--batch", File("b.ndjson"), "--winding-sheet", "--specification", File("a.html")},
       "--batch excludes --specification"},
      {{"--design", design, "--winding-sheet", "--specification", design},
       "--specification: names the same file as --design, which it would replace"},
  };
  for (const Case& c : cases) {
    const CalculatorRun run = RunWith(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The fields given are the design's choices: saved, read back and the
// same specification again; --design names the file in the title block.
TEST_F(CalculatorSpecification, ADesignFileKeepsItsFields) {
  const std::string saved = File("spec.flyback.json");
  std::vector<std::string> args = kTwoOutputs;
  for (const std::string& extra :
       {std::string("--revision"), std::string("C"), std::string("--pins"), std::string("10"),
        std::string("--gap-form"), std::string("spacer"), std::string("--pin-assignment"),
        std::string("S2:10-9"), std::string("--inductance-tolerance"), std::string("7"),
        std::string("--save-design"), saved}) {
    args.push_back(extra);
  }
  const Json given = Outcome(args)["specification"];
  const Json opened = Outcome({"--design", saved, "--winding-sheet", "--now",
                               "2024-05-01T10:00:00"})["specification"];
  EXPECT_EQ(given["titleBlock"]["designFile"], nullptr);
  EXPECT_EQ(opened["titleBlock"]["designFile"], "spec.flyback.json");
  EXPECT_EQ(opened["titleBlock"]["revision"], "C");
  EXPECT_EQ(opened["electrical"]["inductanceTolerance"], 0.07);
  EXPECT_EQ(opened["electrical"]["gapForm"], "spacer");
  EXPECT_EQ(opened["mechanical"]["pinCount"], 10);
  EXPECT_EQ(opened["mechanical"]["pins"][2]["pins"], Json::parse("[10, 9]"));
  EXPECT_EQ(opened["electrical"], given["electrical"]);
  EXPECT_EQ(opened["windings"], given["windings"]);
  const std::string file = Read("spec.flyback.json");
  EXPECT_NE(file.find("\"specification\": {"), std::string::npos);
  EXPECT_NE(file.find("\"pins\": \"S2:10-9\""), std::string::npos);
}

}  // namespace
}  // namespace flyback::cli::test
