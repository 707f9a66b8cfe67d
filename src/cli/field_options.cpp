#include "field_options.h"

#include <variant>

namespace flyback::cli {

std::string FieldNamesHelp() {
  std::string help = "Field names for --set NAME=TEXT (as the windows name them):\n";
  for (std::size_t i = 0; i < kFieldOptionCount; ++i) {
    const EditField field = kFieldOptions[i].field;
    bool earlier = false;
    for (std::size_t j = 0; j < i; ++j) earlier = earlier || kFieldOptions[j].field == field;
    if (earlier) continue;
    std::string name(std::visit([](auto f) { return ControlName(f); }, field));
    std::string line = "  " + name + std::string(name.size() < 14 ? 14 - name.size() : 1, ' ');
    for (std::size_t j = i; j < kFieldOptionCount; ++j) {
      const FieldOption& option = kFieldOptions[j];
      if (option.field != field) continue;
      if (j != i) line += ", ";
      line += option.name;
      if (option.mode != WorkMode::None) line += option.mode == WorkMode::Rcc ? " (RCC)" : " (PWM)";
    }
    help += line + "\n";
  }
  return help;
}

}  // namespace flyback::cli
