// The explorer's groups (one shape and range values in every ferrite, the
// work the ferrites share done once) against each candidate played on its
// own as a design document plays it, steps with captions and the whole
// winding sheet: every verdict, reason, figure, turn and warning kind the
// same to the last bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "design_explorer.h"
#include "explorer_fixture.h"
#include "stepped_texts.h"

namespace flyback {
namespace {

using namespace testing_explorer;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every `stride`-th shape of the built-in catalogue, the rings among them,
// in every built-in ferrite.
ExplorerSpace CatalogueSpace(std::size_t stride, std::vector<std::string> frequencies) {
  const Catalogue& catalogue = Catalogue::BuiltIn();
  ExplorerSpace space;
  const std::vector<const CoreShape*> shapes = ExplorerShapes(catalogue, {});
  for (std::size_t i = 0; i < shapes.size(); i += stride) space.shapes.push_back(shapes[i]);
  space.materials = ExplorerMaterials(catalogue, {});
  space.frequencyTexts = std::move(frequencies);
  return space;
}

// Every group's verdicts against Evaluate's of the same numbers; the
// reasons met, with "survived" for the survivors.
std::set<std::string> ExpectGroupsAsAlone(const DesignExplorer& explorer) {
  ExplorerScratch scratch;
  std::vector<DesignExplorer::Verdict> verdicts;
  DesignDocument document;
  WindingSheetOptions options;
  std::set<std::string> met;
  std::set<std::size_t> numbers;
  for (std::size_t group = 0; group < explorer.GroupCount(); ++group) {
    explorer.EvaluateGroup(group, scratch, verdicts);
    EXPECT_EQ(verdicts.size(), explorer.Space().materials.size());
    for (const DesignExplorer::Verdict& fast : verdicts) {
      const std::size_t number = fast.candidate.number;
      EXPECT_TRUE(numbers.insert(number).second) << number;
      const DesignExplorer::Verdict alone = explorer.Evaluate(number, document, options);
      const ExplorerCandidate& a = alone.candidate;
      const ExplorerCandidate& b = fast.candidate;
      met.insert(alone.survived ? "survived" : std::string(RejectionName(alone.reason)));
      EXPECT_EQ(fast.survived, alone.survived) << number;
      EXPECT_EQ(fast.reason, alone.reason) << number;
      EXPECT_EQ(b.number, a.number);
      EXPECT_EQ(std::memcmp(&b.place, &a.place, sizeof a.place), 0) << number;
      static_assert(sizeof(ExplorerFigures) == 11 * sizeof(double));
      EXPECT_EQ(std::memcmp(&b.figures, &a.figures, sizeof a.figures), 0)
          << number << ": total " << b.figures.totalW << " against " << a.figures.totalW;
      EXPECT_EQ(Bits(b.primaryTurns), Bits(a.primaryTurns)) << number;
      EXPECT_EQ(Bits(b.secondaryTurns), Bits(a.secondaryTurns)) << number;
      EXPECT_EQ(b.warningKinds, a.warningKinds) << number;
      if (::testing::Test::HasFailure()) return met;  // the first candidate that differs
    }
  }
  EXPECT_EQ(numbers.size(), explorer.CandidateCount());
  return met;
}

void ExpectMet(const std::set<std::string>& met, std::initializer_list<const char*> reasons) {
  for (const char* reason : reasons) EXPECT_TRUE(met.count(reason)) << "never met: " << reason;
}

// Margins and flux densities over a fifth of the catalogue at frequencies
// from 20 to 300 kHz: step 3 fails on the large cores, the rings are left
// out for their gap, small cores saturate, overfill or run hot.
TEST(ExplorerGroups, PwmCandidatesAreThoseOfTheirDesignsPlayedAlone) {
  ExplorerSpace space = CatalogueSpace(9, {"20", "65", "150", "300"});
  space.dutyOrMarginTexts = {"60", "200"};
  space.gapOrBmaxTexts = {"0.12", "0.3"};
  const DesignExplorer explorer(PwmDesign(), {}, {}, space);
  const std::set<std::string> met = ExpectGroupsAsAlone(explorer);
  ExpectMet(met, {"survived", "stepFailure", "fewPrimaryTurns", "ungappable", "gapNotPositive",
                  "saturation", "switchVoltage", "windowFill", "thermalRunaway", "temperatureRise",
                  "efficiency"});
}

// RCC's turns stand on the ferrite's µi, so the ferrites of a group share
// the sheet's part only where their whole turns agree; gaps from nearly none
// (where µi weighs most) to wide.
TEST(ExplorerGroups, RccCandidatesAreThoseOfTheirDesignsPlayedAlone) {
  ExplorerSpace space = CatalogueSpace(11, {"30", "100", "250"});
  space.dutyOrMarginTexts = {"0.3", "0.55", "0.75"};
  space.gapOrBmaxTexts = {"0", "0.01", "0.4"};
  const DesignExplorer explorer(RccDesign(), {}, {}, space);
  const std::set<std::string> met = ExpectGroupsAsAlone(explorer);
  ExpectMet(met, {"survived", "stepFailure", "fewPrimaryTurns", "ungappable", "gapNotPositive",
                  "saturation", "switchVoltage", "windowFill", "thermalRunaway", "temperatureRise",
                  "efficiency"});
}

// A design of several outputs, whose whole turns miss their voltages (and
// a shape without its window's figures among the catalogue's); a switch
// rated below the bus, whose turns come out negative; one that fails in
// step 1 with every candidate.
TEST(ExplorerGroups, OutputsAndStepFailuresAreThoseOfTheDesignsPlayedAlone) {
  DesignDocument outputs = PwmDesign();
  outputs.SetText(InputField::Output2Voltage, "12");
  outputs.SetText(InputField::Output2Current, "0.5");
  outputs.SetText(InputField::Output3Voltage, "3.3");
  outputs.SetText(InputField::Output3Current, "0.2");
  ExplorerSpace space = CatalogueSpace(37, {"50", "200"});
  space.gapOrBmaxTexts = {"0.1", "0.25"};
  CoreShape windowless = fixtures::kPq2620;
  windowless.awMm2 = 0.0;
  space.shapes.push_back(&windowless);
  std::set<std::string> met = ExpectGroupsAsAlone(DesignExplorer(outputs, {}, {}, space));
  ExpectMet(met, {"survived", "outputVoltage", "fewSecondaryTurns", "incomplete"});

  DesignDocument low = PwmDesign();
  low.SetText(InputField::SwitchVoltageRating, "300");
  met = ExpectGroupsAsAlone(DesignExplorer(low, {}, {}, CatalogueSpace(41, {"65"})));
  ExpectMet(met, {"unusable"});

  DesignDocument bad = RccDesign();
  bad.SetText(InputField::Efficiency, "0,8");
  EXPECT_EQ(ExpectGroupsAsAlone(DesignExplorer(bad, {}, {}, CatalogueSpace(97, {"65"}))),
            std::set<std::string>{"stepFailure"});
}

// Over the operating range the survivors of the design point are taken
// across it from their whole sheet.
TEST(ExplorerGroups, CandidatesOverTheRangeAreThoseOfTheirDesignsPlayedAlone) {
  for (const DesignDocument& design : {PwmDesign(), RccDesign()}) {
    DesignExplorer explorer(design, {}, {}, CatalogueSpace(53, {"65", "130"}));
    OperatingRangeRequest range;
    range.voltageCount = kExplorerRangeVoltageCount;
    range.loadShares.assign(kExplorerRangeLoadShares.begin(), kExplorerRangeLoadShares.end());
    explorer.UseOperatingRange(range);
    const std::set<std::string> met = ExpectGroupsAsAlone(explorer);
    EXPECT_TRUE(met.count("survived"));
  }
}

}  // namespace
}  // namespace flyback
