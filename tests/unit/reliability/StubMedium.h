#pragma once
// A medium in a fresh temporary folder for the launcher's real launching code: stand-in
// installers at chosen places and the record they write. While it lives, the process
// environment names the record (TAVRINOR_STUB_RECORD), so every stub started from here, through
// any number of hands, writes to it.

#include <chrono>
#include <string>
#include <vector>

class TStubMedium {
 public:
  TStubMedium();
  ~TStubMedium();
  TStubMedium(const TStubMedium&) = delete;
  TStubMedium& operator=(const TStubMedium&) = delete;

  // The folder, without a trailing separator.
  const std::string& Root() const { return root_; }
  // Where the launcher's program file would lie; nothing is put there.
  std::string LauncherPath() const { return root_ + "/launcher"; }
  // Copies the stand-in installer to `relative` (separated by '/'), folders included.
  void PlaceStub(const std::string& relative) const;

  // The names the stubs were started under, one per start, in the order they wrote them.
  std::vector<std::string> Records() const;
  // Waits until at least `count` records are there or `limit` has passed; the records then.
  std::vector<std::string> WaitForRecords(std::size_t count, std::chrono::milliseconds limit) const;

 private:
  std::string root_;
  std::string record_;
};
