// The walk of the chart tree: the order of its before and after calls, the
// context of each node, skipping what lies below a node, and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartWalk.h"
#include "charts/ZevadOduda.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// Short role words used in the call strings; "?" is reached only by a value outside the listed
// enumerators.
const char* roleName(NodeRole role) {
    switch (role) {
        case NodeRole::Top: return "top";
        case NodeRole::AndFirst: return "first";
        case NodeRole::AndSecond: return "second";
        case NodeRole::Master: return "master";
        case NodeRole::SubChart: return "sub";
        case NodeRole::Inner: return "inner";
    }
    return "?";
}

// One call: before (+) or after (-), the node's name, its role, the state it
// refines, its depth, its parent's name and the name of its window's chart.
std::string call(char sign, const ZevadOduda& node, const NodeContext& c) {
    // The refined state is printed only when the context has one (sub-charts in these trees); a
    // missing parent prints "-", and "opens" marks nodes whose context opens a window.
    std::string out = std::string(1, sign) + nameOf(node) + " " + roleName(c.role);
    if (c.refined) out += " of " + c.refined->name;
    out += " d" + std::to_string(c.depth);
    out += " in " + (c.parent ? nameOf(*c.parent) : std::string("-"));
    out += " w " + nameOf(*c.window);
    if (c.opensWindow()) out += " opens";
    return out;
}

// And (Dec M [(s1, S1), (s2, Feedback (And S2 T))]) B
struct Tree {
    State s1 = st("s1"), s2 = st("s2");
    // sub2 wraps an And in a Feedback, so the walk has to pass through the Inner role and And
    // parts below a sub-chart.
    ZevadOduda sub2 = Feedback(wnd("F"), And(wnd("S2"), seq1("S2"), seq1("T")), "{x}");
    ZevadOduda top = And(wnd("M"), Dec(seq("M", {s1, s2}), {{s1, seq1("S1")}, {s2, sub2}}),
                         seq1("B"));
};

TEST(ChartWalk, CallsBeforeAndAfterEachNodeInTreeOrder) {
    Tree t;
    std::vector<std::string> calls;
    // The before callback here returns nothing, while in FalseFromBeforeSkipsWhatLiesBelow it
    // returns bool, so walkChartTree accepts both forms.
    walkChartTree(
        t.top, [&](const ZevadOduda& n, const NodeContext& c) { calls.push_back(call('+', n, c)); },
        [&](const ZevadOduda& n, const NodeContext& c) { calls.push_back(call('-', n, c)); });
    const std::string top = "AndCDecCMB";
    const std::string fb = "FeedbackCAndCS2T";
    // Before calls run in pre-order and after calls in post-order. Depth grows by one for each
    // level: the And parts are at d1, the master and sub-charts at d2, the Feedback's inner at d3.
    // Only the top and the sub-charts open windows; every other node reports the window of the
    // nearest node above it that opens one.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "+" + top + " top d0 in - w " + top + " opens",
                         "+DecCM first d1 in " + top + " w " + top,
                         "+M master d2 in DecCM w " + top,
                         "-M master d2 in DecCM w " + top,
                         "+S1 sub of s1 d2 in DecCM w S1 opens",
                         "-S1 sub of s1 d2 in DecCM w S1 opens",
                         "+" + fb + " sub of s2 d2 in DecCM w " + fb + " opens",
                         "+AndCS2T inner d3 in " + fb + " w " + fb,
                         "+S2 first d4 in AndCS2T w " + fb,
                         "-S2 first d4 in AndCS2T w " + fb,
                         "+T second d4 in AndCS2T w " + fb,
                         "-T second d4 in AndCS2T w " + fb,
                         "-AndCS2T inner d3 in " + fb + " w " + fb,
                         "-" + fb + " sub of s2 d2 in DecCM w " + fb + " opens",
                         "-DecCM first d1 in " + top + " w " + top,
                         "+B second d1 in " + top + " w " + top,
                         "-B second d1 in " + top + " w " + top,
                         "-" + top + " top d0 in - w " + top + " opens",
                     }));
}

TEST(ChartWalk, FalseFromBeforeSkipsWhatLiesBelow) {
    Tree t;
    std::vector<std::string> before, after;
    walkChartTree(
        t.top,
        [&](const ZevadOduda& n, const NodeContext& c) {
            before.push_back(nameOf(n));
            // Returning false for sub-charts keeps the walk out of their children; their after
            // call still runs, so FeedbackCAndCS2T appears in after while its inner nodes appear
            // in neither list.
            return c.role != NodeRole::SubChart;
        },
        [&](const ZevadOduda& n, const NodeContext&) { after.push_back(nameOf(n)); });
    EXPECT_EQ(before, (std::vector<std::string>{"AndCDecCMB", "DecCM", "M", "S1",
                                                "FeedbackCAndCS2T", "B"}));
    EXPECT_EQ(after, (std::vector<std::string>{"M", "S1", "FeedbackCAndCS2T", "DecCM", "B",
                                               "AndCDecCMB"}));
}

TEST(ChartWalk, EmptyTreeAndEmptyPartsAreNotVisited) {
    int calls = 0;
    // A NoDec top makes no call at all; a NoDec inside a Feedback is skipped, while the Feedback
    // itself is still visited.
    walkChartTree(NoDec(), [&](const ZevadOduda&, const NodeContext&) { ++calls; });
    EXPECT_EQ(calls, 0);
    std::vector<std::string> seen;
    walkChartTree(Feedback(wnd("F"), NoDec(), "{}"), [&](const ZevadOduda& n, const NodeContext&) {
        seen.push_back(n.asFeedback() ? "Feedback" : nameOf(n));
    });
    EXPECT_EQ(seen, std::vector<std::string>{"Feedback"});
}

TEST(ChartWalk, AFailureEndsTheWalk) {
    Tree t;
    std::vector<std::string> seen;
    // The UserError thrown inside the callback leaves walkChartTree unchanged, and no node after
    // S1 is visited.
    EXPECT_THROW(walkChartTree(t.top,
                               [&](const ZevadOduda& n, const NodeContext&) {
                                   seen.push_back(nameOf(n));
                                   if (nameOf(n) == "S1") base::failWith("stop");
                               }),
                 base::UserError);
    EXPECT_EQ(seen, (std::vector<std::string>{"AndCDecCMB", "DecCM", "M", "S1"}));
}

}  // namespace
