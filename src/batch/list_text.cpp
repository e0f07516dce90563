#include "batch/list_text.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

const size_t kLongestListLine = PATH_MAX - 1;

void ListLineReader::Feed(const uint8_t* data, size_t size) {
  // A mark is at most four bytes long; until four have come it may still be one.
  while (!headTaken_ && size > 0) {
    head_[headSize_++] = *data++;
    --size;
    if (headSize_ == sizeof head_) TakeHead();
  }
  if (wide_) {
    const auto put = [this](char32_t c) { PutCodePoint(c); };
    for (size_t i = 0; i < size; ++i) wide_->Put(data[i], put);
  } else {
    for (size_t i = 0; i < size; ++i) PutChar(static_cast<char>(data[i]));
  }
}

void ListLineReader::Finish() {
  if (!headTaken_) TakeHead();
  if (wide_) wide_->Finish([this](char32_t c) { PutCodePoint(c); });
  if (started_) EndLine();
}

void ListLineReader::TakeHead() {
  headTaken_ = true;
  size_t skipped = 0;
  if (const std::optional<WideMark> mark = FindWideMark(head_, headSize_)) {
    wide_.emplace(mark->encoding);
    skipped = mark->length;
  } else if (std::string_view(reinterpret_cast<const char*>(head_), headSize_).starts_with(kUtf8Mark)) {
    skipped = kUtf8Mark.size();
  }
  Feed(head_ + skipped, headSize_ - skipped);
}

void ListLineReader::PutCodePoint(char32_t c) {
  if (c < 0x80) return PutChar(static_cast<char>(c));
  std::string utf8;  // at most four bytes: kept in the string itself, never allocated
  AppendUtf8(utf8, c);
  for (const char byte : utf8) PutChar(byte);
}

void ListLineReader::PutChar(char c) {
  if (c == '\n' && lastWasCr_) {
    lastWasCr_ = false;
    return;
  }
  lastWasCr_ = c == '\r';
  if (c == '\r' || c == '\n') return EndLine();
  started_ = true;
  if (c == 0) spoiled_ = true;
  if (spoiled_ || overlong_) return;  // the line is skipped: nothing more of it is kept
  if (c == ' ') {
    if (!line_.empty()) ++spaces_;
    return;
  }
  // The spaces counted since the last other character are inside the line after all.
  if (spaces_ > 0) Keep(std::exchange(spaces_, 0), ' ');
  Keep(1, c);
}

void ListLineReader::Keep(size_t count, char c) {
  if (overlong_ || count > kLongestListLine - line_.size()) overlong_ = true;
  else line_.append(count, c);
}

void ListLineReader::EndLine() {
  if (spoiled_ || overlong_) onLine_(std::nullopt);
  else onLine_(std::string_view(line_));
  line_.clear();  // keeps its room, at most one path long, for the next line
  spaces_ = 0;
  started_ = spoiled_ = overlong_ = false;
}

std::optional<std::string> WideTextAsUtf8(const uint8_t* data, size_t size) {
  const std::optional<WideMark> mark = FindWideMark(data, size);
  if (!mark) return std::nullopt;
  std::string text;
  WideDecoder decoder(mark->encoding);
  const auto append = [&text](char32_t c) { AppendUtf8(text, c); };
  for (size_t i = mark->length; i < size; ++i) decoder.Put(data[i], append);
  decoder.Finish(append);
  return text;
}
