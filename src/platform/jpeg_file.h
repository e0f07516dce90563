#pragma once
// Saving a picture as a baseline JPEG file through libjpeg: the screenshots of the main window.
#include <cstddef>
#include <cstdint>
#include <string>

// `rgb` holds `height` rows of `width` pixels, 3 bytes each (red, green, blue), `stride` bytes
// apart. `quality` is libjpeg's 1 to 100. The file appears only when it was written whole; false
// when it could not be (a missing or read-only folder, a full disk, a size JPEG cannot hold).
bool SaveJpeg(const std::string& path, const uint8_t* rgb, int width, int height, size_t stride, int quality);
