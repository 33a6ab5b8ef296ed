// The editor as a user runs it: the real program started as a child process
// in the directory of the bitmaps, optionally under a file-size limit, and
// driven from the test process through Tk's "send" (both are Tk applications
// on the same display). Commands reach the child as one Tcl list each, so
// no path or name of the test is read as Tcl syntax there. The child is
// killed when the object goes, and also when the test process dies first.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

namespace apptest {

class EditorProcess {
public:
    // Starts the program in runDir with its standard output and error going
    // to pipes; fileSizeLimit > 0 sets RLIMIT_FSIZE (bytes) in the child
    // before the program starts. Check started() afterwards.
    EditorProcess(const std::string& program, const std::string& runDir, rlim_t fileSizeLimit) {
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        if (::pipe2(err, O_CLOEXEC) != 0) {
            closeBoth(out);
            return;
        }
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(126);
            if (::chdir(runDir.c_str()) != 0) ::_exit(126);
            if (fileSizeLimit > 0) {
                rlimit limit{fileSizeLimit, fileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
            }
            // The child starts with the signal handling a user's shell gives.
            ::signal(SIGXFSZ, SIG_DFL);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        outFd_ = out[0];
        errFd_ = err[0];
        ::fcntl(outFd_, F_SETFL, O_NONBLOCK);
        ::fcntl(errFd_, F_SETFL, O_NONBLOCK);
        if (pid_ < 0) {
            pid_ = 0;
            return;
        }
        findInterp();
    }

    ~EditorProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
        }
        if (outFd_ >= 0) ::close(outFd_);
        if (errFd_ >= 0) ::close(errFd_);
    }
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    // Whether the program runs and answers through send.
    bool started() const { return !interp_.empty(); }

    // Whether the process still runs and answers.
    bool alive() {
        if (pid_ <= 0 || ended_) return false;
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
            ended_ = true;
            return false;
        }
        std::string answer;
        return send({"pid"}, &answer) && answer == std::to_string(pid_);
    }

    // How the process ended, for messages ("" while it runs).
    std::string howItEnded() {
        if (!ended_ && pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        if (!ended_) return "";
        if (WIFSIGNALED(status_)) return "killed by signal " + std::to_string(WTERMSIG(status_));
        return "exited with status " + std::to_string(WEXITSTATUS(status_));
    }

    // Runs the command (its words as one Tcl list) in the program and waits
    // for its result; false when the command fails or the program is gone.
    bool send(const std::vector<std::string>& words, std::string* result = nullptr) {
        if (interp_.empty()) return false;
        return tk::tryEval({"send", "--", interp_, tk::mergeList(words)}, result);
    }
    // Has the program run the command from its event loop, after this call
    // (for an action that opens a modal dialog). Not "send -async": a command
    // sent behind it could arrive in the same batch and wait for the dialog
    // to close.
    bool later(const std::vector<std::string>& words) {
        return send({"after", "0", tk::mergeList(words)});
    }
    // The result of a command in the program ("" when it fails).
    std::string ask(const std::vector<std::string>& words) {
        std::string result;
        return send(words, &result) ? result : std::string();
    }

    // Everything the program wrote so far on standard output and error.
    const std::string& out() {
        drain(outFd_, out_);
        return out_;
    }
    const std::string& err() {
        drain(errFd_, err_);
        return err_;
    }

    // The program's widget of the class whose option has the value, searched
    // from a path down (the first found); "" when there is none.
    std::string findWidget(const std::string& from, const std::string& widgetClass,
                           const std::string& option = "", const std::string& value = "") {
        std::vector<std::string> todo{from};
        while (!todo.empty()) {
            std::string path = todo.back();
            todo.pop_back();
            for (const std::string& child : tk::splitList(ask({"winfo", "children", path}))) {
                todo.push_back(child);
                if (ask({"winfo", "class", child}) != widgetClass) continue;
                if (option.empty() || ask({child, "cget", option}) == value) return child;
            }
        }
        return "";
    }
    // The program's toplevel with that title; "" when there is none.
    std::string windowTitled(const std::string& title) {
        std::vector<std::string> todo{"."};
        while (!todo.empty()) {
            std::string path = todo.back();
            todo.pop_back();
            for (const std::string& child : tk::splitList(ask({"winfo", "children", path}))) {
                todo.push_back(child);
                if (ask({"winfo", "class", child}) == "Toplevel" &&
                    ask({"wm", "title", child}) == title) {
                    return child;
                }
            }
        }
        return "";
    }

    // Makes the program's file dialogs answer with the path at once.
    bool answerFileDialogs(const std::string& path) {
        const std::string body = tk::mergeList({"return", path});
        return send({"proc", "tk_getOpenFile", "args", body}) &&
               send({"proc", "tk_getSaveFile", "args", body});
    }

    // Waits until the condition holds, letting the program run; false when
    // the time is up, or when the process ended and the condition still does
    // not hold (it is asked once more: the process may have ended, as the
    // condition asks, after it was asked last).
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (!howItEnded().empty()) return done();
            if (std::chrono::steady_clock::now() > end) return false;
            qobtest::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    pid_t pid_ = 0;
    int status_ = 0;
    bool ended_ = false;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_, err_;
    std::string interp_;

    static void closeBoth(int fds[2]) {
        ::close(fds[0]);
        ::close(fds[1]);
    }

    static void drain(int fd, std::string& into) {
        if (fd < 0) return;
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return;
            into.append(buffer, static_cast<size_t>(n));
        }
    }

    // The program's Tk application name: several applications share the
    // display when tests run side by side, so the one whose process id is
    // the child's is taken.
    void findInterp() {
        const std::string own = tk::eval({"tk", "appname"});
        waitFor(
            [&] {
                for (const std::string& name : tk::splitList(tk::eval({"winfo", "interps"}))) {
                    if (name == own) continue;
                    std::string answer;
                    if (tk::tryEval({"send", "--", name, "pid"}, &answer) &&
                        answer == std::to_string(pid_)) {
                        interp_ = name;
                        return true;
                    }
                }
                return false;
            },
            30000);
        // The control panel is built before the event loop answers sends.
    }
};

}  // namespace apptest
