#include "docgen/format_reference.h"

#include "settings/format_tables.h"

#include <string>

std::string FormatsAsHtml() {
  std::string out = "<table class=\"formats\">\n<tr><th>format</th><th>bit depths</th><th>depth setting</th></tr>\n";
  for (const OutputFormat& format : OutputFormats()) {
    std::string depths = format.depthList;
    for (size_t at = depths.find(','); at != std::string::npos; at = depths.find(',', at + 2)) depths.replace(at, 1, ", ");
    out += "<tr><td><code>" + std::string(format.extension) + "</code> " + format.description + "</td><td>" + depths +
           "</td><td><code>" + DepthSettingKey(format) + "</code></td></tr>\n";
  }
  return out + "</table>\n";
}
