// The explorer over a whole space on a pool: the same result whatever the
// number of workers, every candidate counted once, progress and stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <thread>

#include "design_explorer.h"
#include "explorer_finish.h"
#include "explorer_fixture.h"
#include "stepped_texts.h"
#include "work_pool.h"

namespace flyback {
namespace {

using namespace testing_explorer;

// Every shape, ferrite and frequency of the fixtures with four margins and
// three flux densities: 1080 candidates.
ExplorerSpace WiderSpace() {
  ExplorerSpace space = SmallSpace();
  space.materials.push_back(&fixtures::k3c95);
  space.frequencyTexts = {"40", "50", "65", "80", "100", "130", "160", "200", "250", "300"};
  space.dutyOrMarginTexts = {"120", "160", "200", "240"};
  space.gapOrBmaxTexts = {"0.15", "0.25", "0.35"};
  return space;
}

std::size_t Total(const ExplorerResult& result) {
  std::size_t total = result.candidates.size();
  for (std::size_t count : result.rejected) total += count;
  return total;
}

void ExpectSameResult(const ExplorerResult& a, const ExplorerResult& b) {
  ASSERT_EQ(a.candidates.size(), b.candidates.size());
  for (std::size_t i = 0; i < a.candidates.size(); ++i) {
    const ExplorerCandidate& x = a.candidates[i];
    const ExplorerCandidate& y = b.candidates[i];
    EXPECT_EQ(x.number, y.number) << "rank " << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(x.score), std::bit_cast<std::uint64_t>(y.score));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(x.figures.totalW),
              std::bit_cast<std::uint64_t>(y.figures.totalW));
  }
  EXPECT_EQ(a.rejected, b.rejected);
  EXPECT_EQ(a.evaluated, b.evaluated);
}

TEST(ExplorerRun, GivesTheSameRankingOnOneWorkerAsOnAllProcessors) {
  const DesignExplorer explorer(PwmDesign(), {}, {}, WiderSpace());
  WorkPool one(1);
  WorkPool all(std::max(4u, std::thread::hardware_concurrency()));
  for (ExplorerRanking ranking : {ExplorerRanking::TotalLoss, ExplorerRanking::TemperatureRise,
                                  ExplorerRanking::CoreVolume, ExplorerRanking::Score}) {
    const ExplorerResult single = explorer.Explore(one, ranking);
    const ExplorerResult shared = explorer.Explore(all, ranking);
    ExpectSameResult(single, shared);
    EXPECT_EQ(single.evaluated, 1080u);
    EXPECT_EQ(Total(single), 1080u) << "every candidate ranked or counted once";
    EXPECT_FALSE(single.stopped);
    EXPECT_GT(single.candidates.size(), 10u);
    EXPECT_GT(single.rejected[static_cast<std::size_t>(Rejection::SwitchVoltage)], 0u);
    EXPECT_GT(single.rejected[static_cast<std::size_t>(Rejection::Saturation)], 0u);
  }
}

// The rejected candidates listed by number, each with the reason it has on
// its own, the same on one worker as on several.
TEST(ExplorerRun, ListsTheRejectedCandidatesByNumberWithTheirReasons) {
  const DesignExplorer explorer(PwmDesign(), {}, {}, WiderSpace());
  WorkPool one(1);
  WorkPool three(3);
  const ExplorerResult single = explorer.Explore(one, ExplorerRanking::TotalLoss);
  const ExplorerResult shared = explorer.Explore(three, ExplorerRanking::TotalLoss);
  ASSERT_EQ(single.rejectedCandidates.size(), 1080u - single.candidates.size());
  ASSERT_EQ(shared.rejectedCandidates.size(), single.rejectedCandidates.size());
  DesignDocument document;
  WindingSheetOptions options;
  std::array<std::size_t, kRejectionCount> counted{};
  for (std::size_t i = 0; i < single.rejectedCandidates.size(); ++i) {
    const RejectedCandidate& rejected = single.rejectedCandidates[i];
    EXPECT_EQ(shared.rejectedCandidates[i].number, rejected.number);
    EXPECT_EQ(shared.rejectedCandidates[i].reason, rejected.reason);
    if (i > 0) {
      EXPECT_LT(single.rejectedCandidates[i - 1].number, rejected.number);
    }
    const DesignExplorer::Verdict alone = explorer.Evaluate(rejected.number, document, options);
    EXPECT_FALSE(alone.survived) << rejected.number;
    EXPECT_EQ(alone.reason, rejected.reason) << rejected.number;
    ++counted[static_cast<std::size_t>(rejected.reason)];
  }
  EXPECT_EQ(counted, single.rejected);
}

// More rejections than are listed, on one worker (whose own run of groups
// lists more than twice the limit) and on three: the first ones by number,
// the same whichever worker took them. Over the whole catalogue, and on one
// shape whose every candidate fails, more than twice the limit waiting in
// one shape.
TEST(ExplorerRun, ListsTheLowestNumbersOfMoreRejectionsThanItLists) {
  ExplorerSpace catalogue;
  catalogue.shapes = ExplorerShapes(Catalogue::BuiltIn(), {});
  catalogue.materials = ExplorerMaterials(Catalogue::BuiltIn(), {});
  catalogue.frequencyTexts = SteppedTexts("f", "50", "195", "5", RegionalFormats{});
  ExplorerSpace oneShape = OneCandidate();
  oneShape.materials = catalogue.materials;
  oneShape.frequencyTexts = SteppedTexts("f", "20", "100", "0.005", RegionalFormats{});
  DesignDocument failing = PwmDesign();
  failing.SetText(InputField::Efficiency, "0,8");
  const DesignExplorer explorers[] = {{PwmDesign(), {}, {}, catalogue},
                                      {failing, {}, {}, oneShape}};
  WorkPool one(1);
  WorkPool three(3);
  for (const DesignExplorer& explorer : explorers) {
    const ExplorerResult single = explorer.Explore(one, ExplorerRanking::TotalLoss);
    const ExplorerResult shared = explorer.Explore(three, ExplorerRanking::TotalLoss);
    ASSERT_GT(explorer.CandidateCount() - single.candidates.size(), 2 * kMaxListedRejections);
    std::vector<bool> survived(explorer.CandidateCount());
    for (const ExplorerCandidate& candidate : single.candidates) survived[candidate.number] = true;
    std::vector<std::size_t> lowest;
    for (std::size_t n = 0; n < survived.size() && lowest.size() < kMaxListedRejections; ++n) {
      if (!survived[n]) lowest.push_back(n);
    }
    for (const ExplorerResult* result : {&single, &shared}) {
      ASSERT_EQ(result->rejectedCandidates.size(), kMaxListedRejections);
      for (std::size_t i = 0; i < lowest.size(); ++i) {
        ASSERT_EQ(result->rejectedCandidates[i].number, lowest[i]) << i;
        ASSERT_EQ(result->rejectedCandidates[i].reason, single.rejectedCandidates[i].reason) << i;
      }
    }
  }
}

// The survivors ranked and their front marked in parts on the workers give
// what RankCandidates and MarkFront give over all of them at once, on a few
// workers and on more than the runs' merge looks through one by one.
TEST(ExplorerRun, RanksAndMarksTheFrontAsRankCandidatesAndMarkFrontDo) {
  const DesignExplorer explorer(PwmDesign(), {}, {}, WiderSpace());
  WorkPool few(3);
  WorkPool many(24);
  for (WorkPool* pool : {&few, &many}) {
    for (ExplorerRanking key :
         {ExplorerRanking::TotalLoss, ExplorerRanking::TemperatureRise, ExplorerRanking::CoreVolume,
          ExplorerRanking::Score, ExplorerRanking::SmallestCore, ExplorerRanking::SupplyLoss}) {
      for (bool overRise : {false, true}) {
        RankingRequest request(key, ScoreWeights{1.0, 2.0, 0.5});
        request.frontOverRise = overRise;
        const ExplorerResult result = explorer.Explore(*pool, request);
        std::vector<ExplorerCandidate> again(result.candidates.rbegin(), result.candidates.rend());
        for (ExplorerCandidate& candidate : again)
          candidate = {candidate.number, candidate.place, candidate.figures};
        RankCandidates(again, request);
        MarkFront(again, overRise);
        ASSERT_EQ(again.size(), result.candidates.size());
        std::size_t onFront = 0;
        for (std::size_t i = 0; i < again.size(); ++i) {
          const ExplorerCandidate& a = again[i];
          const ExplorerCandidate& b = result.candidates[i];
          EXPECT_EQ(a.number, b.number) << "rank " << i;
          EXPECT_EQ(std::bit_cast<std::uint64_t>(a.score), std::bit_cast<std::uint64_t>(b.score));
          EXPECT_EQ(a.onFront, b.onFront) << "rank " << i;
          EXPECT_EQ(a.withinBudget, b.withinBudget) << "rank " << i;
          onFront += a.onFront;
        }
        EXPECT_GT(onFront, 1u);
        EXPECT_LT(onFront, again.size());
      }
    }
  }
}

// Runs of numbers with equal keys among them, merged by key: what sorting
// them all gives, up to the limit, from one run to more than the merge
// looks through one by one; each item's run and place handed over.
TEST(MergeRuns, GivesTheSortedRunsInOneOrderUpToTheLimit) {
  struct Item {
    int key, id;
  };
  const auto before = [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.id < b.id;
  };
  for (std::size_t count : {1u, 2u, 5u, 16u, 17u, 40u}) {
    std::vector<std::vector<Item>> runs(count);
    std::vector<Item> all;
    for (std::size_t r = 0; r < count; ++r) {
      for (int i = 0; i < static_cast<int>((r * 7) % 11); ++i) {
        runs[r].push_back({(i * 13 + static_cast<int>(r) * 5) % 17, static_cast<int>(all.size())});
        all.push_back(runs[r].back());
      }
      std::sort(runs[r].begin(), runs[r].end(), before);
    }
    std::sort(all.begin(), all.end(), before);
    std::vector<const std::vector<Item>*> pointers;
    for (const auto& run : runs) pointers.push_back(&run);
    for (std::size_t limit : {all.size(), all.size() / 2}) {
      std::vector<int> merged;
      explorer::MergeRuns(pointers, before, limit, [&](std::size_t run, std::size_t at) {
        merged.push_back(runs[run][at].id);
      });
      ASSERT_EQ(merged.size(), limit) << count << " runs";
      for (std::size_t i = 0; i < limit; ++i) EXPECT_EQ(merged[i], all[i].id) << count << " runs";
    }
  }
}

TEST(ExplorerRun, RanksEachSurvivorWithTheFiguresItHasOnItsOwn) {
  const DesignExplorer explorer(PwmDesign(), {}, {}, WiderSpace());
  WorkPool pool(3);
  const ExplorerResult result = explorer.Explore(pool, ExplorerRanking::TotalLoss);
  DesignDocument document;
  WindingSheetOptions options;
  for (const ExplorerCandidate& candidate : result.candidates) {
    const DesignExplorer::Verdict alone = explorer.Evaluate(candidate.number, document, options);
    ASSERT_TRUE(alone.survived) << candidate.number;
    EXPECT_EQ(alone.candidate.figures.totalW, candidate.figures.totalW) << candidate.number;
    EXPECT_EQ(alone.candidate.figures.fill, candidate.figures.fill) << candidate.number;
    EXPECT_EQ(candidate.score, candidate.figures.totalW);
  }
}

TEST(ExplorerRun, ReportsProgressOfAllCandidatesAndEndsWithTheLastCount) {
  const DesignExplorer explorer(PwmDesign(), {}, {}, WiderSpace());
  WorkPool pool(2);
  std::size_t calls = 0, last = 0, total = 0;
  bool rising = true;
  ExplorerWatch watch;
  watch.progress = [&](std::size_t done, std::size_t all) {
    rising = rising && done >= last;
    ++calls;
    last = done;
    total = all;
  };
  const ExplorerResult result = explorer.Explore(pool, ExplorerRanking::TotalLoss, watch);
  EXPECT_GE(calls, 1u);
  EXPECT_TRUE(rising);
  EXPECT_EQ(last, result.evaluated);
  EXPECT_EQ(total, 1080u);
}

TEST(ExplorerRun, AStopFlagSetBeforeRunsNothing) {
  const DesignExplorer explorer(PwmDesign(), {}, {}, WiderSpace());
  WorkPool pool(2);
  std::atomic<bool> stop{true};
  ExplorerWatch watch;
  watch.stop = &stop;
  const ExplorerResult result = explorer.Explore(pool, ExplorerRanking::Score, watch);
  EXPECT_EQ(result.evaluated, 0u);
  EXPECT_TRUE(result.stopped);
  EXPECT_TRUE(result.candidates.empty());
  EXPECT_EQ(Total(result), 0u);
}

TEST(ExplorerRun, AStopMidwayKeepsWhatRanAndCountsIt) {
  // Enough candidates that the first progress call (after 100 ms) comes
  // long before the end: about 0.6 s of them on one worker.
  ExplorerSpace space = WiderSpace();
  space.frequencyTexts = SteppedTexts("f", "20", "317", "3", {});
  space.gapOrBmaxTexts = SteppedTexts("b", "0.10", "0.40", "0.01", {});
  const DesignExplorer explorer(PwmDesign(), {}, {}, space);
  ASSERT_EQ(explorer.CandidateCount(), 111600u);
  WorkPool pool(1);
  std::atomic<bool> stop{false};
  ExplorerWatch watch;
  watch.stop = &stop;
  watch.progress = [&](std::size_t, std::size_t) { stop = true; };
  const ExplorerResult result = explorer.Explore(pool, ExplorerRanking::TotalLoss, watch);
  EXPECT_TRUE(result.stopped);
  EXPECT_LT(result.evaluated, explorer.CandidateCount());
  EXPECT_EQ(Total(result), result.evaluated);
}

}  // namespace
}  // namespace flyback
