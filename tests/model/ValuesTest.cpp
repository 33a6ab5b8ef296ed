// Model values without a display: equalities (including the odd corners the
// rest of the editor relies on), order, text forms, reading words back, and
// the tag-word rewriting of a rename.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ADT.h"
#include "model/StateADT.h"

namespace {

using namespace qob;

// A stand-in for a created canvas item: a handle whose identifying tag is the
// given text. Equality looks at nothing else, so no canvas is needed here.
Handle item(const std::string& tag) {
    // Every handle made here has the same kind and class, so only the tag text tells two of them
    // apart. Equal strings give equal handles, and different strings give different handles.
    return Handle::widget(tag, tk::Kind::Other, tk::HandleClass::CanvasItem);
}

// Starts from nullState so every other field keeps its placeholder value. Only the label item and
// the shape are replaced, which makes this a real state that is unequal to nullState of the same
// name.
State state(const std::string& name, const std::string& label, const StateObj& shape) {
    State s = nullState(name);
    s.ctex = item(label);
    s.drawobj = shape;
    return s;
}

// ---------------------------------------------------------------------------
// Handles and states

TEST(Placeholders, AllKindsAreEqualAndUnequalToRealHandles) {
    // A default-constructed Handle is included to check that it also counts as a placeholder. The
    // nested loop compares all 49 ordered pairs of these seven handles, including each handle with
    // itself.
    std::vector<Handle> placeholders{nullCText(), nullCOval(), nullCRect(), nullCLine(),
                                     nullCanvas(), nullWindow(), Handle()};
    for (const Handle& a : placeholders) {
        EXPECT_TRUE(a.isPlaceholder());
        for (const Handle& b : placeholders) {
            EXPECT_TRUE(a == b);
            EXPECT_FALSE(a != b);
        }
        // Both operators are checked against a real handle because == and != are separate
        // operators, and here they must give opposite answers.
        EXPECT_FALSE(a == item("qobitem1"));
        EXPECT_TRUE(a != item("qobitem1"));
    }
}

TEST(StateEquality, TableOfCases) {
    const StateObj ovalX = A(item("x"));
    struct Case {
        const char* what;
        State a, b;
        // equal and different are separate columns because != on states is not the negation of ==.
        // Several rows expect both to be false, for example the same label with another shape
        // item.
        bool equal, different;
    };
    // This state serves as the left side of most rows, so each row changes one thing relative to
    // it.
    const State s = state("s", "t", ovalX);
    std::vector<Case> cases{
        {"a state and itself", s, s, true, false},
        {"nullState of different names", nullState("a"), nullState("b"), true, false},
        {"same items, other name, type and box",
         s, setStateLoc(Box{1, 2, 3, 4}, setStateType(StateType::Decomposed, state("r", "t", ovalX))),
         true, false},
        {"same label, other shape item", s, state("s", "t", A(item("y"))), false, false},
        {"same label, same handle in another shape variant", s, state("s", "t", D(item("x"))),
         false, false},
        {"other label, same shape", s, state("s", "u", ovalX), false, true},
        {"default shapes, same outer, other inner", state("d", "t", DefA(item("o"), item("i"))),
         state("d", "t", DefA(item("o"), item("j"))), false, false},
        {"DefA and DefD of the same handles", state("d", "t", DefA(item("o"), item("i"))),
         state("d", "t", DefD(item("o"), item("i"))), false, false},
        {"real state and placeholder state", s, nullState("s"), false, true},
    };
    // Each row is checked in both argument orders, so a comparison that only holds one way fails.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.a != c.b, c.different) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
        EXPECT_EQ(c.b != c.a, c.different) << c.what;
    }
}

// Ordering uses names, but compare consults equality first. For a and a2, which share a name but
// differ in items, < and > are both false and compare still gives -1. Two nullStates named z and a
// compare as 0 because they are equal.
TEST(StateOrder, ByNameWithCompareByEquality) {
    const State a = state("a", "t1", A(item("o1")));
    const State b = state("b", "t2", A(item("o2")));
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a >= b);
    // a sorts before b by name, so compare gives -1 one way and 1 the other, and min and max pick
    // by name.
    EXPECT_EQ(compare(a, b), -1);
    EXPECT_EQ(compare(b, a), 1);
    EXPECT_EQ(min(b, a).name, "a");
    EXPECT_EQ(max(a, b).name, "b");

    const State a2 = state("a", "t3", A(item("o3")));
    EXPECT_TRUE(a <= a2);
    EXPECT_TRUE(a >= a2);
    EXPECT_FALSE(a < a2);
    EXPECT_FALSE(a > a2);
    // Same name, different items: not equal, so the comparison says less.
    EXPECT_EQ(compare(a, a2), -1);
    // Equal items, different names: equal, whatever the names say.
    EXPECT_EQ(compare(nullState("z"), nullState("a")), 0);
    // With equal names min gives the first, max the second.
    EXPECT_EQ(&min(a, a2), &a);
    EXPECT_EQ(&max(a, a2), &a2);
}

TEST(StateTests, DefaultDecomposedAtomic) {
    struct Case {
        StateObj shape;
        StateType type;
        bool isDef;
    };
    std::vector<Case> cases{
        {A(item("o")), StateType::Atomic, false},
        {D(item("r")), StateType::Decomposed, false},
        {DefA(item("o"), item("i")), StateType::Decomposed, true},
        {DefD(item("o"), item("i")), StateType::Atomic, true},
    };
    for (const Case& c : cases) {
        // The table shows that isDefault depends only on whether the shape came from DefA or DefD,
        // and not on the stored type. A DefD shape typed Atomic is still default. isDecomp follows
        // the type set by setStateType.
        State s = setStateType(c.type, state("s", "t", c.shape));
        EXPECT_EQ(isDefault(s), c.isDef);
        EXPECT_EQ(isDecomp(s), c.type == StateType::Decomposed);
        // isAtomic and isDecomp must disagree in every row, so a state is always exactly one of
        // the two.
        EXPECT_NE(isAtomic(s), isDecomp(s));
    }
}

TEST(StateTests, NameeqAndHasLabel) {
    const State s = state("s", "t", A(item("o")));
    // nameeq needs both the name and the items to match. A different name fails even when the
    // items are equal, and so does a different label under the same name.
    EXPECT_TRUE(nameeq(s, s));
    EXPECT_FALSE(nameeq(s, state("r", "t", A(item("o")))));  // same items, other name
    EXPECT_FALSE(nameeq(s, state("s", "u", A(item("o")))));  // same name, other label
    EXPECT_TRUE(nameeq(nullState("n"), nullState("n")));
    // Empty text matches the placeholder state only. The state whose label tag is t matches
    // neither empty text nor S.
    EXPECT_TRUE(hasLabel("", nullState("")));
    EXPECT_FALSE(hasLabel("", s));
    EXPECT_FALSE(hasLabel("S", s));
}

TEST(StateTextForms, NamesAndLists) {
    std::vector<State> two{nullState("s1"), nullState("s2")};
    // Lists show as comma-separated names inside brackets with no spaces, and an empty list shows
    // as []. A state's name is shown as it is, spaces included.
    EXPECT_EQ(show(two), "[s1,s2]");
    EXPECT_EQ(show(std::vector<State>{}), "[]");
    EXPECT_EQ(show(nullState("a b")), "a b");
    EXPECT_EQ(show(std::vector<StateType>{StateType::Atomic, StateType::Decomposed}),
              "[Atomic,Decomposed]");
}

TEST(RenameTagWord, TableOfWords) {
    struct Case {
        // Each row gives the old name, the new name, the tag word to rewrite and the word expected
        // back.
        std::string oldName, newName, word, expected;
    };
    std::vector<Case> cases{
        {"s1", "s2", "movewiths1", "movewiths2"},
        {"s1", "s2", "texts1", "texts2"},
        {"s1", "s2", "rectangles1", "rectangles2"},
        {"s1", "s2", "ovals1", "ovals2"},
        {"s1", "s2", "outerovals1", "outerovals2"},
        {"s1", "s2", "outerrectangles1", "outerrectangles2"},
        {"s1", "s2", "s1", "s2"},
        // Whatever follows a prefix is dropped.
        {"s1", "s2", "movewithX", "movewiths2"},
        {"s1", "s2", "outerovalovals1", "outerovals2"},
        {"s1", "s2", "textile", "texts2"},
        {"s1", "s2", "text", "texts2"},
        // Shorter than a prefix, or differing before its end: no prefix.
        {"s1", "s2", "movewit", "movewit"},
        {"s1", "s2", "ova", "ova"},
        {"s1", "s2", "outer", "outer"},
        {"s1", "s2", "outerline", "outerline"},
        // Case-sensitive.
        {"s1", "s2", "Text1", "Text1"},
        {"s1", "s2", "OVALs1", "OVALs1"},
        {"Text1", "foo", "Text1", "foo"},
        // The prefix test comes before the equality test.
        {"text1", "foo", "text1", "textfoo"},
        // Generic tags stay unless they equal the old name.
        {"s1", "s2", "state", "state"},
        {"s1", "s2", "chart", "chart"},
        {"s1", "s2", "inchartC", "inchartC"},
        {"state", "foo", "state", "foo"},
        {"s1", "s2", "", ""},
        // Renaming to the same name rebuilds only prefixed words.
        {"s1", "s1", "ovals1", "ovals1"},
        {"s1", "s1", "ovalX", "ovals1"},
        // The new name is used unchanged.
        {"s1", "a b{", "movewiths1", "movewitha b{"},
    };
    // By the table, a word that starts with movewith, text, rectangle, oval, outeroval or
    // outerrectangle becomes that prefix plus the new name. Otherwise, a word equal to the old
    // name becomes the new name, and any other word is returned unchanged. Example: old text1, new
    // foo, word text1. The prefix text matches first, giving textfoo rather than foo.
    // outerovalovals1 keeps only outeroval and becomes outerovals2.
    for (const Case& c : cases) {
        EXPECT_EQ(renameTagWord(c.oldName, c.newName, c.word), c.expected)
            << c.oldName << " -> " << c.newName << " on " << c.word;
    }
}

TEST(StateBBox, PlaceholderOvalIsItsBoxShrunkWithoutTcl) {
    // No interpreter exists in this program: anything sent to Tcl would be
    // reported on standard error.
    testing::internal::CaptureStderr();
    State s = setStateLoc(Box{10, 20, 110, 60}, nullState("s"));
    // The box 10,20,110,60 comes back as 11,21,109,59, with each side moved one unit inward. The
    // float box carries the same numbers.
    EXPECT_EQ(stateBBox(s), (Box{11, 21, 109, 59}));
    EXPECT_EQ(stateFBBox(s), (FBox{11.0f, 21.0f, 109.0f, 59.0f}));
    EXPECT_EQ(stateBBox(nullState("n")), (Box{1, 1, -1, -1}));
    // A real label with a placeholder oval is still measured by its box.
    EXPECT_EQ(stateBBox(setStateText(item("t"), s)), (Box{11, 21, 109, 59}));
    // An empty capture is what shows that no Tcl command was attempted at any point.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(PlaceholderState, CanvasOperationsSendNothingThatMustSucceed) {
    // Binding, focus and renaming send nothing for placeholder items.
    testing::internal::CaptureStderr();
    State s = nullState("s1");
    int calls = 0;
    // The returned undo function is called straight away, so both binding and unbinding a
    // placeholder have to be silent.
    tk::Undo undo = stateObjBindXY(s, "<3>", [&](int, int) { ++calls; });
    undo();
    tk::BindOptions options;
    options.pattern = "<ButtonRelease-1>";
    // These two undos are invoked on the spot, so the object binding and the text binding are each
    // set up and torn down.
    stateObjBindArgs(s, options, [&](const std::vector<std::string>&) { ++calls; })();
    stateTextBindArgs(s, options, [&](const std::vector<std::string>&) { ++calls; })();
    setStateFocus(s, true);
    // The value's name still changes even though there is no canvas item to retag.
    State renamed = setStateName("s2", s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(renamed.name, "s2");
    EXPECT_TRUE(nameeq(renamed, nullState("s2")));
    // No event is ever generated, so the count stays at 0. The callbacks are only registered, and
    // none fires during binding or undo.
    EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------------------
// Chart names, outlines, windows, transitions

TEST(ChartNameValues, EqualityIsStructuralAndTextFormsMayCoincide) {
    ChartName x = AndC(SeqC("a"), SeqC("bc"));
    ChartName y = AndC(SeqC("ab"), SeqC("c"));
    // Text forms join constructor names and leaf strings without separators, so AndC(a, bc) and
    // AndC(ab, c) both show as AndCabc. Equality compares the trees, so the two values differ.
    EXPECT_EQ(show(x), "AndCabc");
    EXPECT_EQ(show(y), "AndCabc");
    EXPECT_TRUE(x != y);
    EXPECT_TRUE(x == AndC(SeqC("a"), SeqC("bc")));
    // The order of operands counts in AndC.
    EXPECT_TRUE(x != AndC(SeqC("bc"), SeqC("a")));

    EXPECT_EQ(show(FeedbackC(DecC(SeqC("main")))), "FeedbackCDecCmain");
    EXPECT_EQ(show(readC("")), "");
    // readC of empty text gives SeqC of empty text, whose text form is also empty.
    EXPECT_TRUE(readC("") == SeqC(""));
    EXPECT_TRUE(readC("Main") != readC("main"));
    EXPECT_TRUE(DecC(SeqC("m")) != FeedbackC(SeqC("m")));
    EXPECT_TRUE(DecC(SeqC("m")) != SeqC("m"));
    // A SeqC whose text spells out another constructor's text form is still a single leaf, so it
    // is not equal to DecC(SeqC(m)).
    EXPECT_TRUE(SeqC("DecCm") != DecC(SeqC("m")));
    EXPECT_EQ(show(AndC(FeedbackC(SeqC("a b")), DecC(AndC(SeqC("c"), SeqC("d"))))),
              "AndCFeedbackCa bDecCAndCcd");
}

TEST(ChartBoundValues, EqualityTable) {
    Handle n = item("n"), l = item("l"), r = item("r"), r2 = item("r2"), m = item("m");
    struct Case {
        const char* what;
        ChartBound a, b;
        bool equal;
    };
    // Each variant compares a different set of fields. SeqBound compares only its first item, so
    // other second and third items still count as equal. AndBound compares both of its items, and
    // FeedbackB compares all three. SeqBound and FeedbackB built from the same items are still
    // unequal.
    std::vector<Case> cases{
        {"two Undef", Undef(), Undef(), true},
        {"Undef and SeqBound", Undef(), SeqBound(n, l, r), false},
        {"SeqBound, other texts and rectangle", SeqBound(n, l, r), SeqBound(n, item("l2"), r2),
         true},
        {"SeqBound, other name text", SeqBound(n, l, r), SeqBound(item("n2"), l, r), false},
        {"AndBound, other rectangle", AndBound(m, r), AndBound(m, r2), false},
        {"AndBound, same items", AndBound(m, r), AndBound(m, r), true},
        {"FeedbackB, other box", FeedbackB(n, l, r), FeedbackB(n, item("b"), r), false},
        {"FeedbackB, other rectangle", FeedbackB(n, l, r), FeedbackB(n, l, r2), false},
        {"FeedbackB, same items", FeedbackB(n, l, r), FeedbackB(n, l, r), true},
        {"SeqBound and FeedbackB of the same items", SeqBound(n, l, r), FeedbackB(n, l, r),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
    // field is zero-based: field(1) is the second argument of SeqBound. AndBound has two items, so
    // field(2) lies past them and gives a placeholder. Undef has no items at all.
    EXPECT_EQ(SeqBound(n, l, r).field(1), l);
    EXPECT_EQ(AndBound(m, r).items().size(), 2u);
    EXPECT_TRUE(AndBound(m, r).field(2).isPlaceholder());
    EXPECT_TRUE(Undef().items().empty());
}

TEST(ChartWndValues, EveryFieldCountsAndOnlyFocusIsShown) {
    ChartWnd w = chartWnd();
    w.canv = item(".c.canvas");
    w.cwnd = item(".c");
    w.boundbox = SeqBound(item("n"), item("l"), item("r"));
    // The text form prints only infocus, as False or True, so a window with real canvas and
    // outline items reads the same as the default one.
    EXPECT_EQ(showChartWnd(w), "ChartWnd {focus: False}");
    EXPECT_EQ(showChartWnd(chartWnd()), "ChartWnd {focus: False}");

    ChartWnd focused = w;
    focused.infocus = true;
    EXPECT_EQ(showChartWnd(focused), "ChartWnd {focus: True}");
    ChartWnd hidden = w;
    hidden.status = WindowStatus::Invisible;
    ChartWnd otherCanvas = w;
    otherCanvas.canv = item(".d.canvas");
    ChartWnd otherOutline = w;
    otherOutline.boundbox = Undef();
    ChartWnd sameOutlineName = w;
    sameOutlineName.boundbox = SeqBound(item("n"), item("l2"), item("r2"));

    EXPECT_TRUE(w == w);
    EXPECT_TRUE(w != focused);
    EXPECT_TRUE(w != hidden);
    EXPECT_TRUE(w != otherCanvas);
    EXPECT_TRUE(w != otherOutline);
    // Equality covers focus, status, canvas and outline. The outline goes through ChartBound
    // equality, so a SeqBound with the same name item but other variables and rectangle items
    // leaves the windows equal.
    EXPECT_TRUE(w == sameOutlineName);
    EXPECT_TRUE(chartWnd() == chartWnd());
}

TEST(TransInfoValues, EqualByItemsAlone) {
    TransInfo t = transInfo();
    t.tline = item("line");
    t.ttext = item("label");
    TransInfo u = t;
    u.fromstate = nullState("x");
    u.tostate = state("y", "t", A(item("o")));
    u.com = "other";
    u.uid = 7;
    u.ttextpos = Orientation::Bottom;
    u.c = FPoint{3, 4};
    // Only tline and ttext decide equality. States, command text, uid, label side and position are
    // all ignored.
    EXPECT_TRUE(t == u);
    EXPECT_FALSE(t != u);
    TransInfo otherLine = t;
    otherLine.tline = item("line2");
    TransInfo otherLabel = t;
    otherLabel.ttext = item("label2");
    EXPECT_TRUE(t != otherLine);
    EXPECT_TRUE(t != otherLabel);
    EXPECT_TRUE(transInfo() == transInfo());
}

TEST(TransInfoValues, TextForm) {
    TransInfo t = transInfo();
    t.fromstate = nullState("s1");
    t.tostate = nullState("s2");
    t.uid = 2;
    t.com = "a/b";
    t.ttextpos = Orientation::LeftofLn;
    // The form is Transition, from-name, to, to-name, uid, command, then With Orientation and the
    // side, separated by single spaces. An empty command therefore leaves two spaces, and a
    // negative uid keeps its sign.
    EXPECT_EQ(show(t), "Transition s1 to s2 2 a/b With Orientation LeftofLn");
    t.com = "";
    EXPECT_EQ(show(t), "Transition s1 to s2 2  With Orientation LeftofLn");
    t.uid = -3;
    t.ttextpos = Orientation::None;
    EXPECT_EQ(show(t), "Transition s1 to s2 -3  With Orientation None");
    // A default transition shows Null for both states, uid 0 and side Top.
    EXPECT_EQ(show(transInfo()), "Transition Null to Null 0  With Orientation Top");
}

TEST(SmallEnums, TextForms) {
    std::vector<std::pair<Orientation, std::string>> orientations{
        {Orientation::Top, "Top"},         {Orientation::Bottom, "Bottom"},
        {Orientation::LeftofLp, "LeftofLp"}, {Orientation::RightofLp, "RightofLp"},
        {Orientation::LeftofLn, "LeftofLn"}, {Orientation::RightofLn, "RightofLn"},
        {Orientation::None, "None"}};
    // Each orientation shows as the enumerator's own name.
    for (const auto& [o, text] : orientations) EXPECT_EQ(show(o), text);
    EXPECT_EQ(show(WindowStatus::Visible), "Visible");
    EXPECT_EQ(show(WindowStatus::Invisible), "Invisible");
    EXPECT_EQ(show(StateType::Atomic), "Atomic");
    EXPECT_EQ(show(StateType::Decomposed), "Decomposed");
}

// ---------------------------------------------------------------------------
// Chart tree

struct TreeFixture : ::testing::Test {
    // s1 is built with a DefA shape, which makes it the default-shaped state.
    State s1 = state("s1", "t1", DefA(item("o1"), item("i1")));
    State s2 = state("s2", "t2", A(item("o2")));
    // The lambda is invoked immediately, so the window is built once per fixture with fixed
    // canvas, window and outline items.
    ChartWnd wnd = [] {
        ChartWnd w = chartWnd();
        w.canv = item(".w1.c");
        w.cwnd = item(".w1");
        w.boundbox = SeqBound(item("name"), item("lvars"), item("outline"));
        return w;
    }();
    // Members initialise in declaration order. This lambda reads s1 and s2 through this, so they
    // must stay declared above it.
    TransInfo t12 = [this] {
        TransInfo t = transInfo();
        t.fromstate = s1;
        t.tostate = s2;
        t.tline = item("line12");
        t.ttext = item("label12");
        t.com = "go/stop";
        t.uid = 1;
        t.ttextpos = Orientation::LeftofLn;
        return t;
    }();

    SeqChart seqFields() {
        // The edits below show that the fourth value is the default state, s1, and the fifth is
        // the current state, s2. Setting curstate to s1 or defstate to s2 each makes the chart
        // unequal.
        return SeqChart{SeqC("main"), wnd, {s1, s2}, s1, s2, {t12}, {{"x", "=", "0"}}};
    }
    // Each call wraps a fresh copy of the fields, so two calls give equal but separate trees.
    ZevadOduda seq() { return ZevadOduda(seqFields()); }
};

TEST_F(TreeFixture, NoDecAndVariants) {
    EXPECT_TRUE(NoDec() == NoDec());
    EXPECT_FALSE(NoDec() != NoDec());
    std::vector<ZevadOduda> variants{
        NoDec(), seq(), And(wnd, NoDec(), NoDec()), Dec(NoDec(), {}),
        Feedback(wnd, NoDec(), "{}")};
    // The five variants are all of different kinds, so only the 5 diagonal pairs out of 25 may
    // compare equal.
    for (size_t i = 0; i < variants.size(); ++i) {
        for (size_t j = 0; j < variants.size(); ++j) {
            EXPECT_EQ(variants[i] == variants[j], i == j) << i << " " << j;
            EXPECT_EQ(variants[i] != variants[j], i != j) << i << " " << j;
        }
    }
    EXPECT_EQ(seq().kind(), ZevadOduda::Kind::Seq);
    // An accessor for a kind other than the node's own returns nullptr rather than a pointer.
    EXPECT_EQ(seq().asAnd(), nullptr);
    EXPECT_EQ(NoDec().asSeq(), nullptr);
}

TEST_F(TreeFixture, SeqEqualityIgnoresAndSees) {
    const ZevadOduda base = seq();
    struct Case {
        const char* what;
        std::function<void(SeqChart&)> edit;
        bool stillEqual;
    };
    // States are compared with State equality, so a name or box change is ignored. Transitions are
    // compared by their items, and the outline by ChartBound rules. State order, the current and
    // default states, variable values, the chart name and the canvas all count.
    std::vector<Case> cases{
        {"a state renamed", [](SeqChart& c) { c.states.edit(1).name = "renamed"; }, true},
        {"a state's box", [](SeqChart& c) { c.states.edit(0).loc = Box{1, 2, 3, 4}; }, true},
        {"a transition's label, uid, side and boxes",
         [](SeqChart& c) {
             // edit gives a writable reference to one element. The plain index operator is only
             // read from here, and set is used for the swap.
             TransInfo& t = c.trans.edit(0);
             t.com = "other";
             t.uid = 5;
             t.ttextpos = Orientation::RightofLn;
             t.frombb = FBox{1, 1, 2, 2};
             t.midpoint = Point{4, 4};
         },
         true},
        {"the outline's variables text and rectangle",
         [](SeqChart& c) { c.wnd.boundbox = SeqBound(item("name"), item("l2"), item("r2")); },
         true},
        {"infocus flipped", [](SeqChart& c) { c.wnd.infocus = true; }, false},
        {"status flipped", [](SeqChart& c) { c.wnd.status = WindowStatus::Invisible; }, false},
        {"states reordered", [](SeqChart& c) {
             const State first = c.states[0];
             c.states.set(0, c.states[1]);
             c.states.set(1, first);
         }, false},
        {"a state added", [this](SeqChart& c) { c.states.push_back(s2); }, false},
        {"the current state", [this](SeqChart& c) { c.curstate = s1; }, false},
        {"the default state", [this](SeqChart& c) { c.defstate = s2; }, false},
        {"a transition's line item", [](SeqChart& c) { c.trans.edit(0).tline = item("l9"); }, false},
        {"a local variable's value", [](SeqChart& c) { c.lvars[0].value = "1"; }, false},
        {"the chart name", [](SeqChart& c) { c.name = SeqC("Main"); }, false},
        {"the window's canvas", [](SeqChart& c) { c.wnd.canv = item(".w2.c"); }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh set of fields, so edits never pile up from one row to the
        // next.
        SeqChart fields = seqFields();
        c.edit(fields);
        ZevadOduda edited(fields);
        EXPECT_EQ(edited == base, c.stillEqual) << c.what;
        EXPECT_EQ(edited != base, !c.stillEqual) << c.what;
    }
    // The edits made copies: the original tree is unchanged.
    EXPECT_EQ(base.asSeq()->states[1].name, "s2");
    EXPECT_FALSE(base.asSeq()->wnd.infocus);
}

TEST_F(TreeFixture, NestedEqualityComparesEverySubtree) {
    ZevadOduda sub = Seq(SeqC("s1"), wnd, {s2}, s2, s2, {}, {});
    // Each argument changes one level of the tree: the innermost chart, the state mapped in Dec,
    // and the Feedback signal text.
    auto build = [&](ZevadOduda inner, State decState, std::string sigs) {
        return Feedback(wnd, And(wnd, Dec(seq(), {{decState, inner}}), NoDec()), sigs);
    };
    ZevadOduda tree = build(sub, s1, "{a,b}");
    EXPECT_TRUE(tree == build(sub, s1, "{a,b}"));
    EXPECT_TRUE(tree == tree);
    ChartWnd focusedWnd = wnd;
    focusedWnd.infocus = true;
    ZevadOduda focusedSub = Seq(SeqC("s1"), focusedWnd, {s2}, s2, s2, {}, {});
    // A focus flip three levels down makes the whole tree unequal, so equality reaches every
    // subtree.
    EXPECT_TRUE(tree != build(focusedSub, s1, "{a,b}"));
    EXPECT_TRUE(tree != build(sub, s2, "{a,b}"));
    EXPECT_TRUE(tree != build(sub, s1, "{a}"));
    // A renamed decomposed state leaves the tree equal.
    State renamed = s1;
    renamed.name = "x";
    EXPECT_TRUE(tree == build(sub, renamed, "{a,b}"));
    // Dec mappings of different lengths are unequal even when one is a prefix of the other.
    EXPECT_TRUE(Dec(seq(), {{s1, sub}}) != Dec(seq(), {{s1, sub}, {s2, sub}}));
}

}  // namespace
