#include "pictures/zip_archive.h"

#include "platform/file_status.h"
#include "platform/unique_fd.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

uint32_t Little(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// The archive's end record, looked for in its last bytes as zip readers look for it: 22 bytes and a
// comment of up to 65,535 that ends the file.
constexpr size_t kEndRecord = 22;
constexpr size_t kLongestComment = 65535;
// A directory record takes 46 bytes and its names: 4 KiB each is far more than a theme's names need.
constexpr size_t kLargestDirectory = ZipArchive::kEntryLimit * 4096;

bool ReadAt(int fd, std::vector<uint8_t>& into, uint64_t offset) {
  size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// False when the archive is larger than a theme can be, or its end record names more than `limit`
// entries or a directory that holds more records than that (libarchive reads records as long as their
// signature "PK\1\2" follows, whatever the end record counts) or lies outside the file. Only the end of
// the file and the directory are read, so a file of any size costs the same. An archive without an
// end record is read from its start, entry by entry, and counted there.
bool DirectoryWithinLimits(const std::string& path, size_t limit) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > ZipArchive::kLargestArchive) return false;
  std::vector<uint8_t> tail(static_cast<size_t>(std::min<uint64_t>(size, kEndRecord + kLongestComment)));
  if (!ReadAt(fd.Get(), tail, size - tail.size())) return false;
  for (size_t at = tail.size() >= kEndRecord ? tail.size() - kEndRecord + 1 : 0; at-- > 0;) {
    const uint8_t* record = tail.data() + at;
    if (std::memcmp(record, "PK\5\6", 4) != 0 || at + kEndRecord + Little(record + 20, 2) != tail.size()) continue;
    const uint64_t entries = Little(record + 10, 2);
    const uint64_t start = Little(record + 16, 4);
    const uint64_t end = size - tail.size() + at;
    if (entries > limit || start > end || end - start > kLargestDirectory) return false;
    std::vector<uint8_t> directory(static_cast<size_t>(end - start));
    if (!ReadAt(fd.Get(), directory, start)) return false;
    size_t records = 0;
    static constexpr uint8_t kSignature[] = {'P', 'K', 1, 2};
    for (auto found = directory.begin();
         (found = std::search(found, directory.end(), std::begin(kSignature), std::end(kSignature))) != directory.end();
         found += sizeof kSignature)
      if (++records > limit) return false;
    return true;
  }
  return true;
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
  if (!IsNonEmptyFile(path_) || !DirectoryWithinLimits(path_, kEntryLimit)) return;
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
