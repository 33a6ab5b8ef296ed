// Outline items, their lookup and their colours (focus and printing).
#include "outlines/ChartBounds.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "charts/ChartFile.h"
#include "charts/ChartWalk.h"
#include "outlines/Bindings.h"
#include "outlines/ItemOps.h"
#include "tk/Canvas.h"

namespace qob::outlines {

using base::failWith;

// ---------------------------------------------------------------------------
// Outline items

namespace {

const std::string kFont = "Helvetica";

Handle createRectangle(const tk::Canvas& canvas, const std::string& colour,
                       const std::vector<std::string>& tags) {
    return canvas.rectangle({0, 0, 1200, 960}, {{"-outline", colour}, {"-width", cboarderwidth}},
                            tags);
}

// The stippled midline of an And outline. Tk refuses the line when the
// stipple bitmap cannot be read (after reporting why); the line is then drawn
// plain, so the outline keeps its midline.
Handle createMidline(const tk::Canvas& canvas, const std::vector<std::string>& tags) {
    tk::Options options{{"-fill", "red"}, {"-width", cboarderwidth}};
    tk::Options stippled = options;
    stippled.emplace_back("-stipple", bmpdir + "stipple.xbm");
    Handle line = canvas.line({0, 0, 1, 0}, stippled, tags);
    if (line.itemId() != 0) return line;
    return canvas.line({0, 0, 1, 0}, options, tags);
}

}  // namespace

ChartBound createChartBound(const EditorCell&, const Handle& canvasHandle, const ChartName& name,
                            const std::string& feedbackText) {
    const tk::Canvas canvas(canvasHandle);
    const std::string n = show(name);
    switch (name.kind()) {
        case ChartName::Kind::SeqC: {
            const std::vector<std::string> labelTags{"chartlabel", "chartname" + n};
            Handle lvars = canvas.text(5, 5, {{"-anchor", "ne"}, {"-font", kFont}}, labelTags);
            Handle text = canvas.text(
                5, 5, {{"-text", charts::replaceSpaces(n)}, {"-anchor", "nw"}, {"-font", kFont}},
                labelTags);
            Handle rect = createRectangle(canvas, "red", {"chartoutline" + n, "chartoutline"});
            return SeqBound(text, lvars, rect);
        }
        case ChartName::Kind::AndC: {
            const std::vector<std::string> tags{"chartoutline" + n, "chartoutline"};
            Handle rect = createRectangle(canvas, outoffocuscolor, tags);
            Handle midline = createMidline(canvas, tags);
            return AndBound(midline, rect);
        }
        case ChartName::Kind::FeedbackC: {
            Handle rect = createRectangle(canvas, outoffocuscolor, {"chartoutline" + n, "chartoutline"});
            Handle box = createRectangle(canvas, outoffocuscolor, {"feedbackbox", "feedbackbox" + n});
            Handle text = canvas.text(5, 5, {{"-text", feedbackText}, {"-anchor", "n"}, {"-font", kFont}},
                                      {"feedbacktext", "feedbacktext" + n});
            return FeedbackB(text, box, rect);
        }
        case ChartName::Kind::DecC:
            break;
    }
    failWith("ChartBounds: createChartBound: A decomposition has no outline of its own: " + n);
}

void deleteChartBound(const ChartBound& bound) {
    if (bound.kind() != ChartBound::Kind::FeedbackB) {
        std::cout << "error: ChartBounds: deleteChartBound called with non-Feedback bound. "
                     "Could be implemented, but isn't."
                  << std::endl;
        return;
    }
    getBoundBox(bound).destroy();
    getFBBox(bound).destroy();
    bound.field(0).destroy();
}

Handle getBoundBox(const ChartBound& bound) {
    switch (bound.kind()) {
        case ChartBound::Kind::SeqBound: return bound.field(2);
        case ChartBound::Kind::AndBound: return bound.field(1);
        case ChartBound::Kind::FeedbackB: return bound.field(2);
        case ChartBound::Kind::Undef: break;
    }
    return nullCRect();
}

Handle getMidline(const ChartBound& bound) {
    if (bound.kind() == ChartBound::Kind::AndBound) return bound.field(0);
    return nullCLine();
}

Handle getFBBox(const ChartBound& bound) {
    if (bound.kind() == ChartBound::Kind::FeedbackB) return bound.field(1);
    return nullCRect();
}

// ---------------------------------------------------------------------------
// Colours of outline items
//
// The colour each outline item was last given is kept here, so that the
// focus colouring, which runs after every layout of every window and covers
// the whole tree, asks Tk only for the items whose colour changes. Every
// colour given to an outline item goes through paint().

namespace {

struct Colours {
    struct Given {
        std::string tag;          // the item's
        std::string colour;       // its outline, or the fill of a midline
        unsigned long walk = 0;   // the last whole colouring that met it
    };
    // Hash of the item's tag -> the colour last given. Two items whose tags
    // hash alike take turns in one entry.
    std::unordered_map<std::size_t, Given> given;
    // Whole colourings so far; the items the last one met.
    unsigned long walks = 0;
    std::size_t met = 0;
    // The tree version and colour of the last whole focus colouring, and
    // whether a colour was given since by anything else.
    std::weak_ptr<const void> colouredVersion;
    std::string colouredWith;
    bool paintedSince = true;
};

Colours& colours() {
    static Colours state;
    return state;
}

// Gives the item the colour (the option is "-outline" or "-fill"), unless
// it has it already. A whole colouring passes its number as walk.
void paint(const Handle& item, const std::string& option, const std::string& colour,
           unsigned long walk = 0) {
    if (item.isPlaceholder()) return;
    Colours& state = colours();
    Colours::Given& given = state.given[item.hash()];
    if (given.walk == 0 || given.colour != colour || given.tag != item.tag()) {
        items::setOption(item, option, colour);
        given.tag = item.tag();
        given.colour = colour;
    }
    if (walk != 0) {
        given.walk = walk;
        ++state.met;
    } else {
        given.walk = std::max(given.walk, 1UL);
        state.paintedSince = true;
    }
}

// setBoundColour, within a whole colouring when walk is not 0.
void paintBound(const ChartBound& bound, const std::string& colour, unsigned long walk) {
    switch (bound.kind()) {
        case ChartBound::Kind::SeqBound:
            paint(getBoundBox(bound), "-outline", colour, walk);
            break;
        case ChartBound::Kind::AndBound:
            paint(getBoundBox(bound), "-outline", colour, walk);
            paint(getMidline(bound), "-fill", colour, walk);
            break;
        case ChartBound::Kind::FeedbackB:
            paint(getBoundBox(bound), "-outline", colour, walk);
            paint(getFBBox(bound), "-outline", colour, walk);
            break;
        case ChartBound::Kind::Undef:
            break;
    }
}

// The focus colours' one rule: the outline of a window record that carries
// the focus flag is red, any other takes the colour it is offered. Within a
// whole colouring when walk is not 0. True when the record has the focus.
bool paintByFocus(const ChartWnd& wnd, const std::string& offered, unsigned long walk) {
    paintBound(wnd.boundbox, wnd.infocus ? infocuscolor : offered, walk);
    return wnd.infocus;
}

}  // namespace

// ---------------------------------------------------------------------------
// Lookup and focus colours

ChartBound getBound(const ZevadOduda& chart) {
    if (const SeqChart* s = chart.asSeq()) return s->wnd.boundbox;
    if (const AndChart* a = chart.asAnd()) return a->wnd.boundbox;
    if (const FeedbackChart* f = chart.asFeedback()) return f->wnd.boundbox;
    if (const DecChart* d = chart.asDec()) return getBound(d->master);
    return Undef();
}

Area getArea(const EditorCell&, const ChartBound& bound) {
    switch (bound.kind()) {
        case ChartBound::Kind::SeqBound:
        case ChartBound::Kind::AndBound:
            return items::boxOf({getBoundBox(bound)});
        case ChartBound::Kind::FeedbackB:
            return items::boxOf({getFBBox(bound), getBoundBox(bound)});
        case ChartBound::Kind::Undef:
            break;
    }
    failWith("ChartBounds: getArea: No area associated with the ChartBound Undef.");
}

void searchCurrentCharts(std::vector<ZevadOduda> work,
                         const std::function<void(const ZevadOduda&)>& attempt) {
    std::deque<ZevadOduda> list(work.begin(), work.end());
    while (!list.empty()) {
        ZevadOduda chart = std::move(list.front());
        list.pop_front();
        const DecChart* dec = chart.asDec();
        try {
            attempt(dec ? dec->master : chart);
            return;
        } catch (const base::UserError&) {
        }
        if (const AndChart* a = chart.asAnd()) {
            list.push_front(a->second);
            list.push_front(a->first);
        } else if (const FeedbackChart* f = chart.asFeedback()) {
            list.push_front(f->inner);
        } else if (dec) {
            for (auto it = dec->decs.rbegin(); it != dec->decs.rend(); ++it) {
                list.push_front(it->second);
            }
        }
    }
    failWith("ChartBounds: applyToCurrentChartUntil: No such chart. Empty list");
}

void updateLocalVarsText(const EditorCell& cell, const ZevadOduda& chart, const std::string& text) {
    if (const SeqChart* s = chart.asSeq()) {
        const ChartBound& bound = s->wnd.boundbox;
        if (bound.kind() == ChartBound::Kind::SeqBound) items::setOption(bound.field(1), "-text", text);
        return;
    }
    if (const DecChart* d = chart.asDec()) {
        updateLocalVarsText(cell, d->master, text);
        return;
    }
    failWith("Can only add local variables to a sequential chart");
}

void setBoundColour(const EditorCell&, const ChartBound& bound, const std::string& colour) {
    paintBound(bound, colour, 0);
}

bool colourBoundByFocus(const EditorCell&, const ZevadOduda& chart, const std::string& colour) {
    return paintByFocus(charts::getChartWnd(chart), colour, 0);
}

void redrawBoundFocus(const EditorCell&, const std::string& colour, const ZevadOduda& chart) {
    // The same tree coloured the same way, with no other colour given since,
    // has every outline in its colour already.
    Colours& state = colours();
    const std::shared_ptr<const void> version = chart.version().lock();
    if (version && !state.paintedSince && state.colouredWith == colour &&
        state.colouredVersion.lock() == version) {
        return;
    }
    // The colour each node on the path from the chart down is offered: the
    // parts of an And or Feedback chart white, sub-charts (in windows of
    // their own) grey, a decomposition's master what the decomposition got.
    const unsigned long walk = ++state.walks;
    state.met = 0;
    std::vector<const std::string*> offered;
    charts::walkChartTree(
        chart,
        [&](const ZevadOduda& node, const charts::NodeContext& context) {
            const std::string* mine = &colour;
            switch (context.role) {
                case charts::NodeRole::Top: break;
                case charts::NodeRole::Master: mine = offered.back(); break;
                case charts::NodeRole::SubChart: mine = &outoffocuscolor; break;
                default: mine = &backgroundcolor; break;
            }
            if (node.asSeq() || node.asAnd() || node.asFeedback()) {
                const ChartWnd& wnd = node.asSeq()       ? node.asSeq()->wnd
                                      : node.asAnd()     ? node.asAnd()->wnd
                                                         : node.asFeedback()->wnd;
                paintByFocus(wnd, node.asSeq() ? *mine : outoffocuscolor, walk);
            }
            offered.push_back(mine);
        },
        [&](const ZevadOduda&, const charts::NodeContext&) { offered.pop_back(); });
    // The items of charts that are gone are forgotten once they are as many
    // as those still coloured.
    if (state.given.size() > 2 * state.met + 64) {
        for (auto it = state.given.begin(); it != state.given.end();) {
            it = it->second.walk == walk ? std::next(it) : state.given.erase(it);
        }
    }
    state.colouredVersion = version;
    state.colouredWith = colour;
    state.paintedSince = false;
}

ChartBound hideBound(const ChartBound& bound) {
    Handle rect = getBoundBox(bound);
    if (rect.isPlaceholder()) return bound;
    paint(rect, "-outline", backgroundcolor);
    items::lowerItem(rect);
    return bound;
}

ZevadOduda andZevadOdudaBound(const ZevadOduda& chart) {
    if (chart.asSeq() || chart.asAnd() || chart.asDec()) hideBound(getBound(chart));
    return chart;
}

// ---------------------------------------------------------------------------
// Print colours

void colorBoundsforPrinting(const std::string& sequentialColour, const std::string& andColour,
                            const ZevadOduda& chart) {
    // The (sequential, And) colours each node on the path is printed with:
    // parts of an And or Feedback chart white and grey, sub-charts as if
    // printed themselves, a decomposition's master as the decomposition.
    using Colours = std::pair<std::string, std::string>;
    std::vector<Colours> offered;
    charts::walkChartTree(
        chart,
        [&](const ZevadOduda& node, const charts::NodeContext& context) {
            Colours mine;
            switch (context.role) {
                case charts::NodeRole::Top: mine = {sequentialColour, andColour}; break;
                case charts::NodeRole::Master: mine = offered.back(); break;
                case charts::NodeRole::SubChart: mine = {printboundcolor, printboundcolor}; break;
                default: mine = {backgroundcolor, outoffocuscolor}; break;
            }
            const ChartBound bound = getBound(node);
            if (node.asSeq()) {
                paint(getBoundBox(bound), "-outline", mine.first);
            } else if (node.asAnd()) {
                paint(getBoundBox(bound), "-outline", mine.second);
                paint(getMidline(bound), "-fill", printboundcolor);
            } else if (node.asFeedback()) {
                paint(getBoundBox(bound), "-outline", printboundcolor);
                paint(getFBBox(bound), "-outline", printboundcolor);
            }
            offered.push_back(std::move(mine));
        },
        [&](const ZevadOduda&, const charts::NodeContext&) { offered.pop_back(); });
}

}  // namespace qob::outlines
