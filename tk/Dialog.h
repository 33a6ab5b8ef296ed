// The modal dialog frame and the file dialogs.
//
// A modal dialog is a toplevel child of a parent window with a result cell.
// Its close box stores the default answer; handlers store an answer with
// the dialog's Answer; wait() handles events until an answer is stored, the
// window is destroyed (also with its parent) or no main window is left, and
// then releases every grab the dialog set, destroys the window and gives the
// answer or the default. A dialog left without waiting (a failure while it
// is built) is closed the same way by its destructor.
//   tk::Modal<std::string> dlg(parent, "");
//   dlg.grab();
//   dlg.window().title("Query");
//   auto answer = dlg.answer();
//   tk::button(dlg.window(), {{"-text", "OK"}, {"-command", [=] { answer(entry.text()); }}});
//   dlg.window().bind("<Key-Escape>", answer.with(""));
//   return dlg.wait();
//
// File names are asked through one replaceable point, chooseFile; tests put
// their own chooser there with setFileChooser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tk/Tk.h"
#include "tk/Window.h"

namespace tk {

// Stores a dialog's answer; copied into the dialog's handlers.
template <class T>
class Answer {
public:
    explicit Answer(Cell<std::optional<T>> cell) : cell_(std::move(cell)) {}
    // Stores the answer; the wait ends after the running handler returns.
    void operator()(T value) const { cell_.set(std::move(value)); }
    // An action storing the given answer.
    Action with(T value) const {
        Cell<std::optional<T>> cell = cell_;
        return [cell, value] { cell.set(value); };
    }
    bool given() const { return cell_.get().has_value(); }

private:
    Cell<std::optional<T>> cell_;
};

// What every modal dialog shares, whatever its answer type.
class ModalFrame {
public:
    ModalFrame(const ModalFrame&) = delete;
    ModalFrame& operator=(const ModalFrame&) = delete;

    // The dialog's toplevel.
    const Window& window() const { return window_; }
    // grab set on the dialog, or on another window; every grab is released
    // when the dialog ends.
    void grab();
    void grab(const Handle& other);

protected:
    explicit ModalFrame(const Parent& parent);
    ~ModalFrame();
    // Handles events until answered() holds, the window is gone or no main
    // window is left; then ends the dialog.
    void runWait(const std::function<bool()>& answered);
    // Releases the grabs and destroys the window.
    void end();

private:
    TextInputScope textInput_;  // for the dialog's entries
    Window window_;
    std::vector<Handle> grabs_;
    bool ended_ = false;
};

template <class T>
class Modal : public ModalFrame {
public:
    // Creates the dialog toplevel as a new child of parent; its close box
    // gives the default answer.
    Modal(const Parent& parent, T defaultAnswer)
        : ModalFrame(parent), default_(std::move(defaultAnswer)) {
        Answer<T> answer(cell_);
        window().closeBox(answer.with(default_));
    }

    // The answering function for the dialog's handlers.
    Answer<T> answer() const { return Answer<T>(cell_); }

    // Waits for the answer (see above) and gives it, or the default.
    T wait() {
        runWait([this] { return cell_.get().has_value(); });
        return cell_.get().has_value() ? *cell_.get() : default_;
    }

private:
    Cell<std::optional<T>> cell_{std::nullopt};
    T default_;
};

// ---------------------------------------------------------------------------
// File dialogs

// One entry of -filetypes: a type name and its extensions.
struct FileType {
    std::string name;
    std::vector<std::string> extensions;
};

struct FileRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::string title;
    std::string initialFile;       // save dialogs only
    std::vector<FileType> types;
    std::string defaultExtension;  // save dialogs only
};

// Gives the chosen path, or the empty text when the user cancels.
using FileChooser = std::function<std::string(const FileRequest&)>;

// Asks for a file name through the installed chooser (Tk's own dialogs
// unless a test installed another).
std::string chooseFile(const FileRequest& request);
// Installs a chooser; nullptr puts Tk's dialogs back.
void setFileChooser(FileChooser chooser);
// Tk's tk_getOpenFile / tk_getSaveFile for the request.
std::string tkFileDialog(const FileRequest& request);

// Short forms of chooseFile.
std::string askOpenFile(const std::string& title, const std::vector<FileType>& types);
std::string askSaveFile(const std::string& title, const std::string& initialFile,
                        const std::vector<FileType>& types, const std::string& defaultExtension);

}  // namespace tk
