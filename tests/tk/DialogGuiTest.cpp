// The modal dialog frame on a real Tk: every way a dialog ends (answer,
// close box, Escape, its window or its parent destroyed, a failure while it
// is built, the program quitting) ends the wait with no grab left; and the
// replaceable file chooser.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"
#include "tk/Dialog.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

using qobtest::GuiTest;

// A small text dialog: an entry, OK answering its text, Escape cancelling;
// `during` runs from inside the wait, once the dialog is up.
using Drive = std::function<void(tk::Window, tk::Entry, tk::Button)>;

std::string runDialog(const tk::Handle& parent, const Drive& during, bool grabParent = false) {
    tk::Modal<std::string> dlg(parent, "default");
    if (grabParent) {
        dlg.grab(parent);
    } else {
        dlg.grab();
    }
    dlg.window().title("Query");
    dlg.window().resizable(false, false);
    auto answer = dlg.answer();
    tk::Entry entry = tk::entry(dlg.window());
    tk::Button ok = tk::button(dlg.window(), {{"-text", "OK"}, {"-command", [=] { answer(entry.text()); }}});
    tk::pack(entry, {});
    tk::pack(ok, {});
    dlg.window().bind("<Key-Escape>", answer.with(""));
    qobtest::mapWindow(dlg.window().path());
    // The test's moves run from the event loop of the wait itself.
    tk::Window window = dlg.window();
    tk::Widget trigger = tk::frame(dlg.window());
    trigger.bind("<<Drive>>", [=] { during(window, entry, ok); });
    tk::generateEvent(trigger, "<<Drive>>");
    return dlg.wait();
}

struct Ending {
    const char* name;
    Drive drive;
    std::string expected;
};

TEST_F(GuiTest, EveryEndOfAModalDialogLeavesNoGrab) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    const Ending endings[] = {
        {"answer by button",
         [](tk::Window, tk::Entry e, tk::Button ok) {
             e.setText("[exit] {x} $y");
             ok.invoke();
         },
         "[exit] {x} $y"},
        {"close box", [](tk::Window w, tk::Entry, tk::Button) { w.invokeCloseBox(); }, "default"},
        {"escape key",
         [](tk::Window, tk::Entry e, tk::Button) {
             tk::exec({"focus", "-force", e.path()});
             tk::generateEventNow(e, "<Key-Escape>");
         },
         ""},
        {"window destroyed", [](tk::Window w, tk::Entry, tk::Button) { w.destroy(); }, "default"},
    };
    for (const Ending& ending : endings) {
        for (bool grabParent : {false, true}) {
            std::string got = runDialog(parent, ending.drive, grabParent);
            EXPECT_EQ(got, ending.expected) << ending.name;
            EXPECT_EQ(tk::grabCurrent(), "") << ending.name;
            EXPECT_EQ(tk::Widget(parent).children().size(), 0u) << ending.name;
        }
    }
}

TEST_F(GuiTest, DestroyingTheParentEndsTheWaitWithTheDefault) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    std::string got = runDialog(parent, [parent](tk::Window, tk::Entry, tk::Button) { parent.destroy(); });
    EXPECT_EQ(got, "default");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_FALSE(parent.exists());
}

TEST_F(GuiTest, QuittingTheProgramEndsTheWaitWithTheDefault) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    const std::string got = runDialog(parent, [](tk::Window, tk::Entry e, tk::Button) {
        e.setText("typed");
        tk::exec({"destroy", "."});
    });
    EXPECT_EQ(got, "default");
    EXPECT_EQ(tk::numMainWindows(), 0);
    // Tk again for the tests that follow.
    tk::resetInterp();
    ASSERT_TRUE(tk::initInterp());
    tk::exec({"wm", "withdraw", "."});
}

TEST_F(GuiTest, AFailureWhileBuildingLeavesNoWindowAndNoGrab) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    const size_t before = tk::liveHandlers();
    try {
        tk::Modal<bool> dlg(parent, false);
        dlg.grab();
        EXPECT_EQ(tk::grabCurrent(), dlg.window().path());
        tk::button(dlg.window(), {{"-command", [] {}}});
        base::failWith("no chart in focus");
    } catch (const base::UserError&) {
    }
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_TRUE(tk::Widget(parent).children().empty());
    EXPECT_EQ(tk::liveHandlers(), before);
}

TEST_F(GuiTest, NestedDialogTakesTheGrabAndBothEnd) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    std::string inner;
    std::string outer = runDialog(parent, [&](tk::Window w, tk::Entry e, tk::Button ok) {
        inner = runDialog(w, [](tk::Window, tk::Entry e2, tk::Button ok2) {
            EXPECT_NE(tk::grabCurrent(), "");
            e2.setText("inner");
            ok2.invoke();
        });
        e.setText("outer");
        ok.invoke();
    });
    EXPECT_EQ(inner, "inner");
    EXPECT_EQ(outer, "outer");
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(GuiTest, FileNamesComeFromTheInstalledChooser) {
    std::vector<tk::FileRequest> asked;
    tk::setFileChooser([&](const tk::FileRequest& r) {
        asked.push_back(r);
        return r.mode == tk::FileRequest::Mode::Save ? std::string("/tmp/x y/[a].qob") : std::string();
    });
    std::vector<tk::FileType> types{{"Qob Document", {".qob"}}};
    EXPECT_EQ(tk::askSaveFile("Save as ...", "{chart} $1.qob", types, ".qob"), "/tmp/x y/[a].qob");
    EXPECT_EQ(tk::askOpenFile("Open ...", types), "");
    tk::setFileChooser(nullptr);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Save as ...");
    EXPECT_EQ(asked[0].initialFile, "{chart} $1.qob");
    EXPECT_EQ(asked[0].defaultExtension, ".qob");
    EXPECT_EQ(asked[1].mode, tk::FileRequest::Mode::Open);
    ASSERT_EQ(asked[1].types.size(), 1u);
    EXPECT_EQ(asked[1].types[0].name, "Qob Document");
}

TEST_F(GuiTest, TkSaveDialogTakesTheFileTypesAsAListOfLists) {
    // Drives Tk's own dialog: its entry and OK button are answered from a
    // timer, since the dialog waits behind its own grab.
    qobtest::TempDir dir;
    std::string typed = dir.file("odd name $x");
    tk::setVar("qobtestTyped", typed);
    tk::defineProc(
        "proc qobtestAnswer {} {\n"
        "    foreach w [winfo children .] {\n"
        "        if {[winfo exists $w.contents.f2.ent]} {\n"
        "            $w.contents.f2.ent delete 0 end\n"
        "            $w.contents.f2.ent insert 0 $::qobtestTyped\n"
        "            $w.contents.f2.ok invoke\n"
        "            return\n"
        "        }\n"
        "    }\n"
        "    after 50 qobtestAnswer\n"
        "}\n");
    tk::exec({"after", 400, "qobtestAnswer"});
    tk::FileRequest r;
    r.mode = tk::FileRequest::Mode::Save;
    r.title = "Save as ...";
    r.initialFile = "chart.qob";
    r.types = {{"Qob Document", {".qob"}}};
    r.defaultExtension = ".qob";
    EXPECT_EQ(tk::tkFileDialog(r), typed + ".qob");
    EXPECT_EQ(tk::grabCurrent(), "");
}

}  // namespace

namespace {

std::string inputMethods() { return tk::eval({"tk", "useinputmethods"}); }

// Input methods are on while a dialog's entry may be typed into, also in a
// dialog opened from another, and off again once the last dialog is gone.
TEST_F(GuiTest, InputMethodsServeTheDialogsOnly) {
    // Off from the start; whether this display has them at all.
    EXPECT_EQ(inputMethods(), "0");
    const std::string available = tk::eval({"tk", "useinputmethods", "1"});
    tk::eval({"tk", "useinputmethods", "0"});

    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    std::string duringOuter, duringInner, afterInner;
    runDialog(parent, [&](tk::Window w, tk::Entry, tk::Button ok) {
        duringOuter = inputMethods();
        runDialog(w, [&](tk::Window, tk::Entry, tk::Button ok2) {
            duringInner = inputMethods();
            ok2.invoke();
        });
        afterInner = inputMethods();
        ok.invoke();
    });
    EXPECT_EQ(duringOuter, available);
    EXPECT_EQ(duringInner, available);
    EXPECT_EQ(afterInner, available);
    EXPECT_EQ(inputMethods(), "0");

    {
        tk::TextInputScope typing;
        EXPECT_EQ(inputMethods(), available);
    }
    EXPECT_EQ(inputMethods(), "0");
}

}  // namespace
