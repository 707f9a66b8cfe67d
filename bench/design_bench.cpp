// The three steps and one whole design, on the start-up texts with the work
// mode's defaults, as a user who only presses the buttons would run them.

#include <benchmark/benchmark.h>

#include "design.h"
#include "design_window_record.h"

namespace flyback {
namespace {

using bench::DesignWindowRecord;

DesignInputs InputsFor(WorkMode mode) {
  DesignInputs inputs = StartupDesignInputs();
  inputs.workMode = mode;
  ApplyWorkModeDefaults(inputs, mode);
  return inputs;
}

// Steps 1 and 2 run once, so step 3 finds the proposed whole turns.
DesignInputs InputsAfterTurns(WorkMode mode, DesignState& designState) {
  DesignInputs inputs = InputsFor(mode);
  DesignWindowRecord window(inputs);
  const RegionalFormats formats;
  ComputePrimaryParameters(inputs, designState, formats, window);
  ComputeTurns(inputs, designState, formats, window);
  return inputs;
}

void BM_ComputePrimaryParameters(benchmark::State& state, WorkMode mode) {
  DesignInputs inputs = InputsFor(mode);
  DesignWindowRecord window(inputs);
  DesignState designState;
  const RegionalFormats formats;
  for (auto _ : state) {
    ComputePrimaryParameters(inputs, designState, formats, window);
    benchmark::DoNotOptimize(window.captions);
  }
}
BENCHMARK_CAPTURE(BM_ComputePrimaryParameters, Rcc, WorkMode::Rcc);
BENCHMARK_CAPTURE(BM_ComputePrimaryParameters, Pwm, WorkMode::Pwm);

void BM_ComputeTurns(benchmark::State& state, WorkMode mode) {
  DesignState designState;
  DesignInputs inputs = InputsAfterTurns(mode, designState);
  DesignWindowRecord window(inputs);
  const RegionalFormats formats;
  for (auto _ : state) {
    ComputeTurns(inputs, designState, formats, window);
    benchmark::DoNotOptimize(window.captions);
  }
}
BENCHMARK_CAPTURE(BM_ComputeTurns, Rcc, WorkMode::Rcc);
BENCHMARK_CAPTURE(BM_ComputeTurns, Pwm, WorkMode::Pwm);

void BM_VerifyDesign(benchmark::State& state, WorkMode mode) {
  DesignState designState;
  const DesignInputs inputs = InputsAfterTurns(mode, designState);
  const RegionalFormats formats;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VerifyDesign(inputs, designState, formats));
  }
}
BENCHMARK_CAPTURE(BM_VerifyDesign, Rcc, WorkMode::Rcc);
BENCHMARK_CAPTURE(BM_VerifyDesign, Pwm, WorkMode::Pwm);

// From the start-up texts to the report lines: the three steps with their
// captions, the date-time text and BuildReportLines.
void BM_WholeDesign(benchmark::State& state, WorkMode mode) {
  const RegionalFormats formats;
  const LocalDateTime when{2008, 3, 9, 14, 5, 7, 0};
  for (auto _ : state) {
    DesignInputs inputs = InputsFor(mode);
    DesignWindowRecord window(inputs);
    DesignState designState;
    ComputePrimaryParameters(inputs, designState, formats, window);
    ComputeTurns(inputs, designState, formats, window);
    const VerificationLabels labels = *VerifyDesign(inputs, designState, formats);
    const ReportCaptions captions{window.captions[3], labels[0], labels[1], labels[2]};
    benchmark::DoNotOptimize(
        BuildReportLines(inputs, captions, designState, FormatDateTime(when, formats), formats));
  }
}
BENCHMARK_CAPTURE(BM_WholeDesign, Rcc, WorkMode::Rcc);
BENCHMARK_CAPTURE(BM_WholeDesign, Pwm, WorkMode::Pwm);

}  // namespace
}  // namespace flyback
