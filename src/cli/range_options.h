#pragma once
// flyback-calc's options of the operating range: --operating-range, which
// adds the range to the winding sheet, and the lists of bus voltages and
// loads it is computed at.

#include <optional>
#include <string>

#include "named_options.h"
#include "operating_range.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace flyback::cli {

// What the options bind to while CLI11 parses.
struct RangeOptionTexts {
  bool operatingRange = false;
  std::string busVoltages;
  std::string loads;
};

// The options, to tell whether each was given.
struct RangeOptionHandles {
  CLI::Option* operatingRange = nullptr;
  CLI::Option* busVoltages = nullptr;
  CLI::Option* loads = nullptr;
};

// Those of them `named` asks for; the handles of the others stay null.
void AddRangeOptions(CLI::App& app, const NamedOptions& named, RangeOptionTexts& texts,
                     RangeOptionHandles& handles, const char* group);

// The lists without --operating-range, and the range without the winding
// sheet, would do nothing: a usage error (CLI::RequiresError).
void RejectRangeOptionsAlone(const RangeOptionTexts& texts, const RangeOptionHandles& handles,
                             bool windingSheet);

// The range asked for, with the lists given; nothing without --operating-range.
std::optional<OperatingRangeTexts> GivenRange(const RangeOptionTexts& texts,
                                              const RangeOptionHandles& handles);

}  // namespace flyback::cli
