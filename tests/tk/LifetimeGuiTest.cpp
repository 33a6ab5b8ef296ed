// Handler lifetimes: a handler is freed with the item, widget or window it
// belongs to, when a new binding or command replaces it, and by its undo
// action, which stays exact and harmless when run again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/tk/CanvasWindow.h"
#include "tk/Canvas.h"
#include "tk/Dialog.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

using qobtest::GuiTest;

using qobtest::CanvasWindow;
using qobtest::makeCanvasWindow;

TEST_F(GuiTest, EightyThousandItemRoundsLeaveTheHandlerCountUnchanged) {
    CanvasWindow w = makeCanvasWindow();
    // Items are deleted through every road the layer offers.
    std::vector<std::pair<const char*, std::function<void(const tk::Handle&)>>> deletes{
        {"view by handle", [&](const tk::Handle& item) { w.canvas.remove(item); }},
        {"view by tag", [&](const tk::Handle&) { w.canvas.remove("round"); }},
        {"handle destroy", [&](const tk::Handle& item) { item.destroy(); }},
        {"item command", [&](const tk::Handle& item) { item.itemCommand("delete"); }},
        {"raw delete by tag",
         [&](const tk::Handle&) { tk::exec({w.canvas.path(), "delete", "round"}); }},
    };
    const size_t before = tk::liveHandlers();
    const std::string payload = "a handle and a short text";
    for (int round = 0; round < 80000; ++round) {
        tk::Handle item = w.canvas.rectangle({10, 10, 50, 50}, {}, {"round", "state"});
        item.bindXY("<ButtonPress-1>", "xy", [item, payload](int, int) {});
        deletes[round % deletes.size()].second(item);
        if (round % 16000 == 0) {
            EXPECT_EQ(tk::liveHandlers(), before) << deletes[round % deletes.size()].first;
        }
    }
    EXPECT_EQ(tk::liveHandlers(), before);
    EXPECT_EQ(tk::eval({w.canvas.path(), "find", "all"}), "");
}

TEST_F(GuiTest, DeletingFreesTheHandlersOfExactlyTheItemsTkDeletes) {
    // A delete names items as Tk reads its words: "017" is the id 15
    // (octal), "0x5" the id 5, while "+3" and " 4" are tags no item carries.
    CanvasWindow w = makeCanvasWindow();
    std::vector<tk::Handle> items;
    std::vector<long> ran;
    for (int i = 0; i < 20; ++i) {
        tk::Handle item = w.canvas.rectangle({i * 14.0, 0, i * 14.0 + 12, 12}, {{"-fill", "blue"}});
        item.bind("<ButtonPress-1>", [&ran, id = item.itemId()] { ran.push_back(id); });
        items.push_back(item);
    }
    ASSERT_EQ(items.back().itemId(), 20);
    const size_t before = tk::liveHandlers();
    for (const char* word : {"017", "0x5", "+3", " 4", "6"}) {
        tk::exec({w.canvas.path(), "delete", word});
    }
    std::vector<long> left;
    for (const tk::Handle& item : items) {
        if (!w.canvas.ids(item.tag()).empty()) left.push_back(item.itemId());
    }
    EXPECT_EQ(left.size(), 17u);
    EXPECT_EQ(tk::liveHandlers(), before - 3);
    for (long id : left) qobtest::click(w.canvas.path(), static_cast<int>((id - 1) * 14 + 6), 6);
    EXPECT_EQ(ran, left) << "every item left still runs its handler";
}

TEST_F(GuiTest, DestroyingAToplevelFreesEverythingInside) {
    const size_t before = tk::liveHandlers();
    CanvasWindow w = makeCanvasWindow();
    tk::Widget frame = tk::frame(w.top);
    tk::button(frame, {{"-command", [] {}}});
    tk::Menu m = tk::menu(w.top);
    m.addCommand("One", [] {});
    m.addCommand("Two", [] {});
    w.top.closeBox([] {});
    w.top.bind("<Control-q>", [] {});
    frame.bind("<Enter>", [] {}, true);
    tk::Handle item = w.canvas.oval({0, 0, 10, 10}, {}, {"shape"});
    item.bind("<1>", [] {});
    w.canvas.bind("shape", "<B1-Motion>", [] {});
    tk::Window inner = tk::toplevel(w.top);  // a toplevel inside a toplevel
    inner.closeBox([] {});
    EXPECT_EQ(tk::liveHandlers(), before + 9);

    w.top.destroy();
    EXPECT_EQ(tk::liveHandlers(), before);
}

TEST_F(GuiTest, DestroyingOneWidgetFreesOnlyItsOwnHandlers) {
    const size_t before = tk::liveHandlers();
    tk::Window top = tk::toplevel(tk::rootWindow());
    int kept = 0;
    tk::Button a = tk::button(top, {{"-command", [] {}}});
    tk::Button b = tk::button(top, {{"-command", [&] { ++kept; }}});
    a.destroy();
    EXPECT_EQ(tk::liveHandlers(), before + 1);
    b.invoke();
    EXPECT_EQ(kept, 1);
    // A widget made again at a destroyed path starts with nothing.
    tk::Window fixed = tk::toplevelAt(".qobtestfixed");
    fixed.closeBox([] {});
    fixed.destroy();
    fixed = tk::toplevelAt(".qobtestfixed");
    fixed.closeBox([&] { ++kept; });
    EXPECT_EQ(tk::liveHandlers(), before + 2);
    fixed.invokeCloseBox();
    EXPECT_EQ(kept, 2);
    fixed.destroy();
    top.destroy();
    EXPECT_EQ(tk::liveHandlers(), before);
}

TEST_F(GuiTest, ReplacedBindingsAndCommandsAreFreed) {
    CanvasWindow w = makeCanvasWindow();
    tk::Handle item = w.canvas.rectangle({0, 0, 10, 10});
    tk::Button button = tk::button(w.top, {{"-command", [] {}}});
    tk::Menu m = tk::menu(w.top);
    m.addCommand("Entry", [] {});
    const size_t before = tk::liveHandlers();
    int last = 0;
    for (int i = 1; i <= 50; ++i) {
        // Tk's names of one event differ; the binding is the same.
        item.bind(i % 2 ? "<1>" : "<ButtonPress-1>", [&, i] { last = i; });
        w.top.bind("<Control-q>", [] {});
        w.canvas.bind("shape", "<B1-Motion>", [] {});
        button.configure({{"-command", [&, i] { last = i; }}});
        tk::exec({m.path(), "entryconfigure", 0, "-command", [] {}});
        w.top.closeBox([] {});
    }
    EXPECT_EQ(tk::liveHandlers(), before + 4);  // the last of each binding and close box
    button.invoke();
    EXPECT_EQ(last, 50);
}

TEST_F(GuiTest, UndoIsExactAndHarmlessAgainAndAfterItsOwnerIsGone) {
    CanvasWindow w = makeCanvasWindow();
    std::vector<std::string> ran;
    const size_t before = tk::liveHandlers();
    tk::Undo first = w.canvas.bind("<<Poke>>", [&] { ran.push_back("first"); });
    tk::Undo second = w.canvas.bind("<<Poke>>", [&] { ran.push_back("second"); }, true);
    tk::Undo third = w.canvas.bind("<<Poke>>", [&] { ran.push_back("third"); }, true);
    second();
    second();
    EXPECT_EQ(tk::liveHandlers(), before + 2);
    tk::generateEventNow(w.canvas, "<<Poke>>");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));

    // After a replacing binding the undo of a replaced one removes nothing.
    tk::Undo replacing = w.canvas.bind("<<Poke>>", [&] { ran.push_back("replacing"); });
    first();
    ran.clear();
    tk::generateEventNow(w.canvas, "<<Poke>>");
    EXPECT_EQ(ran, (std::vector<std::string>{"replacing"}));

    // Undo after the item is gone, and after the window is gone.
    tk::Handle item = w.canvas.oval({0, 0, 10, 10});
    tk::Undo onItem = item.bind("<1>", [] {});
    w.canvas.remove(item);
    testing::internal::CaptureStderr();
    onItem();
    w.top.destroy();
    replacing();
    third();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tk::liveHandlers(), before);
}

TEST_F(GuiTest, HandlerMayDestroyItsOwnWindowAndItemWhileRunning) {
    CanvasWindow w = makeCanvasWindow();
    const std::string kept = "still readable";
    std::string seen;
    tk::Handle item = w.canvas.rectangle({10, 10, 60, 60}, {{"-fill", "blue"}});
    const size_t before = tk::liveHandlers();
    item.bind("<ButtonPress-1>", [=, &seen] {
        w.canvas.remove(item);
        seen = kept;  // the closure lives until it returns
    });
    qobtest::click(w.canvas.path(), 30, 30);
    EXPECT_EQ(seen, kept);
    EXPECT_EQ(tk::liveHandlers(), before);

    // A handler that runs its own undo, or binds a replacement of itself,
    // still has its closure until it returns.
    tk::Undo self;
    self = w.canvas.bind("<<Self>>", [&self, &seen, kept] {
        self();
        seen = kept + " undone";
    });
    tk::generateEventNow(w.canvas, "<<Self>>");
    EXPECT_EQ(seen, kept + " undone");
    EXPECT_EQ(tk::liveHandlers(), before);
    w.canvas.bind("<<Self>>", [=, &seen] {
        w.canvas.bind("<<Self>>", [&seen] { seen = "replacement"; });
        seen = kept + " replaced";
    });
    tk::generateEventNow(w.canvas, "<<Self>>");
    EXPECT_EQ(seen, kept + " replaced");
    tk::generateEventNow(w.canvas, "<<Self>>");
    EXPECT_EQ(seen, "replacement");
    EXPECT_EQ(tk::liveHandlers(), before + 1);
    seen = kept;
    tk::Button b = tk::button(w.top);
    b.configure({{"-command", [=, &seen] {
                      w.top.destroy();
                      seen += " twice";
                  }}});
    b.invoke();
    EXPECT_EQ(seen, kept + " twice");
    EXPECT_FALSE(tk::exists(w.top.path()));
}

}  // namespace
