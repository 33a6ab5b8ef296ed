// Entry point of the benchmarks that need a real Tk (run them under xvfb-run
// when no display is set).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <iostream>

#include "tk/Tk.h"

int main(int argc, char** argv) {
    // Keep freed memory in the process. Otherwise the C library hands a large
    // case's data back to the kernel after every iteration and the next one
    // pays for fresh pages, which a small case, reusing its heap, never does;
    // the two would not be measured alike.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    if (!tk::initInterp()) {
        std::cerr << "this benchmark needs a display" << std::endl;
        return 1;
    }
    tk::exec({"wm", "withdraw", "."});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
