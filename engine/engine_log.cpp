/*
 * Wraps text in a red font element when sent, blue otherwise, turning each newline into <br/>.
 */
#include "engine_log.h"

std::string FormatEngineLogHtml(std::string_view text, bool sent) {
  std::string element = sent ? "<font color=red>" : "<font color=blue>";
  for (char c : text) {
    if (c == '\n')
      element += "<br/>";
    else
      element += c;
  }
  element += "</font>";
  return element;
}
