// The depth-first walk over a chart and the charts inside it, on trees of
// stand-in handles (no display needed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ZevadOduda.h"
#include "outlines/ChartBounds.h"

namespace {

using namespace qob;
using qob::outlines::applyToCurrentChartUntil;

// A sequential chart with the given name, a new window and every other argument empty or null.
ZevadOduda seq(const std::string& name) {
    return Seq(SeqC(name), chartWnd(), {}, nullState(""), nullState(""), {}, {});
}

std::string nameOf(const ZevadOduda& c) { return show(charts::getChartName(c)); }

// The names of the charts offered, in order, to an action that accepts only
// the chart named `accept` ("" accepts none), and the name of the result.
struct Walk {
    std::vector<std::string> offered;
    std::string result;
    std::string failure;
};

// Every offered name is recorded, and each chart but the one named accept fails with a UserError.
// If none is accepted, the message of the walk's own failure is kept.
Walk walk(const ZevadOduda& top, const std::string& accept) {
    Walk w;
    try {
        // The result is what the action returns for the first chart it does not fail on.
        ZevadOduda found = applyToCurrentChartUntil({top}, [&](const ZevadOduda& c) {
            w.offered.push_back(nameOf(c));
            if (nameOf(c) != accept) base::failWith("not this one");
            return c;
        });
        w.result = nameOf(found);
    } catch (const base::UserError& e) {
        w.failure = e.message();
    }
    return w;
}

TEST(CurrentChartWalk, OffersChartsBeforeTheirPartsDepthFirst) {
    // And(Dec(m; s1 refined by And(x, y), s2), b)
    ZevadOduda inner = And(chartWnd(), seq("x"), seq("y"));
    ZevadOduda dec = Dec(seq("m"), {{nullState("p"), inner}, {nullState("q"), seq("s2")}});
    ZevadOduda top = And(chartWnd(), dec, seq("b"));
    struct Case {
        std::string accept;
        std::vector<std::string> offered;
    };
    // Each accepted name cuts the same order short after it: the top And, then the Dec's master m
    // (the Dec itself is skipped), then the And refining p with its parts x and y, then s2, then
    // b.
    const std::vector<Case> cases{
        {"AndCDecCmb", {"AndCDecCmb"}},
        {"m", {"AndCDecCmb", "m"}},
        {"b", {"AndCDecCmb", "m", "AndCxy", "x", "y", "s2", "b"}},
        {"y", {"AndCDecCmb", "m", "AndCxy", "x", "y"}},
    };
    for (const Case& c : cases) {
        Walk w = walk(top, c.accept);
        EXPECT_EQ(w.offered, c.offered) << c.accept;
        EXPECT_EQ(w.result, c.accept);
    }
    // The decomposition node itself is never offered.
    Walk none = walk(top, "DecCm");
    EXPECT_EQ(none.offered, (std::vector<std::string>{"AndCDecCmb", "m", "AndCxy", "x", "y", "s2", "b"}));
    // When every chart has been offered without success, the whole walk ends in one UserError.
    EXPECT_EQ(none.failure, "ChartBounds: applyToCurrentChartUntil: No such chart. Empty list");
}

TEST(CurrentChartWalk, FeedbackBeforeItsInnerChartAndTheRestOfTheList) {
    ZevadOduda fb = Feedback(chartWnd(), And(chartWnd(), seq("a"), seq("b")), "{s}");
    Walk w = walk(fb, "");
    EXPECT_EQ(w.offered, (std::vector<std::string>{"FeedbackCAndCab", "AndCab", "a", "b"}));
    std::vector<std::string> order;
    // The charts of a list are taken in order, each followed by all the charts inside it before
    // the next.
    EXPECT_THROW(applyToCurrentChartUntil({seq("p"), fb, seq("q")},
                                          [&](const ZevadOduda& c) -> int {
                                              order.push_back(nameOf(c));
                                              base::failWith("no");
                                          }),
                 base::UserError);
    EXPECT_EQ(order, (std::vector<std::string>{"p", "FeedbackCAndCab", "AndCab", "a", "b", "q"}));
}

TEST(CurrentChartWalk, OtherFailuresAreNotCaught) {
    // Only a UserError moves the walk on; a runtime_error thrown by the action leaves the walk.
    EXPECT_THROW(applyToCurrentChartUntil({seq("a")},
                                          [](const ZevadOduda&) -> int { throw std::runtime_error("bug"); }),
                 std::runtime_error);
    // An empty list has no chart to offer and fails with a UserError.
    EXPECT_THROW(applyToCurrentChartUntil({}, [](const ZevadOduda& c) { return c; }), base::UserError);
}

}  // namespace
