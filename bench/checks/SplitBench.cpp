// Splitting a label's input part at its "." and "+" tokens, on texts of N
// bytes made of "a.b+" repeated: one signal or token every other byte.
#include "checks/LabelExtras.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SplitInputSigs(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    std::string text;
    text.reserve(size);
    while (text.size() < size) text += "a.b+";
    text.resize(size);
    for (auto _ : state) {
        auto pieces = qob::checks::splitInputSigs(text);
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

BENCHMARK(BM_SplitInputSigs)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
