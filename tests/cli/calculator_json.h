#pragma once
// Runs flyback-calc --json in-process and reads its object.

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calculator_options.h"
#include "calculator_run.h"

namespace flyback::cli::test {

using Json = nlohmann::ordered_json;

// With the fixed clock and --json (added unless given): checks the exit code
// and that nothing went to stderr, and returns the parsed object.
inline Json RunJson(std::vector<std::string> args, int expectedExitCode = kExitSuccess) {
  args = WithFixedClock(args);
  if (std::find(args.begin(), args.end(), "--json") == args.end()) args.push_back("--json");
  const CalculatorRun run = RunWith(args);
  EXPECT_EQ(run.exitCode, expectedExitCode) << run.out;
  EXPECT_EQ(run.err, "");
  return Json::parse(run.out);
}

inline std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace flyback::cli::test
