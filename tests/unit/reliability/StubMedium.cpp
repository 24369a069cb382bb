#include "StubMedium.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

TStubMedium::TStubMedium() {
  char pattern[] = "/tmp/stubmedium.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  record_ = root_ + ".record";
  ::setenv("TAVRINOR_STUB_RECORD", record_.c_str(), 1);
}

TStubMedium::~TStubMedium() {
  ::unsetenv("TAVRINOR_STUB_RECORD");
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  fs::remove(record_, ignored);
}

void TStubMedium::PlaceStub(const std::string& relative) const {
  const fs::path target = fs::path(root_) / relative;
  fs::create_directories(target.parent_path());
  fs::copy_file(TAVRINOR_STUB_INSTALLER, target, fs::copy_options::overwrite_existing);
  fs::permissions(target, fs::perms::owner_all);
}

std::vector<std::string> TStubMedium::Records() const {
  std::ifstream in(record_, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> records;
  std::size_t begin = 0;
  for (std::size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', begin)) {
    records.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  // A record still being written has no terminator yet and is not counted.
  return records;
}

std::vector<std::string> TStubMedium::WaitForRecords(std::size_t count,
                                                     std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::vector<std::string> records = Records();
  while (records.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    records = Records();
  }
  return records;
}
