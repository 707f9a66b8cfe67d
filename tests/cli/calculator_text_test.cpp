// flyback-calc's text output and report file: the report lines on stdout,
// a failure's message on stderr, the file in CR LF lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "calculator_options.h"
#include "calculator_run.h"

namespace flyback::cli::test {
namespace {

std::string Joined(const nlohmann::json& lines, const std::string& lineEnd) {
  std::string text;
  for (const auto& line : lines) text += line.get<std::string>() + lineEnd;
  return text;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CalculatorText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The report file follows the locale's character set.
    setenv("LC_ALL", "C.UTF-8", 1);
    folder_ =
        std::filesystem::path(::testing::TempDir()) / ("flyback_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(CalculatorText, SuccessPrintsTheReportLinesAndNothingElse) {
  for (const char* mode : {"rcc", "pwm"}) {
    const CalculatorRun text = RunWith(WithFixedClock({"--mode", mode}));
    const CalculatorRun json = RunWith(WithFixedClock({"--mode", mode, "--json"}));
    EXPECT_EQ(text.exitCode, kExitSuccess);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, Joined(nlohmann::json::parse(json.out)["report"], "\n")) << mode;
  }
}

TEST_F(CalculatorText, FailureShowsTheMessageWithItsFullStopOnStderr) {
  const CalculatorRun run = RunWith({"--mode", "rcc", "--v1", " 12,5 "});
  EXPECT_EQ(run.exitCode, kExitDesignFailure);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "' 12,5 ' is not a valid floating point value.\n");
}

TEST_F(CalculatorText, ReportFileHoldsTheReportInCrLfLines) {
  const std::filesystem::path path = folder_ / "qv10w.txt";
  const CalculatorRun run =
      RunWith(WithFixedClock({"--mode", "pwm", "--report-file", path.string()}));
  ASSERT_EQ(run.exitCode, kExitSuccess) << run.err;
  std::string expected = run.out;
  for (std::size_t at = expected.find('\n'); at != std::string::npos;
       at = expected.find('\n', at + 2)) {
    expected.replace(at, 1, "\r\n");
  }
  EXPECT_EQ(FileBytes(path), expected);
  EXPECT_EQ(expected.substr(0, 14), "            \xE9\xA1");  // UTF-8, no byte-order mark
}

TEST_F(CalculatorText, ReportFileFailureExitsOneAndPrintsNoReport) {
  const std::filesystem::path path = folder_ / "missing" / "report.txt";
  const CalculatorRun run = RunWith({"--mode", "rcc", "--report-file", path.string()});
  EXPECT_EQ(run.exitCode, kExitDesignFailure);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Invalid filename.\n");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CalculatorText, FailedStepWritesNoReportFile) {
  const std::filesystem::path path = folder_ / "report.txt";
  const CalculatorRun run =
      RunWith({"--mode", "rcc", "--eff", "0", "--report-file", path.string()});
  EXPECT_EQ(run.exitCode, kExitDesignFailure);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace flyback::cli::test
