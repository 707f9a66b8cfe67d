// A save that fails midway, through the writer's WriteFunction seam: the
// file that was there stays as it was, no temporary file is left behind,
// and the failure carries the system's error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "failure.h"
#include "report_file.h"
#include "report_folder.h"

namespace flyback {
namespace {

using hardening::ReportFolder;
using Lines = std::vector<std::string>;

// Writes `budget` bytes for real, then fails every call with `error`.
WriteFunction FailingAfter(std::size_t budget, int error) {
  auto left = std::make_shared<std::size_t>(budget);
  return [left, error](int fd, const void* data, size_t size) -> ssize_t {
    if (*left == 0) {
      errno = error;
      return -1;
    }
    const ssize_t written = ::write(fd, data, std::min(size, *left));
    if (written > 0) *left -= static_cast<std::size_t>(written);
    return written;
  };
}

const Lines kNewReport = {"            项目名称： qv10w", "主输出电压: 5V    主输出电流：2A", ""};
const std::string kOldBytes = "old report\r\nsecond line\r\n";

class InterruptedWriteTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override { hardening::UseUtf8Locale(); }
  ReportFolder folder_;
};

TEST_P(InterruptedWriteTest, LeavesTheOldFileWhole) {
  folder_.WriteBytes("qv10w.txt", kOldBytes);
  try {
    WriteReportFile(folder_.File("qv10w.txt"), kNewReport, FailingAfter(GetParam(), ENOSPC));
    ADD_FAILURE() << "the write did not fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "I/O error 28");
  }
  EXPECT_EQ(folder_.ReadBytes("qv10w.txt"), kOldBytes);
  EXPECT_EQ(folder_.Entries(), Lines{"qv10w.txt"});
}

TEST_P(InterruptedWriteTest, LeavesNoNewFile) {
  EXPECT_THROW(
      WriteReportFile(folder_.File("qv10w.txt"), kNewReport, FailingAfter(GetParam(), EIO)),
      Failure);
  EXPECT_TRUE(folder_.Entries().empty());
}

// Nothing written, one byte, inside the first line, the first line with
// its CR LF, all but the last byte.
const std::size_t kFirstLine = kNewReport[0].size() + 2;
const std::size_t kAll = JoinReportLines(kNewReport, "UTF-8").size();
INSTANTIATE_TEST_SUITE_P(FailingAfterBytes, InterruptedWriteTest,
                         ::testing::Values(0, 1, 5, kFirstLine, kFirstLine + 1, kAll - 1));

// Short writes and interrupted calls are part of writing, not failures.
TEST(ShortWrites, AreContinuedUntilEverythingIsWritten) {
  hardening::UseUtf8Locale();
  ReportFolder folder;
  auto calls = std::make_shared<int>(0);
  const WriteFunction dribble = [calls](int fd, const void* data, size_t size) -> ssize_t {
    if (++*calls % 2 == 0) {
      errno = EINTR;
      return -1;
    }
    return ::write(fd, data, std::min<size_t>(size, 3));
  };
  folder.WriteBytes("qv10w.txt", kOldBytes);
  WriteReportFile(folder.File("qv10w.txt"), kNewReport, dribble);
  EXPECT_EQ(folder.ReadBytes("qv10w.txt"), JoinReportLines(kNewReport, "UTF-8"));
  EXPECT_EQ(folder.Entries(), Lines{"qv10w.txt"});
}

}  // namespace
}  // namespace flyback
