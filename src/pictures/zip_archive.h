#pragma once
// Read-only access to a zip archive through libarchive: the list of its entries and the bytes of
// entries, read into memory. Nothing is ever extracted, so entry names such as "../x" or "/etc/x"
// are only names here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class ZipArchive {
public:
  // The most entries an archive may hold. A theme has a picture for each icon and size: the shipped
  // ones hold 114 entries. Far more is no theme, and libarchive reads the whole directory of an
  // archive before its first entry (300,000 entries hold start-up for 13 seconds).
  static constexpr size_t kEntryLimit = 1024;
  // The largest archive that may be a theme: the shipped ones take 300 KB. A larger file (a runaway
  // download, a sparse file of gigabytes) is no theme and is not read at all.
  static constexpr uint64_t kLargestArchive = 64u << 20;

  // Opens and lists the archive; Ok() is false for a missing or empty file, for a file larger than
  // kLargestArchive, for anything that does not open as a zip archive, and for an archive of more
  // than kEntryLimit entries, as its end record and its directory tell without reading the rest.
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
