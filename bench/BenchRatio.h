// A benchmark against its anchor, both measured in the same run: the two
// sides take turns, each repeated N times, and the fastest repetition of each
// side is compared. The time of an anchor moves a lot from one run to the
// next on a loaded machine; fastest against fastest of one run is the figure
// that load distorts least, and the benchmark prints the ratio itself so that
// nobody divides figures from different runs by hand.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace benchratio {

// The files a benchmark made for its databases, removed when it ends with
// the journal and secret files the server writes beside them: each run names
// them after its process, so nothing else would ever remove them.
class MadeFiles {
 public:
  static MadeFiles& Instance() {
    static MadeFiles files;
    return files;
  }
  void Add(const std::string& path) { paths_.push_back(path); }
  ~MadeFiles() {
    std::error_code ignored;
    for (const std::string& path : paths_)
      for (const char* suffix : {"", "-journal", "-wal", "-shm", ".secret"})
        std::filesystem::remove(path + suffix, ignored);
  }

 private:
  std::vector<std::string> paths_;
};

// A path in the temporary folder with no file at it yet, removed when the
// benchmark ends; the process number keeps benchmarks run side by side off
// each other's files.
inline std::string FreshFile(const char* name) {
  std::string path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
  std::filesystem::remove(path);
  MadeFiles::Instance().Add(path);
  return path;
}

// The part of a repetition that counts: setup before Start and teardown after
// Stop stay out of the figure.
class Stopwatch {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() { seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
  double Seconds() const { return seconds_; }

 private:
  std::chrono::steady_clock::time_point start_{};
  double seconds_ = 0;
};

struct Side {
  std::string name;
  // One repetition; false when the work went wrong (the comparison then fails).
  std::function<bool(Stopwatch&)> run;
};

struct Comparison {
  double subject = std::numeric_limits<double>::infinity();
  double anchor = std::numeric_limits<double>::infinity();
  bool ok = true;
  double Ratio() const { return subject / anchor; }
};

// Alternating which side runs first keeps the heap's state after one side
// from favouring the other.
inline Comparison Compare(int repetitions, const Side& subject, const Side& anchor) {
  Comparison result;
  for (int r = 0; r < 2 * repetitions && result.ok; ++r) {
    const bool subjectTurn = (r % 2 == 0) == (r / 2 % 2 == 0);
    Stopwatch watch;
    result.ok = (subjectTurn ? subject : anchor).run(watch);
    double& best = subjectTurn ? result.subject : result.anchor;
    best = std::min(best, watch.Seconds());
  }
  return result;
}

// Prints both sides and their ratio; the exit code for main: 0 within the
// target, 1 when a side failed, 2 over the target.
inline int Report(const char* title, int repetitions, const Side& subject, const Side& anchor, const Comparison& result,
                  double target) {
  std::printf("%s, fastest of %d\n", title, repetitions);
  if (!result.ok) {
    std::printf("  a repetition failed\n");
    return 1;
  }
  std::printf("  anchor   %-40s %10.1f ms\n", anchor.name.c_str(), result.anchor * 1e3);
  std::printf("  subject  %-40s %10.1f ms\n", subject.name.c_str(), result.subject * 1e3);
  std::printf("  ratio subject / anchor %35.3f (target <= %.2f)\n", result.Ratio(), target);
  return result.Ratio() <= target ? 0 : 2;
}

// Compares and reports in one call.
inline int Run(const char* title, int repetitions, const Side& subject, const Side& anchor, double target) {
  return Report(title, repetitions, subject, anchor, Compare(repetitions, subject, anchor), target);
}

}  // namespace benchratio
