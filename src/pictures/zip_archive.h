#pragma once
// Read-only access to a zip archive through libarchive: the list of its entries and the bytes of
// entries, read into memory. Nothing is ever extracted, so entry names such as "../x" or "/etc/x"
// are only names here.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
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
  // Read() for every listed entry named in `names`, in one pass through the archive (opening it costs
  // as much as its whole directory): `use` gets each name and its bytes in archive order.
  using EntryUse = std::function<void(const std::string& name, std::vector<uint8_t> bytes)>;
  void ReadEach(const std::set<std::string>& names, size_t limit, const EntryUse& use) const;

private:
  std::string path_;
  bool ok_ = false;
  std::map<std::string, uint64_t> entries_;
};
