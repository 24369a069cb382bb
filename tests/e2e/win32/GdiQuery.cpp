// win32_gdi_query: what GDI itself answers, so that the end-to-end tests build their
// expectations apart from the toolkit and its backend.
//   extent FACE HEIGHT WEIGHT UNDERLINE CHARSET HEXTEXT
//       prints "WIDTH HEIGHT": the advance width of the text (GetTextExtentPoint32A) and the
//       font's character cell (tmHeight), for a font made from exactly these values; the text is
//       given as hexadecimal bytes, so Windows-1252 characters pass any command line unchanged
//   syscolor INDEX
//       prints "R G B" of GetSysColor(INDEX)
//   version
//       prints "PLATFORM MAJOR.MINOR" of GetVersionExA: the Windows a program is told it runs on
//       (platform 1 is Windows 9x, 2 Windows NT)
// Exit code 2 for a usage error, 1 when GDI refuses.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool FromHex(const char* hex, std::string& bytes) {
  const std::size_t length = std::strlen(hex);
  if (length % 2 != 0) return false;
  for (std::size_t i = 0; i < length; i += 2) {
    const char pair[3] = {hex[i], hex[i + 1], 0};
    char* end = nullptr;
    const long value = std::strtol(pair, &end, 16);
    if (end != pair + 2) return false;
    bytes.push_back(static_cast<char>(value));
  }
  return true;
}

int Extent(char** argv) {
  std::string text;
  if (!FromHex(argv[6], text)) return 2;
  const HFONT font =
      CreateFontA(std::atoi(argv[2]), 0, 0, 0, std::atoi(argv[3]), FALSE,
                  std::atoi(argv[4]) != 0 ? TRUE : FALSE, FALSE,
                  static_cast<DWORD>(std::atoi(argv[5])), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, argv[1]);
  const HDC dc = CreateCompatibleDC(nullptr);
  if (font == nullptr || dc == nullptr) return 1;
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  TEXTMETRICA metrics{};
  const bool ok = GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size) &&
                  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(font);
  if (!ok) return 1;
  std::printf("%ld %ld\n", static_cast<long>(size.cx), static_cast<long>(metrics.tmHeight));
  return 0;
}

int SysColor(const char* index) {
  const DWORD c = GetSysColor(std::atoi(index));
  std::printf("%lu %lu %lu\n", c & 0xFFul, (c >> 8) & 0xFFul, (c >> 16) & 0xFFul);
  return 0;
}

int Version() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExA(&info)) return 1;
  std::printf("%lu %lu.%lu\n", static_cast<unsigned long>(info.dwPlatformId),
              static_cast<unsigned long>(info.dwMajorVersion),
              static_cast<unsigned long>(info.dwMinorVersion));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], "extent") == 0) return Extent(argv + 1);
  if (argc == 3 && std::strcmp(argv[1], "syscolor") == 0) return SysColor(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "version") == 0) return Version();
  std::fprintf(stderr,
               "usage: %s extent FACE HEIGHT WEIGHT UNDERLINE CHARSET HEXTEXT | syscolor INDEX | "
               "version\n",
               argv[0]);
  return 2;
}
