// What the editor's modal dialogs share on top of the binding layer's modal
// frame (tk::Modal: result cell, close box giving the default answer, wait,
// every grab released and the window destroyed on every exit): the cancel
// action, the title, the size a dialog is shown at, the bitmap label and the
// choice of a parent that exists.
#pragma once

#include <string>

#include "dialogs/Placement.h"
#include "model/ADT.h"
#include "tk/Dialog.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace qob::dialogs {

// The answer of a dialog that answers with a text.
using TextAnswer = tk::Answer<std::string>;

// The cancel action: releases the grab on the window (the dialog itself, or
// the window the add-transition dialog grabbed), then answers the empty text.
void escAction(const TextAnswer& answer, const Handle& window);

// Titles the dialog and makes it not resizable.
void frameTitle(const tk::Window& dialog, const std::string& title);

// Shows a dialog whose widgets are made and laid out, before it is ever on
// the screen: sized at least `least` and more where its widgets ask for
// more, so that every text line and button lies inside it, but never larger
// than the screen less a window manager's frame around it; then placed by
// the reference window with its half width and height (queryPosition), and
// moved onto the screen, frame included, in a direction it grew in
// (keepGrownOnScreen); then mapped. The frame is taken to be the control
// panel's until the dialog is mapped in its own; where that one then
// reaches past the screen, the dialog is fitted and placed once more. A
// message label wider than the room allows wraps, and one taller keeps the
// text that fits and ends in "...", so that no widget outgrows what X can
// draw. Later mappings keep the size.
void showFitted(const EditorCell& cell, const Handle& reference, const tk::Window& dialog,
                int halfWidth, int halfHeight, DialogSize least, const tk::Widget& message);

// Gives Tk's widget fonts the editor's face, Helvetica at 12 pixels, the
// face of the canvas texts too. The dialogs' least sizes fit their usual
// texts in it; Tk's own default fonts are wider.
void useEditorFonts();

// A label showing a bitmap file of the working directory.
tk::Widget bitmapLabel(const tk::Parent& parent, const std::string& file);

// The window to make a dialog the child of: the wanted one while it exists,
// else the control panel, else the root window.
Handle dialogParent(const EditorCell& cell, const Handle& wanted);

// Gives the keyboard focus to a widget when it still exists.
void focusIfThere(const Handle& widget);

}  // namespace qob::dialogs
