#pragma once
// The options a command line names, so that a parser builds only those:
// CLI11 checks each option it is given against every one before it, and
// building all of flyback-calc's costs more than the design it runs.
//
// Leaving out an option the arguments do not name changes nothing CLI11
// does with them: it tells an option from a value by its form alone
// ("--name", "--name=TEXT", "-x"), never by whether the option exists, and
// an argument of an option not built is as unknown as one of no option at
// all. The exceptions build every option: the help, which lists them, and a
// short option ("-h"), which CLI11 looks up by its letter wherever it stands.

#include <string>
#include <string_view>
#include <vector>

namespace flyback::cli {

class NamedOptions {
 public:
  // The long options of `args` ("--v1" of "--v1=5" and "--v1"), and all
  // when they ask for the help or hold a short option.
  static NamedOptions Of(const std::vector<std::string>& args);
  static NamedOptions All();

  // Whether an option of these names ("--v1", "-h,--help") is to be built.
  bool Wants(std::string_view names) const;
  bool AllOfThem() const { return all_; }

 private:
  bool all_ = false;
  std::vector<std::string> names_;  // "--v1"
};

}  // namespace flyback::cli
