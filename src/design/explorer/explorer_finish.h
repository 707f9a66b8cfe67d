#pragma once
// The ranking and the front in parts, so that the explorer's workers each
// score and sort their own survivors and the calling thread only merges the
// sorted runs: the same order and the same front as RankCandidates and
// MarkFront give over all survivors at once, as both orders are total
// (ties by the candidate's number) or mark equal points alike.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "design_explorer.h"

namespace flyback::explorer {

// The least total loss, rise and volume over the survivors (1 where that
// is no positive number to divide by): the score's yardsticks.
struct ScoreMinima {
  double totalW = 1.0, temperatureRiseK = 1.0, veMm3 = 1.0;
};
ScoreMinima MinimaOf(const std::vector<const std::vector<ExplorerCandidate>*>& runs);

// Sets score and withinBudget as RankCandidates does.
void ScoreCandidates(std::vector<ExplorerCandidate>& candidates, const RankingRequest& request,
                     const ScoreMinima& minima);

// RankCandidates' order, once scored.
bool RankedBefore(const ExplorerCandidate& a, const ExplorerCandidate& b, ExplorerRanking ranking);

// A survivor's place in MarkFront's order.
struct FrontPoint {
  double volume = 0.0, loss = 0.0, rise = 0.0;
  std::size_t candidate = 0;  // where it stands (in its run, until the runs are merged)
  unsigned run = 0;           // the run it came from
};
FrontPoint FrontPointOf(const ExplorerCandidate& candidate, std::size_t at, bool overRise);
bool FrontBefore(const FrontPoint& a, const FrontPoint& b);

// The points of every candidate, each at its place, sorted by FrontBefore.
std::vector<FrontPoint> SortedFrontPoints(const std::vector<ExplorerCandidate>& candidates,
                                          bool overRise);

// MarkFront over the points of every candidate sorted by FrontBefore.
void MarkFrontInOrder(const std::vector<FrontPoint>& sorted,
                      std::vector<ExplorerCandidate>& candidates);

// The sorted runs merged by `before`, at most `limit` items, each handed to
// take(run, place) in order: the least of the runs' heads looked for among
// a few, a heap of them for many.
template <class T, class Before, class Take>
void MergeRuns(const std::vector<const std::vector<T>*>& runs, Before before, std::size_t limit,
               Take take) {
  struct Head {
    const T* at;
    const T* end;
    std::size_t run;
  };
  std::vector<Head> heads;
  for (std::size_t run = 0; run < runs.size(); ++run) {
    if (!runs[run]->empty()) {
      heads.push_back({runs[run]->data(), runs[run]->data() + runs[run]->size(), run});
    }
  }
  const auto later = [&before](const Head& a, const Head& b) { return before(*b.at, *a.at); };
  constexpr std::size_t kFew = 16;
  if (heads.size() > kFew) std::make_heap(heads.begin(), heads.end(), later);
  for (std::size_t taken = 0; taken < limit && !heads.empty(); ++taken) {
    auto least = heads.begin();
    if (heads.size() > kFew) {
      std::pop_heap(heads.begin(), heads.end(), later);
      least = heads.end() - 1;
    } else {
      for (auto head = heads.begin() + 1; head != heads.end(); ++head) {
        if (before(*head->at, *least->at)) least = head;
      }
    }
    take(least->run, static_cast<std::size_t>(least->at - runs[least->run]->data()));
    if (++least->at == least->end) {
      heads.erase(least);
      if (heads.size() > kFew) std::make_heap(heads.begin(), heads.end(), later);
    } else if (heads.size() > kFew) {
      std::push_heap(heads.begin(), heads.end(), later);
    }
  }
}

}  // namespace flyback::explorer
