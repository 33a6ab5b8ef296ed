// What the editor's modal dialogs share on top of the binding layer's modal
// frame (tk::Modal: result cell, close box giving the default answer, wait,
// every grab released and the window destroyed on every exit): the cancel
// action, the title and fixed size, the size applied at the first mapping,
// the bitmap label and the choice of a parent that exists.
#pragma once

#include <string>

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

// Applies the size ("350x112") when the dialog is first mapped; later
// mappings keep whatever size it has.
void sizeAtFirstMap(const tk::Window& dialog, const std::string& size);

// A label showing a bitmap file of the working directory.
tk::Widget bitmapLabel(const tk::Parent& parent, const std::string& file);

// The window to make a dialog the child of: the wanted one while it exists,
// else the control panel, else the root window.
Handle dialogParent(const EditorCell& cell, const Handle& wanted);

// Gives the keyboard focus to a widget when it still exists.
void focusIfThere(const Handle& widget);

}  // namespace qob::dialogs
