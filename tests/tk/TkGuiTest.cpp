// The Tk layer on a real Tk: handlers on real events, literal texts, binding
// undo, routed key sequences, modal waits and failure reports.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"

namespace {

using qobtest::GuiTest;

// A toplevel and the canvas packed inside it, held as handles so tests can bind on either and name
// the canvas path in raw Tcl commands.
struct CanvasWindow {
    tk::Handle top;
    tk::Handle canvas;
};

// Makes the toplevel under ".", a 300 by 200 white canvas inside it, and packs it. The toplevel
// goes through qobtest::mapWindow before returning, so the clicks and generated events the tests
// send reach it from their first line.
CanvasWindow makeCanvasWindow() {
    CanvasWindow w;
    w.top = tk::createWidget(tk::Kind::Toplevel, ".");
    w.canvas = tk::createWidget(tk::Kind::Canvas, w.top.path(),
                                {{"-width", 300}, {"-height", 200}, {"-background", "white"}});
    tk::pack(w.canvas, {});
    qobtest::mapWindow(w.top.path());
    return w;
}

// Words carrying each of Tcl's special characters: brackets, unbalanced braces, a quote, a
// variable reference, a backslash, a space and a newline. They are used as texts, tags and list
// elements. If "[set ::pwned 1]" were ever evaluated it would set ::pwned, which the tests read
// afterwards.
const std::vector<std::string> kHostile{
    "[set ::pwned 1]", "{", "}", "\"", "$x", "\\", "a b", "line\nbreak", "{[exit]}",
};

// With the "xy" field letters the handler gets the event's x and y as ints. The click at 60,50
// lies inside the rectangle's 20..120 by 20..80 box and arrives unchanged; 200,150 lies outside,
// so the count stays 1.
TEST_F(GuiTest, HandlerOnCanvasItemRunsOnRealClick) {
    CanvasWindow w = makeCanvasWindow();
    tk::Handle rect = tk::createItem(w.canvas, tk::Kind::Rectangle, {20, 20, 120, 80},
                                     {{"-fill", "blue"}}, {"shape"});
    int clicks = 0;
    int gotX = -1, gotY = -1;
    rect.bindXY("<ButtonPress-1>", "xy", [&](int x, int y) {
        ++clicks;
        gotX = x;
        gotY = y;
    });
    qobtest::click(w.canvas.path(), 60, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gotX, 60);
    EXPECT_EQ(gotY, 50);
    qobtest::click(w.canvas.path(), 200, 150);  // outside the item
    EXPECT_EQ(clicks, 1);
}

// Each text item gets "chart", the word itself and "movewith" plus the word as tags. gettags must
// list the handle's own tag first and then these three, each as one element. Finding by the word
// must give this item's id alone.
TEST_F(GuiTest, HostileTextsAreShownAndTaggedLiterally) {
    CanvasWindow w = makeCanvasWindow();
    tk::setVar("pwned", "0");
    for (const std::string& text : kHostile) {
        tk::Handle item = tk::createItem(w.canvas, tk::Kind::Text, {50, 50},
                                         {{"-text", text}}, {"chart", text, "movewith" + text});
        EXPECT_EQ(item.cget("-text"), text);
        std::vector<std::string> tags = tk::splitList(item.itemCommand("gettags"));
        ASSERT_EQ(tags.size(), 4u) << text;
        EXPECT_EQ(tags[0], item.tag());
        EXPECT_EQ(tags[1], "chart");
        EXPECT_EQ(tags[2], text);
        EXPECT_EQ(tags[3], "movewith" + text);
        // The hostile word names exactly this item when used as a tag.
        std::string found = tk::eval({w.canvas.path(), "find", "withtag", text});
        EXPECT_EQ(found, std::to_string(item.itemId())) << text;
        item.configure({{"-text", text + text}});
        EXPECT_EQ(item.cget("-text"), text + text);
        tk::Handle label = tk::createWidget(tk::Kind::Label, w.top.path(), {{"-text", text}});
        EXPECT_EQ(label.cget("-text"), text);
        item.destroy();
    }
    // Runs pending events first, so a word queued for later evaluation would already have set
    // pwned before it is read.
    qobtest::pump();
    EXPECT_EQ(tk::getVar("pwned"), "0");
}

// The list keeps item.tag() at its head so the handle still names the item after -tags replaces
// every tag. tk::List passes the tags as one Tcl list word, which gettags must split back into the
// same elements in the same order.
TEST_F(GuiTest, TagListRoundTripsThroughGettags) {
    CanvasWindow w = makeCanvasWindow();
    tk::Handle item = tk::createItem(w.canvas, tk::Kind::Oval, {0, 0, 10, 10}, {}, {});
    std::vector<std::string> tags{item.tag(), "plain"};
    tags.insert(tags.end(), kHostile.begin(), kHostile.end());
    item.configure({{"-tags", tk::List{tags}}});
    EXPECT_EQ(tk::splitList(item.itemCommand("gettags")), tags);
}

// The second flag of BindOptions asks for an additional binding, as extra sets it. Additional
// bindings run after the first in binding order. Undoing "second" removes only it, and running the
// undo again changes nothing.
TEST_F(GuiTest, UndoRemovesExactlyItsOwnAdditionalBinding) {
    CanvasWindow w = makeCanvasWindow();
    std::vector<std::string> ran;
    auto record = [&](const std::string& who) {
        return [&ran, who](const std::vector<std::string>&) { ran.push_back(who); };
    };
    tk::BindOptions first{false, false, "<<Poke>>", ""};
    tk::BindOptions extra{false, true, "<<Poke>>", ""};
    w.canvas.bind(first, record("first"));
    tk::Undo undoSecond = w.canvas.bind(extra, record("second"));
    w.canvas.bind(extra, record("third"));

    tk::exec({"event", "generate", w.canvas.path(), "<<Poke>>"});
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));

    ran.clear();
    undoSecond();
    undoSecond();  // harmless the second time
    tk::exec({"event", "generate", w.canvas.path(), "<<Poke>>"});
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
}

// Both bindings are not additional, so the second replaces the first: a click counts b only. After
// undoB the click reaches no handler that counts b.
TEST_F(GuiTest, ReplacingBindingAndItemBindingUndo) {
    CanvasWindow w = makeCanvasWindow();
    tk::Handle rect = tk::createItem(w.canvas, tk::Kind::Rectangle, {20, 20, 120, 80},
                                     {{"-fill", "red"}}, {});
    int a = 0, b = 0;
    rect.bind({false, false, "<ButtonPress-1>", ""}, [&](const std::vector<std::string>&) { ++a; });
    tk::Undo undoB =
        rect.bind({false, false, "<ButtonPress-1>", ""}, [&](const std::vector<std::string>&) { ++b; });
    qobtest::click(w.canvas.path(), 50, 50);
    EXPECT_EQ(a, 0);  // replaced
    EXPECT_EQ(b, 1);
    undoB();
    qobtest::click(w.canvas.path(), 50, 50);
    EXPECT_EQ(b, 1);
}

// The sequence is routed before either window exists, and focus sits in the other window.
// generateEvent called inside a handler is delivered only once that handler returns, hence
// "generator done" before "relayout". Pressing the keys in the focused target must run the handler
// once, not twice.
TEST_F(GuiTest, RoutedSequenceReachesWindowWithoutFocusAfterTheHandlerReturns) {
    tk::routeSequence("<Control-Alt-u>");
    CanvasWindow target = makeCanvasWindow();
    CanvasWindow other = makeCanvasWindow();
    qobtest::forceFocus(other.canvas.path());

    std::vector<std::string> order;
    target.top.bind({false, false, "<Control-Alt-u>", ""},
                    [&](const std::vector<std::string>&) { order.push_back("relayout"); });
    other.canvas.bind({false, false, "<<Go>>", ""}, [&](const std::vector<std::string>&) {
        tk::generateEvent(target.top, "<Control-Alt-u>");
        order.push_back("generator done");
    });
    tk::exec({"event", "generate", other.canvas.path(), "<<Go>>"});
    qobtest::pump();
    EXPECT_EQ(order, (std::vector<std::string>{"generator done", "relayout"}));

    // Pressing the keys in the window runs the same handler.
    order.clear();
    qobtest::forceFocus(target.top.path());
    tk::exec({"event", "generate", target.top.path(), "<Control-Alt-u>"});
    qobtest::pump();
    EXPECT_EQ(order, (std::vector<std::string>{"relayout"}));
}

// The window is withdrawn after the event is generated but before events are pumped; the routed
// event must still reach its handler once.
TEST_F(GuiTest, RoutedSequenceReachesAWithdrawnWindow) {
    tk::routeSequence("<Control-Alt-r>");
    CanvasWindow w = makeCanvasWindow();
    int redraws = 0;
    w.top.bind({false, false, "<Control-Alt-r>", ""},
               [&](const std::vector<std::string>&) { ++redraws; });
    tk::generateEvent(w.top, "<Control-Alt-r>");
    tk::exec({"wm", "withdraw", w.top.path()});
    qobtest::pump();
    EXPECT_EQ(redraws, 1);
}

// Gives up a wait that does not end by itself: three seconds on, it runs
// giveUp (which stores an answer of the test's own) and destroys the window
// waited on, either of which ends a wait that works at all, and records
// that it had to. A test then fails by its assertions instead of hanging.
class WaitLimit {
public:
    // The guard is a toplevel of its own, so its <<GiveUp>> binding outlives the window waited on.
    // The binding captures this, which is why copying is deleted. The window may already be gone
    // when the timer fires, so it is destroyed with tryEval. mergeList builds the timer's script
    // as one well-formed list.
    WaitLimit(const tk::Handle& window, tk::Action giveUp)
        : guard_(tk::createWidget(tk::Kind::Toplevel, ".")) {
        qobtest::mapWindow(guard_.path());
        guard_.bind("<<GiveUp>>", [this, window, giveUp] {
            gaveUp_ = true;
            giveUp();
            tk::tryEval({"destroy", window.path()});
        });
        timer_ = tk::eval(
            {"after", 3000, tk::mergeList({"event", "generate", guard_.path(), "<<GiveUp>>"})});
    }
    // Cancels the timer so a finished test gets no late <<GiveUp>>, and removes the guard; both
    // may already be gone, hence tryEval.
    ~WaitLimit() {
        tk::tryEval({"after", "cancel", timer_});
        tk::tryEval({"destroy", guard_.path()});
    }
    WaitLimit(const WaitLimit&) = delete;
    WaitLimit& operator=(const WaitLimit&) = delete;
    bool gaveUp() const { return gaveUp_; }

private:
    tk::Handle guard_;
    std::string timer_;
    // Set before giveUp runs, so a wait that ends through giveUp still reports that it had to.
    bool gaveUp_ = false;
};

// The first round ends the dialog through its close box, which stores "closed". The second
// destroys it outright, so no answer is ever stored and the value reads "no answer". The test
// relies on copies of a Cell sharing one value. <<Finish>> is queued and runs only once the wait
// handles events.
TEST_F(GuiTest, WaitEndsWhenTheWindowIsClosedOrDestroyed) {
    for (bool throughCloseBox : {true, false}) {
        tk::Handle dialog = tk::createWidget(tk::Kind::Toplevel, ".");
        tk::Cell<std::optional<std::string>> answer{std::nullopt};
        tk::setCloseBox(dialog, [answer] { answer.set(std::string("closed")); });
        qobtest::mapWindow(dialog.path());
        tk::Handle trigger = tk::createWidget(tk::Kind::Frame, dialog.path());
        trigger.bind({false, false, "<<Finish>>", ""}, [=](const std::vector<std::string>&) {
            if (throughCloseBox) {
                tk::invokeCloseBox(dialog);
            } else {
                tk::exec({"destroy", dialog.path()});
            }
        });
        tk::generateEvent(trigger, "<<Finish>>");
        const WaitLimit limit(dialog, [answer] { answer.set(std::string("given up")); });
        tk::waitWhile([answer] { return answer.get().has_value(); }, dialog);
        EXPECT_FALSE(limit.gaveUp()) << "the wait went on after the window was "
                                     << (throughCloseBox ? "closed" : "destroyed");
        EXPECT_EQ(answer.get().value_or("no answer"), throughCloseBox ? "closed" : "no answer");
        EXPECT_FALSE(tk::exists(dialog.path()));
    }
}

// The queued <<Answer>> stores 7 while the wait runs. The wait must then end and leave neither the
// dialog nor its OK button existing.
TEST_F(GuiTest, WaitEndsWhenTheAnswerIsSetAndDestroysTheWindow) {
    tk::Handle dialog = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Cell<std::optional<int>> answer{std::nullopt};
    tk::Handle ok = tk::createWidget(tk::Kind::Button, dialog.path(), {{"-text", "OK"}});
    dialog.bind({false, false, "<<Answer>>", ""}, [answer](const std::vector<std::string>&) {
        answer.set(7);
    });
    qobtest::mapWindow(dialog.path());
    tk::generateEvent(dialog, "<<Answer>>");
    const WaitLimit limit(dialog, [answer] { answer.set(-1); });
    tk::waitWhile([answer] { return answer.get().has_value(); }, dialog);
    EXPECT_FALSE(limit.gaveUp()) << "the wait went on after the answer was set";
    EXPECT_EQ(answer.get(), std::optional<int>(7));
    EXPECT_FALSE(tk::exists(dialog.path()));
    EXPECT_FALSE(tk::exists(ok.path()));
}

// A failing command yields an empty result and exactly one stderr line. rfind with position 0
// checks that the line starts with "Tk/Tcl: ".
TEST_F(GuiTest, FailingCommandGivesEmptyResultAndOneReportLine) {
    testing::internal::CaptureStderr();
    std::string result = tk::eval({".no.such.widget", "configure", "-text", "x"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, "");
    EXPECT_EQ(err.rfind("Tk/Tcl: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A placeholder names no real item: its item command fails with the report and an empty result,
// and its bounding box is the default Box.
TEST_F(GuiTest, PlaceholderItemCommandsFailWithTheReportOnly) {
    tk::Handle placeholder = tk::Handle::placeholder(tk::HandleClass::CanvasItem, tk::Kind::Oval);
    testing::internal::CaptureStderr();
    EXPECT_EQ(placeholder.itemCommand("bbox"), "");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Tk/Tcl: ", 0), 0u) << err;
    EXPECT_EQ(tk::bboxOf({placeholder}), tk::Box{});
}

// "after idle" turns the error into a background error raised while pumping. It must be printed
// with the "Tk/Tcl: " prefix, and no child of "." may carry "bgerror" in its name.
TEST_F(GuiTest, BackgroundErrorIsPrintedWithoutADialog) {
    testing::internal::CaptureStderr();
    tk::evalScript("after idle {error {broken binding}}");
    qobtest::pump();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Tk/Tcl: broken binding"), std::string::npos) << err;
    // No error dialog was opened.
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", "."}))) {
        EXPECT_EQ(child.find("bgerror"), std::string::npos) << child;
    }
}

// Each failure escapes twice per round, once from the binding and once from the button, so the
// expected output is its line doubled. evalOk must stay true: the escape does not become a Tcl
// error of invoke.
TEST_F(GuiTest, FailureEscapingAHandlerIsReportedAndTheProgramGoesOn) {
    CanvasWindow w = makeCanvasWindow();
    // Each is reported as one "Debug: " line on standard output, quoted.
    struct Escape {
        const char* what;
        std::function<void()> fail;
        std::string line;
    };
    const Escape escapes[] = {
        {"user error", [] { base::failWith("nothing to delete"); },
         "\"Debug: user error\\nReason: nothing to delete\"\n"},
        {"standard exception", [] { throw std::runtime_error("out of range"); },
         "\"Debug: out of range\"\n"},
        {"anything else", [] { throw 42; }, "\"Debug: unknown failure in an event handler\"\n"},
    };
    for (const Escape& e : escapes) {
        testing::internal::CaptureStdout();
        // From a binding, and from a button's command run by Tcl's invoke.
        w.canvas.bind({false, false, "<<Fail>>", ""},
                      [&](const std::vector<std::string>&) { e.fail(); });
        tk::exec({"event", "generate", w.canvas.path(), "<<Fail>>"});
        tk::Button b = tk::button(w.top, {{"-command", [&] { e.fail(); }}});
        EXPECT_TRUE(tk::evalOk({b.path(), "invoke"})) << e.what;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), e.line + e.line) << e.what;
        EXPECT_TRUE(tk::exists(w.canvas.path())) << e.what;
    }
    // A Tcl command failing inside a C++ action is reported and the action
    // goes on.
    bool finished = false;
    // This binding replaces the failing one from the loop. "[exit]" is passed as a plain word and
    // never evaluated. Only the unknown command name is reported, and the action runs on to set
    // finished.
    w.canvas.bind({false, false, "<<Fail>>", ""}, [&](const std::vector<std::string>&) {
        tk::exec({"no_such_command", "[exit]"});
        finished = true;
    });
    testing::internal::CaptureStderr();
    tk::exec({"event", "generate", w.canvas.path(), "<<Fail>>"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tk/Tcl: invalid command name \"no_such_command\"\n");
    EXPECT_TRUE(finished);
}

// createScrollbar gives the listbox's parent as the bar's parent, so the bar is the list's
// sibling.
TEST_F(GuiTest, ScrollbarIsASiblingAndGridInForeignMasterRaisesIt) {
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle frame = tk::createWidget(tk::Kind::Frame, top.path());
    tk::Handle list = tk::createWidget(tk::Kind::Listbox, frame.path());
    tk::Handle bar = tk::createScrollbar(list);
    EXPECT_EQ(tk::eval({"winfo", "parent", bar.path()}), frame.path());
    tk::Handle inner = tk::createWidget(tk::Kind::Frame, top.path());
    tk::Handle button = tk::createWidget(tk::Kind::Button, top.path(), {{"-text", "b"}});
    tk::pack(inner, {});
    tk::pack(button, {{"-in", inner.path()}});
    // The button was made before the inner frame, so without raising it would
    // sit under its master in the stacking order and never show.
    std::vector<std::string> stacking = tk::splitList(tk::eval({"winfo", "children", top.path()}));
    auto pos = [&](const std::string& p) { return std::find(stacking.begin(), stacking.end(), p); };
    EXPECT_GT(pos(button.path()), pos(inner.path()));
}

}  // namespace

namespace {

// The threadsafe style reruns the test binary for the statement. EXPECT_DEATH counts only a
// non-zero exit or a signal, so Tcl's "exit 0" must instead end the process with this message on
// stderr.
TEST(GuiHarness, TclExitFailsTheTestInsteadOfPassingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(tk::exec({"exit", "0"}), "Tcl exit was called");
}

}  // namespace
