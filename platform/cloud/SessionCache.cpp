#include "platform/cloud/SessionCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

namespace sk {

SessionCache::SessionCache(std::filesystem::path file) : file_(std::move(file)) {}

bool SessionCache::IsWellFormed(std::string_view token) {
    if (token.empty() || token.size() > kMaxTokenBytes)
        return false;
    for (char c : token) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<std::string> SessionCache::Load() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(kMaxTokenBytes + 2, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!IsWellFormed(text))
        return std::nullopt;
    return text;
}

bool SessionCache::Store(std::string_view token) {
    if (!IsWellFormed(token))
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // Write a private temp file, flush it to disk, then rename it over the old one: a crash
    // leaves either the old token or the new one, never a torn file.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);  // a temp file left by an older run keeps its mode otherwise
    std::string line = std::string(token) + "\n";
    bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = std::rename(temp.c_str(), file_.c_str()) == 0;
    if (!ok)
        std::filesystem::remove(temp, ignored);
    return ok;
}

bool SessionCache::Clear() {
    std::error_code error;
    std::filesystem::remove(file_, error);
    return !error;
}

}  // namespace sk
