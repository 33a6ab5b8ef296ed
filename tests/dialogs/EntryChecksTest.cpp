// What the entry dialogs' OK actions check a typed text against: the names
// that exist in the whole tree, the check the label selects, and the order
// in which they are asked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/EntryChecks.h"
#include "tests/charts/ChartFixtures.h"
#include "tests/checks/Expected.h"

namespace qob::dialogs {
namespace {

using namespace charttest;
namespace expected = qob::checks::expected;

// The message of the first failing check ("" when the text passes).
std::string messageOf(const ZevadOduda& tree, const std::string& label, const std::string& text,
                      const std::vector<std::string>& extra = {},
                      const std::optional<std::string>& oldName = std::nullopt,
                      const CanvasNames& canvas = {}) {
    try {
        checkEntry(tree, label, text, extra, oldName, canvas);
    } catch (const base::UserError& e) {
        return e.message();
    }
    return "";
}

// Top chart T (states Idle, Run) with Run refined by sub-chart Run (state
// Fast), And-composed with chart B (state Wait).
ZevadOduda sampleTree() {
    const State idle = st("Idle"), run = st("Run");
    const ZevadOduda sub = seq("Run", {st("Fast")});
    return And(wnd("T"), Dec(seq("T", {idle, run}), {{run, sub}}), seq("B", {st("Wait")}));
}

TEST(EntryChecks, NamesOfTheWholeTree) {
    const ZevadOduda tree = sampleTree();
    EXPECT_EQ(allSeqChartNames(tree), (std::vector<std::string>{"T", "Run", "B"}));
    EXPECT_EQ(allStateNames(tree), (std::vector<std::string>{"Idle", "Run", "Fast", "Wait"}));
    EXPECT_TRUE(allSeqChartNames(NoDec()).empty());
    EXPECT_TRUE(allStateNames(NoDec()).empty());
}

struct Case {
    std::string label;
    std::string text;
    std::string message;
};

TEST(EntryChecks, LabelSelectsTheCheckAfterTheClash) {
    const ZevadOduda tree = sampleTree();
    const std::vector<Case> cases = {
        // Names: clash with any state or any sequential chart, sub-charts too.
        {kStateName, "Go", ""},
        {kStateName, "Idle", kNameExists},
        {kStateName, "Fast", kNameExists},
        {kStateName, "T", kNameExists},
        {kStateName, "B", kNameExists},
        {kStateName, "Run", kNameExists},
        {kDefaultStateName, "Wait", kNameExists},
        {kChartName, "Idle", kNameExists},
        {kChartName, "Run", kNameExists},
        {kStateName, "idle", ""},
        // Then the label's own check.
        {kStateName, "", expected::noName},
        {kStateName, "42", expected::digitsOnly},
        {kChartName, "42", ""},
        {kStateName, "a_b", expected::invalidName + "_"},
        {kChartName, "a_b", expected::invalidName + "_"},
        {kDefaultStateName, "a!b", expected::bang},
        {kStateName, "all", expected::reserved},
        // Fed-back signals: no clash check, "_" refused, the empty list passes.
        {kFeedBack, "Idle", ""},
        {kFeedBack, "{a,b}", ""},
        {kFeedBack, "", ""},
        {kFeedBack, "a_b", expected::invalidName + "_"},
        {kFeedBack, "{a", expected::curly},
        // Declarations: "_" passes.
        {kLocalVariables, "my_var=3", ""},
        {kLocalVariables, "", expected::noDeclaration},
        {kLocalVariables, "x", expected::noValue},
        {kLocalVariables, "x=1,y", expected::missingValues},
        {kLocalVariables, "x!=1", expected::bang},
        {kLocalVariables, "x y:=1", expected::declarationParts},
        {kLocalVariables, "=5", expected::declarationParts},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(tree, c.label, c.text), c.message) << c.label << " " << c.text;
    }
}

TEST(EntryChecks, TransitionLabels) {
    const std::vector<Case> cases = {
        {kTransitionCommand, "", expected::emptyLabel},
        {kTransitionCommand, "/", ""},
        {kTransitionCommand, "a/b", ""},
        {kTransitionCommand, "a/b/c", expected::tooMany},
        {kTransitionCommand, "a/{b", expected::curly},
        {kTransitionCommand, "go_on / x", ""},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            EXPECT_EQ(validateByLabel(c.label, c.text), c.text);
        } catch (const base::UserError& e) {
            message = e.message();
        }
        EXPECT_EQ(message, c.message) << c.text;
    }
}

TEST(EntryChecks, ClashIsReportedBeforeTheLabelsCheck) {
    // An extra name that its label's check would refuse too.
    EXPECT_EQ(messageOf(NoDec(), kStateName, "a_b", {"a_b"}), kNameExists);
    EXPECT_EQ(messageOf(NoDec(), kStateName, "a_b"), expected::invalidName + "_");
}

TEST(EntryChecks, ExtraNamesAndTheOldName) {
    const ZevadOduda tree = sampleTree();
    // A new chart's default state may not take the chart's own name.
    EXPECT_EQ(messageOf(NoDec(), kDefaultStateName, "New", {"New"}), kNameExists);
    EXPECT_EQ(messageOf(tree, kDefaultStateName, "New", {"New"}), kNameExists);
    EXPECT_EQ(messageOf(tree, kDefaultStateName, "Old", {"New"}), "");
    // A renamed state may keep its name, also a decomposed one whose
    // sub-chart is named after it; it may not take another's.
    EXPECT_EQ(messageOf(tree, kStateName, "Idle", {}, "Idle"), "");
    EXPECT_EQ(messageOf(tree, kStateName, "Run", {}, "Run"), "");
    EXPECT_EQ(messageOf(tree, kStateName, "Idle", {}, "Run"), kNameExists);
    EXPECT_EQ(messageOf(tree, kStateName, "B", {}, "Idle"), kNameExists);
    EXPECT_EQ(messageOf(tree, kStateName, "Stop", {}, "Idle"), "");
    // The old name exempts only itself from the label's check.
    EXPECT_EQ(messageOf(tree, kStateName, "a_b", {}, "a_b"), expected::invalidName + "_");
}

// Each sequence below is allowed step by step by name checks that look only
// at the top chart's name; its last naming step must be refused.
TEST(EntryChecks, NoTwoSequentialChartsShareAName) {
    // Decompose X (its sub-chart is named X), rename X to Y: the sub-chart
    // keeps the name X. Adding a state X, or renaming one to X, is refused.
    const State y = st("Y"), z = st("Z");
    const ZevadOduda renamed = Dec(seq("T", {y, z}), {{y, seq("X", {st("X0")})}});
    EXPECT_EQ(messageOf(renamed, kStateName, "X"), kNameExists);
    EXPECT_EQ(messageOf(renamed, kStateName, "X", {}, "Z"), kNameExists);
    EXPECT_EQ(messageOf(renamed, kChartName, "X"), kNameExists);
    // Compose a new chart X: its default state may not be named X, with an
    // empty editor or with a chart open.
    EXPECT_EQ(messageOf(NoDec(), kDefaultStateName, "X", {"X"}), kNameExists);
    EXPECT_EQ(messageOf(renamed, kDefaultStateName, "N", {"N"}), kNameExists);
}

TEST(EntryChecks, NamesOfOneCanvas) {
    const ZevadOduda tree = sampleTree();
    CanvasNames top = canvasNames(tree);
    EXPECT_EQ(top.states, (std::vector<std::string>{"Idle", "Run", "Wait"}));
    EXPECT_EQ(top.charts, (std::vector<std::string>{"AndCDecCTB", "T", "B"}));
    const ZevadOduda fed = Feedback(wnd("F"), seq("F", {st("a")}), "{x}");
    EXPECT_EQ(canvasNames(fed).charts, (std::vector<std::string>{"FeedbackCF", "F"}));
    EXPECT_TRUE(canvasNames(NoDec()).states.empty());

    // Found by window and by a state's name: the sub-chart Run has a window
    // of its own.
    const ZevadOduda single = Dec(seq("T", {st("Idle"), st("Run")}),
                                  {{st("Run"), seq("Run", {st("Fast")})}});
    EditorCell cell = cellWith(single);
    EXPECT_EQ(windowCanvasNames(cell, windowOf("T")).states,
              (std::vector<std::string>{"Idle", "Run"}));
    EXPECT_EQ(windowCanvasNames(cell, windowOf("Run")).states, (std::vector<std::string>{"Fast"}));
    EXPECT_EQ(windowCanvasNames(cell, windowOf("Run")).charts, (std::vector<std::string>{"Run"}));
    EXPECT_TRUE(windowCanvasNames(cell, windowOf("none")).charts.empty());
    EXPECT_EQ(stateCanvasNames(cell, "Fast").charts, (std::vector<std::string>{"Run"}));
    EXPECT_EQ(stateCanvasNames(cell, "Idle").charts, (std::vector<std::string>{"T"}));
    EXPECT_TRUE(stateCanvasNames(cell, "none").states.empty());
    EXPECT_TRUE(windowCanvasNames(cellWith(NoDec()), windowOf("T")).states.empty());
}

TEST(EntryChecks, NameWhoseTagsAnotherSearchSelectsIsReserved) {
    const ZevadOduda tree = seq("Main", {st("Idle"), st("Busy")});
    const CanvasNames canvas = canvasNames(tree);
    struct Reserved {
        std::string label;
        std::string text;
        std::optional<std::string> oldName;
        CanvasNames canvas;
        std::string message;
    };
    const std::vector<Reserved> cases = {
        {kStateName, "movewithIdle", std::nullopt, canvas, kNameReserved},
        {kStateName, "movewithIdle", std::nullopt, {{"Busy"}, {"Main"}}, ""},
        {kDefaultStateName, "textBusy", std::nullopt, canvas, kNameReserved},
        {kStateName, "inchartMain", std::nullopt, canvas, kNameReserved},
        {kChartName, "Idle2", std::nullopt, {{"movewithIdle2"}, {}}, ""},
        {kChartName, "Main2", std::nullopt, {{"inchartMain2"}, {}}, kNameReserved},
        // The renamed state takes the new name: its old one does not count.
        {kStateName, "movewithIdle", std::string("Idle"), canvas, ""},
        {kStateName, "movewithIdle", std::string("Busy"), canvas, kNameReserved},
        // Not names: no tag rule.
        {kFeedBack, "{movewithIdle}", std::nullopt, canvas, ""},
        {kLocalVariables, "movewithIdle=1", std::nullopt, canvas, ""},
    };
    for (const Reserved& c : cases) {
        EXPECT_EQ(messageOf(tree, c.label, c.text, {}, c.oldName, c.canvas), c.message)
            << c.label << " " << c.text;
    }
    // The tree-wide duplicate check comes first, the label's check second.
    EXPECT_EQ(messageOf(tree, kStateName, "Idle", {}, std::nullopt, canvas), kNameExists);
    EXPECT_EQ(messageOf(tree, kStateName, "movewith_Idle", {}, std::nullopt, {{"_Idle"}, {}}),
              expected::invalidName + "_");
}

}  // namespace
}  // namespace qob::dialogs
