#include "LaunchRelative.h"

#include "Application.h"
#include "Backend.h"

std::string LaunchTarget(std::string_view exeName, std::string_view relative,
                         const TLeadByteTest& isLeadByte, std::string_view delimiters) {
  std::string target = ExtractFilePath(exeName, isLeadByte, delimiters);
  const char separator = delimiters.empty() ? '\\' : delimiters.front();
  for (const char c : relative) target += c == '\\' ? separator : c;
  return target;
}

void LaunchRelative(std::string_view relative) {
  TBackend& backend = Application->Backend();
  const std::string target = LaunchTarget(
      Application->ExeName(), relative,
      [&backend](unsigned char b) { return backend.IsLeadByte(b); }, backend.PathDelimiters());
  backend.ShellOpen(target);
}
