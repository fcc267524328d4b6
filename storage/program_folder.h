// The program folder (the executable's folder with a trailing backslash)
// and the creation of folder paths below it.
#pragma once

#include <string>

namespace corvane {

// The folder of the module's file up to and including its last backslash;
// empty when the path has no backslash.
std::wstring FolderOfPath(const std::wstring& path);

// The folder of the running executable.
std::wstring ExecutableFolder();

// The executable's file name without its extension ("CorvaneSE").
std::wstring ExecutableBaseName();

// Creates every missing folder of path (a path with backslashes, e.g.
// C:\a\b\profile); true when path names a folder afterwards.
bool CreateFolderPath(std::wstring path);

}  // namespace corvane
