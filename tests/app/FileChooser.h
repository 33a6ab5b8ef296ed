// A file chooser for tests: answers the editor's file dialogs with the
// queued answers, in order, and keeps the requests it was asked. With no
// answer left it answers "" (a cancel) and counts the request as unexpected.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tk/Dialog.h"

namespace apptest {

class ScriptedChooser {
public:
    ScriptedChooser() : state_(std::make_shared<State>()) {
        std::shared_ptr<State> state = state_;
        tk::setFileChooser([state](const tk::FileRequest& request) {
            state->requests.push_back(request);
            if (state->answers.empty()) {
                ++state->unexpected;
                return std::string();
            }
            std::string answer = state->answers.front();
            state->answers.pop_front();
            return answer;
        });
    }
    ~ScriptedChooser() { tk::setFileChooser(nullptr); }
    ScriptedChooser(const ScriptedChooser&) = delete;
    ScriptedChooser& operator=(const ScriptedChooser&) = delete;

    // Queues the answer of the next request ("" cancels).
    void answer(const std::string& path) { state_->answers.push_back(path); }
    const std::vector<tk::FileRequest>& requests() const { return state_->requests; }
    int unexpected() const { return state_->unexpected; }
    size_t pending() const { return state_->answers.size(); }

private:
    struct State {
        std::deque<std::string> answers;
        std::vector<tk::FileRequest> requests;
        int unexpected = 0;
    };
    std::shared_ptr<State> state_;
};

// A request of a save dialog, as text to compare: title, proposed name, the
// one file type offered with its extensions, and the default extension.
inline std::string describeSaveRequest(const tk::FileRequest& r) {
    std::string out = r.mode == tk::FileRequest::Mode::Save ? "save" : "open";
    out += " \"" + r.title + "\" \"" + r.initialFile + "\"";
    for (const tk::FileType& t : r.types) {
        out += " {" + t.name;
        for (const std::string& e : t.extensions) out += " " + e;
        out += "}";
    }
    return out + " " + r.defaultExtension;
}

}  // namespace apptest
