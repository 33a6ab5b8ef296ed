// Failures raised by the editor's own operations.
//
// A failure carries a message; its full text is "user error", a line break,
// "Reason: " and the message. An operation that passes a caught failure on
// puts its own prefix in front of the caught failure's full text, so messages
// nest from the outermost operation inward.
#pragma once

#include <exception>
#include <string>

namespace base {

class UserError : public std::exception {
public:
    explicit UserError(std::string message)
        : message_(std::move(message)), full_("user error\nReason: " + message_) {}

    // The message the failure was raised with.
    const std::string& message() const noexcept { return message_; }
    // "user error\nReason: " followed by the message.
    const std::string& fullText() const noexcept { return full_; }
    const char* what() const noexcept override { return full_.c_str(); }

private:
    std::string message_;
    std::string full_;
};

// Raises a failure with the given message.
[[noreturn]] inline void failWith(const std::string& message) { throw UserError(message); }

// Raises a failure whose message is the prefix followed by the full text of a
// caught failure.
[[noreturn]] inline void passOn(const std::string& prefix, const UserError& caught) {
    throw UserError(prefix + caught.fullText());
}

// Runs body; a failure it raises is passed on with the prefix in front.
template <class Body>
auto withPrefix(const std::string& prefix, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const UserError& e) {
        passOn(prefix, e);
    }
}

}  // namespace base
