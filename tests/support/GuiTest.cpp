#include "tests/support/GuiTest.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tk/Widgets.h"

// Last: Xlib defines macros (None, True, Status) that other headers use as names.
#include <X11/Xlib.h>

namespace qobtest {

namespace {

using Clock = std::chrono::steady_clock;

// When a pump of the test's own last began or ended. A wait that a handler
// starts inside a pump keeps that pump from ending.
Clock::time_point g_pumped;

class Pumping {
public:
    Pumping() { g_pumped = Clock::now(); }
    ~Pumping() { g_pumped = Clock::now(); }
    Pumping(const Pumping&) = delete;
    Pumping& operator=(const Pumping&) = delete;
};

// The number the layer gave a path's last component (".w12" gives 12; 0
// for a name of Tk's own).
long serialOf(const std::string& path) {
    const size_t w = path.rfind(".w");
    return w == std::string::npos ? 0 : std::atol(path.c_str() + w + 2);
}

bool isToplevel(const std::string& path) { return tk::eval({"winfo", "toplevel", path}) == path; }

// Every toplevel below the window, in creation order.
void toplevelsBelow(const std::string& path, std::vector<std::string>& out) {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
        if (isToplevel(child)) out.push_back(child);
        toplevelsBelow(child, out);
    }
}

std::vector<std::string> toplevels() {
    std::vector<std::string> all;
    toplevelsBelow(".", all);
    std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
        return serialOf(a) < serialOf(b);
    });
    return all;
}

bool shown(const std::string& toplevel) {
    return tk::eval({"wm", "state", toplevel}) == "normal";
}

bool within(const std::string& path, const std::string& ancestor) {
    return path == ancestor || path.rfind(ancestor + ".", 0) == 0;
}

// The window a wait most likely waits on: the newest shown toplevel at or
// below the toplevel holding the grab (a dialog grabs itself, or the window
// it stands over), or the newest shown toplevel when nothing holds the grab;
// "" when none is shown.
std::string windowInFront() {
    const std::string grab = tk::grabCurrent();
    const std::string grabTop = grab.empty() ? "" : tk::eval({"winfo", "toplevel", grab});
    std::string found;
    for (const std::string& top : toplevels()) {
        if (!shown(top)) continue;
        if (!grabTop.empty() && !within(top, grabTop)) continue;
        found = top;
    }
    return found;
}

// The texts of a window's widgets of a class, in creation order.
void textsBelow(const std::string& path, const std::string& tkClass,
                std::vector<std::string>& out) {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
        if (isToplevel(child)) continue;
        if (tk::eval({"winfo", "class", child}) == tkClass) {
            std::string text;
            if (tk::tryEval({child, "cget", "-text"}, &text) && !text.empty()) out.push_back(text);
        }
        textsBelow(child, tkClass, out);
    }
}

// The grab, and the title and the texts of the window in front.
std::string describe(const std::string& window) {
    const std::string grab = tk::grabCurrent();
    std::string out = grab.empty() ? "no grab" : "the grab on " + grab;
    if (window.empty()) return out + " and no window shown";
    out += ", in front " + window + " \"" + tk::eval({"wm", "title", window}) + "\"";
    for (const char* tkClass : {"Label", "Message", "Button"}) {
        std::vector<std::string> texts;
        textsBelow(window, tkClass, texts);
        if (texts.empty()) continue;
        out += std::string(", ") + tkClass + "s:";
        for (const std::string& t : texts) out += " \"" + t + "\"";
    }
    return out;
}

// Watches the event loop with a tick every kTickMs from a frame of the
// withdrawn root, for as long as a test runs.
class WaitGuard : public ::testing::EmptyTestEventListener {
public:
    explicit WaitGuard(int errorOutput) : errorOutput_(errorOutput) {}

    void OnTestStart(const ::testing::TestInfo& test) override {
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        if (tk::numMainWindows() == 0) return;
        frame_ = tk::frame(".");
        tk::exec({"winfo", "id", frame_.path()});
        frame_.bind(kTick, [this] { tick(); });
        lastTick_ = since_ = Clock::now();
        lastCpu_ = std::clock();
        startWait(since_);
        arm();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (tk::numMainWindows() > 0) {
            tk::tryEval({"after", "cancel", timer_});
            tk::tryEval({"destroy", frame_.path()});
        }
        timer_.clear();
        frame_ = tk::Widget();
    }

    bool owns(const std::string& path) const {
        return !frame_.isPlaceholder() && path == frame_.path();
    }

private:
    static constexpr const char* kTick = "<<QobtestWaitGuard>>";
    static constexpr int kTickMs = 100;
    // The share of a tick's time the program may work and still be waiting.
    static constexpr double kBusyShare = 0.3;
    // Once the running test has failed, its later waits get this long.
    static constexpr int kLaterWaitLimitMs = 1000;

    void arm() {
        // (The frame goes when a test destroys ".": the tick then stops.)
        timer_ = tk::eval({"after", kTickMs,
                           tk::mergeList({"catch", tk::mergeList({"event", "generate",
                                                                  frame_.path(), kTick})})});
    }

    void startWait(Clock::time_point start) {
        start_ = start;
        limitMs_ = ::testing::Test::HasFailure() ? kLaterWaitLimitMs : kWaitLimitMs;
        stage_ = 0;
    }

    void tick() {
        const Clock::time_point now = Clock::now();
        const std::clock_t cpu = std::clock();
        // A tick long overdue: the event loop did not run meanwhile, the
        // test's own code did. A tick after busy work: the editor's own
        // code served the loop in the midst of a long action (a wait that
        // nothing ends sleeps).
        if (now - lastTick_ > std::chrono::milliseconds(3 * kTickMs) ||
            cpu - lastCpu_ > kBusyShare * kTickMs * CLOCKS_PER_SEC / 1000) {
            since_ = now;
        }
        lastTick_ = now;
        lastCpu_ = cpu;
        const Clock::time_point start = std::max(since_, g_pumped);
        if (start != start_) startWait(start);
        const long waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count();
        // Armed before acting: closing a window may open a wait of its own
        // (an unsaved chart's close box asks first), which the next steps
        // must end as well.
        arm();
        if (waited >= limitMs_ + 1000 * stage_) act(waited);
    }

    // The limit reached, and each second after it, one step further.
    void act(long waitedMs) {
        static const char* const kSteps[] = {"closes it with its close box", "destroys it",
                                             "destroys every window", "ends the test program"};
        const std::string window = windowInFront();
        const std::string what = describe(window);
        const int stage = std::min(stage_++, 3);
        if (stage == 0 || what != reported_) {
            ADD_FAILURE() << "A wait no test step ended: the event loop ran for " << waitedMs
                          << " ms outside the test's own pumps, with " << what << "; the guard "
                          << kSteps[stage];
            reported_ = what;
        }
        if (stage == 0) {
            if (!window.empty()) tk::invokeCloseBox(tk::Handle::widget(window, tk::Kind::Toplevel));
        } else if (stage == 1) {
            if (!window.empty()) tk::tryEval({"destroy", window});
        } else if (stage == 2) {
            for (const std::string& top : toplevels()) tk::tryEval({"destroy", top});
        } else {
            // gtest's own report may be going into a captured output.
            const std::string line = "[  FAILED  ] " + name_ + ": a wait went on after every " +
                                     "window was closed (" + what + "); the test program ends\n";
            if (::write(errorOutput_, line.data(), line.size()) < 0) std::_Exit(2);
            std::_Exit(1);
        }
    }

    const int errorOutput_;
    std::string name_;
    tk::Widget frame_;
    std::string timer_;
    Clock::time_point lastTick_, since_, start_;
    std::clock_t lastCpu_ = 0;
    long limitMs_ = kWaitLimitMs;
    int stage_ = 0;
    std::string reported_;
};

WaitGuard* g_guard = nullptr;

}  // namespace

void installWaitGuard() {
    g_guard = new WaitGuard(::dup(2));
    ::testing::UnitTest::GetInstance()->listeners().Append(g_guard);
}

void GuiTest::TearDown() {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", "."}))) {
        if (g_guard && g_guard->owns(child)) continue;
        tk::tryEval({"destroy", child});
    }
    pump();
}

void pump() {
    const Pumping pumping;
    tk::update();
    tk::tryEval({"update", "idletasks"});
    tk::update();
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void mapWindow(const std::string& path) {
    tk::exec({"wm", "deiconify", path});
    for (int i = 0; i < 200; ++i) {
        pump();
        if (tk::eval({"winfo", "ismapped", path}) == "1") break;
    }
    tk::exec({"update", "idletasks"});
}

void placeClient(const tk::Window& window, int x, int y) {
    window.moveTo(x, y);
    mapWindow(window.path());
    // +x+y placed the frame; the window stands inside it.
    const tk::FrameExtents frame = window.frameExtents();
    if (frame.left != 0 || frame.top != 0) window.moveTo(x - frame.left, y - frame.top);
    EXPECT_TRUE(pumpUntil([&] { return window.rootX() == x && window.rootY() == y; }))
        << window.path() << " at " << window.rootX() << "," << window.rootY();
}

void click(const std::string& path, int x, int y, int button) {
    std::string b = std::to_string(button);
    tk::exec({"event", "generate", path, "<Motion>", "-x", x, "-y", y, "-warp", "1"});
    pump();
    tk::exec({"event", "generate", path, "<ButtonPress-" + b + ">", "-x", x, "-y", y});
    pump();
    tk::exec({"event", "generate", path, "<ButtonRelease-" + b + ">", "-x", x, "-y", y, "-state",
              buttonState(button)});
    pump();
}

int buttonState(int button) { return 1 << (7 + button); }

void forceFocus(const std::string& path) {
    tk::exec({"focus", "-force", path});
    pump();
}

void focusFollowsPointer() {
    // A connection of the test's own: Tk has no command for it.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        ADD_FAILURE() << "no X display";
        return;
    }
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    pump();
}

bool windowManagerRunning(const std::string& mappedToplevel) {
    // Without a window manager "wm frame" names the toplevel's own window.
    const std::string frame = tk::eval({"wm", "frame", mappedToplevel});
    const std::string own = tk::eval({"winfo", "id", mappedToplevel});
    return !frame.empty() && std::strtoul(frame.c_str(), nullptr, 0) != std::strtoul(own.c_str(), nullptr, 0);
}

std::string focusedToplevel() {
    const std::string focus = tk::eval({"focus"});
    return focus.empty() ? "" : tk::eval({"winfo", "toplevel", focus});
}

namespace {
int g_recorders = 0;
}  // namespace

PopupRecorder::PopupRecorder() {
    if (g_recorders++ > 0) return;
    tk::evalScript(
        "auto_load tk_popup\n"
        "rename ::tk_popup ::qobRealTkPopup\n"
        "proc ::tk_popup {menu x y args} {set ::qobPopped $menu}\n"
        "set ::qobPopped {}\n");
}

PopupRecorder::~PopupRecorder() {
    if (--g_recorders > 0) return;
    tk::evalScript("rename ::tk_popup {}\nrename ::qobRealTkPopup ::tk_popup\n");
}

std::string pressButton3(const tk::Canvas& canvas, const tk::Handle& item, bool pumpEvents) {
    const tk::Box b = canvas.bbox(item);
    const int x = (b.x1 + b.x2) / 2 - static_cast<int>(canvas.canvasx(0));
    const int y = (b.y1 + b.y2) / 2 - static_cast<int>(canvas.canvasy(0));
    tk::setVar("qobPopped", "");
    for (const tk::Command& event :
         {tk::Command{"event", "generate", canvas.path(), "<Motion>", "-x", x, "-y", y},
          tk::Command{"event", "generate", canvas.path(), "<ButtonPress-3>", "-x", x, "-y", y},
          tk::Command{"event", "generate", canvas.path(), "<ButtonRelease-3>", "-x", x, "-y", y,
                      "-state", buttonState(3)}}) {
        if (pumpEvents) {
            pump();
        } else {
            // Idle work only (a canvas lays out its items then).
            tk::exec({"update", "idletasks"});
        }
        tk::exec(event);
    }
    if (pumpEvents) pump();
    return tk::getVar("qobPopped");
}

}  // namespace qobtest
