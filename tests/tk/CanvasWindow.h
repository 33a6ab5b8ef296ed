// A mapped toplevel holding a 300 x 200 canvas whose canvas coordinates are
// its window coordinates (no border, no highlight ring), scrollable over
// 1200 x 960.
#pragma once

#include "tests/support/GuiTest.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace qobtest {

struct CanvasWindow {
    tk::Window top;
    tk::Canvas canvas;
};

inline CanvasWindow makeCanvasWindow() {
    CanvasWindow w;
    w.top = tk::toplevel(tk::rootWindow());
    w.canvas = tk::canvas(w.top, {{"-width", 300},
                                  {"-height", 200},
                                  {"-highlightthickness", 0},
                                  {"-borderwidth", 0},
                                  {"-scrollregion", tk::List{{"0", "0", "1200", "960"}}}});
    tk::pack(w.canvas, {});
    mapWindow(w.top.path());
    return w;
}

}  // namespace qobtest
