#include "calculator.h"

#include "calculator_options.h"
#include "calculator_output.h"
#include "design_session.h"

namespace flyback::cli {

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommandLine commandLine = ParseCommandLine(args, out, err);
  if (!commandLine.request) return commandLine.exitCode;

  const DesignOutcome outcome = PlayDesign(commandLine.request->design);
  if (commandLine.request->json) {
    out << OutcomeJson(outcome);
  } else {
    WriteOutcomeText(outcome, out, err);
  }
  out.flush();
  return outcome.failure ? kExitDesignFailure : kExitSuccess;
}

}  // namespace flyback::cli
