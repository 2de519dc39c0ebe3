/*
 * Reads and writes whole files under one data folder. Names given to the member functions pass
 * through Resolve, which refuses those that could leave the folder, and the static path functions
 * then do the system calls. A write goes to a temp file that replaces the target by rename, so a
 * reader finds either the old content or the new. The constructor creates the folder and clears
 * temp files left there by processes that are gone. The path functions hand back error text, and
 * the members pass it to the log through Report.
 */
#include "platform/device/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

namespace sk {

namespace {

// Reads errno, so it has to be called before any other system call, such as close, can overwrite
// it.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Callers may pass null when they do not want the text.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// Unique within the process and unlikely to collide with another process's temp file.
std::string TempSuffix() {
    // The counter is atomic because threads may write files at the same time, and each thread has
    // its own generator because std::mt19937 must not be shared without a lock.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 rng{std::random_device{}()};
    // The process id must stay the first number: RemoveStaleTempFiles reads it from there. A
    // suffix looks like ".tmp-4242-0-51966".
    return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rng() & 0xffffu);
}

// One write call may take just part of the data: if 4096 of 10000 bytes go out, the loop carries
// on with the other 5904. An empty input succeeds without a call.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same piece is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    // A failure here is not reported; by this point the rename has already succeeded.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Files::Files(std::filesystem::path dataFolder, Log* log)
    : dataFolder_(std::move(dataFolder)), log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_, ec);
    if (ec) {
        Report("cannot create data folder " + dataFolder_.string() + ": " + ec.message());
        // Without the folder there is nothing to clean up. The object still exists, and later
        // calls report their own failures.
        return;
    }
    RemoveStaleTempFiles();
}

// A process killed in the middle of a write leaves its temp file behind; once that process is
// gone the file can never be renamed into place.
void Files::RemoveStaleTempFiles() {
    // Has to match ".sk-write" from WritePathAtomically followed by the start of TempSuffix;
    // change them together.
    static constexpr std::string_view kPrefix = ".sk-write.tmp-";
    std::error_code ec;
    // With an error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) {
            continue;
        }
        // strtol stops at the first non-digit, so ".sk-write.tmp-4242-0-7" gives 4242.
        long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
        // Signal 0 sends nothing and just asks whether the process exists. Failing with EPERM
        // means it does, so only ESRCH counts as gone. The test for pid <= 0 must come first,
        // because kill treats such values as process groups.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code removeEc;
            std::filesystem::remove(entry.path(), removeEc);
        }
    }
}

// Judges the text alone, without looking at the disk. Each part between slashes is checked, so
// "a/../b" fails on its middle part.
bool Files::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the last round starts at 2, finds an empty
    // part and refuses the name.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.size() > kMaxComponentBytes) {
            return false;
        }
        start = end + 1;
    }
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        // Backslashes and colons would mean other folders or drives on other systems.
        if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> Files::Resolve(std::string_view name) const {
    if (!IsSafeName(name)) {
        return std::nullopt;
    }
    // Appending an absolute path would replace dataFolder_ altogether, which is why IsSafeName
    // must refuse a leading slash first.
    return dataFolder_ / std::filesystem::path(std::string(name));
}

std::optional<std::vector<std::uint8_t>> Files::ReadPath(const std::filesystem::path& path,
                                                         std::size_t maxBytes, std::string* error) {
    // O_CLOEXEC keeps the descriptor out of programs started by this process, such as the one
    // DeviceInfo launches for links.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read
    // below. Folders and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, "not a regular file: " + path.string());
        ::close(fd);
        return std::nullopt;
    }
    // Turns an oversized file away before memory is reserved for it.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        SetError(error, "file too large: " + path.string() + " (" + std::to_string(st.st_size) +
                            " bytes, limit " + std::to_string(maxBytes) + ")");
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The size is merely a hint; the loop reads until end of file, so a file that has since shrunk
    // gives just the bytes it still has.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            SetError(error, ErrnoText("cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        // The file may grow while we read it; the limit still holds.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            SetError(error, "file too large: " + path.string());
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// The order is what makes this atomic: write, flush, close, rename, then flush the folder. On any
// failure before the rename takes effect, the target keeps its old content.
bool Files::WritePathAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes, std::string* error) {
    std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    // A bare name such as "save.dat" has no parent path; "." is used for it below.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    // A short temp name, so a target near the name length limit still has room.
    std::filesystem::path temp =
        (folder.empty() ? std::filesystem::path(".") : folder) / (".sk-write" + TempSuffix());
    // O_EXCL makes the call fail if the name already exists, so two writers cannot share a temp
    // file. It lies in the target's folder because rename does not work across file systems.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file with missing content.
    bool ok = WriteFully(fd, bytes.data(), bytes.size());
    if (!ok) {
        SetError(error, ErrnoText("cannot write", temp));
    } else if (::fsync(fd) != 0) {
        SetError(error, ErrnoText("cannot flush", temp));
        ok = false;
    }
    // The descriptor is closed in every case, but a close error is reported just when nothing
    // failed earlier, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        SetError(error, ErrnoText("cannot close", temp));
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", path));
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

// A missing file and a failed read both come back as nullopt; the difference shows only in the
// log.
std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(std::string_view name,
                                                             std::size_t maxBytes) const {
    auto path = Resolve(name);
    if (!path) {
        Report("refused file name \"" + std::string(name.substr(0, 200)) + "\"");
        return std::nullopt;
    }
    // A missing file is an ordinary answer, not worth a log line.
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
        return std::nullopt;
    }
    std::string error;
    auto bytes = ReadPath(*path, maxBytes, &error);
    if (!bytes) {
        Report(error);
    }
    return bytes;
}

std::optional<std::string> Files::ReadAllText(std::string_view name, std::size_t maxBytes) const {
    auto bytes = ReadAllBytes(name, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    // Bytes are copied as they are, with no change of encoding or line ends. An empty file gives
    // an empty string, not nullopt.
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = Resolve(name);
    if (!path) {
        Report("refused file name \"" + std::string(name.substr(0, 200)) + "\"");
        return false;
    }
    std::string error;
    if (!WritePathAtomically(*path, bytes, &error)) {
        Report(error);
        return false;
    }
    return true;
}

bool Files::WriteAllText(std::string_view name, std::string_view text) {
    return WriteAllBytes(
        name, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size()));
}

// A folder with this name gives false, as does a refused name, which is not logged here.
bool Files::Exists(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec);
}

bool Files::Delete(std::string_view name) {
    auto path = Resolve(name);
    if (!path) {
        Report("refused file name \"" + std::string(name.substr(0, 200)) + "\"");
        return false;
    }
    std::error_code ec;
    // std::filesystem::remove would also delete an empty folder, so folders are turned away first.
    if (std::filesystem::is_directory(*path, ec)) {
        Report("not deleting a folder: " + path->string());
        return false;
    }
    // Removing a file that does not exist sets no error, so that case ends in true.
    std::filesystem::remove(*path, ec);
    if (ec) {
        Report("cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

void Files::Report(std::string_view text) const {
    if (log_ != nullptr) {
        log_->Error("[Files] " + std::string(text));
    }
}

}  // namespace sk
