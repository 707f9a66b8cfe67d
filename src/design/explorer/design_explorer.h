#pragma once
// The design explorer: one design tried on many core shapes, materials,
// switching frequencies and step values at once, the workable ones ranked.
//
// Each candidate is the design as the input and design windows hold it
// with a few texts typed over it, exactly as flyback-calc types them for
// `--core NAME --material NAME --freq F --duty D --gap G` (or --margin and
// --bmax in PWM): the shape's name into the transformer name, its Ae and le
// and the material's µi in three significant digits, the other texts as
// they stand in the ranges. Then the three steps run with step 2's
// proposed turns, and the winding sheet follows on that shape and
// material. The figures are taken from the state and the sheet the
// windows and the command line would have, so a candidate replayed by hand
// gives the same numbers to the last bit.
//
// A candidate survives when no step fails, the steps' results can be
// wound (and none of the steps' figures the sheet checks is negative), the
// sheet warns neither of windings with fewer turns than its least, nor of a
// ring core for a design that needs a gap, nor of a gap not above 0, nor
// of saturation, nor of switch stress (with the clamp: its peak, or a clamp
// voltage that cannot clamp), nor of an output voltage beyond its deviation
// limit, nor of a window the windings do not fit (the stack's build-up),
// nor of a core that finds no thermal balance, nor of a temperature rise
// above its limit, nor of an efficiency below its limit, and it has every
// figure the ranking needs. Otherwise it is counted under the first of
// those reasons it meets (Rejection's order). A survivor keeps the kinds of
// the sheet's other warnings (warningKinds).
//
// With the operating range (UseOperatingRange) a survivor of those checks
// is also taken across the range's bus voltages and loads: it is rejected
// for saturation, switch voltage or temperature rise where any point of
// the range crosses the limit, and its flux, switch voltage, losses and
// rise are their worst over the range (the fill stays the design's).
//
// The candidates run on a WorkPool, one DesignDocument per worker copied
// from the prepared one for each candidate; the result does not depend on
// the number of workers, as every candidate is numbered and the ranking
// breaks ties by the number.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "design_document.h"
#include "failure_roads.h"
#include "material_sheets.h"
#include "operating_range.h"
#include "regional_formats.h"
#include "winding_sheet.h"

namespace flyback {

class WorkPool;

// At most this many candidates in one space: their survivors are kept in
// memory (120 bytes each) and ten million take seconds on all processors.
inline constexpr std::size_t kMaxExplorerCandidates = 10'000'000;

// What a candidate tries. An empty text list leaves that field as the
// design has it.
struct ExplorerSpace {
  std::vector<const CoreShape*> shapes;           // at least one
  std::vector<const FerriteMaterial*> materials;  // at least one
  std::vector<std::string> frequencyTexts;        // InputField::SwitchingFrequency, kHz
  std::vector<std::string>
      dutyOrMarginTexts;  // DesignField::DutyOrMargin: RCC duty cycle, PWM margin (V)
  std::vector<std::string>
      gapOrBmaxTexts;  // DesignField::GapOrBmax: RCC air gap (mm), PWM Bmax (T)
};

// Why a candidate was left out, in the order it is checked.
enum class Rejection {
  StepFailure,        // a design step failed
  Unusable,           // the steps gave values the sheet cannot wind or check (not above 0)
  FewPrimaryTurns,    // primary turns below the sheet's least
  FewSecondaryTurns,  // a secondary's turns below the sheet's least
  Ungappable,         // a ring core, for a design that needs an air gap
  GapNotPositive,     // the air gap is not above 0
  Saturation,         // peak flux density above the limit (the sheet's flux warning)
  SwitchVoltage,      // switch voltage above 90 % of the rating
  OutputVoltage,      // an output's whole turns miss its voltage beyond the limit
  WindowFill,         // the windings do not fit the usable window
  ThermalRunaway,     // no thermal balance of the core below its Curie temperature
  TemperatureRise,    // temperature rise above its limit
  Efficiency,         // the transformer's efficiency below its limit
  Incomplete,         // the sheet lacks a figure (shape or material data missing)
};
inline constexpr std::size_t kRejectionCount = 14;

// "stepFailure", "unusable", "fewPrimaryTurns", "fewSecondaryTurns",
// "ungappable", "gapNotPositive", "saturation", "switchVoltage",
// "outputVoltage", "windowFill", "thermalRunaway", "temperatureRise",
// "efficiency", "incomplete".
std::string_view RejectionName(Rejection reason);
// "设计步骤失败", "磁饱和", ...
std::string_view RejectionCaption(Rejection reason);

// The figures a candidate is ranked by, each as the sheet or the state
// holds it: peakFluxDensityT, fill, the losses and temperatureRiseK from
// the winding sheet, switchVoltageV the switch voltage the sheet checked
// (VinMax + the clamp's voltage, or without a clamp the state's
// RccSwitchVoltage or PwmCheckSwitchVoltage), clampW the clamp's loss (0
// without one), veMm3 from the shape.
struct ExplorerFigures {
  double peakFluxDensityT = 0.0;  // T
  double switchVoltageV = 0.0;    // V
  double fill = 0.0;              // used share of the window
  double coreW = 0.0;             // W
  double copperW = 0.0;           // W
  double totalW = 0.0;            // W
  double temperatureRiseK = 0.0;  // K
  double veMm3 = 0.0;             // mm³
  double outputPowerW = 0.0;      // W, the state's LoadPower: what the outputs deliver
  double clampW = 0.0;            // W
  double supplyLossW = 0.0;       // W, totalW + clampW: what the supply loses in the two
};

// A candidate's place on each axis of the space.
struct CandidatePlace {
  std::uint32_t shape = 0, material = 0, frequency = 0, dutyOrMargin = 0, gapOrBmax = 0;
};

struct ExplorerCandidate {
  std::size_t number = 0;  // in the space's order: shapes slowest, gapOrBmax fastest
  CandidatePlace place;
  ExplorerFigures figures;
  double primaryTurns = 0.0;    // step 2's proposal
  double secondaryTurns = 0.0;  // step 2's proposal
  double score = 0.0;           // the ranking key's value (see ExplorerRanking)
  bool onFront = false;         // no other survivor beats it (MarkFront)
  bool withinBudget = false;    // total loss within the ranking's loss budget
  // The kinds of its sheet's warnings, bit 1 << WindingWarningKind (those
  // that reject a candidate never among them).
  std::uint32_t warningKinds = 0;
};

// SmallestCore: the least core volume among the survivors whose total loss
// is within the loss budget (their rise is within the sheet's limit, or
// they would not have survived), ties by the lower loss; after them the
// ones over the budget, the least loss first. The others by their key.
// SupplyLoss: the transformer's and the clamp's loss together.
enum class ExplorerRanking {
  TotalLoss,
  TemperatureRise,
  CoreVolume,
  Score,
  SmallestCore,
  SupplyLoss
};

// The loss budget unless one is given: 2 % of the output power.
inline constexpr double kDefaultLossBudgetShare = 0.02;

// Score = wL·totalW/min totalW + wT·ΔT/min ΔT + wV·Ve/min Ve, the minima
// over the survivors: 1 per term for the best in it, lower is better.
struct ScoreWeights {
  double totalLoss = 1.0;
  double temperatureRise = 1.0;
  double coreVolume = 1.0;
};

// How the survivors are ranked and their front found.
struct RankingRequest {
  RankingRequest(ExplorerRanking key = ExplorerRanking::SmallestCore,
                 ScoreWeights scoreWeights = {})
      : ranking(key), weights(scoreWeights) {}
  ExplorerRanking ranking;
  ScoreWeights weights;
  // W; empty: kDefaultLossBudgetShare of each candidate's output power.
  std::optional<double> lossBudgetW;
  bool frontOverRise = false;  // the front over the temperature rise too
};

// The budget a candidate's total loss is held against.
double LossBudgetW(const RankingRequest& request, const ExplorerFigures& figures);

// Sorted best first by the ranking's key (ExplorerCandidate::score, which
// this sets, and withinBudget); ties go to the lower total loss, then the
// lower number.
void RankCandidates(std::vector<ExplorerCandidate>& candidates, const RankingRequest& request);

// Sets onFront: the candidates that no other beats, one beating another when
// it is no worse in core volume and total loss (and, with overRise, in
// temperature rise) and better in one of them. Candidates of equal figures
// do not beat each other, so both are on the front or neither is.
void MarkFront(std::vector<ExplorerCandidate>& candidates, bool overRise = false);

// The places in `candidates` of those on the front, from the smallest core
// up (ties by the lower loss, then the lower number).
std::vector<std::size_t> FrontOrder(const std::vector<ExplorerCandidate>& candidates);

// A candidate left out, and why.
struct RejectedCandidate {
  std::size_t number = 0;
  Rejection reason = Rejection::StepFailure;
};

// The rejected candidates a result lists by number (the counts hold them
// all): enough to look through, 16 bytes each.
inline constexpr std::size_t kMaxListedRejections = 100'000;

struct ExplorerResult {
  std::vector<ExplorerCandidate> candidates;  // the survivors, best first
  std::array<std::size_t, kRejectionCount> rejected{};
  // The first kMaxListedRejections rejected candidates by number.
  std::vector<RejectedCandidate> rejectedCandidates;
  std::size_t evaluated = 0;  // candidates run (all of them unless stopped)
  bool stopped = false;       // the stop flag ended the run early
  // W, the loss budget held against; empty without survivors or a budget given.
  std::optional<double> lossBudgetW;
};

// How a run is watched: a stop flag checked before each group of
// candidates (DesignExplorer::EvaluateGroup: one shape and range values in
// every ferrite), and a progress call (candidates done, candidates in all)
// about every 100 ms on the thread that runs Explore.
struct ExplorerWatch {
  const std::atomic<bool>* stop = nullptr;
  std::function<void(std::size_t done, std::size_t total)> progress;
};

// A worker's means for DesignExplorer::EvaluateGroup, kept from one group
// to the next so that their texts' buffers are reused.
struct ExplorerScratch {
  DesignInputs inputs;
  DesignState steppedOnce;  // after the steps all the group's ferrites share
  DesignState state;        // a ferrite's, after the three steps
  WindingSheetOptions sheet;
  MaterialSheets sheets;
  NotedFailure failure;
  ParsedTexts parsed;  // the group's texts, parsed once each
};

class DesignExplorer {
 public:
  // `design`: the input and design windows' texts and modes (RCC or PWM),
  // not yet stepped; `sheet`: the winding sheet's options, whose core and
  // material each candidate sets. The shapes and materials must outlive
  // the explorer. A space without shapes or materials, or of more than
  // kMaxExplorerCandidates candidates, throws Failure (FailureKind::BadRange).
  DesignExplorer(const DesignDocument& design, const WindingSheetOptions& sheet,
                 const RegionalFormats& formats, ExplorerSpace space);

  // The design as it was handed over, and the space.
  const DesignDocument& Design() const { return design_; }
  const ExplorerSpace& Space() const { return space_; }
  std::size_t CandidateCount() const { return count_; }
  // Checks and ranks each candidate by the worst point over the range's
  // grid instead of its design point.
  void UseOperatingRange(OperatingRangeRequest request) { range_ = std::move(request); }
  const std::optional<OperatingRangeRequest>& OperatingRangeUsed() const { return range_; }
  CandidatePlace PlaceOf(std::size_t number) const;

  // The design with the candidate's texts typed, ready for the three steps.
  void Prepare(std::size_t number, DesignDocument& document) const;
  // The texts of one axis that the candidate types ("" when the design's
  // own text stands): its frequency, duty or margin, gap or Bmax.
  const std::string& FrequencyText(const CandidatePlace& place) const;
  const std::string& DutyOrMarginText(const CandidatePlace& place) const;
  const std::string& GapOrBmaxText(const CandidatePlace& place) const;

  // Every candidate on the pool's workers, ranked as asked, the front marked.
  ExplorerResult Explore(WorkPool& pool, const RankingRequest& ranking = {},
                         const ExplorerWatch& watch = {}) const;

  // One candidate on its own, in a document and sheet options of the
  // caller's that it overwrites (kept from one candidate to the next, so
  // their texts' buffers are reused): the survivor's figures, or the
  // reason it was left out.
  struct Verdict {
    bool survived = false;
    Rejection reason = Rejection::StepFailure;
    ExplorerCandidate candidate;
  };
  Verdict Evaluate(std::size_t number, DesignDocument& document, WindingSheetOptions& sheet) const;

  // The candidates in groups of one per ferrite that share everything else
  // (the shape and the range values): group g holds the numbers (s·M + m)·R
  // + r for each ferrite m, where s = g / R and r = g % R, M the ferrites
  // and R the candidates of one shape in one ferrite.
  std::size_t GroupCount() const { return count_ / space_.materials.size(); }
  // The verdicts of a group's candidates, one per ferrite in their order,
  // each exactly what Evaluate gives for its number, reached by the work
  // the ferrites share done once: step 1 (and in PWM step 2, which reads no
  // ferrite's figure), and the winding sheet's part that no ferrite changes
  // (MaterialSheets) for as long as the steps leave it standing. No
  // caption is made, and no text but the steps' turns.
  void EvaluateGroup(std::size_t group, ExplorerScratch& scratch,
                     std::vector<Verdict>& verdicts) const;

  // The winding sheet of a candidate whose steps succeed, as its replay
  // computes it (what a survivor's warnings say); a step's Failure is
  // thrown.
  WindingSheet SheetOf(std::size_t number) const;

 private:
  struct CoreTexts {
    std::string name, ae, le;
  };

  // The verdict from a candidate's sheet (`result`; the sheet the range
  // starts from is `full()`, the sheet as ComputeWindingSheet gives it).
  template <class FullSheet>
  void Judge(const WindingSheet& result, const DesignInputs& inputs, const DesignState& state,
             const WindingSheetOptions& sheet, FullSheet&& full, Verdict& verdict) const;

  DesignDocument design_;
  WindingSheetOptions sheet_;
  RegionalFormats formats_;
  ExplorerSpace space_;
  std::vector<CoreTexts> coreTexts_;  // per shape, as --core types them
  std::vector<std::string> muTexts_;  // per material, as --material types it
  // The materials by rising µi: the order a group tries them in, so that
  // those whose RCC turns round alike come one after another.
  std::vector<std::uint32_t> byPermeability_;
  std::size_t count_ = 0;
  std::optional<OperatingRangeRequest> range_;
};

// The shapes of `catalogue` whose family is one of `families` (catalogue
// keys, "etd", "pq"; all when empty) and whose Ae lies in [minAeMm2,
// maxAeMm2], in the catalogue's order; only those that their own name finds
// again (so --core NAME replays them).
std::vector<const CoreShape*> ExplorerShapes(const Catalogue& catalogue,
                                             const std::vector<std::string>& families,
                                             double minAeMm2 = 0.0, double maxAeMm2 = 1.0e300);

// The materials named (all when empty) that their own name finds again.
// A name the catalogue does not know is returned in `unknown`.
std::vector<const FerriteMaterial*> ExplorerMaterials(const Catalogue& catalogue,
                                                      const std::vector<std::string>& names,
                                                      std::vector<std::string>* unknown = nullptr);

}  // namespace flyback
