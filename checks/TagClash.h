// Names that collide in canvas tags.
//
// The items of a chart window's canvas carry tags built from names: a tag
// word followed directly by a state name or by the text form of a chart name
// (a sequential chart's own name; "AndC" or "FeedbackC" followed by the texts
// of the parts for a composite chart). The editor finds items by such tags,
// always by the exact tag, so a search for one state or chart selects every
// item whose tag is the same text, whoever it was built for: in a canvas
// holding the states Idle and movewithIdle, dragging Idle moves the items
// tagged "movewithIdle", which are all the items of the state movewithIdle.
//
// Two names clash when a tag search that the editor makes for one of them
// selects an item of the other, in one canvas. One canvas is one chart
// window: the chart drawn in it with its And parts, Feedback inner charts and
// decomposition masters; the sub-charts of a decomposition are drawn in
// windows of their own, so names only clash with the names of their own
// window. Names that are equal are not reported here: that is the duplicate
// name check's concern (and a state may bear the name of a chart, as the
// sub-chart of a decomposition bears the name of the state it refines; their
// tags never meet).
//
// Tags carried, by what they are built for (every item of a state or
// transition also carries the generic words "chart", "state", ..., which the
// name checks reserve):
//   a state:  its bare name, and "movewith", "text", "oval", "rectangle",
//             "outeroval", "outerrectangle" (its label and shapes), "tlabel"
//             (labels of its transitions), "from", "to" (lines from and to
//             it), "ifnewmovewith" (its loops), each followed by the name;
//   a chart:  "inchart" (every item of its states and transitions),
//             "chartname" (its name and local-variables texts),
//             "chartoutline" (its outline and And midline), "feedbackbox",
//             "feedbacktext" (a Feedback chart's box and text), each followed
//             by the chart name's text form.
// Tags searched, by what the search is made for:
//   a state:  its bare name (a new state's drop: addtag/dtag withtag the name;
//             the shape kind of a state: "type" of the name), "movewith" +
//             name (dragging the state moves the items of that exact tag),
//             "text" + name (the drop's itemconfig and bind, the raise of the
//             label after a decomposition), "oval" + name (the drop's bind),
//             "rectangle" + name (the raise after a decomposition);
//   a chart:  "inchart" + name (the outline layout's bbox of a chart's
//             contents and its move), "chartname" + name (the bbox of the
//             contents with the name texts, and their move).
// The words "tlabel", "from", "to", "ifnewmovewith", "outeroval",
// "outerrectangle", and the outline words after a chart name, are never
// searched (outline items are moved through their handles), but an item
// carrying them is still selected when another name's search asks for the
// same text: the drop of a state named "today" runs addtag withtag "today",
// which selects the lines tagged "to" + "day".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qob::checks {

// The tag words above.
extern const std::vector<std::string> stateTagWords;          // carried, "" the bare name
extern const std::vector<std::string> chartTagWords;          // carried
extern const std::vector<std::string> searchedStateTagWords;  // "" the bare name
extern const std::vector<std::string> searchedChartTagWords;

// The first of the state names, then of the chart names, that clashes with
// the state name `name` in one canvas; nothing when none does. The names are
// given as the tags hold them (a blank as "%20"): the state names and the
// chart names' text forms of every chart drawn in the canvas that holds (or
// will hold) the state. The name itself may be among them (as when a state is
// renamed): equal names are never reported.
std::optional<std::string> stateTagClash(const std::string& name,
                                         const std::vector<std::string>& stateNames,
                                         const std::vector<std::string>& chartNames);

// The same for a chart named `name` (its text form) drawn in that canvas.
std::optional<std::string> chartTagClash(const std::string& name,
                                         const std::vector<std::string>& stateNames,
                                         const std::vector<std::string>& chartNames);

// A pair of names of one canvas that clash, nothing when no pair does: the
// first name, in order (the states, then the charts), for which the editor
// makes a search that selects an item of another name, and that other name.
// Every clashing pair has such a name, as each pair clashes through a search
// made for one of its two names. Linear in the number of names.
std::optional<std::pair<std::string, std::string>> firstTagClash(
    const std::vector<std::string>& stateNames, const std::vector<std::string>& chartNames);

}  // namespace qob::checks
