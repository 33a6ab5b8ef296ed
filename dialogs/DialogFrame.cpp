#include "dialogs/DialogFrame.h"

#include <algorithm>

#include "outlines/Bindings.h"

namespace qob::dialogs {

namespace {

bool isThere(const Handle& window) { return !window.isPlaceholder() && tk::exists(window.path()); }

// Lets the geometry managers compute what every widget asks for.
void settle() { tk::exec({"update", "idletasks"}); }

// The least room a message is fitted to, whatever the screen.
constexpr int kLeastMessageSide = 40;

// The end of a message cut short.
const char* const kCutMark = "...";

// The byte count n moved back to the start of a UTF-8 character.
size_t charBoundary(const std::string& text, size_t n) {
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// Shows the longest start of the label's text that, followed by "...",
// keeps the label at most maxHeight high and maxWidth wide. (The shorter
// text breaks into lines afresh: a word broken for being longer than a line
// may then pass the width the whole text kept.)
void cutToFit(const tk::Widget& label, int maxWidth, int maxHeight) {
    const std::string text = label.cget("-text");
    const int fullHeight = std::max(label.reqHeight(), 1);
    const auto fits = [&](size_t n) {
        label.configure({{"-text", text.substr(0, charBoundary(text, n)) + kCutMark}});
        return label.reqHeight() <= maxHeight && label.reqWidth() <= maxWidth;
    };
    // The height grows about linearly with the text: twice the share that
    // fits bounds the search, so a huge text is laid out only a few times.
    size_t fitting = 0, tooLong = text.size();
    const size_t guess = 2 * text.size() * static_cast<size_t>(std::max(maxHeight, 0)) /
                         static_cast<size_t>(fullHeight);
    if (guess < tooLong && !fits(guess)) tooLong = guess;
    while (tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        if (fits(middle)) {
            fitting = middle;
        } else {
            tooLong = middle;
        }
    }
    label.configure({{"-text", text.substr(0, charBoundary(text, fitting)) + kCutMark}});
}

// Keeps a message label within maxWidth x maxHeight: wraps its lines, then
// cuts its text.
void fitMessage(const tk::Widget& label, int maxWidth, int maxHeight) {
    // The label's border and padding come on top of its lines, and a word
    // broken for being longer than a line may pass the wrap length by a
    // character: the wrap length shrinks by what is still too wide.
    if (label.reqWidth() > maxWidth) {
        int wrap = maxWidth;
        label.configure({{"-wraplength", wrap}});
        for (int over = label.reqWidth() - maxWidth; over > 0 && wrap > 1;
             over = label.reqWidth() - maxWidth) {
            wrap = std::max(wrap - over, 1);
            label.configure({{"-wraplength", wrap}});
        }
    }
    if (label.reqHeight() > maxHeight) cutToFit(label, maxWidth, maxHeight);
}

}  // namespace

void escAction(const TextAnswer& answer, const Handle& window) {
    if (isThere(window)) tk::grabRelease(window);
    answer("");
}

void frameTitle(const tk::Window& dialog, const std::string& title) {
    dialog.title(title);
    dialog.resizable(false, false);
}

namespace {

// What a dialog is shown with: its size and where its frame's corner goes.
struct Fitted {
    DialogSize size;
    Point corner;
};

// Fits the message into the room the screen has for the dialog inside the
// given frame, less what the dialog needs around the message; then sizes
// the dialog and places it by the placed corner, moved onto the screen in a
// direction it grew in.
Fitted fitInto(const tk::Window& dialog, const tk::Widget& message, DialogSize around,
               DialogSize least, Point placed, DialogSize screen,
               const tk::FrameExtents& frame) {
    const DialogSize room = roomOnScreen(screen, frame);
    if (!message.isPlaceholder()) {
        fitMessage(message, std::max(room.width - around.width, kLeastMessageSide),
                   std::max(room.height - around.height, kLeastMessageSide));
        settle();
    }
    const DialogSize size{std::min(std::max(least.width, dialog.reqWidth()), room.width),
                          std::min(std::max(least.height, dialog.reqHeight()), room.height)};
    return {size, keepGrownOnScreen(placed, size, least, screen, frame)};
}

void applyFitted(const tk::Window& dialog, const Fitted& fitted) {
    dialog.geometry(std::to_string(fitted.size.width) + "x" + std::to_string(fitted.size.height) +
                    positionText(fitted.corner));
}

}  // namespace

void showFitted(const EditorCell& cell, const Handle& reference, const tk::Window& dialog,
                int halfWidth, int halfHeight, DialogSize least, const tk::Widget& message) {
    // Withdrawn, the dialog has no X window of the size its widgets ask
    // for while they are measured: a label of a huge text could ask for
    // more than X can make.
    dialog.withdraw();
    settle();
    const DialogSize screen{dialog.screenWidth(), dialog.screenHeight()};
    const Point placed = queryPosition(cell, reference, halfWidth, halfHeight);
    // What the dialog needs around the message stays; the message gets the
    // rest of the room.
    DialogSize around;
    std::string text, wrapLength;
    if (!message.isPlaceholder()) {
        around = {dialog.reqWidth() - message.reqWidth(), dialog.reqHeight() - message.reqHeight()};
        text = message.cget("-text");
        wrapLength = message.cget("-wraplength");
    }

    // A window manager puts a frame around the dialog, the one it puts
    // around the control panel (not resizable either) as far as can be
    // known before the dialog is shown; none without a window manager.
    const tk::FrameExtents expected = tk::Window(cell.get().ctrwnd).frameExtents();
    Fitted fitted = fitInto(dialog, message, around, least, placed, screen, expected);
    applyFitted(dialog, fitted);
    // Tk returns once the window manager has mapped the dialog in its
    // frame.
    dialog.deiconify();
    // Only a dialog that grew is kept on the screen; it needs to be mapped
    // to be measured.
    const bool grew = fitted.size.width > least.width || fitted.size.height > least.height;
    if (!grew || !dialog.isMapped()) return;
    const tk::FrameExtents actual = dialog.frameExtents();
    if (actual == expected ||
        grownLiesOnScreen(fitted.corner, fitted.size, least, screen, actual)) {
        return;
    }
    // Its own frame takes more room: fitted once more to that, from the
    // whole message. Nothing is laid out or drawn before the message fits
    // again.
    if (!message.isPlaceholder()) message.configure({{"-text", text}, {"-wraplength", wrapLength}});
    fitted = fitInto(dialog, message, around, least, placed, screen, actual);
    applyFitted(dialog, fitted);
    // Tk asks the window manager and waits for its answer.
    settle();
}

void useEditorFonts() {
    for (const char* font : {"TkDefaultFont", "TkTextFont", "TkMenuFont"}) {
        tk::exec({"font", "configure", font, "-family", "Helvetica", "-size", -12});
    }
}

tk::Widget bitmapLabel(const tk::Parent& parent, const std::string& file) {
    return tk::label(parent, {{"-bitmap", outlines::bmpdir + file}});
}

Handle dialogParent(const EditorCell& cell, const Handle& wanted) {
    if (isThere(wanted)) return wanted;
    Handle panel = cell.get().ctrwnd;
    if (isThere(panel)) return panel;
    return tk::rootWindow();
}

void focusIfThere(const Handle& widget) {
    if (isThere(widget)) tk::focus(widget);
}

}  // namespace qob::dialogs
