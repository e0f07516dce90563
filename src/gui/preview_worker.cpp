/*
 * Runs preview requests on one thread, started with the first Submit. Submit replaces the waiting
 * request and clears keepGoing_ to stop the conversion in hand. Work takes the waiting request
 * under lock_, converts it without the lock, and sends a finished result to the receiver through a
 * queued call on context_. Pause also clears keepGoing_ and then waits on changed_ until busy_ is
 * false. A conversion cut short gives no result, and it waits again only if no Cancel, ending or
 * newer request came meanwhile.
 */
#include "gui/preview_worker.h"

#include "engine/drawing_module.h"
#include "platform/stop_request.h"

#include <QMetaObject>

#include <utility>

namespace {

// The conversion of one request, with the watermark font loaded for it alone.
PreviewResult Convert(const PreviewRequest& request) {
  PreviewResult result;
  // Lives until the function returns, including on the refusal's early return.
  const WatermarkFontRelease releaseFont;
  const TextWatermarkOptions& text = request.run.watermark.text;
  if (request.run.watermark.kind == WatermarkKind::Text && !Drawing().loadWatermarkFont(text.font)) {
    result.refusal = RunRefusal{RunProblem::FontNotLoaded, text.font.name};
    return result;
  }
  Preview preview = MakePreview(request.sourcePath, request.place, request.run);
  if (preview.source) result.source = PictureOf(ImageOf(std::move(*preview.source)));
  if (preview.output) result.output = PictureOf(ImageOf(std::move(*preview.output)));
  result.sourceBytes = preview.sourceBytes;
  result.outputBytes = preview.outputBytes;
  result.failure = preview.failure;
  result.memory = preview.memory;
  return result;
}

}  // namespace

// A zero width or height gives a null image. The pixels move into a heap vector, which the cleanup
// function deletes when the last image sharing the buffer goes. Rows are packed at four bytes a
// pixel, so a 3×2 picture takes 12 bytes a row and 24 in all.
QImage ImageOf(ShownImage shown) {
  if (shown.width == 0 || shown.height == 0) return {};
  auto* pixels = new std::vector<uint8_t>(std::move(shown.rgba));
  return QImage(
      pixels->data(), static_cast<int>(shown.width), static_cast<int>(shown.height),
      static_cast<qsizetype>(shown.width) * 4, QImage::Format_RGBA8888,
      [](void* owned) { delete static_cast<std::vector<uint8_t>*>(owned); }, pixels);
}

PreviewWorker::PreviewWorker(QObject& context, Receiver receive) : context_(context), receive_(std::move(receive)) {}

// Setting ending_ wakes Work from its wait, and clearing keepGoing_ cuts the conversion in hand
// short before the join.
PreviewWorker::~PreviewWorker() {
  {
    std::lock_guard guard(lock_);
    ending_ = true;
    waiting_.reset();
    keepGoing_ = false;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t PreviewWorker::Submit(PreviewRequest request) {
  uint64_t serial = 0;
  {
    std::lock_guard guard(lock_);
    waiting_ = std::move(request);
    serial = ++serial_;
    keepGoing_ = false;  // the result of the one in hand would be dropped anyway
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  changed_.notify_all();
  return serial;
}

void PreviewWorker::Cancel() {
  std::lock_guard guard(lock_);
  waiting_.reset();
  keepGoing_ = false;
  cancelled_ = true;
}

void PreviewWorker::Pause() {
  std::unique_lock guard(lock_);
  ++pauses_;
  keepGoing_ = false;
  changed_.wait(guard, [this] { return !busy_; });
}

void PreviewWorker::Resume() {
  {
    std::lock_guard guard(lock_);
    --pauses_;
  }
  changed_.notify_all();
}

void PreviewWorker::Work() {
  std::unique_lock guard(lock_);
  for (;;) {
    changed_.wait(guard, [this] { return ending_ || (waiting_ && pauses_ == 0); });
    if (ending_) return;
    PreviewRequest request = std::move(*waiting_);
    waiting_.reset();
    const uint64_t serial = serial_;
    busy_ = true;
    keepGoing_ = true;
    // Cleared for each request taken, so a Cancel applies only to the conversion in hand.
    cancelled_ = false;
    guard.unlock();
    std::optional<PreviewResult> result;
    {
      const StopScope stop(keepGoing_);
      result = Convert(request);
      if (StopAsked()) result.reset();  // cut short: its pictures are not the whole answer
    }
    if (result) {
      result->serial = serial;
      QMetaObject::invokeMethod(
          &context_, [receive = receive_, result = std::move(*result)]() mutable { receive(std::move(result)); },
          Qt::QueuedConnection);
    }
    guard.lock();
    busy_ = false;
    // Cut short by a pause, with nothing newer asked for: converted again once the pause is over.
    if (!result && !cancelled_ && !ending_ && !waiting_ && serial == serial_) waiting_ = std::move(request);
    changed_.notify_all();
  }
}
