/*
 * Computes where a dialog's top-left corner goes from a reference window's geometry, and moves a
 * dialog grown past its least size back onto the screen. readGeometry reads the reference from Tk,
 * dialogPosition turns that into a corner, positionText formats it for "wm geometry", and
 * positionQuery chains the three. referenceWindow chooses the reference before any of this runs.
 */
#include "dialogs/Placement.h"

#include <algorithm>

#include "charts/ChartLookups.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace qob::dialogs {

namespace {

// C++ division truncates toward zero, so negative values are handled apart to round down:
// floorHalf(-5) is -((5 + 1) / 2) = -3, and floorHalf(5) is 2.
int floorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }


}  // namespace

Point dialogPosition(const RefGeometry& ref, bool chartOpen, int halfWidth, int halfHeight) {
    if (chartOpen) {
        // Centred: a 400 x 300 reference at (100, 50) with halves 84 and 84 gives (100 + 200 - 84,
        // 50 + 150 - 84) = (216, 116).
        return {ref.x + floorHalf(ref.width) - halfWidth, ref.y + floorHalf(ref.height) - halfHeight};
    }
    // Example: screen 1920, reference at x 1500 with width 400 leaves 20 pixels, below 2 * 84 + 40
    // = 208, so the dialog goes left at x = 1500 - 168 - 40 = 1292.
    if ((ref.screenWidth - ref.x) - ref.width < 2 * halfWidth + 40) {
        return {ref.x - 2 * halfWidth - 40, ref.y + floorHalf(ref.height) - halfHeight};
    }
    return {ref.x + ref.width + 40, ref.y};
}

DialogSize roomOnScreen(DialogSize screen, const tk::FrameExtents& frame) {
    return {screen.width - frame.left - frame.right, screen.height - frame.top - frame.bottom};
}

Point keepGrownOnScreen(Point corner, DialogSize size, DialogSize least, DialogSize screen,
                        const tk::FrameExtents& frame) {
    const auto within = [](int at, int extent, int screenExtent) {
        // Clamped to the far edge first and then to 0, so an extent wider than the screen ends up
        // at 0, its near edge kept on screen.
        return std::max(std::min(at, screenExtent - extent), 0);
    };
    if (size.width > least.width) {
        corner.x = within(corner.x, frame.left + size.width + frame.right, screen.width);
    }
    if (size.height > least.height) {
        corner.y = within(corner.y, frame.top + size.height + frame.bottom, screen.height);
    }
    return corner;
}

bool grownLiesOnScreen(Point corner, DialogSize size, DialogSize least, DialogSize screen,
                       const tk::FrameExtents& frame) {
    const auto within = [](int at, int extent, int screenExtent) {
        return at >= 0 && at + extent <= screenExtent;
    };
    return (size.width <= least.width ||
            within(corner.x, frame.left + size.width + frame.right, screen.width)) &&
           (size.height <= least.height ||
            within(corner.y, frame.top + size.height + frame.bottom, screen.height));
}

std::string positionText(const Point& corner) {
    return "+" + std::to_string(corner.x) + "+" + std::to_string(corner.y);
}

RefGeometry readGeometry(const Handle& reference) {
    RefGeometry g;
    tk::Widget window = reference;
    if (!window.exists()) return g;
    g.x = window.x();
    g.y = window.y();
    g.width = window.width();
    g.height = window.height();
    g.screenWidth = window.screenWidth();
    return g;
}

Point queryPosition(const EditorCell& cell, const Handle& reference, int halfWidth,
                    int halfHeight) {
    const bool chartOpen = !cell.get().chart.isNoDec();
    return dialogPosition(readGeometry(reference), chartOpen, halfWidth, halfHeight);
}

void positionQuery(const EditorCell& cell, const Handle& reference, const Handle& dialog,
                   int halfWidth, int halfHeight) {
    const Point corner = queryPosition(cell, reference, halfWidth, halfHeight);
    tk::Window(dialog).geometry(positionText(corner));
}

Handle referenceWindow(const EditorCell& cell, const Handle& requestWindow) {
    try {
        Handle focus = charts::getFocusWindow(cell);
        // A placeholder, or a focus window whose path no longer exists, falls through to the
        // request window and then to the control panel.
        if (!focus.isPlaceholder() && tk::exists(focus.path())) return focus;
    } catch (const base::UserError&) {
        // no chart has the focus
    }
    if (!requestWindow.isPlaceholder() && tk::exists(requestWindow.path())) return requestWindow;
    return cell.get().ctrwnd;
}

}  // namespace qob::dialogs
