// Where a dialog goes on the screen: beside or over a reference window.
//
// With a chart open the dialog is centred on the reference window; with none
// it stands 40 pixels to the right of it, top edges level, or 40 pixels to
// its left, centred vertically, when the screen has no room on the right.
// Each dialog passes its own half width and half height (constants of the
// dialog, not measured). Nothing is clamped to the screen, except that a
// dialog grown past its least size for its content is kept on it, together
// with the frame a window manager puts around it.
#pragma once

#include <string>

#include "model/ADT.h"
#include "tk/Window.h"

namespace qob::dialogs {

// What placement reads of the reference window and the screen.
struct RefGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int screenWidth = 0;
};

// A dialog's width and height in pixels.
struct DialogSize {
    int width = 0;
    int height = 0;
    bool operator==(const DialogSize& o) const { return width == o.width && height == o.height; }
};

// The top-left corner of the dialog. Halves are rounded towards minus
// infinity; "no room on the right" is (screenWidth - x) - width below
// 2 * halfWidth + 40.
Point dialogPosition(const RefGeometry& ref, bool chartOpen, int halfWidth, int halfHeight);

// The "wm geometry" position text: "+X+Y", a negative value keeping its
// minus sign after the plus ("+-20+35").
std::string positionText(const Point& corner);

// The room on the screen for a dialog (its window without the frame a
// window manager puts around it).
DialogSize roomOnScreen(DialogSize screen, const tk::FrameExtents& frame);

// The corner of a dialog of the given size that grew past its least size,
// moved in each direction it grew so that it lies on the screen with its
// frame: the frame's far edge no further than the screen's, its near edge
// not before 0. A direction it did not grow in keeps the corner as placed.
// The corner is that of the frame's outside ("wm geometry" +X+Y), the size
// that of the window inside it.
Point keepGrownOnScreen(Point corner, DialogSize size, DialogSize least, DialogSize screen,
                        const tk::FrameExtents& frame = {});

// Whether the dialog, framed so, lies on the screen in each direction it
// grew in (what keepGrownOnScreen asks for).
bool grownLiesOnScreen(Point corner, DialogSize size, DialogSize least, DialogSize screen,
                       const tk::FrameExtents& frame);

// Reads the reference window's position, size and screen width from Tk (an
// answer that is not a number reads as 0, so a placeholder or vanished
// window places the dialog by the screen origin).
RefGeometry readGeometry(const Handle& reference);

// The corner of the dialog placed by the reference window; a chart is open
// when the cell's tree is not NoDec.
Point queryPosition(const EditorCell& cell, const Handle& reference, int halfWidth,
                    int halfHeight);

// Places the dialog by the reference window (queryPosition) with one
// "wm geometry" request.
void positionQuery(const EditorCell& cell, const Handle& reference, const Handle& dialog,
                   int halfWidth, int halfHeight);

// The window a dialog is placed by, chosen before the dialog is built: the
// chart window in focus; when no chart has the focus, the window the request
// came from while it exists; else the control panel.
Handle referenceWindow(const EditorCell& cell, const Handle& requestWindow);

}  // namespace qob::dialogs
