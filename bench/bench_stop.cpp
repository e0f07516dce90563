// How long a stop takes to end the conversion of a large image, format by format: the time a user
// waits after Stop, Esc, Ctrl+C or SIGTERM while one file is in hand. Each format converts one
// photo-like bitmap once in full (its time is printed for scale), then again with a stop asked
// halfway through; the output folder is looked at afterwards for anything the stopped file left.
//   bench_stop [WIDTH HEIGHT [EXT...]]     6000 × 4000 and every format by default; png at zlib 9
#include "engine/formats/format_table.h"
#include "engine/pipeline.h"
#include "engine/run_preparation.h"
#include "platform/memory_reuse.h"
#include "platform/stop_request.h"
#include "settings/settings.h"

#include <FreeImage.h>
#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Smooth gradients with noise, so that every encoder has a photograph's work to do.
void Generate(const std::string& path, int width, int height) {
  std::mt19937 random(42);
  FIBITMAP* dib = FreeImage_Allocate(width, height, 24);
  for (int y = 0; y < height; ++y) {
    BYTE* row = FreeImage_GetScanLine(dib, y);
    for (int x = 0; x < width; ++x) {
      const int noise = static_cast<int>(random() % 17) - 8;
      row[3 * x + FI_RGBA_RED] = static_cast<BYTE>(std::clamp(x * 255 / width + noise, 0, 255));
      row[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(std::clamp(y * 255 / height + noise, 0, 255));
      row[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>(std::clamp((x / 7 + y / 5) % 256 + noise, 0, 255));
    }
  }
  FreeImage_Save(FIF_BMP, dib, path.c_str(), 0);
  FreeImage_Unload(dib);
}

// Converts `source` on a thread of its own; with `stopAfter`, the stop is asked that long after the
// start. The seconds from the start, or from the stop, to the end; whether a file was written.
struct Timing {
  double seconds = 0;
  bool written = false;
};
Timing Convert(const std::string& source, const RunOptions& run, std::optional<double> stopAfter) {
  std::atomic<bool> keepGoing = true, done = false;
  bool written = false;
  const Clock::time_point start = Clock::now();
  std::thread worker([&] {
    const StopScope stop(keepGoing);
    FileState file;
    file.sourcePath = source;
    written = ConvertFile(file, run);
    done = true;
  });
  Clock::time_point from = start;
  if (stopAfter) {
    while (!done && SecondsSince(start) < *stopAfter) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    from = Clock::now();
    keepGoing = false;
  }
  worker.join();
  return {SecondsSince(from), written};
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc >= 3 ? std::atoi(argv[1]) : 6000;
  const int height = argc >= 3 ? std::atoi(argv[2]) : 4000;
  std::vector<std::string> extensions(argv + std::min(argc, 3), argv + argc);
  if (extensions.empty())
    for (const OutputFormat& format : OutputFormats()) extensions.emplace_back(format.extension);
  KeepFreedMemoryForReuse();
  FreeImage_Initialise(FALSE);
  ilInit();
  iluInit();
  const fs::path work = fs::temp_directory_path() / ("bench_stop." + std::to_string(getpid()));
  fs::create_directories(work / "out");
  const std::string source = (work / "large.bmp").string();
  Generate(source, width, height);

  ResetSettings(DefaultSet::Console);
  ResetJob();
  settings.output.pngCompression = 3;  // zlib 9, the slowest
  job.outputFolder = (work / "out").string() + "/";
  std::printf("%d x %d x 24 bits; the stop is asked halfway through the full time\n", width, height);
  std::printf("%-6s %10s %14s %s\n", "format", "full s", "stop to end s", "left behind");
  for (const std::string& extension : extensions) {
    job.outputExtension = extension;
    const std::optional<RunOptions> run = DescribeRun(settings, job);
    if (!run) continue;
    fs::remove_all(work / "out");
    fs::create_directories(work / "out");
    const Timing full = Convert(source, *run, std::nullopt);
    fs::remove_all(work / "out");
    fs::create_directories(work / "out");
    const Timing stopped = Convert(source, *run, full.seconds / 2);
    const auto left = std::distance(fs::directory_iterator(work / "out"), fs::directory_iterator());
    std::printf("%-6s %10.2f %14.3f %s\n", extension.c_str(), full.seconds, stopped.seconds,
                !full.written ? "(not converted)"
                : left == 0   ? "nothing"
                              : (std::to_string(left) + " files").c_str());
    std::fflush(stdout);
  }
  fs::remove_all(work);
  return 0;
}
