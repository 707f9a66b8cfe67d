// The front of the survivors: those that no other beats in core volume and
// total loss (and, when asked, temperature rise), the Pareto-optimal set of
// multi-objective optimisation (K. Deb, "Multi-Objective Optimization Using
// Evolutionary Algorithms", Wiley 2001, section 2.4).

#include <algorithm>
#include <iterator>
#include <map>

#include "design_explorer.h"
#include "explorer_finish.h"

namespace flyback {

namespace {

using explorer::FrontPoint;

bool SameFigures(const FrontPoint& a, const FrontPoint& b) {
  return a.volume == b.volume && a.loss == b.loss && a.rise == b.rise;
}

// The least rise of the points seen, by loss: a staircase, its rise falling
// as its loss grows, of the points no other seen one beats in loss and rise.
class Staircase {
 public:
  // Some point seen has no more loss and no more rise than `point`.
  bool Covers(const FrontPoint& point) const {
    auto at = steps_.upper_bound(point.loss);
    if (at == steps_.begin()) return false;
    return std::prev(at)->second <= point.rise;
  }
  void Add(const FrontPoint& point) {
    if (Covers(point)) return;
    auto at = steps_.insert_or_assign(point.loss, point.rise).first;
    auto next = std::next(at);
    while (next != steps_.end() && next->second >= point.rise) next = steps_.erase(next);
  }

 private:
  std::map<double, double> steps_;
};

}  // namespace

namespace explorer {

FrontPoint FrontPointOf(const ExplorerCandidate& candidate, std::size_t at, bool overRise) {
  const ExplorerFigures& f = candidate.figures;
  return {f.veMm3, f.totalW, overRise ? f.temperatureRiseK : 0.0, at};
}

bool FrontBefore(const FrontPoint& a, const FrontPoint& b) {
  if (a.volume != b.volume) return a.volume < b.volume;
  if (a.loss != b.loss) return a.loss < b.loss;
  return a.rise < b.rise;
}

// Whatever beats a point comes before it in this order, and all seen before
// it have no more volume; so a point is beaten exactly when an earlier one
// of other figures has no more loss and rise. Points of equal figures are
// looked at together, before any of them is added.
void MarkFrontInOrder(const std::vector<FrontPoint>& sorted,
                      std::vector<ExplorerCandidate>& candidates) {
  Staircase seen;
  for (std::size_t first = 0; first < sorted.size();) {
    const FrontPoint& point = sorted[first];
    std::size_t end = first;
    while (end < sorted.size() && SameFigures(sorted[end], point)) ++end;
    const bool beaten = seen.Covers(point);
    for (std::size_t i = first; i < end; ++i) candidates[sorted[i].candidate].onFront = !beaten;
    seen.Add(point);
    first = end;
  }
}

// Sorted as compact records: no candidate is read in the sort.
std::vector<FrontPoint> SortedFrontPoints(const std::vector<ExplorerCandidate>& candidates,
                                          bool overRise) {
  std::vector<FrontPoint> points;
  points.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    points.push_back(FrontPointOf(candidates[i], i, overRise));
  }
  std::sort(points.begin(), points.end(), FrontBefore);
  return points;
}

}  // namespace explorer

void MarkFront(std::vector<ExplorerCandidate>& candidates, bool overRise) {
  explorer::MarkFrontInOrder(explorer::SortedFrontPoints(candidates, overRise), candidates);
}

std::vector<std::size_t> FrontOrder(const std::vector<ExplorerCandidate>& candidates) {
  std::vector<std::size_t> front;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].onFront) front.push_back(i);
  }
  std::sort(front.begin(), front.end(), [&](std::size_t a, std::size_t b) {
    const ExplorerFigures& fa = candidates[a].figures;
    const ExplorerFigures& fb = candidates[b].figures;
    if (fa.veMm3 != fb.veMm3) return fa.veMm3 < fb.veMm3;
    if (fa.totalW != fb.totalW) return fa.totalW < fb.totalW;
    return candidates[a].number < candidates[b].number;
  });
  return front;
}

}  // namespace flyback
