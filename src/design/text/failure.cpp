#include "failure.h"

#include <cerrno>

#include "utf8.h"

namespace flyback {

Failure BadNumberFailure(std::string_view text) {
  std::string message = "'";
  message.append(text);
  message.append("' is not a valid floating point value");
  return Failure(FailureKind::BadNumber, message);
}

Failure ArithmeticFailure(FailureKind kind) {
  switch (kind) {
    case FailureKind::DivisionByZero:
      return Failure(kind, "Floating point division by zero");
    case FailureKind::InvalidOperation:
      return Failure(kind, "Invalid floating point operation");
    default:
      return Failure(FailureKind::Overflow, "Floating point overflow");
  }
}

void FailBadNumber(std::string_view text) { throw BadNumberFailure(text); }
void FailDivisionByZero() { throw ArithmeticFailure(FailureKind::DivisionByZero); }
void FailInvalidOperation() { throw ArithmeticFailure(FailureKind::InvalidOperation); }
void FailOverflow() { throw ArithmeticFailure(FailureKind::Overflow); }

Failure NotedFailure::AsFailure() const {
  if (kind_ == FailureKind::BadNumber) return BadNumberFailure(badText_);
  return ArithmeticFailure(kind_);
}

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

void FailNotARegularFile() { throw Failure(FailureKind::NotARegularFile, "Not a regular file"); }

void FailFileTooLarge(long long limitMegabytes) {
  throw Failure(FailureKind::FileTooLarge,
                "File larger than " + std::to_string(limitMegabytes) + " MB");
}

void FailNoPipeReader() { throw Failure(FailureKind::NoPipeReader, "No program reads the pipe"); }

std::string FileProblemText(const Failure& failure, const std::string& path,
                            long long limitMegabytes) {
  // ReadNamedFile names the path and a folder: "designs: is a folder".
  if (failure.message() == path + ": is a folder") return "这是一个文件夹";
  switch (failure.kind()) {
    case FailureKind::FileNotFound:
      return "文件不存在";
    case FailureKind::InvalidFilename:
      return "文件名无效，或它所在的文件夹不存在";
    case FailureKind::TooManyOpenFiles:
      return "打开的文件太多";
    case FailureKind::AccessDenied:
      return "没有访问权限";
    case FailureKind::NotARegularFile:
      return "不是普通文件";
    case FailureKind::FileTooLarge:
      return "文件大于 " + std::to_string(limitMegabytes) + " MB";
    case FailureKind::NoPipeReader:
      return "没有程序读取这个管道";
    default: {
      const std::string& message = failure.message();
      return "读写出错（" +
             (message.starts_with(path + ": ") ? message.substr(path.size() + 2) : message) + "）";
    }
  }
}

std::string WithFullStop(const std::string& message) {
  if (message.empty()) return message;
  const std::size_t last = utf8::LastCharacterStart(message);
  if (static_cast<unsigned char>(message[last]) > '.') return message + ".";
  return message;
}

}  // namespace flyback
