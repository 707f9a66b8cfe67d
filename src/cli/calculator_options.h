#pragma once
// flyback-calc's command line: the options, their help, and their meaning
// as a design request.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design_session.h"
#include "given_options.h"
#include "named_options.h"

namespace flyback::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitDesignFailure = 1;
inline constexpr int kExitUsage = 2;
// A run stopped by Ctrl+C (SIGINT), as a shell counts it: 128 + 2.
inline constexpr int kExitInterrupted = 130;
// Standard output could not be written.
inline constexpr int kExitOutputFailure = 1;

struct CalculatorRequest {
  // The one design to play, its design file (--design) read in.
  DesignRequest design;
  // What was given, for each line of a batch to take over.
  GivenOptions given;
  // --batch: one design per line of this file ("-": standard input).
  std::optional<std::string> batchFile;
  bool json = false;
};

// --list-cores [FILTER] and --list-materials: the catalogue printed, no design.
struct CatalogueListing {
  bool cores = false;
  std::string filter;
  bool materials = false;
  bool json = false;
  std::string decimalSeparator = ".";
};

// Either a request to run, a listing to print, or the exit code of a command line that ends
// without a design (help, version, a usage error) with its text written.
struct CommandLine {
  std::optional<CalculatorRequest> request;
  std::optional<CatalogueListing> listing;
  int exitCode = kExitSuccess;
};

// args: the arguments after the program's name. --core and --material are
// looked up in the catalogue (the built-in entries and the user's file) as
// the request is made; an unknown name ends the command line as a usage
// error, and the user's file's trouble is reported on `err`.
// Only the options the arguments name are built (NamedOptions), which
// parses them as all the options would.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);
// The same with the options of `named` built: NamedOptions::All() builds
// every one, as the help lists them.
CommandLine ParseCommandLineWith(const NamedOptions& named, const std::vector<std::string>& args,
                                 std::ostream& out, std::ostream& err);

// Whether `name` ("--v1", "--set") is one of ParseCommandLine's options
// that take a value, which then follows as the next argument unless it is
// written "--name=VALUE".
bool OptionTakesValue(const std::string& name);

}  // namespace flyback::cli
