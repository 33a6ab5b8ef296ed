// Toplevels and the window manager, winfo answers, grabs, list-of-lists
// words and procedures on a real Tk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

using qobtest::GuiTest;

TEST_F(GuiTest, WindowManagerRequests) {
    tk::Window w = tk::toplevel(tk::rootWindow());
    for (const std::string& title : {std::string("Qob Editor"), std::string("[exit] {a} $b \"c\"")}) {
        w.title(title);
        EXPECT_EQ(w.title(), title);
    }
    w.resizable(false, true);
    EXPECT_EQ(tk::eval({"wm", "resizable", w.path()}), "0 1");
    w.resizable(false, false);
    EXPECT_EQ(tk::eval({"wm", "resizable", w.path()}), "0 0");
    for (const char* who : {"user", "program"}) {
        w.sizefrom(who);
        EXPECT_EQ(tk::eval({"wm", "sizefrom", w.path()}), who);
    }

    w.geometry("200x100");
    w.moveTo(-20, 35);
    qobtest::mapWindow(w.path());
    EXPECT_EQ(w.geometry(), "200x100+-20+35");
    EXPECT_EQ(w.state(), "normal");
    EXPECT_TRUE(w.isMapped());
    EXPECT_EQ(w.width(), 200);
    EXPECT_EQ(w.height(), 100);
    EXPECT_GT(w.screenWidth(), 0);
    EXPECT_GT(w.screenHeight(), 0);
    EXPECT_EQ(w.widgetClass(), "Toplevel");

    w.withdraw();
    EXPECT_EQ(w.state(), "withdrawn");
    w.deiconify();
    EXPECT_EQ(w.state(), "normal");
    EXPECT_TRUE(w.tryWithdraw());
    EXPECT_EQ(w.state(), "withdrawn");

    // A window that is gone: tryWithdraw fails without a report.
    w.destroy();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.tryWithdraw());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GuiTest, SizeAtFirstMappingOnlyByABindingItsCompanionRemoves) {
    // The size binding and a second, additional binding that undoes the
    // first while the event's script is running.
    tk::Window w = tk::toplevel(tk::rootWindow());
    int sized = 0;
    auto undoSize = std::make_shared<tk::Undo>();
    *undoSize = w.bind("<Map>", [w, &sized] {
        ++sized;
        w.geometry("350x112");
    });
    w.bind("<Map>", [undoSize] { (*undoSize)(); }, true);
    w.moveTo(10, 10);
    qobtest::mapWindow(w.path());
    qobtest::pump();
    EXPECT_EQ(w.geometry(), "350x112+10+10");
    w.withdraw();
    w.geometry("100x50");
    qobtest::mapWindow(w.path());
    qobtest::pump();
    EXPECT_EQ(w.geometry(), "100x50+10+10");
    EXPECT_EQ(sized, 1);
    // Only the companion is left; running it again removes nothing.
    std::string left = tk::eval({"bind", w.path(), "<Map>"});
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(left.find('\n'), std::string::npos) << left;
}

TEST_F(GuiTest, RaiseMovesAToplevelAboveItsSiblings) {
    tk::Window low = tk::toplevel(tk::rootWindow());
    tk::Window high = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(low.path());
    qobtest::mapWindow(high.path());
    auto stacking = [] { return tk::splitList(tk::eval({"wm", "stackorder", "."})); };
    for (const tk::Window& w : {low, high, low}) {
        w.raise();
        // A window manager restacks the window when it serves the request.
        qobtest::pumpUntil([&] { return stacking().back() == w.path(); }, 5000);
        EXPECT_EQ(stacking().back(), w.path());
    }
}

TEST_F(GuiTest, CloseBoxRunsItsActionOrDestroysTheWindow) {
    tk::Window w = tk::toplevel(tk::rootWindow());
    int closed = 0;
    w.closeBox([&] { ++closed; });
    w.invokeCloseBox();
    w.invokeCloseBox();
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(w.exists());
    tk::Window plain = tk::toplevel(tk::rootWindow());
    plain.invokeCloseBox();  // no protocol: the window manager's own answer
    EXPECT_FALSE(plain.exists());
}

TEST_F(GuiTest, WidgetGeometryAndChildren) {
    tk::Window w = tk::toplevel(tk::rootWindow());
    tk::Widget f = tk::frame(w, {{"-width", 120}, {"-height", 40}});
    tk::Widget l = tk::label(w, {{"-text", "x"}});
    tk::pack(f, {});
    tk::pack(l, {});
    w.moveTo(30, 40);
    qobtest::mapWindow(w.path());
    EXPECT_EQ(w.children(), (std::vector<std::string>{f.path(), l.path()}));
    EXPECT_EQ(f.reqWidth(), 120);
    EXPECT_EQ(f.reqHeight(), 40);
    EXPECT_EQ(f.x(), 0);
    EXPECT_EQ(l.y(), 40);
    // +30+40 places a window manager's frame; the window stands inside it.
    const tk::FrameExtents frame = w.frameExtents();
    EXPECT_EQ(w.geometry().substr(w.geometry().find('+')), "+30+40");
    EXPECT_EQ(w.x(), 30 + frame.left);
    EXPECT_EQ(w.y(), 40 + frame.top);
    EXPECT_EQ(w.rootX(), w.x());
    EXPECT_EQ(l.rootY(), 80 + frame.top);
    f.destroy();
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(f.width(), 0);  // a failed request reads as 0 (and is reported)
}

// What a window manager's frame adds on each side: none while the window is
// not shown, or when no window manager framed it.
TEST_F(GuiTest, FrameExtentsAreWhatTheWindowManagersFrameAdds) {
    tk::Window w = tk::toplevel(tk::rootWindow());
    tk::pack(tk::frame(w, {{"-width", 200}, {"-height", 100}}), {});
    // A menu bar lies inside the frame, not part of it.
    tk::Window withMenu = tk::toplevel(tk::rootWindow());
    tk::pack(tk::frame(withMenu, {{"-width", 200}, {"-height", 100}}), {});
    tk::Menu bar = tk::menu(withMenu);
    bar.addCommand("File", [] {});
    withMenu.configure({{"-menu", bar.path()}});
    EXPECT_EQ(w.frameExtents(), tk::FrameExtents{});

    w.moveTo(300, 200);
    qobtest::mapWindow(w.path());
    withMenu.moveTo(600, 200);
    qobtest::mapWindow(withMenu.path());
    const tk::FrameExtents frame = w.frameExtents();
    auto id = [&](const char* what, const char* request) {
        return std::stoul(tk::eval({what, request, w.path()}), nullptr, 0);
    };
    // Tk names the window manager's frame, or the window itself when none.
    const bool framed = id("wm", "frame") != id("winfo", "id");
    if (!framed) {
        EXPECT_EQ(frame, tk::FrameExtents{});
    } else {
        EXPECT_GT(frame.top, 0);
    }
    EXPECT_EQ(withMenu.frameExtents(), frame);
    // The frame's corner stands where it was asked for.
    EXPECT_EQ(w.rootX(), 300 + frame.left);
    EXPECT_EQ(w.rootY(), 200 + frame.top);
    // Tk puts the frame's far corner at the screen's for "-0-0", knowing the
    // frame's size from the window manager.
    w.geometry("-0-0");
    EXPECT_TRUE(qobtest::pumpUntil([&] {
        return w.rootX() + w.width() + frame.right == w.screenWidth() &&
               w.rootY() + w.height() + frame.bottom == w.screenHeight();
    })) << w.rootX() << "," << w.rootY() << " frame " << frame.left << " " << frame.top << " "
        << frame.right << " " << frame.bottom;
    EXPECT_EQ(w.frameExtents(), frame);

    w.withdraw();
    qobtest::pump();
    EXPECT_EQ(w.frameExtents(), tk::FrameExtents{});
    EXPECT_EQ(tk::Window().frameExtents(), tk::FrameExtents{});
    w.destroy();
    EXPECT_EQ(w.frameExtents(), tk::FrameExtents{});
}

TEST_F(GuiTest, GrabSetReleaseAndCurrent) {
    tk::Window a = tk::toplevel(tk::rootWindow());
    tk::Window b = tk::toplevel(tk::rootWindow());
    EXPECT_EQ(tk::grabCurrent(), "");
    tk::grabSet(a);  // works before the window is mapped
    EXPECT_EQ(tk::grabCurrent(), a.path());
    tk::grabSet(b);  // one grab at a time
    EXPECT_EQ(tk::grabCurrent(), b.path());
    tk::grabRelease(a);  // not the grab window: nothing changes
    EXPECT_EQ(tk::grabCurrent(), b.path());
    b.destroy();
    EXPECT_EQ(tk::grabCurrent(), "");
}

// Without a window manager the X focus follows the pointer: Tk takes the
// focus when the pointer enters a toplevel and drops it when the pointer
// leaves, but kept the window as the display's focus window, also after the
// window was destroyed. Forcing the focus then read the freed window and
// crashed once its memory held other data.
TEST_F(GuiTest, ForcingTheFocusAfterThePointerFocusedWindowWentIsSafe) {
    auto pointerTo = [](const tk::Window& w, int x, int y) {
        tk::exec({"event", "generate", w.path(), "<Motion>", "-x", x, "-y", y, "-warp", 1});
        qobtest::pump();
    };
    tk::Window home = tk::toplevel(tk::rootWindow());
    home.geometry("100x100+300+300");
    qobtest::mapWindow(home.path());
    // The X focus goes back to the root window with the window that held it.
    tk::Window held = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(held.path());
    qobtest::forceFocus(held.path());
    held.destroy();
    qobtest::pump();

    tk::Window entered = tk::toplevel(tk::rootWindow());
    entered.geometry("100x100+100+100");
    qobtest::mapWindow(entered.path());
    pointerTo(home, 150, 150);  // on no window
    pointerTo(entered, 50, 50);
    pointerTo(home, 150, 150);
    entered.destroy();
    qobtest::pump();
    // Blocks of the window's size, freed or not, now hold bytes that are no
    // pointer.
    for (int k = 0; k < 64; ++k) tk::exec({"lappend", "::qobFill", std::string(380 + k, 'x')});
    tk::exec({"focus", "-force", home.path()});
    qobtest::pump();
    tk::exec({"unset", "::qobFill"});
    EXPECT_EQ(tk::focusedPath(), home.path());
}

// Windows destroyed together: their mapped toplevels go one at a time from
// the lowest in the stacking order up, a window beneath its own windows right
// after the last of them, then the rest with the windows named; windows
// outside them stay, and placeholders or windows already gone are passed
// over.
TEST_F(GuiTest, DestroyingWindowsTakesTheirMappedToplevelsLowestFirst) {
    tk::Window outer = tk::toplevel(tk::rootWindow());
    tk::Window other = tk::toplevel(tk::rootWindow());
    std::vector<tk::Window> inside;
    for (int i = 0; i < 4; ++i) {
        inside.push_back(tk::toplevel(i < 2 ? tk::Parent(outer) : tk::Parent(inside[1])));
    }
    tk::Window hidden = tk::toplevel(inside[2]);
    hidden.withdraw();
    for (const tk::Window& w : inside) {
        w.geometry("120x80+100+100");
        qobtest::mapWindow(w.path());
    }
    qobtest::mapWindow(other.path());
    qobtest::mapWindow(outer.path());
    // A stacking that is not the order of creation, with inside[1] beneath
    // the two windows it holds.
    tk::exec({"lower", inside[1].path()});
    inside[0].raise();
    auto stacking = [&] {
        std::vector<std::string> below;
        for (const std::string& w : tk::splitList(tk::eval({"wm", "stackorder", outer.path()}))) {
            if (w != outer.path()) below.push_back(w);
        }
        return below;
    };
    // A window manager restacks the windows when it serves the requests.
    qobtest::pumpUntil(
        [&] {
            const std::vector<std::string> now = stacking();
            return now.size() == inside.size() && now.front() == inside[1].path() &&
                   now.back() == inside[0].path();
        },
        5000);
    const std::vector<std::string> lowestFirst = stacking();
    ASSERT_EQ(lowestFirst.size(), inside.size());
    ASSERT_EQ(lowestFirst.front(), inside[1].path());
    ASSERT_EQ(lowestFirst.back(), inside[0].path());
    // inside[1] goes right after the last of its two windows.
    std::vector<std::string> expected(lowestFirst.begin() + 1, lowestFirst.end() - 1);
    expected.push_back(inside[1].path());
    expected.push_back(inside[0].path());

    auto order = std::make_shared<std::vector<std::string>>();
    for (const tk::Window& w : inside) {
        const std::string path = w.path();
        tk::whenGone(w, [order, path] { order->push_back(path); });
    }
    tk::Window gone = tk::toplevel(tk::rootWindow());
    gone.destroy();
    tk::destroyWindows({tk::Window(), gone, inside[1], outer});
    qobtest::pump();
    for (const tk::Window& w : inside) EXPECT_FALSE(w.exists()) << w.path();
    EXPECT_FALSE(hidden.exists());
    EXPECT_FALSE(outer.exists());
    EXPECT_TRUE(other.exists());
    EXPECT_EQ(*order, expected);
}

TEST_F(GuiTest, ListOfListsWordKeepsItsStructure) {
    tk::Lists types{{{"Qob Document", ".qob"}, {"Embedded Postscript", ".eps .ps"}, {"{odd} $x", ""}}};
    tk::exec({"set", "::qobtestTypes", types});
    EXPECT_EQ(tk::eval({"llength", tk::getVar("qobtestTypes")}), "3");
    std::vector<std::string> outer = tk::splitList(tk::getVar("qobtestTypes"));
    ASSERT_EQ(outer.size(), 3u);
    EXPECT_EQ(tk::splitList(outer[0]), (std::vector<std::string>{"Qob Document", ".qob"}));
    EXPECT_EQ(tk::splitList(outer[1]), (std::vector<std::string>{"Embedded Postscript", ".eps .ps"}));
    EXPECT_EQ(tk::splitList(outer[2]), (std::vector<std::string>{"{odd} $x", ""}));
    EXPECT_EQ(tk::getVar("qobtestTypes"), "{{Qob Document} .qob} {{Embedded Postscript} {.eps .ps}} {{{odd} $x} {}}");
}

}  // namespace
