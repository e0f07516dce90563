/*
 * Writes one HTML table row per output format, in the format table's order, giving its extension,
 * description, depths and depth setting key.
 */
#include "docgen/format_reference.h"

#include "engine/formats/format_table.h"

#include <string>

std::string FormatsAsHtml() {
  std::string out = "<table class=\"formats\">\n<tr><th>format</th><th>bit depths</th><th>depth setting</th></tr>\n";
  for (const OutputFormat& format : OutputFormats()) {
    out += "<tr><td><code>" + std::string(format.extension) + "</code> " + std::string(format.description) +
           "</td><td>" + DepthsText(format) + "</td><td><code>" + DepthSettingKey(format) + "</code></td></tr>\n";
  }
  return out + "</table>\n";
}
