#include "tests/support/GuiTest.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace qobtest {

void GuiTest::TearDown() {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", "."}))) {
        tk::tryEval({"destroy", child});
    }
    pump();
}

void pump() {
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
