// What every benchmark program prints, and how it ends.
#pragma once

#include <filesystem>
#include <string>

#include <boost/function.hpp>

namespace bench {

/// Prints one row a figure, as soon as it is known.
class Report {
 public:
  Report();

  /// `value` may be at most `limit` times `reference`.
  void AtMost(const std::string& figure, double value, double reference, double limit,
              const char* unit = "ms");
  /// `value` may be at most `limit`.
  void Under(const std::string& figure, double value, double limit, const char* unit = "MiB");

  bool AllMet() const { return allMet_; }

 private:
  const char* Verdict(bool met);

  bool allMet_ = true;
};

using Figures = boost::function<void(const std::filesystem::path& folder, Report& report)>;

/// The body of `main`: calls `figures` with the folder that is the only argument. Answers 0 when
/// every limit was met, 1 on a miss, and 2 for bad arguments or when `figures` throws.
int Main(int argc, char** argv, const Figures& figures);

}  // namespace bench
