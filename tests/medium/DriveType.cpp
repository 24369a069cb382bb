// medium_drive_type: prints how Windows classes the drive of a root folder ("cdrom", "fixed",
// ...), so a test under wine can tell that the folder it maps as a CD-ROM drive is one.
//   medium_drive_type D:\       exit 2 for a usage error
#include <cstdio>

#include "Win32Api.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: medium_drive_type ROOT\n");
    return 2;
  }
  // GetDriveTypeA's values, in order.
  static const char* const names[] = {"unknown", "no root", "removable", "fixed",
                                      "remote",  "cdrom",   "ramdisk"};
  const UINT type = GetDriveTypeA(argv[1]);
  std::printf("%s\n", type < sizeof(names) / sizeof(names[0]) ? names[type] : "?");
  return 0;
}
