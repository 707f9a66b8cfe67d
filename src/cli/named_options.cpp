#include "named_options.h"

#include <algorithm>

namespace flyback::cli {

NamedOptions NamedOptions::Of(const std::vector<std::string>& args) {
  NamedOptions named;
  for (const std::string& arg : args) {
    if (arg.starts_with("--")) {
      std::string name = arg.substr(0, arg.find('='));
      if (name == "--help") return All();
      named.names_.push_back(std::move(name));
    } else if (arg.size() > 1 && arg[0] == '-' &&
               ((arg[1] >= 'A' && arg[1] <= 'Z') || (arg[1] >= 'a' && arg[1] <= 'z'))) {
      // "-h", or "-x" that CLI11 looks up as a short option; "-1", "-.5"
      // and "-" are values.
      return All();
    }
  }
  return named;
}

NamedOptions NamedOptions::All() {
  NamedOptions named;
  named.all_ = true;
  return named;
}

bool NamedOptions::Wants(std::string_view names) const {
  if (all_) return true;
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) return true;
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace flyback::cli
