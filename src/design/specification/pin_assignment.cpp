#include "pin_assignment.h"

#include <algorithm>
#include <charconv>

namespace flyback {

namespace {

// Two rows of four: the smallest bobbins a mains transformer is wound on
// (EE/EF 16 to 25 bobbins carry 4 + 4 or 5 + 5 pins).
constexpr int kFewestPinsPerRow = 4;
int PinsOf(const WindingParts& winding) { return winding.parts + 1; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(Trimmed(text.substr(start, at == text.npos ? text.npos : at - start)));
    if (at == text.npos) return parts;
    start = at + 1;
  }
}

std::optional<int> WindingOfCode(std::string_view code) {
  if (code == "P" || code == "p") return 0;
  if (code == "S" || code == "s") return 1;
  if (code.size() == 2 && (code[0] == 'S' || code[0] == 's') && code[1] >= '1' && code[1] <= '5') {
    return code[1] - '0';
  }
  return std::nullopt;
}

std::optional<int> PinNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One entry "W:a-b…" against the rule's windings; a problem in `problem`.
std::optional<WindingPins> Entry(std::string_view entry, const std::vector<WindingPins>& rule,
                                 int pinCount, std::string& problem) {
  const std::size_t colon = entry.find(':');
  const std::optional<int> winding =
      colon == entry.npos ? std::nullopt : WindingOfCode(Trimmed(entry.substr(0, colon)));
  const auto ruled = std::find_if(rule.begin(), rule.end(), [&](const WindingPins& w) {
    return winding && w.winding == *winding;
  });
  if (ruled == rule.end()) {
    problem = "'" + std::string(entry) + "'不是本设计的绕组（P、S1 … S5）加引脚";
    return std::nullopt;
  }
  WindingPins pins{*winding, {}};
  for (const std::string_view pin : Split(entry.substr(colon + 1), '-')) {
    const std::optional<int> number = PinNumber(pin);
    if (!number || *number < 1 || *number > pinCount) {
      problem = "'" + std::string(entry) + "'中'" + std::string(pin) + "'不是 1 到 " +
                std::to_string(pinCount) + " 的引脚号";
      return std::nullopt;
    }
    pins.pins.push_back(*number);
  }
  if (pins.pins.size() != ruled->pins.size()) {
    problem = "'" + std::string(entry) + "'应有 " + std::to_string(ruled->pins.size()) +
              " 个引脚（" + std::to_string(ruled->pins.size() - 1) + " 段串联）";
    return std::nullopt;
  }
  return pins;
}

std::string PinName(const WindingPins& w) {
  return w.winding == 0 ? "初级" : w.winding == 1 ? "主输出" : "输出" + std::to_string(w.winding);
}

}  // namespace

int PinsPerRowNeeded(const std::vector<WindingParts>& windings) {
  int primary = 0;
  int secondaries = 0;
  for (const WindingParts& w : windings) (w.winding == 0 ? primary : secondaries) += PinsOf(w);
  return std::max(primary, secondaries);
}

int DefaultPinCount(const std::vector<WindingParts>& windings) {
  return 2 * std::max(kFewestPinsPerRow, PinsPerRowNeeded(windings));
}

std::vector<WindingPins> RulePins(const std::vector<WindingParts>& windings, int pinCount) {
  std::vector<WindingParts> ordered = windings;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const WindingParts& a, const WindingParts& b) { return a.winding < b.winding; });
  int primaryNext = 1;
  int secondaryNext = pinCount / 2 + 1;
  std::vector<WindingPins> pins;
  for (const WindingParts& w : ordered) {
    int& next = w.winding == 0 ? primaryNext : secondaryNext;
    WindingPins assigned{w.winding, {}};
    for (int k = 0; k < PinsOf(w); ++k) assigned.pins.push_back(next++);
    pins.push_back(std::move(assigned));
  }
  return pins;
}

std::string WindingCode(int winding) {
  return winding == 0 ? "P" : "S" + std::to_string(winding);
}

std::string PinsText(const std::vector<int>& pins) {
  std::string text;
  for (const int pin : pins) text += (text.empty() ? "" : "-") + std::to_string(pin);
  return text;
}

std::string PinAssignmentText(const std::vector<WindingPins>& pins) {
  std::string text;
  for (const WindingPins& w : pins) {
    text += (text.empty() ? "" : ",") + WindingCode(w.winding) + ":" + PinsText(w.pins);
  }
  return text;
}

std::vector<WindingPins> AssignPins(std::string_view text, const std::vector<WindingPins>& rule,
                                    int pinCount, std::vector<std::string>& problems) {
  std::vector<WindingPins> pins = rule;
  if (Trimmed(text).empty()) return pins;
  std::vector<int> given;
  for (const std::string_view entry : Split(text, ',')) {
    if (entry.empty()) continue;
    std::string problem;
    const std::optional<WindingPins> assigned = Entry(entry, rule, pinCount, problem);
    if (!assigned) {
      problems.push_back("引脚分配" + problem + "，该绕组按规则分配");
      continue;
    }
    if (std::find(given.begin(), given.end(), assigned->winding) != given.end()) {
      problems.push_back("引脚分配中" + PinName(*assigned) + "出现两次，取第一次");
      continue;
    }
    given.push_back(assigned->winding);
    for (WindingPins& w : pins) {
      if (w.winding == assigned->winding) w = *assigned;
    }
  }
  return pins;
}

std::vector<std::string> PinConflicts(const std::vector<WindingPins>& pins, int pinCount) {
  std::vector<std::string> conflicts;
  const int row = pinCount / 2;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const WindingPins& w = pins[i];
    for (const int pin : w.pins) {
      const bool primaryRow = pin <= row;
      if (primaryRow != (w.winding == 0)) {
        conflicts.push_back(PinName(w) + "的引脚 " + std::to_string(pin) + " 在" +
                            (primaryRow ? "初级" : "次级") +
                            "一侧：初级与次级的引脚须分在骨架两侧，以保证爬电距离");
      }
    }
    for (std::size_t j = i + 1; j < pins.size(); ++j) {
      for (const int pin : w.pins) {
        if (std::count(pins[j].pins.begin(), pins[j].pins.end(), pin) > 0) {
          conflicts.push_back("引脚 " + std::to_string(pin) + " 同时用于" + PinName(w) + "和" +
                              PinName(pins[j]));
        }
      }
    }
  }
  return conflicts;
}

}  // namespace flyback
