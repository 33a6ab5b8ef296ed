// The chart-tree side of the syntax check without a display: declared
// variables and fed-back signals in tree order, one fed-back text per
// Feedback chart, the Feedback queries of the control panel, and the
// driver's order of steps, seen through a stand-in for the report window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "charts/SyntaxCheck.h"
#include "checks/Parse.h"
#include "symbols/SymbolReport.h"
#include "tests/charts/ChartTrees.h"
#include "base/Failure.h"

namespace {

using namespace qob;
using namespace chartstest;
using charts::DeclaredVar;

ZevadOduda withVars(const std::string& name, const std::string& stateName,
                    std::vector<LocalVar> vars) {
    return seq(name, {state(stateName)}, {}, std::move(vars));
}

ZevadOduda withLabels(const std::string& name, const std::string& stateName,
                      const std::vector<std::string>& labels, std::vector<LocalVar> vars = {}) {
    std::vector<TransInfo> trans;
    int uid = 1;
    for (const std::string& label : labels) {
        trans.push_back(transition(stateName, stateName, label, uid++, Orientation::Top));
    }
    return seq(name, {state(stateName)}, trans, std::move(vars));
}

LocalVar var(const std::string& name, const std::string& value) {
    return LocalVar{name, "=", value};
}

// (name, chart) of every row, in table order.
std::vector<std::pair<std::string, std::string>> rows(const symbols::Table& table) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const symbols::TableItem& item : table) out.emplace_back(item.elname, item.cname);
    return out;
}

TEST(SyntaxCheckTree, DeclaredVariablesInTreeOrder) {
    ZevadOduda tree = andOf(
        Dec(withVars("M", "m", {var("m1", "0"), var("m2", "a")}),
            {{state("m"), withVars("S1", "s1", {var("v", "1")})},
             {state("m"), withVars("S2", "s2", {var("w", "")})}}),
        feedbackOf(withVars("B", "b", {var("b", "2")}), "{x}"));
    EXPECT_EQ(charts::getAllDeclaredVars(tree),
              (std::vector<DeclaredVar>{{"m1", "M", "0"},
                                        {"m2", "M", "a"},
                                        {"v", "S1", "1"},
                                        {"w", "S2", ""},
                                        {"b", "B", "2"}}));
    EXPECT_TRUE(charts::getAllDeclaredVars(NoDec()).empty());
}

TEST(SyntaxCheckTree, OneFedBackTextPerFeedbackChart) {
    using Texts = std::vector<std::string>;
    ZevadOduda p = seq("P", {"p"});
    EXPECT_EQ(charts::getFeedbackSigTexts(feedbackOf(p, "{a,b}")), (Texts{"P,a,b"}));
    EXPECT_EQ(charts::getFeedbackSigTexts(feedbackOf(p, "{}")), (Texts{"P,"}));
    // An empty signal list (only an edited file holds one) gives nothing.
    EXPECT_EQ(charts::getFeedbackSigTexts(feedbackOf(p, "")), Texts{});
    // The inner chart is named by its sequential names run together.
    EXPECT_EQ(charts::getFeedbackSigTexts(
                  feedbackOf(andOf(seq("A", {"a"}), Dec(seq("B", {"b"}), {})), "{s}")),
              (Texts{"AB,s"}));
    // Only the outer of two nested Feedback charts is reached.
    EXPECT_EQ(charts::getFeedbackSigTexts(feedbackOf(feedbackOf(p, "{x}"), "{y}")),
              (Texts{"P,y"}));
    // Several Feedback charts side by side, in tree order.
    ZevadOduda sub = feedbackOf(seq("S", {"s"}), "{y,z}");
    ZevadOduda tree = andOf(feedbackOf(seq("A", {"a"}), "{x}"),
                            Dec(seq("M", {"m"}), {{state("m"), sub}}));
    EXPECT_EQ(charts::getFeedbackSigTexts(tree), (Texts{"A,x", "S,y,z"}));
    EXPECT_TRUE(charts::getFeedbackSigTexts(p).empty());
    EXPECT_TRUE(charts::getFeedbackSigTexts(NoDec()).empty());
}

TEST(SyntaxCheckTree, ChartsWrappedByFeedback) {
    ZevadOduda a = seq("A", {"a"});
    ZevadOduda b = seq("B", {"b"});
    ZevadOduda tree = feedbackOf(andOf(feedbackOf(a, "{x}"), b), "{y}");
    std::vector<ChartName> wrapped = charts::getAllChartsWithFeedback(tree);
    EXPECT_EQ(wrapped, (std::vector<ChartName>{SeqC("A"), AndC(FeedbackC(SeqC("A")), SeqC("B"))}));
    EXPECT_TRUE(charts::getAllChartsWithFeedback(NoDec()).empty());
    EXPECT_TRUE(charts::getAllChartsWithFeedback(andOf(a, b)).empty());

    EXPECT_TRUE(charts::doTheseZevadOdudasHaveFeedback(wrapped, a));
    EXPECT_FALSE(charts::doTheseZevadOdudasHaveFeedback(wrapped, b));
    EXPECT_FALSE(charts::doTheseZevadOdudasHaveFeedback({}, a));
    EXPECT_FALSE(charts::doTheseZevadOdudasHaveFeedback(wrapped, NoDec()));
}

TEST(SyntaxCheckTree, FailOnEmptyString) {
    try {
        charts::failOnEmptyString("");
        ADD_FAILURE() << "no failure";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.fullText(), "user error\nReason: Empty string!");
    }
    EXPECT_EQ(charts::failOnEmptyString(" "), " ");
}

TEST(SyntaxCheckTable, SeedsFeedsAndLabelsInOrder) {
    // No variables, no Feedback chart: only the labels fill the table.
    ZevadOduda plain = withLabels("A", "a", {"go/out"});
    symbols::Table table = charts::doTableBuild(EditorCell(QobikInfo{}), plain, {},
                                                {{"A", "go/out"}});
    EXPECT_EQ(rows(table).size(), 2u);

    // Declared variables first, then each Feedback chart's signals under its
    // own chart's name (never glued to the next chart's name).
    ZevadOduda tree = andOf(feedbackOf(withVars("A", "a", {var("n", "0")}), "{x}"),
                            feedbackOf(seq("B", {"b"}), "{y,z}"));
    table = charts::doTableBuild(EditorCell(QobikInfo{}), tree, {}, {});
    EXPECT_EQ(rows(table), (std::vector<std::pair<std::string, std::string>>{
                               {"n", "A"}, {"x", "A"}, {"y", "B"}, {"z", "B"}}));

    // The labels' signals and variables join the seeded table, which is
    // then resolved; the same steps by hand give the same rows.
    std::vector<symbols::LabelPair> labels = {{"A", "x=1/go"}, {"B", "go/n:=2"}};
    table = charts::doTableBuild(EditorCell(QobikInfo{}), tree, {}, labels);
    symbols::Table byHand = {symbols::makeTableEntry("n", "A", "0")};
    byHand = symbols::addFeedbackSigs(byHand, "A,x");
    byHand = symbols::addFeedbackSigs(byHand, "B,y,z");
    byHand = symbols::addSigsToTable(byHand, labels);
    byHand = symbols::addComVarsToTable(byHand, labels);
    byHand = symbols::doResolveTable(byHand);
    EXPECT_EQ(rows(table), rows(byHand));
    ASSERT_EQ(table.size(), byHand.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].etype, byHand[i].etype) << table[i].elname;
        EXPECT_EQ(table[i].element, byHand[i].element) << table[i].elname;
    }
}

// What the report window was given.
struct Shown {
    symbols::Table table;
    std::vector<std::string> errors;
    std::vector<std::string> hints;
    Handle parent;
};

class SyntaxCheckDriver : public ::testing::Test {
protected:
    EditorCell cell_{QobikInfo{}};
    Handle panel_ = Handle::widget(".panel", tk::Kind::Toplevel, tk::HandleClass::Toplevel);

    void SetUp() override {
        QobikInfo info = cell_.get();
        info.ctrwnd = panel_;
        cell_.set(info);
    }

    std::optional<Shown> check(const ZevadOduda& tree) {
        QobikInfo info = cell_.get();
        info.chart = tree;
        cell_.set(info);
        std::optional<Shown> shown;
        charts::buildSymbolTable(cell_, [&](const symbols::Table& table,
                                            const std::vector<std::string>& errors,
                                            const std::vector<std::string>& hints,
                                            const Handle& parent) {
            EXPECT_FALSE(shown.has_value()) << "report shown twice";
            shown = Shown{table, errors, hints, parent};
        });
        return shown;
    }
};

TEST_F(SyntaxCheckDriver, MessagesInLabelOrderThenAmbiguousNames) {
    // Labels of a decomposition's sub-chart come after its master's, those
    // of an And's second part after its first part's. The same bad label in
    // two charts gives two messages; "x" declared in two charts is ambiguous.
    ZevadOduda tree = andOf(
        Dec(withLabels("M", "m", {"a/b/c", "go/out"}, {var("x", "0")}),
            {{state("m"), withLabels("S", "s", {"x=-1"})}}),
        withLabels("B", "b", {"a/b/c"}, {var("x", "1")}));
    std::optional<Shown> shown = check(tree);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->errors, (std::vector<std::string>{
                                 "Parse Error in : a/b/c", "Parse Error in : x=-1",
                                 "Parse Error in : a/b/c",
                                 "Ambiguous use of name \"x\" for multiple items"}));
    // The hints come from the whole list, the empty entry of the label that
    // parsed included.
    EXPECT_EQ(shown->hints,
              checks::getErrorHints({"Parse Error in : a/b/c", "", "Parse Error in : x=-1",
                                     "Parse Error in : a/b/c",
                                     "Ambiguous use of name \"x\" for multiple items"}));
    EXPECT_FALSE(shown->hints.empty());
    EXPECT_TRUE(shown->parent == panel_);
    // The table shown is the one built from the tree and its labels.
    std::vector<symbols::LabelPair> labels = {
        {"M", "a/b/c"}, {"M", "go/out"}, {"S", "x=-1"}, {"B", "a/b/c"}};
    EXPECT_EQ(rows(shown->table),
              rows(charts::doTableBuild(cell_, tree, {}, labels)));
    // The check changes nothing in the editor.
    EXPECT_EQ(describe(cell_.get().chart), describe(tree));
}

TEST_F(SyntaxCheckDriver, CleanChartsGiveNoMessages) {
    // Labels that all parse: no error lines reach the window.
    std::optional<Shown> shown = check(withLabels("A", "a", {"go/out", "x=1/y:=2"}));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->errors.empty());
    EXPECT_TRUE(shown->hints.empty());

    // Variables but no transitions: the table holds the variables.
    shown = check(withVars("A", "a", {var("n", "0"), var("m", "k")}));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->errors.empty());
    EXPECT_EQ(rows(shown->table),
              (std::vector<std::pair<std::string, std::string>>{{"n", "A"}, {"m", "A"}}));

    // Without a chart the check still runs, on an empty table.
    shown = check(NoDec());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->table.empty());
    EXPECT_TRUE(shown->errors.empty());
}

}  // namespace
