// Reading back what the program's files keep of a keyboard profile: its
// automatic profile file (profileN.oxp) and its profile macro file
// (ProfileMacroNN), both as the program writes them.
#pragma once

#include <string>

#include "model/kept_profile.h"
#include "model/profile_record.h"

namespace corvane {

// The two files of profile p (0..3) under programFolder; a file that is
// missing, cannot be read or is not one whole record image is left out.
KeptProfileFiles ReadKeptProfileFiles(const std::wstring& programFolder, int profile);

// A launch key whose program is not known (the file was unreadable when the
// keyboard was read) takes the program that the profile file at path names
// for the same key, so that rewriting the file never erases a path the user
// did not change.
void KeepLaunchPathsOfFile(const std::wstring& path, ProfileRecord& record);

}  // namespace corvane
