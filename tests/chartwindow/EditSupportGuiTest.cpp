// The rollback of a failed edit and the life of popup menus, on real Tk.
#include <gtest/gtest.h>

#include <stdexcept>

#include "charts/ZevadOduda.h"
#include "chartwindow/EditSupport.h"
#include "tests/support/GuiTest.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace {

using namespace qob;
using namespace qob::chartwindow;

// Each test gets the root toplevel with a 200x100 canvas packed into it and mapped, so item ids,
// child windows and keyboard focus are all real Tk state.
class EditSupport : public qobtest::GuiTest {
protected:
    void SetUp() override {
        window = tk::toplevel(".");
        canvas = tk::canvas(window, {{"-width", 200}, {"-height", 100}});
        tk::pack(canvas, {});
        qobtest::mapWindow(window.path());
    }
    tk::Window window;
    tk::Canvas canvas;
};

// Everything the edit made goes, the tree and the current state come back,
// and so does the keyboard focus.
TEST_F(EditSupport, RollbackUndoesWhatTheEditMade) {
    EditorCell cell{QobikInfo{}};
    const ZevadOduda before = Seq(SeqC("Main"), chartWnd(), {}, nullState(""), nullState(""), {}, {});
    charts::setTopZevadOduda(cell, before);
    const Handle kept = canvas.rectangle({0, 0, 10, 10});
    qobtest::forceFocus(canvas.path());

    // The rollback is tied to this cell, and created() records each canvas item and window the
    // edit makes, so that undo can remove them.
    EditRollback rollback(cell);
    // As the expectation shows, withRollback lets the exception through after rolling back.
    EXPECT_THROW(withRollback(rollback,
                              [&] {
                                  rollback.created(canvas.oval({1, 1, 5, 5}));
                                  State s = nullState("S");
                                  s.ctex = canvas.text(3, 3, {{"-text", "S"}});
                                  s.drawobj = A(canvas.oval({0, 0, 6, 6}));
                                  rollback.created(s.ctex);
                                  rollback.created(s.drawobj.items().front());
                                  tk::Window other = tk::toplevel(window);
                                  rollback.created(other);
                                  // Focus is moved away on purpose, so that the last check can
                                  // show the rollback returns it to the canvas.
                                  tk::exec({"focus", "-force", other.path()});
                                  charts::setTopZevadOduda(cell, NoDec());
                                  cell.ref().focusstate = s;
                                  throw std::runtime_error("failed");
                              }),
                 std::runtime_error);
    // Lets the destroy and focus events reach Tk before anything is checked.
    qobtest::pump();
    EXPECT_EQ(canvas.ids("all"), std::vector<long>{kept.itemId()});
    EXPECT_TRUE(tk::splitList(tk::eval({"winfo", "children", window.path()})) ==
                std::vector<std::string>{canvas.path()});
    EXPECT_EQ(cell.get().chart, before);
    EXPECT_EQ(cell.get().focusstate.name, "");
    EXPECT_EQ(tk::focusedPath(), canvas.path());
}

// Items on a canvas that went with its window are not asked for again.
TEST_F(EditSupport, RollbackAfterTheWindowWentIsQuiet) {
    EditorCell cell{QobikInfo{}};
    EditRollback rollback(cell);
    tk::Window other = tk::toplevel(".");
    tk::Canvas inside = tk::canvas(other);
    rollback.created(other);
    rollback.created(inside.rectangle({0, 0, 5, 5}));
    // Destroying the toplevel also destroys the canvas and its rectangle, so undo meets a window
    // and an item that no longer exist.
    other.destroy();
    testing::internal::CaptureStderr();
    rollback.undo();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A user error prints its message as "user error" plus a "Reason:" line, another exception prints
// its what() text, and a call that succeeds prints nothing.
TEST_F(EditSupport, ReportedFailuresBecomeDebugLines) {
    testing::internal::CaptureStdout();
    reportFailures([] { base::failWith("no chart"); });
    reportFailures([] { throw std::runtime_error("broken"); });
    reportFailures([] {});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\"Debug: user error\\nReason: no chart\"\n\"Debug: broken\"\n");
}

}  // namespace
