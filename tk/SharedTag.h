// Bind tags shared by many widgets of one kind (the chart windows): each
// event pattern is bound on the tag once, and the handler that runs is the
// one the widget the event came to installed (through its member, see
// join). So a widget that goes takes no bindings of its own along: Tk walks
// every binding lookup table of the application for each dying window that
// has bindings of its own, and a thousand windows with their own bindings
// make closing them cost the square of their number.
//
//   const tk::SharedTag& tag = tk::SharedTag::named("QobChartWindow");
//   tag.join(window, window);   // the window's own events
//   tag.join(canvas, window);   // its canvas's events, after the canvas's own
//   tag.bind(window, "<Control-c>", [=] { close(window); });
//
// A handler installed for a member behaves as one bound on the member's path
// with Handle::bind: it replaces the member's handlers of the pattern unless
// additional, stops the later bind tags when asked (Tcl's break), gives an
// undo that removes exactly it, receives the %-fields asked for, and is
// reached under a routed sequence's twin (routeSequence). It is freed, with
// everything the tag knows of the member, when the member is destroyed.
//
// One tag holds the patterns of all its members, and Tk picks, among a tag's
// patterns, the most specific that matches an event: a member without a
// handler for that pattern then gets nothing, also where it has one for a
// less specific pattern. Members of one tag should bind such patterns alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tk/Tk.h"

namespace tk {

class SharedTag {
public:
    // The tag of that name (a Tcl bind tag: neither a widget path nor a
    // class name in use), made at first use.
    static const SharedTag& named(const std::string& name);

    const std::string& name() const { return name_; }

    // Puts the tag into the widget's bind tags right after the member's path
    // (the widget's own path for its own events; its toplevel's path for the
    // events a toplevel's bindings see at its widgets), so that the member's
    // handlers run where bindings on the member's path would. Events at the
    // widget go to the member's handlers. Joining again does nothing; nothing
    // for a placeholder or when the member's path is not among the widget's
    // bind tags. Gives whether the widget carries the tag.
    bool join(const Handle& widget, const Handle& member) const;
    // Whether events at the widget reach handlers of the tag.
    bool joined(const Handle& widget) const;

    // Binds a handler of the member, as Handle::bind does on its path. A
    // member that has not joined yet joins with itself.
    Undo bind(const Handle& member, const BindOptions& options, Handler handler) const;
    Undo bind(const Handle& member, const std::string& pattern, Action handler,
              bool additional = false) const;
    Undo bindXY(const Handle& member, const std::string& pattern, const std::string& fields,
                std::function<void(int, int)> handler, bool additional = false) const;
    // Binds a call of a Tcl procedure of the editor's own with the %-fields
    // and then the words, as Handle::bindProc does.
    Undo bindProc(const Handle& member, const std::string& pattern, const std::string& proc,
                  const std::string& fields, const std::vector<std::string>& words = {},
                  bool additional = false) const;

    // Number of members the tag holds handlers or widgets for (members that
    // went are forgotten).
    size_t members() const;

    // A handle's view: the member's bindings through this tag.
    class Member {
    public:
        Member(const SharedTag& tag, const Handle& member) : tag_(&tag), member_(member) {}
        Undo bind(const BindOptions& options, Handler handler) const {
            return tag_->bind(member_, options, std::move(handler));
        }
        Undo bind(const std::string& pattern, Action handler, bool additional = false) const {
            return tag_->bind(member_, pattern, std::move(handler), additional);
        }
        Undo bindXY(const std::string& pattern, const std::string& fields,
                    std::function<void(int, int)> handler, bool additional = false) const {
            return tag_->bindXY(member_, pattern, fields, std::move(handler), additional);
        }
        Undo bindProc(const std::string& pattern, const std::string& proc,
                      const std::string& fields, const std::vector<std::string>& words = {},
                      bool additional = false) const {
            return tag_->bindProc(member_, pattern, proc, fields, words, additional);
        }

    private:
        const SharedTag* tag_;
        Handle member_;
    };
    Member operator()(const Handle& member) const { return Member(*this, member); }

    SharedTag(const SharedTag&) = delete;
    SharedTag& operator=(const SharedTag&) = delete;

private:
    explicit SharedTag(std::string name, int index) : name_(std::move(name)), index_(index) {}
    std::string name_;
    int index_;
};

}  // namespace tk
