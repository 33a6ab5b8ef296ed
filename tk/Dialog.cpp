/*
 * Implements the modal frame's lifecycle and the file-name requests. A frame owns a new toplevel
 * and records every grab it sets. end() does its work once, called from runWait after the event
 * loop or from the destructor, and then releases the recorded grabs and destroys the window.
 * chooseFile sends file requests to a chooser installed with setFileChooser, or else builds a
 * tk_getOpenFile or tk_getSaveFile command.
 */
#include "tk/Dialog.h"

#include "tk/Internal.h"
#include "tk/Widgets.h"

namespace tk {

ModalFrame::ModalFrame(const Parent& parent) : window_(toplevel(parent)) {}

ModalFrame::~ModalFrame() { end(); }

void ModalFrame::grab() { grab(window_); }

void ModalFrame::grab(const Handle& other) {
    grabSet(other);
    grabs_.push_back(other);
}

void ModalFrame::runWait(const std::function<bool()>& answered) {
    if (!ended_) waitWhile(answered, window_);
    end();
}

void ModalFrame::end() {
    // ended_ is set before the main-window check, so a second call (the destructor after wait)
    // returns at once even when nothing was released.
    if (ended_) return;
    ended_ = true;
    if (numMainWindows() == 0) return;
    for (const Handle& w : grabs_) {
        // A grabbed window may already be destroyed, so only paths that still exist are released.
        if (tk::exists(w.path())) tryEval({"grab", "release", w.path()});
    }
    if (window_.exists()) window_.destroy();
}

// ---------------------------------------------------------------------------
// File dialogs

namespace {
FileChooser& installedChooser() {
    // Starts empty, so chooseFile falls back to Tk's dialogs until a chooser is installed.
    static FileChooser chooser;
    return chooser;
}
}  // namespace

std::string tkFileDialog(const FileRequest& request) {
    TextInputScope textInput;  // the dialog's file name entry
    Lists types;
    for (const FileType& t : request.types) {
        // Each type becomes its name plus its extensions merged into one list word, e.g. "Text"
        // with ".txt" and ".log".
        types.items.push_back({t.name, mergeList(t.extensions)});
    }
    bool save = request.mode == FileRequest::Mode::Save;
    Command cmd{save ? "tk_getSaveFile" : "tk_getOpenFile"};
    // Tk's open dialog is given neither -initialfile nor -defaultextension.
    if (save) {
        cmd.emplace_back("-initialfile");
        cmd.emplace_back(request.initialFile);
    }
    cmd.emplace_back("-filetypes");
    cmd.emplace_back(std::move(types));
    cmd.emplace_back("-title");
    cmd.emplace_back(request.title);
    if (save) {
        cmd.emplace_back("-defaultextension");
        cmd.emplace_back(request.defaultExtension);
    }
    return eval(cmd);
}

std::string chooseFile(const FileRequest& request) {
    const FileChooser& chooser = installedChooser();
    return chooser ? chooser(request) : tkFileDialog(request);
}

void setFileChooser(FileChooser chooser) { installedChooser() = std::move(chooser); }

std::string askOpenFile(const std::string& title, const std::vector<FileType>& types) {
    FileRequest request;
    request.mode = FileRequest::Mode::Open;
    request.title = title;
    request.types = types;
    return chooseFile(request);
}

std::string askSaveFile(const std::string& title, const std::string& initialFile,
                        const std::vector<FileType>& types, const std::string& defaultExtension) {
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = title;
    request.initialFile = initialFile;
    request.types = types;
    request.defaultExtension = defaultExtension;
    return chooseFile(request);
}

}  // namespace tk
