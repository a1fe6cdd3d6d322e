/*
 * Prints a table of measured figures and turns the outcome into an exit status. AtMost and Under
 * pass their comparisons through Verdict, which remembers a miss; Main lends one Report to the
 * measuring callback and asks it at the end.
 */
#include "bench/report.h"

#include <cstdio>

#include "platform/result.h"

namespace bench {

Report::Report() {
  std::printf("%-58s %14s %14s %7s %10s\n", "figure", "value", "reference", "ratio", "limit");
}

void Report::AtMost(const std::string& figure, double value, double reference, double limit,
                    const char* unit) {
  // For example, 30 against a reference of 200 gives 0.15, which misses a limit of 0.1.
  const double ratio = value / reference;
  std::printf("%-58s %10.2f %-3s %10.2f %-3s %7.3f %6.4g %-3s  %s\n", figure.c_str(), value, unit,
              reference, unit, ratio, limit, "x", Verdict(ratio <= limit));
  std::fflush(stdout);
}

void Report::Under(const std::string& figure, double value, double limit, const char* unit) {
  std::printf("%-58s %10.2f %-3s %14s %7s %6.4g %-3s  %s\n", figure.c_str(), value, unit, "", "",
              limit, unit, Verdict(value <= limit));
  std::fflush(stdout);
}

const char* Report::Verdict(bool met) {
  // Once false it stays false, whatever later rows say.
  allMet_ &= met;
  return met ? "ok" : "MISSED";
}

int Main(int argc, char** argv, const Figures& figures) {
  constexpr int kNotMeasured = 2;
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s FOLDER\nSample profiles are made in FOLDER and kept there.\n",
                 argv[0]);
    return kNotMeasured;
  }
  try {
    Report report;
    figures(std::filesystem::absolute(argv[1]), report);
    return report.AllMet() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  } catch (const _com_error& error) {
    std::fprintf(stderr, "A call failed with 0x%x.\n", unsigned(error.Error()));
  }
  // Both handlers end here, so a run that throws after a missed row still answers 2, not 1.
  return kNotMeasured;
}

}  // namespace bench
