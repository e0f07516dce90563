#include "docgen/option_reference.h"

#include "cli/option_table.h"
#include "settings/value_keywords.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
  std::string names;  // "-I, --INPUT"
  std::string value;  // what follows "=", empty for switches
  std::string sets;   // what the option changes
};

// What an option that is not a setting does; the settings say it with their section and key.
std::string JobText(OptionEffect effect) {
  switch (effect) {
    case OptionEffect::Input: return "input file, list file (.txt, .lst) or folder";
    case OptionEffect::Output: return "output folder";
    case OptionEffect::Conversion: return "output format, by its extension";
    case OptionEffect::Profile: return "applies the [CLI] group of a profile file here";
    case OptionEffect::Debug: return "prints every setting used and each file's source, target and result";
    case OptionEffect::Quiet: return "prints nothing but errors";
    case OptionEffect::Pause: return "waits for a key before ending";
    case OptionEffect::Threads: return "files converted at once: 0 (the default) one per available core, 1 one at a time, at most 256";
    case OptionEffect::Setting: break;
  }
  return {};
}

const SettingRow& RowOf(const SettingField& field) {
  const auto rows = SettingRows();
  return *std::find_if(rows.begin(), rows.end(), [&](const SettingRow& row) { return row.field == field; });
}

std::string ValueText(const OptionRow& row) {
  switch (row.form) {
    case ValueForm::Num: return "number";
    case ValueForm::Real: return "real";
    case ValueForm::Text: return "text";
    case ValueForm::None: return {};
    case ValueForm::Word: break;
  }
  const std::optional<ValueList> list = ValueListOf(*row.target);
  if (list == ValueList::Compression) return "compression word";
  std::string words;
  for (const ValueKeyword& keyword : ValueKeywords(*list)) words += (words.empty() ? "" : "|") + std::string(keyword.word);
  return words;
}

std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  for (const OptionRow& row : OptionRows()) {
    if (row.scope == OptionScope::ProfileOnly) continue;
    Entry entry;
    entry.names = row.shortName.empty() ? std::string(row.longName)
                                        : std::string(row.shortName) + ", " + std::string(row.longName);
    entry.value = ValueText(row);
    if (row.effect == OptionEffect::Setting) {
      const SettingRow& setting = RowOf(*row.target);
      entry.sets = std::string(setting.section) + " / " + setting.key;
      if (row.form == ValueForm::None) entry.sets += " = " + std::to_string(row.fixedValue);
    } else {
      entry.sets = JobText(row.effect);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// roff reads "-" as a hyphen and a leading "." or "'" as a request. A long list of words may break
// after each "|", where it would otherwise run past the line.
std::string Roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else if (c == '|') out += "|\\:";
    else out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Html(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') out += "|<wbr>";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

}  // namespace

std::string OptionsAsRoff() {
  std::string out;
  for (const Entry& entry : Entries()) {
    out += ".TP\n\\fB" + Roff(entry.names) + "\\fR";
    if (!entry.value.empty()) out += "=\\fI" + Roff(entry.value) + "\\fR";
    out += "\n" + Roff(entry.sets) + "\n";
  }
  return out;
}

std::string OptionsAsHtml() {
  std::string out = "<table class=\"options\">\n<tr><th>option</th><th>value</th><th>sets</th></tr>\n";
  for (const Entry& entry : Entries())
    out += "<tr><td><code>" + Html(entry.names) + "</code></td><td>" + Html(entry.value) + "</td><td>" +
           Html(entry.sets) + "</td></tr>\n";
  return out + "</table>\n";
}

std::string CompressionWords() {
  std::string words;
  for (const ValueKeyword& keyword : ValueKeywords(ValueList::Compression))
    words += (words.empty() ? "" : ", ") + std::string(keyword.word);
  return words;
}
