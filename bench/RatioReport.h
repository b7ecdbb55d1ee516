#pragma once
// Runs the registered benchmarks and then prints, for each pair of a measured run and its
// reference run in the same process, both times and their ratio against a target.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Pair {
    std::string measured;  // run name, e.g. "BM_GetQuestion/1200"
    std::string reference; // e.g. "BM_BareMinimum/1200"
    double target;         // the ratio measured / reference should stay at or under
};

// A console reporter that also keeps each run's CPU time per iteration: on a machine
// busy with other work the CPU time of this process is the steadier figure.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nanoseconds; // CPU time per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanoseconds[run.benchmark_name()] =
                    run.cpu_accumulated_time * 1e9 / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

inline int runWithRatios(int argc, char** argv, const std::vector<Pair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Pair& p : pairs) {
        auto m = reporter.nanoseconds.find(p.measured);
        auto r = reporter.nanoseconds.find(p.reference);
        if (m == reporter.nanoseconds.end() || r == reporter.nanoseconds.end() || r->second <= 0)
            continue;
        double ratio = m->second / r->second;
        std::printf("%s %.1f us vs %s %.1f us (CPU): ratio %.2f (target <= %.2f) %s\n",
                    p.measured.c_str(), m->second / 1000, p.reference.c_str(), r->second / 1000,
                    ratio, p.target, ratio <= p.target ? "met" : "NOT MET");
    }
    return 0;
}

} // namespace bench
