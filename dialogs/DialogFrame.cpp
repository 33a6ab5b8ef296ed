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
// keeps the label at most maxHeight high.
void cutToHeight(const tk::Widget& label, int maxHeight) {
    const std::string text = label.cget("-text");
    const int fullHeight = std::max(label.reqHeight(), 1);
    const auto fits = [&](size_t n) {
        label.configure({{"-text", text.substr(0, charBoundary(text, n)) + kCutMark}});
        return label.reqHeight() <= maxHeight;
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
    if (label.reqHeight() > maxHeight) cutToHeight(label, maxHeight);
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

void showFitted(const EditorCell& cell, const Handle& reference, const tk::Window& dialog,
                int halfWidth, int halfHeight, DialogSize least, const tk::Widget& message) {
    // Withdrawn, the dialog has no X window of the size its widgets ask
    // for while they are measured: a label of a huge text could ask for
    // more than X can make.
    dialog.withdraw();
    settle();
    const int screenWidth = dialog.screenWidth();
    const int screenHeight = dialog.screenHeight();
    if (!message.isPlaceholder()) {
        // What the dialog needs around the message stays; the message gets
        // the rest of the screen.
        const int aroundWidth = dialog.reqWidth() - message.reqWidth();
        const int aroundHeight = dialog.reqHeight() - message.reqHeight();
        fitMessage(message, std::max(screenWidth - aroundWidth, kLeastMessageSide),
                   std::max(screenHeight - aroundHeight, kLeastMessageSide));
        settle();
    }
    const DialogSize size{std::min(std::max(least.width, dialog.reqWidth()), screenWidth),
                          std::min(std::max(least.height, dialog.reqHeight()), screenHeight)};
    const Point corner =
        keepGrownOnScreen(queryPosition(cell, reference, halfWidth, halfHeight), size, least,
                          {screenWidth, screenHeight});
    dialog.geometry(std::to_string(size.width) + "x" + std::to_string(size.height) +
                    positionText(corner));
    dialog.deiconify();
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
