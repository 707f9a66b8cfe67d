#include "range_options.h"

#include <CLI/CLI.hpp>

namespace flyback::cli {

namespace {

bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

}  // namespace

void AddRangeOptions(CLI::App& app, const NamedOptions& named, RangeOptionTexts& texts,
                     RangeOptionHandles& handles, const char* group) {
  if (named.Wants("--operating-range")) {
    handles.operatingRange = app.add_flag("--operating-range", texts.operatingRange,
                                          "With the winding sheet: the design across its\n"
                                          "bus voltages and loads (frequency, duty, mode,\n"
                                          "currents, flux, switch voltage, losses,\n"
                                          "efficiency, rise) and the worst point of each")
                                 ->group(group);
  }
  if (named.Wants("--range-voltages")) {
    handles.busVoltages = app.add_option("--range-voltages", texts.busVoltages,
                                         "Bus voltages of the range, V, within VinMin\n"
                                         "... VinMax [five from VinMin to VinMax]")
                              ->type_name("V,V,...")
                              ->group(group);
  }
  if (!named.Wants("--range-loads")) return;
  handles.loads = app.add_option("--range-loads", texts.loads,
                                 "Loads of the range, % of full load, 5 ... 100\n"
                                 "[5,25,50,75,100]")
                      ->type_name("%,%,...")
                      ->group(group);
}

void RejectRangeOptionsAlone(const RangeOptionTexts& texts, const RangeOptionHandles& handles,
                             bool windingSheet) {
  for (const CLI::Option* list : {handles.busVoltages, handles.loads}) {
    if (Given(list) && !texts.operatingRange) {
      throw CLI::RequiresError(list->get_name(), "--operating-range");
    }
  }
  if (texts.operatingRange && !windingSheet) {
    throw CLI::RequiresError("--operating-range", "--winding-sheet");
  }
}

std::optional<OperatingRangeTexts> GivenRange(const RangeOptionTexts& texts,
                                              const RangeOptionHandles& handles) {
  if (!texts.operatingRange) return std::nullopt;
  OperatingRangeTexts range;
  if (Given(handles.busVoltages)) range.busVoltages = texts.busVoltages;
  if (Given(handles.loads)) range.loads = texts.loads;
  return range;
}

}  // namespace flyback::cli
