// The explorer's run over all candidates on a pool, and the ranking of the
// survivors.

#include <algorithm>
#include <limits>

#include "design_explorer.h"
#include "explorer_finish.h"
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
  // The worker's rejected candidates by number, its lowest
  // kMaxListedRejections at least. A worker takes its groups in rising
  // order, and the numbers of a group's ferrites lie far apart (ferrite m
  // of shape s at (s·M + m)·R + r): so the rejections of the shape at hand
  // wait in one list per ferrite, each in rising order, until a later shape
  // comes, and are then appended ferrite by ferrite, in rising order too.
  // Once the list holds the limit, no later shape can come before it; and
  // of the waiting ones, those behind the limit in that order can only fall
  // further behind, so they are dropped (and later ones of their ferrite
  // or a later ferrite with them) once twice the limit wait.
  std::vector<RejectedCandidate> listed;
  std::vector<std::vector<RejectedCandidate>> byFerrite;
  std::uint32_t shapeAtHand = 0;
  std::size_t waiting = 0;
  std::size_t openFerrites = 0;  // those below take more of the shape at hand
  // After the run: the survivors' front points, and where each survivor
  // stands among all.
  std::vector<explorer::FrontPoint> front;
  std::vector<std::size_t> placed;

  void List(const RejectedCandidate& rejected, const CandidatePlace& place, std::size_t ferrites) {
    if (byFerrite.size() < ferrites) {
      byFerrite.resize(ferrites);
      openFerrites = ferrites;
    }
    if (place.shape != shapeAtHand) Append(place.shape);
    if (listed.size() >= kMaxListedRejections || place.material >= openFerrites) return;
    byFerrite[place.material].push_back(rejected);
    if (++waiting >= 2 * kMaxListedRejections) DropBehindTheLimit();
  }
  // The shape at hand's rejections appended to the list.
  void Append(std::uint32_t nextShape = 0) {
    for (std::vector<RejectedCandidate>& ferrite : byFerrite) {
      listed.insert(listed.end(), ferrite.begin(), ferrite.end());
      ferrite.clear();
    }
    waiting = 0;
    openFerrites = byFerrite.size();
    shapeAtHand = nextShape;
  }
  void DropBehindTheLimit() {
    std::size_t before = listed.size();
    for (std::size_t m = 0; m < openFerrites; ++m) {
      std::vector<RejectedCandidate>& ferrite = byFerrite[m];
      if (before + ferrite.size() >= kMaxListedRejections) {
        ferrite.resize(kMaxListedRejections - before);
        for (std::size_t later = m + 1; later < byFerrite.size(); ++later) byFerrite[later].clear();
        openFerrites = m;
        waiting = kMaxListedRejections - listed.size();
        return;
      }
      before += ferrite.size();
    }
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
double Smallest(const std::vector<const std::vector<ExplorerCandidate>*>& runs,
                double ExplorerFigures::*figure) {
  double smallest = std::numeric_limits<double>::infinity();
  for (const std::vector<ExplorerCandidate>* run : runs) {
    for (const ExplorerCandidate& candidate : *run) {
      smallest = std::min(smallest, candidate.figures.*figure);
    }
  }
  return smallest > 0 && smallest < std::numeric_limits<double>::infinity() ? smallest : 1.0;
}

}  // namespace

namespace explorer {

ScoreMinima MinimaOf(const std::vector<const std::vector<ExplorerCandidate>*>& runs) {
  return {Smallest(runs, &ExplorerFigures::totalW),
          Smallest(runs, &ExplorerFigures::temperatureRiseK),
          Smallest(runs, &ExplorerFigures::veMm3)};
}

void ScoreCandidates(std::vector<ExplorerCandidate>& candidates, const RankingRequest& request,
                     const ScoreMinima& minima) {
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
  for (ExplorerCandidate& candidate : candidates) {
    const ExplorerFigures& f = candidate.figures;
    candidate.score = weights.totalLoss * (f.totalW / minima.totalW) +
                      weights.temperatureRise * (f.temperatureRiseK / minima.temperatureRiseK) +
                      weights.coreVolume * (f.veMm3 / minima.veMm3);
  }
}

// Ties (one core in several materials, by volume) go to the lower total
// loss, then to the earlier candidate, so the order is one and the same
// however the candidates were shared out. SmallestCore: those within the
// budget by volume; then the others by loss, the nearest to the budget
// first.
bool RankedBefore(const ExplorerCandidate& a, const ExplorerCandidate& b, ExplorerRanking ranking) {
  const auto byKey = [](const ExplorerCandidate& a, const ExplorerCandidate& b) {
    if (a.score != b.score) return a.score < b.score;
    if (a.figures.totalW != b.figures.totalW) return a.figures.totalW < b.figures.totalW;
    return a.number < b.number;
  };
  if (ranking != ExplorerRanking::SmallestCore) return byKey(a, b);
  if (a.withinBudget != b.withinBudget) return a.withinBudget;
  if (a.withinBudget) return byKey(a, b);
  if (a.figures.totalW != b.figures.totalW) return a.figures.totalW < b.figures.totalW;
  if (a.score != b.score) return a.score < b.score;
  return a.number < b.number;
}

}  // namespace explorer

double LossBudgetW(const RankingRequest& request, const ExplorerFigures& figures) {
  if (request.lossBudgetW) return *request.lossBudgetW;
  return kDefaultLossBudgetShare * figures.outputPowerW;
}

void RankCandidates(std::vector<ExplorerCandidate>& candidates, const RankingRequest& request) {
  explorer::ScoreMinima minima;
  if (request.ranking == ExplorerRanking::Score) minima = explorer::MinimaOf({&candidates});
  explorer::ScoreCandidates(candidates, request, minima);
  std::sort(candidates.begin(), candidates.end(),
            [&request](const ExplorerCandidate& a, const ExplorerCandidate& b) {
              return explorer::RankedBefore(a, b, request.ranking);
            });
}

namespace {

template <class T, class Member>
std::vector<const std::vector<T>*> RunsOf(std::vector<WorkerState>& workers, Member member) {
  std::vector<const std::vector<T>*> runs;
  for (const WorkerState& worker : workers) runs.push_back(&(worker.*member));
  return runs;
}

// A worker's survivors scored and sorted, its rejections sorted and cut to
// the listed ones, its front's points sorted: its runs for the merge.
// The worker marks its own front: a survivor another of its survivors
// beats is beaten among all of them too, so only the points of its own
// front go on to the merge, whose marking settles those (whatever beats
// one of them, some point of another worker's front beats it as well, as
// beating is transitive). The result's random writes and the serial
// marking are then over a few hundred points instead of every survivor.
void SortRuns(WorkerState& worker, const RankingRequest& ranking,
              const explorer::ScoreMinima& minima) {
  explorer::ScoreCandidates(worker.survivors, ranking, minima);
  std::sort(worker.survivors.begin(), worker.survivors.end(),
            [&ranking](const ExplorerCandidate& a, const ExplorerCandidate& b) {
              return explorer::RankedBefore(a, b, ranking.ranking);
            });
  worker.Append();
  if (worker.listed.size() > kMaxListedRejections) worker.listed.resize(kMaxListedRejections);
  worker.front = explorer::SortedFrontPoints(worker.survivors, ranking.frontOverRise);
  explorer::MarkFrontInOrder(worker.front, worker.survivors);
  std::erase_if(worker.front, [&worker](const explorer::FrontPoint& point) {
    return !worker.survivors[point.candidate].onFront;
  });
}

// The workers' sorted runs merged, the three lists at once on the pool;
// then the front marked here.
void MergeWorkers(WorkPool& pool, std::vector<WorkerState>& workers, const RankingRequest& ranking,
                  ExplorerResult& result) {
  std::size_t count = 0;
  for (WorkerState& worker : workers) {
    count += worker.survivors.size();
    worker.placed.resize(worker.survivors.size());
  }
  result.candidates.reserve(count);
  std::size_t listed = 0;
  for (const WorkerState& worker : workers) listed += worker.listed.size();
  result.rejectedCandidates.reserve(std::min(listed, kMaxListedRejections));
  std::size_t fronts = 0;
  for (const WorkerState& worker : workers) fronts += worker.front.size();
  std::vector<explorer::FrontPoint> front;
  front.reserve(fronts);
  pool.Run(3, [&](std::size_t list, unsigned) {
    if (list == 0) {
      explorer::MergeRuns(
          RunsOf<ExplorerCandidate>(workers, &WorkerState::survivors),
          [&ranking](const ExplorerCandidate& a, const ExplorerCandidate& b) {
            return explorer::RankedBefore(a, b, ranking.ranking);
          },
          count,
          [&](std::size_t run, std::size_t at) {
            workers[run].placed[at] = result.candidates.size();
            result.candidates.push_back(workers[run].survivors[at]);
          });
    } else if (list == 1) {
      explorer::MergeRuns(
          RunsOf<RejectedCandidate>(workers, &WorkerState::listed),
          [](const RejectedCandidate& a, const RejectedCandidate& b) { return ByNumber(a, b); },
          kMaxListedRejections,
          [&](std::size_t run, std::size_t at) {
            result.rejectedCandidates.push_back(workers[run].listed[at]);
          });
    } else {
      explorer::MergeRuns(
          RunsOf<explorer::FrontPoint>(workers, &WorkerState::front),
          [](const explorer::FrontPoint& a, const explorer::FrontPoint& b) {
            return explorer::FrontBefore(a, b);
          },
          count,
          [&](std::size_t run, std::size_t at) {
            front.push_back(workers[run].front[at]);
            front.back().run = static_cast<unsigned>(run);
          });
    }
  });
  for (explorer::FrontPoint& point : front) {
    point.candidate = workers[point.run].placed[point.candidate];
  }
  explorer::MarkFrontInOrder(front, result.candidates);
}

}  // namespace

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
        state.List({verdict.candidate.number, verdict.reason}, verdict.candidate.place, perGroup);
      }
    }
  };
  WorkPool::ProgressFunction progress;
  if (watch.progress) {
    progress = [&](std::size_t done) { watch.progress(done * perGroup, count_); };
  }
  // A worker sorts its runs as soon as no group is left for it, while the
  // others finish theirs; ranked by score, only once every survivor is in.
  const bool byScore = ranking.ranking == ExplorerRanking::Score;
  const WorkPool::FinishFunction sortRuns = [&](unsigned worker) {
    if (!byScore) SortRuns(workers[worker], ranking, {});
  };
  ExplorerResult result;
  result.evaluated = pool.Run(GroupCount(), run, progress, watch.stop, sortRuns) * perGroup;
  result.stopped = result.evaluated < count_;
  for (const WorkerState& worker : workers) {
    for (std::size_t i = 0; i < kRejectionCount; ++i) result.rejected[i] += worker.rejected[i];
  }
  if (byScore) {
    const explorer::ScoreMinima minima =
        explorer::MinimaOf(RunsOf<ExplorerCandidate>(workers, &WorkerState::survivors));
    pool.Run(workers.size(),
             [&](std::size_t worker, unsigned) { SortRuns(workers[worker], ranking, minima); });
  }
  MergeWorkers(pool, workers, ranking, result);
  if (!result.candidates.empty()) {
    result.lossBudgetW = LossBudgetW(ranking, result.candidates.front().figures);
  } else if (ranking.lossBudgetW) {
    result.lossBudgetW = ranking.lossBudgetW;
  }
  return result;
}

}  // namespace flyback
