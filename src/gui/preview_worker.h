#pragma once
// The preview's conversions, one at a time on a thread of their own, so that the window stays
// responsive while a large image is converted. The latest request wins: a newer request drops the
// one waiting and cuts the one in hand short (StopScope), and the window drops any result but its
// latest request's. Nothing here ever makes the window wait for a conversion to finish.
//
// The watermark font is one for the whole process: a conversion of the window and the preview's
// conversion must never hold it at the same time, so the window pauses the preview for its runs.
#include "engine/preview/preview_conversion.h"
#include "engine/run_checks.h"
#include "engine/run_options.h"
#include "gui/preview_pane.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct PreviewRequest {
  std::string sourcePath;
  size_t place = 0;  // the file's place in the input list, for "%n%" and "%rnd%"
  RunOptions run;
};

struct PreviewResult {
  uint64_t serial = 0;  // of the request it answers
  PanePicture source;   // null when not shown
  PanePicture output;
  uint64_t sourceBytes = 0;
  uint64_t outputBytes = 0;
  Failure failure = Failure::None;
  MemoryNeed memory;
  std::optional<RunRefusal> refusal;  // the watermark font could not be loaded
};

class PreviewWorker {
public:
  using Receiver = std::function<void(PreviewResult)>;

  // Each result is handed to `receive` on the thread of `context`, and only while it exists.
  PreviewWorker(QObject& context, Receiver receive);
  ~PreviewWorker();  // cuts the conversion in hand short; waiting requests are dropped
  PreviewWorker(const PreviewWorker&) = delete;
  PreviewWorker& operator=(const PreviewWorker&) = delete;

  // Queues the request in place of any still waiting; its serial number, which its result carries.
  uint64_t Submit(PreviewRequest request);

  // Drops the request waiting and cuts the one in hand short: nobody looks at the preview any more.
  void Cancel();

  // Cuts the conversion in hand short and waits until it has let go, and starts none until every
  // Pause has had its Resume; the request cut short is converted again then.
  void Pause();
  void Resume();

private:
  void Work();

  QObject& context_;
  Receiver receive_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::optional<PreviewRequest> waiting_;
  uint64_t serial_ = 0;  // of the latest request
  bool busy_ = false;
  std::atomic<bool> keepGoing_ = true;  // false once the conversion in hand is no longer wanted
  bool cancelled_ = false;              // the one in hand is not to be converted again
  int pauses_ = 0;
  bool ending_ = false;
  std::thread thread_;  // started with the first request
};

// Pauses the preview while it lives.
class PreviewPause {
public:
  explicit PreviewPause(PreviewWorker& worker) : worker_(worker) { worker_.Pause(); }
  ~PreviewPause() { worker_.Resume(); }
  PreviewPause(const PreviewPause&) = delete;
  PreviewPause& operator=(const PreviewPause&) = delete;

private:
  PreviewWorker& worker_;
};

// A shown picture as an image that owns its pixels without a copy.
QImage ImageOf(ShownImage shown);
