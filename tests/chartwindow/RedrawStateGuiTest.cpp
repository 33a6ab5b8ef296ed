// States read from a chart file, drawn on real Tk: shapes, tags, colours and
// menus by kind, the label at the middle of the stored box, every copy of
// the state in the tree replaced, and names that Tcl must take as data.
#include <gtest/gtest.h>

#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "chartwindow/QobikWnd.h"
#include "outlines/ChartBounds.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;
using Tags = std::vector<std::string>;
using Coords = std::vector<double>;

// Every test calls loaded() before redrawState, because loaded() assigns the fixture's cell that
// redrawState then reads and changes.
class RedrawState : public ChartScene {
protected:
    // A chart window showing the sequential chart "Main" as read from a
    // file: its outline drawn, in focus, its states and its one transition
    // (from the first state to the second) still holding placeholders.
    Shown loaded(const std::vector<State>& states) {
        // A fresh editor for each call, so each loop case starts from its own tree rather than the
        // previous case's chart.
        cell = editor(NoDec());
        const dialogtest::ChartWindow w = chartWindow();
        ChartWnd wnd = w.record(true);
        wnd.boundbox = outlines::createChartBound(cell, w.canvas, SeqC("Main"), "");
        std::vector<TransInfo> trans;
        // A chart of one state gets no transition, while states.front() below needs at least one
        // state, so an empty list must never be passed.
        if (states.size() > 1) {
            TransInfo t = transInfo();
            t.fromstate = states[0];
            t.tostate = states[1];
            trans.push_back(t);
        }
        // The first state is made both the default and the current state, which is why callers put
        // a state first when it should be the default.
        charts::setTopZevadOduda(
            cell, Seq(SeqC("Main"), wnd, states, states.front(), states.front(), trans, {}));
        return Shown{w.top, w.canvas};
    }
    // Builds a state as a chart file gives it, with only a name, a type and a stored box, so
    // redrawState has to create every canvas item itself.
    static State stored(const std::string& name, StateType type, const Box& box) {
        return setStateLoc(box, setStateType(type, nullState(name)));
    }
};

TEST_F(RedrawState, ShapesTagsAndMenusByKind) {
    struct Case {
        std::string what;
        StateType type;
        bool isDefault;
        StateObj::Kind kind;
        Tags outerTags;   // the one shape, or the outer one
        std::string firstEntry;
    };
    const Box box{10, 20, 112, 62};
    const std::vector<Case> cases = {
        {"atomic", StateType::Atomic, false, StateObj::Kind::A,
         {"chart", "inchartMain", "ovalS", "state", "movewithS", "S"}, "Rename"},
        {"atomic default", StateType::Atomic, true, StateObj::Kind::DefA,
         {"chart", "inchartMain", "outerovalS", "ovalS", "state", "movewithS", "S"}, "Rename"},
        {"decomposed", StateType::Decomposed, false, StateObj::Kind::D,
         {"chart", "inchartMain", "rectangleS", "state", "movewithS", "S"}, "Open Decomposition"},
        {"decomposed default", StateType::Decomposed, true, StateObj::Kind::DefD,
         {"chart", "inchartMain", "outerrectangleS", "rectangleS", "state", "movewithS", "S"},
         "Open Decomposition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const State s = stored("S", c.type, box);
        const State other = stored("T", StateType::Atomic, Box{200, 200, 300, 240});
        // The order picks the default: s goes first only in the default cases, because loaded()
        // makes the front state the default.
        const std::vector<State> states =
            c.isDefault ? std::vector<State>{s, other} : std::vector<State>{other, s};
        const Shown shown = loaded(states);
        const State defState = states.front();
        // The drawn kind depends on both the state's type and whether s is the default passed in,
        // as the four cases show.
        const State drawn = redrawState(cell, defState, shown.canvas, SeqC("Main"), s);

        ASSERT_EQ(drawn.drawobj.kind(), c.kind);
        EXPECT_EQ(drawn.name, "S");
        EXPECT_EQ(drawn.stype, c.type);
        EXPECT_EQ(drawn.loc, box);
        // The label sits at the middle of the stored box: (10 + 112) / 2 = 61 and (20 + 62) / 2 =
        // 41.
        EXPECT_EQ(shown.canvas.coords(drawn.ctex), (Coords{61, 41}));
        EXPECT_EQ(tagsOf(shown.canvas, drawn.ctex),
                  (Tags{"chart", "inchartMain", "textS", "state", "movewithS", "S"}));
        EXPECT_EQ(drawn.ctex.cget("-fill"), "black");
        EXPECT_EQ(drawn.ctex.cget("-text"), "S");
        const Handle outer = drawn.drawobj.first();
        // The outer shape is the stored box shrunk by one pixel on each side.
        EXPECT_EQ(shown.canvas.coords(outer), (Coords{11, 21, 111, 61}));
        EXPECT_EQ(tagsOf(shown.canvas, outer), c.outerTags);
        std::vector<Handle> shapes{outer};
        if (c.isDefault) {
            const Handle inner = drawn.drawobj.inner();
            shapes.push_back(inner);
            // The inner shape lies two pixels inside the outer one: 11 + 2 = 13 and 111 - 2 = 109.
            EXPECT_EQ(shown.canvas.coords(inner), (Coords{13, 23, 109, 59}));
            Tags innerTags = c.outerTags;
            // Index 2 holds the "outer…" tag, which only the outer shape carries; the inner shape
            // keeps the rest of the outer shape's tags.
            innerTags.erase(innerTags.begin() + 2);
            EXPECT_EQ(tagsOf(shown.canvas, inner), innerTags);
        }
        for (const Handle& shape : shapes) {
            EXPECT_EQ(shape.cget("-fill"), "white");
            EXPECT_EQ(shape.cget("-outline"), "black");
        }
        // The label lies above the shapes.
        EXPECT_EQ(shown.canvas.ids("all").back(), drawn.ctex.itemId());
        EXPECT_EQ(entriesOf(pressButton3(shown.canvas, drawn.ctex)).front(), c.firstEntry);
        // The window goes so that the next case draws into a new one.
        tk::Handle(shown.window).destroy();
    }
}

// Every copy of the state in the tree refers to the drawn state.
TEST_F(RedrawState, ReplacesEveryCopyInTheTree) {
    const State first = stored("First", StateType::Atomic, Box{10, 20, 112, 62});
    const State second = stored("Second", StateType::Atomic, Box{200, 20, 300, 62});
    const Shown shown = loaded({first, second});
    // Both calls pass first as the default, and each one replaces its state throughout the tree,
    // so the checks below see both drawn values.
    const State a = redrawState(cell, first, shown.canvas, SeqC("Main"), first);
    const State b = redrawState(cell, first, shown.canvas, SeqC("Main"), second);
    const SeqChart chart = seq("Main");
    EXPECT_EQ(chart.states, (std::vector<State>{a, b}));
    EXPECT_TRUE(nameeq(chart.defstate, a));
    EXPECT_TRUE(nameeq(chart.curstate, a));
    ASSERT_EQ(chart.trans.size(), 1u);
    EXPECT_TRUE(nameeq(chart.trans[0].fromstate, a));
    EXPECT_TRUE(nameeq(chart.trans[0].tostate, b));
}

TEST_F(RedrawState, StoredBoxesRoundTowardsMinusInfinity) {
    // Centre x is floorDiv(-7 + 0, 2) = -4 where plain division would give -3; y is 41 / 2 = 20,
    // and the shape is shrunk to -6, 1, -1, 40.
    const State s = stored("S", StateType::Atomic, Box{-7, 0, 0, 41});
    const Shown shown = loaded({s});
    const State drawn = redrawState(cell, s, shown.canvas, SeqC("Main"), s);
    EXPECT_EQ(shown.canvas.coords(drawn.ctex), (Coords{-4, 20}));
    EXPECT_EQ(shown.canvas.coords(drawn.drawobj.first()), (Coords{-6, 1, -1, 40}));
}

// Names are data: a blank shows as a blank, and nothing in a name runs.
TEST_F(RedrawState, NamesAreShownAndTaggedAsTheyAre) {
    // If Tcl substituted the name "$x", the label would read "substituted" instead of "$x".
    tk::setVar("x", "substituted");
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Two%20Words", "Two Words"}, {"a[exit]b", "a[exit]b"}, {"c{d", "c{d"},
        {"e\"f", "e\"f"},           {"$x", "$x"},             {"g\\h", "g\\h"},
    };
    for (const auto& [stored_, shownText] : names) {
        SCOPED_TRACE(stored_);
        const State s = stored(stored_, StateType::Atomic, Box{10, 20, 112, 62});
        const Shown shown = loaded({s});
        const State drawn = redrawState(cell, s, shown.canvas, SeqC("Main"), s);
        EXPECT_EQ(drawn.ctex.cget("-text"), shownText);
        EXPECT_EQ(tagsOf(shown.canvas, drawn.ctex),
                  (Tags{"chart", "inchartMain", "text" + stored_, "state", "movewith" + stored_,
                        stored_}));
        // The shape's last tag is the stored name exactly as given.
        EXPECT_EQ(tagsOf(shown.canvas, drawn.drawobj.first()).back(), stored_);
        tk::Handle(shown.window).destroy();
    }
}

}  // namespace
}  // namespace chartwindowtest
