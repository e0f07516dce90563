/*
 * Builds the inputs for the theme tests. It makes byte copies of text, solid-colour PNGs drawn on
 * a Canvas and encoded, PNGs cut down to a header that declares any size, and zip archives written
 * entry by entry with libarchive. Writing failures throw std::runtime_error naming the path or
 * entry.
 */
#include "theme_fixtures.h"

#include "drawing/canvas.h"
#include "drawing/canvas_png.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes SolidPng(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  Canvas canvas(width, height);
  canvas.Fill(Rgba{red, green, blue, 255});
  return EncodePng(canvas);
}

// Starts from a real 1×1 PNG and overwrites the IHDR width and height big-endian at bytes 16 to
// 23. For example, 100000 is 0x000186A0 and is written as 00 01 86 A0.
Bytes PngHeaderOnly(uint32_t width, uint32_t height) {
  Bytes png = SolidPng(1, 1, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(width >> (24 - 8 * i));
    png[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  png.resize(33);  // signature and IHDR chunk only
  return png;
}

void WriteZip(const std::string& path, const ZipEntries& entries) {
  // The custom deleter frees the writer even when a later step throws.
  const std::unique_ptr<archive, int (*)(archive*)> writer(archive_write_new(), archive_write_free);
  if (archive_write_set_format_zip(writer.get()) != ARCHIVE_OK ||
      archive_write_open_filename(writer.get(), path.c_str()) != ARCHIVE_OK)
    throw std::runtime_error("cannot write " + path);
  for (const auto& [name, bytes] : entries) {
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), la_int64_t(bytes.size()));
    // An empty entry writes only its header with size 0. archive_write_data is skipped for it, and
    // a short write counts as failure.
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK ||
        (!bytes.empty() && archive_write_data(writer.get(), bytes.data(), bytes.size()) != la_ssize_t(bytes.size())))
      throw std::runtime_error("cannot write entry " + name);
  }
  if (archive_write_close(writer.get()) != ARCHIVE_OK) throw std::runtime_error("cannot close " + path);
}
