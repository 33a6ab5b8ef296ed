// The operations on one state's canvas items, on a real Tk canvas: bounding
// box, renaming by tag rewriting, bindings and their undo, focus outline,
// raising and deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/StateADT.h"
#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

namespace {

using namespace qob;

// These are the six tags a state's item carries. word names the kind of item and is joined to the
// state name: ("text", "s1") gives texts1, and the item also gets movewiths1 and s1.
std::vector<std::string> stateTags(const std::string& word, const std::string& name) {
    return {"chart", "inchartC", word + name, "state", "movewith" + name, name};
}

// Each test gets a fresh toplevel with a 400 by 300 canvas. The canvas has no border and no
// highlight, so a click at window coordinates lands on the same canvas coordinates.
class StateCanvas : public qobtest::GuiTest {
protected:
    void SetUp() override {
        top_ = tk::createWidget(tk::Kind::Toplevel, ".");
        canvas_ = tk::createWidget(tk::Kind::Canvas, top_.path(),
                                   {{"-width", 400}, {"-height", 300}, {"-highlightthickness", 0},
                                    {"-borderwidth", 0}});
        tk::pack(canvas_, {});
        // The window is mapped so that the synthetic clicks below are delivered.
        qobtest::mapWindow(top_.path());
    }

    Handle text(double x, double y, const std::string& name) {
        return tk::createItem(canvas_, tk::Kind::Text, {x, y}, {{"-text", name}, {"-fill", "black"}},
                              stateTags("text", name));
    }
    Handle shape(tk::Kind kind, std::vector<double> box, const std::string& word,
                 const std::string& name, const std::string& fill = "") {
        // Every shape starts with outline "Black", the colour the focus test expects back once
        // focus is removed.
        return tk::createItem(canvas_, kind, box, {{"-fill", fill}, {"-outline", "Black"}},
                              stateTags(word, name));
    }

    // A default state as the chart windows draw it: an outer oval, an inner
    // one inset by 2 and filled white, the label in the middle.
    State defaultState(const std::string& name) {
        // The outer and inner ovals sit 2 apart on each side: 40 against 42 and 140 against 138.
        Handle outer = shape(tk::Kind::Oval, {40, 40, 140, 90}, "outeroval", name);
        Handle inner = shape(tk::Kind::Oval, {42, 42, 138, 88}, "oval", name, "white");
        Handle label = text(90, 65, name);
        return setStateText(label, setStateObj(DefA(outer, inner), nullState(name)));
    }

    // A default state whose three items lie apart, so a click reaches one.
    State spreadState(const std::string& name) {
        // The label at x 40, the outer rectangle over 100 to 160 and the inner one over 200 to 260
        // do not overlap. A click at x 40, 130 or 230 therefore reaches exactly one item.
        Handle label = text(40, 40, name);
        Handle outer = shape(tk::Kind::Rectangle, {100, 20, 160, 60}, "outerrectangle", name, "grey");
        Handle inner = shape(tk::Kind::Rectangle, {200, 20, 260, 60}, "rectangle", name, "white");
        State s = setStateText(label, setStateObj(DefD(outer, inner), nullState(name)));
        return setStateType(StateType::Decomposed, s);
    }

    std::vector<std::string> tagsOf(const Handle& item) {
        return tk::splitList(item.itemCommand("gettags"));
    }
    std::vector<std::string> allItems() {
        return tk::splitList(tk::eval({canvas_.path(), "find", "all"}));
    }
    std::vector<std::string> withTag(const std::string& tag) {
        return tk::splitList(tk::eval({canvas_.path(), "find", "withtag", tag}));
    }
    // The expected tags start with the item's own identifying tag.
    static std::vector<std::string> with(const Handle& item, std::vector<std::string> tags) {
        tags.insert(tags.begin(), item.tag());
        return tags;
    }

    Handle top_;
    Handle canvas_;
};

bool encloses(const Box& outer, const Box& inner) {
    // The test is inclusive, so shared edges count as enclosed.
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 &&
           outer.y2 >= inner.y2;
}

TEST_F(StateCanvas, BoxOfDefaultStateHoldsBothShapes) {
    // The stored location 0,0,10,10 plays no part here: the box is wider than 90, so it comes from
    // the drawn items in Tk.
    State s = setStateLoc(Box{0, 0, 10, 10}, defaultState("s1"));
    Box box = stateBBox(s);
    Box outer = tk::bboxOf({s.drawobj.first()});
    Box inner = tk::bboxOf({s.drawobj.inner()});
    EXPECT_TRUE(encloses(box, outer));
    EXPECT_TRUE(encloses(box, inner));
    EXPECT_EQ(box, outer);  // the inner shape lies inside the outer one
    EXPECT_GT(box.x2 - box.x1, 90);
    // stateFBBox gives the same box with float coordinates.
    EXPECT_EQ(stateFBBox(s), (FBox{float(box.x1), float(box.y1), float(box.x2), float(box.y2)}));

    // Shapes that stick out of each other: the box is their union.
    Handle a = shape(tk::Kind::Rectangle, {10, 10, 60, 60}, "outerrectangle", "s2");
    Handle b = shape(tk::Kind::Rectangle, {40, 40, 100, 120}, "rectangle", "s2");
    State apart = setStateObj(DefD(a, b), nullState("s2"));
    Box ba = tk::bboxOf({a}), bb = tk::bboxOf({b});
    // When neither shape holds the other, the box is their union, corner by corner.
    EXPECT_EQ(stateBBox(apart),
              (Box{std::min(ba.x1, bb.x1), std::min(ba.y1, bb.y1), std::max(ba.x2, bb.x2),
                   std::max(ba.y2, bb.y2)}));
}

TEST_F(StateCanvas, BoxOfPlacedOvalComesFromTkAndOfPlaceholderRectangleIsZero) {
    Handle oval = shape(tk::Kind::Oval, {20, 30, 70, 60}, "oval", "s1");
    State placed = setStateLoc(Box{500, 500, 600, 600}, setStateObj(A(oval), nullState("s1")));
    // For a placed oval the box is the one Tk reports, and the stored 500,500,600,600 box is not
    // used.
    EXPECT_EQ(stateBBox(placed), tk::bboxOf({oval}));
    EXPECT_TRUE(encloses(stateBBox(placed), Box{20, 30, 70, 60}));

    // Only A of a placeholder stands for the stored box; a placeholder
    // rectangle goes to Tk, which gives no box.
    State rect = setStateLoc(Box{10, 20, 110, 60}, setStateObj(D(nullCRect()), nullState("r")));
    testing::internal::CaptureStderr();
    // The failed query yields an all-zero Box and writes one report beginning "Tk/Tcl: " to
    // standard error.
    EXPECT_EQ(stateBBox(rect), Box{});
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Tk/Tcl: ", 0), 0u);
}

TEST_F(StateCanvas, RenameRewritesTagsInPlaceAndKeepsItems) {
    State s = defaultState("s1");
    Handle label = s.ctex, outer = s.drawobj.first(), inner = s.drawobj.inner();
    State r = setStateName("s2", s);

    EXPECT_EQ(r.name, "s2");
    EXPECT_TRUE(r == s);
    EXPECT_EQ(label.cget("-text"), "s2");
    EXPECT_EQ(tagsOf(label), with(label, {"chart", "inchartC", "texts2", "state", "movewiths2", "s2"}));
    EXPECT_EQ(tagsOf(outer),
              with(outer, {"chart", "inchartC", "outerovals2", "state", "movewiths2", "s2"}));
    EXPECT_EQ(tagsOf(inner), with(inner, {"chart", "inchartC", "ovals2", "state", "movewiths2", "s2"}));
    // All three items move with the new tag, and neither old tag is left on any item.
    EXPECT_EQ(withTag("movewiths2").size(), 3u);
    EXPECT_TRUE(withTag("s1").empty());
    EXPECT_TRUE(withTag("movewiths1").empty());
    // The layer still reaches every item by its handle.
    EXPECT_EQ(outer.cget("-outline"), "Black");
}

TEST_F(StateCanvas, RenameToNamesHoldingBracesBlanksAndQuotes) {
    tk::setVar("pwned", "0");
    State s = defaultState("s1");
    Handle label = s.ctex, inner = s.drawobj.inner();
    // Braces, blanks, quotes, backslashes and brackets must all become plain tag and label text.
    // The "[set ::pwned 1]" name would set pwned if it were ever run as a command. Each rename
    // starts from the previous name, since s is reassigned.
    for (const std::string name :
         {"a{b", "}", "a b", "x\"y", "[set ::pwned 1]", "s\\", "{}", "$v", "plain"}) {
        s = setStateName(name, s);
        EXPECT_EQ(label.cget("-text"), name);
        EXPECT_EQ(tagsOf(label),
                  with(label, {"chart", "inchartC", "text" + name, "state", "movewith" + name, name}))
            << name;
        EXPECT_EQ(tagsOf(inner),
                  with(inner, {"chart", "inchartC", "oval" + name, "state", "movewith" + name, name}))
            << name;
        EXPECT_EQ(withTag("movewith" + name).size(), 3u) << name;
    }
    EXPECT_EQ(tk::getVar("pwned"), "0");
}

TEST_F(StateCanvas, RenameKeepsEmptyTagsAndTheIdentifyingTagEvenWhenNamedLikeIt) {
    Handle label = text(50, 50, "x");
    // The state is named like the label's own identifying tag, and the label
    // carries an empty tag.
    std::string own = label.tag();
    // The label's tags are: its identifying tag, an empty tag, "text" plus that tag, and that tag
    // once more.
    label.configure({{"-tags", tk::List{{own, "", "text" + own, own}}}});
    State s = setStateText(label, nullState(own));
    setStateName("y", s);
    // The leading identifying tag and the empty tag stay as they are. "text"+own becomes "texty",
    // and the trailing own, the name, becomes "y". The result of setStateName goes unused; the
    // change shows on the canvas items alone.
    EXPECT_EQ(tagsOf(label), (std::vector<std::string>{own, "", "texty", "y"}));
    EXPECT_EQ(label.cget("-text"), "y");
}

TEST_F(StateCanvas, BindingsReachEveryItemAndUndoRemovesTheLastOnly) {
    State s = spreadState("s1");
    int calls = 0;
    tk::BindOptions options;
    options.pattern = "<ButtonPress-1>";
    // One binding goes on each of the three items. No fields were asked for, so the handler gets
    // an empty list.
    tk::Undo undo = stateObjBindArgs(s, options, [&](const std::vector<std::string>& fields) {
        EXPECT_TRUE(fields.empty());
        ++calls;
    });
    // Calls made by one click at (x, y).
    auto callsAt = [&](int x, int y) {
        int before = calls;
        qobtest::click(canvas_.path(), x, y);
        return calls - before;
    };
    const int label = 40, outer = 130, inner = 230;
    EXPECT_EQ(callsAt(label, 40), 1);
    EXPECT_EQ(callsAt(outer, 40), 1);
    EXPECT_EQ(callsAt(inner, 40), 1);

    // Only the binding made last is removed, and that is the inner shape's. The label and outer
    // shape keep theirs.
    undo();  // the inner shape's binding, the last one made
    undo();  // a second run does nothing
    EXPECT_EQ(callsAt(inner, 40), 0);
    EXPECT_EQ(callsAt(label, 40), 1);
    EXPECT_EQ(callsAt(outer, 40), 1);

    // The label alone.
    int labelCalls = 0;
    options.pattern = "<ButtonPress-2>";
    // This binding is on the label only, for button 2, so of the three clicks below only the one
    // at the label counts.
    tk::Undo textUndo = stateTextBindArgs(s, options, [&](const std::vector<std::string>&) {
        ++labelCalls;
    });
    qobtest::click(canvas_.path(), outer, 40, 2);
    qobtest::click(canvas_.path(), inner, 40, 2);
    qobtest::click(canvas_.path(), label, 40, 2);
    EXPECT_EQ(labelCalls, 1);
    // After undo the label's button-2 binding is gone, and the count stays at 1.
    textUndo();
    qobtest::click(canvas_.path(), label, 40, 2);
    EXPECT_EQ(labelCalls, 1);
}

TEST_F(StateCanvas, XYBindingGetsScreenCoordinatesAndReplacesEarlierHandlers) {
    State s = spreadState("s1");
    int first = 0;
    std::vector<std::pair<int, int>> seen;
    stateObjBindXY(s, "<ButtonPress-3>", [&](int, int) { ++first; });
    // The second bind on the same pattern replaces the first, so first stays 0. The handler gets
    // screen coordinates: the canvas window's root position plus the click point, which agree
    // because the canvas has no border.
    tk::Undo undo = stateObjBindXY(s, "<ButtonPress-3>", [&](int x, int y) { seen.push_back({x, y}); });
    qobtest::click(canvas_.path(), 40, 40, 3);
    qobtest::click(canvas_.path(), 230, 45, 3);
    int rootX = tk::toInt(tk::eval({"winfo", "rootx", canvas_.path()}));
    int rootY = tk::toInt(tk::eval({"winfo", "rooty", canvas_.path()}));
    EXPECT_EQ(first, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(rootX + 40, rootY + 40));
    EXPECT_EQ(seen[1], std::make_pair(rootX + 230, rootY + 45));
    // This removes the inner shape's binding, the last one made.
    undo();  // the inner shape's
    qobtest::click(canvas_.path(), 230, 45, 3);
    EXPECT_EQ(seen.size(), 2u);
    qobtest::click(canvas_.path(), 40, 40, 3);
    qobtest::click(canvas_.path(), 130, 40, 3);
    EXPECT_EQ(seen.size(), 4u);  // the label and the outer shape keep theirs
}

TEST_F(StateCanvas, FocusColoursTheShapesOnly) {
    State s = defaultState("s1");
    s.ctex.configure({{"-fill", "red"}});
    // Focus colours the outlines of both shapes and leaves the label's fill alone. Turning focus
    // off restores "Black".
    setStateFocus(s, true);
    EXPECT_EQ(s.drawobj.first().cget("-outline"), "Blue2");
    EXPECT_EQ(s.drawobj.inner().cget("-outline"), "Blue2");
    EXPECT_EQ(s.ctex.cget("-fill"), "red");
    setStateFocus(s, false);
    EXPECT_EQ(s.drawobj.first().cget("-outline"), "Black");
    EXPECT_EQ(s.drawobj.inner().cget("-outline"), "Black");
    EXPECT_EQ(s.ctex.cget("-fill"), "red");
}

TEST_F(StateCanvas, RaiseLiftsTheLabelAlone) {
    State s = defaultState("s1");
    Handle cover = shape(tk::Kind::Rectangle, {0, 0, 200, 200}, "rectangle", "cover", "grey");
    // The cover rectangle was made after the state, so it lies above all three of its items until
    // the label is raised.
    stateRaiseText(s);
    // "find all" lists items from bottom to top, so the label comes last and the shapes keep their
    // places under the cover.
    std::vector<std::string> order = allItems();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.back(), std::to_string(s.ctex.itemId()));
    EXPECT_EQ(order[0], std::to_string(s.drawobj.first().itemId()));
    EXPECT_EQ(order[1], std::to_string(s.drawobj.inner().itemId()));
    EXPECT_EQ(order[2], std::to_string(cover.itemId()));
}

TEST_F(StateCanvas, DeletingShapesOrWholeStates) {
    State a = defaultState("a");
    State b = spreadState("b");
    // Only a's two shapes go. This leaves a's label plus b's three items, 4 in all, and a's label
    // alone still carries movewitha.
    stateDelOutlines(a);
    EXPECT_EQ(allItems().size(), 4u);
    EXPECT_EQ(withTag("movewitha"), (std::vector<std::string>{std::to_string(a.ctex.itemId())}));
    // All of b's items go, and a's label is the only item left.
    stateDelObjs(b);
    EXPECT_EQ(allItems(), (std::vector<std::string>{std::to_string(a.ctex.itemId())}));
}

TEST_F(StateCanvas, PlaceholderStateOperationsOnlyReportTheirFailures) {
    State s = nullState("p");
    testing::internal::CaptureStderr();
    // A placeholder state has no canvas items, so each of these three Tk commands fails. The
    // failure is reported on standard error and the call returns.
    stateDelObjs(s);
    stateDelOutlines(s);
    stateRaiseText(s);
    std::string err = testing::internal::GetCapturedStderr();
    // One report per command: label and oval, the oval, the label.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    EXPECT_EQ(err.rfind("Tk/Tcl: ", 0), 0u) << err;

    testing::internal::CaptureStderr();
    setStateFocus(s, true);
    // Focus and rename on a placeholder print nothing, and rename still gives the new name.
    EXPECT_EQ(setStateName("q", s).name, "q");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // One main window is still there, so the failures above left the program running.
    EXPECT_EQ(tk::numMainWindows(), 1) << "the program goes on";
}

}  // namespace
