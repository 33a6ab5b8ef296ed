#include "charts/ChartFile.h"

#include "base/Text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>

#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "checks/Parse.h"
#include "checks/TagClash.h"
#include "tk/Canvas.h"
#include "base/Failure.h"

namespace qob::charts {

namespace {

// Block markers, each a whole line.
const std::string kSeq = "==Seq==";
const std::string kStates = "==States==";
const std::string kTransitions = "==Transitions==";
const std::string kLocalVariables = "==LocalVariables==";
const std::string kEndSeq = "==EOCSeq==";
const std::string kAnd = "==And==";
const std::string kAndSeparator = "=======";
const std::string kEndAnd = "==EOCAnd==";
const std::string kDec = "==Dec==";
const std::string kBy = "==by==";
const std::string kEndDec = "==EOCDec==";
const std::string kFeedback = "==Feedback==";
const std::string kSignals = "==signals==";
const std::string kEndFeedback = "==EOCFeedback==";
// The variable block of an older form of the file.
const std::string kOldVars = "==LVars==";
const std::string kOldVarsEnd = "==EOV==";

const std::string kCorrupted = "Corrupted File Format";

// Loop codes: the number a transition line carries for a loop's side.
constexpr int kLoopLeft = 10111;
constexpr int kLoopTop = 10222;
constexpr int kLoopRight = 10333;
constexpr int kLoopBottom = 10000;

// The characters at which the reader splits a line into words.
bool isFileSpace(char c) {
    return base::isAsciiSpace(static_cast<unsigned char>(c));
}

bool holdsFileSpace(const std::string& text) {
    for (char c : text) {
        if (isFileSpace(c)) return true;
    }
    return false;
}

// Whether the text is valid UTF-8 as base::decodeUtf8 reads it.
bool isUtf8(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return base::encodeUtf8(base::decodeUtf8(text)) == text;
        }
    }
    return true;
}

// A character that ends a line of the file when the file is read back.
bool breaksLine(char c) { return c == '\n' || c == '\r'; }

Lines splitWords(const std::string& line) {
    Lines words;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && isFileSpace(line[i])) ++i;
        if (i >= n) break;
        size_t start = i;
        while (i < n && !isFileSpace(line[i])) ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The texts from index `from` on, joined with nothing between them.
std::string runTogether(const Lines& texts, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < texts.size(); ++i) out += texts[i];
    return out;
}

// An integer word: any leading "+" and "-" signs, each "-" negating, then
// decimal digits only (none at all reads as 0). Nothing when a character
// after the signs is not a digit or the value does not fit an int.
std::optional<int> readIntWord(const std::string& word) {
    size_t i = 0;
    bool negative = false;
    for (; i < word.size() && (word[i] == '+' || word[i] == '-'); ++i) {
        if (word[i] == '-') negative = !negative;
    }
    const std::uint64_t limit = negative ? std::uint64_t(INT32_MAX) + 1 : INT32_MAX;
    std::uint64_t magnitude = 0;
    for (; i < word.size(); ++i) {
        char c = word[i];
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + std::uint64_t(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    if (negative) return static_cast<int>(-static_cast<std::int64_t>(magnitude));
    return static_cast<int>(magnitude);
}

// nullState of the name. The placeholder items of one blank state are shared
// by every state read (placeholders are equal to each other and never change),
// so a large file costs no item records.
State placeholderState(const std::string& name) {
    static const State blank = nullState("");
    State s = blank;
    s.name = name;
    return s;
}

// transInfo(), its placeholder items shared in the same way.
const TransInfo& defaultTransition() {
    static const TransInfo blank = transInfo();
    return blank;
}

// The window status and state type words, read exactly as the writer writes
// them.
std::optional<WindowStatus> readStatusWord(const std::string& word) {
    for (WindowStatus status : {WindowStatus::Visible, WindowStatus::Invisible}) {
        if (word == show(status)) return status;
    }
    return std::nullopt;
}

std::optional<StateType> readTypeWord(const std::string& word) {
    for (StateType type : {StateType::Atomic, StateType::Decomposed}) {
        if (word == show(type)) return type;
    }
    return std::nullopt;
}

bool withinDrawableRange(const Box& box) {
    for (int v : {box.x1, box.y1, box.x2, box.y2}) {
        if (v < -kMaxCoordinate || v > kMaxCoordinate) return false;
    }
    return true;
}

const std::string kOutOfRange = "coordinates must lie between -" +
                                std::to_string(kMaxCoordinate) + " and " +
                                std::to_string(kMaxCoordinate);

std::string boxWords(const Box& box) {
    return " " + std::to_string(box.x1) + " " + std::to_string(box.y1) + " " +
           std::to_string(box.x2) + " " + std::to_string(box.y2);
}

// The box the canvas reports for the shape drawn for a state read with its
// box (coordinates within kMaxCoordinate), which the writer saves. The shape
// is drawn over stateBBox, the box shrunk by one on every side; Tk puts its
// coordinates in order, makes it at least one pixel wide and high, and its
// one-pixel outline reaches one pixel beyond them. A box at least three
// pixels wide and high is drawn as read; a narrower or inverted one larger.
Box drawnOutline(const State& read) {
    const Box shape = stateBBox(read);
    auto span = [](int a, int b) {
        const int low = std::min(a, b);
        return std::make_pair(low - 1, std::max({a, b, low + 1}) + 1);
    };
    const auto [x1, x2] = span(shape.x1, shape.x2);
    const auto [y1, y2] = span(shape.y1, shape.y2);
    return Box{x1, y1, x2, y2};
}

// The box of the state's first shape item as its canvas reports it; a shape
// not drawn yet has no box.
Box measureState(const State& state) {
    const Handle& shape = state.drawobj.first();
    if (shape.isPlaceholder()) return Box{};
    return tk::bboxOf({shape});
}

// measureState of each state, the states of one canvas measured together.
std::vector<Box> measureStates(const StateList& states) {
    std::vector<Box> out(states.size());
    std::map<std::string, std::vector<size_t>> byCanvas;
    for (size_t i = 0; i < states.size(); ++i) {
        const Handle& shape = states[i].drawobj.first();
        if (!shape.isPlaceholder()) byCanvas[shape.path()].push_back(i);
    }
    for (const auto& [path, indexes] : byCanvas) {
        std::vector<std::vector<Handle>> groups;
        groups.reserve(indexes.size());
        for (size_t i : indexes) groups.push_back({states[i].drawobj.first()});
        const tk::Canvas canvas(Handle::widget(path, tk::Kind::Canvas, tk::HandleClass::Canvas));
        const std::vector<std::optional<Box>> boxes = canvas.bboxes(groups);
        for (size_t k = 0; k < indexes.size(); ++k) out[indexes[k]] = boxes[k].value_or(Box{});
    }
    return out;
}

std::string stateLine(const State& state, const Box& box) {
    return state.name + " " + show(state.stype) + boxWords(box);
}

// A file whose names collide in canvas tags (an older file may hold such a
// pair) still opens, so that the user can rename them; one debug line says
// which names collide.
void reportTagClash(const ZevadOduda& chart) {
    for (const CanvasNames& canvas : getCanvasNames(chart)) {
        if (auto clash = checks::firstTagClash(canvas.states, canvas.charts)) {
            printDebug("ZevadOduda: readZevadOduda: the names " + clash->first + " and " +
                       clash->second + " collide in canvas tags");
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Writer

class Writer {
public:
    Lines lines;

    void write(const ZevadOduda& chart, size_t level) {
        if (chart.isNoDec()) base::failWith("ZevadOduda: showZevadOduda: No chart to show");
        if (level > kMaxNesting) {
            refuse(chart, "", "blocks nested deeper than " + std::to_string(kMaxNesting) +
                                  " levels");
        }
        const std::string indent(4 * (level - 1), ' ');
        switch (chart.kind()) {
            case ZevadOduda::Kind::Seq: writeSeq(chart, indent); break;
            case ZevadOduda::Kind::And: {
                const AndChart& a = *chart.asAnd();
                lines.push_back(indent + kAnd);
                write(a.first, level + 1);
                lines.push_back(indent + kAndSeparator);
                write(a.second, level + 1);
                lines.push_back(indent + kEndAnd);
                break;
            }
            case ZevadOduda::Kind::Dec: {
                const DecChart& d = *chart.asDec();
                const std::string inner(4 * level, ' ');
                lines.push_back(indent + kDec);
                write(d.master, level + 1);
                if (d.master.kind() != ZevadOduda::Kind::Seq) {
                    refuse(chart, "master chart", "not a sequential chart");
                }
                lines.push_back(indent + kBy);
                std::unordered_set<std::string> refined;
                for (const Decomposition& pair : d.decs) {
                    checkStateName(chart, "refined state", pair.first.name);
                    if (!refined.insert(pair.first.name).second) {
                        refuse(chart, "refined state " + quotedForm(pair.first.name),
                               "refined twice in one decomposition");
                    }
                    lines.push_back(inner + pair.first.name);
                    write(pair.second, level + 1);
                }
                lines.push_back(indent + kEndDec);
                break;
            }
            case ZevadOduda::Kind::Feedback: {
                const FeedbackChart& f = *chart.asFeedback();
                lines.push_back(indent + kFeedback);
                write(f.inner, level + 1);
                for (char c : f.sigs) {
                    if (breaksLine(c)) refuse(chart, "signal list", "holds a line break");
                }
                lines.push_back(indent + kSignals);
                lines.push_back(std::string(4 * level, ' ') + f.sigs);
                lines.push_back(indent + kEndFeedback);
                break;
            }
            case ZevadOduda::Kind::NoDec: break;
        }
    }

private:
    std::unordered_set<std::string> stateNames_;
    std::unordered_set<std::string> chartNames_;

    [[noreturn]] static void refuse(const ZevadOduda& chart, const std::string& item,
                                    const std::string& reason) {
        std::string message =
            "ZevadOduda: showZevadOduda: Chart " + quotedForm(show(getChartName(chart)));
        if (!item.empty()) message += ", " + item;
        base::failWith(message + ": " + reason);
    }

    static void checkStateName(const ZevadOduda& chart, const std::string& what,
                               const std::string& name) {
        std::string problem = checks::checkName(name);
        if (!problem.empty()) refuse(chart, what + " " + quotedForm(name), problem);
    }

    void writeSeq(const ZevadOduda& chart, const std::string& indent) {
        const SeqChart& s = *chart.asSeq();
        const std::string name = show(s.name);
        std::string problem = checks::checkFileName(name);
        if (!problem.empty()) refuse(chart, "name", problem);
        if (!chartNames_.insert(name).second) {
            refuse(chart, "name", "another sequential chart has the same name");
        }
        checkStateName(chart, "default state", s.defstate.name);

        lines.push_back(indent + kSeq);
        lines.push_back(indent + name);
        lines.push_back(indent + s.defstate.name);
        lines.push_back(indent + show(s.wnd.status));
        lines.push_back(indent + kStates);
        const std::vector<Box> boxes = measureStates(s.states);
        for (size_t i = 0; i < s.states.size(); ++i) {
            const State& state = s.states[i];
            checkStateName(chart, "state", state.name);
            if (!stateNames_.insert(state.name).second) {
                refuse(chart, "state " + quotedForm(state.name),
                       "another state has the same name");
            }
            const Box& box = boxes[i];
            if (!withinDrawableRange(box)) {
                refuse(chart, "state " + quotedForm(state.name) + " with the box" + boxWords(box),
                       kOutOfRange);
            }
            lines.push_back(indent + stateLine(state, box));
        }
        lines.push_back(indent + kTransitions);
        for (const TransInfo& t : s.trans) {
            auto refuseTransition = [&](const std::string& reason) {
                refuse(chart,
                       "transition from " + quotedForm(t.fromstate.name) + " to " +
                           quotedForm(t.tostate.name) + " labelled " + quotedForm(t.com),
                       reason);
            };
            if (t.fromstate.name.empty() || t.tostate.name.empty() ||
                holdsFileSpace(t.fromstate.name) || holdsFileSpace(t.tostate.name)) {
                refuseTransition("a state name is empty or holds white space");
            }
            if (t.com.empty()) refuseTransition("the label is empty");
            for (char c : t.com) {
                if (c != ' ' && isFileSpace(c)) {
                    refuseTransition("the label holds a tab or a line break");
                }
            }
            lines.push_back(indent + showTransitionLine(t));
        }
        lines.push_back(indent + kLocalVariables);
        for (const LocalVar& v : s.lvars) {
            auto refuseVariable = [&](const std::string& reason) {
                refuse(chart, "local variable " + quotedForm(v.name), reason);
            };
            for (const std::string* text : {&v.name, &v.eq, &v.value}) {
                if (text->empty() || holdsFileSpace(*text)) {
                    refuseVariable("its name, \"=\" and value must each be one word");
                }
            }
            if (v.eq != "=") refuseVariable("its sign is not \"=\"");
            // The reader judges the line as a declaration typed in the dialog.
            const std::string line = showLocalVariableLine(v);
            checks::DeclarationSplit split = checks::splitDeclarations(line);
            if (!split.message.empty()) refuseVariable(split.message);
            if (split.vars != std::vector<LocalVar>{v}) {
                refuseVariable("it reads back as another declaration");
            }
            lines.push_back(indent + line);
        }
        lines.push_back(indent + kEndSeq);
    }
};

// ---------------------------------------------------------------------------
// Reader

[[noreturn]] void failEmptyAt(const std::string& marker) {
    base::failWith("ZevadOduda: checkForString: " + kCorrupted +
                 ": Unexpected empty list when checking for " + marker);
}

// A composite block whose parts are being read.
struct OpenBlock {
    ZevadOduda::Kind kind;
    // And: the second part is being read; Dec: the refined states are.
    bool second = false;
    // The first part of an And, the master of a Dec, the inner chart of a
    // Feedback.
    ZevadOduda first;
    std::vector<Decomposition> pairs;
    // Dec: the name of the state whose sub-chart is being read, and the
    // names of the states refined so far.
    std::string refined;
    std::unordered_set<std::string> refinedNames;
};

class Reader {
public:
    explicit Reader(const Lines& lines) : lines_(lines) {}

    ChartRead run() {
        for (;;) {
            std::optional<ZevadOduda> chart = openBlock();
            if (!chart) continue;
            if (closeBlocks(*chart)) {
                return ChartRead{std::move(*chart), Lines(lines_.begin() + pos_, lines_.end())};
            }
        }
    }

private:
    const Lines& lines_;
    size_t pos_ = 0;
    std::vector<OpenBlock> open_;
    std::unordered_set<std::string> stateNames_;
    std::unordered_set<std::string> chartNames_;

    bool atEnd() const { return pos_ >= lines_.size(); }

    // The failure of a block that cannot be read, showing the lines from
    // the block's first line on.
    [[noreturn]] void corrupted(size_t from) const {
        base::failWith("ZevadOduda: readZevadOduda: " + kCorrupted + " " + runTogether(lines_, from));
    }

    [[noreturn]] static void badName(const std::string& operation, const std::string& what,
                                     const std::string& name, const std::string& problem) {
        base::failWith("ZevadOduda: " + operation + ": " + kCorrupted + ": " + what + " " +
                     quotedForm(name) + ": " + problem);
    }

    // Reads the block at the current line. A sequential block is read whole
    // and given back; a composite block is opened (its parts follow) and
    // nothing is given.
    std::optional<ZevadOduda> openBlock() {
        if (atEnd()) corrupted(pos_);
        const std::string& line = lines_[pos_];
        const bool composite = line == kAnd || line == kDec || line == kFeedback;
        if (line != kSeq && !composite) corrupted(pos_);
        if (line == kDec && (pos_ + 1 >= lines_.size() || lines_[pos_ + 1] != kSeq)) {
            corrupted(pos_);
        }
        if (open_.size() >= kMaxNesting) {
            base::failWith("ZevadOduda: readZevadOduda: " + kCorrupted +
                         ": blocks nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        if (line == kSeq) return readSeq();
        OpenBlock block;
        block.kind = line == kAnd   ? ZevadOduda::Kind::And
                     : line == kDec ? ZevadOduda::Kind::Dec
                                    : ZevadOduda::Kind::Feedback;
        open_.push_back(std::move(block));
        ++pos_;
        return std::nullopt;
    }

    // Hands a finished chart to the blocks that wait for it, closing each
    // block that is complete. True when the top block is complete (its chart
    // is then in `chart`); false when a further part must be read.
    bool closeBlocks(ZevadOduda& chart) {
        while (!open_.empty()) {
            OpenBlock& block = open_.back();
            switch (block.kind) {
                case ZevadOduda::Kind::And:
                    if (!block.second) {
                        block.first = std::move(chart);
                        expect(kAndSeparator);
                        block.second = true;
                        return false;
                    }
                    expect(kEndAnd);
                    chart = And(chartWnd(), std::move(block.first), std::move(chart));
                    break;
                case ZevadOduda::Kind::Dec:
                    if (!block.second) {
                        block.first = std::move(chart);
                        expect(kBy);
                        block.second = true;
                    } else {
                        block.pairs.emplace_back(placeholderState(block.refined), std::move(chart));
                    }
                    if (atEnd()) {
                        base::failWith("ZevadOduda: readSlaveZevadOduda: " + kCorrupted + " ");
                    }
                    if (lines_[pos_] != kEndDec) {
                        block.refined = lines_[pos_];
                        std::string problem = checks::checkName(block.refined);
                        if (!problem.empty()) {
                            badName("readSlaveZevadOduda", "state name", block.refined, problem);
                        }
                        if (!block.refinedNames.insert(block.refined).second) {
                            badName("readSlaveZevadOduda", "state name", block.refined,
                                    "refined twice in one decomposition");
                        }
                        ++pos_;
                        return false;
                    }
                    expect(kEndDec);
                    chart = Dec(std::move(block.first), std::move(block.pairs));
                    break;
                case ZevadOduda::Kind::Feedback: {
                    block.first = std::move(chart);
                    expect(kSignals);
                    if (atEnd()) failEmptyAt(kEndFeedback);
                    std::string sigs = lines_[pos_++];
                    for (char c : sigs) {
                        if (breaksLine(c)) {
                            badName("readZevadOduda", "signal list", sigs, "holds a line break");
                        }
                    }
                    expect(kEndFeedback);
                    chart = Feedback(chartWnd(), std::move(block.first), std::move(sigs));
                    break;
                }
                case ZevadOduda::Kind::Seq:
                case ZevadOduda::Kind::NoDec: break;
            }
            open_.pop_back();
        }
        return true;
    }

    // Consumes the marker at the current line. An old variable block that
    // stands there is skipped, and the line after it stands for the marker.
    void expect(const std::string& marker) {
        if (atEnd()) failEmptyAt(marker);
        const std::string& line = lines_[pos_];
        if (line == marker) {
            ++pos_;
            return;
        }
        if (line == kOldVars || line == kOldVarsEnd) {
            skipOldVariableBlock();
            if (atEnd()) failEmptyAt(marker);
            ++pos_;
            return;
        }
        base::failWith("ZevadOduda: checkForString: " + kCorrupted +
                     ", when checking for string " + marker + " got string " +
                     runTogether(lines_, pos_));
    }

    // Drops lines up to and including the first "==EOV=="; an And separator
    // met before it stays.
    void skipOldVariableBlock() {
        while (!atEnd()) {
            const std::string& line = lines_[pos_];
            if (line == kAndSeparator) return;
            ++pos_;
            if (line == kOldVarsEnd) return;
        }
    }

    ZevadOduda readSeq() {
        const size_t start = pos_;
        if (lines_.size() - start - 1 < 3) corrupted(start);
        const std::string& name = lines_[start + 1];
        const std::string& defaultName = lines_[start + 2];
        const std::string& statusLine = lines_[start + 3];
        pos_ = start + 4;
        std::vector<State> states = readStates();
        std::vector<TransInfo> trans = readTransitions();
        std::vector<LocalVar> lvars = readLocalVariables();
        std::optional<WindowStatus> status = readStatusWord(statusLine);
        if (!status) corrupted(start);

        std::string problem = checks::checkFileName(name);
        if (!problem.empty()) badName("readZevadOduda", "chart name", name, problem);
        problem = checks::checkName(defaultName);
        if (!problem.empty()) badName("readZevadOduda", "default state name", defaultName, problem);
        if (!chartNames_.insert(name).second) {
            badName("readZevadOduda", "chart name", name, "used by two sequential charts");
        }
        for (const State& state : states) {
            if (!stateNames_.insert(state.name).second) {
                badName("readZevadOduda", "state name", state.name, "used by two states");
            }
        }

        ChartWnd wnd = chartWnd();
        wnd.status = *status;
        State defstate = placeholderState(defaultName);
        return Seq(readC(name), std::move(wnd), std::move(states), defstate, defstate,
                   std::move(trans), std::move(lvars));
    }

    // The lines of a section from the current line up to its end marker
    // (the markers in `skipped` left out); the current line becomes the end
    // marker. Fails when the lines end first.
    std::vector<size_t> section(const std::string& skipped, const std::string& end1,
                                const std::string& end2, const std::string& operation) {
        std::vector<size_t> found;
        size_t i = pos_;
        for (; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            if (line == end1 || line == end2) break;
            if (line != skipped) found.push_back(i);
        }
        if (i >= lines_.size()) base::failWith("ZevadOduda: " + operation + ": " + kCorrupted + " ");
        pos_ = i;
        return found;
    }

    // Parses the lines of a section, the last first, so that of several
    // malformed lines the last is reported.
    template <class T, class Parse>
    std::vector<T> parseSection(const std::vector<size_t>& at, Parse parse) {
        std::vector<T> items(at.size());
        for (size_t k = at.size(); k-- > 0;) items[k] = parse(lines_[at[k]]);
        return items;
    }

    // A box beyond the range the canvas draws, as read or as its shape is
    // drawn, could not be saved: such a line is refused like a malformed one.
    std::vector<State> readStates() {
        std::vector<size_t> at = section(kStates, kTransitions, kTransitions, "readStates");
        return parseSection<State>(at, [](const std::string& line) {
            State state = parseState(line);
            if (!withinDrawableRange(state.loc)) {
                badName("readStates", "state line", line, kOutOfRange);
            }
            const Box drawn = drawnOutline(state);
            if (!withinDrawableRange(drawn)) {
                badName("readStates", "state line", line,
                        "drawn with the box" + boxWords(drawn) + ": " + kOutOfRange);
            }
            return state;
        });
    }

    std::vector<TransInfo> readTransitions() {
        std::vector<size_t> at =
            section(kTransitions, kLocalVariables, kEndSeq, "readTransitions");
        return parseSection<TransInfo>(at, readTransition);
    }

    std::vector<LocalVar> readLocalVariables() {
        std::vector<size_t> at = section(kLocalVariables, kEndSeq, kEndSeq, "readLocalVariables");
        ++pos_;  // the end marker belongs to this section
        std::vector<std::vector<LocalVar>> perLine =
            parseSection<std::vector<LocalVar>>(at, readLocalVariable);
        std::vector<LocalVar> vars;
        for (std::vector<LocalVar>& line : perLine) {
            for (LocalVar& v : line) vars.push_back(std::move(v));
        }
        return vars;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Label encoding

std::string removeSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string replaceSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "%20") == 0) {
            out += ' ';
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Writer

Lines showZevadOduda(const EditorCell&, const ZevadOduda& chart) {
    Writer writer;
    writer.write(chart, 1);
    return std::move(writer.lines);
}

std::string showStateLine(const State& state) { return stateLine(state, measureState(state)); }

std::string showTransitionLine(const TransInfo& t) {
    int number = t.uid;
    switch (t.ttextpos) {
        case Orientation::LeftofLp: number = kLoopLeft; break;
        case Orientation::Top: number = kLoopTop; break;
        case Orientation::RightofLp: number = kLoopRight; break;
        case Orientation::Bottom: number = kLoopBottom; break;
        default: break;
    }
    return t.fromstate.name + " " + t.tostate.name + " " + removeSpaces(t.com) + " " +
           std::to_string(number) + " " + show(t.ttextpos);
}

std::string showLocalVariableLine(const LocalVar& v) {
    return v.name + " " + v.eq + " " + v.value;
}

// ---------------------------------------------------------------------------
// Reader

ChartRead readZevadOduda(const EditorCell&, const Lines& lines) {
    // Tk shows and tags every name as the characters its UTF-8 bytes encode,
    // taking a byte that is not part of valid UTF-8 as the character of its
    // value (a file written in Latin-1). The names read are those texts.
    std::optional<ChartRead> read;
    for (size_t i = 0; i < lines.size() && !read; ++i) {
        if (isUtf8(lines[i])) continue;
        Lines asShown(lines.begin(), lines.end());
        for (size_t k = i; k < asShown.size(); ++k) {
            if (!isUtf8(asShown[k])) asShown[k] = base::encodeUtf8(base::decodeUtf8(asShown[k]));
        }
        read = Reader(asShown).run();
    }
    if (!read) read = Reader(lines).run();
    reportTagClash(read->chart);
    return std::move(*read);
}

State parseState(const std::string& line) {
    const Lines words = splitWords(line);
    auto corrupted = [&]() -> State {
        base::failWith("ZevadOduda: parseState: " + kCorrupted + runTogether(words));
    };
    if (words.size() != 6) return corrupted();
    std::optional<StateType> type = readTypeWord(words[1]);
    std::optional<int> box[4];
    for (int i = 0; i < 4; ++i) box[i] = readIntWord(words[2 + i]);
    if (!type || !box[0] || !box[1] || !box[2] || !box[3]) return corrupted();
    std::string problem = checks::checkName(words[0]);
    if (!problem.empty()) {
        base::failWith("ZevadOduda: parseState: " + kCorrupted + ": state name " +
                     quotedForm(words[0]) + ": " + problem);
    }
    return setStateLoc(Box{*box[0], *box[1], *box[2], *box[3]},
                       setStateType(*type, placeholderState(words[0])));
}

TransInfo readTransition(const std::string& line) {
    const Lines words = splitWords(line);
    std::optional<int> uid;
    if (words.size() == 4 || words.size() == 5) uid = readIntWord(words[3]);
    if (!uid) {
        base::failWith("ZevadOduda: readTransition: " + kCorrupted + " " + runTogether(words));
    }
    TransInfo t = defaultTransition();
    t.fromstate = placeholderState(words[0]);
    t.tostate = placeholderState(words[1]);
    t.com = replaceSpaces(words[2]);
    t.uid = *uid;
    if (words.size() == 5) t.ttextpos = parseOrientation(words[4]);
    return t;
}

std::vector<LocalVar> readLocalVariable(const std::string& line) {
    checks::DeclarationSplit split = checks::splitDeclarations(line);
    if (!split.message.empty()) {
        base::failWith("ZevadOduda: readLocalVariable: " + kCorrupted + " " +
                       runTogether(splitWords(line)));
    }
    return std::move(split.vars);
}

Orientation parseOrientation(const std::string& word) {
    if (word == "RightofLn") return Orientation::RightofLn;
    if (word == "LeftofLp") return Orientation::LeftofLp;
    if (word == "RightofLp") return Orientation::RightofLp;
    if (word == "Top") return Orientation::Top;
    if (word == "Bottom") return Orientation::Bottom;
    return Orientation::LeftofLn;
}

}  // namespace qob::charts
