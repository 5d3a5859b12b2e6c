#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <string>

#include "hostile_xml.h"
#include "temp_program_dir.h"
#include "xml_builders.h"
#include "xml_readers.h"
#include "xml_shape.h"

TEST(XmlBuilders, Elements) {
  EXPECT_EQ(XmlTag("config", true), "<config>");
  EXPECT_EQ(XmlTag("config", false), "</config>");
  EXPECT_EQ(XmlElement("nickname", ""), "<nickname></nickname>");
  EXPECT_EQ(XmlElement("vm", "5"), "<vm>5</vm>");
  EXPECT_EQ(XmlElementWithAttrs("move", "h2e2", {MakeAttr("id", "3")}), "<move id=\"3\" >h2e2</move>");
  EXPECT_EQ(XmlElementWithAttrs("main", "", {}), "<main ></main>");
  EXPECT_EQ(XmlElementWithAttrs("movelist", "", {MakeAttrRef("total", std::string("0"))}, true),
            "<movelist total=\"0\" >");
  EXPECT_EQ(XmlEmptyElementWithAttrs("engine", {MakeAttr("path", "vqchess.exe"), MakeAttr("name", "vqchess")}),
            "<engine name=\"vqchess\" path=\"vqchess.exe\" />");
  EXPECT_EQ(XmlEmptyElementWithAttrs("tl", {MakeSecAttr("15"), MakeAttr("depth", "22")}),
            "<tl depth=\"22\" sec=\"15\" />");
}

// Only what XML allows in no text or value as it is gets an entity, so nothing grows that
// needs not: a game the program opened must fit its file again.
TEST(XmlBuilders, TextsAndValuesAreEscapedOnlyWhereXmlAsks) {
  const struct {
    std::string text;
    std::string element;  // as the text of an element
    std::string value;    // as an attribute value in double quotes
  } cases[] = {
      {"a<b & c", "a&lt;b &amp; c", "a&lt;b &amp; c"},     {"\"c\" 'd'", "\"c\" 'd'", "&quot;c&quot; 'd'"},
      {"a > b]>c]]>d", "a > b]>c]]&gt;d", "a > b]>c]]>d"}, {"]]>", "]]&gt;", "]]>"},
      {"\x01 bell\x07", "&#1; bell&#7;", "&#1; bell&#7;"}, {"tab\tend", "tab&#9;end", "tab&#9;end"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlElement("t", c.text), "<t>" + c.element + "</t>") << c.text;
    EXPECT_EQ(XmlEmptyElementWithAttrs("e", {MakeAttr("v", c.text)}), "<e v=\"" + c.value + "\" />") << c.text;
  }
}

namespace {
const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
    "<game id=\"Chinese Chess\">\r\n"
    "<red>a  b\r\n c</red>\r\n"
    "<black></black>\r\n"
    "<movelist total=\"1\" ><main ><move id=\"1\" >h2e2</move></main></movelist>\r\n"
    "</game>";
}  // namespace

TEST(XmlReaders, FindTextsAndAttributes) {
  XmlDocHolder holder;
  ASSERT_TRUE(holder.Parse(kDocument));
  const TiXmlElement* game = XmlFindChild(holder, "game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(XmlAttribute(game, "id"), "Chinese Chess");
  EXPECT_EQ(XmlAttribute(game, "missing"), "");
  EXPECT_EQ(XmlChildText(holder, "red", game), "a b c");  // white space condensed
  EXPECT_EQ(XmlChildText(holder, "black", game), "");
  EXPECT_EQ(XmlChildText(holder, "movelist", game), "");  // holds only elements
  EXPECT_EQ(XmlChildText(holder, "missing", game), "");
  EXPECT_EQ(XmlFindChild(holder, "red"), nullptr);  // not a child of the document
  const TiXmlElement* move =
      XmlFindChild(holder, "move", XmlFindChild(holder, "main", XmlFindChild(holder, "movelist", game)));
  EXPECT_EQ(XmlNodeValue(move), "move");
  EXPECT_EQ(XmlElementText(move), "h2e2");
  EXPECT_EQ(XmlNodeValue(move->FirstChild()), "h2e2");
  EXPECT_EQ(XmlNodeValue(nullptr), "");
  EXPECT_EQ(XmlElementText(nullptr), "");
  EXPECT_EQ(XmlAttribute(nullptr, "id"), "");

  XmlDocHolder broken;
  EXPECT_FALSE(broken.Parse("<game><red></game>"));
  EXPECT_EQ(XmlFindChild(broken, "game"), nullptr);
  XmlDocHolder empty;
  EXPECT_EQ(XmlFindChild(empty, "game"), nullptr);
}

TEST(XmlReaders, GbkTextsSurviveParseSaveAndLoad) {
  // 遐 is E5 DA: in UTF-8 mode its first byte would swallow the "<" that follows.
  const std::string gbk = "a&b<\xE5\xDA";
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n<r>" + XmlElement("t", gbk) +
                     XmlEmptyElementWithAttrs("e", {MakeAttr("v", gbk)}) + "</r>";
  XmlDocHolder holder;
  ASSERT_TRUE(holder.Parse(text));
  TempProgramDir dir;
  ASSERT_EQ(holder.SaveFile(dir.Path() / "out.xml"), 0);
  EXPECT_EQ(dir.Read("out.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
            "<r>\r\n"
            "    <t>a&amp;b&lt;\xE5\xDA</t>\r\n"
            "    <e v=\"a&amp;b&lt;\xE5\xDA\" />\r\n"
            "</r>\r\n");

  XmlDocHolder loaded;
  ASSERT_TRUE(loaded.LoadFile(dir.Path() / "out.xml"));
  const TiXmlElement* root = XmlFindChild(loaded, "r");
  EXPECT_EQ(XmlChildText(loaded, "t", root), gbk);
  EXPECT_EQ(XmlAttribute(XmlFindChild(loaded, "e", root), "v"), gbk);
}

TEST(XmlReaders, LoadFile) {
  TempProgramDir dir;
  XmlDocHolder holder;
  EXPECT_FALSE(holder.LoadFile(dir.Path() / "missing.xml"));
  EXPECT_FALSE(holder.LoadFile(dir.Write("bad.xml", "<a><b></a>")));
  EXPECT_FALSE(holder.IsLoaded());
  EXPECT_TRUE(holder.LoadFile(dir.Write("bom.xml", "\xEF\xBB\xBF<a>x</a>")));
  EXPECT_EQ(XmlChildText(holder, "a"), "x");
  EXPECT_EQ(holder.SaveFile(dir.Path() / "no" / "such.xml"), -13);
}

// What is saved loads again. The printer indents every level by four blanks, so a document
// of deep elements prints far larger than its text: one whose file would be larger than
// LoadFile reads is not saved and leaves the old file, one just within is saved and loads.
TEST(XmlReaders, SaveFileWritesOnlyWhatLoadFileReads) {
  constexpr int kDepth = 200;
  // What one empty element prints as at that depth: its indentation, "<b />" and CR LF.
  constexpr std::size_t kLine = 4 * kDepth + 7;
  constexpr std::size_t kBeyond = kXmlMaxBytes / kLine + 1;
  TempProgramDir dir;
  const std::filesystem::path path = dir.Write("doc.xml", "old");
  XmlDocHolder holder;
  std::string leaves;
  for (std::size_t i = 0; i < kBeyond; ++i) leaves += "<b/>";
  ASSERT_TRUE(holder.Parse(NestedXml(kDepth, leaves)));
  EXPECT_EQ(holder.SaveFile(path), -13);
  EXPECT_TRUE(dir.Read("doc.xml") == "old");

  leaves.resize(4 * (kBeyond - 300));
  ASSERT_TRUE(holder.Parse(NestedXml(kDepth, leaves)));
  ASSERT_EQ(holder.SaveFile(path), 0);
  EXPECT_GT(std::filesystem::file_size(path), kXmlMaxBytes - 100'000);
  XmlDocHolder loaded;
  EXPECT_TRUE(loaded.LoadFile(path));
}

namespace {
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n";

// Texts that TinyXML's white-space condensing would change if written plainly.
const std::string kBlankTexts[] = {
    "\xC2\xC0  \xC7\xD5",  // 吕  钦, two blanks between the characters
    "  indented comment",
    "trailing \t",
    "a\tb\r\nc\nd\re",
    "a \r\n b",
    "\r\n",
    "\n",
    " ",
    "\t \r\n\r\n ",
    "one blank kept",
    "&#x41; &amp; 'quoted' \"double\" <tag>",
    "\x01\x1F control",
    "a   b  c ",
    " a \t b ",
    "]]> and ]]]>",
    "\v\f page",
};

std::string TextDocument(const std::string& text) {
  return kHead + "<r>" + XmlElement("t", text) + XmlEmptyElementWithAttrs("e", {MakeAttr("v", text)}) + "</r>";
}
}  // namespace

TEST(XmlTexts, EveryByteComesBackThroughParseSaveAndLoad) {
  TempProgramDir dir;
  for (const std::string& text : kBlankTexts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    XmlDocHolder built;
    ASSERT_TRUE(built.Parse(TextDocument(text)));
    const TiXmlElement* root = XmlFindChild(built, "r");
    EXPECT_EQ(XmlChildText(built, "t", root), text);
    ASSERT_EQ(built.SaveFile(dir.Path() / "texts.xml"), 0);

    XmlDocHolder loaded;
    ASSERT_TRUE(loaded.LoadFile(dir.Path() / "texts.xml"));
    root = XmlFindChild(loaded, "r");
    EXPECT_EQ(XmlChildText(loaded, "t", root), text);
    EXPECT_EQ(XmlAttribute(XmlFindChild(loaded, "e", root), "v"), text);

    // Saved again, the file is the same.
    const std::string file = dir.Read("texts.xml");
    ASSERT_EQ(loaded.SaveFile(dir.Path() / "texts.xml"), 0);
    EXPECT_EQ(dir.Read("texts.xml"), file);
  }
}

TEST(XmlTexts, BlanksAreWrittenAsReferencesOnlyWhereCondensingWouldChangeThem) {
  struct Case {
    std::string text;
    std::string written;
  } cases[] = {
      {"a b", "<t>a b</t>"},
      {"a  b", "<t>a &#32;b</t>"},
      {"a   b", "<t>a &#32; b</t>"},
      {" a", "<t>&#32;a</t>"},
      {"a ", "<t>a&#32;</t>"},
      {"a  ", "<t>a &#32;</t>"},
      {"a\tb", "<t>a&#9;b</t>"},
      {"a \n b", "<t>a &#10; b</t>"},
      {"\r\n", "<t>&#13;&#10;</t>"},
      {" \r\n ", "<t>&#32;&#13;&#10;&#32;</t>"},
      {"  ", "<t><![CDATA[  ]]></t>"},
      {"\n\t", "<t><![CDATA[\n\t]]></t>"},
      {"", "<t></t>"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlElement("t", c.text), c.written) << ::testing::PrintToString(c.text);
}

// Files of older builds wrote quotes, ">" and blanks as entities, and blanks with a CR as
// character data cut between CR and LF; they read as before.
TEST(XmlTexts, EntitiesOfOlderFilesStillRead) {
  XmlDocHolder holder;
  ASSERT_TRUE(
      holder.Parse("<r><t>&quot;a&apos; &gt;&#x20;&#x20;b&#x0A;&#x09;c&lt;&amp;</t>"
                   "<e v=\"&quot;&apos;&gt;&#x0A;\"/><c><![CDATA[ \r]]><![CDATA[\n ]]></c></r>"));
  const TiXmlElement* root = XmlFindChild(holder, "r");
  EXPECT_EQ(XmlChildText(holder, "t", root), "\"a' >  b\n\tc<&");
  EXPECT_EQ(XmlAttribute(XmlFindChild(holder, "e", root), "v"), "\"'>\n");
  EXPECT_EQ(XmlChildText(holder, "c", root), " \r\n ");
}

// An element's text of blanks written as references, by this program or another, reads as
// any reader of XML reads it, though TinyXML alone would drop it; other texts keep their way.
TEST(XmlTexts, BlanksWrittenAsReferencesAreRead) {
  const struct {
    std::string document;
    std::string t;  // the text of <t>
    int children;   // <t>'s children
  } cases[] = {
      {"<r><t>&#32;&#13;&#10;&#32;</t></r>", " \r\n ", 1},
      {"<r><t>&#x20;&#xD;&#xa;</t></r>", " \r\n", 1},
      {"<r><t>\n  &#13;\n</t></r>", "\n  \r\n", 1},
      {"<r><t>&#9;</t><u>x</u></r>", "\t", 1},
      {"<r><t>&#32;<b/></t></r>", "", 1},
      {"<r><t>&#32;a</t></r>", " a", 1},
      {"<r><t>  </t></r>", "", 0},
      {"<r><t>&#65;</t></r>", "A", 1},
      {"<r><t a=\"&#32;\">&#13;</t><!-- <t>&#32;</t> --></r>", "\r", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.document));
    XmlDocHolder holder;
    ASSERT_TRUE(holder.Parse(c.document));
    const TiXmlElement* t = XmlFindChild(holder, "t", XmlFindChild(holder, "r"));
    EXPECT_EQ(XmlElementText(t), c.t);
    int children = 0;
    for (const TiXmlNode* child = t->FirstChild(); child; child = child->NextSibling()) ++children;
    EXPECT_EQ(children, c.children);
  }
}

// A file the program writes reads the same in any reader of XML, which turns a CR written as
// it stands into a line feed, in character data too (Qt's stream reader stands for them).
TEST(XmlTexts, AnyReaderOfXmlReadsTheTextsAsTheyWere) {
  TempProgramDir dir;
  for (const std::string text : {" \r\n ", "\r", "\r\n", "\t \r\n\r\n ", "a \r\n b", "  ", "\n", " a  b ", "]]> <&"}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    XmlDocHolder built;
    ASSERT_TRUE(built.Parse(TextDocument(text)));
    ASSERT_EQ(built.SaveFile(dir.Path() / "any.xml"), 0);
    QXmlStreamReader reader(QByteArray::fromStdString(dir.Read("any.xml")));
    ASSERT_TRUE(reader.readNextStartElement());
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.readElementText().toStdString(), text);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.attributes().value("v").toString().toStdString(), text);
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  }
}

TEST(XmlTexts, TinyXmlsOwnReaderStillReadsTheNewFiles) {
  // TinyXML's defaults: white space condensed, line ends made LF while loading.
  struct Case {
    std::string text;
    std::string read;
  } cases[] = {
      {"a  b", "a  b"},
      {"  indented", "  indented"},
      {"a\r\nb", "a\r\nb"},
      {"\n", "\n"},
      // Blanks with a CR are references, which TinyXML drops as it drops any text of blanks; as
      // character data before, it read them with the CR lost.
      {"\r\n", ""},
  };
  TempProgramDir dir;
  for (const Case& c : cases) {
    XmlDocHolder built;
    ASSERT_TRUE(built.Parse(TextDocument(c.text)));
    ASSERT_EQ(built.SaveFile(dir.Path() / "plain.xml"), 0);
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((dir.Path() / "plain.xml").c_str()));
    const char* read = doc.FirstChildElement("r")->FirstChildElement("t")->GetText();
    EXPECT_EQ(std::string(read ? read : ""), c.read) << ::testing::PrintToString(c.text);
  }
}

namespace {
std::string WithAttributes(int count) { return "<a" + XmlAttributes(count) + "/>"; }
}  // namespace

TEST(XmlLimits, DocumentsBeyondTheLimitsAreRefusedBeforeParsing) {
  struct Case {
    const char* name;
    std::string text;
    bool parsed;
  } cases[] = {
      {"nested 60000 deep", NestedXml(60000), false},
      {"nested one too deep", NestedXml(kXmlMaxDepth + 1), false},
      {"nested as deep as allowed", NestedXml(kXmlMaxDepth), true},
      {"an empty element as deep as allowed", NestedXml(kXmlMaxDepth - 1, "<b/>"), true},
      {"an empty element one too deep", NestedXml(kXmlMaxDepth, "<b/>"), false},
      {"30000 attributes", WithAttributes(30000), false},
      {"one attribute too many", WithAttributes(kXmlMaxAttributes + 1), false},
      {"as many attributes as allowed", WithAttributes(kXmlMaxAttributes), true},
      {"nesting that references hide from a plain scan", NestedXml(kXmlMaxDepth + 1, "", "<a>&#x</a>x1;"), false},
      {"markup inside references, comments, character data and values is none",
       "<a>&#x" + NestedXml(400, "", "<b>") + "x1;<!--" + NestedXml(400) + "--><![CDATA[" + NestedXml(400) +
           "]]><c v=\"" + NestedXml(400) + "\" w=\"&#x\"x2;\"/></a>",
       true},
      {"as large as allowed", "<a>" + std::string(kXmlMaxBytes - 7, 'x') + "</a>", true},
      {"one byte too large", "<a>" + std::string(kXmlMaxBytes - 6, 'x') + "</a>", false},
  };
  TempProgramDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlDocHolder holder;
    EXPECT_EQ(holder.Parse(c.text), c.parsed);
    EXPECT_EQ(holder.LoadFile(dir.Write("limits.xml", c.text)), c.parsed);
    EXPECT_EQ(XmlFindChild(holder, "a") != nullptr, c.parsed);
  }
}

TEST(XmlLimits, TheScanFollowsTinyXmlsParser) {
  // Within the limits a document is refused exactly where TinyXML fails, and the scan
  // measures the tree TinyXML builds.
  const std::string documents[] = {
      "",
      "   ",
      "text only",
      "<a/>",
      "<a/> trailing text <b>",
      "<a></a><!-- an open comment at the end",
      "<a><!-- an open comment inside</a>",
      "<?xml version='1.0' other ?><!DOCTYPE a [ <!ENTITY x 'y'> ]><a/>",
      "<?XML VERSION=\"1.0\"?><a/>",
      "<?xml version=\"1.0\"",
      "<a><?xml version=\"1\" ?><b/></a>",
      "<a><?xml version=\"1</a>",
      "<a x=1 y='2' z = \"3\"><b u=v/></a>",
      "<a x=1\"/>",
      "<a x=\"1\"/>",
      "<a x=\"1\">",
      "<a x></a>",
      "<a>text &amp; &lt; &#65; &#x41; &unknown; more</a>",
      "<a>&#x4g;</a>",
      "<a>&#12a;</a>",
      "<a>&#x</a>",
      "<a>&#x</a>x1;</a>",
      "<a>&#</a>#1;</a>",
      "<a><![CDATA[<b>]]></a>",
      "<a><![CDATA[<b>]]>",
      "<![CDATA[x]]>",
      "<a></b>",
      "<a></a >",
      "<a></ a>",
      "<a><b/ ></a>",
      "<a>< b/></a>",
      "<a><1/></a>",
      "<a>x<</a>",
      "<a>x<",
      "</a><a/>",
      "<_a-b.c:d/>",
      "<a>\xE5\xDA<\xE5\xDA/></a>",
      "<a><b><c x='1' y='2' z='3'/></b><d/></a>",
      "<a x='1' x='2'/>",
      std::string("<a>cut\0<b/></a>", 15),
  };
  for (const std::string& text : documents) {
    SCOPED_TRACE(::testing::PrintToString(text));
    XmlShape shape = MeasureXmlShape(text);
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    EXPECT_TRUE(shape.readable || doc.Error());
    if (doc.Error()) continue;
    int depth = 0;
    int attributes = 0;
    auto walk = [&](auto& self, const TiXmlNode& node, int level) -> void {
      for (const TiXmlElement* e = node.FirstChildElement(); e; e = e->NextSiblingElement()) {
        depth = std::max(depth, level + 1);
        int count = 0;
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) ++count;
        attributes = std::max(attributes, count);
        self(self, *e, level + 1);
      }
    };
    walk(walk, doc, 0);
    EXPECT_EQ(shape.depth, depth);
    EXPECT_EQ(shape.attributes, attributes);
  }
}
