#pragma once
// The bobbin's pins of each winding, for the transformer specification: a
// rule that assigns them from the stack, and a text that changes them
// ("P:1-2-3,S1:6-7"). docs/winding-specification.md, "Pins", gives the rule.
//
// The pins lie in two rows: 1 ... n/2 on the primary's side, n/2 + 1 ... n
// on the secondaries' (the rows face each other across the bobbin, so the
// mains and the outputs are kept apart by its width). A winding of p parts
// is wound in series, part after part, and takes p + 1 pins: part k starts
// on the k-th of them and finishes on the next, which the next part starts
// from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flyback {

// More pins than any bobbin has.
inline constexpr int kMostPins = 200;

struct WindingParts {
  int winding = 0;  // 0 the primary, 1 ... 5 the outputs
  int parts = 1;
};

struct WindingPins {
  int winding = 0;
  std::vector<int> pins;  // parts + 1 of them, in the order the parts are wound
  bool operator==(const WindingPins&) const = default;
};

// The fewest pins a row must have: the primary's on one side, every
// secondary's on the other.
int PinsPerRowNeeded(const std::vector<WindingParts>& windings);

// The bobbin's pins when none are asked for: two rows of at least four, and
// each as long as the windings need.
int DefaultPinCount(const std::vector<WindingParts>& windings);

// The rule's pins on a bobbin of `pinCount` (even, rows long enough): the
// primary from pin 1 up; the secondaries, in the order of their outputs,
// from pin n/2 + 1 up, each after the one before.
std::vector<WindingPins> RulePins(const std::vector<WindingParts>& windings, int pinCount);

// "P", "S1" ... "S5".
std::string WindingCode(int winding);

// "1-2-3".
std::string PinsText(const std::vector<int>& pins);

// The text of the given windings' pins: "P:1-2-3,S1:6-7".
std::string PinAssignmentText(const std::vector<WindingPins>& pins);

// The windings' pins a text gives, over `rule` (the rule's pins of the same
// windings): each entry "W:a-b…" replaces that winding's pins. An entry
// that is not one (an unknown winding, a winding twice, the wrong number of
// pins, a pin that is not on the bobbin) is a problem, in Chinese, and that
// winding keeps the rule's pins.
std::vector<WindingPins> AssignPins(std::string_view text, const std::vector<WindingPins>& rule,
                                    int pinCount, std::vector<std::string>& problems);

// What a winding house would refuse or a safety test fail: a pin of two
// windings, a primary pin in the secondaries' row or a secondary's in the
// primary's. One Chinese line each.
std::vector<std::string> PinConflicts(const std::vector<WindingPins>& pins, int pinCount);

}  // namespace flyback
