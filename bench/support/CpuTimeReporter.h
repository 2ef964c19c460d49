// CpuTimeReporter: the console report of a benchmark run that also keeps
// every run's CPU time per iteration, in microseconds, so a benchmark can
// print its summary as ratios to a reference measured in the same run. CPU
// time, because the wall clock also counts whatever else the machine runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zembla::bench {

class CpuTimeReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred)
                micros_[r.benchmark_name()] = r.GetAdjustedCPUTime() * toMicros(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // The CPU time of one iteration of the named benchmark, if it ran.
    std::optional<double> micros(const std::string& name) const {
        const auto it = micros_.find(name);
        if (it == micros_.end()) return std::nullopt;
        return it->second;
    }
    const std::map<std::string, double>& all() const { return micros_; }

    // "  <what> <us> us = <ratio> x <reference>", or nothing when either is missing.
    void printRatio(const char* what, const char* reference, int nameWidth = 22) const {
        const auto a = micros(what), b = micros(reference);
        if (!a || !b) return;
        std::printf("  %-*s %8.1f us = %6.1f x %s\n", nameWidth, what, *a, *a / *b, reference);
    }

  private:
    static double toMicros(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-3;
            case benchmark::kMillisecond:
                return 1e3;
            case benchmark::kSecond:
                return 1e6;
            default:
                return 1.0;
        }
    }
    std::map<std::string, double> micros_;
};

}  // namespace zembla::bench
