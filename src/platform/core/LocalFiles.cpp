/*
 * File helpers on POSIX calls, where failures come back as false or nullopt with a text in
 * `error`. Both writers first make the parent folder, then send their bytes through WriteAll and
 * sync them before they report success. WriteAtomically and KeepAside change names in a folder and
 * therefore finish with SyncFolder. Messages built with Errno depend on the order of calls, since
 * a later system call may overwrite errno.
 */
#include "platform/core/LocalFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/WallClock.h"

namespace Platform::LocalFiles {

namespace fs = std::filesystem;
using DEZoveDaz::Util::WallClock;

namespace {

constexpr int kTempAttempts = 16;
constexpr int kAsideAttempts = 100;

// Reads errno, so call it directly after the failed call and before a close or unlink.
std::string Errno(const char* what, const fs::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool MakeParent(const fs::path& file, std::string& error) {
    const fs::path parent = file.parent_path();
    // A bare name such as "a.txt" has no parent part; it lies in the working folder, which needs
    // no making.
    if (parent.empty()) {
        return true;
    }
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot make the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// write may take fewer bytes than offered: if 4 of 10 are taken, `p` moves on by 4 and 6 are left
// for the next round. A call interrupted by a signal is repeated. Empty content succeeds without a
// write. On failure errno is left for the caller's message.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Syncing a file does not make its name durable; a rename lives in the folder, which needs its own
// fsync. This is a best effort: a failure is not reported, as the new name is already in place.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An XDG variable counts only when it holds an absolute path, as the XDG rules ask. If HOME is
// unset or empty too, the result is relative to the working folder.
fs::path HomeRelative(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "zanpo";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr && home[0] != '\0' ? home : ".") / fallback / "zanpo";
}

}  // namespace

bool WriteAtomically(const fs::path& file, std::string_view content, std::string& error) {
    if (!MakeParent(file, error)) {
        return false;
    }
    // A new file of our own: never one that is there already, nor what a link placed there points to.
    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        temp = file;
        // The process id keeps processes apart and the counter keeps calls and threads of one
        // process apart, as in "a.txt.tmp-1234-0". The name stays in the target's folder because
        // rename cannot cross file systems.
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // O_EXCL makes the call fail on a taken name. Mode 0600 lets just the owner read and
        // write, and the file keeps that mode after the rename.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another try; a missing permission or a full disk would fail
        // again under the next name.
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = Errno("cannot create", temp);
        return false;
    }
    // The data must be on disk before the rename. Otherwise a power loss could leave the final
    // name pointing at a file whose content never arrived.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    if (!written) {
        error = Errno("cannot write", temp);
    }
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // rename swaps the name in one step: a reader opening the file gets the old content or the new
    // one, and there is no moment without a file.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Errno("cannot replace", file);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

std::optional<std::string> ReadWhole(const fs::path& file, std::string& error, std::size_t maxBytes) {
    error.clear();
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = file.string() + " is not a file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Checked before reading, so that an oversized file is not loaded into memory. A file of
    // exactly maxBytes is accepted.
    if (size > maxBytes) {
        error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return text;
}

bool AppendLine(const fs::path& file, std::string_view line, std::string& error) {
    if (!MakeParent(file, error)) {
        return false;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Errno("cannot open", file);
        return false;
    }
    // The break is joined to the line first so that both go out in one call; sent separately,
    // another process's line could land between them.
    std::string whole(line);
    whole += '\n';
    // fdatasync flushes the content and the new file size but may leave out metadata such as
    // timestamps, which reading the line back does not need.
    const bool ok = WriteAll(fd, whole) && ::fdatasync(fd) == 0;
    if (!ok) {
        error = Errno("cannot append to", file);
    }
    ::close(fd);
    return ok;
}

std::optional<fs::path> KeepAside(const fs::path& file, std::string& error) {
    std::string stamp = WallClock::LocalNow().ToString();  // "2024-01-03 12:00:00"
    // Spaces and colons are awkward in file names: "2024-01-03 12:00:00" becomes
    // "2024-01-03-120000".
    std::replace(stamp.begin(), stamp.end(), ' ', '-');
    stamp.erase(std::remove(stamp.begin(), stamp.end(), ':'), stamp.end());
    for (int n = 0; n < kAsideAttempts; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + stamp + (n == 0 ? std::string() : "-" + std::to_string(n));
        // The flag makes the rename fail with EEXIST when the name is taken. Testing for the name
        // first would leave a gap in which another process could create it.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            SyncFolder(file.parent_path());
            return aside;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without a rename that refuses to replace: a new link fails on a taken name.
            if (::link(file.c_str(), aside.c_str()) == 0) {
                // Between link and unlink the file has both names, so it is reachable throughout.
                // If the old name cannot be removed, the new one is taken away again and the file
                // stays where it was.
                if (::unlink(file.c_str()) != 0) {
                    error = Errno("cannot move aside", file);
                    ::unlink(aside.c_str());
                    return std::nullopt;
                }
                SyncFolder(file.parent_path());
                return aside;
            }
        }
        // errno comes from the rename or, after the fallback, from the link. A taken name leads to
        // the next number, from "-1" up to "-99"; other errors end the search.
        if (errno != EEXIST) {
            error = Errno("cannot move aside", file);
            return std::nullopt;
        }
    }
    error = "cannot move aside " + file.string() + ": every name for it is taken";
    return std::nullopt;
}

fs::path DataFolder() {
    return HomeRelative("XDG_DATA_HOME", ".local/share");
}

fs::path ConfigFolder() {
    return HomeRelative("XDG_CONFIG_HOME", ".config");
}

}  // namespace Platform::LocalFiles
