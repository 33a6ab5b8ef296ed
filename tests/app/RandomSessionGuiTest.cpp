// Long random sessions through the real editor: from fixed seeds, a few
// hundred user operations each (new charts, states added and dragged, lines
// and loops with valid, invalid and hostile labels, every popup menu of
// states, labels, chart names and texts, decompositions, And-compositions,
// Feedback, local variables, the syntax check, saving, closing and opening
// again, export, quitting), every dialog answered at random by a responder
// that runs inside the dialogs' own waits. After every step the editor must
// hold together:
// - no "Tk/Tcl: " line (a command of the editor failed) and no grab left;
// - every window below the panel is a chart window of a chart in the tree,
//   and every sequential chart's window exists;
// - every chart window that is to be seen is shown with its charts drawn (a
//   window manager shows a new window some time after it is made: each step
//   waits for that);
// - the tree's chart-file lines read back to the same lines;
// - nothing a hostile text could have run has run ("pwned" never appears).
// After every save, close and open: the same tree, and a second save writes
// the same bytes. A failure names the seed and the steps that led to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "app/FileIO.h"
#include "charts/ChartFile.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "dialogs/SaveCheck.h"
#include "symbols/SymbolReport.h"
#include "tests/app/EditorView.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"
#include "tk/Dialog.h"

namespace {

using namespace qob;
using apptest::PanelTest;
using dialogtest::buttonOf;
using dialogtest::entryOf;
using dialogtest::labelTexts;

namespace fs = std::filesystem;

// Texts a user may type, good and bad. The hostile ones would run a command,
// read a variable or break a script if they ever reached Tcl as code.
const std::vector<std::string> kHostile = {
    "[exec touch pwned]", "{", "}", "a{b", "\"q\"", "$x", "a\\b", "a;b", "[exit]", "x]"};
const std::vector<std::string> kNames = {"Idle", "Run",  "Done", "Wait", "S1",   "S2",  "S3",
                                         "S4",   "Busy", "Top",  "Sub",  "Main", "Ünï", "Go"};
const std::vector<std::string> kBadNames = {"", "a b", "1x", "movewithA", "Q-R", "textIdle"};
const std::vector<std::string> kLabels = {"a",     "go / out", "b / c := 1", "tick",
                                          "x / y", "e1",       "[",          "/ /",
                                          "a b c", "ünï / ö",  ""};
const std::vector<std::string> kVars = {"n=0, c=2", "v = [exit]", "w = $x",   "x:=1, y:=2",
                                        "bad decl", "{",          "k = \"q\"", ""};
const std::vector<std::string> kSignals = {"ack,done", "x", "[exec touch pwned]", "{a}", "$x", ""};

// How long a window manager may take to show a new window (and the editor
// to draw it at its first exposure) or to restack a raised one.
constexpr int kWindowManagerMs = 5000;

const std::set<std::string> kDialogTitles = {
    "Query",
    "Error",
    "Add New Transition",
    "Move Transition",
    "Save Before Close Warning",
    "Save Before Quit Warning",
    symbols::kReportTitle};

bool contains(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Every toplevel below a window, depth first.
void toplevelsBelow(const std::string& path, std::vector<std::string>& out) {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
        if (tk::eval({"winfo", "class", child}) == "Toplevel") out.push_back(child);
        toplevelsBelow(child, out);
    }
}

bool holdsCanvas(const std::string& window) {
    for (const std::string& inner : tk::splitList(tk::eval({"winfo", "children", window}))) {
        if (tk::eval({"winfo", "class", inner}) == "Canvas") return true;
    }
    return false;
}

std::string canvasOf(const std::string& window) {
    for (const std::string& inner : tk::splitList(tk::eval({"winfo", "children", window}))) {
        if (tk::eval({"winfo", "class", inner}) == "Canvas") return inner;
    }
    return "";
}

// The number the layer gave a path's last component (".w12" gives 12).
long serialOf(const std::string& path) {
    size_t w = path.rfind(".w");
    return w == std::string::npos ? 0 : std::atol(path.c_str() + w + 2);
}

// Chart-file lines with the four box numbers of every state line left out: a
// tree read from lines holds no drawn states, so it writes no boxes.
charts::Lines withoutStateBoxes(const charts::Lines& lines) {
    charts::Lines out;
    bool inStates = false;
    for (const std::string& line : lines) {
        const size_t start = line.find_first_not_of(' ');
        const std::string word = start == std::string::npos ? "" : line.substr(start);
        if (word.rfind("==", 0) == 0) inStates = word == "==States==";
        if (!inStates || word.rfind("==", 0) == 0) {
            out.push_back(line);
            continue;
        }
        std::string cut = line;
        for (int i = 0; i < 4; ++i) {
            const size_t blank = cut.find_last_of(' ');
            if (blank == std::string::npos) break;
            cut.erase(blank);
        }
        out.push_back(cut + " #");
    }
    return out;
}

// The first line where two texts differ, with its neighbours ("" when equal).
std::string firstDifference(const std::string& got, const std::string& want) {
    if (got == want) return "";
    std::istringstream a(got), b(want);
    std::vector<std::string> la, lb;
    for (std::string l; std::getline(a, l);) la.push_back(l);
    for (std::string l; std::getline(b, l);) lb.push_back(l);
    size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    std::string out = "line " + std::to_string(i + 1) + "\n";
    const size_t from = i >= 8 ? i - 8 : 0;
    for (size_t k = from; k < i + 4; ++k) {
        out += "  got:  " + (k < la.size() ? la[k] : "<end>") + "\n";
    }
    for (size_t k = from; k < i + 4; ++k) {
        out += "  want: " + (k < lb.size() ? lb[k] : "<end>") + "\n";
    }
    return out;
}

// The state every random choice of one session draws from, shared with the
// responder and the file chooser.
struct Dice {
    std::mt19937 engine;
    explicit Dice(unsigned seed) : engine(seed) {}
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(engine() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[below(static_cast<int>(v.size()))];
    }
};

// Answers whatever dialog is open, from inside its modal wait: a timer
// fires every few milliseconds while the responder lives and handles the
// newest dialog window it finds. Re-entrant: an answer that opens a nested
// box is handled by a later tick inside that box's wait.
class Responder {
public:
    Responder(std::shared_ptr<Dice> dice, std::shared_ptr<std::vector<std::string>> log)
        : dice_(std::move(dice)), log_(std::move(log)), alive_(std::make_shared<bool>(true)) {
        frame_ = tk::frame(".");
        tk::exec({"winfo", "id", frame_.path()});
        auto alive = alive_;
        frame_.bind("<<Respond>>", [this, alive] {
            if (!*alive) return;
            schedule();
            tick();
        });
        schedule();
    }
    ~Responder() {
        *alive_ = false;
        tk::tryEval({"after", "cancel", timer_});
        tk::tryEval({"destroy", frame_.path()});
    }
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // Answers given to "Save Before ... Warning" boxes, newest last.
    std::vector<std::string> warningAnswers;

private:
    void schedule() {
        if (!tk::exists(frame_.path())) return;
        timer_ = tk::eval({"after", "3", "event", "generate", frame_.path(), "<<Respond>>"});
    }

    // The newest open dialog (highest serial).
    static std::string newestDialog() {
        std::vector<std::string> tops;
        toplevelsBelow(".", tops);
        std::string best;
        for (const std::string& t : tops) {
            // (The report window holds a canvas too; chart windows bear
            // their charts' names.)
            if (t == ".top") continue;
            if (!kDialogTitles.count(tk::eval({"wm", "title", t}))) continue;
            if (best.empty() || serialOf(t) > serialOf(best)) best = t;
        }
        return best;
    }

    void note(const std::string& text) { log_->push_back("    answer: " + text); }

    void tick() {
        const std::string path = newestDialog();
        if (path.empty()) return;
        tk::Window dialog = tk::Handle::widget(path, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
        const std::string title = dialog.title();
        int& tries = tries_[path];
        ++tries;
        if (title == "Query") {
            query(dialog, tries);
        } else if (title == "Error") {
            if (buttonOf(dialog, "OK").isPlaceholder() && buttonOf(dialog, "Edit").isPlaceholder()) return;
            const std::vector<std::string> texts = labelTexts(dialog);
            std::string message;
            for (const std::string& t : texts) message += t + " ";
            if (dice_->chance(70)) {
                tk::Button b = buttonOf(dialog, "OK");
                if (b.isPlaceholder()) b = buttonOf(dialog, "Edit");
                note("Error box \"" + message + "\": OK");
                b.invoke();
            } else {
                note("Error box \"" + message + "\": close box");
                dialog.invokeCloseBox();
            }
        } else if (title == "Add New Transition" || title == "Move Transition") {
            lists(dialog, title, tries);
        } else if (title == "Save Before Close Warning" || title == "Save Before Quit Warning") {
            std::vector<std::string> choices;
            // "Quit" ends the editor from inside the box's wait; the
            // session then starts a fresh one.
            for (const char* b : {"Save", "Quit", "Cancel"}) {
                if (!buttonOf(dialog, b).isPlaceholder()) choices.push_back(b);
            }
            if (choices.empty()) return;
            if (dice_->chance(20)) {
                note(title + ": close box");
                warningAnswers.push_back("close box");
                dialog.invokeCloseBox();
                return;
            }
            const std::string choice = dice_->pick(choices);
            note(title + ": " + choice);
            warningAnswers.push_back(choice);
            buttonOf(dialog, choice).invoke();
        } else if (title == symbols::kReportTitle) {
            note("report window: close box");
            dialog.invokeCloseBox();
        }
    }

    // A text for the query's label: names, labels, variables or signals,
    // mostly good ones, now and then a bad or hostile one.
    std::string textFor(const std::string& label, const std::string& preset) {
        const bool name = label == "Chart Name:" || label == "State Name:" ||
                          label == "Default State Name:";
        if (dice_->chance(12)) return dice_->pick(kHostile);
        if (name) {
            if (dice_->chance(15)) return dice_->pick(kBadNames);
            return dice_->pick(kNames) + (dice_->chance(50) ? std::to_string(dice_->below(30)) : "");
        }
        if (label == "Local Variables:") return dice_->pick(kVars);
        if (label == "FeedBack:") return dice_->pick(kSignals);
        if (label == "Edit & Click OK") {
            // A state's name or a transition's label, as the preset shows.
            if (dice_->chance(30)) return preset;
            if (dice_->chance(50)) return dice_->pick(kLabels);
            return dice_->pick(kNames) + std::to_string(dice_->below(30));
        }
        return dice_->pick(kLabels);
    }

    void query(const tk::Window& dialog, int tries) {
        tk::Entry entry = entryOf(dialog);
        if (entry.isPlaceholder() || buttonOf(dialog, "OK").isPlaceholder()) return;
        const std::vector<std::string> labels = labelTexts(dialog);
        std::string label = labels.empty() ? "" : labels.back();
        for (const char* known : {"Chart Name:", "State Name:", "Default State Name:",
                                  "Local Variables:", "FeedBack:", "Transition Command:",
                                  "Edit & Click OK"}) {
            if (contains(labels, known)) label = known;
        }
        // A dialog refused three times is given up.
        if (tries > 3 || dice_->chance(10)) {
            tk::Button cancel = buttonOf(dialog, "Cancel");
            if (!cancel.isPlaceholder() && dice_->chance(50)) {
                note(label + " Cancel");
                cancel.invoke();
            } else {
                note(label + " close box");
                dialog.invokeCloseBox();
            }
            return;
        }
        const std::string text = textFor(label, entry.text());
        note(label + " \"" + text + "\" OK");
        entry.setText(text);
        buttonOf(dialog, "OK").invoke();
    }

    void lists(const tk::Window& dialog, const std::string& title, int tries) {
        std::vector<Handle> boxes = dialogtest::widgetsOf(dialog, "Listbox");
        if (buttonOf(dialog, "OK").isPlaceholder()) return;
        if (tries > 3 || dice_->chance(10)) {
            note(title + " Cancel");
            buttonOf(dialog, "Cancel").invoke();
            return;
        }
        std::string chosen;
        for (const Handle& h : boxes) {
            tk::Listbox list = h;
            std::vector<std::string> items = list.items();
            list.selectionClear();
            if (items.empty() || dice_->chance(5)) {
                chosen += " (none)";
                continue;
            }
            int index = dice_->below(static_cast<int>(items.size()));
            list.selectionSet(index, index);
            chosen += " " + items[index];
        }
        note(title + chosen + " OK");
        buttonOf(dialog, "OK").invoke();
    }

    std::shared_ptr<Dice> dice_;
    std::shared_ptr<std::vector<std::string>> log_;
    std::shared_ptr<bool> alive_;
    tk::Widget frame_;
    std::string timer_;
    std::map<std::string, int> tries_;
};

class RandomSession : public PanelTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        startedQuits_ = quits;
    }
    // Also when a session ends early: the responder's timer is stopped
    // before its window goes with every other.
    void TearDown() override {
        responder_.reset();
        tk::setFileChooser(nullptr);
        PanelTest::TearDown();
    }

    // Brings up a fresh editor, as a new start of the program would.
    void restart() {
        responder_.reset();
        PanelTest::TearDown();
        PanelTest::SetUp();
        responder_ = std::make_unique<Responder>(dice_, log_);
    }

    void installChooser() {
        auto dice = dice_;
        auto forced = forced_;
        auto log = log_;
        const std::string base = dir_.path();
        tk::setFileChooser([dice, forced, log, base](const tk::FileRequest& r) {
            std::string answer;
            if (!forced->empty()) {
                answer = forced->front();
                forced->pop_front();
            } else if (r.mode == tk::FileRequest::Mode::Open) {
                answer = dice->chance(80) ? base + "/chart.qob" : "";
            } else if (r.defaultExtension.find("eps") != std::string::npos ||
                       r.initialFile.find(".eps") != std::string::npos) {
                answer = dice->chance(80) ? base + "/chart.eps"
                                          : (dice->chance(50) ? "" : base + "/missing/x.eps");
            } else {
                const int roll = dice->below(10);
                answer = roll < 7 ? base + "/chart.qob"
                                  : roll < 9 ? "" : base + "/missing/x.qob";
            }
            log->push_back("    file dialog \"" + r.title + "\": \"" + answer + "\"");
            return answer;
        });
    }

    std::string treeLines() const {
        std::string out;
        for (const std::string& l : charts::showZevadOduda(cell, cell.get().chart)) out += l + "\n";
        return out;
    }

    // The windows of every chart of the tree.
    std::set<std::string> treeWindows() const {
        std::set<std::string> out;
        charts::forEachChart(cell.get().chart, [&](const ZevadOduda& c) {
            if (const SeqChart* s = c.asSeq()) out.insert(s->wnd.cwnd.path());
            if (const AndChart* a = c.asAnd()) out.insert(a->wnd.cwnd.path());
            if (const FeedbackChart* f = c.asFeedback()) out.insert(f->wnd.cwnd.path());
        });
        return out;
    }

    // The chart windows a user can see now.
    std::vector<std::string> shownChartWindows() const {
        std::vector<std::string> tops, out;
        toplevelsBelow(".", tops);
        for (const std::string& t : tops) {
            if (!holdsCanvas(t)) continue;
            if (tk::eval({"winfo", "ismapped", t}) == "1") out.push_back(t);
        }
        return out;
    }

    // The chart windows that are to be seen but are not yet as a user sees
    // them: not viewable, or showing a sequential chart without its default
    // state. A new chart's window draws its default state at its first
    // exposure, which a window manager brings some time after it has mapped
    // the window.
    std::vector<std::string> chartWindowsNotYetDrawn() const {
        std::set<std::string> out;
        charts::forEachChart(cell.get().chart, [&](const ZevadOduda& c) {
            const SeqChart* s = c.asSeq();
            if (!s) return;
            const std::string w = s->wnd.cwnd.path();
            if (!tk::exists(w) || tk::eval({"wm", "state", w}) != "normal") return;
            if (tk::eval({"winfo", "viewable", w}) != "1" || s->defstate.name.empty()) {
                out.insert(w);
            }
        });
        return {out.begin(), out.end()};
    }

    // Raises a chart window, as a click on its frame does, and waits until
    // it is on top: a window manager restacks it when it serves the
    // request, and the pointer warped onto the window before then lands on
    // the window still in front.
    static void raiseWindow(const std::string& window) {
        tk::exec({"raise", window});
        qobtest::pumpUntil(
            [&] {
                const std::vector<std::string> order =
                    tk::splitList(tk::eval({"wm", "stackorder", "."}));
                return !order.empty() && order.back() == window;
            },
            kWindowManagerMs);
    }

    // Maps chart windows that were made and not yet mapped and waits until
    // a user sees each drawn, then drops every new state that follows the
    // pointer. (A window still not drawn after the wait is reported by the
    // checks.)
    void settle() {
        std::vector<std::string> tops;
        toplevelsBelow(".", tops);
        for (const std::string& t : tops) {
            if (!holdsCanvas(t)) continue;
            if (tk::eval({"wm", "state", t}) == "normal" && tk::eval({"winfo", "ismapped", t}) != "1") {
                qobtest::mapWindow(t);
            }
        }
        qobtest::pump();
        qobtest::pumpUntil([&] { return chartWindowsNotYetDrawn().empty(); }, kWindowManagerMs);
        for (int round = 0; round < 3; ++round) {
            bool dropped = false;
            for (const std::string& t : shownChartWindows()) {
                const std::string c = canvasOf(t);
                if (tk::splitList(tk::eval({c, "find", "withtag", "newstate"})).empty()) continue;
                tk::Canvas canvas = Handle::widget(c, tk::Kind::Canvas, tk::HandleClass::Canvas);
                raiseWindow(t);
                const int x = 40 + dice_->below(420), y = 40 + dice_->below(320);
                log_->push_back("    drop the new state in " + t + " at " + std::to_string(x) + "," +
                                std::to_string(y));
                apptest::dropAt(canvas, x, y);
                dropped = true;
            }
            if (!dropped) break;
            qobtest::pump();
        }
    }

    // Texts of a canvas a user may click: states, labels, chart names,
    // variable and signal texts.
    static std::vector<std::string> clickableTexts(const std::string& canvas) {
        std::vector<std::string> out;
        for (const std::string& id : tk::splitList(tk::eval({canvas, "find", "all"}))) {
            if (tk::eval({canvas, "type", id}) != "text") continue;
            std::vector<std::string> b = tk::splitList(tk::eval({canvas, "bbox", id}));
            if (b.size() != 4) continue;
            out.push_back(id);
        }
        return out;
    }

    // Centre of an item in window coordinates.
    static std::pair<int, int> windowCentre(const std::string& canvas, const std::string& id) {
        std::vector<std::string> b = tk::splitList(tk::eval({canvas, "bbox", id}));
        const double cx = (tk::toDouble(b[0]) + tk::toDouble(b[2])) / 2;
        const double cy = (tk::toDouble(b[1]) + tk::toDouble(b[3])) / 2;
        const double ox = tk::toDouble(tk::eval({canvas, "canvasx", "0"}));
        const double oy = tk::toDouble(tk::eval({canvas, "canvasy", "0"}));
        return {static_cast<int>(cx - ox), static_cast<int>(cy - oy)};
    }

    // The posted menu, if any.
    static std::string postedMenu() {
        std::vector<std::string> todo{"."};
        while (!todo.empty()) {
            const std::string p = todo.back();
            todo.pop_back();
            for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", p}))) {
                todo.push_back(child);
                // Menu bars and their clones (paths with "#") are always mapped.
                if (child.find('#') != std::string::npos) continue;
                if (tk::eval({"winfo", "class", child}) == "Menu" &&
                    tk::eval({child, "cget", "-type"}) != "menubar" &&
                    tk::eval({"winfo", "ismapped", child}) == "1") {
                    return child;
                }
            }
        }
        return "";
    }

    // One random step; gives what it did.
    std::string step();
    // The checks after every step.
    void checkEditor(const std::string& what);
    // Save As, close the editor, open the file in a fresh one, save again.
    void saveCloseReopen();

    void describeFailure(unsigned seed, int index) {
        std::string recent;
        const size_t from = log_->size() > 60 ? log_->size() - 60 : 0;
        for (size_t i = from; i < log_->size(); ++i) recent += (*log_)[i] + "\n";
        ADD_FAILURE() << "seed " << seed << ", step " << index << "; the last steps:\n"
                      << recent << "the tree now: " << show(cell.get().chart);
    }

    qobtest::TempDir dir_;
    std::shared_ptr<Dice> dice_;
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::deque<std::string>> forced_ = std::make_shared<std::deque<std::string>>();
    std::unique_ptr<Responder> responder_;
    std::string stdout_, stderr_;
    int startedQuits_ = 0;
};

std::string RandomSession::step() {
    const bool noChart = cell.get().chart.isNoDec();
    const std::vector<std::string> windows = shownChartWindows();
    const int roll = dice_->below(100);

    // The panel's buttons, each taken while the roll is below its bound.
    struct ButtonStep {
        int below;
        const char* button;
    };
    static const ButtonStep kButtons[] = {{4, "New"},     {16, "AS"}, {30, "AT"}, {34, "DeComp"},
                                          {37, "Comp"},   {39, "FB"}, {42, "ALV"}};
    for (const ButtonStep& b : kButtons) {
        if (noChart || roll < b.below) {
            press(noChart ? "New" : b.button);
            return noChart ? "New" : b.button;
        }
    }
    if (roll < 44) {
        panelKey("<Control-m>");
        return "Check Syntax (Control-m)";
    }
    if (roll < 47) {
        if (dice_->chance(50)) {
            press("Save");
            return "Save";
        }
        chooseFromFileMenu("Save As");
        return "Save As";
    }
    if (roll < 49) {
        saveCloseReopen();
        return "save, close and open again";
    }
    if (roll < 51) {
        press("PPS");
        return "PPS";
    }
    if (roll < 52) {
        if (dice_->chance(50)) {
            panelKey("<Control-x>");
            return "Quit (Control-x)";
        }
        panel.invokeCloseBox();
        return "the panel's close box";
    }
    if (roll < 53) {
        press("Open");
        return "Open with a chart open";
    }
    if (windows.empty()) return "nothing (no window shown)";

    const std::string window = dice_->pick(windows);
    const std::string canvasPath = canvasOf(window);
    tk::Canvas canvas = Handle::widget(canvasPath, tk::Kind::Canvas, tk::HandleClass::Canvas);
    raiseWindow(window);
    if (roll < 60) {
        qobtest::forceFocus(canvasPath);
        return "focus " + window;
    }
    const std::vector<std::string> texts = clickableTexts(canvasPath);
    if (roll < 66 || texts.empty()) {
        // A band on the empty canvas, or a plain click.
        const int x = 20 + dice_->below(460), y = 20 + dice_->below(360);
        const int dx = dice_->below(120) - 60, dy = dice_->below(120) - 60;
        cwtest::drag(canvas, 1, {{x, y}, {x + dx, y + dy}});
        return "band in " + window + " from " + std::to_string(x) + "," + std::to_string(y) +
               " by " + std::to_string(dx) + "," + std::to_string(dy);
    }
    const std::string id = dice_->pick(texts);
    const std::string text = tk::eval({canvasPath, "itemcget", id, "-text"});
    auto [x, y] = windowCentre(canvasPath, id);
    const std::string where = " \"" + text + "\" in " + window;
    if (roll < 80) {
        const int dx = dice_->below(160) - 80, dy = dice_->below(160) - 80;
        const int tx = std::clamp(x + dx, 10, 490), ty = std::clamp(y + dy, 10, 390);
        cwtest::drag(canvas, 1, {{x, y}, {tx, ty}});
        return "drag" + where + " by " + std::to_string(tx - x) + "," + std::to_string(ty - y);
    }
    // Button 3 posts the item's menu (if it has one); an entry is chosen as
    // Tk's own release on it does: the menu is taken down, then the entry runs.
    cwtest::pointerTo(canvas, x, y);
    cwtest::press(canvas, 3, x, y);
    const std::string menu = postedMenu();
    if (menu.empty()) {
        cwtest::release(canvas, 3, x, y);
        return "button 3 on" + where + " (no menu)";
    }
    std::vector<int> entries;
    const int last = tk::toInt(tk::eval({menu, "index", "end"}));
    for (int i = 0; i <= last; ++i) {
        if (tk::eval({menu, "type", i}) != "command") continue;
        const std::string label = tk::eval({menu, "entrycget", i, "-label"});
        if (label == "Quit" && !dice_->chance(10)) continue;
        entries.push_back(i);
    }
    tk::exec({"tk::MenuUnpost", menu});
    qobtest::pump();
    if (entries.empty() || dice_->chance(5)) return "button 3 on" + where + ", menu dismissed";
    const int entry = dice_->pick(entries);
    const std::string label = tk::eval({menu, "entrycget", entry, "-label"});
    log_->push_back("  menu entry \"" + label + "\" on" + where);
    tk::exec({menu, "invoke", entry});
    return "menu \"" + label + "\" on" + where;
}

void RandomSession::checkEditor(const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(stderr_.find("Tk/Tcl: "), std::string::npos) << stderr_ << stdout_;
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_EQ(postedMenu(), "");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir_.file("pwned")));

    // Windows: every toplevel is the panel or a chart window of the tree, and
    // every chart of the tree has its window.
    const std::set<std::string> held = treeWindows();
    std::vector<std::string> tops;
    toplevelsBelow(".", tops);
    for (const std::string& t : tops) {
        if (t == panel.path()) continue;
        if (!holdsCanvas(t)) {
            ADD_FAILURE() << "a window left open: " << t << " \"" << tk::eval({"wm", "title", t})
                          << "\"";
            continue;
        }
        EXPECT_TRUE(held.count(t)) << "chart window " << t << " \"" << tk::eval({"wm", "title", t})
                                   << "\" holds no chart of the tree\n"
                                   << show(cell.get().chart);
    }
    for (const std::string& w : held) {
        EXPECT_TRUE(tk::exists(w)) << "the window " << w << " of a chart is gone";
    }
    if (!cell.get().chart.isNoDec()) {
        for (const std::string& t : shownChartWindows()) {
            EXPECT_TRUE(tk::splitList(tk::eval({canvasOf(t), "find", "withtag", "newstate"})).empty())
                << "a new state still follows the pointer in " << t;
        }
    }

    // The lines joining two states are numbered 1 to n (a flipped label moves
    // its line to the end of the list, so in any order).
    charts::forEachChart(cell.get().chart, [&](const ZevadOduda& c) {
        const SeqChart* seq = c.asSeq();
        if (!seq) return;
        std::map<std::pair<std::string, std::string>, std::vector<int>> numbers;
        for (const TransInfo& t : seq->trans) {
            if (t.fromstate.name == t.tostate.name) continue;
            auto key = std::minmax(t.fromstate.name, t.tostate.name);
            numbers[{key.first, key.second}].push_back(t.uid);
        }
        for (auto& [ends, uids] : numbers) {
            std::vector<int> want(uids.size());
            for (size_t k = 0; k < want.size(); ++k) want[k] = static_cast<int>(k) + 1;
            std::sort(uids.begin(), uids.end());
            EXPECT_EQ(uids, want) << "lines joining " << ends.first << " and " << ends.second
                                  << " in " << show(seq->name);
        }
    });

    for (const std::string& w : chartWindowsNotYetDrawn()) {
        ADD_FAILURE() << "the chart window " << w << " \"" << tk::eval({"wm", "title", w})
                      << "\" is not shown with its charts drawn " << kWindowManagerMs
                      << " ms after the step";
    }

    // The tree's chart-file lines read back to the same lines.
    if (!cell.get().chart.isNoDec()) {
        charts::Lines lines;
        try {
            lines = charts::showZevadOduda(cell, cell.get().chart);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the tree has no chart-file lines: " << e.what();
            return;
        }
        try {
            std::string text;
            for (const std::string& l : lines) text += l + "\n";
            std::istringstream in(text + "\n\n");
            charts::ChartRead read = charts::readZevadOduda(cell, app::readLines(in));
            EXPECT_EQ(withoutStateBoxes(charts::showZevadOduda(cell, read.chart)),
                      withoutStateBoxes(lines));
            for (const std::string& l : read.rest) EXPECT_EQ(l, "");
        } catch (const std::exception& e) {
            std::string text;
            for (const std::string& l : lines) text += l + "\n";
            ADD_FAILURE() << "the tree's lines do not read back: " << e.what() << "\n" << text;
        }
    }
}

void RandomSession::saveCloseReopen() {
    if (cell.get().chart.isNoDec()) return;
    // The chart is closed as a user closes it: "Close" in a state's menu in
    // the top chart's window. Button 3 on the state gives the state and its
    // chart the focus, a change: the menu is posted before the save, and its
    // "Close" then asks nothing.
    const Handle top = charts::getChartWnd(
        charts::getZevadOduda(cell, charts::getFirstSeqChartName(cell.get().chart))).cwnd;
    tk::Window topWindow = top;
    std::string menu = apptest::postStateMenu(cell, topWindow, "Rename");
    if (menu.empty()) menu = apptest::postStateMenu(cell, topWindow, "Open Decomposition");
    ASSERT_FALSE(menu.empty()) << "no state menu in " << top.path();

    const std::string file = dir_.file("reopened.qob");
    // The user goes to the panel to save. (A window manager may still be
    // about to give a chart window the focus, after the last step's dialog
    // went: that FocusIn would move the chart focus once the chart is saved.)
    qobtest::forceFocus(panel.path());
    forced_->push_back(file);
    chooseFromFileMenu("Save As");
    qobtest::pump();
    forced_->clear();
    ASSERT_TRUE(dialogs::compareSavedChart(cell))
        << "Save As did not save: "
        << firstDifference(show(cell.get().chart), show(cell.get().savedchart));
    const std::string lines = treeLines();
    const std::string saved = qobtest::readFile(file);
    ASSERT_EQ(saved, lines + "\n\n");

    log_->push_back("    close the chart in " + top.path() + " and open " + file);
    ASSERT_TRUE(apptest::chooseEntry(menu, "Close")) << "no Close in " << menu;
    qobtest::pump();
    ASSERT_TRUE(cell.get().chart.isNoDec()) << "Close left the chart open";
    std::vector<std::string> left;
    apptest::chartWindowsBelow(panel.path(), left);
    EXPECT_TRUE(left.empty()) << "Close left " << left.size() << " chart windows";
    // The user goes to the panel to open the file. (A chart window that
    // takes the keyboard focus later moves the chart focus, and with it the
    // chart counts as changed.)
    qobtest::forceFocus(panel.path());
    forced_->push_back(file);
    press("Open");
    forced_->clear();
    settle();
    ASSERT_FALSE(cell.get().chart.isNoDec()) << "the saved file did not open";
    EXPECT_EQ(firstDifference(treeLines(), lines), "") << "the opened tree differs from the saved one";
    EXPECT_TRUE(dialogs::compareSavedChart(cell))
        << firstDifference(show(cell.get().chart), show(cell.get().savedchart));
    press("Save");
    EXPECT_EQ(firstDifference(qobtest::readFile(file), saved), "")
        << "a second save wrote other bytes";
}

TEST_P(RandomSession, EditorHoldsTogether) {
    const unsigned seed = GetParam();
    const int steps = 250;
    dice_ = std::make_shared<Dice>(seed);
    responder_ = std::make_unique<Responder>(dice_, log_);
    installChooser();
    fs::remove("pwned");

    for (int i = 0; i < steps; ++i) {
        const int before = quits;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const size_t logAt = log_->size();
        log_->push_back("step " + std::to_string(i) + ":");
        std::string what;
        try {
            what = step();
            settle();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a step threw: " << e.what();
        }
        (*log_)[logAt] += " " + what;
        stdout_ = testing::internal::GetCapturedStdout();
        stderr_ = testing::internal::GetCapturedStderr();
        if (!stdout_.empty()) log_->push_back("    output: " + stdout_);
        if (quits != before) {
            // The editor quit: every window is gone; start it again.
            log_->push_back("    the editor quit");
            EXPECT_EQ(stderr_.find("Tk/Tcl: "), std::string::npos) << stderr_;
            restart();
            installChooser();
            continue;
        }
        checkEditor("seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + what);
        if (HasFailure()) {
            describeFailure(seed, i);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
