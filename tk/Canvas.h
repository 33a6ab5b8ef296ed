// Canvases and their items.
//
// Items are created with their full tag list (the layer puts the item's own
// unique tag in front) and later found by exact tag or addressed by handle
// (item id). A tag argument is always one exact tag: a tag holding "&&",
// "||", "^", "!" or a parenthesis, which Tk would read as a tag expression,
// is refused with a failure (base::UserError) naming it. "all" and
// "current" keep Tk's meaning.
//   tk::Canvas c = tk::canvas(window, {{"-width", 500}, {"-height", 400}});
//   tk::Handle box = c.rectangle({0, 0, 100, 40}, {{"-outline", "grey"}}, {"chartoutline"});
//   tk::Box b = c.bbox({"chartoutline" + name, "feedbackbox" + name});
//   c.move("movewith" + name, dx, dy);
//   c.bindXY("tlabel" + name, "<ButtonRelease-1>", "xy", [=](int x, int y) { ... });
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tk/Tk.h"
#include "tk/Widgets.h"

namespace tk {

class Canvas : public Widget {
public:
    Canvas() = default;
    Canvas(const Handle& h) : Widget(h) {}

    // New items; tags as one list word.
    Handle rectangle(const std::vector<double>& coords, const Options& options = {},
                     const std::vector<std::string>& tags = {}) const;
    Handle oval(const std::vector<double>& coords, const Options& options = {},
                const std::vector<std::string>& tags = {}) const;
    Handle line(const std::vector<double>& coords, const Options& options = {},
                const std::vector<std::string>& tags = {}) const;
    Handle text(double x, double y, const Options& options = {},
                const std::vector<std::string>& tags = {}) const;
    Handle create(Kind kind, const std::vector<double>& coords, const Options& options = {},
                  const std::vector<std::string>& tags = {}) const;

    // The items carrying a tag, lowest first, as handles equal to the ones
    // their creation gave.
    std::vector<Handle> find(const std::string& tag) const;
    // The lowest item carrying the tag; a placeholder when there is none.
    Handle first(const std::string& tag) const;
    // Ids of the items carrying a tag, lowest first.
    std::vector<long> ids(const std::string& tag) const;
    // Tags of an item, its own unique tag first.
    std::vector<std::string> gettags(const Handle& item) const;

    // Bounding box of every item carrying any of the tags; (0,0,0,0) when
    // none does.
    Box bbox(const std::vector<std::string>& tags) const;
    // The same, or nothing when no item carries any of the tags.
    std::optional<Box> bboxIfAny(const std::vector<std::string>& tags) const;
    Box bbox(const Handle& item) const;

    // Moves the items of one tag, or one item, by (dx, dy).
    void move(const std::string& tag, double dx, double dy) const;
    void move(const Handle& item, double dx, double dy) const;
    // raise / lower in the display list; with a second tag, just above
    // (below) the items carrying it.
    void raise(const std::string& tag) const;
    void raise(const std::string& tag, const std::string& aboveTag) const;
    void raise(const Handle& item) const;
    void lower(const std::string& tag) const;
    void lower(const std::string& tag, const std::string& belowTag) const;
    void lower(const Handle& item) const;

    // Coordinates of an item, or of the lowest item carrying a tag.
    std::vector<double> coords(const Handle& item) const;
    std::vector<double> coords(const std::string& tag) const;
    // Sets an item's coordinates (the items of a tag: each of them).
    void setCoords(const Handle& item, const std::vector<double>& coords) const;
    void setCoords(const std::string& tag, const std::vector<double>& coords) const;

    // itemconfigure and itemcget by tag (for one item: Handle::configure).
    void itemconfigure(const std::string& tag, const Options& options) const;
    std::string itemcget(const std::string& tag, const std::string& option) const;
    // addtag newTag withtag tag; dtag tag tagToDelete.
    void addtag(const std::string& newTag, const std::string& withTag) const;
    void dtag(const std::string& tag, const std::string& tagToDelete) const;

    // Deletes one item, or every item carrying the tag, and frees their
    // handlers.
    void remove(const Handle& item) const;
    void remove(const std::string& tag) const;

    // Requests on many items in one evaluation, the items addressed by id
    // (placeholders and items of other canvases are left out):
    // the box of each group of items (Tk's bbox of the group), nothing for a
    // group none of whose items shows a box;
    std::vector<std::optional<Box>> bboxes(const std::vector<std::vector<Handle>>& groups) const;
    // each item set to its coordinates;
    void setCoordsEach(const std::vector<std::pair<Handle, std::vector<double>>>& items) const;
    // each item moved by its offsets.
    struct Offset {
        Handle item;
        double dx = 0, dy = 0;
    };
    void moveEach(const std::vector<Offset>& moves) const;
    // Canvas coordinates of a window coordinate (after scrolling).
    double canvasx(int x) const;
    double canvasy(int y) const;
    // scan mark / scan dragto (gain 10 is Tk's default).
    void scanMark(int x, int y) const;
    void scanDragto(int x, int y, int gain = 10) const;

    // Bindings on every item carrying a tag (now or later). The handlers
    // belong to the canvas.
    using Handle::bind;
    using Handle::bindProc;
    using Handle::bindXY;
    Undo bind(const std::string& tag, const BindOptions& options, Handler handler) const;
    Undo bind(const std::string& tag, const std::string& pattern, Action handler,
              bool additional = false) const;
    Undo bindXY(const std::string& tag, const std::string& pattern, const std::string& fields,
                std::function<void(int, int)> handler, bool additional = false) const;
    Undo bindProc(const std::string& tag, const std::string& pattern, const std::string& proc,
                  const std::string& fields, const std::vector<std::string>& words = {},
                  bool additional = false) const;

};

// A new canvas as a child of parent.
Canvas canvas(const Parent& parent, const Options& options = {});

}  // namespace tk
