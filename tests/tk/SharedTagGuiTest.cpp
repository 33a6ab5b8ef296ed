// Shared bind tags on a real Tk: each member's handlers run for the events of
// its own widgets only, where bindings on its path would run (after the
// widget's own, before "all"), with the replace, additional, break, undo,
// field and routed-twin behaviour of bindings on paths; a member that is
// destroyed leaves no handler and no path binding behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tk/SharedTag.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"

namespace {

using qobtest::GuiTest;

struct Joined {
    tk::Handle top;
    tk::Handle canvas;
};

const tk::SharedTag& windowTag() { return tk::SharedTag::named("QobTestWindow"); }
const tk::SharedTag& canvasTag() { return tk::SharedTag::named("QobTestCanvas"); }

// A mapped toplevel with a canvas, both joined to the window tag (the
// canvas after its toplevel's path) and the canvas to the canvas tag.
Joined makeJoined() {
    Joined w;
    w.top = tk::createWidget(tk::Kind::Toplevel, ".");
    w.canvas = tk::createWidget(tk::Kind::Canvas, w.top.path(), {{"-width", 200}, {"-height", 100}});
    tk::pack(w.canvas, {});
    EXPECT_TRUE(windowTag().join(w.top, w.top));
    EXPECT_TRUE(windowTag().join(w.canvas, w.top));
    EXPECT_TRUE(canvasTag().join(w.canvas, w.canvas));
    qobtest::mapWindow(w.top.path());
    return w;
}

std::vector<std::string> bindtags(const tk::Handle& widget) {
    return tk::splitList(tk::eval({"bindtags", widget.path()}));
}

TEST_F(GuiTest, SharedTagsStandWhereThePathsOwnBindingsWere) {
    Joined w = makeJoined();
    EXPECT_EQ(bindtags(w.top),
              (std::vector<std::string>{w.top.path(), "QobTestWindow", "Toplevel", "all"}));
    EXPECT_EQ(bindtags(w.canvas),
              (std::vector<std::string>{w.canvas.path(), "QobTestCanvas", "Canvas", w.top.path(),
                                        "QobTestWindow", "all"}));
    // Joining again changes nothing; a member that is not among the bind
    // tags is refused.
    EXPECT_TRUE(windowTag().join(w.canvas, w.top));
    EXPECT_EQ(bindtags(w.canvas).size(), 6u);
    Joined other = makeJoined();
    EXPECT_FALSE(canvasTag().join(w.top, other.canvas));
    EXPECT_EQ(bindtags(w.top).size(), 4u);
}

TEST_F(GuiTest, EachMembersHandlerRunsForItsOwnWidgetsOnly) {
    Joined a = makeJoined();
    Joined b = makeJoined();
    std::vector<std::string> log;
    windowTag().bind(a.top, "<<Poke>>", [&] { log.push_back("a"); });
    windowTag().bind(b.top, "<<Poke>>", [&] { log.push_back("b"); });
    canvasTag().bind(b.canvas, "<<Poke>>", [&] { log.push_back("b canvas"); });

    tk::generateEventNow(a.top, "<<Poke>>");
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    log.clear();
    // An event at the canvas: its own tag first, then its window's.
    tk::generateEventNow(b.canvas, "<<Poke>>");
    EXPECT_EQ(log, (std::vector<std::string>{"b canvas", "b"}));
    log.clear();
    tk::generateEventNow(a.canvas, "<<Poke>>");
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(GuiTest, SharedTagHandlersReplaceAddBreakAndUndoAsPathBindingsDo) {
    Joined w = makeJoined();
    std::vector<std::string> log;
    const tk::Undo onAll = tk::bindTag("all", tk::BindOptions{false, false, "<<Poke>>", ""},
                                       [&](const std::vector<std::string>&) { log.push_back("all"); });
    const size_t before = tk::liveHandlers();
    windowTag().bind(w.top, "<<Poke>>", [&] { log.push_back("first"); });
    windowTag().bind(w.top, "<<Poke>>", [&] { log.push_back("replacing"); });
    EXPECT_EQ(tk::liveHandlers(), before + 1);  // the replaced one is freed
    tk::Undo second = windowTag().bind(w.top, "<<Poke>>", [&] { log.push_back("second"); }, true);
    tk::generateEventNow(w.top, "<<Poke>>");
    EXPECT_EQ(log, (std::vector<std::string>{"replacing", "second", "all"}));

    log.clear();
    second();
    second();  // a second run does nothing
    EXPECT_EQ(tk::liveHandlers(), before + 1);
    tk::generateEventNow(w.top, "<<Poke>>");
    EXPECT_EQ(log, (std::vector<std::string>{"replacing", "all"}));

    // A handler that stops the later bind tags stops the handlers added
    // after it as well, as "; break" ends a path's script.
    log.clear();
    windowTag().bind(w.top, tk::BindOptions{true, true, "<<Poke>>", ""},
                     [&](const std::vector<std::string>&) { log.push_back("stopping"); });
    windowTag().bind(w.top, "<<Poke>>", [&] { log.push_back("after stop"); }, true);
    tk::generateEventNow(w.top, "<<Poke>>");
    EXPECT_EQ(log, (std::vector<std::string>{"replacing", "stopping"}));
    onAll();
}

TEST_F(GuiTest, SharedTagHandlersReceiveTheirOwnFields) {
    Joined a = makeJoined();
    Joined b = makeJoined();
    std::vector<std::string> got;
    canvasTag().bindXY(a.canvas, "<ButtonPress-1>", "xy",
                       [&](int x, int y) { got.push_back("a " + std::to_string(x) + "," + std::to_string(y)); });
    // Another member asks other fields of the same pattern.
    canvasTag().bind(b.canvas, tk::BindOptions{false, false, "<ButtonPress-1>", "bx"},
                     [&](const std::vector<std::string>& f) {
                         got.push_back("b " + f.at(0) + " " + f.at(1));
                     });
    tk::exec({"event", "generate", a.canvas.path(), "<ButtonPress-1>", "-x", 30, "-y", 40});
    tk::exec({"event", "generate", b.canvas.path(), "<ButtonPress-1>", "-x", 12, "-y", 5});
    tk::exec({"event", "generate", a.canvas.path(), "<ButtonPress-1>", "-x", 7, "-y", 8});
    EXPECT_EQ(got, (std::vector<std::string>{"a 30,40", "b 1 12", "a 7,8"}));
}

TEST_F(GuiTest, ProcedureBindingOfAMemberCallsItWithFieldsAndWords) {
    Joined w = makeJoined();
    Joined other = makeJoined();
    tk::defineProc("proc qobTestProc {x y name} {lappend ::qobCalls [list $x $y $name]}");
    tk::setVar("qobCalls", "");
    const std::string word = "[set ::pwned 1] %x {";
    canvasTag().bindProc(w.canvas, "<Enter>", "qobTestProc", "xy", {word});
    tk::exec({"event", "generate", w.canvas.path(), "<Enter>", "-x", 3, "-y", 4});
    tk::exec({"event", "generate", other.canvas.path(), "<Enter>", "-x", 5, "-y", 6});
    const std::vector<std::string> calls = tk::splitList(tk::getVar("qobCalls"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(tk::splitList(calls[0]), (std::vector<std::string>{"3", "4", word}));
    EXPECT_FALSE(tk::tryEval({"set", "::pwned"}));
}

TEST_F(GuiTest, RoutedSequenceReachesAMembersHandlerThroughItsTwin) {
    Joined w = makeJoined();
    Joined other = makeJoined();
    int ran = 0;
    int otherRan = 0;
    tk::routeSequence("<Control-Alt-z>");
    windowTag().bind(w.top, "<Control-Alt-z>", [&] { ++ran; });
    windowTag().bind(other.top, "<Control-Alt-z>", [&] { ++otherRan; });
    tk::generateEvent(w.top, "<Control-Alt-z>");
    EXPECT_EQ(ran, 0);  // after the running handler
    qobtest::pump();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(otherRan, 0);
    // Routed after the first binding of the pattern: the twin is bound then.
    windowTag().bind(w.top, "<Control-Alt-y>", [&] { ran += 10; });
    tk::routeSequence("<Control-Alt-y>");
    windowTag().bind(other.top, "<Control-Alt-y>", [&] { otherRan += 10; });
    tk::generateEvent(w.top, "<Control-Alt-y>");
    qobtest::pump();
    EXPECT_EQ(ran, 11);
    EXPECT_EQ(otherRan, 0);
}

TEST_F(GuiTest, DestroyedMemberLeavesNoHandlerAndOthersGoOn) {
    const size_t before = tk::liveHandlers();
    const size_t membersBefore = windowTag().members();
    const size_t canvasMembersBefore = canvasTag().members();
    Joined gone = makeJoined();
    Joined kept = makeJoined();
    std::vector<std::string> log;
    // What the handlers of each window hold: it lives exactly as long as
    // they do.
    std::weak_ptr<const std::string> goneState;
    std::weak_ptr<const std::string> keptState;
    for (const Joined* w : {&gone, &kept}) {
        const std::string name = w == &gone ? "gone" : "kept";
        const auto held = std::make_shared<const std::string>(name);
        (w == &gone ? goneState : keptState) = held;
        windowTag().bind(w->top, "<<Poke>>", [&log, held] { log.push_back(*held); });
        windowTag().bind(w->top, "<<Poke>>", [&log, held] { log.push_back(*held + "+"); }, true);
        canvasTag().bindXY(w->canvas, "<ButtonPress-1>", "xy", [held](int, int) {});
    }
    EXPECT_EQ(tk::liveHandlers(), before + 6);
    EXPECT_EQ(windowTag().members(), membersBefore + 2);
    EXPECT_EQ(canvasTag().members(), canvasMembersBefore + 2);
    EXPECT_EQ(goneState.use_count(), 3);

    tk::exec({"destroy", gone.top.path()});
    qobtest::pump();
    EXPECT_EQ(tk::liveHandlers(), before + 3);
    EXPECT_EQ(windowTag().members(), membersBefore + 1);
    EXPECT_EQ(canvasTag().members(), canvasMembersBefore + 1);
    EXPECT_TRUE(goneState.expired()) << "the destroyed window's handlers are still held";
    EXPECT_EQ(keptState.use_count(), 3);
    EXPECT_FALSE(windowTag().joined(gone.canvas));
    // No binding stands on the paths themselves.
    EXPECT_EQ(tk::eval({"bind", kept.top.path()}), "");
    EXPECT_EQ(tk::eval({"bind", kept.canvas.path()}), "");

    tk::generateEventNow(kept.top, "<<Poke>>");
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "kept+"}));
    tk::exec({"destroy", kept.top.path()});
    qobtest::pump();
    EXPECT_EQ(tk::liveHandlers(), before);
    EXPECT_TRUE(keptState.expired());
}

TEST_F(GuiTest, HandlerThatDestroysItsWindowEndsTheEventQuietly) {
    Joined w = makeJoined();
    int later = 0;
    windowTag().bind(w.top, "<<Poke>>", [&] { tk::exec({"destroy", w.top.path()}); });
    windowTag().bind(w.top, "<<Poke>>", [&] { ++later; }, true);
    testing::internal::CaptureStderr();
    tk::generateEventNow(w.top, "<<Poke>>");
    qobtest::pump();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(tk::exists(w.top.path()));
}

}  // namespace
