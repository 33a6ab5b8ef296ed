/*
 * Helpers that drive and inspect Tk dialogs from tests. Driver keeps a queue of test steps behind
 * a shared pointer; each later() call pushes one step and generates one virtual event on a frame,
 * and the event's binding runs the front step inside whatever event loop is waiting. The finder
 * functions walk the widget tree through "winfo children", ordered by the serial in each path, to
 * locate dialogs, buttons, entries, labels and scrollbars. The geometry helpers read placement and
 * clipping, and the click and scroll helpers generate Tk events. The DialogTest fixture builds the
 * panel and chart windows, replaces the quit action, and checks at teardown that no grab remains.
 */
#include "tests/dialogs/DialogDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace dialogtest {

namespace {

// The virtual event bound on the driver's frame; each time it is generated, at most one queued
// step runs.
const char* const kStep = "<<DriverStep>>";

// The number the layer gave a path's last component (".w12" gives 12).
long serial(const std::string& path) {
    // rfind takes the last ".w" in the path, so ".w3.w12" gives 12. A path with no ".w" gives 0,
    // and so does one like ".warn", because atol stops at the first non-digit.
    size_t w = path.rfind(".w");
    return w == std::string::npos ? 0 : std::atol(path.c_str() + w + 2);
}

// Children in creation order (Tk lists them in stacking order).
std::vector<std::string> childrenOf(const std::string& path) {
    std::vector<std::string> children = tk::splitList(tk::eval({"winfo", "children", path}));
    // The sort is stable, so children with equal serials, such as named paths that all give 0,
    // keep the order Tk reported.
    std::stable_sort(children.begin(), children.end(),
                     [](const std::string& a, const std::string& b) { return serial(a) < serial(b); });
    return children;
}

// The walk is depth-first and pre-order: a match is pushed before its own descendants, and a
// match's subtree is still searched.
void collect(const std::string& path, const std::string& tkClass, std::vector<Handle>& out) {
    for (const std::string& child : childrenOf(path)) {
        if (tk::eval({"winfo", "class", child}) == tkClass) {
            out.push_back(Handle::widget(child, tk::Kind::Other));
        }
        collect(child, tkClass, out);
    }
}

}  // namespace

// The binding captures a copy of this shared pointer, so the queue stays valid for as long as
// either the driver or the binding holds it.
Driver::Driver() : steps_(std::make_shared<std::deque<std::function<void()>>>()) {}

void Driver::later(std::function<void()> step) {
    // The frame is created on the first call, while window_ is still a placeholder, and created
    // again if it was destroyed.
    if (window_.isPlaceholder() || !window_.exists()) {
        // Steps of a window that is gone can never run.
        if (!steps_->empty()) ADD_FAILURE() << steps_->size() << " test steps never ran";
        steps_->clear();
        // A frame of the withdrawn root: no quit or close takes it away.
        window_ = tk::frame(".");
        // Asking for the id makes Tk create the frame's window, so that events can be generated on
        // it.
        tk::exec({"winfo", "id", window_.path()});
        auto steps = steps_;
        // A leftover event that finds the queue empty does nothing, so events still pending for
        // steps dropped by clear() are harmless.
        window_.bind(kStep, [steps] {
            if (steps->empty()) return;
            // The step is moved out and popped before it runs. A step that calls later() for a
            // nested box therefore appends behind the remaining steps without disturbing the one
            // that is running.
            std::function<void()> step = std::move(steps->front());
            steps->pop_front();
            step();
        });
    }
    steps_->push_back(std::move(step));
    tk::generateEvent(window_, kStep);
}

tk::Window dialogOf(const Handle& parent, const std::string& title) {
    tk::Window found;
    // Only direct children are checked. The loop never breaks, so the last match in creation
    // order, the newest one, wins.
    for (const std::string& child : childrenOf(parent.path())) {
        if (tk::eval({"winfo", "class", child}) != "Toplevel") continue;
        if (tk::eval({"wm", "title", child}) != title) continue;
        found = Handle::widget(child, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
    }
    return found;
}

namespace {

// The first toplevel of that title anywhere below the path; a placeholder
// when none.
tk::Window dialogBelow(const std::string& path, const std::string& title) {
    for (const std::string& child : childrenOf(path)) {
        if (tk::eval({"winfo", "class", child}) == "Toplevel" &&
            tk::eval({"wm", "title", child}) == title) {
            return Handle::widget(child, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
        }
        // A matching toplevel is returned at once; otherwise a child's whole subtree is searched
        // before its next sibling.
        tk::Window below = dialogBelow(child, title);
        if (!below.isPlaceholder()) return below;
    }
    return tk::Window();
}

}  // namespace

tk::Window expectDialog(const Handle& parent, const std::string& title) {
    tk::Window dialog = dialogOf(parent, title);
    if (!dialog.isPlaceholder()) return dialog;
    // The search starts again from the root only to report where a misplaced dialog stands.
    tk::Window stray = dialogBelow(".", title);
    ADD_FAILURE() << "no " << title << " dialog over " << parent.path() << "; "
                  << (stray.isPlaceholder() ? "none anywhere"
                                            : "one over " + tk::eval({"winfo", "parent",
                                                                      stray.path()}));
    // Closing the stray dialog ends the wait loop it holds, so the test can go on.
    if (!stray.isPlaceholder()) stray.invokeCloseBox();
    return tk::Window();
}

std::vector<Handle> widgetsOf(const Handle& window, const std::string& tkClass) {
    std::vector<Handle> out;
    // A placeholder window yields an empty list without calling Tk.
    if (!window.isPlaceholder()) collect(window.path(), tkClass, out);
    return out;
}

tk::Button buttonOf(const Handle& window, const std::string& text) {
    for (const Handle& b : widgetsOf(window, "Button")) {
        // The text must match exactly; the first such button in creation order is returned.
        if (b.cget("-text") == text) return b;
    }
    return tk::Button();
}

tk::Entry entryOf(const Handle& window) {
    std::vector<Handle> entries = widgetsOf(window, "Entry");
    return entries.empty() ? tk::Entry() : tk::Entry(entries.front());
}

std::vector<std::string> labelTexts(const Handle& window) {
    std::vector<std::string> out;
    for (const Handle& l : widgetsOf(window, "Label")) {
        std::string text = l.cget("-text");
        // Labels with no text, such as those that show only a bitmap, are left out.
        if (!text.empty()) out.push_back(text);
    }
    return out;
}

qob::Point placedAt(const tk::Window& window) {
    const std::string g = window.geometry();
    int x = 0, y = 0;
    // %*d skips the width and height; both offsets must parse, so "168x112+466+316" gives 466,
    // 316.
    EXPECT_EQ(std::sscanf(g.c_str(), "%*dx%*d+%d+%d", &x, &y), 2) << g;
    return {x, y};
}

bool framedOnScreen(const tk::Window& window) {
    const tk::FrameExtents f = window.frameExtents();
    // Each frame extent widens the window on its own side: a rootX of 10 with a left extent of 4
    // gives 6, which still counts as on screen.
    return window.rootX() - f.left >= 0 && window.rootY() - f.top >= 0 &&
           window.rootX() + window.width() + f.right <= window.screenWidth() &&
           window.rootY() + window.height() + f.bottom <= window.screenHeight();
}

void show(const Handle& dialog) { qobtest::mapWindow(dialog.path()); }

void mapOnly(const Handle& dialog) {
    tk::exec({"wm", "deiconify", dialog.path()});
    // "update idletasks" runs idle work such as geometry, but not the virtual events that carry
    // queued steps.
    tk::exec({"update", "idletasks"});
}

namespace {

// A widget's place on the screen.
struct Area {
    int x, y, width, height;
    // Edges are inclusive, so an area that touches its container's border is still within it.
    bool within(const Area& o) const {
        return x >= o.x && y >= o.y && x + width <= o.x + o.width && y + height <= o.y + o.height;
    }
};

Area areaOf(const tk::Widget& w) { return {w.rootX(), w.rootY(), w.width(), w.height()}; }

// around is taken by value and used as a stack of enclosing areas, pushed before recursing and
// popped after.
void collectCutOff(const std::string& path, const Area& top, std::vector<Area> around,
                   std::vector<std::string>& out) {
    for (const std::string& child : childrenOf(path)) {
        const std::string tkClass = tk::eval({"winfo", "class", child});
        // Toplevels and menus are separate windows, so they and their subtrees are skipped.
        if (tkClass == "Toplevel" || tkClass == "Menu") continue;
        const tk::Widget w = Handle::widget(child, tk::Kind::Other);
        const Area a = areaOf(w);
        const bool leaf = w.children().empty();
        // The requested-size rule applies only to widgets without children; containers are judged
        // by mapping and containment alone.
        bool cut = !w.isMapped() || (leaf && (a.width < w.reqWidth() || a.height < w.reqHeight()));
        // A widget must lie within every enclosing area, the toplevel's own included.
        for (const Area& o : around) cut = cut || !a.within(o);
        if (cut) {
            out.push_back(child + " " + std::to_string(a.width) + "x" + std::to_string(a.height) +
                          "+" + std::to_string(a.x - top.x) + "+" + std::to_string(a.y - top.y));
        }
        around.push_back(a);
        collectCutOff(child, top, around, out);
        around.pop_back();
    }
}

}  // namespace

std::vector<std::string> widgetsCutOff(const Handle& dialog) {
    std::vector<std::string> out;
    const Area top = areaOf(tk::Widget(dialog));
    // The toplevel's own area is the first entry of the stack.
    collectCutOff(dialog.path(), top, {top}, out);
    return out;
}

std::string clickMiddle(const Handle& widget) {
    const tk::Widget w = widget;
    // For example, a width of 80 at rootX 300 gives a middle at 340.
    const int rootX = w.rootX() + w.width() / 2;
    const int rootY = w.rootY() + w.height() / 2;
    // Off the screen, no pointer can get there.
    if (rootX < 0 || rootY < 0 || rootX >= w.screenWidth() || rootY >= w.screenHeight()) return "";
    // This names the widget that shows at that screen point, which may be a different one covering
    // the target; the answer is empty when none of the application's windows is there.
    const std::string target = tk::eval({"winfo", "containing", rootX, rootY});
    if (target.empty()) return "";
    const tk::Widget t = Handle::widget(target, tk::Kind::Other);
    // The screen point is turned into the target's own coordinates.
    const int x = rootX - t.rootX(), y = rootY - t.rootY();
    for (const char* event : {"<Enter>", "<ButtonPress-1>"}) {
        tk::exec({"event", "generate", target, event, "-x", x, "-y", y});
    }
    // The release carries a state with button 1 held, as X reports on a release.
    tk::exec({"event", "generate", target, "<ButtonRelease-1>", "-x", x, "-y", y, "-state",
              qobtest::buttonState(1)});
    return target;
}

tk::Widget scrollbarOf(const Handle& window, const Handle& list, const std::string& direction) {
    // The command is compared as a string, so a bar matches only if its -command is exactly the
    // Tcl list "path xview" or "path yview".
    const std::string command = tk::mergeList({list.path(), direction + "view"});
    for (const Handle& bar : widgetsOf(window, "Scrollbar")) {
        if (bar.cget("-command") == command) return bar;
    }
    return tk::Widget();
}

View viewOf(const Handle& widget, const std::string& direction) {
    const std::vector<std::string> f =
        tk::splitList(tk::eval({widget.path(), direction + "view"}));
    // {-1, -1} marks an answer that is not a pair of fractions.
    if (f.size() != 2) return {-1, -1};
    return {tk::toDouble(f[0]), tk::toDouble(f[1])};
}

ItemPlace itemPlace(const Handle& list, int index) {
    const std::vector<std::string> box = tk::splitList(tk::eval({list.path(), "bbox", index}));
    // bbox is empty for an item that is not shown or does not exist; the result is then all zeros.
    if (box.size() != 4) return {};
    const tk::Widget w = list;
    const int inset = tk::toInt(list.cget("-borderwidth")) +
                      tk::toInt(list.cget("-highlightthickness")) +
                      tk::toInt(list.cget("-selectborderwidth"));
    const int left = tk::toInt(box[0]);
    // bbox gives x, y, width and height, so right is x plus width. The text area is inset by the
    // border, highlight and select-border widths on both sides.
    return {left, left + tk::toInt(box[2]), inset, w.width() - inset};
}

namespace {

// The x of the first point from the right along the middle of a horizontal
// bar that shows the element; -1 when none.
int pointOf(const tk::Widget& bar, const std::string& element) {
    const int y = bar.height() / 2;
    // The scan runs from right to left, so the rightmost point that shows the element is returned.
    for (int x = bar.width() - 1; x >= 0; --x) {
        if (tk::eval({bar.path(), "identify", x, y}) == element) return x;
    }
    return -1;
}

}  // namespace

bool clickScrollbar(const Handle& bar, const std::string& element) {
    const tk::Widget w = bar;
    const int x = pointOf(w, element);
    if (x < 0) return false;
    qobtest::click(bar.path(), x, w.height() / 2);
    return true;
}

std::vector<View> pageRight(const Handle& bar, const Handle& list, int limit) {
    std::vector<View> views;
    // The loop stops at the limit, once the view reaches the right end (last 1.0), or when no
    // trough to the right of the slider is left.
    for (int i = 0; i < limit && viewOf(list, "x").last < 1.0; ++i) {
        if (!clickScrollbar(bar, "trough2")) break;
        qobtest::pump();  // the bar learns the list's new view
        views.push_back(viewOf(list, "x"));
    }
    return views;
}

void dragSliderRight(const Handle& bar) {
    const tk::Widget w = bar;
    const int x = pointOf(w, "slider");
    if (x < 0) return;
    const int y = w.height() / 2;
    tk::exec({"event", "generate", bar.path(), "<Enter>", "-x", x, "-y", y});
    tk::exec({"event", "generate", bar.path(), "<ButtonPress-1>", "-x", x, "-y", y});
    // The drag goes to the bar's last pixel.
    tk::exec({"event", "generate", bar.path(), "<B1-Motion>", "-x", w.width() - 1, "-y", y});
    tk::exec({"event", "generate", bar.path(), "<ButtonRelease-1>", "-x", w.width() - 1, "-y", y,
              "-state", qobtest::buttonState(1)});
    qobtest::pump();
}

void scrollItemIntoViewAndChoose(const Handle& d, const tk::Listbox& l, int index, bool drag) {
    const tk::Widget bar = scrollbarOf(d, l, "x");
    ASSERT_FALSE(bar.isPlaceholder());
    // At first the name's start shows and its end is cut.
    ItemPlace at = itemPlace(l, index);
    EXPECT_EQ(viewOf(l, "x").first, 0.0);
    EXPECT_EQ(at.left, at.areaLeft);
    EXPECT_GT(at.right, at.areaRight);
    if (drag) {
        dragSliderRight(bar);
    } else {
        // One unit with the arrow, then page by page.
        ASSERT_TRUE(clickScrollbar(bar, "arrow2"));
        EXPECT_GT(viewOf(l, "x").first, 0.0);
        View before = viewOf(l, "x");
        // At most 100 pages are clicked.
        const std::vector<View> views = pageRight(bar, l, 100);
        ASSERT_FALSE(views.empty());
        for (const View& v : views) {
            // Each page starts where the one before ended or earlier.
            EXPECT_LE(v.first, before.last);
            EXPECT_GT(v.first, before.first);
            before = v;
        }
    }
    // The end of the name shows.
    EXPECT_EQ(viewOf(l, "x").last, 1.0);
    at = itemPlace(l, index);
    EXPECT_LE(at.right, at.areaRight);
    EXPECT_GT(at.right, at.areaLeft);
    const std::vector<std::string> row = tk::splitList(tk::eval({l.path(), "bbox", index}));
    ASSERT_EQ(row.size(), 4u);
    // The click lands 3 pixels inside the text area's left edge and 2 pixels below the row's top.
    qobtest::click(l.path(), at.areaLeft + 3, std::stoi(row[1]) + 2);
    EXPECT_EQ(l.curselection(), std::vector<int>{index});
}

void wmFocus(const Handle& toplevel) {
    std::string last = tk::eval({"focus", "-lastfor", toplevel.path()});
    // With no remembered focus widget in the toplevel, the toplevel itself gets the focus.
    tk::exec({"focus", "-force", last.empty() ? toplevel.path() : last});
}

void pressKey(const Handle& widget, const std::string& key) {
    tk::exec({"focus", "-force", widget.path()});
    tk::exec({"event", "generate", widget.path(), key});
}

qob::ChartWnd ChartWindow::record(bool focus) const {
    // The record starts from qob::chartWnd()'s defaults; only the canvas, the window and the focus
    // flag are set.
    qob::ChartWnd w = qob::chartWnd();
    w.canv = canvas;
    w.cwnd = top;
    w.infocus = focus;
    return w;
}

void DialogTest::SetUp() {
    qobtest::GuiTest::SetUp();
    panel = tk::toplevel(".");
    panel.geometry("+20+20");
    qobtest::mapWindow(panel.path());
    // The editor has the keyboard focus, as under a window manager.
    qobtest::forceFocus(panel.path());
    // The replacement quit action counts its calls and destroys every Toplevel child of the root.
    exit_.emplace([this] {
        ++quits;
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", "."}))) {
            if (tk::eval({"winfo", "class", child}) == "Toplevel") tk::tryEval({"destroy", child});
        }
    });
}

void DialogTest::TearDown() {
    // The quit replacement is dropped before the grab check.
    exit_.reset();
    EXPECT_EQ(tk::grabCurrent(), "");
    qobtest::GuiTest::TearDown();
}

void typeAndOk(const tk::Window& dialog, const std::string& text) {
    entryOf(dialog).setText(text);
    buttonOf(dialog, "OK").invoke();
}

void closeBox(const tk::Window& dialog) { dialog.invokeCloseBox(); }

void escape(const tk::Window& dialog) { pressKey(entryOf(dialog), "<Key-Escape>"); }

void DialogTest::whenOpen(const Handle& parent, const std::string& title, const Act& act,
                          const Handle& grabbed) {
    // [=] copies parent, title, act and grabbed, since the step runs after whenOpen has returned.
    driver.later([=] {
        tk::Window dialog = expectDialog(parent, title);
        if (dialog.isPlaceholder()) return;
        show(dialog);
        wmFocus(dialog);
        // The grab is expected on the dialog itself unless a grabbed window was given.
        EXPECT_EQ(tk::grabCurrent(), grabbed.isPlaceholder() ? dialog.path() : grabbed.path());
        act(dialog);
    });
}

ChartWindow DialogTest::chartWindow(const std::string& geometry) {
    ChartWindow w;
    w.top = tk::toplevel(".");
    w.canvas = tk::canvas(w.top, {{"-width", 500}, {"-height", 400}, {"-background", "white"}});
    tk::pack(w.canvas, {{"-fill", "both"}, {"-expand", 1}});
    w.top.geometry(geometry);
    int x = 0, y = 0;
    // The geometry must be of the form "WxH+X+Y"; its X and Y go to placeClient.
    EXPECT_EQ(std::sscanf(geometry.c_str(), "%*dx%*d+%d+%d", &x, &y), 2) << geometry;
    qobtest::placeClient(w.top, x, y);
    return w;
}

State DialogTest::drawState(const ChartWindow& w, const std::string& name, double x, double y) {
    State s = qob::nullState(name);
    // The oval is 100 by 40 starting at x, y; the label sits at its centre, x+50, y+20.
    s.drawobj = qob::A(w.canvas.oval({x, y, x + 100, y + 40}, {{"-outline", "Black"}},
                                     {"chart", name, "movewith" + name, "oval" + name, "state"}));
    s.ctex = w.canvas.text(x + 50, y + 20, {{"-text", name}},
                           {"chart", name, "movewith" + name, "text" + name, "state"});
    return s;
}

ZevadOduda DialogTest::seqChart(const std::string& name, const ChartWindow& w,
                                std::vector<State> states, bool focus) {
    // With no states, the default is nullState(""); otherwise it is the first state.
    State def = states.empty() ? qob::nullState("") : states.front();
    return qob::Seq(qob::SeqC(name), w.record(focus), std::move(states), def, def, {}, {});
}

ZevadOduda DialogTest::decomposedChart(const ChartWindow& top, const ChartWindow& sub) {
    // Idle is drawn at x 10 and Run at x 150, both at the default y of 20.
    const State idle = drawState(top, "Idle", 10), run = drawState(top, "Run", 150);
    return qob::Dec(seqChart("Main", top, {idle, run}),
                    {{run, seqChart("Run", sub, {drawState(sub, "Fast", 10)}, false)}});
}

EditorCell DialogTest::editor(const ZevadOduda& tree) const {
    qob::QobikInfo info;
    info.ctrwnd = panel;
    info.chart = tree;
    return EditorCell(info);
}

}  // namespace dialogtest
