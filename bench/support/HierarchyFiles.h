// Chart files of large hierarchies, written as the editor's save lays them
// out (four more blanks at each nesting level), for the benchmarks that open
// and edit them:
//   wideDecompositionFile(n)  a top chart "Wide" of n decomposed states on a
//                             grid, chained by n - 1 transitions, each state
//                             refined by a sub-chart of two states and one
//                             transition; n + 1 windows, all Visible
//   deepDecompositionFile(d)  d nested charts, each in a window of its own:
//                             three states chained by two transitions, the
//                             middle one refined by the next chart (the last
//                             chart's is atomic)
//   wideAndFile(k)            k charts of three states chained by two
//                             transitions, composed in parallel as repeated
//                             composition of the first part nests them,
//                             And(And(And(c1, c2), c3), ...), in one window
// Numbers in names and labels have five digits at every size, so that each
// state and transition costs the same whatever the file's size.
#pragma once

#include <string>
#include <vector>

#include "tests/charts/ChartTrees.h"

namespace benchsupport {

using Lines = std::vector<std::string>;

inline std::string numbered(int i) {
    std::string digits = std::to_string(i);
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// The lines, each with four more leading blanks.
inline Lines indented(const Lines& lines) {
    Lines out;
    out.reserve(lines.size());
    for (const std::string& line : lines) out.push_back("    " + line);
    return out;
}

// "name type x1 y1 x2 y2" for a state of the usual size at (x, y).
inline std::string stateLine(const std::string& name, bool decomposed, int x, int y) {
    return name + (decomposed ? " Decomposed " : " Atomic ") + std::to_string(x) + " " +
           std::to_string(y) + " " + std::to_string(x + 102) + " " + std::to_string(y + 42);
}

// A labelled line between two states, its label right of the line.
inline std::string lineTransition(const std::string& from, const std::string& to, int i) {
    return from + " " + to + " go" + numbered(i) + "%20/%20out" + numbered(i) + " 1 RightofLn";
}

// A sequential chart of three states in a row at height y, the first the
// default, chained by two transitions; the middle one decomposed when asked.
inline Lines threeStateChart(const std::string& chart, const std::string& a, const std::string& b,
                             const std::string& c, bool middleDecomposed, int i, int y) {
    return chartstest::seqBlock(
        chart, {stateLine(a, false, 20, y), stateLine(b, middleDecomposed, 170, y),
                stateLine(c, false, 320, y)},
        {lineTransition(a, b, i), lineTransition(b, c, i)}, {}, a);
}

// The state names of the wide decomposition: the top chart's i-th state
// (which names its sub-chart) and that sub-chart's two states.
inline std::string wideTopState(int i) { return "W" + numbered(i); }
inline std::string wideSubState(int i, int k) { return (k == 0 ? "P" : "Q") + numbered(i); }

inline Lines wideDecompositionFile(int n) {
    constexpr int kColumns = 50;
    Lines states;
    Lines trans;
    for (int i = 0; i < n; ++i) {
        states.push_back(stateLine(wideTopState(i), true, 20 + (i % kColumns) * 150,
                                   30 + (i / kColumns) * 110));
        if (i + 1 < n) trans.push_back(lineTransition(wideTopState(i), wideTopState(i + 1), i));
    }
    Lines subs;
    for (int i = 0; i < n; ++i) {
        const std::string p = wideSubState(i, 0);
        const std::string q = wideSubState(i, 1);
        subs.push_back(wideTopState(i));
        const Lines sub = chartstest::seqBlock(
            wideTopState(i), {stateLine(p, false, 20, 30), stateLine(q, false, 170, 30)},
            {lineTransition(p, q, i)}, {}, p);
        subs.insert(subs.end(), sub.begin(), sub.end());
    }
    return chartstest::join({{"==Dec=="},
                             indented(chartstest::seqBlock("Wide", states, trans, {"n = 0"},
                                                           wideTopState(0))),
                             {"==by=="},
                             indented(subs),
                             {"==EOCDec=="}});
}

// The name of the state of level k (from 0) of the deep decomposition that
// the next level refines, which is also the next level's chart name.
inline std::string deepRefined(int k) { return "B" + numbered(k); }

inline Lines deepDecompositionFile(int depth) {
    // Built from the innermost level out.
    Lines block;
    for (int k = depth - 1; k >= 0; --k) {
        const std::string chart = k == 0 ? "Deep" : deepRefined(k - 1);
        const bool refined = k + 1 < depth;
        const Lines master = threeStateChart(chart, "A" + numbered(k), deepRefined(k),
                                             "C" + numbered(k), refined, k, 30);
        if (!refined) {
            block = master;
            continue;
        }
        block = chartstest::join({{"==Dec=="},
                                  indented(master),
                                  {"==by==", "    " + deepRefined(k)},
                                  indented(block),
                                  {"==EOCDec=="}});
    }
    return block;
}

// The name of the i-th part (from 1) of the wide And.
inline std::string andPart(int i) { return "K" + numbered(i); }

inline Lines wideAndFile(int parts) {
    auto part = [](int i) {
        return threeStateChart(andPart(i), "X" + numbered(i), "Y" + numbered(i),
                               "Z" + numbered(i), false, i, 30 + (i - 1) * 110);
    };
    Lines block = part(1);
    for (int i = 2; i <= parts; ++i) {
        block = chartstest::join(
            {{"==And=="}, indented(block), {"======="}, indented(part(i)), {"==EOCAnd=="}});
    }
    return block;
}

}  // namespace benchsupport
