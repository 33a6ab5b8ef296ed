// Opening chart files of every kind the reader meets, through the control
// panel's Open as a user does: hand-written seeds, files of random trees and
// files mutated at random. A file either opens wholly (the editor holds the
// tree read, its transitions with an end outside their chart left out, and
// counts as saved) or leaves the editor empty and usable with one "Debug: "
// line and the "Error" box naming the file; no command of the editor fails in Tcl, and no grab is left. An opened
// file is saved, closed, opened and saved again: both saves write the same
// bytes (see below for the one pixel a state may move once). A failing case
// names the seed and the case, and shows the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "base/Failure.h"
#include "charts/ChartFile.h"
#include "charts/ChartLookups.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/EditorView.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/charts/ChartFileGenerator.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qob;
using apptest::PanelTest;
using charts::Lines;

constexpr unsigned kSeed = 19870412;
constexpr int kCases = 300;

std::string fileText(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The tree as the editor holds it once it is open: a transition with an end
// that is not a state of its chart is not drawn and so not kept.
ZevadOduda withoutForeignTransitions(const ZevadOduda& tree) {
    if (const AndChart* a = tree.asAnd()) {
        return And(a->wnd, withoutForeignTransitions(a->first),
                   withoutForeignTransitions(a->second));
    }
    if (const DecChart* d = tree.asDec()) {
        std::vector<Decomposition> decs = d->decs.toVector();
        for (Decomposition& pair : decs) pair.second = withoutForeignTransitions(pair.second);
        return Dec(withoutForeignTransitions(d->master), decs);
    }
    if (const FeedbackChart* f = tree.asFeedback()) {
        return Feedback(f->wnd, withoutForeignTransitions(f->inner), f->sigs);
    }
    const SeqChart* seq = tree.asSeq();
    if (!seq) return tree;
    auto has = [&](const State& s) {
        return std::any_of(seq->states.begin(), seq->states.end(),
                           [&](const State& t) { return t.name == s.name; });
    };
    std::vector<TransInfo> kept;
    for (const TransInfo& t : seq->trans) {
        if (has(t.fromstate) && has(t.tostate)) kept.push_back(t);
    }
    return Seq(seq->name, seq->wnd, seq->states, seq->defstate, seq->curstate, kept, seq->lvars);
}

// The tree as the open leaves it: when the window of the chart in focus (the
// first sequential chart down the first parts, inner charts and masters) is
// shown, the first state of that chart is its current state, as the window
// taking the focus makes it.
ZevadOduda withFocusOfTheOpen(const ZevadOduda& tree) {
    if (const AndChart* a = tree.asAnd()) return And(a->wnd, withFocusOfTheOpen(a->first), a->second);
    if (const DecChart* d = tree.asDec()) {
        return Dec(withFocusOfTheOpen(d->master), d->decs.toVector());
    }
    if (const FeedbackChart* f = tree.asFeedback()) {
        return Feedback(f->wnd, withFocusOfTheOpen(f->inner), f->sigs);
    }
    const SeqChart* seq = tree.asSeq();
    if (!seq || seq->wnd.status == WindowStatus::Invisible || seq->states.empty()) return tree;
    return Seq(seq->name, seq->wnd, seq->states, seq->defstate, seq->states[0], seq->trans,
               seq->lvars);
}

// Whether the editor holds the tree read: the same shape, refined states and
// signal lists, and each sequential chart with the same name, default and
// current state, status, states, variables and transitions (ends and label;
// the side a loop's or a line's label was read with, when it is one that
// fits and a loop's number is that side's code: otherwise the editor
// chooses the side itself; it numbers parallel lines again as it draws
// them). Gives the first difference, or "".
std::string differenceFromRead(const ZevadOduda& held, const ZevadOduda& read) {
    std::vector<SeqChart> heldSeqs, readSeqs;
    const std::string heldShape =
        chartstest::describeWith(held, [&](const SeqChart& s) { heldSeqs.push_back(s); return "Seq"; });
    const std::string readShape =
        chartstest::describeWith(read, [&](const SeqChart& s) { readSeqs.push_back(s); return "Seq"; });
    if (heldShape != readShape) return "shape " + heldShape + " instead of " + readShape;
    auto states = [](const SeqChart& s) {
        std::string out = show(s.name) + " def=" + s.defstate.name + " cur=" + s.curstate.name +
                          " " + show(s.wnd.status) + " states";
        for (const State& st : s.states) out += " " + st.name + ":" + show(st.stype);
        out += " vars";
        for (const LocalVar& v : s.lvars) out += " " + v.name + v.eq + v.value;
        return out;
    };
    // A loop keeps its side when it was written as the writer writes it:
    // with the side's code as its number.
    auto isLoopSide = [](const TransInfo& t) {
        switch (t.ttextpos) {
            case Orientation::LeftofLp: return t.uid == 10111;
            case Orientation::Top: return t.uid == 10222;
            case Orientation::RightofLp: return t.uid == 10333;
            case Orientation::Bottom: return t.uid == 10000;
            default: return false;
        }
    };
    auto isLineSide = [](Orientation o) {
        return o == Orientation::LeftofLn || o == Orientation::RightofLn;
    };
    for (size_t i = 0; i < readSeqs.size(); ++i) {
        const SeqChart& h = heldSeqs[i];
        const SeqChart& r = readSeqs[i];
        if (states(h) != states(r)) return states(h) + " instead of " + states(r);
        if (h.trans.size() != r.trans.size()) return show(r.name) + ": number of transitions";
        for (size_t t = 0; t < r.trans.size(); ++t) {
            const TransInfo& ht = h.trans[t];
            const TransInfo& rt = r.trans[t];
            const bool loop = rt.fromstate.name == rt.tostate.name;
            const bool sideKept = loop ? isLoopSide(rt) : isLineSide(rt.ttextpos);
            if (ht.fromstate.name != rt.fromstate.name || ht.tostate.name != rt.tostate.name ||
                ht.com != rt.com || (sideKept && ht.ttextpos != rt.ttextpos)) {
                return show(r.name) + ": " + charts::showTransitionLine(ht) + " instead of " +
                       charts::showTransitionLine(rt);
            }
        }
    }
    return "";
}

// The file with the four numbers of every state's box left out.
std::string withoutBoxes(const std::string& file) {
    std::string out;
    size_t from = 0;
    while (from < file.size()) {
        size_t end = file.find('\n', from);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(from, end - from);
        std::vector<std::string> words;
        for (size_t at = 0; at < line.size();) {
            size_t next = line.find(' ', at);
            if (next == std::string::npos) next = line.size();
            if (next > at) words.push_back(line.substr(at, next - at));
            at = next + 1;
        }
        if (words.size() == 6 && (words[1] == "Atomic" || words[1] == "Decomposed")) {
            line = words[0] + " " + words[1];
        }
        out += line + "\n";
        from = end + 1;
    }
    return out;
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class OpenAnyFile : public PanelTest {
protected:
    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;

    struct Output {
        std::string out, err;
    };
    // What the action writes on standard output and standard error.
    static Output captured(const std::function<void()>& action) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        action();
        Output o;
        o.err = testing::internal::GetCapturedStderr();
        o.out = testing::internal::GetCapturedStdout();
        return o;
    }
    // Opens the file with the Open button, lets every rebuilt window that is
    // shown be mapped and its queued redraws run.
    // A failed open's "Error" box is answered (see shownErrors).
    Output openWithButton(const std::string& path) {
        chooser.answer(path);
        shownErrors.clear();
        answerErrorBox();
        return captured([&] {
            press("Open");
            std::vector<std::string> windows;
            apptest::chartWindowsBelow(panel.path(), windows);
            for (const std::string& w : windows) {
                if (tk::eval({"wm", "state", w}) == "normal") qobtest::mapWindow(w);
            }
            qobtest::pump();
        });
    }
    Output saveWithButton() {
        return captured([&] { press("Save"); });
    }
    // Closes the top chart's window with its close box: a saved chart goes
    // at once and the editor is empty.
    void closeTopWindow() {
        tk::Window top = charts::getChartWnd(cell.get().chart).cwnd;
        tk::invokeCloseBox(top);
        qobtest::pump();
    }
    size_t chartWindowCount() const {
        std::vector<std::string> windows;
        apptest::chartWindowsBelow(panel.path(), windows);
        return windows.size();
    }
};

TEST_F(OpenAnyFile, AFileOpensWhollyOrLeavesAnEmptyUsableEditor) {
    const std::vector<Lines> base = chartstest::seeds();
    chartstest::Mutator mutator(kSeed);
    std::mt19937 rng(kSeed);
    chartstest::Generator generator(rng);
    const std::string openPrefix = "\"Debug: CtrPanel: openZevadOduda: user error\\nReason: ";
    int opened = 0;
    for (int n = 0; n < kCases; ++n) {
        Lines file = n % 2 == 0 || n < static_cast<int>(base.size()) ? base[n % base.size()]
                                                                       : generator.file();
        const size_t mutations = n < static_cast<int>(base.size()) ? 0 : mutator.below(3);
        for (size_t m = 0; m < mutations; ++m) mutator.mutate(file);
        const std::string where = "seed " + std::to_string(kSeed) + ", case " +
                                  std::to_string(n) + ", file:\n" + chartstest::shown(file);

        // What the reader makes of the file on its own.
        bool readable = true;
        ZevadOduda read;
        testing::internal::CaptureStdout();
        try {
            read = charts::readZevadOduda(EditorCell(QobikInfo{}), chartstest::unindented(file)).chart;
        } catch (const base::UserError&) {
            readable = false;
        }
        testing::internal::GetCapturedStdout();

        const std::string path = dir.file("case" + std::to_string(n) + ".qob");
        qobtest::writeFile(path, fileText(file));
        const std::string savedBefore = cell.get().savedname;
        Output o = openWithButton(path);
        ASSERT_EQ(o.err, "") << where;
        ASSERT_EQ(tk::grabCurrent(), "") << where;
        ASSERT_EQ(chooser.unexpected(), 0) << where;

        if (cell.get().chart.isNoDec()) {
            // Refused by the reader, or a tree the windows cannot be built
            // for (a chart without states has no outline to lay out): one
            // line with the button's prefix, nothing built, nothing recorded.
            size_t at = o.out.find(openPrefix);
            ASSERT_NE(at, std::string::npos) << o.out << where;
            ASSERT_EQ(o.out.find(openPrefix, at + 1), std::string::npos) << o.out << where;
            ASSERT_EQ(lineCount(o.out.substr(at)), 1) << o.out << where;
            ASSERT_EQ(chartWindowCount(), 0u) << where;
            ASSERT_EQ(cell.get().savedname, savedBefore) << where;
            ASSERT_EQ(shownErrors.size(), 1u) << where;
            ASSERT_EQ(shownErrors[0].message.rfind("Could not open the chart file\n" + path + "\n\n", 0),
                      0u)
                << shownErrors[0].message << where;
            ASSERT_EQ(shownErrors[0].cutOff, std::vector<std::string>{}) << where;
            continue;
        }
        ASSERT_TRUE(shownErrors.empty()) << shownErrors[0].message << where;
        ASSERT_TRUE(readable) << where;
        ++opened;
        ASSERT_EQ(o.out.find(openPrefix), std::string::npos) << o.out << where;
        ASSERT_EQ(differenceFromRead(cell.get().chart,
                                     withFocusOfTheOpen(withoutForeignTransitions(read))),
                  "")
            << where;
        ASSERT_TRUE(dialogs::compareSavedChart(cell)) << where;
        ASSERT_EQ(cell.get().savedname, path) << where;

        // Saved, closed, opened and saved again: the same bytes. When the
        // first open had to move an And's second part (its parts overlap as
        // read, or a state's box is too small to draw as read), the labels
        // drawn before the move sit a pixel off where they are drawn when
        // the moved chart is opened, and the second open may move the part
        // by that pixel: then only state boxes differ, and a third round
        // writes the bytes of the second.
        std::string bytes, held;
        bool same = false;
        for (int round = 0; round < 3 && !same; ++round) {
            if (round > 0) {
                Output again = openWithButton(path);
                ASSERT_EQ(again.out + again.err, "") << "round " << round << ", saved:\n" << bytes
                                                     << where;
            }
            const std::string before = chartstest::kept(cell.get().chart);
            if (round > 0) {
                ASSERT_EQ(before, held) << "round " << round << where;
            }
            Output saved = saveWithButton();
            ASSERT_EQ(saved.out + saved.err, "") << where;
            ASSERT_TRUE(dialogs::compareSavedChart(cell)) << where;
            ASSERT_EQ(chartstest::kept(cell.get().chart), before) << where;
            const std::string written = qobtest::readFile(path);
            if (round > 0) {
                same = written == bytes;
                ASSERT_EQ(withoutBoxes(written), withoutBoxes(bytes)) << "round " << round << where;
            }
            bytes = written;
            held = before;
            closeTopWindow();
            ASSERT_TRUE(cell.get().chart.isNoDec()) << where;
            ASSERT_EQ(chartWindowCount(), 0u) << where;
            ASSERT_EQ(tk::grabCurrent(), "") << where;
        }
        ASSERT_TRUE(same) << "saves after three opens differ:\n" << bytes << where;
    }
    // Enough files open for the test to mean something.
    EXPECT_GT(opened, kCases / 5) << "seed " << kSeed;
}

}  // namespace
