// Chart files of large hierarchies, written as the editor's save lays them
// out (four more blanks at each nesting level), for the benchmarks that open
// and edit them:
//   wideDecompositionFile(n)  a top chart "Wide" of n decomposed states on a
//                             grid, chained by n - 1 transitions, each state
//                             refined by a sub-chart of two states and one
//                             transition; n + 1 windows, all Visible
//   halvedDecompositionFile(n) a top chart "Halves" of two decomposed states,
//                             H0 and H1, each refined by a wide decomposition
//                             of n / 2 sub-charts (states and transitions as
//                             above; the first half's names begin with W, P,
//                             Q, the second's with X, Y, Z): n + 3 windows,
//                             all Visible, half of them below H0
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

// The names of a wide decomposition's states: its top chart's (which name
// their sub-charts) and the two of each sub-chart, each a letter and a number.
struct WideNames {
    std::string top = "W";
    std::string first = "P";
    std::string second = "Q";
};

// A wide decomposition of the chart: n decomposed states on a grid, chained
// by n - 1 transitions, each refined by a sub-chart of two states and one
// transition.
inline Lines wideDecomposition(const std::string& chart, const WideNames& names, int n,
                               const Lines& localVariables) {
    constexpr int kColumns = 50;
    Lines states;
    Lines trans;
    for (int i = 0; i < n; ++i) {
        states.push_back(stateLine(names.top + numbered(i), true, 20 + (i % kColumns) * 150,
                                   30 + (i / kColumns) * 110));
        if (i + 1 < n) {
            trans.push_back(lineTransition(names.top + numbered(i), names.top + numbered(i + 1), i));
        }
    }
    Lines subs;
    for (int i = 0; i < n; ++i) {
        const std::string p = names.first + numbered(i);
        const std::string q = names.second + numbered(i);
        subs.push_back(names.top + numbered(i));
        const Lines sub = chartstest::seqBlock(
            names.top + numbered(i), {stateLine(p, false, 20, 30), stateLine(q, false, 170, 30)},
            {lineTransition(p, q, i)}, {}, p);
        subs.insert(subs.end(), sub.begin(), sub.end());
    }
    return chartstest::join({{"==Dec=="},
                             indented(chartstest::seqBlock(chart, states, trans, localVariables,
                                                           names.top + numbered(0))),
                             {"==by=="},
                             indented(subs),
                             {"==EOCDec=="}});
}

inline Lines wideDecompositionFile(int n) {
    return wideDecomposition("Wide", WideNames{}, n, {"n = 0"});
}

// The two states of the halved decomposition's top chart, each refining
// (and naming) one half.
inline std::string halvedTopState(int half) { return "H" + std::to_string(half); }

inline Lines halvedDecompositionFile(int n) {
    const std::string h0 = halvedTopState(0);
    const std::string h1 = halvedTopState(1);
    const Lines top = chartstest::seqBlock(
        "Halves", {stateLine(h0, true, 20, 30), stateLine(h1, true, 170, 30)},
        {lineTransition(h0, h1, 0)}, {}, h0);
    return chartstest::join({{"==Dec=="},
                             indented(top),
                             {"==by==", "    " + h0},
                             indented(wideDecomposition(h0, WideNames{}, n / 2, {})),
                             {"    " + h1},
                             indented(wideDecomposition(h1, WideNames{"X", "Y", "Z"}, n - n / 2, {})),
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
