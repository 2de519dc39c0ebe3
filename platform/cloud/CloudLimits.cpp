/*
 * Checks keys, names and passwords against the limits held in the struct, length first and then
 * byte by byte. Lengths count bytes, and outside passwords only listed ASCII characters pass, so a
 * UTF-8 accented letter is refused. The checks read the struct alone and change nothing.
 */
#include "platform/cloud/CloudLimits.h"

namespace sk {

namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool CloudLimits::IsValidKey(std::string_view key) const {
    if (key.empty() || key.size() > maxKeyLength)
        return false;
    for (char c : key)
        if (!IsAsciiLetterOrDigit(c) && c != '_' && c != '-')
            return false;
    return true;
}

bool CloudLimits::IsValidUserName(std::string_view name) const {
    if (name.size() < minUserNameLength || name.size() > maxUserNameLength)
        return false;
    for (char c : name)
        if (!IsAsciiLetterOrDigit(c) && c != '_' && c != '-' && c != '.' && c != '@')
            return false;
    return true;
}

bool CloudLimits::IsAcceptablePassword(std::string_view password) const {
    if (password.size() < minPasswordLength || password.size() > maxPasswordLength)
        return false;
    // Passw0rd has no symbol and fails; Passw0rd! passes. Spaces and the bytes of non-ASCII
    // letters count as symbols, which is why the control test compares as unsigned: a signed char
    // would make such bytes negative and reject them.
    bool lower = false, upper = false, digit = false, symbol = false;
    for (char c : password) {
        if (c >= 'a' && c <= 'z')
            lower = true;
        else if (c >= 'A' && c <= 'Z')
            upper = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;  // control characters are never part of a typed password
        else
            symbol = true;
    }
    return lower && upper && digit && symbol;
}

// Stricter than a key: '-' is refused, so level-up fails and level_up passes.
bool CloudLimits::IsValidEventName(std::string_view name) const {
    if (name.empty() || name.size() > maxEventNameLength)
        return false;
    for (char c : name)
        if (!IsAsciiLetterOrDigit(c) && c != '_')
            return false;
    return true;
}

}  // namespace sk
