#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small file helpers of the local service stand-ins (POSIX).
namespace Platform::LocalFiles {

// Writes the whole file so that a crash or a kill at any moment leaves the old or the new content,
// never a torn one: a temporary file beside it, synced, renamed over it, and the folder synced. Makes
// missing folders. False with the reason in `error` when it failed (the old file then stays).
bool WriteAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

// The whole file. nullopt with an empty `error` when it does not exist; nullopt with the reason when it
// cannot be read or is larger than maxBytes.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string& error,
                                     std::size_t maxBytes = 16u << 20);

// Appends the line and a line break with one write of an append-only descriptor, so lines of two
// processes never interleave; synced to disk. Makes missing folders.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string& error);

// $XDG_DATA_HOME/zanpo, else ~/.local/share/zanpo (where the preferences live too).
std::filesystem::path DataFolder();
// $XDG_CONFIG_HOME/zanpo, else ~/.config/zanpo.
std::filesystem::path ConfigFolder();

}  // namespace Platform::LocalFiles
