// Record questions and list edits without a display: joining transitions,
// lines at a state, free loop sides, replacing and moving records, and the
// "movewith" tag rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transitions/TransitionRecords.h"

namespace {

using namespace qob;
using namespace qob::transitions;

// Builds a handle that is identified only by its tag text, so records can be built and compared
// with no canvas; st and tr prefix each tag with the item's kind and its name or id, so no two
// fixture items share a tag.
Handle item(const std::string& tag) {
    return Handle::widget(tag, tk::Kind::Other, tk::HandleClass::CanvasItem);
}

// The label and drawing items carry the state's name, so two states made by st differ in their
// items as well as their names; the twin test below relies on the items counting too.
State st(const std::string& name) {
    State s = nullState(name);
    s.ctex = item("label:" + name);
    s.drawobj = A(item("oval:" + name));
    return s;
}

// The side defaults to LeftofLn and the number to 1, so the plain lines a to c and c to b both
// read as "ac:1" and "cb:1"; com doubles as the id shown by labels.
TransInfo tr(const State& from, const State& to, const std::string& id,
             Orientation side = Orientation::LeftofLn, int uid = 1) {
    TransInfo t = transInfo();
    t.fromstate = from;
    t.tostate = to;
    t.com = id;
    t.tline = item("line:" + id);
    t.ttext = item("text:" + id);
    t.ttextpos = side;
    t.uid = uid;
    return t;
}

// Turns each record into "com:uid" in list order, so one comparison checks which records are
// present, their order and their numbers, e.g. tr(a, b, "ab", LeftofLn, 1) gives "ab:1".
template <class Transitions>
std::vector<std::string> labels(const Transitions& trans) {
    std::vector<std::string> out;
    for (const TransInfo& t : trans) out.push_back(t.com + ":" + std::to_string(t.uid));
    return out;
}

// a and b are joined by two opposite lines numbered 1 and 2 and each has one loop, both loops
// numbered 10000; a to c and c to b are single lines with the defaults.
struct Fixture {
    State a = st("a"), b = st("b"), c = st("c");
    std::vector<TransInfo> trans{
        tr(a, b, "ab", Orientation::LeftofLn, 1), tr(a, a, "aloop", Orientation::Top, 10000),
        tr(b, a, "ba", Orientation::RightofLn, 2), tr(b, b, "bloop", Orientation::LeftofLp, 10000),
        tr(a, c, "ac"),                           tr(c, b, "cb"),
    };
};

// Argument order does not change the result, which follows the list: ab before ba. Between a and c
// only ac counts, because cb never touches a.
TEST(JoiningTransitions, BothDirectionsInListOrder) {
    Fixture f;
    EXPECT_EQ(labels(joiningTransitions(f.trans, f.a, f.b)),
              (std::vector<std::string>{"ab:1", "ba:2"}));
    EXPECT_EQ(labels(joiningTransitions(f.trans, f.b, f.a)),
              (std::vector<std::string>{"ab:1", "ba:2"}));
    EXPECT_EQ(countJoining(f.trans, f.a, f.b), 2);
    EXPECT_EQ(countJoining(f.trans, f.a, f.c), 1);
    EXPECT_EQ(countJoining(f.trans, f.b, f.c), 1);
    // A state joined with itself: its loops.
    EXPECT_EQ(labels(joiningTransitions(f.trans, f.a, f.a)), (std::vector<std::string>{"aloop:10000"}));
}

// Same name and same drawing, only the label item differs, and no transition joins it to b: a
// state's identity takes in its items, not just its name.
TEST(JoiningTransitions, StateWithSameNameButOtherItemsIsAnotherState) {
    Fixture f;
    State twin = f.a;
    twin.ctex = item("label:twin");
    EXPECT_EQ(countJoining(f.trans, twin, f.b), 0);
}

// Cases follow the fixture list one to one, so cases[i] describes f.trans[i]; a's own loop answers
// false, and cb answers false because neither of its ends is a.
TEST(IsLineAtState, LinesOnlyAndOnlyTheirOwnEnds) {
    Fixture f;
    struct Case { const char* id; bool atA; };
    const Case cases[] = {{"ab", true}, {"aloop", false}, {"ba", true},
                          {"bloop", false}, {"ac", true},  {"cb", false}};
    for (size_t i = 0; i < f.trans.size(); ++i) {
        EXPECT_EQ(isLineAtState(f.a, f.trans[i]), cases[i].atA) << cases[i].id;
    }
    EXPECT_TRUE(isLoop(f.trans[1]));
    EXPECT_FALSE(isLoop(f.trans[0]));
}

// Sides are tried in the order LeftofLp, Top, RightofLp, Bottom, whatever order the loops are
// listed in ("left and top" lists Top first). With all four taken the answer falls back to
// LeftofLp.
TEST(FreeLoopSide, FirstSideNoLoopOfTheStateTakes) {
    const State s = st("s");
    const State other = st("o");
    struct Case {
        const char* what;
        std::vector<TransInfo> trans;
        Orientation free;
    };
    const Case cases[] = {
        {"no loops", {}, Orientation::LeftofLp},
        {"left taken", {tr(s, s, "1", Orientation::LeftofLp)}, Orientation::Top},
        {"left and top", {tr(s, s, "1", Orientation::Top), tr(s, s, "2", Orientation::LeftofLp)},
         Orientation::RightofLp},
        {"three", {tr(s, s, "1", Orientation::Top), tr(s, s, "2", Orientation::LeftofLp),
                   tr(s, s, "3", Orientation::RightofLp)},
         Orientation::Bottom},
        {"all four", {tr(s, s, "1", Orientation::Top), tr(s, s, "2", Orientation::LeftofLp),
                      tr(s, s, "3", Orientation::RightofLp), tr(s, s, "4", Orientation::Bottom)},
         Orientation::LeftofLp},
        {"another state's loop and lines do not count",
         {tr(other, other, "1", Orientation::LeftofLp), tr(s, other, "2", Orientation::LeftofLn),
          tr(other, s, "3", Orientation::RightofLn)},
         Orientation::LeftofLp},
    };
    for (const Case& c : cases) EXPECT_EQ(freeLoopSide(c.trans, s), c.free) << c.what;
}

// Both loops carry uid 10000, yet only index 1 is replaced. A record not in the list leaves the
// result equal to the input.
TEST(ReplaceTransition, FirstEqualRecordOnlyAndNothingWhenAbsent) {
    Fixture f;
    TransInfo turned = f.trans[1];
    turned.ttextpos = Orientation::RightofLp;
    turned.com = "turned";
    const TransList out = replaceTransition(f.trans, f.trans[1], turned);
    EXPECT_EQ(labels(out), (std::vector<std::string>{"ab:1", "turned:10000", "ba:2", "bloop:10000",
                                                     "ac:1", "cb:1"}));
    const TransInfo absent = tr(f.a, f.a, "absent");
    EXPECT_EQ(labels(replaceTransition(f.trans, absent, turned)), labels(f.trans));
}

// The old record is taken out and the new one is appended. Nothing is renumbered: ba keeps 2 and
// the moved ab keeps 1.
TEST(MoveTransitionToEnd, KeepsTheOtherNumbers) {
    Fixture f;
    TransInfo flipped = f.trans[0];
    flipped.ttextpos = Orientation::RightofLn;
    const TransList out = moveTransitionToEnd(f.trans, f.trans[0], flipped);
    EXPECT_EQ(labels(out), (std::vector<std::string>{"aloop:10000", "ba:2", "bloop:10000", "ac:1",
                                                     "cb:1", "ab:1"}));
    EXPECT_EQ(out.back().ttextpos, Orientation::RightofLn);
}

// A word is replaced as a whole only when it begins with lowercase "movewith". A shorter prefix, a
// different case, "movewith" appearing later in the word, or an empty word all come back
// unchanged.
TEST(RewriteMovewithTag, OnlyWordsBeginningWithMovewith) {
    struct Case { const char* word; const char* out; };
    const Case cases[] = {
        {"movewithold", "movewithnew name"}, {"movewith", "movewithnew name"},
        {"movewithx y", "movewithnew name"}, {"ifnewmovewithold", "ifnewmovewithold"},
        {"tlabelold", "tlabelold"},          {"movewit", "movewit"},
        {"", ""},                            {"Movewithold", "Movewithold"},
        {"old", "old"},
    };
    for (const Case& c : cases) EXPECT_EQ(rewriteMovewithTag("new name", c.word), c.out) << c.word;
}

}  // namespace
