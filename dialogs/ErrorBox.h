// The "Error" box: a message with a warning bitmap and one button.
#pragma once

#include <string>

#include "model/ADT.h"

namespace qob::dialogs {

// Shows the message (line breaks give several lines) in the modal "Error"
// box, a child of the parent, with the button "OK" (okButton) or "Edit".
// True when the user pressed the button or Return; false when the box was
// closed with its close box, destroyed, or the program is being quit. With no
// chart open the box stands beside the control panel; otherwise it is
// centred on the chart window in focus, or on the parent when no chart has
// the focus. No grab is left when it returns.
bool getErrDialog(const EditorCell& cell, const Handle& parent, const std::string& message,
                  bool okButton);

}  // namespace qob::dialogs
