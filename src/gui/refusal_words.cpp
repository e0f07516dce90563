/*
 * Words refusals from a table with one row per problem the window checks. RefusalMessage finds the
 * row, reads its message from the language table's Msg section and puts the subject in where the
 * row says so. RefusalStopsConversion reads the row's stops flag.
 */
#include "gui/refusal_words.h"

#include "texts/format_template.h"
#include "texts/language_table.h"

#include <algorithm>
#include <iterator>

namespace {

// The message's key, whether it names the refusal's subject, and whether the status says the
// conversion stopped.
struct WindowWords {
  RunProblem problem;
  const char* message;
  bool namesSubject;
  bool stops;
};
constexpr WindowWords kWindowWords[] = {
    {RunProblem::NoInputFiles, "Empty input files", false, true},
    {RunProblem::NoOutputFolder, "Empty output folder", false, true},
    {RunProblem::OutputFolderMissing, "Invalid output folder", true, true},
    {RunProblem::ZeroWidth, "Invalid width", false, true},
    {RunProblem::ZeroHeight, "Invalid height", false, true},
    {RunProblem::FontNotLoaded, "Invalid watermark font", true, false},
    {RunProblem::NoWatermarkImage, "Empty watermark image", false, false},
    {RunProblem::WatermarkImageMissing, "Invalid watermark image", true, false},
};

// Only the window's own checks are ever worded here.
const WindowWords& WordsFor(RunProblem problem) {
  // Returns the row for `problem`; each problem appears in exactly one row.
  return *std::find_if(std::begin(kWindowWords), std::end(kWindowWords),
                       [problem](const WindowWords& words) { return words.problem == problem; });
}

}  // namespace

std::string RefusalMessage(const RunRefusal& refusal) {
  const WindowWords& words = WordsFor(refusal.problem);
  const std::string message = LangText("Msg", words.message);
  // FontNotLoaded, for instance, has the font's name put into its message, while NoInputFiles
  // gives the message alone.
  return words.namesSubject ? FormatTemplate(message, refusal.subject) : message;
}

bool RefusalStopsConversion(RunProblem problem) { return WordsFor(problem).stops; }
