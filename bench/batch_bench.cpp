// flyback-calc --batch in-process: two thousand designs read, played with
// their winding sheets on all processors and written as one JSON line each;
// the same lines one after another on one thread, as one core of the batch
// takes them (read, played, written); and one outcome line written alone,
// the share of the JSON writer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calculator.h"
#include "calculator_options.h"
#include "calculator_output.h"
#include "design_session.h"
#include "json_document.h"

namespace flyback::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kDesigns = 2000;

// The start-up RCC and PWM designs on E 19/8/5 in N87, one line each, with
// main output voltages and currents of many digits, as scripts write them.
std::string BatchText(const std::filesystem::path& folder) {
  std::vector<Json> designs;
  for (const char* mode : {"rcc", "pwm"}) {
    const std::string path = (folder / (std::string(mode) + ".flyback.json")).string();
    std::ostringstream out, err;
    RunCalculator({"--mode", mode, "--set", "Form1.Edit16=EE19", "--material", "N87",
                   "--winding-sheet", "--save-design", path},
                  out, err);
    std::ifstream file(path);
    designs.push_back(Json::parse(file));
  }
  std::string text;
  for (int i = 0; i < kDesigns; ++i) {
    Json design = designs[static_cast<std::size_t>(i % 2)];
    design["outputs"][0]["voltageV"] = std::to_string(3.0 + (i % 97) * 0.173);
    design["outputs"][0]["currentA"] = std::to_string(0.5 + (i % 89) * 0.0217);
    text += JsonDocumentText(design, JsonLayout::OneLine);
  }
  return text;
}

void BM_Batch(benchmark::State& state) {
  char pattern[] = "/tmp/flyback-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  const std::string batch = (folder / "designs.ndjson").string();
  std::ofstream(batch) << BatchText(folder);
  for (auto _ : state) {
    std::ostringstream out, err;
    RunCalculator({"--batch", batch, "--winding-sheet", "--now", "2008-03-09T14:05:07"}, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * kDesigns);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The batch's lines on one thread, each as a worker of the batch takes it:
// the line read as a design file, played with its sheet and written as its
// outcome line.
void BM_BatchOneCore(benchmark::State& state) {
  char pattern[] = "/tmp/flyback-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  std::vector<std::string> lines;
  std::istringstream text(BatchText(folder));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::filesystem::remove_all(folder);
  std::ostringstream out, err;
  const CommandLine command = ParseCommandLine(
      {"--batch", "designs.ndjson", "--winding-sheet", "--now", "2008-03-09T14:05:07"}, out, err);
  const GivenOptions& given = command.request->given;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& line = lines[next];
    next = (next + 1) % lines.size();
    DesignFile file = ParseRunnableDesign(line, "designs.ndjson", 1);
    const DesignOutcome outcome = PlayDesign(RequestFor(given, std::move(file)));
    benchmark::DoNotOptimize(OutcomeJson(outcome, true, true));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchOneCore);

// One outcome line of such a batch (the RCC design on E 19/8/5 in N87
// with its sheet), written again and again.
void BM_OutcomeLine(benchmark::State& state) {
  DesignRequest request;
  request.workMode = WorkMode::Rcc;
  request.now = LocalDateTime{2008, 3, 9, 14, 5, 7, 0};
  request.windingSheet = WindingSheetTexts{};
  (*request.windingSheet)[SheetOption::Material] = "N87";
  const DesignOutcome outcome = PlayDesign(request);
  for (auto _ : state) benchmark::DoNotOptimize(OutcomeJson(outcome, true, true));
}
BENCHMARK(BM_OutcomeLine);

}  // namespace
}  // namespace flyback::cli
