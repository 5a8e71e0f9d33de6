#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The app's own data folder (AppInfo::PersistentDataPath) and whole-file writes into it.
struct DataFolder {
    static std::filesystem::path Path();

    // True when `name` is a relative path inside the folder: not empty, no leading '/', no "." or ".."
    // segments, no empty segments, no backslashes, no control characters. Otherwise false with the
    // reason. Names that come from outside (a downloaded list) go through this before any write.
    static bool CheckName(std::string_view name, std::string* reason);

    // Writes the bytes as the whole file `name` inside the data folder (made when missing, with the
    // file's own subfolders), replacing an earlier file atomically: the bytes go to a temporary file
    // beside it, are synced, and take its place with one rename, so a reader sees the old or the new
    // file, never a part. Refuses names that CheckName refuses and paths that a link inside the
    // folder would lead out of it. False with the reason when nothing was written.
    static bool WriteAllBytes(std::string_view name, const std::vector<std::uint8_t>& bytes,
                              std::string* error);
};

}  // namespace Platform
