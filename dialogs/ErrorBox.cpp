/*
 * Builds and runs the modal "Error" box. It picks the owner and the window to place by before
 * anything is built, lays out a framed column of warning bitmap, message and one button, then
 * blocks in wait until an answer is set or the box goes. The button and the accept key both answer
 * true; the Modal's default false is what every other way out returns.
 */
#include "dialogs/ErrorBox.h"

#include "dialogs/DialogFrame.h"
#include "dialogs/Placement.h"
#include "outlines/Bindings.h"

namespace qob::dialogs {

bool getErrDialog(const EditorCell& cell, const Handle& parent, const std::string& message,
                  bool okButton) {
    // Chosen before the box exists, so placing it cannot fail.
    const Handle owner = dialogParent(cell, parent);
    // With no chart open the control panel is the reference, and dialogPosition then places the
    // box beside it rather than centred on it.
    const Handle reference =
        cell.get().chart.isNoDec() ? cell.get().ctrwnd : referenceWindow(cell, owner);

    tk::Modal<bool> box(owner, false);
    const tk::Window& window = box.window();
    const tk::Answer<bool> answer = box.answer();
    box.grab();
    frameTitle(window, "Error");

    tk::Widget frame = tk::frame(window);
    tk::Widget bitmap = bitmapLabel(frame, "warning.xbm");
    tk::Widget text = tk::label(frame, {{"-text", message}});
    tk::Button button = tk::button(frame, {{"-command", answer.with(true)}});
    window.bind(outlines::ackentrykey, answer.with(true));
    button.configure({{"-text", okButton ? "OK" : "Edit"}});

    tk::grid(bitmap, {{"-column", 0}, {"-row", 0}, {"-sticky", "we"},
                      {"-columnspan", 1}});
    tk::grid(text, {{"-column", 0}, {"-row", 1}, {"-columnspan", 1}});
    tk::grid(button, {{"-column", 0}, {"-row", 2}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}, {"-expand", 0}, {"-fill", "y"}});
    outlines::globalWindowBindings(window);

    showFitted(cell, reference, window, 180, 100, {350, 112}, text);
    tk::focus(button);
    return box.wait();
}

}  // namespace qob::dialogs
