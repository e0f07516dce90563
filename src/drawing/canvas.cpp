/*
 * Wraps a Cairo ARGB32 image surface as a drawing canvas. The constructor makes a surface only for
 * sizes within kCanvasMaxSide and kCanvasMaxPixels; without one, the fills and Draw do nothing,
 * ToRgba is empty and PixelAt is all zero. Fill goes to FillRectangle, then FillPolygon, which
 * clips in double precision and paints through a context made for that one call. Straight RGBA
 * becomes Cairo's premultiplied words in FromRgba and turns back in ToRgba and PixelAt.
 */
#include "drawing/canvas.h"

#include "drawing/cairo_handles.h"

#include <algorithm>
#include <vector>

namespace {

// A fresh context for each call, freed when its owner goes out of scope; null when there is no
// surface or Cairo reports an error, and callers then draw nothing.
CairoContext Begin(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  CairoContext cr(cairo_create(surface));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return cr;
}

void SetColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }

// Cairo stores each pixel as one native-endian word, premultiplied ARGB.
Rgba Unpremultiply(uint32_t word) {
  const uint32_t a = word >> 24;
  if (a == 0) return {};
  // Adding a/2 rounds to nearest: alpha 128 with stored 64 gives (16320 + 64) / 128 = 128. The min
  // caps a stored channel above its alpha at 255.
  const auto channel = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return {channel((word >> 16) & 0xff), channel((word >> 8) & 0xff), channel(word & 0xff), static_cast<uint8_t>(a)};
}

uint32_t Premultiply(Rgba p) {
  // Rounds to nearest: red 255 at alpha 128 gives (32640 + 127) / 255 = 128, which Unpremultiply
  // turns back into 255.
  const auto channel = [a = uint32_t{p.a}](uint32_t c) { return (c * a + 127) / 255; };
  return uint32_t{p.a} << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
}

// Cairo keeps path coordinates in 24.8 fixed point: beyond about 8 million pixels either way they
// wrap around, and a shape reaching far past the canvas (a frame band as wide as a 32-bit setting
// allows) would land somewhere else on it. So shapes are cut to the canvas, with a pixel to spare,
// in double precision before Cairo sees them; what falls on the canvas stays exactly as it was.
std::vector<Point> ClippedToCanvas(std::span<const Point> points, double width, double height) {
  // The shape is clipped against one canvas edge at a time; a point is inside when its x or y is
  // at most the limit under keepsBelow, else at least it.
  struct Edge {
    bool vertical;  // the edge limits x, else y
    double limit;
    bool keepsBelow;
  };
  const Edge edges[] = {{true, -1, false}, {true, width + 1, true}, {false, -1, false}, {false, height + 1, true}};
  std::vector<Point> shape(points.begin(), points.end());
  for (const Edge& edge : edges) {
    const auto along = [&](const Point& p) { return edge.vertical ? p.x : p.y; };
    const auto inside = [&](const Point& p) {
      return edge.keepsBelow ? along(p) <= edge.limit : along(p) >= edge.limit;
    };
    std::vector<Point> kept;
    for (size_t i = 0; i < shape.size(); ++i) {
      const Point& a = shape[i];
      const Point& b = shape[(i + 1) % shape.size()];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) {
        // The fraction of a→b where the coordinate meets the limit: a.x = -11, b.x = 9 against -1
        // gives t = 10 / 20 = 0.5, crossing at x = -1. The ends differ in inside, so along differs
        // and t is finite.
        const double t = (edge.limit - along(a)) / (along(b) - along(a));
        kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
    // A shape wholly outside leaves no points; later edges then loop zero times, so the modulo
    // never divides by zero.
    shape = std::move(kept);
  }
  return shape;
}

}  // namespace

Rgba GreyPixel(Rgba pixel) {
  // The weights sum to 256, so the shift divides by their total and white stays 255; alpha is
  // kept.
  const auto grey = static_cast<uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
  return {grey, grey, grey, pixel.a};
}

void Canvas::SurfaceRelease::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

Canvas::Canvas(int width, int height) {
  // The area is multiplied in 64 bits so two large sides cannot overflow int before the
  // comparison.
  if (width < 1 || height < 1 || width > kCanvasMaxSide || height > kCanvasMaxSide ||
      int64_t{width} * height > kCanvasMaxPixels)
    return;
  // A new image surface is zero-filled: fully transparent.
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
    surface_.reset();
    return;
  }
  width_ = width;
  height_ = height;
}

Canvas Canvas::FromRgba(int width, int height, std::span<const uint8_t> rgba) {
  Canvas canvas(width, height);
  if (!canvas.Ok()) return canvas;
  // The bytes must be tightly packed rows of width × 4; any other length gives Canvas(0, 0), which
  // fails the size check and has no surface.
  if (rgba.size() != size_t(width) * size_t(height) * 4) return Canvas(0, 0);
  cairo_surface_t* surface = canvas.Surface();
  // Flushed before the memory is written directly and marked dirty after, so Cairo's drawing and
  // these writes stay in order.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba.data() + size_t(y) * width * 4;
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < width; ++x, in += 4) row[x] = Premultiply({in[0], in[1], in[2], in[3]});
  }
  cairo_surface_mark_dirty(surface);
  return canvas;
}

void Canvas::Fill(Rgba colour) { FillRectangle(0, 0, width_, height_, colour, false); }

void Canvas::FillRectangle(double x, double y, double width, double height, Rgba colour, bool antialias) {
  const Point corners[] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  FillPolygon(corners, colour, antialias);
}

void Canvas::FillPolygon(std::span<const Point> points, Rgba colour, bool antialias) {
  if (points.size() < 3) return;
  const std::vector<Point> shape = ClippedToCanvas(points, width_, height_);
  if (shape.size() < 3) return;
  const CairoContext cr = Begin(surface_.get());
  if (!cr) return;
  // Without antialiasing edges cover whole pixels, so Fill covers the canvas exactly.
  cairo_set_antialias(cr.get(), antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  SetColour(cr.get(), colour);
  cairo_move_to(cr.get(), shape[0].x, shape[0].y);
  for (const Point& p : std::span(shape).subspan(1)) cairo_line_to(cr.get(), p.x, p.y);
  cairo_close_path(cr.get());
  cairo_fill(cr.get());
}

void Canvas::Draw(const Canvas& source, int x, int y, uint8_t alpha) {
  if (!source.Ok()) return;
  const CairoContext cr = Begin(surface_.get());
  if (!cr) return;
  cairo_set_source_surface(cr.get(), source.Surface(), x, y);
  cairo_paint_with_alpha(cr.get(), alpha / 255.0);
}

void Canvas::DrawFiltered(const Canvas& source, int x, int y, uint8_t alpha, const PixelFilter& filter) {
  if (!source.Ok() || !filter) return;
  // The filter sees straight RGBA, not premultiplied; the filtered copy becomes a new canvas,
  // drawn as Draw would draw the source.
  std::vector<uint8_t> pixels = source.ToRgba();
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const Rgba out = filter({pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]});
    pixels[i] = out.r, pixels[i + 1] = out.g, pixels[i + 2] = out.b, pixels[i + 3] = out.a;
  }
  Draw(FromRgba(source.Width(), source.Height(), pixels), x, y, alpha);
}

std::vector<uint8_t> Canvas::ToRgba() const {
  if (!Ok()) return {};
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  // Rows come out tightly packed, width × 4 bytes each, whatever Cairo's stride.
  std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
  uint8_t* out = rgba.data();
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < width_; ++x, out += 4) {
      const Rgba p = Unpremultiply(row[x]);
      out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
    }
  }
  return rgba;
}

Rgba Canvas::PixelAt(int x, int y) const {
  // Outside the canvas the result is an all-zero pixel, the same as a fully transparent one.
  if (!Ok() || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  return Unpremultiply(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x]);
}
