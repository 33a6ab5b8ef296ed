// Chart files for tests that read many of them: hand-written seeds (the
// example file, each block kind, nesting, loop codes, old variable blocks,
// Latin-1 names), files of random trees written as the writer lays them out,
// and a mutator that changes a file at random (lines dropped, doubled,
// swapped or put in, words and characters replaced, CR line ends).
#pragma once

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "charts/ChartFile.h"
#include "tests/charts/ChartTrees.h"

namespace chartstest {

using Lines = std::vector<std::string>;

// A chart whose states stand at the edges of the range of coordinates a
// chart file may hold (10,000,000 from the origin, either way): the default
// state in one corner, a decomposed state in the opposite one, lines between
// them and a loop. Written as the writer writes it, so a save of it as
// opened gives these lines back.
inline Lines edgeOfRangeFile() {
    return seqBlock("Far",
                    {"nw Atomic -10000000 -10000000 -9999898 -9999958",
                     "se Decomposed 9999898 9999958 10000000 10000000",
                     "ne Atomic 9999898 -10000000 10000000 -9999958",
                     "sw Atomic -10000000 9999958 -9999898 10000000"},
                    {"nw se go 1 RightofLn", "se ne up 1 LeftofLn", "sw sw tick 10000 Bottom"},
                    {"n = 0"}, "nw");
}

// State boxes at, just inside and just outside the edge of that range, on
// each side, and the box Tk reports for the shape drawn for each: the shape
// goes over the box shrunk by one on every side, in order and at least one
// pixel wide and high, and its outline reaches one pixel beyond. A box three
// pixels wide and high or more is drawn as it is; a narrower or inverted one
// larger. The reader takes a box only when what is drawn for it lies within
// the range; a box it takes opens and is saved as drawn.
struct EdgeBox {
    const char* box;    // "x1 y1 x2 y2"
    const char* drawn;  // nullptr when the box itself passes the range
    bool reads;
};

inline const std::vector<EdgeBox>& edgeBoxes() {
    static const std::vector<EdgeBox> boxes = {
        // Boxes of the usual size, one edge at, just inside or just beyond
        // the range.
        {"-9999999 0 -9999899 40", "-9999999 0 -9999899 40", true},
        {"-10000000 0 -9999900 40", "-10000000 0 -9999900 40", true},
        {"-10000001 0 -9999901 40", nullptr, false},
        {"0 -9999999 100 -9999959", "0 -9999999 100 -9999959", true},
        {"0 -10000000 100 -9999960", "0 -10000000 100 -9999960", true},
        {"0 -10000001 100 -9999961", nullptr, false},
        {"9999899 0 9999999 40", "9999899 0 9999999 40", true},
        {"9999900 0 10000000 40", "9999900 0 10000000 40", true},
        {"9999901 0 10000001 40", nullptr, false},
        {"0 9999959 100 9999999", "0 9999959 100 9999999", true},
        {"0 9999960 100 10000000", "0 9999960 100 10000000", true},
        {"0 9999961 100 10000001", nullptr, false},
        // The far edge at the range: a box narrower than three pixels is
        // drawn beyond it.
        {"10000000 10000000 10000000 10000000", "9999998 9999998 10000002 10000002", false},
        {"10000000 0 10000000 40", "9999998 0 10000002 40", false},
        {"9999999 0 10000000 40", "9999998 0 10000001 40", false},
        {"9999998 0 10000000 40", "9999998 0 10000001 40", false},
        {"9999997 0 10000000 40", "9999997 0 10000000 40", true},
        {"0 10000000 100 10000000", "0 9999998 100 10000002", false},
        {"0 9999998 100 10000000", "0 9999998 100 10000001", false},
        {"0 9999997 100 10000000", "0 9999997 100 10000000", true},
        {"-10000000 0 -10000000 40", "-10000002 0 -9999998 40", false},
        {"-10000000 0 -9999999 40", "-10000001 0 -9999998 40", false},
        {"-10000000 0 -9999998 40", "-10000000 0 -9999997 40", true},
        {"0 -10000000 100 -10000000", "0 -10000002 100 -9999998", false},
        {"0 -10000000 100 -9999999", "0 -10000001 100 -9999998", false},
        {"0 -10000000 100 -9999998", "0 -10000000 100 -9999997", true},
        // Narrow boxes just inside: drawn larger, up to the range.
        {"9999998 0 9999998 40", "9999996 0 10000000 40", true},
        {"0 -9999998 100 -9999998", "0 -10000000 100 -9999996", true},
        // Inverted boxes.
        {"10000000 0 9999900 40", "9999898 0 10000002 40", false},
        {"0 -9999900 100 -10000000", "0 -10000002 100 -9999898", false},
        {"0 -9999990 100 -9999998", "0 -10000000 100 -9999988", true},
    };
    return boxes;
}

inline std::vector<Lines> seeds() {
    const Lines loops = seqBlock(
        "Loops", {"p Atomic 10 10 110 50", "q Decomposed -20 60 80 100", "r Atomic 0 0 0 0"},
        {"p p left 10111 LeftofLp", "p p top 10222 Top", "q q right 10333 RightofLp",
         "q q under 10000 Bottom", "p q a.b%20+c/{x,y}z:=1 1 LeftofLn",
         "q p -d/ 2 RightofLn", "p r e 3 None", "r p f 4"},
        {"n = 0", "m := abc", "k=-1"}, "p");
    const Lines plain = seqBlock("A", {"a Atomic 1 2 3 4", "b Atomic 5 6 7 8"},
                                 {"a b go 1 RightofLn"}, {}, "a", "Invisible");
    const Lines other = seqBlock("B", {"c Atomic 0 0 0 0"}, {}, {"v = 7"}, "c");
    const Lines sub = seqBlock("Sub", {"s Atomic 0 0 0 0"}, {"s s t 10222 Top"}, {}, "s");
    const Lines master = seqBlock(
        "M", {"m1 Atomic 0 0 0 0", "m2 Decomposed 0 0 0 0", "m3 Decomposed 0 0 0 0"},
        {"m1 m2 x 1 LeftofLn"}, {}, "m1");
    const Lines sub2 = seqBlock("Sub2", {"u Atomic 0 0 0 0"}, {}, {}, "u", "Invisible");
    const Lines latin1 = seqBlock("Caf\xE9", {"\xE9t\xE9 Atomic 0 0 0 0"},
                                  {"\xE9t\xE9 \xE9t\xE9 h\xE9 10000 Bottom"}, {"\xE0 = \xFF"},
                                  "\xE9t\xE9");
    return {
        exampleFile(),
        loops,
        join({{"==And=="}, plain, {"======="}, other, {"==EOCAnd=="}}),
        join({{"==Feedback=="}, plain, {"==signals==", "{a,b}", "==EOCFeedback=="}}),
        join({{"==Dec=="}, master, {"==by==", "m2"}, sub, {"m3"}, sub2, {"==EOCDec=="}}),
        join({{"==Feedback==", "==And==", "==Dec=="}, master, {"==by==", "m2"}, sub,
              {"==EOCDec==", "======="}, loops,
              {"==EOCAnd==", "==signals==", "{q}", "==EOCFeedback=="}}),
        // Old variable blocks where a marker is expected.
        join({{"==And=="}, plain, {"==LVars==", "x = 1", "==EOV==", "======="}, other,
              {"==EOCAnd=="}}),
        join({{"==Feedback=="}, plain, {"==EOV==", "anything", "{s}", "==EOCFeedback=="}}),
        latin1,
        // The lines a save writes after the top block.
        join({plain, {"", ""}}),
        edgeOfRangeFile(),
    };
}

// Chart files of random trees, written as the writer lays them out, with
// their texts drawn from small sets so that names meet and repeat.
class Generator {
public:
    explicit Generator(std::mt19937& rng) : rng_(rng) {}

    Lines file() {
        Lines lines;
        charts_ = 0;
        block(lines, 0);
        return lines;
    }

private:
    std::mt19937& rng_;
    int charts_ = 0;

    size_t below(size_t n) { return static_cast<size_t>(rng_() % n); }

    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[below(from.size())];
    }

    static std::string indent(size_t level) { return std::string(4 * level, ' '); }

    // Writes a chart block; gives the state names of a sequential chart.
    std::vector<std::string> block(Lines& lines, size_t level) {
        const size_t kind = level >= 3 ? 0 : below(5);
        const std::string in = indent(level);
        if (kind == 2) {
            lines.push_back(in + "==And==");
            block(lines, level + 1);
            lines.push_back(in + "=======");
            block(lines, level + 1);
            lines.push_back(in + "==EOCAnd==");
        } else if (kind == 3) {
            lines.push_back(in + "==Dec==");
            std::vector<std::string> states = sequential(lines, level + 1);
            lines.push_back(in + "==by==");
            for (size_t n = 1 + below(2); n > 0; --n) {
                // A state of the master, or now and then another name.
                lines.push_back(indent(level + 1) + (below(8) == 0 ? "z" : pick(states)));
                block(lines, level + 1);
            }
            lines.push_back(in + "==EOCDec==");
        } else if (kind == 4) {
            lines.push_back(in + "==Feedback==");
            block(lines, level + 1);
            lines.push_back(in + "==signals==");
            lines.push_back(indent(level + 1) + pick<std::string>({"{a}", "{a,b}", "", "{x y}"}));
            lines.push_back(in + "==EOCFeedback==");
        } else {
            return sequential(lines, level);
        }
        return {};
    }

    std::vector<std::string> sequential(Lines& lines, size_t level) {
        const std::string in = indent(level);
        const std::string chart = "C" + std::to_string(charts_++);
        std::vector<std::string> states;
        for (size_t n = 1 + below(3); n > 0; --n) states.push_back(chart + "s" + std::to_string(n));
        lines.push_back(in + "==Seq==");
        lines.push_back(in + chart);
        lines.push_back(in + pick(states));
        lines.push_back(in + pick<std::string>({"Visible", "Invisible"}));
        lines.push_back(in + "==States==");
        for (const std::string& st : states) {
            lines.push_back(in + st + " " + pick<std::string>({"Atomic", "Decomposed"}) + " " +
                            std::to_string(below(300)) + " -" + std::to_string(below(50)) +
                            " 400 80");
        }
        lines.push_back(in + "==Transitions==");
        for (size_t n = below(4); n > 0; --n) {
            const std::string uid = std::to_string(1 + below(3));
            std::string line = pick(states) + " " + pick(states) + " " +
                               pick<std::string>({"a", "a%20b", "x/y", "-a.b+c/{o}z:=1", "%2"});
            line += " " + pick<std::string>({uid + " LeftofLn", uid + " RightofLn", uid + " None",
                                             "10111 LeftofLp", "10222 Top", "10333 RightofLp",
                                             "10000 Bottom", uid});
            lines.push_back(in + line);
        }
        lines.push_back(in + "==LocalVariables==");
        for (size_t n = below(3); n > 0; --n) {
            lines.push_back(in + pick<std::string>({"n = 0", "m:=1", "k = -2", "v = abc", "x:=1, y:=2"}));
        }
        lines.push_back(in + "==EOCSeq==");
        return states;
    }
};

// Texts the mutations put in: markers, words of the format and characters
// the reader must judge.
inline const std::vector<std::string> kLines = {
    "==Seq==", "==And==", "==Dec==", "==Feedback==", "==EOCSeq==", "==EOCAnd==", "==EOCDec==",
    "==EOCFeedback==", "=======", "==by==", "==signals==", "==States==", "==Transitions==",
    "==LocalVariables==", "==LVars==", "==EOV==", "", "x Atomic 0 0 0 0", "a b c 1 Top",
    "n = 1", "{a}", "Visible", "a"};
inline const std::vector<std::string> kWords = {
    "Atomic", "Decomposed", "(Atomic)", "Visible", "Invisible", "(Visible)", "10111", "10222",
    "10333", "10000", "-5", "+3", "--2", "2147483648", "None", "Top", "Bottom", "LeftofLp",
    "RightofLn", "%20", "a%20b", "=", ":=", "x", "movewitha", "texta", "inchartA", "all",
    "state", "a", "b", "m2", "p", "{x}", "{x,y}", "x!", "1,2", "10000000", "-10000001"};
inline const std::string kChars = std::string(" \t\r\v\f%20=:,{}()!;_-+.az") + "\xE9\xC3\xA9\x80";

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

    void mutate(Lines& lines) {
        const size_t n = lines.size();
        switch (below(9)) {
            case 0:
                if (n > 0) lines.erase(lines.begin() + static_cast<long>(below(n)));
                break;
            case 1:
                if (n > 0) {
                    size_t i = below(n);
                    lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
                }
                break;
            case 2:
                if (n > 1) std::swap(lines[below(n)], lines[below(n)]);
                break;
            case 3:
                lines.insert(lines.begin() + static_cast<long>(below(n + 1)), pick(kLines));
                break;
            case 4:
                if (n > 0) replaceWord(lines[below(n)]);
                break;
            case 5:
                // As a line of a file saved with CR LF line ends.
                if (n > 0) lines[below(n)] += '\r';
                break;
            default:
                if (n > 0) changeCharacter(lines[below(n)]);
                break;
        }
    }

private:
    std::mt19937 rng_;

    const std::string& pick(const std::vector<std::string>& from) { return from[below(from.size())]; }

    void replaceWord(std::string& line) {
        std::vector<size_t> starts;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) starts.push_back(i);
        }
        if (starts.empty()) {
            line = pick(kWords);
            return;
        }
        size_t from = starts[below(starts.size())];
        size_t to = line.find(' ', from);
        line.replace(from, to == std::string::npos ? std::string::npos : to - from, pick(kWords));
    }

    void changeCharacter(std::string& line) {
        const char c = kChars[below(kChars.size())];
        const size_t at = below(line.size() + 1);
        switch (below(3)) {
            case 0: line.insert(line.begin() + static_cast<long>(at), c); break;
            case 1:
                if (at < line.size()) line.erase(at, 1);
                break;
            default:
                if (at < line.size()) line[at] = c;
                break;
        }
    }
};

// What the file keeps of a tree, as describe() shows it but for two fields
// the writer does not take from the tree: the states' boxes, which it
// measures on the canvas (a tree just read is not drawn, so they are written
// as 0 0 0 0), and the number of a transition at a loop side, for which it
// writes the side's code (a four-word line gets the side Top).
inline std::string kept(const ZevadOduda& tree) {
    return describeWith(tree, [](const SeqChart& s) {
        std::string out = "Seq(" + show(s.name) + " def=" + s.defstate.name + " cur=" +
                          s.curstate.name + " " + show(s.wnd.status) + " states[";
        for (const State& st : s.states) out += " " + st.name + ":" + show(st.stype);
        out += " ] trans[";
        for (const TransInfo& t : s.trans) out += " " + charts::showTransitionLine(t);
        out += " ] vars[";
        for (const LocalVar& v : s.lvars) out += " " + v.name + v.eq + v.value;
        return out + " ])";
    });
}

// The lines, one quoted line each, for the message of a failing case.
inline std::string shown(const Lines& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << "  " << quotedForm(line) << "\n";
    return out.str();
}

}  // namespace chartstest
