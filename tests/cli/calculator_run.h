#pragma once
// Runs flyback-calc in-process and keeps what it wrote.

#include <sstream>
#include <string>
#include <vector>

#include "calculator.h"

namespace flyback::cli::test {

struct CalculatorRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline CalculatorRun RunWith(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CalculatorRun run;
  run.exitCode = RunCalculator(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A fixed clock, so the report's last line is known.
inline const std::vector<std::string> kFixedClock = {"--now", "2008-03-09T14:05:07"};
inline constexpr const char* kFixedClockLine = "3/9/08 2:05:07 pm";

inline std::vector<std::string> WithFixedClock(std::vector<std::string> args) {
  args.insert(args.end(), kFixedClock.begin(), kFixedClock.end());
  return args;
}

}  // namespace flyback::cli::test
