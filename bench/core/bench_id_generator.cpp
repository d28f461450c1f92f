// One click of "I D 生成" at its longest: ten candidates of 99 characters (all
// classes, and the three boxes checked when the dialog first opens),
// drawn from the system's generator. The floor beside it is one getrandom()
// for all the bytes ten candidates need, each byte mapped onto a character
// without bias (a byte that would bias is passed over, as the generator does).
#include <benchmark/benchmark.h>

#include <sys/random.h>
#include <QString>
#include <QStringList>

#include "core/id_generator.h"
#include "support/floor_ratio.h"

namespace {

constexpr int kLength = 99;

void TenCandidates(benchmark::State& state, id_generator::Classes classes) {
    for (auto _ : state) {
        QStringList rows = id_generator::Candidates(kLength, classes);
        benchmark::DoNotOptimize(rows);
    }
}

// The bytes of one call: on average 256 / accepted bytes a character, where
// accepted is the largest multiple of the class total within 256.
void TenCandidatesFloor(benchmark::State& state, id_generator::Classes classes) {
    const int total = id_generator::Total(classes);
    const int accepted = 256 / total * total;
    const int characters = id_generator::kRows * kLength;
    const size_t size = size_t(characters * 256 / accepted + 1);
    unsigned char bytes[2048];
    char16_t out[id_generator::kRows * kLength];
    for (auto _ : state) {
        if (getrandom(bytes, size, 0) != ssize_t(size)) state.SkipWithError("getrandom");
        int n = 0;
        for (size_t i = 0; i < size && n < characters; ++i)
            if (bytes[i] < accepted) out[n++] = char16_t(33 + bytes[i] % total);
        benchmark::DoNotOptimize(out);
    }
}

void BM_TenCandidatesAllClasses(benchmark::State& state) {
    TenCandidates(state, id_generator::Classes{true, true, true, true});
}
void BM_TenCandidatesAllClasses_floor(benchmark::State& state) {
    TenCandidatesFloor(state, id_generator::Classes{true, true, true, true});
}
void BM_TenCandidatesDefaultClasses(benchmark::State& state) {
    TenCandidates(state, id_generator::Classes{true, true, true, false});
}
void BM_TenCandidatesDefaultClasses_floor(benchmark::State& state) {
    TenCandidatesFloor(state, id_generator::Classes{true, true, true, false});
}

}   // namespace

BENCHMARK(BM_TenCandidatesAllClasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenCandidatesAllClasses_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenCandidatesDefaultClasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenCandidatesDefaultClasses_floor)->Unit(benchmark::kMicrosecond);
FLOOR_RATIO_MAIN();
