#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small file helpers of the local service stand-ins (POSIX).
namespace Platform::LocalFiles {

// Writes the whole file so that a crash or a kill at any moment leaves the old or the new content,
// never a torn one: a temporary file beside it, synced, renamed over it, and the folder synced. The
// temporary file is always a new one (never a file or a link that is there already). Makes missing
// folders. False with the reason in `error` when it failed (the old file then stays).
bool WriteAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

// The whole file. nullopt with an empty `error` when it does not exist; nullopt with the reason when it
// cannot be read or is larger than maxBytes.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string& error,
                                     std::size_t maxBytes = 16u << 20);

// Appends the line and a line break with one write of an append-only descriptor, so lines of two
// processes never interleave; synced to disk. Makes missing folders. A link in the file's place is
// refused, not followed.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string& error);

// Moves a file that cannot be used out of the way, to be looked into later: renamed beside itself to
// "<name>.unreadable-<local date>-<time>" (with "-1", "-2", ... when that is taken), never over another
// file. The new path, or nullopt with the reason in `error` (the file then stays where it was).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error);

// $XDG_DATA_HOME/zanpo, else ~/.local/share/zanpo (where the preferences live too).
std::filesystem::path DataFolder();
// $XDG_CONFIG_HOME/zanpo, else ~/.config/zanpo.
std::filesystem::path ConfigFolder();

}  // namespace Platform::LocalFiles
