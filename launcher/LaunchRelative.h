#pragma once
// Opens a file that lies at a fixed place relative to the launcher's own program file.

#include <string>
#include <string_view>

#include "FilePath.h"

// The program directory of `exeName` followed by `relative` exactly as stored. Stored paths
// begin with a backslash and the directory ends with a separator, so the two meet as a doubled
// separator, which the shell reads as one. Where the system's separator is not the backslash,
// the stored part's backslashes become that separator; the directory is never touched.
std::string LaunchTarget(std::string_view exeName, std::string_view relative,
                         const TLeadByteTest& isLeadByte, std::string_view delimiters);

// Works the program directory out anew from Application's ExeName and asks the shell to open
// the target; the result is not looked at.
void LaunchRelative(std::string_view relative);
