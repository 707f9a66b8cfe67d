#pragma once
// The one failure type of the program. Every operation that cannot go on
// (a text that does not convert, an arithmetic fault, a file error, a focus
// move the toolkit refuses) throws a Failure carrying the message that the
// failure display shows; nothing inside the core catches it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace flyback {

enum class FailureKind {
  BadNumber,
  DivisionByZero,
  InvalidOperation,
  Overflow,
  FileNotFound,
  InvalidFilename,
  TooManyOpenFiles,
  AccessDenied,
  OtherFileError,
  FocusRefused,
  Unencodable,
  NotARegularFile,
  FileTooLarge,
  NoPipeReader,
  BadDesignFile,  // a design file that is not what the format says
  BadRange,       // a range of values the design explorer cannot step through
};

class Failure : public std::runtime_error {
 public:
  Failure(FailureKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind), message_(message) {}
  FailureKind kind() const { return kind_; }
  // The whole message; what() ends at the first NUL byte, which a quoted
  // field text may hold.
  const std::string& message() const { return message_; }

 private:
  FailureKind kind_;
  std::string message_;
};

// "'%s' is not a valid floating point value", %s the whole text as given.
[[noreturn]] void FailBadNumber(std::string_view text);
Failure BadNumberFailure(std::string_view text);
// The failure of an arithmetic fault (DivisionByZero, InvalidOperation,
// Overflow) with its message; any other kind gives the overflow's.
Failure ArithmeticFailure(FailureKind kind);
[[noreturn]] void FailDivisionByZero();
[[noreturn]] void FailInvalidOperation();
[[noreturn]] void FailOverflow();
[[noreturn]] void FailFocusRefused();
// Maps an errno value onto the file-error messages.
[[noreturn]] void FailFileError(int errorNumber);
Failure FileErrorFailure(int errorNumber);
// "Not a regular file": a report is read only from a plain file, and a
// socket cannot be written as one.
[[noreturn]] void FailNotARegularFile();
// "File larger than N MB", N the limit in MiB.
[[noreturn]] void FailFileTooLarge(long long limitMegabytes);
// "No program reads the pipe": a save into a fifo that no one reads.
[[noreturn]] void FailNoPipeReader();

// What a failure of the file road on `path` found, in the windows' words and
// without the path: "这是一个文件夹", "不是普通文件", "文件大于 1 MB" (the
// limit `limitMegabytes` the file was read with), "没有访问权限", ...
std::string FileProblemText(const Failure& failure, const std::string& path,
                            long long limitMegabytes);

// A failure of a design step noted instead of thrown, for a caller that
// asks the steps not to throw (failure_roads.h): the first failure met, its
// message the same as the thrown Failure's, made only when asked for.
class NotedFailure {
 public:
  bool Noted() const { return noted_; }
  // Only while Noted().
  FailureKind Kind() const { return kind_; }
  std::string Message() const { return AsFailure().message(); }
  // The Failure the throwing road throws at the same point.
  Failure AsFailure() const;

  // An arithmetic fault; a bad text with the text as given.
  void Note(FailureKind kind) {
    noted_ = true;
    kind_ = kind;
  }
  void NoteBadNumber(std::string_view text) {
    Note(FailureKind::BadNumber);
    badText_.assign(text);
  }
  void Clear() { noted_ = false; }

 private:
  bool noted_ = false;
  FailureKind kind_ = FailureKind::BadNumber;
  std::string badText_;
};

// The failure display's text: a full stop is appended when the first byte of
// the message's last character is above '.' (46), so messages ending in a
// letter, a digit, ':' or a Chinese character get one, and those ending in
// '.', '!', ')', ',' or a blank do not. The message is UTF-8; a character of
// several bytes is judged by its lead byte.
std::string WithFullStop(const std::string& message);

}  // namespace flyback
