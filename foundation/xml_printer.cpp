/*
 * Prints a parsed TinyXML document into one string. Print walks the top-level nodes, and Line
 * indents each node by four blanks per depth and ends it with CR LF. Element writes the tag and
 * its attributes, then either its whole text on the same line or each child through Line one level
 * deeper. Texts and attribute values go through xml_escape.h, so their blanks survive a reparse.
 */
#include "xml_printer.h"

#include "xml_escape.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// The text of an element whose children are all texts (character data among them).
bool TextOnly(const TiXmlElement& element, std::string& text) {
  for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
    if (!child->ToText()) return false;
    text += child->ValueStr();
  }
  return true;
}

// Recursion is bounded: only documents within the nesting limit are parsed.
class XmlFilePrinter {
 public:
  std::string Print(const TiXmlDocument& doc) {
    for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) Line(*node, 0);
    // The buffer is moved out, so a printer serves for one document only.
    return std::move(out_);
  }

 private:
  void Line(const TiXmlNode& node, int depth) {
    out_.append(4 * std::size_t(depth), ' ');
    if (const TiXmlElement* element = node.ToElement())
      Element(*element, depth);
    else if (const TiXmlDeclaration* declaration = node.ToDeclaration())
      declaration->Print(nullptr, 0, &out_);
    else if (node.ToText())
      AppendXmlText(out_, node.ValueStr());
    else if (node.ToComment())
      out_ += "<!--" + node.ValueStr() + "-->";
    else
      out_ += "<" + node.ValueStr() + ">";
    out_ += kLineEnd;
  }

  void Element(const TiXmlElement& element, int depth) {
    out_ += '<' + element.ValueStr();
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
      out_ += ' ' + a->NameTStr() + "=\"";
      AppendXmlAttrValue(out_, a->ValueStr());
      out_ += '"';
    }
    if (!element.FirstChild()) {
      // Only an element without any child node, text included, is written self-closed.
      out_ += " />";
      return;
    }
    out_ += '>';
    // When every child is a text node (character data included), adjacent text nodes are joined
    // and escaped as one text. A child element anywhere sends the whole element to the
    // line-per-child branch.
    if (std::string text; TextOnly(element, text)) {
      AppendXmlText(out_, text);
    } else {
      out_ += kLineEnd;
      for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) Line(*child, depth + 1);
      // The closing tag gets the same indentation as the opening one.
      out_.append(4 * std::size_t(depth), ' ');
    }
    out_ += "</" + element.ValueStr() + '>';
  }

  std::string out_;
};

}  // namespace

std::string XmlPrintDocument(const TiXmlDocument& doc) { return XmlFilePrinter().Print(doc); }
