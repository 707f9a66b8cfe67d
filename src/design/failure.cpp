#include "failure.h"

#include <cerrno>

namespace flyback {

void FailBadNumber(std::string_view text) {
  std::string message = "'";
  message.append(text);
  message.append("' is not a valid floating point value");
  throw Failure(FailureKind::BadNumber, message);
}

void FailDivisionByZero() {
  throw Failure(FailureKind::DivisionByZero, "Floating point division by zero");
}

void FailInvalidOperation() {
  throw Failure(FailureKind::InvalidOperation, "Invalid floating point operation");
}

void FailOverflow() { throw Failure(FailureKind::Overflow, "Floating point overflow"); }

void FailFocusRefused() {
  throw Failure(FailureKind::FocusRefused, "Cannot focus a disabled or invisible window");
}

Failure FileErrorFailure(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return Failure(FailureKind::FileNotFound, "File not found");
    case ENOTDIR:
      return Failure(FailureKind::InvalidFilename, "Invalid filename");
    case EMFILE:
    case ENFILE:
      return Failure(FailureKind::TooManyOpenFiles, "Too many open files");
    case EACCES:
    case EPERM:
    case EROFS:
      return Failure(FailureKind::AccessDenied, "File access denied");
    default:
      return Failure(FailureKind::OtherFileError, "I/O error " + std::to_string(errorNumber));
  }
}

void FailFileError(int errorNumber) { throw FileErrorFailure(errorNumber); }

std::string WithFullStop(const std::string& message) {
  if (message.empty()) return message;
  // Step back over UTF-8 continuation bytes to the lead byte of the last character.
  std::size_t last = message.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(message[last]) & 0xC0) == 0x80) --last;
  if (static_cast<unsigned char>(message[last]) > '.') return message + ".";
  return message;
}

}  // namespace flyback
