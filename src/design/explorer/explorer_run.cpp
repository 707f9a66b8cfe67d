// The explorer's run over all candidates on a pool, and the ranking of the
// survivors.

#include <algorithm>
#include <limits>

#include "design_explorer.h"
#include "work_pool.h"

namespace flyback {

namespace {

bool ByNumber(const RejectedCandidate& a, const RejectedCandidate& b) {
  return a.number < b.number;
}

// One worker's scratch, verdicts and tallies; apart from its neighbours' in
// memory, as each worker writes its own all the time.
struct alignas(64) WorkerState {
  ExplorerScratch scratch;
  std::vector<DesignExplorer::Verdict> verdicts;
  std::vector<ExplorerCandidate> survivors;
  std::array<std::size_t, kRejectionCount> rejected{};
  // The lowest numbers of the worker's rejected candidates, at least the
  // kMaxListedRejections lowest: a group's numbers are far apart, so a
  // worker's are not in rising order, and a list grown to twice the limit
  // keeps its lowest half.
  std::vector<RejectedCandidate> listed;

  void List(const RejectedCandidate& rejected) {
    listed.push_back(rejected);
    if (listed.size() < 2 * kMaxListedRejections) return;
    std::nth_element(listed.begin(), listed.begin() + kMaxListedRejections, listed.end(),
                     ByNumber);
    listed.resize(kMaxListedRejections);
  }
};

double Key(const ExplorerFigures& figures, ExplorerRanking ranking) {
  switch (ranking) {
    case ExplorerRanking::TotalLoss:
      return figures.totalW;
    case ExplorerRanking::TemperatureRise:
      return figures.temperatureRiseK;
    case ExplorerRanking::CoreVolume:
    case ExplorerRanking::SmallestCore:
      return figures.veMm3;
    case ExplorerRanking::SupplyLoss:
      return figures.supplyLossW;
    case ExplorerRanking::Score:
      break;
  }
  return 0.0;
}

// The smallest of a figure over the survivors, or 1 where that is no
// positive number to divide by.
double Smallest(const std::vector<ExplorerCandidate>& candidates, double ExplorerFigures::*figure) {
  double smallest = std::numeric_limits<double>::infinity();
  for (const ExplorerCandidate& candidate : candidates) {
    smallest = std::min(smallest, candidate.figures.*figure);
  }
  return smallest > 0 && smallest < std::numeric_limits<double>::infinity() ? smallest : 1.0;
}

void Score(std::vector<ExplorerCandidate>& candidates, const RankingRequest& request) {
  const ExplorerRanking ranking = request.ranking;
  const ScoreWeights& weights = request.weights;
  for (ExplorerCandidate& candidate : candidates) {
    candidate.withinBudget = candidate.figures.totalW <= LossBudgetW(request, candidate.figures);
  }
  if (ranking != ExplorerRanking::Score) {
    for (ExplorerCandidate& candidate : candidates) {
      candidate.score = Key(candidate.figures, ranking);
    }
    return;
  }
  const double loss = Smallest(candidates, &ExplorerFigures::totalW);
  const double rise = Smallest(candidates, &ExplorerFigures::temperatureRiseK);
  const double volume = Smallest(candidates, &ExplorerFigures::veMm3);
  for (ExplorerCandidate& candidate : candidates) {
    const ExplorerFigures& f = candidate.figures;
    candidate.score = weights.totalLoss * (f.totalW / loss) +
                      weights.temperatureRise * (f.temperatureRiseK / rise) +
                      weights.coreVolume * (f.veMm3 / volume);
  }
}

}  // namespace

double LossBudgetW(const RankingRequest& request, const ExplorerFigures& figures) {
  if (request.lossBudgetW) return *request.lossBudgetW;
  return kDefaultLossBudgetShare * figures.outputPowerW;
}

void RankCandidates(std::vector<ExplorerCandidate>& candidates, const RankingRequest& request) {
  Score(candidates, request);
  // Ties (one core in several materials, by volume) go to the lower total
  // loss, then to the earlier candidate, so the order is one and the same
  // however the candidates were shared out.
  const auto byKey = [](const ExplorerCandidate& a, const ExplorerCandidate& b) {
    if (a.score != b.score) return a.score < b.score;
    if (a.figures.totalW != b.figures.totalW) return a.figures.totalW < b.figures.totalW;
    return a.number < b.number;
  };
  if (request.ranking != ExplorerRanking::SmallestCore) {
    std::sort(candidates.begin(), candidates.end(), byKey);
    return;
  }
  // Those within the budget by volume; then the others by loss, the nearest
  // to the budget first.
  std::sort(candidates.begin(), candidates.end(),
            [&byKey](const ExplorerCandidate& a, const ExplorerCandidate& b) {
              if (a.withinBudget != b.withinBudget) return a.withinBudget;
              if (a.withinBudget) return byKey(a, b);
              if (a.figures.totalW != b.figures.totalW) return a.figures.totalW < b.figures.totalW;
              if (a.score != b.score) return a.score < b.score;
              return a.number < b.number;
            });
}

ExplorerResult DesignExplorer::Explore(WorkPool& pool, const RankingRequest& ranking,
                                       const ExplorerWatch& watch) const {
  std::vector<WorkerState> workers(pool.size());
  // A group of candidates at a time: what its ferrites share is done once.
  const std::size_t perGroup = space_.materials.size();
  const auto run = [&](std::size_t group, unsigned worker) {
    WorkerState& state = workers[worker];
    EvaluateGroup(group, state.scratch, state.verdicts);
    for (const Verdict& verdict : state.verdicts) {
      if (verdict.survived) {
        state.survivors.push_back(verdict.candidate);
      } else {
        ++state.rejected[static_cast<std::size_t>(verdict.reason)];
        state.List({verdict.candidate.number, verdict.reason});
      }
    }
  };
  WorkPool::ProgressFunction progress;
  if (watch.progress) {
    progress = [&](std::size_t done) { watch.progress(done * perGroup, count_); };
  }
  ExplorerResult result;
  result.evaluated = pool.Run(GroupCount(), run, progress, watch.stop) * perGroup;
  result.stopped = result.evaluated < count_;
  std::size_t survivors = 0;
  for (const WorkerState& worker : workers) survivors += worker.survivors.size();
  result.candidates.reserve(survivors);
  for (WorkerState& worker : workers) {
    result.candidates.insert(result.candidates.end(), worker.survivors.begin(),
                             worker.survivors.end());
    for (std::size_t i = 0; i < kRejectionCount; ++i) result.rejected[i] += worker.rejected[i];
    result.rejectedCandidates.insert(result.rejectedCandidates.end(), worker.listed.begin(),
                                     worker.listed.end());
  }
  std::sort(result.rejectedCandidates.begin(), result.rejectedCandidates.end(), ByNumber);
  if (result.rejectedCandidates.size() > kMaxListedRejections) {
    result.rejectedCandidates.resize(kMaxListedRejections);
  }
  RankCandidates(result.candidates, ranking);
  MarkFront(result.candidates, ranking.frontOverRise);
  if (!result.candidates.empty()) {
    result.lossBudgetW = LossBudgetW(ranking, result.candidates.front().figures);
  } else if (ranking.lossBudgetW) {
    result.lossBudgetW = ranking.lossBudgetW;
  }
  return result;
}

}  // namespace flyback
