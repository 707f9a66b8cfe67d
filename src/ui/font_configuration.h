#pragma once
// Reading fontconfig's configuration ahead of the first font.

#include <thread>

// Reads fontconfig's configuration and font cache on a second thread while
// the main thread loads the platform and connects to the display, so the
// first window's fonts find them read (Qt's own reading is then at once
// done). Nothing of Qt runs on that thread. Made before the application
// object; waits for the thread when destroyed.
class FontConfigurationReader {
 public:
  FontConfigurationReader();
  ~FontConfigurationReader();
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

 private:
  std::thread reader_;
};
