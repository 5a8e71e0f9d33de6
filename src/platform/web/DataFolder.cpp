/*
 * Checks a file name, then writes a whole file under the app's data folder in one visible step.
 * WriteAllBytes passes the name through CheckName, makes the folders, resolves links to confirm
 * where the parent folder really lies, fills a temporary file there and renames it over the
 * target. A failing step ends the write with its reason, and the target keeps its old content.
 */
#include "platform/web/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/web/AppInfo.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Lets a caller report and leave in one statement; a null `error` drops the text but still returns
// false.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

// Compares whole path components, so "/a/bc" is not inside "/a/b" although the text begins the
// same. Equal paths count as inside. It looks only at the text and knows nothing of links, which
// is why the caller passes canonical paths.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) {
            break;  // a trailing separator
        }
        if (i == inner.end() || *i != *o) {
            return false;
        }
    }
    return true;
}

// One write may take fewer bytes than it was given, so the loop goes on from `done` until all are
// out. A call interrupted by a signal is repeated.
bool WriteFully(int fd, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path DataFolder::Path() {
    return AppInfo::PersistentDataPath();
}

bool DataFolder::CheckName(std::string_view name, std::string* reason) {
    if (name.empty()) {
        return Fail(reason, "an empty file name");
    }
    if (name.front() == '/') {
        return Fail(reason, "an absolute path is no name inside the data folder");
    }
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return Fail(reason, "a control character in the file name");
        }
        if (c == '\\') {
            return Fail(reason, "a backslash in the file name");
        }
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/", start becomes 2, the size of
    // the name, and the last round sees an empty segment.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) {
            slash = name.size();
        }
        const std::string_view segment = name.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return Fail(reason, "the file name \"" + std::string(name) +
                                    "\" leads out of the data folder or nowhere");
        }
        start = slash + 1;
    }
    return true;
}

bool DataFolder::WriteAllBytes(std::string_view name, const std::vector<std::uint8_t>& bytes,
                               std::string* error) {
    std::string reason;
    if (!CheckName(name, &reason)) {
        return Fail(error, "refused: " + reason);
    }
    const fs::path folder = Path();
    if (folder.empty()) {
        return Fail(error, "the app has no data folder (neither XDG_DATA_HOME nor HOME is set)");
    }
    const fs::path target = folder / fs::path(std::string(name));
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        return Fail(error, "cannot make the folder " + target.parent_path().string() + ": " + ec.message());
    }
    // A link inside the folder must not carry the write out of it.
    const fs::path realFolder = fs::canonical(folder, ec);
    // If resolving the folder failed, the second lookup is skipped, because a successful call
    // would clear `ec` and hide the failure.
    const fs::path realParent = ec ? fs::path() : fs::canonical(target.parent_path(), ec);
    if (ec || !IsInside(realParent, realFolder)) {
        return Fail(error, "refused: " + target.string() + " lies outside the data folder");
    }
    struct stat existing {};
    // lstat looks at the link itself, so a symbolic link in the target's place is refused like a
    // folder would be. A missing target makes lstat fail, which is fine here.
    if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return Fail(error, "refused: " + target.string() + " exists and is no regular file");
    }

    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep writers in different processes or threads from sharing a
    // name. The file lies beside the target because rename cannot cross file systems.
    const fs::path temp =
        realParent / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter.fetch_add(1)));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return Fail(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
    }
    // The data is synced before the rename; otherwise a crash could leave the new name on a file
    // whose bytes never reached the disk. The descriptor is closed in every case, but a close
    // error counts only when nothing failed earlier, so the first reason is the one reported.
    bool ok = WriteFully(fd, bytes, reason);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), (realParent / target.filename()).c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + target.string() + ": " + reason);
    }
    // The rename itself is durable once the folder is synced.
    if (const int dir = ::open(realParent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace Platform
