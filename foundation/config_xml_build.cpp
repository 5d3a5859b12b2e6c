/*
 * Turns the settings held by a CSetupManagerEx into the text of an XML config document and writes
 * it to a file. BuildConfigXml joins one section per settings group, in a fixed order, inside a
 * config root whose id attribute is config. Each section is an opening tag, its child elements and
 * a closing tag, with CR LF after each tag. SaveConfigXml parses that text through XmlDocHolder
 * before saving, so text that does not parse is never written. The overload without a setup takes
 * the manager from GetSetupManager.
 */
#include "base64.h"
#include "config_xml.h"
#include "log_font.h"
#include "number_text.h"
#include "xml_builders.h"
#include "xml_readers.h"

namespace {

std::string Section(const char* name, const std::string& elements) {
  // Both tags are followed by CR LF, so each section's opening and closing tags each end a line.
  return XmlTag(name, true) + "\r\n" + elements + XmlTag(name, false) + "\r\n";
}

std::string BuildUiSection(const CSetupManagerEx& s) {
  const UISettings& ui = s.ui;
  std::string font;
  // The font is stored as the text LogFontToString makes of it; LoadUiSection turns it back and
  // falls back to the default font when that fails.
  LogFontToString(ui.logfont, font);
  // vm belongs to the manager itself, not to UISettings, yet it is written in the ui section,
  // where LoadUiSection reads it back.
  return Section("ui", XmlElement("vm", IntToStr(s.vm)) + XmlElement("alwaystop", BoolToStr(ui.alwaystop)) +
                           XmlElement("showml", BoolToStr(ui.showml)) + XmlElement("showtime", BoolToStr(ui.showtime)) +
                           XmlElement("windowsize", IntToStr(ui.windowsize)) +
                           XmlElement("boardsize", IntToStr(ui.boardsize)) +
                           XmlElement("colorfont", UIntToStr(ui.colorfont)) + XmlElement("piece", ui.piece) +
                           XmlElement("boardbk", ui.boardbk) + XmlElement("viewbk", ui.viewbk) +
                           XmlElement("langini", ui.langini) + XmlElement("logfont", font));
}

std::string BuildEngineSection(const EngineSettings& e) {
  return Section("engine", XmlElement("threads", IntToStr(e.threads)) + XmlElement("hashsize", IntToStr(e.hashsize)) +
                               XmlElement("name", e.name));
}

std::string BuildTimeLimitSection(const TimeLimitSettings& t) {
  std::string elements = XmlElement("mode", TimeLimitModeToStr(t.mode));
  // Only the fields of the chosen mode are written: per move gets depth and seconds, per game gets
  // minutes and increment, and any other mode writes the mode alone.
  if (t.mode == TIME_PER_MOVE)
    elements += XmlElement("td.depth", IntToStr(t.td.depth)) + XmlElement("td.sec", IntToStr(t.td.sec));
  else if (t.mode == TIME_PER_GAME)
    elements += XmlElement("ps.minu", IntToStr(t.ps.minu)) + XmlElement("ps.plusec", IntToStr(t.ps.plusec));
  return Section("timelimit", elements);
}

std::string BuildOpenbookSection(const OpenbookSettings& o) {
  std::string name;
  // The book name is Base64-encoded, so none of its characters reach the XML markup; the loader
  // decodes it and takes the default book when the result is empty or holds path parts.
  Base64EncodeString(o.name, name);
  return Section("openbook", XmlElement("use", BoolToStr(o.use)) + XmlElement("leave", IntToStr(o.leave)) +
                                 XmlElement("name", name));
}

// showarrow and showdot are UI fields but are written in the var section, where LoadVarSection
// reads them.
std::string BuildVarSection(const VarSettings& v, const UISettings& ui) {
  return Section("var",
                 XmlElement("judgedraw", BoolToStr(v.judgedraw)) + XmlElement("uccilog", BoolToStr(v.uccilog)) +
                     XmlElement("autosave", BoolToStr(v.autosave)) + XmlElement("soundmv", BoolToStr(v.soundmv)) +
                     XmlElement("soundcap", BoolToStr(v.soundcap)) + XmlElement("soundchk", BoolToStr(v.soundchk)) +
                     XmlElement("showarrow", BoolToStr(ui.showarrow)) + XmlElement("showdot", BoolToStr(ui.showdot)) +
                     XmlElement("gbmove", BoolToStr(v.gbmove)));
}

// The whole manager is taken because the record text comes from its FormatArenaRecord.
std::string BuildArenaSection(const CSetupManagerEx& s) {
  const ArenaSettings& a = s.arena;
  return Section("arena", XmlElement("nickname", a.nickname) + XmlElement("gender", BoolToStr(a.gender)) +
                              XmlElement("grade", IntToStr(a.grade)) + XmlElement("color", ColorToStr(a.color)) +
                              XmlElement("record", s.FormatArenaRecord()));
}

std::string BuildAiFightEngines(const MatchSettings& m) {
  std::string elements;
  // One empty engine element per entry of engineName, with the path at the same index, so
  // enginePath must hold at least as many entries; the loader reads only the first two elements.
  for (std::size_t i = 0; i < m.engineName.size(); ++i)
    elements +=
        XmlEmptyElementWithAttrs("engine", {MakeAttr("name", m.engineName[i]), MakeAttr("path", m.enginePath[i])});
  return elements;
}

std::string BuildAiFightTimeLimit(const MatchSettings& m) {
  // Depth and seconds are attributes of one empty tl element; the loader reads the seconds from an
  // attribute named sec.
  return XmlEmptyElementWithAttrs("tl", {MakeAttr("depth", IntToStr(m.depth)), MakeSecAttr(IntToStr(m.sec))});
}

std::string BuildAiFightSection(const MatchSettings& m) {
  return Section("aifight", BuildAiFightEngines(m) + BuildAiFightTimeLimit(m) +
                                XmlElement("threads", IntToStr(m.threads)) +
                                XmlElement("hashsize", IntToStr(m.hashsize)) + XmlElement("round", IntToStr(m.round)) +
                                XmlElement("fen", m.fen));
}

}  // namespace

std::string BuildConfigXml(const CSetupManagerEx& s) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
         "<!-- no <  and > char in any text  -->\r\n"
         "<config id = \"config\">\r\n" +
         BuildUiSection(s) + BuildEngineSection(s.engine) + BuildTimeLimitSection(s.timelimit) +
         BuildOpenbookSection(s.openbook) + BuildVarSection(s.var, s.ui) + BuildArenaSection(s) +
         BuildAiFightSection(s.aifight) + XmlTag("config", false);
}

int SaveConfigXml(const std::filesystem::path& path, const CSetupManagerEx& setup) {
  XmlDocHolder holder;
  // Parsing the built text first means text that does not form a document gives RC_BAD_ELEMENT and
  // leaves the file on disk as it was; otherwise SaveFile's result is returned.
  if (!holder.Parse(BuildConfigXml(setup))) return RC_BAD_ELEMENT;
  return holder.SaveFile(path);
}

int SaveConfigXml(const std::filesystem::path& path) {
  CSetupManagerEx* setup = GetSetupManager();
  // RC_MISSING_OBJECT when there is no setup manager.
  return setup ? SaveConfigXml(path, *setup) : RC_MISSING_OBJECT;
}
