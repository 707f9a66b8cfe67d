#include "failure.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace flyback {
namespace {

TEST(WithFullStop, AppendsAFullStopAfterALetterDigitColonOrChineseCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"I/O error 32", "I/O error 32."},
      {"note:", "note:."},
      {"请选择工作模式", "请选择工作模式."},
      {"'' is not a valid floating point value", "'' is not a valid floating point value."},
      {"Already ends.", "Already ends."},
      {"请选择工作模式!", "请选择工作模式!"},
      {"(done)", "(done)"},
      {"a,", "a,"},
      {"trailing blank ", "trailing blank "},
      {"a-", "a-"},  // '-' is 45, below '.'
      {"a/", "a/."},  // '/' is 47
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(WithFullStop(message), shown) << message;
}

TEST(FileErrorFailure, MapsErrnoOntoTheFileMessages) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},
      {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},  {EPERM, "File access denied"},
      {EROFS, "File access denied"},   {ENOSPC, "I/O error 28"},
      {EISDIR, "I/O error 21"},
  };
  for (const auto& [error, message] : cases) EXPECT_EQ(FileErrorFailure(error).message(), message);
}

TEST(Failures, DivisionOfZeroAndOfNonZeroByZeroGiveDifferentMessages) {
  EXPECT_THROW(FailDivisionByZero(), Failure);
  try {
    FailDivisionByZero();
  } catch (const Failure& f) {
    EXPECT_EQ(f.message(), "Floating point division by zero");
  }
  try {
    FailInvalidOperation();
  } catch (const Failure& f) {
    EXPECT_EQ(f.message(), "Invalid floating point operation");
  }
  try {
    FailFocusRefused();
  } catch (const Failure& f) {
    EXPECT_EQ(WithFullStop(f.message()), "Cannot focus a disabled or invisible window.");
  }
}

}  // namespace
}  // namespace flyback
