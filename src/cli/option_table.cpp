/*
 * Builds the one table of options that the command line, the profiles and the help share, and
 * applies a setting option to the global settings. The table is made once on first use. It starts
 * with fixed leading rows: the job's input, output and conversion, then input settings that do not
 * change a bitmap conversion. Next, for each output format in table order, come its bit-depth row
 * and one row per option that has a setting, named from the settings table, followed by fixed
 * trailing rows for image, watermark, naming and run options. Lookups scan the table in that order
 * and return the first match.
 */
#include "cli/option_table.h"

#include "engine/formats/format_table.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "settings/config_numbers.h"
#include "settings/value_keywords.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using Switch = int8_t*;

// Every setting row writes into one Settings field, target. When turnsOn is given, it points at a
// switch in settings that ApplySettingOption sets to turnsOnValue after storing the value; this is
// how --ROTATION switches rotation on. Effect and scope keep OptionRow's defaults.
OptionRow Setting(std::string_view name, std::string_view description, ValueForm form, SettingField target,
                  Switch turnsOn = nullptr, int8_t turnsOnValue = 1) {
  OptionRow row;
  row.longName = name;
  row.description = description;
  row.form = form;
  row.target = target;
  row.turnsOn = turnsOn;
  row.turnsOnValue = turnsOnValue;
  return row;
}
// Num rows read an integer value, and may name a switch that applying them sets to 1.
OptionRow Num(std::string_view name, std::string_view description, SettingField target, Switch turnsOn = nullptr) {
  return Setting(name, description, ValueForm::Num, target, turnsOn);
}
// Word rows read a keyword of the field's value list and never switch anything on.
OptionRow Word(std::string_view name, std::string_view description, SettingField target) {
  return Setting(name, description, ValueForm::Word, target);
}
// Text rows keep the value as given. turnsOnValue lets --WM-TEXT store kind 1 and --WM-IMAGE kind
// 2 in the same switch, so whichever is applied last decides the watermark.
OptionRow Text(std::string_view name, std::string_view description, SettingField target, Switch turnsOn = nullptr,
               int8_t turnsOnValue = 1) {
  return Setting(name, description, ValueForm::Text, target, turnsOn, turnsOnValue);
}
// Flag rows take no value: applying one stores fixedValue. That value is 1 except for
// --NO-SUBFOLDERS, whose 0 clears keepSubfolders. --INVERT also passes the colour-correction
// switch.
OptionRow Flag(std::string_view name, std::string_view description, SettingField target, int32_t fixedValue = 1,
               Switch turnsOn = nullptr) {
  OptionRow row = Setting(name, description, ValueForm::None, target, turnsOn);
  row.fixedValue = fixedValue;
  return row;
}
// Job rows have no target and are command-line only; their effect tells the caller what to do with
// the value, and shortName gives forms such as -I. Rows given "" as short name have none, which is
// why FindCommandLineOption refuses an empty name.
OptionRow Job(std::string_view name, std::string_view shortName, std::string_view description, ValueForm form,
              OptionEffect effect) {
  OptionRow row;
  row.longName = name;
  row.shortName = shortName;
  row.description = description;
  row.form = form;
  row.effect = effect;
  row.scope = OptionScope::CommandLineOnly;
  return row;
}
// Returns a copy with another scope. The two frame-opacity rows use it, so that both spellings
// write settings.frame.opacity, one only from the command line and one only from profiles.
OptionRow Only(OptionRow row, OptionScope scope) {
  row.scope = scope;
  return row;
}

// The Input settings only ever apply to sources other than bitmaps, which this program does not read.
#define STORED_ONLY "; it is kept in profiles and does not change the conversion of bitmaps."

// clang-format off
// Before the output formats' options.
const OptionRow kLeadingRows[] = {
    Job("--INPUT", "-I", "The bitmap, list file (.txt or .lst, one path a line) or folder to convert; it starts a console run.", ValueForm::Text, OptionEffect::Input),
    Job("--OUTPUT", "-O", "The existing folder that receives the outputs; without it they go to the input folder, or to the folder of the input file or list.", ValueForm::Text, OptionEffect::Output),
    Job("--CONVERSION", "-C", "The output format, named by its extension, such as jpg or png.", ValueForm::Text, OptionEffect::Conversion),
    Word("--DDS-LOAD-AS", "How DDS sources are read" STORED_ONLY, &settings.input.ddsLoadAs),
    Word("--GIF-FRAME-LOADING", "Which frames of a GIF source are read" STORED_ONLY, &settings.input.gifFrameLoading),
    Word("--ICO-FRAME-LOADING", "Which frames of an icon source are read" STORED_ONLY, &settings.input.icoFrameLoading),
    Word("--RAW-LOAD-AS", "How camera raw sources are read" STORED_ONLY, &settings.input.rawLoadAs),
    Num("--RAW-HEADER-SIZE", "Header bytes of a headerless raw source" STORED_ONLY, &settings.input.rawHeaderSize),
    Num("--RAW-WIDTH", "Width in pixels of a headerless raw source" STORED_ONLY, &settings.input.rawImageWidth),
    Num("--RAW-HEIGHT", "Height in pixels of a headerless raw source" STORED_ONLY, &settings.input.rawImageHeight),
    Word("--RAW-TONE-MAPPING", "Tone mapping of raw sources" STORED_ONLY, &settings.input.rawToneMapping),
    Word("--TIFF-FRAME-LOADING", "Which pages of a TIFF source are read" STORED_ONLY, &settings.input.tiffFrameLoading),
};

// After the output formats' options.
const OptionRow kTrailingRows[] = {
    Word("--ROTATION-TYPE", "Kind of rotation: simple grows the canvas to hold the turned image and fills the corners with the back colour, advanced turns about the centre and keeps the size.", &settings.transform.rotationType),
    Num("--ROTATION", "Turns the image by this many degrees (1 to 359) and switches rotation on.", &settings.transform.rotationAngle, &settings.transform.rotate),
    Text("--ROTATION-BACK-COLOR", "Colour of the corners a simple rotation uncovers.", &settings.transform.rotationBackColor),
    Num("--WIDTH", "Target width in the width unit; switches resizing on, which needs --height as well.", &settings.transform.width, &settings.transform.resize),
    Word("--WIDTH-UNIT", "Whether --width counts pixels or percent of the image's width.", &settings.transform.widthUnit),
    Num("--HEIGHT", "Target height in the height unit; switches resizing on, which needs --width as well.", &settings.transform.height, &settings.transform.resize),
    Word("--HEIGHT-UNIT", "Whether --height counts pixels or percent of the image's height.", &settings.transform.heightUnit),
    Flag("--KEEP-ASPECT-RATIO", "The longer side takes its target size and the other follows the image's proportions.", &settings.transform.keepAspectRatio),
    Word("--RESIZE-TYPE", "Which images are resized: allimages every one, largeimages all but those smaller than the target in both directions.", &settings.transform.resizeType),
    Word("--RESIZE-ALGORITHM", "Filter used to resize.", &settings.transform.resizeAlgorithm),
    Flag("--FLIP-HORIZONTAL", "Mirrors the image left to right.", &settings.transform.flipHorizontal),
    Flag("--FLIP-VERTICAL", "Mirrors the image top to bottom.", &settings.transform.flipVertical),
    Num("--BRIGHTNESS", "Brightness change in percent, -100 to 100; switches colour correction on.", &settings.adjustment.brightness, &settings.adjustment.colorCorrection),
    Num("--CONTRAST", "Contrast change in percent, -100 to 100; switches colour correction on.", &settings.adjustment.contrast, &settings.adjustment.colorCorrection),
    Setting("--GAMMA", "Gamma, 0.01 to 9.99, where 1.0 leaves the image as it is; switches colour correction on.", ValueForm::Real, &settings.adjustment.gamma, &settings.adjustment.colorCorrection),
    Flag("--INVERT", "Inverts the colours; switches colour correction on.", &settings.adjustment.invert, 1, &settings.adjustment.colorCorrection),
    Flag("--GREYSCALE", "Converts the image to shades of grey.", &settings.adjustment.greyscale),
    Num("--THRESHOLD", "Turns the image into black and white at this level, 0 to 255; switches the threshold on.", &settings.adjustment.thresholdLevel, &settings.adjustment.threshold),
    Num("--FR-SOLID-LEFT", "Width in pixels of the frame's left band; switches the frame on.", &settings.frame.left, &settings.frame.kind),
    Num("--FR-SOLID-RIGHT", "Width in pixels of the frame's right band; switches the frame on.", &settings.frame.right, &settings.frame.kind),
    Num("--FR-SOLID-TOP", "Height in pixels of the frame's top band; switches the frame on.", &settings.frame.top, &settings.frame.kind),
    Num("--FR-SOLID-BOTTOM", "Height in pixels of the frame's bottom band; switches the frame on.", &settings.frame.bottom, &settings.frame.kind),
    Text("--FR-SOLID-LEFT-COLOR", "Colour of the frame's left band.", &settings.frame.leftColor),
    Text("--FR-SOLID-RIGHT-COLOR", "Colour of the frame's right band.", &settings.frame.rightColor),
    Text("--FR-SOLID-TOP-COLOR", "Colour of the frame's top band.", &settings.frame.topColor),
    Text("--FR-SOLID-BOTTOM-COLOR", "Colour of the frame's bottom band.", &settings.frame.bottomColor),
    Only(Num("--FR-SOLID-OPACITY", "Opacity of the whole frame, from 0 (invisible) to 255 (opaque).", &settings.frame.opacity), OptionScope::CommandLineOnly),
    // Profiles have always spelt the frame's opacity this way; the command line never has.
    Only(Num("--WM-SOLID-OPACITY", "Opacity of the whole frame, from 0 (invisible) to 255 (opaque).", &settings.frame.opacity), OptionScope::ProfileOnly),
    Text("--WM-TEXT", "Text of the watermark, where %eol% breaks the line and the file-name tokens of --filename-mask may stand; switches the text watermark on in place of a picture.", &settings.watermark.text.content, &settings.watermark.kind, 1),
    Text("--WM-FONT", "Font family of the text watermark.", &settings.watermark.text.font),
    Num("--WM-FONT-SIZE", "Size of the watermark's font in points.", &settings.watermark.text.fontSize),
    Num("--WM-FONT-LEADING", "Extra pixels between the lines of the watermark.", &settings.watermark.text.leading),
    Text("--WM-FONT-COLOR", "Colour of the watermark's text.", &settings.watermark.text.fontColor),
    Word("--WM-FONT-STYLE", "Style of the watermark's font.", &settings.watermark.text.style),
    Word("--WM-FONT-EFFECT", "Line drawn under or through the watermark's text.", &settings.watermark.text.effect),
    Flag("--WM-TEXT-ANTIALIASING", "Draws the watermark's text with smoothed edges.", &settings.watermark.text.antialiasing),
    Word("--WM-TEXT-ALIGNMENT", "Alignment of the lines of a watermark of several lines.", &settings.watermark.text.alignment),
    Num("--WM-TEXT-PADDING", "Pixels between the watermark's text and the edge of its box.", &settings.watermark.text.padding),
    Num("--WM-TEXT-OPACITY", "Opacity of the watermark's text, 0 to 255.", &settings.watermark.text.opacity),
    Text("--WM-BACK-COLOR", "Colour of the box behind the watermark's text.", &settings.watermark.text.backColor),
    Num("--WM-BACK-OPACITY", "Opacity of the box behind the watermark's text, 0 to 255.", &settings.watermark.text.backOpacity),
    Word("--WM-TEXT-BOUNDARY", "Whether the text watermark is placed within the whole image or within the frame.", &settings.watermark.text.boundary),
    Word("--WM-TEXT-POSITION", "Corner, edge or centre the text watermark is placed at.", &settings.watermark.text.position),
    Num("--WM-TEXT-X-OFFSET", "Horizontal distance in pixels of the text watermark from its edge.", &settings.watermark.text.xOffset),
    Num("--WM-TEXT-Y-OFFSET", "Vertical distance in pixels of the text watermark from its edge.", &settings.watermark.text.yOffset),
    Num("--WM-TEXT-ROTATION", "Turns the text watermark by this many degrees (1 to 359).", &settings.watermark.text.rotation),
    Word("--WM-TEXT-SIZE", "Size mode of the text watermark, which is always drawn at its natural size.", &settings.watermark.text.sizing),
    Text("--WM-IMAGE", "Picture file drawn as the watermark; switches the picture watermark on in place of a text.", &settings.watermark.image.path, &settings.watermark.kind, 2),
    Flag("--WM-IMAGE-GREYSCALE", "Draws the watermark picture in shades of grey.", &settings.watermark.image.greyscale),
    Num("--WM-IMAGE-OPACITY", "Opacity of the watermark picture, 0 to 255.", &settings.watermark.image.opacity),
    Word("--WM-IMAGE-BOUNDARY", "Whether the watermark picture is placed within the whole image or within the frame.", &settings.watermark.image.boundary),
    Word("--WM-IMAGE-POSITION", "Corner, edge or centre the watermark picture is placed at.", &settings.watermark.image.position),
    Num("--WM-IMAGE-X-OFFSET", "Horizontal distance in pixels of the watermark picture from its edge.", &settings.watermark.image.xOffset),
    Num("--WM-IMAGE-Y-OFFSET", "Vertical distance in pixels of the watermark picture from its edge.", &settings.watermark.image.yOffset),
    Num("--WM-IMAGE-ROTATION", "Turns the watermark picture by this many degrees (1 to 359).", &settings.watermark.image.rotation),
    Word("--WM-IMAGE-SIZE", "Size mode of the watermark picture, which is always drawn at its natural size.", &settings.watermark.image.sizing),
    Text("--FILENAME-MASK", "Name of each output file, built from tokens such as %filename% and %ext%.", &settings.advanced.filenameMask),
    Word("--FILE-TIMESTAMP", "Modification time of each output: current (when written), original (the source's, to the nanosecond) or custom (--file-timestamp-custom). The access time is always that of writing.", &settings.advanced.fileTimestamp),
    Num("--FILE-TIMESTAMP-CUSTOM", "Modification time for --file-timestamp=custom, in seconds since 1970-01-01 00:00 local time.", &settings.advanced.customTimestamp),
    Word("--EXISTING", "What becomes of an output whose file exists already: replace it; skip the file and keep it; newer (replace it only when the source is newer, to the nanosecond); rename (keep it and write the new one as \"NAME (2).EXT\", the first free number). Two files of one run never share an output: the later one fails, or with rename gets a numbered name.", &settings.advanced.existingFiles),
    Num("--MEMORY-BUDGET", "Megabytes of memory the files converted at once may need together: 0 (the default) half of the memory the system and the process's limits allow. A file that alone needs more is not converted.", &settings.advanced.memoryBudget),
    Flag("--NO-SUBFOLDERS", "Writes every output straight into the output folder instead of into the subfolder its source came from.", &settings.advanced.keepSubfolders, 0),
    Job("--PROFILE", "", "Applies the [CLI] group of this INI file at the place where the option stands.", ValueForm::Text, OptionEffect::Profile),
    Job("--DEBUG", "-D", "Prints every setting used and each file's source, target and result.", ValueForm::None, OptionEffect::Debug),
    Job("--QUIET", "-Q", "Prints nothing but errors.", ValueForm::None, OptionEffect::Quiet),
    Job("--PAUSE", "-P", "Waits for a key before ending.", ValueForm::None, OptionEffect::Pause),
    Job("--NO-PROGRESS", "", "Draws no progress line. Without it, a run whose standard error is a terminal keeps one line there while it collects and converts (files done of all, files a second, time gone and time left), redrawn in place and erased at the end; none either with standard output into a pipe, a socket or another terminal, or with --quiet.", ValueForm::None, OptionEffect::NoProgress),
    Job("--SUMMARY", "", "Ends the run, in quiet mode too, with one line on the files converted of all and the total sizes of their sources and of their outputs, then one line per file that failed with its reason (\"Failed: PATH: REASON\"); --debug ends with the same lines.", ValueForm::None, OptionEffect::Summary),
    Job("--SHARD", "", "Converts only part K of N of the input (K/N, K from 1 to N) for runs on several machines: the input is collected whole and split into N stretches in its order, and each file's %n% and %rnd% follow its place in the whole input. auto takes K and N from a Slurm job array or a Kubernetes Indexed Job (JOB_COMPLETION_INDEX with VANTOREL_SHARDS).", ValueForm::Text, OptionEffect::Shard),
    Job("--THREADS", "", "How many files are converted at once, at most 256: 0 (the default) one per available core, 1 one at a time.", ValueForm::Num, OptionEffect::Threads),
};
// clang-format on
#undef STORED_ONLY

// Every target in the tables is a field of Settings, and every field has a row.
const SettingRow& RowOf(SettingField field) { return *SettingRowOf(field); }

// The options of the output formats come from their rows, in the formats' order: each format's bit
// depth, then its own options, each named after its setting ("JPG Quality" is --JPG-QUALITY).
class OptionTable {
public:
  // Rows are appended in the order used for lookup and for the help: leading rows, then per format
  // its depth row followed by its options, then trailing rows. Because lookups take the first
  // match, an earlier row would shadow a later one with the same name.
  OptionTable() {
    // Copies the leading rows, so the table owns its rows while their names still view the string
    // literals.
    rows_.assign(std::begin(kLeadingRows), std::end(kLeadingRows));
    for (const OutputFormat& format : OutputFormats()) {
      // Every format is expected to have a depth setting. Its row becomes an integer option whose
      // value 0 lets the source image choose the depth.
      const SettingRow& depth = *DepthSetting(format);
      // Names and descriptions built here are stored in made_ through Keep, because the row only
      // holds views of them.
      rows_.push_back(Num(
          Keep("--" + AsciiUpper(OptionName(depth))),
          Keep("Bit depth of " + ProseName(format) + " outputs in bits per pixel; 0 picks one from the source image."),
          FieldOf(depth)));
      // Options with no setting row are skipped; these are the same ones FormatReport leaves out,
      // so the help and the debug report cover one set of options.
      for (const FormatOption& option : format.options)
        if (const SettingRow* setting = OptionSetting(option))
          rows_.push_back(FormatOptionRow(Keep("--" + AsciiUpper(OptionName(*setting))), option));
    }
    // The trailing rows come last, after every format's rows.
    rows_.insert(rows_.end(), std::begin(kTrailingRows), std::end(kTrailingRows));
  }
  // The span stays valid while the table lives, which through Rows() below is the whole program.
  std::span<const OptionRow> Rows() const { return rows_; }

private:
  // Sliders become integer options and check boxes become flags storing 1. Every other control
  // becomes a keyword option over the field's value list.
  static OptionRow FormatOptionRow(std::string_view name, const FormatOption& option) {
    switch (option.control) {
      case OptionControl::Slider: return Num(name, option.meaning, option.field);
      case OptionControl::CheckBox: return Flag(name, option.meaning, option.field);
      default: return Word(name, option.meaning, option.field);
    }
  }
  // The rows view the names and sentences made here.
  std::string_view Keep(std::string text) { return made_.emplace_back(std::move(text)); }

  // A deque, because emplace_back at its end never moves the strings it already holds, so the
  // views taken by earlier rows stay valid; a vector could reallocate and leave them dangling.
  std::deque<std::string> made_;
  // The finished rows, in lookup order, viewing strings that live either in the literals or in
  // made_.
  std::vector<OptionRow> rows_;
};

// The table is a function-local static. It is built on the first call, only once even when threads
// reach it together, and kept until the program ends, so the spans and row pointers handed out
// stay valid. OutputFormats() and the settings table must be usable by that first call.
std::span<const OptionRow> Rows() {
  static const OptionTable table;
  return table.Rows();
}

}  // namespace

// The same span the lookups below scan, in the same order.
std::span<const OptionRow> OptionRows() { return Rows(); }

// Returns the first row, in table order, whose long or short name equals name exactly; case is not
// folded, so the name must be in the stored upper-case spelling. An empty name returns null at
// once, since it would otherwise match a row whose short name is empty, such as --PROFILE.
// Profile-only rows are passed over, so --WM-SOLID-OPACITY is not found here.
const OptionRow* FindCommandLineOption(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const OptionRow& row : Rows())
    if (row.scope != OptionScope::ProfileOnly && (row.longName == name || row.shortName == name)) return &row;
  return nullptr;
}

// Returns only rows with effect Setting that are not command-line only. Every Job row in the
// tables carries another effect, so this lookup never returns input, output, debug and the like,
// and --FR-SOLID-OPACITY is not found here. The key is compared with the full long name, including
// "--".
const OptionRow* FindProfileOption(std::string_view key) {
  for (const OptionRow& row : Rows())
    if (row.effect == OptionEffect::Setting && row.scope != OptionScope::CommandLineOnly && row.longName == key)
      return &row;
  return nullptr;
}

// The row must have a target, which only rows made through Setting and its helpers carry; the
// target is dereferenced. The value is parsed by the row's form.
void ApplySettingOption(const OptionRow& row, std::string_view value) {
  const SettingRow& target = RowOf(*row.target);
  switch (row.form) {
    case ValueForm::Num: SetSettingInt(target, ReadLenientInteger(value)); break;
    case ValueForm::Real: SetSettingFloat(target, ReadWholeFloat(value)); break;
    case ValueForm::Word: {
      const std::optional<ValueList> list = ValueListOf(*row.target);
      // The word is trimmed of blanks before lookup, while a Text value is stored untrimmed. A
      // Word row over a field without a value list stores 0.
      SetSettingInt(target, list ? ValueOfWord(*list, TrimBlanks(value)) : 0);
      break;
    }
    case ValueForm::Text: SetSettingText(target, std::string(value)); break;
    // A flag ignores the value and stores its fixedValue.
    case ValueForm::None: SetSettingInt(target, row.fixedValue); break;
  }
  // The switch is set after the value, whatever the value was. So "--ROTATION 0" still stores 1 in
  // settings.transform.rotate, and --WIDTH alone turns resizing on without a height.
  if (row.turnsOn) *row.turnsOn = row.turnsOnValue;
}
