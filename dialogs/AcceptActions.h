// The OK actions of the entry dialogs (their "OK" button and Return). Each
// reads the entry, cleans the text, checks it and either stores it as the
// dialog's answer and moves the keyboard focus away from the dialog, or shows
// why it was refused in the "Error" box with an "Edit" button. A refused
// text is never stored: however the error box is closed, the dialog stays
// open with the text as typed, its entry gets the focus back and the dialog
// takes its grab back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogFrame.h"
#include "dialogs/EntryChecks.h"

namespace qob::dialogs {

// An entry dialog as its OK action sees it.
struct EntryDialog {
    tk::Window dialog;
    tk::Entry entry;
    TextAnswer answer;
    Handle errorParent;  // the parent of the error box
};

// Stores the text as the answer, then gives the keyboard focus to the chart
// window in focus (to the error-box parent when no chart has the focus).
void acceptAndFocusChart(const EditorCell& cell, const EntryDialog& dialog,
                         const std::string& text);
// Stores the text as the answer, then gives the keyboard focus to the
// control panel.
void acceptAndFocusCtrPanel(const EditorCell& cell, const EntryDialog& dialog,
                            const std::string& text);
// Back to the entry after a refused text: the dialog grabs again and its
// entry gets the keyboard focus (nothing when the dialog is gone).
void refocusEntry(const EntryDialog& dialog);

// Transition labels: the entry's text without tabs and redundant line breaks
// (blanks and underscores kept), checked as a transition label.
void transCommandOk(const EditorCell& cell, const EntryDialog& dialog);

// Names, fed-back signal lists and local-variable declarations, by the label:
// names and signal lists are taken with every blank turned into "_",
// declarations as typed. Checked with checkEntry against the tree, the extra
// names and the names of the canvas that canvas() gives.
void nameQueryOk(const EditorCell& cell, const EntryDialog& dialog, const std::string& label,
                 const std::vector<std::string>& extraNames,
                 const std::function<CanvasNames()>& canvas);

// Renaming a state: the entry's text without tabs and redundant line breaks,
// checked as a state name; the state's own old name is no clash.
void stateNameEditOk(const std::string& oldName, const EditorCell& cell,
                     const EntryDialog& dialog);

}  // namespace qob::dialogs
