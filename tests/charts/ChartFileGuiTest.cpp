// The chart file writer on states drawn on a real Tk canvas: it stores the
// box the canvas reports for each state's first shape item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Failure.h"
#include "charts/ChartFile.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

namespace {

using namespace qob;
using namespace chartstest;
using charts::Lines;

// Each test draws on a 500 by 400 canvas packed into a toplevel, and the toplevel is mapped before
// the test body runs, so every state drawn has a box the canvas can report to the writer.
class ChartFileCanvas : public qobtest::GuiTest {
protected:
    void SetUp() override {
        top_ = tk::createWidget(tk::Kind::Toplevel, ".");
        canvas_ = tk::createWidget(tk::Kind::Canvas, top_.path(),
                                   {{"-width", 500}, {"-height", 400}});
        tk::pack(canvas_, {});
        qobtest::mapWindow(top_.path());
    }

    // Each item is tagged chart, state, the state's own name and movewith plus the name. The
    // tests' canvas move commands address the name tag, so they shift a state's shape and its
    // label together.
    Handle item(tk::Kind kind, std::vector<double> box, const std::string& name,
                const std::string& fill = "") {
        return tk::createItem(canvas_, kind, box, {{"-fill", fill}, {"-outline", "Black"}},
                              {"chart", "state", name, "movewith" + name});
    }
    // Adds the state's name as a text item centred at (x, y), under the same name tag, and passes
    // it to setStateText, so the state returned holds its label as well as its shape.
    State labelled(State s, double x, double y) {
        Handle text = tk::createItem(canvas_, tk::Kind::Text, {x, y}, {{"-text", s.name}},
                                     {"chart", "state", s.name, "text" + s.name});
        return setStateText(text, s);
    }

    // States as the chart windows draw them: an oval, a rectangle, or for a
    // default state an outer shape and an inner one inset by two.
    State atomic(const std::string& name, double x, double y) {
        // The oval spans 100 by 40 from (x, y). Drawn at x = 10, y = 10 it covers 10..110 by
        // 10..50, and the canvas reports 9 9 111 51: one pixel beyond each drawn edge.
        State s = setStateObj(A(item(tk::Kind::Oval, {x, y, x + 100, y + 40}, name)),
                              nullState(name));
        return labelled(s, x + 50, y + 20);
    }
    State decomposed(const std::string& name, double x, double y) {
        State s = setStateObj(D(item(tk::Kind::Rectangle, {x, y, x + 100, y + 40}, name)),
                              nullState(name));
        return labelled(setStateType(StateType::Decomposed, s), x + 50, y + 20);
    }
    State defaultAtomic(const std::string& name, double x, double y) {
        Handle outer = item(tk::Kind::Oval, {x, y, x + 100, y + 40}, name);
        // The inner oval is filled white and tagged like the outer one, but the writer measures
        // the outer shape alone, as the second test checks.
        Handle inner = item(tk::Kind::Oval, {x + 2, y + 2, x + 98, y + 38}, name, "white");
        return labelled(setStateObj(DefA(outer, inner), nullState(name)), x + 50, y + 20);
    }

    Handle top_;
    Handle canvas_;
};

TEST_F(ChartFileCanvas, WritesTheExampleFileByteForByteAndReadsItBack) {
    State idle = defaultAtomic("Idle", 30, 20);
    State run = decomposed("Run", 200, 20);
    State busy = defaultAtomic("Busy", 50, 30);

    TransInfo line = transInfo();
    line.fromstate = idle;
    line.tostate = run;
    line.com = "go / stop";
    line.uid = 1;
    line.ttextpos = Orientation::RightofLn;
    TransInfo loop = transInfo();
    loop.fromstate = run;
    loop.tostate = run;
    loop.com = "tick";
    loop.uid = 10000;  // a loop drawn by the user
    loop.ttextpos = Orientation::Top;

    ChartWnd shown = chartWnd();
    shown.canv = canvas_;
    // The sub-chart's window record is the shown one with status Invisible, which is the status
    // written in its block.
    ChartWnd hidden = shown;
    hidden.status = WindowStatus::Invisible;
    ZevadOduda master = Seq(SeqC("Main"), shown, {idle, run}, idle, run, {line, loop},
                            {LocalVar{"n", "=", "0"}});
    ZevadOduda sub = Seq(SeqC("Run"), hidden, {busy}, busy, busy, {}, {});
    // The decomposition refines run into sub, whose only state, busy, is drawn on the same canvas
    // so that its box can be measured too.
    ZevadOduda tree = Dec(master, {{run, sub}});

    EditorCell cell(QobikInfo{});
    // The writer measures every state on the canvas, so the positions chosen above must give
    // exactly the boxes that exampleFile holds.
    Lines lines = charts::showZevadOduda(cell, tree);
    std::string file, expected;
    for (const std::string& l : lines) file += l + "\n";
    for (const std::string& l : exampleFile()) expected += l + "\n";
    EXPECT_EQ(file, expected);

    // The writer indents nested blocks, so the lines are unindented first, as the open command
    // hands them over.
    charts::ChartRead back = charts::readZevadOduda(cell, unindented(lines));
    EXPECT_EQ(describe(back.chart), exampleTree());
    EXPECT_TRUE(back.rest.empty());
}

TEST_F(ChartFileCanvas, StateBoxesAsTheCanvasReportsThem) {
    State plain = atomic("a", 10, 10);
    State def = defaultAtomic("d", 150, 10);
    State moved = decomposed("m", 300, 10);
    // Moves every item tagged m by (-500, -300). The rectangle drawn from 300,10 to 400,50 now
    // spans -200,-290 to -100,-250, and it is reported one pixel wider on each side.
    tk::exec({canvas_.path(), "move", "m", -500, -300});
    // This state has no canvas items, so it is written with a zero box.
    State undrawn = nullState("u");

    EXPECT_EQ(charts::showStateLine(plain), "a Atomic 9 9 111 51");
    // A default state is measured on its outer shape alone.
    EXPECT_EQ(charts::showStateLine(def), "d Atomic 149 9 251 51");
    EXPECT_EQ(charts::showStateLine(moved), "m Decomposed -201 -291 -99 -249");
    EXPECT_EQ(charts::showStateLine(undrawn), "u Atomic 0 0 0 0");

    // Read back, every box is the one written.
    ZevadOduda tree = Seq(SeqC("C"), chartWnd(), {plain, def, moved, undrawn}, def, def, {}, {});
    // Written and read back without unindenting, because a single sequential block carries no
    // indentation.
    Lines lines = charts::showZevadOduda(EditorCell(QobikInfo{}), tree);
    ZevadOduda back = charts::readZevadOduda(EditorCell(QobikInfo{}), lines).chart;
    const StateList& states = back.asSeq()->states;
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].loc, (Box{9, 9, 111, 51}));
    EXPECT_EQ(states[1].loc, (Box{149, 9, 251, 51}));
    EXPECT_EQ(states[2].loc, (Box{-201, -291, -99, -249}));
    EXPECT_EQ(states[2].stype, StateType::Decomposed);
    // The undrawn state's zero box survives the round trip as the default Box.
    EXPECT_EQ(states[3].loc, (Box{}));
}

// The writer refuses what the reader would: a state whose box reaches
// beyond 10,000,000 from the origin. At that distance it writes.
TEST_F(ChartFileCanvas, StateBoxesBeyondTheDrawableRangeAreNotWritten) {
    // Each case starts from the oval drawn at the origin, which is reported as -1 -1 101 41, and
    // moves one edge exactly 10,000,000 from the origin. For the right edge, 101 + 9999899 =
    // 10000000. Then ox and oy push that edge one pixel past the limit.
    struct Case {
        const char* edge;
        int dx, dy;  // moves the edge from where it is drawn to the limit
        int ox, oy;  // one pixel further
        const char* atLimit;
        const char* beyond;
    } cases[] = {
        {"left", -9999999, 0, -1, 0, "-10000000 -1 -9999898 41", "-10000001 -1 -9999899 41"},
        {"top", 0, -9999999, 0, -1, "-1 -10000000 101 -9999958", "-1 -10000001 101 -9999959"},
        {"right", 9999899, 0, 1, 0, "9999898 -1 10000000 41", "9999899 -1 10000001 41"},
        {"bottom", 0, 9999959, 0, 1, "-1 9999958 101 10000000", "-1 9999959 101 10000001"},
    };
    for (const Case& c : cases) {
        // Clearing the canvas leaves a single item set tagged s. Without it, the previous case's
        // oval, moved far out, would share the tag and be moved again.
        tk::exec({canvas_.path(), "delete", "all"});
        State s = atomic("s", 0, 0);
        ZevadOduda tree = Seq(SeqC("C"), chartWnd(), {s}, s, s, {}, {});
        tk::exec({canvas_.path(), "move", "s", c.dx, c.dy});
        Lines lines = charts::showZevadOduda(EditorCell(QobikInfo{}), tree);
        // Element 5 of a sequential block is its first state line: it comes after the marker, the
        // name, the default state, the status and ==States==.
        EXPECT_EQ(lines.at(5), std::string("s Atomic ") + c.atLimit) << c.edge;

        tk::exec({canvas_.path(), "move", "s", c.ox, c.oy});
        std::string failure;
        // If the write does not throw, failure stays empty, and the expectation below then fails
        // and shows an empty text.
        try {
            charts::showZevadOduda(EditorCell(QobikInfo{}), tree);
        } catch (const base::UserError& e) {
            failure = e.message();
        }
        EXPECT_EQ(failure, std::string("ZevadOduda: showZevadOduda: Chart \"C\", state \"s\" "
                                       "with the box ") +
                               c.beyond + ": coordinates must lie between -10000000 and 10000000")
            << c.edge;
    }
}

}  // namespace
