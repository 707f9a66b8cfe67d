#pragma once
// Worker threads for running many independent items (the designs of a
// batch, the candidates of a search) on the processors the process may
// use. One job runs at a time: Run hands its items out in order, one at a
// time, to whichever worker is free, and returns when they are all done.
// The numbers of the design steps do not depend on the thread they run on,
// so the results do not depend on the number of workers; only their order
// of completion does, which is why each item writes its own result slot.
//
// The workers start with the first job and stay for the next one; a worker
// that has had nothing to do for kIdleEnd ends, and the next job starts it
// again. So a program that keeps a pool keeps no threads between jobs that
// are far apart, while a batch's blocks, run one after another, reuse the
// same threads.
//
// Per-thread state (a DesignDocument, a scratch buffer) is kept by the
// caller, indexed by the worker number each item is handed with.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace flyback {

// The processors this process may run on (its affinity mask, which
// `taskset` and container limits narrow), at least one.
unsigned UsableProcessors();

class WorkPool {
 public:
  using ItemFunction = std::function<void(std::size_t item, unsigned worker)>;
  using ProgressFunction = std::function<void(std::size_t done)>;
  using FinishFunction = std::function<void(unsigned worker)>;

  // How long a worker waits for the next job before it ends.
  static constexpr std::chrono::milliseconds kIdleEnd{200};

  // `threads` workers; 0: one per usable processor.
  explicit WorkPool(unsigned threads = 0);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // The workers a job runs on.
  unsigned size() const { return static_cast<unsigned>(workers_.size()); }

  // Runs run(item, worker) for every item in [0, count), worker < size().
  // While it waits, the calling thread calls progress(items done) about
  // every 100 ms, and once more at the end. Once *stop becomes true no
  // further item starts. The first exception an item throws stops the
  // handing out too and is rethrown here once the running items are done.
  // Returns the number of items that ran. Not for two threads at once.
  // Where the system starts fewer workers than size(), the job runs on
  // those it starts; where it starts none, std::system_error. With
  // `finish`, each worker that serves the job calls finish(worker) once it
  // finds no item left to start (or the stop), while the others may still
  // run theirs; not after an item threw.
  std::size_t Run(std::size_t count, const ItemFunction& run, const ProgressFunction& progress = {},
                  const std::atomic<bool>* stop = nullptr, const FinishFunction& finish = {});

 private:
  struct Worker {
    std::thread thread;
    bool serving = false;  // in Serve's loop; false once it has ended (or never started)
  };

  unsigned StartWorkers();  // with the mutex held; how many serve the job
  void Serve(unsigned worker, std::uint64_t served);
  void Work(unsigned worker);

  std::vector<Worker> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  bool quit_ = false;
  std::uint64_t generation_ = 0;  // one more for each job
  unsigned busy_ = 0;             // workers still in the job

  // The job; written under the mutex before the workers wake.
  std::size_t count_ = 0;
  const ItemFunction* run_ = nullptr;
  const FinishFunction* finish_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
  std::atomic<bool> failed_{false};
  std::exception_ptr error_;
};

}  // namespace flyback
