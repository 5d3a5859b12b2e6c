/*
 * Builds, once, the table of interface texts the program ships with: fifteen named sections, each
 * a fixed list of key and stored-text pairs. kBuiltinSections ties each section name to its array.
 * BuildBuiltinTextTable walks that list and fills a TextTable, passing every stored text through
 * MakeTextEntry so that a form like text||tip||extra is split into its parts. BuiltinTextTable
 * keeps the result in a function-local static, so the build runs on the first call and later calls
 * return the same table. The language manager copies this table and then reads from the language
 * file only the sections named here.
 */
#include "builtin_text_table.h"

#include <span>
#include <string_view>

namespace {

// A key with its text in stored form. Both views point at string literals, so entries live for the
// whole program and the arrays can be constexpr.
struct BuiltinText {
  // The lookup key inside its section, matched case-sensitively. The same key may appear in other
  // sections with another text, as stop_first and ponder do.
  std::u16string_view key;
  // Either a plain text or text||tip with an optional ||extra. A tab inside the first part, as in
  // the menu entries, stays part of the shown text.
  std::u16string_view stored;
};

// Pairs a section name with its array. The name becomes the section key in the built table and is
// also the section the language file is read under.
struct BuiltinSection {
  std::u16string_view name;
  // A span over one of the constexpr arrays, so sections of any length share one type.
  std::span<const BuiltinText> texts;
};

// One entry a line, as the texts are listed.
// clang-format off
constexpr BuiltinText kMainmenu[] = {
    {u"game", u"游戏"},
    {u"aicontrol", u"引擎控制"},
    {u"view", u"显示"},
    {u"advance", u"高级功能"},
    {u"help", u"帮助"},
    {u"newgame", u"新棋局\tCtrl+N||新棋局"},
    {u"open", u"打开...\tCtrl+O||打开棋局"},
    {u"edithead", u"编辑棋局信息...||编辑棋局信息"},
    {u"save", u"保存\tCtrl+S||保存到软件目录，自动取文件名"},
    {u"saveas", u"另存为...||选择路径和文件名保存"},
    {u"setuppos", u"摆设棋局"},
    {u"fromcur", u"当前局面开始||从当前局面开始摆设局面"},
    {u"frombegin", u"起始局面开始||从起始局面开始摆设局面"},
    {u"fromking", u"帅将局面开始||从帅将局面开始摆设局面"},
    {u"lost", u"投子认负||投子认输"},
    {u"exit", u"退出||退出程序"},
    {u"controlwhite", u"思考红方\tF2||电脑执红方"},
    {u"controlblack", u"思考黑方\tF3||电脑执黑方"},
    {u"ponder", u"背景思考\tF4||切换背景思考"},
    {u"movenow", u"立即出步\tF5||让引擎立即出步"},
    {u"undo", u"悔棋\tF6||悔棋，撤消到临自己走的局面"},
    {u"analyze", u"分析模式\tF7||分析模式，引擎无限思考"},
    {u"toolbar", u"工具栏||切换工具栏"},
    {u"timer", u"时间栏||切换时间栏"},
    {u"controlbar", u"信息窗口||切换信息窗口"},
    {u"chart", u"形势曲线||切换形势曲线"},
    {u"rotate", u"旋转棋盘"},
    {u"vrotate", u"上下旋转||上下旋转棋盘"},
    {u"hrotate", u"左右旋转||左右旋转棋盘"},
    {u"explorer", u"浏览棋局"},
    {u"explorer_begin", u"起始位置\tPageUp||到起始位置"},
    {u"explorer_bigback", u"后退4步||后退4步"},
    {u"explorer_back", u"后退1步\t<-||后退1步"},
    {u"explorer_forward", u"前进1步\t->||前进1步"},
    {u"explorer_bigforward", u"前进4步||前进4步"},
    {u"explorer_end", u"结束位置\tPageDown||到结束位置"},
    {u"copyfen", u"复制局面FEN串\tCtrl+C||复制局面FEN串到剪贴板"},
    {u"pastefen", u"粘贴局面FEN串\tCtrl+V||从剪贴板粘贴局面FEN串"},
    {u"cmd", u"引擎命令...||打开引擎命令对话框"},
    {u"setup", u"设置...||打开设置对话框"},
    {u"onlinehelp", u"在线帮助||在线帮助"},
    {u"sales", u"获取更强软件||访问栖枫象棋网站，获取更强软件"},
    {u"about", u"关于...||软件的版权信息"},
    {u"switch_engine", u"切换引擎||切换引擎"},
    {u"toggle_timer", u"显示/隐藏时间||显示/隐藏时间"},
    {u"toggle_movelist", u"显示/隐藏棋步列表||显示/隐藏棋步列表"},
    {u"toggle_arrow", u"显示/隐藏箭头||显示/隐藏箭头"},
    {u"game_lib", u"棋谱库...||棋谱库"},
    {u"start_conn", u"开始连线\tF8||开始连线并启动连线器"},
    {u"stop_conn", u"结束连线\tF9||结束连线"},
    {u"ai_fight", u"引擎对战"},
    {u"start", u"Start..."},
    {u"stop", u"Stop"},
    {u"view_result", u"View result..."},
};

// GetFrameText reads from this section. A key asked for there must exist here or in the language
// file's Mainframe section, or an empty text comes back.
constexpr BuiltinText kMainframe[] = {
    {u"really_quit", u"确实要退出软件吗？"},
    {u"white_turn", u"轮红方走"},
    {u"black_turn", u"轮黑方走"},
    {u"ai_working", u"引擎思考中..."},
    {u"cur_mv", u"当前思考着法："},
    {u"ai_stopped", u"引擎已停止"},
    {u"ai_stoping", u"正在停止引擎..."},
    {u"use_ob", u"使用开局库"},
    {u"notuse_ob", u"不使用开局库"},
    {u"save_failed", u"保存文件失败"},
    {u"save_filter", u"栖枫象棋棋局文件"},
    {u"really_giveup", u"真的要投子认负吗？"},
    {u"stop_first", u"引擎工作中，请先停止引擎"},
    {u"pos_illegal", u"棋盘数据不合法"},
    {u"switchai_fail", u"切换引擎失败"},
    {u"thinkdetail_comm", u"思考细节与评注"},
    {u"move_list", u"棋步列表"},
    {u"dclick_visit", u"双击访问在线支持"},
    {u"ponder", u"后台思考"},
    {u"front_think", u"前台思考"},
    {u"depth", u"层数："},
    {u"score", u"分数："},
    {u"near_end", u"成杀"},
    {u"time_sec", u" 时间（秒）："},
    {u"think_detail", u" 思考细节： "},
    {u"main_toolbar", u"主工具栏"},
    {u"app_title1", u"栖枫象棋"},
    {u"step_time", u"步时(秒)："},
    {u"step_depth", u"步层："},
    {u"game_time", u"局时(分钟)："},
    {u"plus_sec", u"每步加秒："},
    {u"primary_var", u"主变"},
    {u"update_score", u"修改分数"},
    {u"app_title3", u"- V1.3"},
    {u"app_title_newgame", u"新棋局"},
    {u"watch_it", u"查看"},
    {u"stop_eng", u"引擎正在工作，要停止引擎吗？"},
    {u"guess_mv", u"猜步："},
    {u"conn_fail", u" - 连接连线器失败，可能是连线器未启动或端口冲突"},
    {u"conn_shake_ok", u" - 与连线器握手成功，就绪"},
    {u"conn_stop_conn", u"正在连线模式下，请先结束连线"},
    {u"conn_sent_mv", u"向连线器发送棋步"},
    {u"conn_recv_mv", u"接收到连线器棋步"},
    {u"conn_gameend", u"连线模式 - 本局结束"},
    {u"conn_recv_pos", u" - 接收起始局面成功，开始思考"},
    {u"engine_exited", u"引擎已退出。可在工具栏的引擎列表中重新选择引擎来重新启动它。"},
    {u"engine_bad_move", u"引擎发来了不合法的着法，已忽略。"},
    {u"ob_too_slow", u"开局库查询太慢（可能缺少索引），暂时不查询开局库。"},
};

// Its stop_first repeats a Mainframe key. Each is found through its own section, so changing one
// leaves the other as it is.
constexpr BuiltinText kApp[] = {
    {u"visit_site", u"访问栖枫象棋官方网站"},
    {u"startai_fail", u"引擎启动失败！程序退出"},
    {u"stop_first", u"引擎工作中，请先停止引擎"},
    {u"open_filter", u"栖枫象棋棋局文件"},
    {u"open_fail", u"文件打开失败"},
    {u"open_too_large", u"文件打开失败：这局棋太大，打开后无法再保存"},
    {u"open_no_opener", u"文件无法打开：没有打开它的程序（需要 xdg-open，由 Debian 的 xdg-utils 提供）"},
    {u"reading_library", u"正在读取棋库……"},
    {u"cancel", u"取消"},
    {u"about", u"关于栖枫象棋"},
};

constexpr BuiltinText kView[] = {
    {u"canot_move", u"当前进行过后退操作，不能走子"},
    {u"game_started", u"===棋局开始==="},
    {u"link_order", u"点击获取更强的象棋软件"},
};

// The %1 and %2 in comment_cut are stored verbatim; nothing in this table fills them.
constexpr BuiltinText kCbDetail[] = {
    {u"copytxt", u"复制思考细节到剪贴板"},
    {u"viewvar", u"查看最新变化"},
    {u"comment_cut", u"评注太长，这里只显示开头的 %1 字（全文 %2），不能在此修改。"},
};

constexpr BuiltinText kCbLegalMove[] = {
    {u"note", u"提示：在着法上双击可走该步"},
    {u"move", u"棋步"},
    {u"score", u"分数"},
    {u"wwin", u"红胜"},
    {u"draw", u"和棋"},
    {u"bwin", u"黑胜"},
    {u"valid", u"有效性"},
    {u"comm", u"评注"},
};

constexpr BuiltinText kDlgSetup[] = {
    {u"sheet_ok", u"确定"},
    {u"sheet_cancel", u"取消"},
    {u"sheet_apply", u"应用"},
    {u"ui_title", u"界面设置"},
    {u"ui_style", u"界面风格"},
    {u"ui_changesize", u"改变窗口大小"},
    {u"ui_showtime", u"显示双方用时"},
    {u"ui_showlist", u"显示棋步列表"},
    {u"ui_showarrow", u"显示思考箭头"},
    {u"ui_showdot", u"显示可走位置"},
    {u"ui_alwaystop", u"窗口总在最前"},
    {u"ui_boardpiece", u"棋盘棋子"},
    {u"ui_boardsize", u"棋盘大小"},
    {u"ui_pieceimage", u"棋子图片"},
    {u"ui_boardimg", u"棋盘背景"},
    {u"ui_viewimg", u"视图背景"},
    {u"ui_smallboard", u"小棋盘"},
    {u"ui_midboard", u"中棋盘"},
    {u"ui_bigboard", u"大棋盘"},
    {u"ui_hugeboard", u"特大棋盘"},
    {u"ui_maximum", u"最大化"},
    {u"ui_updfont", u"修改视图字体"},
    {u"ai_title", u"引擎设置"},
    {u"ai_filename", u"引擎文件名"},
    {u"ai_threads", u"线程数"},
    {u"ai_copyright", u"读取引擎版权信息"},
    {u"ai_hashsize", u"HASH表大小(MB)"},
    {u"ai_restore", u"恢复默认值"},
    {u"ai_overhash", u"Hash表值超出范围"},
    {u"ai_switchfail", u"切换引擎失败"},
    {u"ai_adjust", u"棋力调节"},
    {u"ai_high", u"高"},
    {u"ai_low", u"低"},
    {u"ob_title", u"开局库设置"},
    {u"ob_use", u"使用开局库"},
    {u"ob_filename", u"开局库文件名"},
    {u"ob_leave", u"脱谱"},
    {u"ob_nocheck", u"步后不再检查开局库"},
    {u"ob_nofile", u"没有选择开局库文件"},
    {u"ob_oversize", u"值超出范围"},
    {u"tl_title", u"时限设置"},
    {u"tl_depthsec", u"层秒制"},
    {u"tl_depth", u"层"},
    {u"tl_sec", u"秒"},
    {u"tl_plussec", u"加秒制"},
    {u"tl_gametime", u"局时（分钟）"},
    {u"tl_pluspermove", u"每步加秒"},
    {u"tl_overdepth", u"层数值超出范围"},
    {u"tl_oversec", u"步时值超出范围"},
    {u"tl_overmin", u"分钟值超出范围"},
    {u"tl_overplussec", u"加秒值超出范围"},
    {u"var_title", u"其他设置"},
    {u"var_judgedraw", u"60回合不吃子自动判和"},
    {u"var_savelog", u"保存与引擎的通讯日志"},
    {u"var_movesound", u"走子声音"},
    {u"var_capsound", u"吃子声音"},
    {u"var_checksound", u"将军声音"},
    {u"var_autosave", u"自动保存对局"},
    {u"var_gbmove", u"中文棋步格式（炮二平五）"},
    {u"title", u"软件设置"},
    {u"page_ui", u"界面"},
    {u"page_engine", u"引擎"},
    {u"page_tl", u"时限"},
    {u"page_ob", u"开局库"},
    {u"page_var", u"其他"},
};

constexpr BuiltinText kDlgCmd[] = {
    {u"title", u"发送引擎命令"},
    {u"inputcmd", u"输入引擎命令，支持多命令，每个命令一行"},
    {u"stop_need", u"需要时停止引擎"},
    {u"sendcmd", u"发命令=>"},
    {u"output", u"引擎输出同时发送到思考细节"},
    {u"cancel", u"取消"},
    {u"working", u"引擎工作中，请选中必要时停止引擎选项"},
    {u"too_long", u"命令太长，引擎一次收不下，没有发送"},
};

// GetResultText takes whitewin, blackwin, draw and unknown from this section, so these four keys
// back every result name.
constexpr BuiltinText kDlgGameheader[] = {
    {u"title", u"编辑棋局信息"},
    {u"gamename", u"赛事名称"},
    {u"gameplace", u"比赛地点"},
    {u"gamedate", u"比赛日期"},
    {u"round", u"当前轮次"},
    {u"whitename", u"红方棋手"},
    {u"blackname", u"黑方棋手"},
    {u"whiteteam", u"红方单位"},
    {u"blackteam", u"黑方单位"},
    {u"comment", u"评注人"},
    {u"result", u"比赛结果"},
    {u"ok", u"确定"},
    {u"cancel", u"取消"},
    {u"whitewin", u"红胜"},
    {u"blackwin", u"黑胜"},
    {u"draw", u"和棋"},
    {u"unknown", u"未知"},
};

constexpr BuiltinText kDlgPutgame[] = {
    {u"title", u"摆棋"},
    {u"whitepiece", u"红方棋子"},
    {u"blackpiece", u"黑方棋子"},
    {u"blackfirst", u"黑方先行"},
    {u"vrotate", u"上下翻转棋盘"},
    {u"ok", u"确定"},
    {u"cancel", u"取消"},
    {u"illegal_pos", u"不是一个正常合法的棋局，请修改后再保存"},
};

constexpr BuiltinText kDlgCblInfo[] = {
    {u"lib_name", u"棋库名"},
    {u"author", u"作者"},
    {u"modi_date", u"修改日期"},
    {u"game_count", u"棋局数"},
    {u"lstcol_no", u"序号"},
    {u"lstcol_title", u"标题"},
    {u"lstcol_white", u"红方"},
    {u"lstcol_black", u"黑方"},
    {u"lstcol_result", u"结果"},
};

constexpr BuiltinText kDlgGamelib[] = {
    {u"title", u"选择棋谱"},
    {u"lib_info", u"棋库信息"},
    {u"lib_name", u"棋库名"},
    {u"author", u"作者"},
    {u"lib_date", u"日期"},
    {u"game_count", u"棋局数"},
    {u"game_info", u"棋局信息"},
    {u"game_name", u"棋局名"},
    {u"white", u"红方"},
    {u"black", u"黑方"},
    {u"game_date", u"日期"},
    {u"site", u"地点"},
    {u"annt", u"评注"},
    {u"result", u"结果"},
};

constexpr BuiltinText kDlgArena[] = {
    {u"title", u"打通关模式"},
    {u"nickname", u"昵称"},
    {u"gender", u"性别"},
    {u"record", u"战绩"},
    {u"win", u"胜"},
    {u"lose", u"负"},
    {u"draw", u"和"},
    {u"grade1", u"第一关"},
    {u"grade2", u"第二关"},
    {u"grade3", u"第三关"},
    {u"grade4", u"第四关"},
    {u"grade5", u"第五关"},
    {u"grade6", u"第六关"},
    {u"grade7", u"第七关"},
    {u"grade8", u"第八关"},
    {u"grade9", u"第九关"},
    {u"grade10", u"第十关"},
    {u"your_turn", u"轮到您走棋"},
};

constexpr BuiltinText kDlgChart[] = {
    {u"title", u"形势曲线"},
    {u"score", u"分数"},
    {u"step", u"步数"},
};

// The toolbar customisation, a dialog of this program's own.
constexpr BuiltinText kDlgToolbar[] = {
    {u"title", u"自定义工具栏"},
    {u"available", u"可用按钮"},
    {u"add", u"添加 ->"},
    {u"remove", u"<- 移除"},
    {u"up", u"上移"},
    {u"down", u"下移"},
    {u"separator", u"分隔符"},
    {u"ok", u"确定"},
    {u"cancel", u"取消"},
};

// Only the sections listed here exist in the built table. The language manager reads just these
// names from the language file and ignores any other section, so a new section needs a line here.
// The order does not matter, because the table is a map sorted by name.
constexpr BuiltinSection kBuiltinSections[] = {
    {u"Mainmenu", kMainmenu},
    {u"Mainframe", kMainframe},
    {u"App", kApp},
    {u"View", kView},
    {u"CbDetail", kCbDetail},
    {u"CbLegalMove", kCbLegalMove},
    {u"DlgSetup", kDlgSetup},
    {u"DlgCmd", kDlgCmd},
    {u"DlgGameheader", kDlgGameheader},
    {u"DlgPutgame", kDlgPutgame},
    {u"DlgCblInfo", kDlgCblInfo},
    {u"DlgGamelib", kDlgGamelib},
    {u"DlgArena", kDlgArena},
    {u"DlgChart", kDlgChart},
    {u"DlgToolbar", kDlgToolbar},
};
// clang-format on

TextTable BuildBuiltinTextTable() {
  TextTable table;
  for (const BuiltinSection& section : kBuiltinSections) {
    // operator[] creates the section the first time its name is seen, so a name listed twice would
    // fold both arrays into one section.
    TextSection& entries = table[std::u16string(section.name)];
    // emplace leaves an existing key untouched, so for a duplicate key within a section the
    // earlier entry wins. Example: u"新棋局\tCtrl+N||新棋局" becomes text 新棋局\tCtrl+N with tip 新棋局 and
    // an empty extra, while u"游戏" has no bars and is kept whole as the text.
    for (const BuiltinText& text : section.texts) entries.emplace(text.key, MakeTextEntry(text.stored));
  }
  return table;
}

}  // namespace

const TextTable& BuiltinTextTable() {
  // A function-local static is built on the first call, and the language guards its initialisation
  // against concurrent first calls. It lives until exit, so the returned reference stays valid.
  static const TextTable table = BuildBuiltinTextTable();
  return table;
}
