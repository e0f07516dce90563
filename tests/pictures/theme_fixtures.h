#pragma once
// Theme archives made by the tests themselves, written with libarchive's zip writer so that entry
// names, sizes and contents are exactly what a case needs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ZipEntries = std::vector<std::pair<std::string, Bytes>>;

Bytes AsBytes(const std::string& text);
// A PNG of one colour, width × height.
Bytes SolidPng(int width, int height, uint8_t red, uint8_t green, uint8_t blue);
// A PNG whose header declares width × height but that holds no pixel data.
Bytes PngHeaderOnly(uint32_t width, uint32_t height);
void WriteZip(const std::string& path, const ZipEntries& entries);
