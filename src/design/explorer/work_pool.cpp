#include "work_pool.h"

#include <sched.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace flyback {

unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A machine of more processors than a cpu_set_t holds fails here and
  // falls back to the count of all of them.
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// glibc serves a block of at least the mmap threshold (128 KiB at first)
// from the system directly and gives it back when freed; but each such
// free raises the threshold to the block's size, and the trimming
// threshold to twice that. After one exploration has freed its survivors
// (megabytes), blocks of that size come from the arenas instead, and every
// worker's arena keeps that much free at its top, which malloc_trim does
// not give back: the process grew by megabytes with each large run. A
// fixed threshold (the same 128 KiB) stops the raising, so large blocks
// always go back to the system and each arena keeps at most the trimming
// threshold's 128 KiB free at its top.
void KeepTheMmapThreshold() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
#endif
}

}  // namespace

WorkPool::WorkPool(unsigned threads) : workers_(threads == 0 ? UsableProcessors() : threads) {
  KeepTheMmapThreshold();
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (Worker& worker : workers_) {
    if (worker.thread.joinable()) worker.thread.join();
  }
}

unsigned WorkPool::StartWorkers() {
  unsigned serving = 0;
  std::exception_ptr refused;
  for (unsigned number = 0; number < size(); ++number) {
    Worker& worker = workers_[number];
    if (!worker.serving) {
      // One that ended has let go of the mutex for good: it is joined at once.
      if (worker.thread.joinable()) worker.thread.join();
      try {
        worker.thread =
            std::thread([this, number, served = generation_] { Serve(number, served); });
      } catch (const std::system_error&) {
        // The system gives no more threads (a limit of processes or of
        // memory for their stacks): the job runs on those that serve.
        refused = std::current_exception();
        continue;
      }
      worker.serving = true;
    }
    ++serving;
  }
  if (serving == 0) std::rethrow_exception(refused);
  return serving;
}

void WorkPool::Serve(unsigned worker, std::uint64_t served) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!wake_.wait_for(lock, kIdleEnd, [&] { return quit_ || generation_ != served; })) {
      // Run starts the missing workers and raises the generation under the
      // mutex, so no job can be waiting for a worker that ends here.
      workers_[worker].serving = false;
      return;
    }
    if (quit_) return;
    served = generation_;
    lock.unlock();
    Work(worker);
    lock.lock();
    if (--busy_ == 0) finished_.notify_all();
  }
}

void WorkPool::Work(unsigned worker) {
  for (;;) {
    if (failed_.load(std::memory_order_relaxed)) return;
    if (stop_ && stop_->load(std::memory_order_relaxed)) break;
    const std::size_t item = next_.fetch_add(1, std::memory_order_relaxed);
    if (item >= count_) break;
    try {
      (*run_)(item, worker);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!error_) error_ = std::current_exception();
      failed_.store(true, std::memory_order_relaxed);
    }
    done_.fetch_add(1, std::memory_order_release);
  }
  if (!finish_ || !*finish_) return;
  try {
    (*finish_)(worker);
  } catch (...) {
    const std::lock_guard lock(mutex_);
    if (!error_) error_ = std::current_exception();
    failed_.store(true, std::memory_order_relaxed);
  }
}

std::size_t WorkPool::Run(std::size_t count, const ItemFunction& run,
                          const ProgressFunction& progress, const std::atomic<bool>* stop,
                          const FinishFunction& finish) {
  std::unique_lock lock(mutex_);
  const unsigned serving = StartWorkers();
  count_ = count;
  run_ = &run;
  finish_ = &finish;
  stop_ = stop;
  next_.store(0);
  done_.store(0);
  failed_.store(false);
  error_ = nullptr;
  busy_ = serving;
  ++generation_;
  lock.unlock();
  wake_.notify_all();
  lock.lock();
  while (!finished_.wait_for(lock, std::chrono::milliseconds(100), [&] { return busy_ == 0; })) {
    if (!progress) continue;
    lock.unlock();
    progress(done_.load(std::memory_order_acquire));
    lock.lock();
  }
  const std::size_t done = done_.load(std::memory_order_acquire);
  const std::exception_ptr error = error_;
  lock.unlock();
  if (progress) progress(done);
  if (error) std::rethrow_exception(error);
  return done;
}

}  // namespace flyback
