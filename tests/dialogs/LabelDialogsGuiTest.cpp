// The transition command dialog and the edit-label dialog on real Tk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/QueryDialogs.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

// Every error box text starts with this prefix, so the tests expect, for example, kFull + "Signal
// contains too many /" as the box's whole label.
const std::string kFull = "user error\nReason: ";

// Each test gets a 500x400 chart window at +300+200 holding chart Main with states Idle and Busy,
// so the rename cases have a state name, a chart name and a canvas to clash against.
class LabelDialogs : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        w = chartWindow("500x400+300+200");
        cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10), drawState(w, "Busy", 150)}));
    }

    // The dialogs under test open over the chart window with the title "Query"; `act` runs on that
    // dialog while the dialog call is still waiting for an answer.
    void whenOpen(const Act& act) { DialogTest::whenOpen(w.top, "Query", act); }

    // Queues the handling of the error boxes the next OK opens: each is
    // counted and closed by its close box; then `next` runs on the dialog.
    void countErrorBoxes(const tk::Window& dialog, const Act& next) {
        // Each step looks for one Error box, records and closes it, then queues itself again, so a
        // second box opened by the same OK is counted too; `next` runs only once no box is left.
        driver.later([=] {
            tk::Window box = dialogOf(w.top, "Error");
            if (box.isPlaceholder()) {
                next(dialog);
                return;
            }
            // A box without a label still counts, as "", so the size of errorBoxes is the number
            // of boxes opened.
            errorBoxes.push_back(labelTexts(box).empty() ? "" : labelTexts(box).front());
            box.invokeCloseBox();
            countErrorBoxes(dialog, next);
        });
    }

    // Built in SetUp and shared by every case of a test, so a case must leave the chart unchanged
    // for the cases after it.
    ChartWindow w;
    EditorCell cell;
    // Filled by countErrorBoxes and cleared by each case before it opens a dialog.
    std::vector<std::string> errorBoxes;
};


TEST_F(LabelDialogs, TransitionCommandAnswers) {
    struct Case {
        std::string what;
        Act act;
        std::string answer;
        int quits;
    };
    const std::vector<Case> cases = {
        {"OK", [](const tk::Window& d) { typeAndOk(d, "a/b"); }, "a/b", 0},
        {"a single /", [](const tk::Window& d) { typeAndOk(d, "/"); }, "/", 0},
        {"Return in the entry",
         [](const tk::Window& d) {
             entryOf(d).setText("go_on / x");
             pressKey(entryOf(d), "<Key-Return>");
         },
         "go_on / x", 0},
        {"Return on the focused OK",
         [](const tk::Window& d) {
             entryOf(d).setText("a/");
             pressKey(buttonOf(d, "OK"), "<Key-Return>");
         },
         "a/", 0},
        {"tabs and a trailing line break go",
         [](const tk::Window& d) { typeAndOk(d, "a\t/b\n"); }, "a/b", 0},
        {"hostile text as typed",
         [](const tk::Window& d) { typeAndOk(d, "[exit] \"q\" $x \\ %20 {y}/z"); },
         "[exit] \"q\" $x \\ %20 {y}/z", 0},
        {"Escape", escape, "", 0},
        {"close box", closeBox, "", 0},
        {"destroyed by other code", [](const tk::Window& d) { d.destroy(); }, "", 0},
        {"Control-q", [](const tk::Window& d) { pressKey(entryOf(d), "<Control-q>"); }, "", 1},
    };
    // Control-q comes last: it takes every window with it.
    for (const Case& c : cases) {
        // Every case first checks that the dialog shows just the "Transition Command:" label and
        // one button, then acts on it.
        whenOpen([c](const tk::Window& d) {
            EXPECT_EQ(labelTexts(d), std::vector<std::string>{"Transition Command:"});
            EXPECT_EQ(widgetsOf(d, "Button").size(), 1u);
            c.act(d);
        });
        // Escape, the close box, outside destruction and Control-q all give "", while tabs and a
        // trailing line break are stripped from the answer, as in "a\t/b\n" giving "a/b".
        EXPECT_EQ(transCommandDialog(cell), c.answer) << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
        // Reset after every case so that each case's expected count stands for that case alone.
        quits = 0;
    }
}

TEST_F(LabelDialogs, RefusedLabelsStayInTheDialog) {
    struct Case {
        std::string typed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "You must enter a transition signal\nor at least a single /"},
        {"a/b/c", "Signal contains too many /"},
        {"a/{b", "Error in use of {}, could be missing { or } "},
        {"a_b/{c", "Error in use of {}, could be missing { or } "},
    };
    for (const Case& c : cases) {
        errorBoxes.clear();
        // The refused OK must open one Error box; after it is closed the dialog is still up, with
        // the text as typed, the grab and the focus on its entry.
        whenOpen([&, c](const tk::Window& d) {
            entryOf(d).setText(c.typed);
            countErrorBoxes(d, [c](const tk::Window& d) {
                // Closed by its close box: nothing stored, text as typed.
                EXPECT_TRUE(d.exists());
                EXPECT_EQ(entryOf(d).text(), c.typed);
                EXPECT_EQ(tk::grabCurrent(), d.path());
                wmFocus(d);
                EXPECT_EQ(tk::focusedPath(), entryOf(d).path());
                escape(d);
            });
            // Focus is forced onto OK first, so the later check that focus lies on the entry
            // cannot pass just because the focus never left it.
            tk::exec({"focus", "-force", buttonOf(d, "OK").path()});
            buttonOf(d, "OK").invoke();
        });
        // Refused text is never returned: the case ends with Escape, which gives "".
        EXPECT_EQ(transCommandDialog(cell), "") << c.typed;
        EXPECT_EQ(errorBoxes, std::vector<std::string>{kFull + c.message}) << c.typed;
    }
}

// With the chart not in focus (last argument false), both dialogs throw a UserError before any
// Query dialog is built or any grab is taken.
TEST_F(LabelDialogs, NoFocusChartNoDialog) {
    EditorCell unfocused = editor(seqChart("Main", w, {drawState(w, "x", 10)}, false));
    EXPECT_THROW(transCommandDialog(unfocused), base::UserError);
    EXPECT_THROW(transCommandEditDialog("x", unfocused, false), base::UserError);
    EXPECT_TRUE(dialogOf(w.top, "Query").isPlaceholder());
    EXPECT_EQ(tk::grabCurrent(), "");
}

// The edit dialog shows the old text in its entry; OK returns the entry's text, while Cancel,
// Escape, the close box and destruction return "".
TEST_F(LabelDialogs, EditLabelAnswers) {
    struct Case {
        std::string what;
        std::string old;
        bool isLabel;
        Act act;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"unchanged state name", "Idle", false,
         [](const tk::Window& d) { buttonOf(d, "OK").invoke(); }, "Idle"},
        {"new state name", "Idle", false, [](const tk::Window& d) { typeAndOk(d, "Ready"); },
         "Ready"},
        {"Return in the entry checks a name", "Idle", false,
         [](const tk::Window& d) {
             entryOf(d).setText("Ready");
             pressKey(entryOf(d), "<Key-Return>");
         },
         "Ready"},
        {"Return with Cancel focused runs OK", "Idle", false,
         [](const tk::Window& d) { pressKey(buttonOf(d, "Cancel"), "<Key-Return>"); }, "Idle"},
        {"Return with OK focused", "go / stop", true,
         [](const tk::Window& d) { pressKey(buttonOf(d, "OK"), "<Key-Return>"); },
         "go / stop"},
        {"a label keeps its blanks", "go / stop", true,
         [](const tk::Window& d) { buttonOf(d, "OK").invoke(); }, "go / stop"},
        {"hostile label", "[exit] {x} \"q\" $x \\ %20/", true,
         [](const tk::Window& d) { buttonOf(d, "OK").invoke(); }, "[exit] {x} \"q\" $x \\ %20/"},
        {"Cancel", "Idle", false, [](const tk::Window& d) { buttonOf(d, "Cancel").invoke(); }, ""},
        {"Escape on Cancel", "Idle", false,
         [](const tk::Window& d) { pressKey(buttonOf(d, "Cancel"), "<Key-Escape>"); }, ""},
        {"close box", "Idle", false, closeBox, ""},
        {"destroyed", "Idle", false, [](const tk::Window& d) { d.destroy(); }, ""},
        // Last: it takes every window with it.
        {"Control-q", "Idle", false,
         [](const tk::Window& d) { pressKey(entryOf(d), "<Control-q>"); }, ""},
    };
    for (const Case& c : cases) {
        whenOpen([c](const tk::Window& d) {
            EXPECT_EQ(labelTexts(d), std::vector<std::string>{"Edit & Click OK"});
            EXPECT_EQ(entryOf(d).text(), c.old);
            c.act(d);
        });
        EXPECT_EQ(transCommandEditDialog(c.old, cell, c.isLabel), c.answer) << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
    }
    // Only the final Control-q case quits, so exactly one quit is counted over the whole loop.
    EXPECT_EQ(quits, 1);
}

// An accepted label or name gives the keyboard focus to the chart window in
// focus.
TEST_F(LabelDialogs, AcceptedTextGivesTheFocusToTheChartWindow) {
    struct Case {
        std::string what;
        std::function<std::string()> open;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"transition command", [this] { return transCommandDialog(cell); }, "a/b"},
        {"edited label", [this] { return transCommandEditDialog("a/b", cell, true); }, "a/c"},
        {"renamed state", [this] { return transCommandEditDialog("Idle", cell, false); }, "Ready"},
    };
    for (const Case& c : cases) {
        // The focus starts on the control panel, so only accepting the text can move it to the
        // chart window.
        qobtest::forceFocus(panel.path());
        whenOpen([c](const tk::Window& d) { typeAndOk(d, c.typed); });
        EXPECT_EQ(c.open(), c.typed) << c.what;
        EXPECT_EQ(tk::focusedPath(), w.top.path()) << c.what;
    }
}

// Tab moves the focus from the entry to OK; the dialog is then closed by its close box, and its
// answer is not checked.
TEST_F(LabelDialogs, TabInTheEntryFocusesOk) {
    whenOpen([](const tk::Window& d) {
        pressKey(entryOf(d), "<Key-Tab>");
        EXPECT_EQ(tk::focusedPath(), buttonOf(d, "OK").path());
        d.invokeCloseBox();
    });
    transCommandEditDialog("Idle", cell, false);
}

// Both texts are refused, "a/b/c" as a label with too many "/" and "Busy" as a name that already
// exists, so each OK run shows up as one Error box; a second run of the OK action would leave two
// entries.
TEST_F(LabelDialogs, ReturnWithOkFocusedRunsTheOkActionOnce) {
    for (bool isLabel : {false, true}) {
        errorBoxes.clear();
        const std::string refused = isLabel ? "a/b/c" : "Busy";
        whenOpen([&](const tk::Window& d) {
            entryOf(d).setText(refused);
            countErrorBoxes(d, escape);
            pressKey(buttonOf(d, "OK"), "<Key-Return>");
        });
        EXPECT_EQ(transCommandEditDialog("Idle", cell, isLabel), "");
        EXPECT_EQ(errorBoxes.size(), 1u) << isLabel;
    }
}

// "Busy" clashes with a state and "Main" with the chart; "movewithBusy" is reserved because Busy
// is on the canvas; the invalid-character message ends with the refused character, here a blank.
TEST_F(LabelDialogs, RenameChecks) {
    struct Case {
        std::string typed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Busy", "Name already exists"},
        {"Main", "Name already exists"},
        {"movewithBusy", "Name is reserved"},
        {"a b", "Name contains invalid characters :  "},
        {"", "No name entered"},
    };
    for (const Case& c : cases) {
        errorBoxes.clear();
        whenOpen([&, c](const tk::Window& d) {
            entryOf(d).setText(c.typed);
            countErrorBoxes(d, escape);
            buttonOf(d, "OK").invoke();
        });
        EXPECT_EQ(transCommandEditDialog("Idle", cell, false), "") << c.typed;
        EXPECT_EQ(errorBoxes, std::vector<std::string>{kFull + c.message}) << c.typed;
    }
    // The renamed state's own old name does not count in the tag rule.
    whenOpen([](const tk::Window& d) { typeAndOk(d, "movewithIdle"); });
    // Renaming Idle itself, Idle is not counted among the canvas names, so the tag rule leaves
    // "movewithIdle" free and it is returned as typed.
    EXPECT_EQ(transCommandEditDialog("Idle", cell, false), "movewithIdle");
}

}  // namespace
}  // namespace dialogtest
