#include "docgen/option_reference.h"

#include "cli/option_table.h"
#include "engine/formats/format_table.h"
#include "platform/text_case.h"
#include "settings/value_keywords.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
  std::string names;  // "-i, --input"
  std::string value;  // what follows "=", empty for switches
  std::string text;   // the option's meaning, then its depths and its default
};

const SettingRow& RowOf(SettingField field) { return *SettingRowOf(field); }

std::string ValueText(const OptionRow& row) {
  switch (row.effect) {
    case OptionEffect::Input: return "path";
    case OptionEffect::Output: return "folder";
    case OptionEffect::Conversion: return "extension";
    case OptionEffect::Profile: return "file";
    case OptionEffect::Shard: return "K/N|auto";
    default: break;
  }
  switch (row.form) {
    case ValueForm::Num: return "number";
    case ValueForm::Real: return "real";
    case ValueForm::Text: return row.target && RowOf(*row.target).kind == SettingKind::Colour ? "RRGGBB" : "text";
    case ValueForm::None: return {};
    case ValueForm::Word: break;
  }
  const std::optional<ValueList> list = ValueListOf(*row.target);
  if (list == ValueList::Compression) return "compression word";
  std::string words;
  for (const ValueKeyword& keyword : ValueKeywords(*list))
    words += (words.empty() ? "" : "|") + AsciiLower(keyword.word);
  return words;
}

// The depths an output format's bit-depth setting takes, from the format table; empty for other settings.
std::string DepthsNote(const SettingRow& setting) {
  for (const OutputFormat& format : OutputFormats()) {
    if (std::string(setting.section) != "Output" || DepthSettingKey(format) != setting.key) continue;
    return " Depths: 0, " + DepthsText(format) + ".";
  }
  return {};
}

// The console default of a value-taking setting, as the option would be written; empty where it is
// not one fixed value (the custom timestamp defaults to the time of the run) or is an empty text.
std::string DefaultText(const OptionRow& row, const SettingRow& setting) {
  if (row.form == ValueForm::None || setting.rule != DefaultRule::Fixed || *setting.defaultValue == '\0') return {};
  std::string value = setting.defaultValue;
  if (row.form == ValueForm::Word) value = WordOfValue(*ValueListOf(FieldOf(setting)), std::stoi(value));
  if (setting.kind == SettingKind::Text) value = "\"" + value + "\"";
  return " Default: " + value + ".";
}

std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  for (const OptionRow& row : OptionRows()) {
    if (row.scope == OptionScope::ProfileOnly) continue;
    Entry entry;
    entry.names = AsciiLower(row.shortName.empty() ? std::string(row.longName)
                                                   : std::string(row.shortName) + ", " + std::string(row.longName));
    entry.value = ValueText(row);
    entry.text = row.description;
    if (row.effect == OptionEffect::Setting) {
      const SettingRow& setting = RowOf(*row.target);
      entry.text += DepthsNote(setting) + DefaultText(row, setting);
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

// Markdown table cells: "|" would end the cell, and the names and values are code.
std::string MarkdownCell(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

}  // namespace

std::string OptionsAsRoff() {
  std::string out;
  for (const Entry& entry : Entries()) {
    out += ".TP\n\\fB" + Roff(entry.names) + "\\fR";
    if (!entry.value.empty()) out += "=\\fI" + Roff(entry.value) + "\\fR";
    out += "\n" + Roff(entry.text) + "\n";
  }
  return out;
}

std::string OptionsAsHtml() {
  std::string out = "<table class=\"options\">\n<tr><th>option</th><th>value</th><th>meaning</th></tr>\n";
  for (const Entry& entry : Entries())
    out += "<tr><td><code>" + Html(entry.names) + "</code></td><td>" + Html(entry.value) + "</td><td>" +
           Html(entry.text) + "</td></tr>\n";
  return out + "</table>\n";
}

std::string OptionsAsMarkdown() {
  std::string out = "| option | value | meaning |\n|---|---|---|\n";
  for (const Entry& entry : Entries()) {
    const std::string value = entry.value.empty() ? "" : "`" + MarkdownCell(entry.value) + "`";
    out += "| `" + entry.names + "` | " + value + " | " + MarkdownCell(entry.text) + " |\n";
  }
  return out;
}

std::string CompressionWords() {
  std::string words;
  for (const ValueKeyword& keyword : ValueKeywords(ValueList::Compression))
    words += (words.empty() ? "" : ", ") + AsciiLower(keyword.word);
  return words;
}
