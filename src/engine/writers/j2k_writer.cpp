#include "engine/writers/j2k_writer.h"

#include "platform/bitmap.h"
#include "platform/memory_file.h"
#include "platform/replacing_file.h"
#include "platform/stoppable_call.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr unsigned kFreeImageResolutions = 6;

struct CodecCloser {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamCloser {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageCloser {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// OpenJPEG's own file stream never looks at the result of closing the file, where a full disk may
// show only then: it writes into memory instead.
MemoryFile& FileOf(void* data) { return *static_cast<MemoryFile*>(data); }

OPJ_SIZE_T WriteToMemory(void* buffer, OPJ_SIZE_T length, void* data) {
  return FileOf(data).Write(buffer, length) ? length : static_cast<OPJ_SIZE_T>(-1);
}

OPJ_OFF_T SkipInMemory(OPJ_OFF_T offset, void* data) {
  return FileOf(data).Seek(static_cast<long>(offset), SEEK_CUR) ? offset : -1;
}

OPJ_BOOL SeekInMemory(OPJ_OFF_T offset, void* data) {
  return FileOf(data).Seek(static_cast<long>(offset), SEEK_SET) ? OPJ_TRUE : OPJ_FALSE;
}

std::unique_ptr<opj_stream_t, StreamCloser> OutputStream(MemoryFile& file) {
  std::unique_ptr<opj_stream_t, StreamCloser> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
  if (!stream) return nullptr;
  opj_stream_set_write_function(stream.get(), WriteToMemory);
  opj_stream_set_skip_function(stream.get(), SkipInMemory);
  opj_stream_set_seek_function(stream.get(), SeekInMemory);
  opj_stream_set_user_data(stream.get(), &file, nullptr);
  return stream;
}

// Resolution levels a side allows: each level halves the image.
unsigned ResolutionsFor(unsigned side) {
  unsigned levels = 1;
  while (levels < kFreeImageResolutions && (side >> levels) > 0) ++levels;
  return levels;
}

// The image's samples as OpenJPEG components, rows top-down.
std::unique_ptr<opj_image_t, ImageCloser> ToOpenJpegImage(FIBITMAP* dib) {
  const unsigned width = FreeImage_GetWidth(dib);
  const unsigned height = FreeImage_GetHeight(dib);
  const bool sixteen = FreeImage_GetImageType(dib) == FIT_RGB16;
  const unsigned bpp = FreeImage_GetBPP(dib);
  const unsigned components = sixteen ? 3 : bpp / 8;

  opj_image_cmptparm_t params[4] = {};
  for (unsigned c = 0; c < components; ++c) {
    params[c].dx = params[c].dy = 1;
    params[c].w = width;
    params[c].h = height;
    params[c].prec = sixteen ? 16 : 8;
    params[c].sgnd = 0;
  }
  std::unique_ptr<opj_image_t, ImageCloser> image(
      opj_image_create(components, params, components == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB));
  if (!image) return nullptr;
  image->x0 = image->y0 = 0;
  image->x1 = width;
  image->y1 = height;
  if (components == 4) image->comps[3].alpha = 1;

  // FreeImage keeps red, green, blue (and alpha) at these byte positions in 8-bit-per-sample rows.
  const unsigned order[4] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE, FI_RGBA_ALPHA};
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(dib, static_cast<int>(height - 1 - y));
    for (unsigned x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      if (sixteen) {
        const FIRGB16& p = reinterpret_cast<const FIRGB16*>(row)[x];
        image->comps[0].data[at] = p.red;
        image->comps[1].data[at] = p.green;
        image->comps[2].data[at] = p.blue;
      } else if (components == 1) {
        image->comps[0].data[at] = row[x];
      } else {
        for (unsigned c = 0; c < components; ++c) image->comps[c].data[at] = row[x * components + order[c]];
      }
    }
  }
  return image;
}

bool Accepted(FIBITMAP* dib) {
  const FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib);
  if (type == FIT_RGB16) return true;
  const unsigned bpp = FreeImage_GetBPP(dib);
  return type == FIT_BITMAP && (bpp == 24 || bpp == 32 || (bpp == 8 && FreeImage_GetColorType(dib) == FIC_MINISBLACK));
}

// The file OpenJPEG makes of `image`; nothing when it fails.
std::optional<std::vector<uint8_t>> Encode(opj_image_t& image, opj_cparameters_t& parameters,
                                           OPJ_CODEC_FORMAT codecFormat) {
  const std::unique_ptr<opj_codec_t, CodecCloser> codec(opj_create_compress(codecFormat));
  if (!codec || !opj_setup_encoder(codec.get(), &parameters, &image)) return std::nullopt;
  std::vector<uint8_t> storage;
  MemoryFile file(storage);
  const auto stream = OutputStream(file);
  if (!stream) return std::nullopt;
  if (!opj_start_compress(codec.get(), &image, stream.get()) || !opj_encode(codec.get(), stream.get()) ||
      !opj_end_compress(codec.get(), stream.get()) || file.Incomplete())
    return std::nullopt;
  storage.resize(file.Bytes().size());
  return storage;
}

}  // namespace

bool WriteJpeg2000(FIBITMAP* dib, FREE_IMAGE_FORMAT format, const std::string& path) {
  if (!dib) return false;
  Bitmap widened;
  if (!Accepted(dib)) {
    widened.reset(FreeImage_ConvertTo24Bits(dib));
    if (!widened) return false;
    dib = widened.get();
  }
  // Not through FreeImage at any size: its plug-in's stream takes a refused write (memory gone, a
  // stop) for zero bytes written and tries again for ever.
  const unsigned smallerSide = std::min(FreeImage_GetWidth(dib), FreeImage_GetHeight(dib));
  const std::shared_ptr<opj_image_t> image(ToOpenJpegImage(dib).release(), ImageCloser());
  if (!image) return false;
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  parameters.tcp_rates[0] = 16;
  parameters.cp_disto_alloc = 1;
  parameters.numresolution = static_cast<int>(ResolutionsFor(smallerSide));
  parameters.tcp_mct = image->numcomps >= 3 ? 1 : 0;
  // OpenJPEG encodes the whole image before it writes a byte: on a thread of its own, which a stop
  // leaves behind, so that a stop never waits for it.
  const std::optional<std::vector<uint8_t>> bytes =
      UnlessStopped<std::vector<uint8_t>>([image, parameters, format]() mutable {
        return Encode(*image, parameters, format == FIF_JP2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
      });
  return bytes && !bytes->empty() && WriteWholeFile(path, bytes->data(), bytes->size());
}
