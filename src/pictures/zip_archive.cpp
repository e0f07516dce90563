#include "pictures/zip_archive.h"

#include "platform/file_status.h"
#include "platform/mapped_file.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct ArchiveRelease {
  void operator()(archive* handle) const { archive_read_free(handle); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveRelease>;

constexpr size_t kBlockSize = 16384;

// A reader positioned before the first entry, or null when the file does not open as a zip archive.
// Only the zip format is enabled: any other kind of archive must not pass for a theme.
ArchiveReader OpenZip(const std::string& path) {
  ArchiveReader reader(archive_read_new());
  if (!reader || archive_read_support_format_zip(reader.get()) != ARCHIVE_OK ||
      archive_read_open_filename(reader.get(), path.c_str(), kBlockSize) != ARCHIVE_OK)
    return nullptr;
  return reader;
}

// False when the archive may list more than `limit` entries, counted before libarchive reads its
// directory: every record of a zip directory begins with the signature "PK\1\2", so libarchive cannot
// read more records than the file holds signatures, however the archive's end record counts them.
bool FewDirectoryRecords(const std::string& path, size_t limit) {
  static constexpr char kSignature[] = {'P', 'K', 1, 2};
  const MappedFile file(path);
  if (!file.Ok()) return false;
  const auto* at = reinterpret_cast<const char*>(file.Data());
  const char* const end = at + file.Size();
  size_t found = 0;
  while (found <= limit) {
    at = static_cast<const char*>(memmem(at, size_t(end - at), kSignature, sizeof kSignature));
    if (!at) break;
    ++found;
    at += sizeof kSignature;
  }
  return found <= limit && file.Intact();
}

// A warning (an odd name encoding, say) still leaves a usable entry; anything worse ends the list.
bool NextEntry(archive* reader, archive_entry** entry) {
  const int status = archive_read_next_header(reader, entry);
  return status == ARCHIVE_OK || status == ARCHIVE_WARN;
}

// The current entry's data up to `limit` bytes; the size the archive claims is not trusted, so
// reading stops at the limit whatever it says. Empty when the data cannot be read.
std::vector<uint8_t> ReadData(archive* reader, size_t limit) {
  std::vector<uint8_t> bytes;
  uint8_t block[kBlockSize];
  while (bytes.size() < limit) {
    const la_ssize_t got = archive_read_data(reader, block, std::min(sizeof block, limit - bytes.size()));
    if (got < 0) return {};
    if (got == 0) break;
    bytes.insert(bytes.end(), block, block + got);
  }
  return bytes;
}

}  // namespace

ZipArchive::ZipArchive(std::string path) : path_(std::move(path)) {
  if (!IsNonEmptyFile(path_) || !FewDirectoryRecords(path_, kEntryLimit)) return;
  const ArchiveReader reader = OpenZip(path_);
  if (!reader) return;
  archive_entry* entry = nullptr;
  // An archive without a directory is read entry by entry from its start: the count stops there too.
  for (size_t listed = 0; NextEntry(reader.get(), &entry); ++listed) {
    if (listed == kEntryLimit) {
      entries_.clear();
      return;
    }
    const char* name = archive_entry_pathname(entry);
    if (name && archive_entry_size_is_set(entry)) entries_.emplace(name, uint64_t(archive_entry_size(entry)));
  }
  ok_ = true;
}

std::vector<uint8_t> ZipArchive::Read(const std::string& name, size_t limit) const {
  std::vector<uint8_t> result;
  ReadEach({name}, limit, [&](const std::string&, std::vector<uint8_t> bytes) { result = std::move(bytes); });
  return result;
}

void ZipArchive::ReadEach(const std::set<std::string>& names, size_t limit, const EntryUse& use) const {
  std::set<std::string> left;
  for (const std::string& name : names)
    if (entries_.contains(name)) left.insert(name);
  if (!ok_ || left.empty()) return;
  const ArchiveReader reader = OpenZip(path_);
  if (!reader) return;
  archive_entry* entry = nullptr;
  while (!left.empty() && NextEntry(reader.get(), &entry)) {
    const char* name = archive_entry_pathname(entry);
    // The first entry of a name is the listed one; a later namesake is passed over.
    if (const auto found = name ? left.find(name) : left.end(); found != left.end()) {
      const std::string entryName = *found;  // NOLINT(performance-unnecessary-copy-initialization): erased next
      left.erase(found);
      use(entryName, ReadData(reader.get(), limit));
    }
  }
}
