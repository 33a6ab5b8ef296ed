// Reading and writing agree on every file: chart files made from hand-written
// seeds (the example file, each block kind, nesting, loop codes, old
// variable blocks, Latin-1 names) or generated from random trees, and mutated
// at random, are read; whenever a
// read succeeds, the tree must be written, the lines read again into the same
// tree (but for the states' boxes, which the writer measures on the canvas)
// and written again into the same lines. A failing case names the seed of
// the generator and the case, and shows the file.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "charts/ChartFile.h"
#include "tests/charts/ChartFileGenerator.h"
#include "tests/charts/ChartTrees.h"
#include "base/Failure.h"

namespace {

using namespace qob;
using namespace chartstest;
using charts::Lines;

constexpr unsigned kSeed = 20110611;
constexpr int kCases = 6000;

EditorCell editor() { return EditorCell(QobikInfo{}); }

// Reads the lines as the open command hands them over (leading blanks
// removed), keeping the reader's debug lines out of the test output.
bool tryRead(const Lines& lines, charts::ChartRead& read, std::string& failure) {
    testing::internal::CaptureStdout();
    try {
        read = charts::readZevadOduda(editor(), unindented(lines));
    } catch (const base::UserError& e) {
        failure = e.message();
    }
    testing::internal::GetCapturedStdout();
    return failure.empty();
}

TEST(ChartFileRoundTrip, WhatReadsIsWrittenAndReadBackUnchanged) {
    const std::vector<Lines> base = seeds();
    Mutator mutator(kSeed);
    std::mt19937 rng(kSeed);
    Generator generator(rng);
    int read = 0;
    for (int n = 0; n < kCases; ++n) {
        // Seeds and generated files by turns.
        Lines file = n % 2 == 0 || n < static_cast<int>(base.size()) ? base[n % base.size()]
                                                                       : generator.file();
        // The first round reads every seed as it stands.
        const size_t mutations = n < static_cast<int>(base.size()) ? 0 : 1 + mutator.below(2);
        for (size_t m = 0; m < mutations; ++m) mutator.mutate(file);
        const std::string where = "seed " + std::to_string(kSeed) + ", case " +
                                  std::to_string(n) + ", file:\n" + shown(file);

        charts::ChartRead first;
        std::string failure;
        if (!tryRead(file, first, failure)) {
            ASSERT_NE(failure.find("Corrupted File Format"), std::string::npos)
                << failure << "\n" << where;
            ASSERT_GE(static_cast<size_t>(n), base.size()) << failure << "\n" << where;
            continue;
        }
        ++read;
        Lines written;
        try {
            written = charts::showZevadOduda(editor(), first.chart);
        } catch (const base::UserError& e) {
            FAIL() << "the tree read cannot be written: " << e.message() << "\n" << where;
        }
        charts::ChartRead second;
        ASSERT_TRUE(tryRead(written, second, failure))
            << "the file written cannot be read: " << failure << "\n" << where << "written:\n"
            << shown(written);
        ASSERT_EQ(kept(second.chart), kept(first.chart)) << where;
        ASSERT_TRUE(second.rest.empty()) << where;
        ASSERT_EQ(charts::showZevadOduda(editor(), second.chart), written) << where;
    }
    // The mutations leave enough files readable for the test to mean something.
    EXPECT_GT(read, kCases / 10) << "seed " << kSeed;
}

}  // namespace
