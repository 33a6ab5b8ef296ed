#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "checks/TagClash.h"

namespace qob::checks {
namespace {

using Names = std::vector<std::string>;

struct Pair {
    const char* what;
    std::string name;  // a state name, or a chart name when `chart`
    bool chart;
    Names states, charts;
    std::optional<std::string> clash;
};

TEST(TagClash, ANameClashesWhenASearchForOneSelectsTheOthersItems) {
    const std::vector<Pair> cases = {
        // Dragging Idle moves the items tagged "movewithIdle": every item
        // of the state movewithIdle carries its bare name.
        {"drag selects the other state", "movewithIdle", false, {"Idle"}, {}, "Idle"},
        {"and the other way round", "Idle", false, {"movewithIdle"}, {}, "movewithIdle"},
        {"without Idle", "movewithIdle", false, {"Busy"}, {"A"}, std::nullopt},
        // The drop of a new state and the raise after a decomposition
        // search "text", "oval" and "rectangle" followed by the name.
        {"label search", "textIdle", false, {"Idle"}, {}, "Idle"},
        {"oval search", "ovalIdle", false, {"Idle"}, {}, "Idle"},
        {"rectangle search", "rectangleIdle", false, {"Idle"}, {}, "Idle"},
        // The drop and the shape query search the bare name, which selects
        // any item whose tag is that text.
        {"bare name selects an outer shape", "outerovalIdle", false, {"Idle"}, {}, "Idle"},
        {"bare name selects a loop", "ifnewmovewithIdle", false, {"Idle"}, {}, "Idle"},
        {"bare name selects lines to a state", "today", false, {"day"}, {}, "day"},
        {"lines from a state", "fromday", false, {"day"}, {}, "day"},
        {"labels of a state's transitions", "tlabelday", false, {"day"}, {}, "day"},
        {"and the other way round", "day", false, {"today"}, {}, "today"},
        // A bare state name equal to a chart tag selects the chart's items;
        // the chart's own searches select the state's items.
        {"every item of a chart", "inchartMain", false, {}, {"Main"}, "Main"},
        {"chart name texts", "chartnameMain", false, {}, {"Main"}, "Main"},
        {"chart outline", "chartoutlineMain", false, {}, {"Main"}, "Main"},
        {"outline of a composite chart", "chartoutlineAndCab", false, {"a1"}, {"a", "b", "AndCab"},
         "AndCab"},
        {"feedback box", "feedbackboxFeedbackCx", false, {}, {"x", "FeedbackCx"}, "FeedbackCx"},
        {"feedback text", "feedbacktextFeedbackCx", false, {}, {"FeedbackCx"}, "FeedbackCx"},
        {"a typed chart name", "Main", true, {"inchartMain"}, {}, "inchartMain"},
        {"a typed chart name, its name texts", "Main", true, {"chartnameMain"}, {},
         "chartnameMain"},
        // Tags that nothing selects for the other name stay allowed.
        {"state and chart of one name", "Run", false, {"Idle"}, {"Run"}, std::nullopt},
        {"chart and state of one name", "Run", true, {"Run"}, {"Main"}, std::nullopt},
        {"equal names are the duplicate check's", "Idle", false, {"Idle"}, {}, std::nullopt},
        {"equal chart names too", "Main", true, {}, {"Main"}, std::nullopt},
        {"a prefix word inside a name", "Idlemovewith", false, {"Idle"}, {}, std::nullopt},
        {"state named like a chart word", "Mainchartname", false, {}, {"Main"}, std::nullopt},
        {"two charts", "inchartA", true, {}, {"A"}, std::nullopt},
        {"chart and a state's word", "movewithA", true, {"A"}, {}, std::nullopt},
        {"case matters", "MovewithIdle", false, {"Idle"}, {}, std::nullopt},
        {"longer prefix word", "movewithIdle2", false, {"Idle"}, {}, std::nullopt},
        // The first clashing name is given: states first, then charts.
        {"first of several", "movewithIdle", false, {"Busy", "Idle"}, {"withIdle"}, "Idle"},
        {"charts after states", "inchartA", false, {"B"}, {"C", "A"}, "A"},
    };
    for (const Pair& c : cases) {
        std::optional<std::string> got = c.chart ? chartTagClash(c.name, c.states, c.charts)
                                                 : stateTagClash(c.name, c.states, c.charts);
        EXPECT_EQ(got, c.clash) << c.what << ": " << c.name;
    }
}

TEST(TagClash, FirstClashOfACanvas) {
    using Clash = std::optional<std::pair<std::string, std::string>>;
    EXPECT_EQ(firstTagClash({"Idle", "Busy"}, {"Main"}), Clash{});
    EXPECT_EQ(firstTagClash({"Idle", "movewithIdle"}, {"Main"}),
              (Clash{{"Idle", "movewithIdle"}}));
    EXPECT_EQ(firstTagClash({"x", "inchartMain"}, {"Main"}), (Clash{{"inchartMain", "Main"}}));
    EXPECT_EQ(firstTagClash({"s"}, {"AndCab", "a", "b", "chartoutlinea"}), Clash{});
    EXPECT_EQ(firstTagClash({"Run"}, {"Run"}), Clash{});
    EXPECT_EQ(firstTagClash({"Run", "Run"}, {}), Clash{});
    EXPECT_EQ(firstTagClash({}, {}), Clash{});
}

// A short base name, often behind a tag word or a piece of one, so that the
// names of one canvas often build each other's tags and often nearly do.
std::string randomName(std::mt19937& rng) {
    static const std::vector<std::string> bases = {"a", "b", "day", "ab", "AndCab", "x"};
    static const std::vector<std::string> fronts = {
        "to", "text", "oval", "movewith", "inchart", "chartname", "from", "rectangle",
        "outeroval", "tlabel", "ifnewmovewith", "chartoutline", "feedbackbox", "move", "in",
        "AndC", "outer", "t"};
    std::string name;
    if (rng() % 2 == 0) name = fronts[rng() % fronts.size()];
    return name + bases[rng() % bases.size()];
}

TEST(TagClash, TheCanvasScanAgreesWithThePairwiseCheck) {
    const unsigned seed = 20240611;
    std::mt19937 rng(seed);
    for (int round = 0; round < 3000; ++round) {
        Names states, charts;
        for (int i = static_cast<int>(rng() % 5); i > 0; --i) states.push_back(randomName(rng));
        for (int i = static_cast<int>(rng() % 4); i > 0; --i) charts.push_back(randomName(rng));
        bool pairwise = false;
        for (const std::string& s : states) pairwise = pairwise || stateTagClash(s, states, charts);
        for (const std::string& c : charts) pairwise = pairwise || chartTagClash(c, states, charts);
        auto found = firstTagClash(states, charts);
        ASSERT_EQ(found.has_value(), pairwise) << "seed " << seed << " round " << round;
        if (found) {
            // The pair found clashes whichever of the two is asked about.
            bool firstIsState = false;
            for (const std::string& s : states) firstIsState = firstIsState || s == found->first;
            auto again = firstIsState ? stateTagClash(found->first, states, charts)
                                      : chartTagClash(found->first, states, charts);
            ASSERT_TRUE(again.has_value()) << "seed " << seed << " round " << round;
        }
    }
}

}  // namespace
}  // namespace qob::checks
