#pragma once
// A regular file mapped read-only for as long as the object lives, so that several faces of
// one font file are read from a single open instead of one open each.

#include <cstddef>
#include <string>

class TMappedFile {
 public:
  // Empty (Data() null) when the path is no readable, non-empty regular file.
  explicit TMappedFile(const std::string& path);
  ~TMappedFile();
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  const unsigned char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};
