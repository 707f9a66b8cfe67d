// The design explorer on the whole built-in catalogue in 16 ferrites at 30
// switching frequencies (50 to 195 kHz), against what one design and its
// winding sheet cost on their own:
//   - BM_CandidateAlone: one candidate as flyback-calc plays it in-process,
//     a new document, the work mode's choice, the candidate's texts typed,
//     steps 1 to 3 (with the report, or without it) and the winding sheet
//     on the candidate's shape and ferrite; every iteration takes the next
//     of an even sample of the sweep's candidates, so the figure is their
//     mean cost, step failures and large windings included;
//   - BM_Sweep: the whole sweep through DesignExplorer::Explore on a pool
//     of one worker per processor, of eight and of one worker alone, real
//     time, ranked by total loss; and with the operating range, each
//     survivor also checked and ranked over the explorer's nine points.

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "design.h"
#include "design_explorer.h"
#include "stepped_texts.h"
#include "work_pool.h"

namespace flyback {
namespace {

constexpr std::size_t kMaterials = 16;
constexpr std::size_t kSampleStride = 97;  // prime: no axis of the sweep is sampled in step

// The start-up design; in RCC with a 900 V switch, so that some candidates
// survive there too.
DesignDocument Design(WorkMode mode) {
  DesignDocument design;
  design.ChooseWorkMode(mode);
  if (mode == WorkMode::Rcc) design.SetText(InputField::SwitchVoltageRating, "900");
  return design;
}

ExplorerSpace CatalogueSweep() {
  const Catalogue& catalogue = Catalogue::BuiltIn();
  ExplorerSpace space;
  space.shapes = ExplorerShapes(catalogue, {});
  space.materials = ExplorerMaterials(catalogue, {});
  space.materials.resize(kMaterials);
  space.frequencyTexts = SteppedTexts("f", "50", "195", "5", RegionalFormats{});
  return space;
}

const DesignExplorer& Explorer(WorkMode mode) {
  static const DesignExplorer rcc(Design(WorkMode::Rcc), {}, {}, CatalogueSweep());
  static const DesignExplorer pwm(Design(WorkMode::Pwm), {}, {}, CatalogueSweep());
  return mode == WorkMode::Rcc ? rcc : pwm;
}

// The same explorers with the operating range as flyback-calc explore
// --operating-range sets it.
DesignExplorer WithRange(WorkMode mode) {
  DesignExplorer explorer(Design(mode), {}, {}, CatalogueSweep());
  OperatingRangeRequest range;
  range.voltageCount = kExplorerRangeVoltageCount;
  range.loadShares.assign(kExplorerRangeLoadShares.begin(), kExplorerRangeLoadShares.end());
  explorer.UseOperatingRange(range);
  return explorer;
}

const DesignExplorer& RangeExplorer(WorkMode mode) {
  static const DesignExplorer rcc = WithRange(WorkMode::Rcc);
  static const DesignExplorer pwm = WithRange(WorkMode::Pwm);
  return mode == WorkMode::Rcc ? rcc : pwm;
}

// One candidate typed into a new document as --core, --material and --freq
// type it, stepped, and its sheet.
void PlayAlone(const DesignExplorer& explorer, std::size_t number, WorkMode mode,
               bool withReport) {
  // Built as the command line builds a run: nothing kept from the last one.
  const CandidatePlace at = explorer.PlaceOf(number);
  const CoreShape& shape = *explorer.Space().shapes[at.shape];
  const FerriteMaterial& material = *explorer.Space().materials[at.material];
  const RegionalFormats formats;
  DesignDocument document = Design(mode);
  document.SetText(InputField::CoreArea, ThreeDigitText(shape.aeMm2, "."));
  document.SetText(InputField::CorePathLength, ThreeDigitText(shape.leMm, "."));
  document.SetText(InputField::CorePermeability, ThreeDigitText(material.muI, "."));
  document.SetText(InputField::CoreName, shape.name);
  document.SetText(InputField::SwitchingFrequency, explorer.FrequencyText(at));
  try {
    if (withReport) {
      benchmark::DoNotOptimize(document.RunDesign(formats, LocalDateTime{2008, 3, 9, 14, 5, 7, 0}));
    } else {
      document.RunSteps(formats);
    }
  } catch (const Failure&) {
    return;
  }
  WindingSheetOptions options;
  options.core = &shape;
  options.material = &material;
  options.materialName = material.name;
  benchmark::DoNotOptimize(
      ComputeWindingSheet(document.Inputs(), document.State(), options, formats));
}

void BM_CandidateAlone(benchmark::State& state, WorkMode mode, bool withReport) {
  const DesignExplorer& explorer = Explorer(mode);
  std::size_t number = 0;
  for (auto _ : state) {
    PlayAlone(explorer, number, mode, withReport);
    number = (number + kSampleStride) % explorer.CandidateCount();
  }
}
BENCHMARK_CAPTURE(BM_CandidateAlone, PwmWithReport, WorkMode::Pwm, true);
BENCHMARK_CAPTURE(BM_CandidateAlone, Pwm, WorkMode::Pwm, false);
BENCHMARK_CAPTURE(BM_CandidateAlone, RccWithReport, WorkMode::Rcc, true);
BENCHMARK_CAPTURE(BM_CandidateAlone, Rcc, WorkMode::Rcc, false);

// range(0): workers, 0 for one per processor.
void BM_Sweep(benchmark::State& state, WorkMode mode, bool withRange) {
  const DesignExplorer& explorer = withRange ? RangeExplorer(mode) : Explorer(mode);
  WorkPool pool(static_cast<unsigned>(state.range(0)));
  std::size_t survivors = 0;
  for (auto _ : state) {
    const ExplorerResult result = explorer.Explore(pool, ExplorerRanking::TotalLoss);
    survivors = result.candidates.size();
  }
  // Counters would break the CSV of a run with the other benchmarks: the
  // rate of candidates and a label instead.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * explorer.CandidateCount()));
  state.SetLabel(std::to_string(pool.size()) + " workers, " + std::to_string(survivors) +
                 " survivors");
}
BENCHMARK_CAPTURE(BM_Sweep, Pwm, WorkMode::Pwm, false)
    ->Arg(1)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Sweep, Rcc, WorkMode::Rcc, false)
    ->Arg(1)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Sweep, PwmWithRange, WorkMode::Pwm, true)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Sweep, RccWithRange, WorkMode::Rcc, true)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
}  // namespace flyback
