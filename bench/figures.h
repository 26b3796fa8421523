#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

// How the benchmarks measure, and how they print what they found.
namespace sb::bench {

// CLOCK_MONOTONIC reads alike in every process. The processor-time clocks leave out what other programs take.
inline double Milliseconds(clockid_t clock = CLOCK_MONOTONIC) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The most that this process has had resident, in millions of bytes.
inline double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024 / 1e6;
}

// Many measurements of one thing; at least one.
class Samples {
public:
    void Add(double value) { values_.insert(std::ranges::upper_bound(values_, value), value); }

    std::size_t Count() const { return values_.size(); }
    double Mean() const { return std::reduce(values_.begin(), values_.end()) / static_cast<double>(values_.size()); }
    double Percentile(std::size_t percent) const { return values_[values_.size() * percent / 100]; }
    double Median() const { return Percentile(50); }
    double Most() const { return values_.back(); }

private:
    std::vector<double> values_;  // in order of size
};

// Prints figures, each beside its target if it has one.
class Report {
public:
    static void Heading(std::string_view text) { fmt::print("\n{}\n", text); }
    static void Note(std::string_view name, double value, std::string_view unit) { Row(name, value, unit, ""); }

    void AtMost(std::string_view name, double value, std::string_view unit, double limit) {
        Judge(name, value, unit, fmt::format("at most {}", limit), value <= limit);
    }
    void AtLeast(std::string_view name, double value, std::string_view unit, double limit) {
        Judge(name, value, unit, fmt::format("at least {}", limit), value >= limit);
    }

    int ExitStatus() const { return hasMissed_ ? 1 : 0; }

private:
    static void Row(std::string_view name, double value, std::string_view unit, std::string_view target) {
        const std::string amount = value < 100 ? fmt::format("{:.3g}", value) : fmt::format("{:.0f}", value);
        fmt::print("  {:<50}{:>7} {:<6}{}\n", name, amount, unit, target);
        std::fflush(stdout);
    }

    void Judge(std::string_view name, double value, std::string_view unit, std::string_view target, bool holds) {
        Row(name, value, unit, fmt::format("{:<14}{}", target, holds ? "ok" : "MISSED"));
        hasMissed_ |= !holds;
    }

    bool hasMissed_ = false;
};

}  // namespace sb::bench
