// A parsed document printed in the layout of the program's XML files: one node a line,
// four blanks of indentation per level, CR LF line ends, an element that holds only text
// on one line. TinyXML's own printer would write decoded blanks back as plain ones, which
// its parser then condenses.
#pragma once

#include <tinyxml.h>

#include <string>

std::string XmlPrintDocument(const TiXmlDocument& doc);
