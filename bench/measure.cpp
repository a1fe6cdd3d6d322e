/*
 * Times work with the steady clock, takes medians, and reads a process's peak memory from /proc.
 * ExtraMemory resets the kernel's peak mark, runs the work and answers the difference between two
 * readings.
 */
#include "bench/measure.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include <malloc.h>
#include <unistd.h>

namespace bench {

double Milliseconds(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double MedianMilliseconds(int runs, const Work& work) {
  std::vector<double> times;
  while (std::ssize(times) < runs) times.push_back(Milliseconds(work));
  return Median(times);
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  // With an even count this is the upper of the two middle values: 3 for 1, 2, 3, 4. For an empty
  // vector, at() throws.
  return values.at(values.size() / 2);
}

double PeakMemory(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string word; status >> word;) {
    if (double kibibytes = 0; word == "VmHWM:" && status >> kibibytes) return kibibytes / 1024;
  }
  throw std::runtime_error("The memory of a process cannot be read.");
}

double ExtraMemory(const Work& work) {
  // Freed memory that the allocator has kept would hide what `work` takes.
  malloc_trim(0);
  // Brings VmHWM down to what is resident now, or an earlier, higher peak would hide the work's.
  constexpr int kResetPeak = 5;
  if (!(std::ofstream("/proc/self/clear_refs") << kResetPeak << std::flush)) {
    throw std::runtime_error("The peak of this process's memory cannot be reset.");
  }
  const double before = PeakMemory(getpid());
  work();
  return PeakMemory(getpid()) - before;
}

}  // namespace bench
