#include "symbols/SymbolReport.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "labels/ComParse.h"
#include "model/ADT.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace qob::symbols {

std::vector<std::string> getParseErrors(const std::vector<LabelPair>& labels) {
    std::vector<std::string> lines;
    lines.reserve(labels.size());
    for (const auto& pair : labels) {
        const std::string& label = pair.second;
        lines.push_back(labels::runParse(label).isOk() ? "" : "Parse Error in : " + label);
    }
    return lines;
}

std::vector<std::string> getDupeErrors(const Table& table) {
    std::unordered_set<std::string> later;
    std::vector<bool> ambiguous(table.size(), false);
    for (size_t i = table.size(); i-- > 0;) {
        ambiguous[i] = !later.insert(cleanUpComName(table[i].elname)).second;
    }
    std::vector<std::string> messages;
    for (size_t i = 0; i < table.size(); ++i) {
        if (ambiguous[i]) {
            messages.push_back("Ambiguous use of name " + quotedForm(table[i].elname) +
                               " for multiple items");
        }
    }
    return messages;
}

std::string getItemType(const TableItem& item) {
    return item.element == ElementType::Sig ? "Sig" : "Var";
}

std::string getNames(const TableItem& item) { return item.elname + "\n"; }
std::string getTypes(const TableItem& item) { return showElementType(item.element) + "\n"; }
std::string getVTypes(const TableItem& item) { return showValueType(item.etype) + "\n"; }

std::string getCns(const TableItem& item) {
    return item.element == ElementType::Sig ? " \n" : item.cname + "\n";
}

std::string getFvals(const std::vector<std::string>& fvals) {
    std::string line;
    for (const std::string& v : fvals) line += v + "  ";
    return line + " \n";
}

namespace {

// A Matches line, given the row that a (normal-form) name finds.
std::string matchesLine(const std::vector<Match>& matches,
                        const std::function<TableItem(const std::string&)>& rowNamed) {
    if (matches.empty()) return " \n";
    std::string line;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (i > 0) line += ", ";
        const std::string& name = matches[i].second;
        line += name + " (" + getItemType(rowNamed(cleanUpComName(name))) + ")";
    }
    return line + "\n";
}

template <class LineOf>
std::string column(const Table& items, LineOf lineOf) {
    std::string text;
    for (const TableItem& item : items) text += lineOf(item);
    return text;
}

}  // namespace

std::string getMatches(const std::vector<Match>& matches, const Table& table) {
    return matchesLine(matches, [&](const std::string& name) { return getTableItem2(table, name); });
}

std::string doDisplayName(const Table& items) { return column(items, getNames); }
std::string doDisplayType(const Table& items) { return column(items, getTypes); }
std::string doDisplayVType(const Table& items) { return column(items, getVTypes); }
std::string doDisplayCn(const Table& items) { return column(items, getCns); }

std::string doDisplayFvals(const Table& items) {
    return column(items, [](const TableItem& item) { return getFvals(item.fvals); });
}

std::string doDisplayMatches(const Table& items, const Table& table) {
    // The first row of each name, found once for all lines.
    std::unordered_map<std::string, const TableItem*> firstNamed;
    for (const TableItem& row : table) firstNamed.emplace(row.elname, &row);
    auto rowNamed = [&](const std::string& name) {
        auto it = firstNamed.find(name);
        return it == firstNamed.end() ? notFoundItem() : *it->second;
    };
    return column(items, [&](const TableItem& item) { return matchesLine(item.matches, rowNamed); });
}

std::string prettyPrintLHS(const std::vector<std::string>& lines, int flag) {
    if (lines.empty()) return flag == 1 ? "No errors found during parsing" : "";
    return prettyPrintRHS(lines);
}

std::string prettyPrintRHS(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<std::string> getVCSigs(const Table& items) {
    std::vector<std::string> names;
    for (const TableItem& item : items) {
        if (item.element == ElementType::Sig && item.etype != ValueType::NonVCS) {
            names.push_back(item.elname);
        }
    }
    return names;
}

void showSymbolTable(const Table& table, const std::vector<std::string>& errors,
                     const std::vector<std::string>& hints, const tk::Handle& parent) {
    tk::Cell<bool> closed(false);
    tk::Window window = tk::toplevel(parent);
    tk::Canvas canvas = tk::canvas(window, {{"-scrollregion", tk::List{{"0", "0", "600", "400"}}},
                                            {"-relief", "sunken"},
                                            {"-borderwidth", 1},
                                            {"-width", 600},
                                            {"-height", 400}});
    auto label = [&](const std::string& text) {
        return tk::label(window, {{"-text", text}, {"-justify", "left"}});
    };
    std::vector<tk::Handle> columns{
        label("Name\n" + doDisplayName(table)),
        label("Type\n" + doDisplayType(table)),
        label("Val Type\n" + doDisplayVType(table)),
        label("Chart Name\n" + doDisplayCn(table)),
        label("Free Values\n" + doDisplayFvals(table)),
        label("Matches\n" + doDisplayMatches(table, table)),
    };
    tk::Handle errorLabel = label(prettyPrintLHS(errors, 1));
    tk::Handle hintLabel = label(prettyPrintRHS(hints));
    hintLabel.configure({{"-foreground", "red"}});
    tk::Widget frame = tk::frame(window);

    // Placing each widget in the frame also raises it just above the frame,
    // so the canvas, placed last, lies below every label.
    const std::string in = frame.path();
    tk::grid(errorLabel, {{"-in", in}, {"-column", 0}, {"-row", 4}, {"-columnspan", 2}});
    tk::grid(hintLabel, {{"-in", in}, {"-column", 3}, {"-row", 4}, {"-columnspan", 2}});
    for (size_t i = 0; i < columns.size(); ++i) {
        tk::grid(columns[i], {{"-in", in}, {"-column", static_cast<int>(i)}, {"-row", 0}});
    }
    tk::grid(canvas, {{"-in", in},
                      {"-column", 0},
                      {"-row", 0},
                      {"-columnspan", 6},
                      {"-rowspan", 8},
                      {"-sticky", "nswe"}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}, {"-expand", 0}, {"-fill", "x"}, {"-fill", "y"}});
    window.title(kReportTitle);
    window.geometry("+75+75");

    // The close box takes the window away at once: a second report opened
    // from this one's wait runs its own wait inside it, and the first window
    // must not stay on screen until the second one closes.
    window.closeBox([closed, window] {
        closed.set(true);
        window.destroy();
    });
    tk::waitWhile([closed] { return closed.get(); }, window);
}

}  // namespace qob::symbols
