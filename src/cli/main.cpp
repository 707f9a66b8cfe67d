// flyback-calc: the command-line calculator. All of it is in RunCalculator;
// no setlocale is needed, as the report file reads the user's character set
// with newlocale and nothing else follows the locale.

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

#include "calculator.h"

namespace {

// Standard input, output or error closed by the caller is given a stand-in
// that takes no writes (/dev/null opened for reading: a write fails with
// EBADF, as on the closed descriptor), so that no file the program opens,
// such as the report file, takes its number and receives what is printed.
void HoldStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDONLY);
  }
}

// Standard output through a buffer that keeps what a failed write did not
// take: flushing it again repeats the write, whose errno then says why the
// output could not be written.
class StandardOutputBuffer : public std::streambuf {
 public:
  StandardOutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

 protected:
  int_type overflow(int_type c) override {
    if (Drain() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain(); }

 private:
  int Drain() {
    while (pptr() > pbase()) {
      const ssize_t written =
          write(STDOUT_FILENO, pbase(), static_cast<std::size_t>(pptr() - pbase()));
      if (written < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      // What is left moves to the front.
      std::char_traits<char>::move(buffer_, pbase() + written, pptr() - pbase() - written);
      const std::ptrdiff_t left = pptr() - pbase() - written;
      setp(buffer_, buffer_ + sizeof buffer_);
      pbump(static_cast<int>(left));
    }
    return 0;
  }

  char buffer_[65536];
};

}  // namespace

int main(int argc, char** argv) {
  HoldStandardDescriptors();
  // Static, not on the stack: its 64 kB of pages are then only touched as
  // far as the output fills them (a frame of that size would be probed page
  // by page on entry, 16 page faults for a report of a few kilobytes).
  static StandardOutputBuffer buffer;
  std::ostream out(&buffer);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return flyback::cli::RunCalculator(args, out, std::cerr, isatty(STDERR_FILENO) == 1);
}
