// Local-variable and feedback texts on real Tk: set, edited, cancelled
// (nothing changes, the chart stays saved), deleted; the chart whose text was
// clicked is the one changed; values shown as they are.
#include <gtest/gtest.h>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "chartwindow/QobikWnd.h"
#include "dialogs/SaveCheck.h"
#include "outlines/ChartBounds.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;
using Vars = std::vector<LocalVar>;

class ChartTexts : public ChartScene {
protected:
    // Field 1 of the named chart's outline is the text these tests read as its local variables. It
    // is looked up from the current tree on each call, so it follows an outline that an edit has
    // bound anew.
    Handle lvarText(const std::string& chart) const { return seq(chart).wnd.boundbox.field(1); }
    // The Feedback chart wrapping the named sequential chart, found by its FeedbackC(SeqC(chart))
    // name in the cell's tree.
    ZevadOduda feedbackOf(const std::string& chart) const {
        return charts::getZevadOduda(cell, FeedbackC(SeqC(chart)));
    }
};

TEST_F(ChartTexts, LocalVariablesSetShownAndKeptOnCancel) {
    const Shown main = openTopChart("Main", "Idle");
    // The answer is set up before addLocalVars opens its query. The typed "x=5,y=3" is split at
    // the comma into two name, operator and value triples.
    answerQuery(main.window, "x=5,y=3");
    addLocalVars(cell);
    EXPECT_EQ(seq("Main").lvars, (Vars{{"x", "=", "5"}, {"y", "=", "3"}}));
    EXPECT_EQ(lvarText("Main").cget("-text"), "[x=5,y=3]");

    // Recording the tree as saved lets compareSavedChart show that a refused query leaves the
    // chart as saved.
    dialogs::recordSavedChart(cell, cell.get().chart);
    ASSERT_TRUE(dialogs::compareSavedChart(cell));
    // Each way of refusing the query must leave the variables, the shown text and the saved state
    // as they were, and must release the dialog's grab.
    for (Refusal how : {Refusal::Cancel, Refusal::Escape, Refusal::CloseBox}) {
        refuseQuery(main.window, how);
        addLocalVars(cell);
        EXPECT_EQ(seq("Main").lvars, (Vars{{"x", "=", "5"}, {"y", "=", "3"}}));
        EXPECT_EQ(lvarText("Main").cget("-text"), "[x=5,y=3]");
        EXPECT_TRUE(dialogs::compareSavedChart(cell));
        EXPECT_EQ(tk::grabCurrent(), "");
    }

    // Edit and Delete from the text's own menu.
    const std::string menu = pressButton3(main.canvas, lvarText("Main"));
    ASSERT_FALSE(menu.empty());
    // The count is taken after the menu exists, so the check at the end shows that the Edit and
    // Delete that follow made no further menu.
    const size_t menus = menusOf(panel).size();
    EXPECT_EQ(entriesOf(menu), (std::vector<std::string>{"Edit", "Delete"}));
    // The answer is queued before Edit, because Edit is what opens the query.
    answerQuery(main.window, "z=1");
    invokeEntry(menu, "Edit");
    EXPECT_EQ(seq("Main").lvars, (Vars{{"z", "=", "1"}}));
    EXPECT_EQ(lvarText("Main").cget("-text"), "[z=1]");
    // A fresh press posts the menu again; Delete empties the variables, and the shown text becomes
    // empty rather than "[]".
    invokeEntry(pressButton3(main.canvas, lvarText("Main")), "Delete");
    EXPECT_TRUE(seq("Main").lvars.empty());
    EXPECT_EQ(lvarText("Main").cget("-text"), "");
    // The edits bound the text anew and made no menu: the text posts the
    // editor's one local-variables menu.
    qobtest::pump();
    EXPECT_TRUE(tk::exists(menu));
    EXPECT_EQ(menusOf(panel).size(), menus);
}

TEST_F(ChartTexts, DecompositionStoresTheVariablesInItsMaster) {
    const Shown main = mainWithBusyDecomposed().main;
    // With the focus on Main the focused node is a decomposition, as asserted. The variables must
    // still go to its master Main and leave the sub-chart Busy untouched.
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    ASSERT_NE(charts::getFocusZevadOduda(cell).asDec(), nullptr);
    answerQuery(main.window, "n=0");
    addLocalVars(cell);
    EXPECT_EQ(seq("Main").lvars, (Vars{{"n", "=", "0"}}));
    EXPECT_EQ(lvarText("Main").cget("-text"), "[n=0]");
    EXPECT_TRUE(seq("Busy").lvars.empty());
}

TEST_F(ChartTexts, AndChartInFocusFailsBeforeAsking) {
    const Shown main = openTopChart("Main", "Idle");
    compose("New", "Start", 250, 380);
    charts::changeFocusZevadOduda(cell, AndC(SeqC("Main"), SeqC("New")));
    const ZevadOduda tree = cell.get().chart;
    int asked = 0;
    // If a Query dialog ever opens, the step counts it and closes it, so a wrong ask fails the
    // count instead of hanging the test.
    driver.later([&] {
        tk::Window dialog = dialogtest::dialogOf(main.window, "Query");
        if (dialog.isPlaceholder()) return;
        ++asked;
        dialog.invokeCloseBox();
    });
    EXPECT_THROW(addLocalVars(cell), base::UserError);
    // Pumping runs the queued step after the throw. No dialog exists, so asked stays 0.
    qobtest::pump();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(cell.get().chart, tree);
}

TEST_F(ChartTexts, RedrawShowsTheStoredVariables) {
    const Shown main = openTopChart("Main", "Idle");
    // Redrawing a chart that has no variables shows an empty text.
    redrawLVars(cell, charts::getZevadOduda(cell, SeqC("Main")));
    EXPECT_EQ(lvarText("Main").cget("-text"), "");
    // The Tcl variable x is set so that any substitution of "$x" would show up. The bracket,
    // dollar, brace and backslash values must appear literally, and the text must still post its
    // menu.
    tk::setVar("x", "substituted");
    charts::addLVar(cell, SeqC("Main"), {{"v", "=", "[exit]"}, {"w", "=", "$x"}, {"u", "=", "{\\"}});
    redrawLVars(cell, charts::getZevadOduda(cell, SeqC("Main")));
    EXPECT_EQ(lvarText("Main").cget("-text"), "[v=[exit], w=$x, u={\\]");
    EXPECT_FALSE(pressButton3(main.canvas, lvarText("Main")).empty());
}

// The menu of a chart's local-variables text acts on that chart, whichever
// chart has the focus.
TEST_F(ChartTexts, MenuActsOnTheClickedChart) {
    const Shown main = openTopChart("Main", "Idle");
    answerQuery(main.window, "m=1");
    addLocalVars(cell);
    // The composed chart New takes the focus, so the next addLocalVars stores n=2 in New, as
    // asserted.
    compose("New", "Start", 250, 380);
    answerQuery(main.window, "n=2");
    addLocalVars(cell);
    ASSERT_EQ(seq("New").lvars, (Vars{{"n", "=", "2"}}));

    // The focus is put on Main before New's text is clicked, so the edit must reach the clicked
    // chart, not the focused one.
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    const std::string menu = pressButton3(main.canvas, lvarText("New"));
    answerQuery(main.window, "k=3");
    invokeEntry(menu, "Edit");
    EXPECT_EQ(seq("New").lvars, (Vars{{"k", "=", "3"}}));
    EXPECT_EQ(seq("Main").lvars, (Vars{{"m", "=", "1"}}));
    EXPECT_EQ(lvarText("New").cget("-text"), "[k=3]");

    // The focus is set on Main again before Delete, which must still act on New.
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    invokeEntry(pressButton3(main.canvas, lvarText("New")), "Delete");
    EXPECT_TRUE(seq("New").lvars.empty());
    EXPECT_EQ(seq("Main").lvars, (Vars{{"m", "=", "1"}}));
    EXPECT_EQ(lvarText("Main").cget("-text"), "[m=1]");
}

// Every edit binds the text's menu anew; no menu is made for it but the
// editor's one, made when first posted.
TEST_F(ChartTexts, EditsLeaveOneMenuPerText) {
    const Shown main = openTopChart("Main", "Idle");
    // wrapChart returns the handle of the Feedback signals text. The baseline count is taken with
    // that text present but before any local-variables menu exists.
    const Handle signals = wrapChart("Main", "{a}");
    qobtest::pump();
    const size_t menus = menusOf(panel).size();
    std::string lastMenu;
    // The first round adds variables through the focused chart; later rounds edit through the menu
    // posted in the round before.
    for (const std::string typed : {"x=1", "x=2", "y=3"}) {
        SCOPED_TRACE(typed);
        answerQuery(main.window, typed);
        if (lastMenu.empty()) {
            charts::changeFocusZevadOduda(cell, SeqC("Main"));
            addLocalVars(cell);
        } else {
            invokeEntry(lastMenu, "Edit");
        }
        qobtest::pump();
        // Before the first post there is no extra menu; after it, exactly one.
        EXPECT_EQ(menusOf(panel).size(), lastMenu.empty() ? menus : menus + 1);
        const std::string previous = lastMenu;
        lastMenu = pressButton3(main.canvas, lvarText("Main"));
        ASSERT_FALSE(lastMenu.empty());
        EXPECT_EQ(menusOf(panel).size(), menus + 1);
        if (!previous.empty()) {
            // Each post after an edit returns the same menu path, so the edits bind the existing
            // menu rather than making another.
            EXPECT_EQ(lastMenu, previous);
        }
    }
    EXPECT_EQ(lvarText("Main").cget("-text"), "[y=3]");
    // Binding the signals text anew must not add a menu either.
    feedbackListBindings(cell, main.canvas, signals);
    qobtest::pump();
    EXPECT_EQ(menusOf(panel).size(), menus + 1);
}

TEST_F(ChartTexts, FeedbackEditBracesTheAnswer) {
    const Shown main = openTopChart("Main", "Idle");
    const Handle text = wrapChart("Main", "{a}");
    // Each pair is a typed answer and what is stored. An answer without outer braces is wrapped,
    // so "b,c" becomes "{b,c}", while "{d}" stays "{d}".
    const std::vector<std::pair<std::string, std::string>> answers = {
        {"b,c", "{b,c}"}, {"{d}", "{d}"}, {"e", "{e}"}};
    for (const auto& [typed, stored] : answers) {
        SCOPED_TRACE(typed);
        const std::string menu = pressButton3(main.canvas, text);
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(entriesOf(menu), (std::vector<std::string>{"Edit", "Delete"}));
        answerQuery(main.window, typed);
        invokeEntry(menu, "Edit");
        EXPECT_EQ(feedbackOf("Main").asFeedback()->sigs, stored);
        EXPECT_EQ(text.cget("-text"), stored);
    }
    // A cancelled edit changes nothing.
    const std::string menu = pressButton3(main.canvas, text);
    // A snapshot of the tree is taken before the cancelled Edit. Afterwards the tree and the text,
    // still the last stored "{e}", must be unchanged.
    const ZevadOduda tree = cell.get().chart;
    refuseQuery(main.window, Refusal::Cancel);
    invokeEntry(menu, "Edit");
    EXPECT_EQ(cell.get().chart, tree);
    EXPECT_EQ(text.cget("-text"), "{e}");
}

TEST_F(ChartTexts, FeedbackDeleteUndoesTheComposition) {
    const Shown main = openTopChart("Main", "Idle");
    const Handle text = wrapChart("Main", "{a}");
    // The outline is captured before Delete, because afterwards the Feedback chart is no longer in
    // the tree.
    const ChartBound bound = outlines::getBound(feedbackOf("Main"));
    invokeEntry(pressButton3(main.canvas, text), "Delete");
    ASSERT_NE(cell.get().chart.asSeq(), nullptr);
    EXPECT_EQ(show(cell.get().chart.asSeq()->name), "Main");
    // Every item of the wrapper's outline is gone, while Main's own outline box remains.
    for (const Handle& item : bound.items()) EXPECT_TRUE(itemGone(main.canvas, item));
    EXPECT_FALSE(itemGone(main.canvas, outlines::getBoundBox(seq("Main").wnd.boundbox)));
}

// Inside a Feedback chart the wrapped chart's outline is white; once the
// wrapper is deleted, every outline has its colour by focus again.
TEST_F(ChartTexts, FeedbackDeleteRecoloursTheOutlinesByFocus) {
    struct Case {
        const char* what;
        bool composed;               // Main And-composed with New first
        const char* wrapped;         // the chart wrapped
        const char* focus;           // the chart in focus before, or none: the wrapper
        std::vector<std::pair<const char*, const char*>> colours;  // after it
    };
    // A null focus means the wrapper itself holds the focus. The colours list the outlines
    // expected after Delete.
    const Case cases[] = {
        {"the top chart, the wrapper in focus", false, "Main", nullptr, {{"Main", "grey"}}},
        {"the top chart, itself in focus", false, "Main", "Main", {{"Main", "red"}}},
        {"a part of an And, the other part in focus", true, "New", "Main",
         {{"Main", "red"}, {"New", "white"}}},
        {"a part of an And, the wrapper in focus", true, "New", nullptr,
         {{"Main", "white"}, {"New", "white"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from scratch: the panel's toplevels are destroyed and the editor cell
        // is new.
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        cell = editor(NoDec());
        const Shown main = openTopChart("Main", "Idle");
        if (c.composed) compose("New", "Start", 250, 380);
        const Handle text = wrapChart(c.wrapped, "{a}");
        // With no named focus, the focus goes to the Feedback chart through its own chart name.
        charts::changeFocusZevadOduda(
            cell, c.focus ? SeqC(c.focus) : charts::getChartName(feedbackOf(c.wrapped)));
        // The canvas is redrawn so that the outlines take their colours from the focus just set.
        outlines::redrawCanvas(cell, main.canvas);
        const Handle wrappedRect = outlines::getBoundBox(seq(c.wrapped).wnd.boundbox);
        // The wrapped chart's outline is white unless that chart is itself the focus.
        if (!c.focus || c.focus != std::string(c.wrapped)) {
            ASSERT_EQ(wrappedRect.cget("-outline"), "white");
        }

        invokeEntry(pressButton3(main.canvas, text), "Delete");
        for (const auto& [chart, colour] : c.colours) {
            EXPECT_EQ(outlines::getBoundBox(seq(chart).wnd.boundbox).cget("-outline"), colour)
                << chart;
        }
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// Two Feedback charts showing the same signals: each text edits its own.
TEST_F(ChartTexts, EqualSignalTextsAreEditedEachOnItsOwn) {
    const Shown main = openTopChart("Main", "Idle");
    compose("New", "Start", 250, 380);
    const Handle first = wrapChart("Main", "{s}");
    const Handle second = wrapChart("New", "{s}");
    // Both Feedback texts read "{s}". Pressing on the second must edit only New's signals.
    const std::string menu = pressButton3(main.canvas, second);
    answerQuery(main.window, "t");
    invokeEntry(menu, "Edit");
    EXPECT_EQ(feedbackOf("New").asFeedback()->sigs, "{t}");
    EXPECT_EQ(feedbackOf("Main").asFeedback()->sigs, "{s}");
    EXPECT_EQ(first.cget("-text"), "{s}");
    EXPECT_EQ(second.cget("-text"), "{t}");

    invokeEntry(pressButton3(main.canvas, second), "Delete");
    // After the second wrapper is deleted, Main's Feedback chart is still found and its text item
    // stays on the canvas.
    EXPECT_FALSE(feedbackOf("Main").isNoDec());
    EXPECT_FALSE(itemGone(main.canvas, first));
    EXPECT_TRUE(itemGone(main.canvas, second));
}

}  // namespace
}  // namespace chartwindowtest
