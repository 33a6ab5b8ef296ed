// The query dialog and its wrappers, and the local-variables dialog, on real
// Tk: their answers, their OK action's checks and error box, and hostile
// texts shown and returned as they are.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checks/Parse.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/EntryChecks.h"
#include "dialogs/QueryDialogs.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

const std::string kFull = "user error\nReason: ";

class QueryDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        useEditorFonts();
    }

    // Runs `act` on the "Query" dialog, a child of the parent, inside its wait.
    void whenOpen(const Handle& parent, const Act& act) {
        DialogTest::whenOpen(parent, "Query", act);
    }

    // Types the text and presses OK, expecting the error box with the message
    // and closing it with `close`; the dialog must then be open again, hold
    // the text, the grab and the focus, and `next` runs on it.
    void refusedThen(const Handle& parent, const std::string& text, const std::string& message,
                     const Act& close, const Act& next) {
        whenOpen(parent, [=](const tk::Window& dialog) {
            tk::Entry entry = entryOf(dialog);
            entry.setText(text);
            driver.later([=] {
                tk::Window box = dialogOf(parent, "Error");
                ASSERT_FALSE(box.isPlaceholder());
                show(box);
                EXPECT_EQ(labelTexts(box), std::vector<std::string>{kFull + message});
                EXPECT_EQ(buttonOf(box, "Edit").isPlaceholder(), false);
                EXPECT_EQ(tk::grabCurrent(), box.path());
                close(box);
            });
            tk::exec({"focus", "-force", buttonOf(dialog, "OK").path()});
            buttonOf(dialog, "OK").invoke();
            ASSERT_TRUE(dialog.exists());
            EXPECT_EQ(entry.text(), text);
            EXPECT_EQ(tk::grabCurrent(), dialog.path());
            // The box took the focus with it; a window manager gives it back
            // to the dialog, whose entry then has it.
            wmFocus(dialog);
            EXPECT_EQ(tk::focusedPath(), entry.path());
            next(dialog);
        });
    }
};

const Act pressEdit = [](const tk::Window& w) { buttonOf(w, "Edit").invoke(); };

TEST_F(QueryDialog, AnswersOfEveryWayOut) {
    struct Case {
        std::string what;
        Act act;
        std::string answer;
        int quits;
    };
    const std::vector<Case> cases = {
        {"OK", [](const tk::Window& d) { typeAndOk(d, "Busy"); }, "Busy", 0},
        {"Return in the entry",
         [](const tk::Window& d) {
             entryOf(d).setText("Busy");
             pressKey(entryOf(d), "<Key-Return>");
         },
         "Busy", 0},
        {"Return on the focused OK does nothing",
         [](const tk::Window& d) {
             entryOf(d).setText("Busy");
             pressKey(buttonOf(d, "OK"), "<Key-Return>");
             qobtest::pump();
             EXPECT_TRUE(d.exists());
             pressKey(buttonOf(d, "OK"), "<Key-Escape>");
         },
         "", 0},
        {"Cancel", [](const tk::Window& d) { buttonOf(d, "Cancel").invoke(); }, "", 0},
        {"Escape", escape, "", 0},
        {"close box", closeBox, "", 0},
        {"destroyed by other code", [](const tk::Window& d) { d.destroy(); }, "", 0},
        {"its parent destroyed",
         [](const tk::Window& d) { tk::exec({"destroy", tk::eval({"winfo", "parent", d.path()})}); },
         "", 0},
        {"its parent destroyed while the error box is open",
         [this](const tk::Window& d) {
             const std::string parent = tk::eval({"winfo", "parent", d.path()});
             entryOf(d).setText("a b");
             driver.later([parent] {
                 EXPECT_FALSE(dialogOf(Handle::widget(parent, tk::Kind::Toplevel), "Error")
                                  .isPlaceholder());
                 tk::exec({"destroy", parent});
             });
             buttonOf(d, "OK").invoke();
             EXPECT_FALSE(d.exists());
         },
         "", 0},
        {"Control-q", [](const tk::Window& d) { pressKey(entryOf(d), "<Control-q>"); }, "", 1},
    };
    for (const Case& c : cases) {
        quits = 0;
        ChartWindow w = chartWindow();
        EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
        whenOpen(w.top, c.act);
        EXPECT_EQ(getSNameDialog(cell, w.top), c.answer) << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
        if (w.top.exists()) {
            EXPECT_TRUE(dialogOf(w.top, "Query").isPlaceholder()) << c.what;
        }
    }
}

TEST_F(QueryDialog, WindowOfTheQuery) {
    ChartWindow w = chartWindow("500x400+300+200");
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    whenOpen(w.top, [](const tk::Window& d) {
        EXPECT_EQ(labelTexts(d), std::vector<std::string>{"Chart Name:"});
        EXPECT_EQ(d.width(), 168);
        EXPECT_EQ(d.height(), 112);
        EXPECT_EQ(placedAt(d), (Point{300 + 250 - 84, 200 + 200 - 84}));
        EXPECT_EQ(tk::eval({"wm", "resizable", d.path()}), "0 0");
        EXPECT_EQ(tk::focusedPath(), entryOf(d).path());
        EXPECT_EQ(entryOf(d).text(), "");
        // The size is applied at the first mapping only.
        d.geometry("220x130");
        d.withdraw();
        show(d);
        EXPECT_EQ(d.width(), 220);
        EXPECT_EQ(d.height(), 130);
        d.invokeCloseBox();
    });
    getCNameDialog(cell, w.top);
}

TEST_F(QueryDialog, RefusedTextIsNeverStored) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    struct Case {
        std::string what;
        std::string typed;
        std::string message;
        Act closeErrorBox;
    };
    const std::vector<Case> cases = {
        {"a blank becomes _", "a b", "Name contains invalid characters : _", closeBox},
        {"Edit", "a b", "Name contains invalid characters : _", pressEdit},
        {"Return in the box",
         "", "No name entered",
         [](const tk::Window& b) { pressKey(b, "<Key-Return>"); }},
        {"an existing state", "Idle", "Name already exists", closeBox},
        {"the chart's name", "Main", "Name already exists", closeBox},
        {"tags another's search selects", "movewithIdle", "Name is reserved", closeBox},
    };
    for (const Case& c : cases) {
        // Closed by the box's close box or by Edit, the dialog is back with
        // the text as typed; a good name is then accepted.
        refusedThen(w.top, c.typed, c.message, c.closeErrorBox,
                    [](const tk::Window& d) { typeAndOk(d, "Busy"); });
        EXPECT_EQ(getSNameDialog(cell, w.top), "Busy") << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
    }
    // Refused, then cancelled: nothing.
    refusedThen(w.top, "a b", "Name contains invalid characters : _", closeBox, escape);
    EXPECT_EQ(getSNameDialog(cell, w.top), "");
}

TEST_F(QueryDialog, NamesByLabel) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    // A name whose tags clash only with a state that is not there.
    whenOpen(w.top, [](const tk::Window& d) { typeAndOk(d, "movewithBusy"); });
    EXPECT_EQ(getSNameDialog(cell, w.top), "movewithBusy");
    // Chart names may be digits only; the control panel gets the focus.
    whenOpen(w.top, [](const tk::Window& d) { typeAndOk(d, "42"); });
    EXPECT_EQ(getCNameDialog(cell, w.top), "42");
    EXPECT_EQ(tk::focusedPath(), panel.path());
    // Fed-back signals: no clash check.
    whenOpen(w.top, [](const tk::Window& d) { typeAndOk(d, "{Idle,Main}"); });
    EXPECT_EQ(feedbackDialog(cell, w.top, ""), "{Idle,Main}");
    refusedThen(w.top, "{a, b}", "Name contains invalid characters : _", closeBox, escape);
    EXPECT_EQ(feedbackDialog(cell, w.top, ""), "");
    // The preset is shown and returned unchanged.
    whenOpen(w.top, [](const tk::Window& d) {
        EXPECT_EQ(entryOf(d).text(), "{x,y}");
        buttonOf(d, "OK").invoke();
    });
    EXPECT_EQ(feedbackDialog(cell, w.top, "{x,y}"), "{x,y}");
}

TEST_F(QueryDialog, DefaultStateNeverTakesItsChartsName) {
    // The first chart: the editor is empty, the dialog stands by the panel.
    EditorCell empty = editor(NoDec());
    refusedThen(panel, "New", "Name already exists", closeBox,
                [](const tk::Window& d) { typeAndOk(d, "Start"); });
    EXPECT_EQ(getDSNameDialog(empty, panel, SeqC("New"), NewChartCanvas::OwnWindow), "Start");

    // A chart And-composed into the window: its name is refused, and so is a
    // name whose tags the window's searches select.
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    refusedThen(w.top, "Second", "Name already exists", closeBox, escape);
    EXPECT_EQ(getDSNameDialog(cell, w.top, SeqC("Second"), NewChartCanvas::ParentWindow), "");
    refusedThen(w.top, "textIdle", "Name is reserved", closeBox, escape);
    EXPECT_EQ(getDSNameDialog(cell, w.top, SeqC("Second"), NewChartCanvas::ParentWindow), "");
    refusedThen(w.top, "inchartSecond", "Name is reserved", closeBox, escape);
    EXPECT_EQ(getDSNameDialog(cell, w.top, SeqC("Second"), NewChartCanvas::ParentWindow), "");
    // A sub-chart in a window of its own: the window's names do not count.
    whenOpen(w.top, [](const tk::Window& d) { typeAndOk(d, "textIdle"); });
    EXPECT_EQ(getDSNameDialog(cell, w.top, SeqC("Sub"), NewChartCanvas::OwnWindow), "textIdle");
}

TEST_F(QueryDialog, LocalVariables) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    struct Case {
        std::string what;
        std::string preset;
        Act act;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"blanks around = and _ in a name", "",
         [](const tk::Window& d) { typeAndOk(d, "x := 1, my_var = 2"); }, "[x := 1, my_var = 2]"},
        {"the preset form unchanged", "a=1, b=2",
         [](const tk::Window& d) { buttonOf(d, "OK").invoke(); }, "[a=1, b=2]"},
        {"Return in the entry", "a=1",
         [](const tk::Window& d) { pressKey(entryOf(d), "<Key-Return>"); }, "[a=1]"},
        {"Cancel keeps the declarations", "a=1, b=2",
         [](const tk::Window& d) { buttonOf(d, "Cancel").invoke(); }, "[]"},
        {"Escape", "a=1", escape, "[]"},
        {"close box", "a=1", closeBox, "[]"},
        {"destroyed", "a=1", [](const tk::Window& d) { d.destroy(); }, "[]"},
        {"hostile values as typed", "",
         [](const tk::Window& d) { typeAndOk(d, "a=[exit], b=$x, c=\\, d=%20, e=\"q\""); },
         "[a=[exit], b=$x, c=\\, d=%20, e=\"q\"]"},
    };
    for (const Case& c : cases) {
        whenOpen(w.top, [c](const tk::Window& d) {
            EXPECT_EQ(labelTexts(d), std::vector<std::string>{"Local Variables:"});
            EXPECT_EQ(entryOf(d).text(), c.preset);
            c.act(d);
        });
        EXPECT_EQ(getLVsDialog(cell, w.top, c.preset), c.result) << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
    }
    refusedThen(w.top, "x y:=1", "Each local variable needs a name and a value", closeBox,
                [](const tk::Window& d) { typeAndOk(d, "x:=1"); });
    EXPECT_EQ(getLVsDialog(cell, w.top, ""), "[x:=1]");
}

TEST_F(QueryDialog, HostilePresetsAreShownAndReturnedLiterally) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    for (const std::string text : {"[exit]", "{a}", "\"q\"", "$x", "a\\b", "a%20b", "[destroy .]"}) {
        whenOpen(w.top, [text](const tk::Window& d) {
            EXPECT_EQ(entryOf(d).text(), text);
            buttonOf(d, "Cancel").invoke();
        });
        EXPECT_EQ(getLVsDialog(cell, w.top, text), "[]");
        EXPECT_TRUE(w.top.exists());
        // The same text typed as a fed-back list is refused with a message
        // that names its characters, unchanged.
        const std::string bad = checks::checkFeedback(blanksToUnderscores(text));
        if (!bad.empty()) {
            refusedThen(w.top, text, bad, closeBox, escape);
            EXPECT_EQ(feedbackDialog(cell, w.top, ""), "");
        }
    }
}

}  // namespace
}  // namespace dialogtest
