// Time and memory.
#pragma once

#include <vector>

#include <boost/function.hpp>
#include <sys/types.h>

namespace bench {

using Work = boost::function<void()>;

/// By the wall clock.
double Milliseconds(const Work& work);
/// The median of that many runs.
double MedianMilliseconds(int runs, const Work& work);
/// `values` is not empty.
double Median(std::vector<double> values);

/// The most memory that a running process has held, in MiB.
double PeakMemory(pid_t process);
/// How many MiB more this process holds at the height of `work` than before it.
double ExtraMemory(const Work& work);

}  // namespace bench
