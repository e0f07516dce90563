#include "engine/writers/devil_writer.h"

#include "engine/writers/devil_turn.h"
#include "platform/bitmap.h"
#include "platform/memory_file.h"
#include "platform/replacing_file.h"
#include "platform/stoppable_call.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace {

// One bound DevIL image, deleted on every path out.
class DevilImage {
public:
  DevilImage() {
    ilGenImages(1, &id_);
    ilBindImage(id_);
  }
  ~DevilImage() { ilDeleteImages(1, &id_); }
  DevilImage(const DevilImage&) = delete;
  DevilImage& operator=(const DevilImage&) = delete;

private:
  ILuint id_ = 0;
};

// DevIL reports success after a short write to a full disk, so it writes into memory and the file
// is written afterwards by a write that sees every failure. Its save functions open the file by
// name; while the lock is held that name stands for this one memory file.
MemoryFile* memoryTarget = nullptr;

static_assert(IL_SEEK_SET == SEEK_SET && IL_SEEK_CUR == SEEK_CUR && IL_SEEK_END == SEEK_END);

MemoryFile& TargetOf(ILHANDLE handle) { return *static_cast<MemoryFile*>(handle); }

ILHANDLE ILAPIENTRY OpenTarget(ILconst_string) { return memoryTarget; }
void ILAPIENTRY CloseTarget(ILHANDLE) {}
ILint ILAPIENTRY PutByte(ILubyte byte, ILHANDLE handle) { return TargetOf(handle).Write(&byte, 1) ? byte : IL_EOF; }
ILint ILAPIENTRY SeekTarget(ILHANDLE handle, ILint offset, ILint origin) {
  return TargetOf(handle).Seek(offset, origin) ? 0 : -1;
}
ILint ILAPIENTRY TellTarget(ILHANDLE handle) { return static_cast<ILint>(TargetOf(handle).Tell()); }
ILint ILAPIENTRY WriteTarget(const void* data, ILuint size, ILuint count, ILHANDLE handle) {
  return TargetOf(handle).Write(data, static_cast<size_t>(size) * count) ? static_cast<ILint>(count) : 0;
}

// DevIL's saves go into `file` for the lifetime of this object; the caller holds the lock.
class SavingIntoMemory {
public:
  explicit SavingIntoMemory(MemoryFile& file) {
    memoryTarget = &file;
    ilSetWrite(OpenTarget, CloseTarget, PutByte, SeekTarget, TellTarget, WriteTarget);
  }
  ~SavingIntoMemory() {
    ilResetWrite();
    memoryTarget = nullptr;
  }
  SavingIntoMemory(const SavingIntoMemory&) = delete;
  SavingIntoMemory& operator=(const SavingIntoMemory&) = delete;
};

bool AnyTransparent(const std::vector<BYTE>& bgra) {
  for (size_t i = 3; i < bgra.size(); i += 4)
    if (bgra[i] != 255) return true;
  return false;
}

// How the pixels handed to DevIL are laid out and saved.
struct DevilSave {
  int ilType;
  bool mipmaps;
  unsigned width, height, bytesPerPixel;
  ILenum pixelFormat;
};

// The file DevIL writes of `pixels` (bottom-up rows); nothing when it fails. `path` only names the
// save: the bytes go into memory.
std::optional<std::vector<uint8_t>> SaveIntoMemory(std::vector<BYTE>& pixels, const DevilSave& save,
                                                   const std::string& path) {
  std::vector<uint8_t> storage;
  MemoryFile file(storage);
  const std::lock_guard<std::mutex> guard(DevilTurn());
  // DXT1 keeps no alpha worth the name (alpha 128 comes out opaque): images with transparency are
  // compressed as DXT5, which keeps it; opaque ones stay DXT1, half the size.
  if (save.ilType == IL_DDS)
    ilSetInteger(IL_DXTC_FORMAT, save.bytesPerPixel == 4 && AnyTransparent(pixels) ? IL_DXT5 : IL_DXT1);
  // The temporary file already exists; DevIL would refuse to "overwrite" it otherwise.
  ilEnable(IL_FILE_OVERWRITE);
  DevilImage image;
  if (!ilTexImage(save.width, save.height, static_cast<ILuint>(ilGetInteger(IL_IMAGE_DEPTH)),
                  static_cast<ILubyte>(save.bytesPerPixel), save.pixelFormat, IL_UNSIGNED_BYTE, pixels.data()))
    return std::nullopt;
  if (save.mipmaps && !iluBuildMipmaps()) return std::nullopt;
  const SavingIntoMemory intoMemory(file);
  if (ilSave(static_cast<ILenum>(save.ilType), path.c_str()) != IL_TRUE || file.Incomplete()) return std::nullopt;
  storage.resize(file.Bytes().size());
  return storage;
}

}  // namespace

bool WriteWithDevil(FIBITMAP* dib, int ilType, bool mipmaps, const std::string& path) {
  if (!dib) return false;
  // Only 24- and 32-bit pixels can be handed over as BGR or BGRA; anything else is widened first so
  // that the raw export never packs fewer bytes than DevIL reads.
  Bitmap widened;
  const unsigned depth = FreeImage_GetBPP(dib);
  if (FreeImage_GetImageType(dib) != FIT_BITMAP || (depth != 24 && depth != 32)) {
    widened.reset(FreeImage_ConvertTo24Bits(dib));
    if (!widened) return false;
    dib = widened.get();
  }
  const unsigned bpp = FreeImage_GetBPP(dib);
  const unsigned bytesPerPixel = bpp == 32 ? 4 : 3;
  const ILenum pixelFormat = bpp == 32 ? IL_BGRA : IL_BGR;
  const unsigned width = FreeImage_GetWidth(dib);
  const unsigned height = FreeImage_GetHeight(dib);
  const size_t pitch = static_cast<size_t>(width) * bytesPerPixel;

  std::vector<BYTE> pixels;
  try {
    pixels.assign(pitch * height, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Rows bottom-up, blue first: DevIL's own lower-left origin.
  FreeImage_ConvertToRawBits(pixels.data(), dib, static_cast<int>(pitch), bpp, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                             FI_RGBA_BLUE_MASK, FALSE);

  // DevIL does much of its work before it writes a byte (DXT compression, mipmaps, a psd's
  // channels): on a thread of its own, which a stop leaves behind with DevIL's lock held until done.
  const std::optional<std::vector<uint8_t>> bytes = UnlessStopped<std::vector<uint8_t>>(
      [pixels = std::move(pixels), ilType, mipmaps, width, height, bytesPerPixel, pixelFormat, path]() mutable {
        return SaveIntoMemory(pixels, {ilType, mipmaps, width, height, bytesPerPixel, pixelFormat}, path);
      });
  return bytes && !bytes->empty() && WriteWholeFile(path, bytes->data(), bytes->size());
}
