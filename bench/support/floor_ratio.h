// Prints every figure beside its floor, as a ratio of the two measured in the
// same run. A benchmark named "<name>_floor" is the floor of "<name>" and of
// every "<name>/<arguments>"; with
// repetitions (best with --benchmark_enable_random_interleaving=true, so that
// a busy moment of the machine falls on both alike) the medians are compared.
//
// Use FLOOR_RATIO_MAIN() in place of BENCHMARK_MAIN(), or floor_ratio::Run in a
// main of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace floor_ratio {

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // Seconds per iteration, whatever unit the benchmark prints in.
            times_[name].push_back(run.real_accumulated_time / double(run.iterations));
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        static const std::string kSuffix = "_floor";
        bool any = false;
        for (const auto& [name, times] : times_) {
            if (name.size() <= kSuffix.size() ||
                name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - kSuffix.size());
            for (const auto& [figure, figureTimes] : times_) {
                if (figure != base && figure.rfind(base + "/", 0) != 0) continue;
                if (!any)
                    std::printf("\n%-34s %12s %12s %8s\n", "figure", "time", "floor", "ratio");
                any = true;
                const double t = Median(figureTimes);
                const double f = Median(times);
                std::printf("%-34s %12s %12s %7.2fx\n", figure.c_str(), Show(t).c_str(),
                            Show(f).c_str(), t / f);
            }
        }
        std::fflush(stdout);
    }

private:
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    static std::string Show(double seconds) {
        char text[32];
        if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        return text;
    }

    std::map<std::string, std::vector<double>> times_;
};

// Runs the benchmarks the command line selects and prints the ratios.
inline int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}   // namespace floor_ratio

#define FLOOR_RATIO_MAIN() \
    int main(int argc, char** argv) { return floor_ratio::Run(argc, argv); }
