#include "engine/writers/freeimage_io.h"

#include "platform/memory_file.h"
#include "platform/replacing_file.h"
#include "platform/stoppable_call.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

struct ByteStream {
  const uint8_t* data;
  size_t size;
  size_t position;
};

unsigned DLL_CALLCONV ReadBytes(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  auto* stream = static_cast<ByteStream*>(handle);
  if (size == 0) return 0;
  const size_t left = stream->size - stream->position;
  const size_t whole = std::min<size_t>(count, left / size);  // only complete elements, as fread
  std::memcpy(buffer, stream->data + stream->position, whole * size);
  stream->position += whole * size;
  return static_cast<unsigned>(whole);
}

int DLL_CALLCONV SeekBytes(fi_handle handle, long offset, int origin) {
  auto* stream = static_cast<ByteStream*>(handle);
  long base = 0;
  if (origin == SEEK_CUR) base = static_cast<long>(stream->position);
  else if (origin == SEEK_END) base = static_cast<long>(stream->size);
  else if (origin != SEEK_SET) return -1;
  const long target = base + offset;
  if (target < 0 || static_cast<size_t>(target) > stream->size) return -1;
  stream->position = static_cast<size_t>(target);
  return 0;
}

long DLL_CALLCONV TellBytes(fi_handle handle) { return static_cast<long>(static_cast<ByteStream*>(handle)->position); }

unsigned DLL_CALLCONV ReadFile(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return static_cast<unsigned>(std::fread(buffer, size, count, static_cast<FILE*>(handle)));
}

int DLL_CALLCONV SeekFile(fi_handle handle, long offset, int origin) {
  return std::fseek(static_cast<FILE*>(handle), offset, origin);
}

long DLL_CALLCONV TellFile(fi_handle handle) { return std::ftell(static_cast<FILE*>(handle)); }

// Decoding never writes.
unsigned DLL_CALLCONV NoWrite(void*, unsigned, unsigned, fi_handle) { return 0; }

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// An encoding buffer beyond this size is given back before the next file.
constexpr size_t kKeptBytes = size_t{64} << 20;

MemoryFile& FileOf(fi_handle handle) { return *static_cast<MemoryFile*>(handle); }

unsigned DLL_CALLCONV ReadMemory(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return static_cast<unsigned>(FileOf(handle).Read(buffer, size, count));
}

unsigned DLL_CALLCONV WriteMemory(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return FileOf(handle).Write(buffer, static_cast<size_t>(size) * count) ? count : 0;
}

int DLL_CALLCONV SeekMemory(fi_handle handle, long offset, int origin) {
  return FileOf(handle).Seek(offset, origin) ? 0 : -1;
}

long DLL_CALLCONV TellMemory(fi_handle handle) { return static_cast<long>(FileOf(handle).Tell()); }

}  // namespace

Bitmap DecodeFromMemory(FREE_IMAGE_FORMAT format, const uint8_t* data, size_t size, int flags) {
  if (!data) return nullptr;
  FreeImageIO io{ReadBytes, NoWrite, SeekBytes, TellBytes};
  ByteStream stream{data, size, 0};
  return Bitmap(FreeImage_LoadFromHandle(format, &io, &stream, flags));
}

Bitmap DecodeFromFile(FREE_IMAGE_FORMAT format, int fd) {
  const int own = dup(fd);
  if (own < 0) return nullptr;
  std::unique_ptr<FILE, FileCloser> file(fdopen(own, "rb"));
  if (!file) {
    close(own);
    return nullptr;
  }
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) return nullptr;
  FreeImageIO io{ReadFile, NoWrite, SeekFile, TellFile};
  return Bitmap(FreeImage_LoadFromHandle(format, &io, file.get(), 0));
}

std::span<const uint8_t> EncodeWithFreeImage(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags) {
  thread_local std::vector<uint8_t> storage;
  if (!dib) return {};
  // One huge image must not pin its memory for the rest of the batch.
  if (storage.capacity() > kKeptBytes) std::vector<uint8_t>().swap(storage);
  // Room for the pixels as they are plus headers, so that an uncompressed file never makes the
  // buffer move while it is written; the pages are touched only as the file fills them.
  const size_t uncompressed = size_t{FreeImage_GetPitch(dib)} * FreeImage_GetHeight(dib) + 65536;
  try {
    storage.reserve(uncompressed);
  } catch (const std::bad_alloc&) {
    return {};
  }
  FreeImageIO io{ReadMemory, WriteMemory, SeekMemory, TellMemory};
  MemoryFile file(storage);
  if (!FreeImage_SaveToHandle(format, dib, &io, &file, flags) || file.Incomplete()) return {};
  return file.Bytes();
}

namespace {

// FreeImage's WebP plug-in encodes the whole image before it writes a byte (half a minute for a
// large photograph), so a refused write cannot stop it early: it encodes a copy of the bitmap on a
// thread of its own, which a stop leaves behind.
bool EncodesBeforeWriting(FREE_IMAGE_FORMAT format) { return format == FIF_WEBP; }

struct BitmapRelease {
  void operator()(FIBITMAP* dib) const { FreeImage_Unload(dib); }
};

bool SaveApart(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags, const std::string& path) {
  const std::shared_ptr<FIBITMAP> copy(FreeImage_Clone(dib), BitmapRelease());
  if (!copy) return false;
  const std::optional<std::vector<uint8_t>> bytes =
      UnlessStopped<std::vector<uint8_t>>([=]() -> std::optional<std::vector<uint8_t>> {
        const std::span<const uint8_t> encoded = EncodeWithFreeImage(format, copy.get(), flags);
        if (encoded.empty()) return std::nullopt;
        return std::vector<uint8_t>(encoded.begin(), encoded.end());
      });
  return bytes && WriteWholeFile(path, bytes->data(), bytes->size());
}

}  // namespace

bool SaveWithFreeImage(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags, const std::string& path) {
  if (EncodesBeforeWriting(format)) return SaveApart(format, dib, flags, path);
  const std::span<const uint8_t> bytes = EncodeWithFreeImage(format, dib, flags);
  return !bytes.empty() && WriteWholeFile(path, bytes.data(), bytes.size());
}
