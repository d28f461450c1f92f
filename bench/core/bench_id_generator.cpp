// One click of "I D 生成" at its longest: ten candidates of 99 characters from
// all four classes, drawn from the system's generator. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <QString>

#include "core/id_generator.h"

namespace {

void TenCandidates(benchmark::State& state, id_generator::Classes classes) {
    for (auto _ : state) {
        for (int r = 0; r < id_generator::kRows; ++r) {
            QString candidate = id_generator::Candidate(99, classes, id_generator::SystemDraw);
            benchmark::DoNotOptimize(candidate);
        }
    }
}

void BM_TenCandidatesAllClasses(benchmark::State& state) {
    TenCandidates(state, id_generator::Classes{true, true, true, true});
}
void BM_TenCandidatesDesignClasses(benchmark::State& state) {
    TenCandidates(state, id_generator::Classes{true, true, true, false});
}

}  // namespace

BENCHMARK(BM_TenCandidatesAllClasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenCandidatesDesignClasses)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
