// Labels per second for the lexer alone and for lexing plus parsing, over
// one fixed mix of accepted and rejected labels of 5 to 30 tokens.
#include "labels/ComParse.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace qob::labels;

// Fourteen labels are marked accepted and eight rejected, and one accepted label holds bytes above
// 0x7F. Each label must lex to between 5 and 30 tokens, which mixIsValid checks.
const std::vector<std::string> kLabels = {
    // accepted
    "-a/{b,c}",
    "/{o}w:=1,v:=(x*2)",
    "-(x=1)",
    "x=a+b",
    "x=(a+b)",
    "x=(a+(b+c))",
    "a/x:=1,y:=2",
    "a/{b}x:=1",
    "a.b+c",
    "x=(7 div 2)",
    "-(x<1)+-s.y<=(u-(v mod 3))/{p,q}z:=0",
    "door.-locked+speed>=(limit-(margin*2))/{open,beep}count:=(count+1)",
    "start/{motorOn,lampOn}",
    "caf\xC3\xA9.t>=12/\xC3\xA9t\xC3\xA9:=(t mod 60)",
    // rejected
    "x=(a+b+c)",
    "/x:=a+b",
    "a/{b},x:=1",
    "a/{b},",
    "a/b/c",
    "tick.tock/{bell}x:=(y+z+w)",
    "-x=1.y=2/{a,b}",
    "a.b.c.d+e+f/{g,h}i:=1,j:=2,/",
};

// Runs before any timing and stops the benchmark with an error at the first label whose token
// count is out of range.
bool mixIsValid(benchmark::State& state) {
    for (const std::string& label : kLabels) {
        std::size_t n = lexer(label).size();
        if (n < 5 || n > 30) {
            state.SkipWithError(("label outside 5 to 30 tokens: " + label).c_str());
            return false;
        }
    }
    return true;
}

void BM_LexLabels(benchmark::State& state) {
    if (!mixIsValid(state)) return;
    for (auto _ : state) {
        for (const std::string& label : kLabels) benchmark::DoNotOptimize(lexer(label));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLabels.size()));
}
BENCHMARK(BM_LexLabels);

void BM_ParseLabels(benchmark::State& state) {
    if (!mixIsValid(state)) return;
    std::size_t accepted = 0;
    for (auto _ : state) {
        for (const std::string& label : kLabels) {
            E<Comd> result = runParse(label);
            // The count sums over all iterations, and the counter below divides it by them to give
            // the accepted labels per pass over the mix.
            accepted += result.isOk();
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLabels.size()));
    state.counters["accepted"] = static_cast<double>(accepted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseLabels);

}  // namespace

