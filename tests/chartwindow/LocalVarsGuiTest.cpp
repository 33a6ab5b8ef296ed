// Asking for and deleting the local variables of a chart on real Tk: the
// dialog's preset and answers, the chart acted on, the chart in focus that
// cannot have variables, and values that look like Tcl.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/chartwindow/ChartWindowScene.h"

namespace cwtest {
namespace {

// Uses SceneTest's panel as the parent for every editor cell built here.
class LocalVars : public SceneTest {};

// Answers the local-variables dialog over the window: OK with a text, or
// Cancel, Escape or the close box; records the preset.
enum class Answer { Ok, Cancel, Escape, CloseBox };

// The answer is queued on the driver, so it runs while the dialog waits for input. If no "Query"
// dialog is open at that point, it returns without writing the preset.
void answerLocalVars(Driver& driver, const Handle& window, Answer how, const std::string& text,
                     std::string* preset) {
    driver.later([=] {
        tk::Window query = dialogOf(window, "Query");
        if (query.isPlaceholder()) return;
        *preset = entryOf(query).text();
        switch (how) {
            case Answer::Ok:
                entryOf(query).setText(text);
                buttonOf(query, "OK").invoke();
                break;
            case Answer::Cancel:
                buttonOf(query, "Cancel").invoke();
                break;
            case Answer::Escape:
                // The key goes to the focus, which moves once the server
                // has told Tk.
                tk::exec({"focus", "-force", entryOf(query).path()});
                // Waits until Tk reports the entry as focused; an Escape generated before that
                // would go to the old focus and the dialog would stay open.
                qobtest::pumpUntil([&] { return tk::focusedPath() == entryOf(query).path(); });
                tk::exec({"event", "generate", entryOf(query).path(), "<Key-Escape>"});
                break;
            case Answer::CloseBox:
                query.invokeCloseBox();
                break;
        }
    });
}

// Two sequential charts composed in one window, each with variables; the
// first ("Up") in focus.
struct Pair {
    ChartWindow w;
    EditorCell cell;
};

// With andInFocus false, Up has the focus (the fifth argument of seqChart); with true, the And
// chart that joins Up and Down has it instead. Up declares x=5, y=3 and Down declares v=[exit],
// w=$x.
Pair drawPair(const tk::Window& panel, bool andInFocus = false) {
    Pair p;
    p.w = makeWindow();
    const ZevadOduda up = seqChart(p.w, "Up", {drawState(p.w, "Up", "U0", 100, 100, true)}, {},
                                   !andInFocus, {{"x", "=", "5"}, {"y", "=", "3"}});
    const ZevadOduda down = seqChart(p.w, "Down", {drawState(p.w, "Down", "D0", 100, 300, true)},
                                     {}, false, {{"v", "=", "[exit]"}, {"w", "=", "$x"}});
    p.cell = editorCell(andChart(p.w, up, down, andInFocus), panel);
    for (const char* name : {"Up", "Down"}) {
        const ZevadOduda c = charts::getZevadOduda(p.cell, SeqC(name));
        outlines::updateLocalVarsText(p.cell, c, "[" + charts::getLocalVariable(c) + "]");
    }
    placeAll(p.cell);
    return p;
}

// Reads the text of field 1 of the chart's bound box, the label that shows the declarations.
std::string lvarText(const EditorCell& cell, const std::string& chart) {
    return chartNamed(cell, chart).asSeq()->wnd.boundbox.field(1).cget("-text");
}

TEST_F(LocalVars, AskingShowsTheChartsDeclarationsAndGivesTheAnswer) {
    struct Case {
        std::string what;
        Answer how;
        std::string text;
        std::string result;
    };
    // Only OK yields a result, the typed text in brackets ("a=1, b=2" gives "[a=1, b=2]"); Cancel,
    // Escape and the close box all yield "".
    const std::vector<Case> cases = {
        {"OK", Answer::Ok, "a=1, b=2", "[a=1, b=2]"},
        {"Cancel", Answer::Cancel, "", ""},
        {"Escape", Answer::Escape, "", ""},
        {"close box", Answer::CloseBox, "", ""},
    };
    for (const Case& c : cases) {
        // Without a name, the chart in focus (Up) is asked; with a name, Down is asked even though
        // Up holds the focus.
        for (const bool byName : {false, true}) {
            Pair p = drawPair(panel);
            const ZevadOduda before = charts::getTopZevadOduda(p.cell);
            Driver driver;
            std::string preset;
            answerLocalVars(driver, p.w.top, c.how, c.text, &preset);
            // By name: the chart whose text was clicked, not the one in focus.
            const std::string result = byName ? chartwindow::getLVarValue(p.cell, SeqC("Down"))
                                              : chartwindow::getLVarValue(p.cell);
            // The preset is the chart's declarations joined by ", ": x=5, y=3 for Up and v=[exit],
            // w=$x for Down.
            EXPECT_EQ(preset, byName ? "v=[exit], w=$x" : "x=5, y=3") << c.what;
            EXPECT_EQ(result, c.result) << c.what;
            // Asking changes nothing.
            EXPECT_TRUE(charts::getTopZevadOduda(p.cell) == before) << c.what;
            // Each pass builds a new Pair, so the old window is destroyed first and no dialog from
            // it is left open.
            p.w.top.destroy();
        }
    }
}

// Whichever chart is acted on loses its variables and its label text, while the other keeps both
// unchanged.
TEST_F(LocalVars, DeleteEmptiesTheClickedChartsVariablesAndText) {
    for (const bool byName : {false, true}) {
        Pair p = drawPair(panel);
        const std::string target = byName ? "Down" : "Up";
        const std::string other = byName ? "Up" : "Down";
        const std::vector<LocalVar> otherVars = chartNamed(p.cell, other).asSeq()->lvars;
        const std::string otherText = lvarText(p.cell, other);
        if (byName) {
            chartwindow::deleteLV(p.cell, p.w.top, SeqC("Down"));
        } else {
            chartwindow::deleteLV(p.cell, p.w.top);
        }
        EXPECT_TRUE(chartNamed(p.cell, target).asSeq()->lvars.empty()) << target;
        EXPECT_EQ(lvarText(p.cell, target), "") << target;
        EXPECT_EQ(chartNamed(p.cell, other).asSeq()->lvars, otherVars) << other;
        EXPECT_EQ(lvarText(p.cell, other), otherText) << other;
        p.w.top.destroy();
    }
}

// The variables live in the decomposition's master, Main. After they are deleted, the dialog's
// preset for the chart in focus is empty and cancelling gives "".
TEST_F(LocalVars, DecompositionKeepsItsVariablesInItsMaster) {
    const Decomposed d = drawDecomposed({{"k", "=", "1"}});
    const ChartWindow& top = d.top;
    EditorCell cell = editorCell(d.tree, panel);
    placeAll(cell);
    Driver driver;
    std::string preset;
    answerLocalVars(driver, top.top, Answer::Cancel, "", &preset);
    EXPECT_EQ(chartwindow::getLVarValue(cell, DecC(SeqC("Main"))), "");
    EXPECT_EQ(preset, "k=1");
    chartwindow::deleteLV(cell, top.top, DecC(SeqC("Main")));
    EXPECT_TRUE(chartNamed(cell, "Main").asSeq()->lvars.empty());
    answerLocalVars(driver, top.top, Answer::Cancel, "", &preset);
    EXPECT_EQ(chartwindow::getLVarValue(cell), "");
    EXPECT_EQ(preset, "");
}

// Because the chart in focus is an And chart, both calls throw a UserError whose message starts
// with the getSeqFocusZevadOduda prefix. They throw before any dialog opens and before the tree or
// the label changes.
TEST_F(LocalVars, AnAndChartInFocusFailsBeforeAnythingOpensOrChanges) {
    Pair p = drawPair(panel, true);
    const ZevadOduda before = charts::getTopZevadOduda(p.cell);
    const std::string upText = lvarText(p.cell, "Up");
    for (const auto& act : std::vector<std::function<void()>>{
             [&] { chartwindow::getLVarValue(p.cell); },
             [&] { chartwindow::deleteLV(p.cell, p.w.top); }}) {
        try {
            act();
            // Reached only if act() returned normally.
            ADD_FAILURE() << "no failure";
        } catch (const base::UserError& e) {
            EXPECT_EQ(e.message().rfind("ZevadOduda: getSeqFocusZevadOduda: ", 0), 0u)
                << e.message();
        }
        EXPECT_TRUE(dialogOf(p.w.top, "Query").isPlaceholder());
        EXPECT_TRUE(charts::getTopZevadOduda(p.cell) == before);
        EXPECT_EQ(lvarText(p.cell, "Up"), upText);
    }
    // A key handler's failure is reported as one "Debug: " line and the
    // program goes on.
    const Handle b = tk::button(p.w.top, {{"-text", "ALV"}});
    // The same failure raised inside a Tk event binding is caught there and printed, instead of
    // ending the program.
    b.bind("<<Try>>", [&] { chartwindow::deleteLV(p.cell, p.w.top); });
    testing::internal::CaptureStdout();
    tk::generateEventNow(b, "<<Try>>");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("\"Debug: ", 0), 0u) << out;
    // Exactly one newline, so the failure is a single quoted "Debug: " line.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("getSeqFocusZevadOduda"), std::string::npos) << out;
    EXPECT_TRUE(p.w.top.exists());
}

TEST_F(LocalVars, ValuesThatLookLikeTclAreShownAndRunNothing) {
    // If $x were substituted or [exit] run, this global would change or the process would end.
    tk::exec({"set", "::x", "untouched"});
    Pair p = drawPair(panel);
    EXPECT_EQ(lvarText(p.cell, "Down"), "[v=[exit], w=$x]");
    Driver driver;
    std::string preset;
    // The typed text keeps its blanks and is shown in brackets exactly as entered.
    answerLocalVars(driver, p.w.top, Answer::Ok, "v = [exit], w = $x", &preset);
    EXPECT_EQ(chartwindow::getLVarValue(p.cell, SeqC("Down")), "[v = [exit], w = $x]");
    EXPECT_EQ(preset, "v=[exit], w=$x");
    EXPECT_EQ(chartwindow::makeVar("v = [exit], w = $x"),
              (std::vector<LocalVar>{{"v", "=", "[exit]"}, {"w", "=", "$x"}}));
    chartwindow::deleteLV(p.cell, p.w.top, SeqC("Down"));
    // After asking, answering and deleting, the global is still the same, so neither $x nor [exit]
    // was evaluated as Tcl.
    EXPECT_EQ(tk::getVar("x"), "untouched");
}

}  // namespace
}  // namespace cwtest
