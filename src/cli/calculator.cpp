#include "calculator.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "batch_run.h"
#include "calculator_options.h"
#include "catalogue.h"
#include "catalogue_options.h"
#include "calculator_output.h"
#include "design_session.h"
#include "explore_run.h"

namespace flyback::cli {

namespace {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool errIsTerminal) {
  if (!args.empty() && args.front() == "explore") {
    return RunExplore({args.begin() + 1, args.end()}, out, err, errIsTerminal);
  }
  const CommandLine commandLine = ParseCommandLine(args, out, err);
  if (commandLine.listing) {
    const CatalogueListing& listing = *commandLine.listing;
    const Catalogue catalogue = Catalogue::WithUserFile(DefaultUserCatalogueFile());
    if (!catalogue.userFileMessage().empty()) {
      err << "flyback-calc: " << catalogue.userFileMessage() << "\n";
    }
    if (listing.cores) {
      WriteCoreList(catalogue, listing.filter, listing.json, listing.decimalSeparator, out);
    }
    if (listing.materials) {
      WriteMaterialList(catalogue, listing.json, listing.decimalSeparator, out);
    }
    out.flush();
    return kExitSuccess;
  }
  if (!commandLine.request) return commandLine.exitCode;
  if (commandLine.request->batchFile) {
    return RunBatch(*commandLine.request, out, err, errIsTerminal);
  }

  const DesignRequest& design = commandLine.request->design;
  const DesignOutcome outcome = PlayDesign(design);
  if (commandLine.request->json) {
    out << OutcomeJson(outcome, design.windingSheet.has_value(), false,
                       design.operatingRange.has_value(), design.specificationJson);
  } else {
    WriteOutcomeText(outcome, design.formats, out, err);
  }
  return outcome.failure ? kExitDesignFailure : kExitSuccess;
}

// The one place where whatever a run throws stops: a Failure is the
// design's or a file's and is handled where it arises, so what arrives here
// is the system's (no memory left, no thread to be had). It is said on
// `err`, and the run fails as a file that cannot be written does.
int RunCaught(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool errIsTerminal) {
  try {
    return Run(args, out, err, errIsTerminal);
  } catch (const std::bad_alloc&) {
    err << "flyback-calc: out of memory\n";
  } catch (const Failure& failure) {
    err << "flyback-calc: " << WithFullStop(failure.message()) << "\n";
  } catch (const std::exception& unexpected) {
    err << "flyback-calc: " << unexpected.what() << "\n";
  }
  return kExitDesignFailure;
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool errIsTerminal) {
  const int status = RunCaught(args, out, err, errIsTerminal);
  // Output that did not arrive (a full disk, a closed or broken pipe) is a
  // failure: a script must not take an empty report for a design.
  // The buffer is flushed even where an earlier write failed, so that the
  // write fails again and says why.
  errno = 0;
  if (out.rdbuf() != nullptr && out.rdbuf()->pubsync() != 0) out.setstate(std::ios::badbit);
  if (out) return status;
  const int error = errno;
  err << "flyback-calc: the output could not be written";
  if (error != 0) err << ": " << std::strerror(error);
  err << '\n';
  return kExitOutputFailure;
}

}  // namespace flyback::cli
