// How fast the windows start, against a bare Qt window: the time from the
// end of the splash's sleep until the input window has
// painted and the event loop is idle, the processor time the process took
// in that span, and the resident memory, the threads and the faces opened
// at that moment. The yardstick is a bare QWidget with 40 controls
// (labels, edits, buttons, check boxes, radio buttons and group boxes with
// Chinese and Latin captions in the toolkit's default font), timed from
// the end of its QApplication's making, the same moment of start-up.
//
//   window_start_bench designer [--splash MS]   (the program's own start, 3000 ms splash)
//   window_start_bench bare
//
// Run under X (Xvfb, script/bench): one line of figures, key=value, the
// heap's bytes in use and free among them. For looking into the memory:
//   WINDOW_START_SMAPS=1         the 20 mappings that hold the most
//   WINDOW_START_FONT_PAGES=1    the resident runs of each font file (kB offsets)
//   WINDOW_START_SMAPS_COPY=F    /proc/self/smaps copied into F
//   WINDOW_START_EXIT_AT_IDLE=1  ends at once, all still held (a heap profiler's
//                                last snapshot; script/start_order)

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>

#include "font_configuration.h"
#include "input_window.h"
#include "program_windows.h"
#include "startup.h"
#include "toolkit_language.h"

namespace {

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long StatusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == name) {
      long value = 0;
      status >> value;
      return value;
    }
  }
  return -1;
}

// The font files the process holds mapped.
int FontFilesMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line, last;
  int count = 0;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find('/');
    if (path == std::string::npos) continue;
    const std::string file = line.substr(path);
    if (file.find("/fonts/") == std::string::npos || file == last) continue;
    last = file;
    ++count;
  }
  return count;
}

// The mappings that hold the most resident memory (for looking into it).
void PrintLargestMappings() {
  std::ifstream smaps("/proc/self/smaps");
  std::string line, name;
  std::map<std::string, long> rss;
  while (std::getline(smaps, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < 16 && line.find(':') > 20) {
      const std::size_t path = line.find_first_of("/[", 73);
      name = path == std::string::npos ? "[anonymous]" : line.substr(path);
    } else if (line.rfind("Rss:", 0) == 0) {
      rss[name] += std::atol(line.c_str() + 4);
    }
  }
  std::multimap<long, std::string> largest;
  for (const auto& [mapping, kb] : rss) largest.insert({-kb, mapping});
  int shown = 0;
  for (const auto& [kb, mapping] : largest) {
    if (++shown > 20) break;
    std::printf("  %6ld kB %s\n", -kb, mapping.c_str());
  }
}

// The resident pages of each mapped font file, as runs of file offsets in
// kilobytes (for looking into which of its tables the process touched).
void PrintFontPages() {
  std::ifstream maps("/proc/self/maps");
  std::FILE* pagemap = std::fopen("/proc/self/pagemap", "rb");
  if (pagemap == nullptr) return;
  const long page = sysconf(_SC_PAGESIZE);
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find('/');
    if (path == std::string::npos || line.find("/fonts/", path) == std::string::npos) continue;
    unsigned long start = 0, end = 0, offset = 0;
    std::sscanf(line.c_str(), "%lx-%lx %*s %lx", &start, &end, &offset);
    std::printf("  %s (%lu kB mapped)\n   ", line.substr(path).c_str(), (end - start) / 1024);
    long runStart = -1;
    for (unsigned long address = start; address <= end; address += page) {
      std::uint64_t entry = 0;
      bool present = false;
      if (address < end && std::fseek(pagemap, address / page * 8, SEEK_SET) == 0 &&
          std::fread(&entry, 8, 1, pagemap) == 1) {
        present = (entry >> 63) & 1;
      }
      const long at = static_cast<long>((address - start + offset) / 1024);
      if (present && runStart < 0) runStart = at;
      if (!present && runStart >= 0) {
        std::printf(" %ld-%ld", runStart, at);
        runStart = -1;
      }
    }
    std::printf("\n");
  }
  std::fclose(pagemap);
}

// The threads' names, "name×count" by name.
std::string ThreadNames() {
  std::map<std::string, int> names;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* task = readdir(tasks)) {
      if (task->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      ++names[name];
    }
    closedir(tasks);
  }
  std::string text;
  for (const auto& [name, count] : names) {
    if (!text.empty()) text += ',';
    text += name + (count > 1 ? "x" + std::to_string(count) : "");
  }
  return text;
}

// Waits for `window`'s first paint, then for the event loop to be about to
// block with nothing left to do, and prints the figures.
class PaintedAndIdle : public QObject {
 public:
  PaintedAndIdle(QWidget* window, const QElapsedTimer& since, double cpuSince)
      : since_(since), cpuSince_(cpuSince) {
    window->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
              if (!painted_ || done_) return;
              done_ = true;
              const struct mallinfo2 heap = mallinfo2();
              std::printf(
                  "windowMs=%.1f cpuMs=%.1f rssMb=%.1f threads=%ld fontFiles=%d heapUsedMb=%.2f "
                  "heapFreeMb=%.2f names=%s\n",
                  since_.nsecsElapsed() / 1e6, CpuMilliseconds() - cpuSince_,
                  StatusField("VmRSS:") / 1024.0, StatusField("Threads:"), FontFilesMapped(),
                  (heap.uordblks + heap.hblkhd) / 1048576.0, heap.fordblks / 1048576.0,
                  ThreadNames().c_str());
              if (std::getenv("WINDOW_START_SMAPS")) PrintLargestMappings();
              if (std::getenv("WINDOW_START_FONT_PAGES")) PrintFontPages();
              if (const char* copy = std::getenv("WINDOW_START_SMAPS_COPY")) {
                std::ofstream(copy) << std::ifstream("/proc/self/smaps").rdbuf();
              }
              std::fflush(stdout);
              // Ends here, with everything still held, for a heap profiler's last snapshot.
              if (std::getenv("WINDOW_START_EXIT_AT_IDLE")) std::_Exit(0);
              QCoreApplication::exit(0);
            });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  const QElapsedTimer& since_;
  double cpuSince_;
  bool painted_ = false;
  bool done_ = false;
};

int Designer(int argc, char** argv, int splashMilliseconds) {
  const FontConfigurationReader fontConfiguration;
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName("io.github.quorvix.FlybackDesigner");
  InstallChineseToolkitTexts(application);
  QElapsedTimer since;
  double cpuSince = 0;
  StartupOptions options;
  options.splashMilliseconds = splashMilliseconds;
  options.runMessageLoop = false;
  options.splashEnded = [&] {
    since.start();
    cpuSince = CpuMilliseconds();
  };
  RunProgram(application, options);
  PaintedAndIdle watch(RunningProgram()->input(), since, cpuSince);
  const int code = QApplication::exec();
  EndProgram();
  return code;
}

int Bare(int argc, char** argv) {
  QApplication application(argc, argv);
  QElapsedTimer since;
  since.start();
  const double cpuSince = CpuMilliseconds();
  QWidget window;
  window.setWindowTitle("反激变压器设计");
  auto* grid = new QGridLayout(&window);
  auto* group = new QGroupBox("输出电压 Output", &window);
  auto* groupGrid = new QGridLayout(group);
  int placed = 2;  // the window and its group
  for (int row = 0; placed + 4 <= 40; ++row) {
    groupGrid->addWidget(new QLabel(QString("电压(V) %1").arg(row)), row, 0);
    groupGrid->addWidget(new QLineEdit(QString::number(row * 1.5)), row, 1);
    grid->addWidget(new QPushButton(QString("确定 %1").arg(row)), row, 1);
    grid->addWidget(row % 2 ? static_cast<QWidget*>(new QCheckBox("输出 Output"))
                            : new QRadioButton("RCC 工作模式"),
                    row, 2);
    placed += 4;
  }
  grid->addWidget(group, 0, 0, 10, 1);
  window.show();
  PaintedAndIdle watch(&window, since, cpuSince);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  int splash = 3000;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--splash") == 0) splash = std::atoi(argv[i + 1]);
  }
  if (mode == "designer") return Designer(argc, argv, splash);
  if (mode == "bare") return Bare(argc, argv);
  std::fprintf(stderr, "usage: window_start_bench designer [--splash MS] | bare\n");
  return 2;
}
