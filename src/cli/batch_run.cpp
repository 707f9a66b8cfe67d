#include "batch_run.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "calculator_output.h"
#include "file_reading.h"
#include "progress_bar.h"

namespace flyback::cli {

namespace {

// A line holds one design file; one longer than a design file may be is
// not kept, only counted, so that no line (a stream without line feeds)
// takes more memory than that.
constexpr std::size_t kLongestLine = kDesignFileLimitMegabytes * 1024 * 1024;

// One line of the batch: its number, and its text unless it was too long.
struct BatchLine {
  std::size_t number = 0;
  std::string text;
  bool tooLong = false;
};

// The batch file's lines in blocks, read as they are needed, so a batch of
// any length runs in the memory of one block.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Up to `count` more non-blank lines; false at the end.
  bool NextBlock(std::size_t count, std::vector<BatchLine>& lines) {
    lines.clear();
    BatchLine line;
    while (lines.size() < count && NextLine(line)) {
      line.number = ++lineNumber_;
      if (!line.tooLong && line.text.find_first_not_of(" \t\r") == std::string::npos) continue;
      lines.push_back(std::move(line));
    }
    return !lines.empty();
  }

 private:
  // Takes the bytes of a line as they come, up to the longest kept.
  static void Append(BatchLine& line, const char* start, const char* end) {
    if (line.tooLong) return;
    if (line.text.size() + static_cast<std::size_t>(end - start) > kLongestLine) {
      line.tooLong = true;
      line.text = std::string();
      return;
    }
    line.text.append(start, end);
  }

  bool NextLine(BatchLine& line) {
    line.text.clear();
    line.tooLong = false;
    for (;;) {
      const char* start = buffer_.data() + position_;
      const char* end = buffer_.data() + filled_;
      if (const void* feed = std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
        const char* at = static_cast<const char*>(feed);
        Append(line, start, at);
        position_ = static_cast<std::size_t>(at - buffer_.data()) + 1;
        return true;
      }
      Append(line, start, end);
      position_ = filled_ = 0;
      if (ended_) return !line.text.empty() || line.tooLong;
      const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
      if (got < 0) {
        if (errno == EINTR) continue;
        FailFileError(errno);
      }
      filled_ = static_cast<std::size_t>(got);
      ended_ = got == 0;
    }
  }

  int fd_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  std::size_t lineNumber_ = 0;
};

// A batch is a regular file, or a fifo (a batch written as it is read);
// anything else is refused by name, as a design file is: a folder, and a
// device (which could act when opened, or, as /dev/zero, never end).
void RequireBatchKind(const std::string& path, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) throw Failure(FailureKind::OtherFileError, path + ": is a folder");
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
    throw Failure(FailureKind::NotARegularFile, path + ": is not a regular file or a fifo");
  }
}

// Opens the batch: "-" is standard input, whatever it is; a path is looked
// at before it is opened, and what was opened once more.
int OpenBatch(const std::string& path) {
  if (path == "-") return STDIN_FILENO;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) FailPathError(errno, path);
  RequireBatchKind(path, status);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) FailPathError(errno, path);
  if (fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode))) {
    close(fd);
    RequireBatchKind(path, status);
  }
  return fd;
}

// The number of non-blank lines of a regular file, for the progress bar;
// nothing for a stream.
std::optional<std::size_t> CountDesigns(const std::string& path) {
  struct stat status {};
  if (path == "-" || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  LineReader reader(fd);
  std::vector<BatchLine> lines;
  std::size_t count = 0;
  try {
    while (reader.NextBlock(4096, lines)) count += lines.size();
  } catch (const Failure&) {
    count = 0;
  }
  close(fd);
  return count;
}

struct BatchDesign {
  const GivenOptions& given;
  std::string source;  // the batch file as the messages name it
};

// One line's outcome; `failed` is set when it is not a whole design.
std::string OutcomeOf(const BatchDesign& batch, const BatchLine& line, std::atomic<bool>& failed) {
  const bool withSheet = batch.given.windingSheet;
  const bool withRange = withSheet && batch.given.operatingRange.has_value();
  const bool withSpecification = withSheet && batch.given.specificationJson;
  try {
    if (line.tooLong) {
      throw Failure(FailureKind::FileTooLarge, batch.source + ", line " +
                                                   std::to_string(line.number) + ": longer than " +
                                                   std::to_string(kDesignFileLimitMegabytes) +
                                                   " MB, the most a design file holds");
    }
    DesignFile file = ParseRunnableDesign(line.text, batch.source, static_cast<int>(line.number));
    const DesignOutcome outcome = PlayDesign(RequestFor(batch.given, std::move(file)));
    if (outcome.failure) failed.store(true, std::memory_order_relaxed);
    return OutcomeJson(outcome, withSheet, true, withRange, withSpecification);
  } catch (const Failure& failure) {
    failed.store(true, std::memory_order_relaxed);
    return UnreadDesignJson(WithFullStop(failure.message()), withSheet, true, withRange,
                            withSpecification);
  }
}

}  // namespace

int RunBatch(const CalculatorRequest& request, std::ostream& out, std::ostream& err,
             bool showProgress) {
  const std::string& path = *request.batchFile;
  int fd = -1;
  try {
    fd = OpenBatch(path);
  } catch (const Failure& failure) {
    err << WithFullStop(failure.message()) << '\n';
    return kExitDesignFailure;
  }
  const BatchDesign batch{request.given, path == "-" ? "standard input" : path};
  ProgressBar bar(err, showProgress, showProgress ? CountDesigns(path) : std::nullopt);
  WorkPool pool;
  LineReader reader(fd);
  const std::size_t blockSize = 64 * pool.size();
  std::vector<BatchLine> lines;
  std::vector<std::string> outcomes;
  std::atomic<bool> failed{false};
  std::size_t before = 0;
  int status = kExitSuccess;
  try {
    while (reader.NextBlock(blockSize, lines)) {
      outcomes.assign(lines.size(), std::string());
      pool.Run(
          lines.size(),
          [&](std::size_t item, unsigned) {
            outcomes[item] = OutcomeOf(batch, lines[item], failed);
          },
          [&](std::size_t done) { bar.Show(before + done); });
      for (const std::string& outcome : outcomes) out << outcome;
      before += lines.size();
      // Outcomes that cannot be written (a full disk, a closed pipe) end the
      // batch here: the rest would be computed for nothing.
      if (!out.flush()) break;
    }
  } catch (const Failure& failure) {  // the batch file stopped being readable
    bar.Finish();
    err << WithFullStop(failure.message()) << '\n';
    status = kExitDesignFailure;
  }
  if (fd != STDIN_FILENO) close(fd);
  bar.Finish();
  if (failed.load()) status = kExitDesignFailure;
  return status;
}

}  // namespace flyback::cli
