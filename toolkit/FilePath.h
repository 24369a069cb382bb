#pragma once
// File name helpers of the run-time library.

#include <functional>
#include <string>
#include <string_view>

using TLeadByteTest = std::function<bool(unsigned char)>;

// `fileName` cut after its last delimiter (a backslash or a colon on Windows), the delimiter
// kept; empty when there is none. A byte that is the second half of a double-byte character is
// never a delimiter, though it may have the backslash's code, so the scan walks characters from
// the start rather than bytes from the end.
std::string ExtractFilePath(std::string_view fileName, const TLeadByteTest& isLeadByte,
                            std::string_view delimiters = "\\:");
