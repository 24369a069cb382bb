#pragma once
// Opening a file on Linux the way the Windows shell's "Open" verb does: a native program (ELF, or
// a script starting with "#!", with the execute bit) is started; any other file, a Windows
// program with execute bits included, goes to the desktop's opener. Paths travel as argument
// vectors only.

#include <string>

class TPosixShell {
 public:
  // Finished children are reaped by the kernel from here on, so nothing the launcher starts
  // stays behind as a zombie although the launcher never waits for it.
  TPosixShell();

  // Starts what `path` names and returns at once; false when nothing could be started.
  // Where a name along the path does not exist in exactly that case, the one entry of its
  // folder that matches it case-insensitively is taken (media written without long-name
  // extensions show names in other cases, and the Windows shell finds files regardless).
  bool Open(const std::string& path) const;

  // `path` with each missing component replaced by its unique case-insensitive match;
  // empty when a component has no match or more than one.
  static std::string ResolveCaseInsensitive(const std::string& path);

  // The running program's own file, from /proc/self/exe.
  static std::string ProgramPath();
  // `name` in the folder of the program's own file (the medium's own parts lie there); empty
  // when that folder cannot be told.
  static std::string BesideProgram(const std::string& name);

 private:
  static bool Spawn(const char* program, char* const argv[], bool searchPath);
};
