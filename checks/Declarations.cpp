/*
 * Splits a declaration text into (name, "=", value) records. Counts over the whole text are
 * checked first; then each comma piece, with its colons dropped, must hold one "=" between a
 * one-word name and a one-word value. Any failure gives only a message and no records, so a partly
 * valid text yields nothing.
 */
#include "checks/Declarations.h"

#include <cstddef>

#include "base/Text.h"
#include "checks/Messages.h"
#include "checks/TextUtils.h"

namespace qob::checks {

namespace {

// The cast keeps bytes above 0x7F, as in UTF-8 text, from reaching the test as negative values.
bool isWordBreak(char c) { return base::isAsciiSpace(static_cast<unsigned char>(c)); }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWordBreak(text[begin])) ++begin;
    while (end > begin && isWordBreak(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool isOneWord(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (isWordBreak(c)) return false;
    }
    return true;
}

DeclarationSplit refused(const std::string& message) { return DeclarationSplit{message, {}}; }

}  // namespace

DeclarationSplit splitDeclarations(const std::string& text) {
    if (text.empty()) return refused(messages::noDeclaration);
    if (!hasSymbol(text, U'=')) return refused(messages::noValue);
    // For "a=1, b=2" this is 2 = 1 + 1; a trailing comma, as in "a=1,", gives 1 against 2 and
    // refuses the text.
    if (numSymbol(text, U'=', 0) != numSymbol(text, U',', 0) + 1) {
        return refused(messages::missingValues);
    }
    if (invSymbol(text)) return refused(messages::bang);

    DeclarationSplit split;
    for (const std::string& piece : sfields(U',', text)) {
        const std::string declaration = oneList(sfields(U':', piece));
        const std::size_t sign = declaration.find('=');
        // Needed despite the count check: "a==1, b" passes that check (2 = 1 + 1), but its first
        // piece holds two "=".
        if (sign == std::string::npos || declaration.find('=', sign + 1) != std::string::npos) {
            return refused(messages::declarationParts);
        }
        std::string name = trimmed(declaration.substr(0, sign));
        std::string value = trimmed(declaration.substr(sign + 1));
        if (!isOneWord(name) || !isOneWord(value)) return refused(messages::declarationParts);
        split.vars.push_back(LocalVar{std::move(name), "=", std::move(value)});
    }
    return split;
}

}  // namespace qob::checks
