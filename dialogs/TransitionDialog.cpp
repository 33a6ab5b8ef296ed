#include "dialogs/TransitionDialog.h"

#include <optional>
#include <vector>

#include "charts/ChartFile.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/Placement.h"
#include "outlines/Bindings.h"

namespace qob::dialogs {

namespace {

// The texts of all selected items of a list, joined with nothing between.
const std::string kGetSelection =
    "proc getSelection {lb} {\n"
    "    foreach sel [$lb curselection] {\n"
    "        append sl [$lb get [$lb index $sel]]\n"
    "    }\n"
    "    return $sl\n"
    "}\n";

// The width of a state list in characters, whatever the length of the names.
constexpr int kListChars = 20;

// The selected item's text, the empty text when nothing is selected.
std::string selectedText(const tk::Listbox& list) {
    if (!list.exists() || list.curselection().empty()) return "";
    return tk::eval({"getSelection", list.path()});
}

// The sequential chart of that name while it is the one in focus (itself or
// as a decomposition's master).
SeqChart chartInFocus(const EditorCell& cell, const ChartName& chart) {
    std::optional<ZevadOduda> focus;
    try {
        focus = charts::getSeqFocusZevadOduda(cell);
    } catch (const base::UserError&) {
    }
    if (!focus || !focus->asSeq() || focus->asSeq()->name != chart) {
        base::failWith("Chart " + show(chart) + " is no longer in focus: no transition was added");
    }
    return *focus->asSeq();
}

// The first state of the chart bearing the name.
State stateNamed(const SeqChart& chart, const std::string& name) {
    for (const State& s : chart.states) {
        if (hasLabel(name, s)) return s;
    }
    base::failWith("State " + name + " is not in chart " + show(chart.name) +
                   ": no transition was added");
}

Handle parentOf(const tk::Window& dialog) {
    if (!dialog.exists()) return Handle();
    return Handle::widget(tk::eval({"winfo", "parent", dialog.path()}), tk::Kind::Toplevel,
                          tk::HandleClass::Toplevel);
}

}  // namespace

tk::Listbox stateSelection(const EditorCell& cell, const tk::Widget& frame,
                           const std::string& label, const ChartName& chart) {
    // Every widget is a child of the frame it stands in, so the keyboard
    // traversal goes through the lists in the order they are made.
    tk::Widget title = tk::label(frame, {{"-text", label}});
    const std::vector<State> states =
        charts::getStatesforFocusZevadOduda(cell, charts::getZevadOduda(cell, chart));
    const int n = static_cast<int>(states.size());

    tk::Widget inner = tk::frame(frame);
    tk::Listbox list = tk::listbox(
        inner, {{"-width", kListChars}, {"-height", n < 10 ? n : 9}, {"-setgrid", "true"}});
    list.configure({{"-exportselection", "false"}});
    std::vector<std::string> items;
    for (const State& s : states) items.push_back(charts::replaceSpaces(stateLabel(s)));
    list.clear();
    list.insert(items);
    list.selectionSet(0, 0);
    tk::setVar("lb", list.path());
    list.activate(0);

    tk::pack(title, {{"-fill", "both"}, {"-expand", 1}});
    tk::pack(inner, {{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}});
    // The list with its vertical bar on its right and its horizontal bar
    // below it.
    tk::grid(list, {{"-row", 0}, {"-column", 0}, {"-sticky", "nsew"}});
    tk::exec({"grid", "columnconfigure", inner.path(), 0, "-weight", 1});
    tk::exec({"grid", "rowconfigure", inner.path(), 0, "-weight", 1});
    if (n > 9) {
        tk::Widget bar = tk::verticalScrollbar(list);
        tk::grid(bar, {{"-row", 0}, {"-column", 1}, {"-sticky", "nsew"}});
    }
    // The list keeps its width of 20 characters; a name wider than that
    // is scrolled into view sideways. Tab does not stop on the bar, so
    // Return in the From list still moves on to the To list; the list's
    // own keys (Left, Right, Home, End) scroll it too.
    if (list.hasItemWiderThanList()) {
        tk::Widget bar = tk::horizontalScrollbar(list, {{"-takefocus", 0}});
        tk::grid(bar, {{"-row", 1}, {"-column", 0}, {"-sticky", "ew"}});
    }
    return list;
}

void newTransition1(const EditorCell& cell, const TextAnswer& answer, const tk::Window& dialog,
                    const tk::Listbox& from, const tk::Listbox& to, const ChartName& chart,
                    const TransitionCallback& callback) {
    if (answer.given()) return;
    tk::defineProc(kGetSelection);
    const std::string fromName = charts::removeSpaces(selectedText(from));
    const std::string toName = charts::removeSpaces(selectedText(to));
    const Handle grabbed = parentOf(dialog);

    std::optional<State> source, target;
    std::string refusal;
    try {
        const SeqChart seq = chartInFocus(cell, chart);
        source = stateNamed(seq, fromName);
        target = stateNamed(seq, toName);
    } catch (const base::UserError& e) {
        refusal = e.fullText();
    }
    if (!grabbed.isPlaceholder() && tk::exists(grabbed.path())) tk::grabRelease(grabbed);
    answer("");
    if (!refusal.empty()) {
        getErrDialog(cell, grabbed, refusal, true);
        return;
    }
    try {
        callback(*source, *target);
    } catch (const base::UserError& e) {
        printDebug("User Error: Dialogs: newTransition1: " + e.fullText());
    }
}

void transitionDialog(const EditorCell& cell, const Handle& w, const TransitionCallback& callback) {
    stateListsDialog(cell, w, "Add New Transition", 148, callback);
}

void stateListsDialog(const EditorCell& cell, const Handle& w, const std::string& title,
                      int halfWidth, const TransitionCallback& callback) {
    ChartName chart;
    Handle reference;
    try {
        chart = charts::getSeqFocusZevadOduda(cell).asSeq()->name;
        reference = charts::getFocusWindow(cell);
    } catch (const base::UserError&) {
        getErrDialog(cell, w, kNotSingleChart, false);
        return;
    }
    const Handle parent = dialogParent(cell, w);
    tk::Modal<std::string> modal(parent, "");
    const tk::Window& window = modal.window();
    const TextAnswer answer = modal.answer();
    frameTitle(window, title);
    modal.grab(parent);

    tk::Widget bitmap = bitmapLabel(window, "new-trans.xbm");
    tk::Widget frameA = tk::frame(window);
    tk::Widget frameB = tk::frame(frameA);
    tk::pack(frameB, {{"-side", "left"}, {"-expand", 1}});
    const tk::Listbox from = stateSelection(cell, frameB, "From state:", chart);
    tk::Widget frameC = tk::frame(frameA);
    tk::pack(frameC, {{"-side", "left"}, {"-expand", 1}});
    const tk::Listbox to = stateSelection(cell, frameC, "To state:", chart);

    const tk::Action ok = [cell, answer, window, from, to, chart, callback] {
        newTransition1(cell, answer, window, from, to, chart, callback);
    };
    const tk::Action cancel = [answer, parent] { escAction(answer, parent); };
    tk::Button okButton = tk::button(window, {{"-text", "OK"}, {"-command", ok}});
    tk::Button cancelButton = tk::button(window, {{"-text", "Cancel"}, {"-command", cancel}});
    okButton.configure({{"-takefocus", 0}});

    tk::pack(bitmap, {{"-anchor", "c"}, {"-fill", "x"}, {"-side", "top"}});
    tk::pack(frameA, {{"-fill", "x"}, {"-side", "top"}});
    tk::pack(okButton, {{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
    tk::pack(cancelButton, {{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
    tk::focus(from);

    // Return in the From list moves on by Tk's own keyboard traversal.
    from.bind(outlines::acklistboxkey, [window] { tk::generateEventNow(window, "<Key-Tab>"); });
    to.bind(outlines::acklistboxkey, ok);
    to.bind("<1>", [to] { tk::focus(to); });
    window.bind(outlines::escentrykey, cancel);
    outlines::globalWindowBindings(window);
    positionQuery(cell, reference, window, halfWidth, 100);
    modal.wait();
}

}  // namespace qob::dialogs
