#include "platform/jpeg_file.h"

#include "platform/jpeg_errors.h"
#include "platform/replacing_file.h"

#include <cstdlib>
#include <memory>

namespace {

struct MallocRelease {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};

// Encodes into memory that libjpeg allocates with malloc; `*encoded` receives it even when the
// encoding fails half-way, so that the caller frees it. libjpeg reports errors by longjmp, so this
// frame holds no object with a destructor.
bool Encode(const uint8_t* rgb, int width, int height, size_t stride, int quality, unsigned char** encoded,
            unsigned long* size) {
  jpeg_compress_struct cinfo;
  JpegErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegJumpBack;
  errors.base.output_message = JpegSilent;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, encoded, size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool SaveJpeg(const std::string& path, const uint8_t* rgb, int width, int height, size_t stride, int quality) {
  if (!rgb || width <= 0 || height <= 0 || stride < size_t(width) * 3) return false;
  unsigned char* encoded = nullptr;
  unsigned long size = 0;
  const bool ok = Encode(rgb, width, height, stride, quality, &encoded, &size);
  const std::unique_ptr<unsigned char, MallocRelease> bytes(encoded);
  if (!ok) return false;
  ReplacingFile file(path);
  return file.Ok() && WriteWholeFile(file.TemporaryPath(), bytes.get(), size) && file.Commit();
}
