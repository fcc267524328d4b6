// How long a path the platform's file functions take: MAX_PATH characters
// with the terminating zero, so 259 at most, and 247 for a folder (which
// must leave room for an 8.3 file name inside it). Paths built from what
// users give are measured against these before any platform call, so a long
// one is refused clearly instead of reaching a fixed-size buffer.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane {

inline constexpr std::size_t kLongestPath = 259;
inline constexpr std::size_t kLongestFolderPath = 247;
// A file replaced atomically has a temporary file beside it: its folder,
// then "cvn", four hex digits and ".tmp".
inline constexpr std::size_t kTemporaryNameLength = 11;

inline bool PathFits(std::wstring_view path) {
    return path.size() <= kLongestPath;
}

inline bool FolderPathFits(std::wstring_view folder) {
    return folder.size() <= kLongestFolderPath;
}

// The folder part of path (up to and including its last backslash) and a
// temporary file's name after it fit too.
inline bool PathFitsWithTemporary(std::wstring_view path) {
    const std::size_t slash = path.rfind(L'\\');
    const std::size_t folder = slash == std::wstring_view::npos ? 0 : slash + 1;
    return PathFits(path) && folder + kTemporaryNameLength <= kLongestPath;
}

}  // namespace corvane
