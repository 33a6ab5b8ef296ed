/*
 * Implements quitting, the quit-key and button bindings, the chart windows' shared bind tags, and
 * the removal of one line from a binding script. Chart windows get their bindings through two
 * named SharedTags placed in their bind tags rather than on their own paths. removeBinding reads
 * the script through a caller's accessor, filters it line by line and writes the result back
 * through the same accessor.
 */
#include "outlines/Bindings.h"

#include <vector>

#include "tk/Widgets.h"

namespace qob::outlines {

void quitAction() { tk::exitProgram(); }

void globalWindowBindings(const tk::Handle& window) {
    window.bind(wndquitkey, [] { quitAction(); });
}

void globalWindowBindings(const tk::SharedTag::Member& window) {
    window.bind(wndquitkey, [] { quitAction(); });
}

const tk::SharedTag& chartWindowTag() { return tk::SharedTag::named("QobChartWindow"); }

const tk::SharedTag& chartCanvasTag() { return tk::SharedTag::named("QobChartCanvas"); }

void joinChartTags(const tk::Handle& window, const tk::Handle& canvas) {
    chartWindowTag().join(window, window);
    // The canvas also gets the window tag after the window's path, so bindings made on the window
    // tag run for events on the canvas too.
    chartWindowTag().join(canvas, window);
    chartCanvasTag().join(canvas, canvas);
}

void globalButtonBindings(const tk::Handle& button) {
    // The handle is captured by value because the handlers run long after this call returns.
    button.bind("<Any-Enter>", [button] { tk::focus(button); });
    button.bind(globalpressbuttonkey, [button] { keyPressButton(button); });
}

void keyPressButton(const tk::Handle& button) { tk::generateEventNow(button, "<Key-space>"); }

void removeBinding(const std::function<std::string(const std::string&)>& access,
                   const std::string& line) {
    std::string script = access("");
    std::vector<std::string> kept;
    // Lines as the script text holds them: a final line break ends the last
    // line and starts no new one.
    size_t start = 0;
    // For "a\nb\n" the lines are "a" and "b", while "a\n\nb" gives "a", "" and "b". An empty
    // script gives no lines at all and ends in "{}".
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        std::string current = script.substr(start, end - start);
        if (current != line) kept.push_back(current);
        start = end + 1;
    }
    if (kept.empty()) {
        access("{}");
        return;
    }
    // Kept lines "x" and "y" are written as "{x}\ny\n".
    std::string written = "{" + kept.front() + "}\n";
    for (size_t i = 1; i < kept.size(); ++i) written += kept[i] + "\n";
    access(written);
}

}  // namespace qob::outlines
