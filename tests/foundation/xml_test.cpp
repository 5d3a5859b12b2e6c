#include <gtest/gtest.h>

#include <string>

#include "temp_program_dir.h"
#include "xml_builders.h"
#include "xml_readers.h"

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

TEST(XmlBuilders, TextsAndValuesAreEscaped) {
  EXPECT_EQ(XmlElement("nickname", "a<b & \"c\">"), "<nickname>a&lt;b &amp; &quot;c&quot;&gt;</nickname>");
  EXPECT_EQ(XmlEmptyElementWithAttrs("engine", {MakeAttr("name", "R&D \"1\"")}),
            "<engine name=\"R&amp;D &quot;1&quot;\" />");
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
