#pragma once
// Read-only access to a zip archive through libarchive: the list of its entries and the bytes of one
// entry, read into memory. Nothing is ever extracted, so entry names such as "../x" or "/etc/x" are
// only names here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ZipArchive {
public:
  // Opens and lists the archive; Ok() is false for a missing or empty file and for anything that does
  // not open as a zip archive.
  explicit ZipArchive(std::string path);

  bool Ok() const { return ok_; }
  // Entry name → uncompressed size, for the entries listed before the first damaged one.
  const std::map<std::string, uint64_t>& Entries() const { return entries_; }
  // The first `limit` bytes at most of the entry whose name equals `name` exactly; empty when there
  // is no such entry or it cannot be read.
  std::vector<uint8_t> Read(const std::string& name, size_t limit) const;

private:
  std::string path_;
  bool ok_ = false;
  std::map<std::string, uint64_t> entries_;
};
