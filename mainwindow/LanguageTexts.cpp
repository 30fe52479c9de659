/*
 * Keeps the editor's interface texts as one list of rows and builds two line tables from it, one
 * English and one Simplified Chinese. Each table is a flat list in which a key line is followed by
 * its text line, while a comment row gives only one line. EnglishTextLines and SimplifiedTextLines
 * build their table on the first call and return the same vector after that. TextLinesOf picks a
 * table by language name. LookUpText finds a key in a table and returns the line after it. Both
 * tables follow row order, so a key sits at the same index in each.
 */
#include "mainwindow/LanguageTexts.h"

#include <cstddef>

namespace dsp {

namespace {

// One row per key: the key, its English text and its Simplified Chinese text; a row without
// texts is a comment line of both tables. The order is the tables' order.
struct TTextRow {
    // The line a table holds for this row. For a comment row it is the whole comment, and it
    // stands alone in both tables.
    const char* key;
    // Null only on comment rows. BuildTable tests this field alone to tell a comment row from a
    // text row.
    const char* english;
    // Read only when the Chinese table is built. A row with English text must also have Chinese
    // text, or a null pointer would be turned into a string.
    const char* chinese;
};

// clang-format off
constexpr TTextRow kTextRows[] = {
    {"// File menu", nullptr, nullptr},
    {"SID_FILE", "File", "文件"},
    {"SID_OPEN", "Open", "打开PC的预设文件"},
    {"SID_SAVE", "Save", "保存预设文件到PC"},
    {"SID_UPLOAD", "Upload", "整机数据上传到PC"},
    {"SID_DOWNLOAD", "Download", "由PC下传整机数据"},
    {"SID_RETRUN_FACTORY", "Factory Default", "机器恢复出厂设置"},
    {"SID_EXIT", "Exit", "取消"},
    {"SID_SET", "Set", "设定"},
    {"// Block diagram menu", nullptr, nullptr},
    {"SID_BLOCK", "Diagram", "信号流程"},
    {"// Connect menu", nullptr, nullptr},
    {"SID_DISCONNECT", "Disconnect", "断开机器"},
    {"SID_CONNECT", "Connect", "连接机器"},
    {"SID_CONNECT_HELP", "Connect Help", "连机步骤说明"},
    {"// Lock menu", nullptr, nullptr},
    {"SID_LOCK", "Lock", "机器锁"},
    {"SID_LOCK_SETUP", "Lock", "密码设定"},
    {"// ID setting", nullptr, nullptr},
    {"SID_INPUT_ID", " Input ID Number", " 输入 ID"},
    {"SID_SET_ID", "Setting ID", "设定 ID"},
    {"SID_ID_NUMBER_ERROR", "ID Setting Error", "ID设定超出范围"},
    {"// Network setup", nullptr, nullptr},
    {"SID_SET_NETWORK", "Setting ID/IP", "ID与网口设定"},
    {"SID_MANU_NETWORK", "Manual Setting", "手动设定"},
    {"SID_AUTO_NETWORK", "Auto Setting", "自动设定"},
    {"SID_IP_ADDRESS", " Input IP Address", " 输入 IP 位址"},
    {"SID_NUMBER", "Number :", "ID 位址:"},
    {"// Channel-name list", nullptr, nullptr},
    {"SID_CH_NAME_LIST", "Channel Name", "通道名称"},
    {"// Test tone", nullptr, nullptr},
    {"SID_TEST_TONE", "Test Tone", "测试音"},
    {"SID_TEST_TITLE", "Input Signal Select", "输入讯号选择"},
    {"SID_ANALOG_IN", "Analog Input", "类比输入"},
    {"SID_PINK_IN", "Pink Noise", "粉红噪音"},
    {"SID_WHITE_IN", "White Noise", "白噪音"},
    {"SID_SINE_IN", "Sine Wave", "弦波"},
    {"// Link", nullptr, nullptr},
    {"SID_LINK", "Link", "链结"},
    {"SID_LINK_TITLE", "Link Selection", "链结选择"},
    {"// Copy", nullptr, nullptr},
    {"SID_COPY", "Copy", "复制"},
    {"SID_COPY_TITLE", "Channel Copy", "参数复制"},
    {"// Language", nullptr, nullptr},
    {"SID_LANGUAGE", "语言", "Language"},
    {"SID_CHINESE_SIMPLIFIED", "中文", "中文"},
    {"SID_CHINESE_TRODITIONAL", "Troditional Chinese", "Troditional Chinese"},
    {"SID_ENGLISH", "English", "English"},
    {"// Help", nullptr, nullptr},
    {"SID_HELP", "Help", "帮助"},
    {"SID_RS232_CODE", "RS232 Code Table", "232通讯协议代码表"},
    {"// About", nullptr, nullptr},
    {"SID_ABOUT", "About", "关于"},
    {"// Function buttons", nullptr, nullptr},
    {"SID_ONLINE", "OnLine", "已连机"},
    {"SID_OFFLINE", "OffLine", "未连机"},
    {"// Preset box", nullptr, nullptr},
    {"SID_ADDRESS", "Address", "位址"},
    {"SID_PRESET", "Preset", "预设"},
    {"SID_PST_NAME", "Name", "预设名称"},
    {"SID_PST_NUM", "Number", "预设代码"},
    // A second SID_NUMBER: the lookup never reaches it.
    {"SID_NUMBER", "  Number", "  编号"},
    {"SID_BT_STORE", "Store", "保存到机器"},
    {"SID_BT_RECALL", "Recall", "从机器调出"},
    {"// Channel button", nullptr, nullptr},
    {"SID_CH_NAME", "Channel Name", "通道名称"},
    {"// Channel strip", nullptr, nullptr},
    {"SID_PARAM_KEY", "Frequency  ( ← / → )      Q(＋/－)     Gain (  ↑ / ↓  )", "频率 ( ← / → )     频宽(＋/－)     增益 (  ↑ / ↓  )"},
    {"SID_GAIN", "Gain", "音量"},
    {"SID_PHASE_ON", "Inverse", "反相"},
    {"SID_PHASE_OFF", "Normal", "正相"},
    {"SID_EQ_PARAM", "PEQ Parameter", "均衡参数调整"},
    {"SID_EQ_FREQ", "Freq", "频率"},
    {"SID_EQ_BW", "Q", "Q值"},
    {"SID_EQ_GAIN", "Gain", "增益"},
    {"SID_EQ_PARAM_TITLE", " PEQ       Frequency              Q                    Gain                 Type                Bypass", " 均衡        頻率                  Q值                 增益                 類型                 旁路"},
    {"SID_HPF", "HighPass", "低切"},
    {"SID_HLP_SLOP", "Slope", "斜率"},
    {"SID_HLP_BYPASS", "Bypass", "旁路"},
    {"SID_LPF", "LowPass", "高切"},
    {"SID_SHOW_ALL_EQ", "SHOW ALL EQ", "显示所有EQ参数"},
    {"SID_MUTE", "Mute", "静音"},
    {"// Response view", nullptr, nullptr},
    {"SID_RESET_EQ", "EQ Reset", "EQ 重置"},
    {"SID_BYPASS_EQ", "EQ Bypass", "EQ 旁路"},
    {"SID_IN", "Input", "输入"},
    {"SID_OUT", "Output", "输出"},
    {"// Delay page", nullptr, nullptr},
    {"SID_DELAY_UNIT", "Unit", "单位"},
    {"SID_UNIT_MS", "ms", "毫秒"},
    {"SID_UNIT_M", "m", "米"},
    {"SID_UNIT_FT", "ft", "英寸"},
    {"SID_IN_DELAY", "Input Delay", "输入延迟"},
    {"SID_OUT_DELAY", "Output Delay", "输出延迟"},
    {"// Gate and compressor", nullptr, nullptr},
    {"SID_GATE", "Gate", "噪声门"},
    {"SID_GATE_HOLD", "Hold", "保持"},
    {"SID_COMP", "Compressor", "压缩器"},
    {"SID_COMP_THRESHOLD", "Threshold", "阀值"},
    {"SID_COMP_ATTACK", "Attack", "启动"},
    {"SID_COMP_RELEASE", "Release", "恢复"},
    {"SID_COMP_RATIO", "Ratio", "比例"},
    {"SID_COMP_KNEE", "Knee", "拐点"},
    {"// EQ types", nullptr, nullptr},
    {"SID_EQ_TYPE0", "Peak", "参量均衡"},
    {"SID_EQ_TYPE1", "Low Shelf", "低架滤波"},
    {"SID_EQ_TYPE2", "High Shelf", "高架滤波"},
    {"SID_EQ_TYPE3", "Low Pass", "高切滤波"},
    {"SID_EQ_TYPE4", "High Pass", "低切滤波"},
    {"SID_EQ_TYPE5", "Allpass1", "移相1阶"},
    {"SID_EQ_TYPE6", "Allpass2", "移相2阶"},
    {"// EQ bypass", nullptr, nullptr},
    {"SID_EQ_BYPASS", "Bypass", "旁路"},
    {"// Progress dialog", nullptr, nullptr},
    {"SID_PROCESS", "Process", "处理"},
    {"SID_UPLOAD_PRESET", "Upload preset now , please wait...", "上传预设中 , 请稍候..."},
    {"SID_DOWNLOAD_PRESET", "Download preset now , please wait...", "下载预设中 , 请稍候..."},
    {"SID_STORE_PRESET", "Store preset now , please wait...", "存储预设中 , 请稍候..."},
    {"SID_LOAD_PRESET", "Load preset now , please wait...", "调用预设中 , 请稍候..."},
    {"SID_UPLOAD_PARAMETER", "Upload parameters now , please wait...", "上传参数中 , 请稍候..."},
    {"// Scan dialog", nullptr, nullptr},
    {"SID_START_SCAN", "Scaning", "重新搜索"},
    {"SID_DEMO", "Demo", "演示模式"},
    {"SID_SCAN_NET", "Scan Ethernet", "搜索网口"},
    {"SID_SCAN_USB", "Scan USB", "搜索USB"},
    {"SID_SCAN", "Scaning", "搜索"},
    {"SID_NO_DEVICE", "No Device found.", "未发现USB硬件，确认进入演示模式。"},
    {"SID_LINK_BROKEN", "Link Broken", "软件已断开连机"},
    {"// Exit dialog", nullptr, nullptr},
    {"SID_EXIT_QUIT", "Are you sure to quit ?", "您确定要退出吗 ?"},
    {"SID_EXIT_OK", "OK", "确定"},
    {"SID_EXIT_CANCEL", "Cancel", "取消"},
    {"// EQ reset dialog", nullptr, nullptr},
    {"SID_PEQRST", "Information", "提示"},
    {"SID_PEQRST_RESET", "Are you sure to RESET EQ ?", "您确定要重置均衡吗 ?"},
    {"SID_PEQRST_OK", "OK", "确定"},
    {"SID_PEQRST_CANCEL", "Cancel", "取消"},
    {"// Preset dialogs", nullptr, nullptr},
    {"SID_RECALL_PRESET", "Recall Preset", "调用预设"},
    {"SID_SAVE_PRESET", "Store Preset", "保存预设"},
    {"SID_CANCEL", "Cancel", "取消"},
    {"// Lock setup dialog", nullptr, nullptr},
    {"SID_LOCK_TITLE", "Lock Setting", "操作锁设定"},
    {"SID_LOCK_PASSWORD", "Lock Password", "密码设定"},
    {"// Unlock dialog", nullptr, nullptr},
    {"SID_UNLOCK_TITLE", "UnLock Setting", "操作锁设定"},
    {"SID_UNLOCK_PASSWORD", "UnLock Password", "解锁密码"},
    {"// Information", nullptr, nullptr},
    {"SID_INFO_TITLE", "Information", "讯息"},
    // A second SID_EXIT: the lookup never reaches it.
    {"SID_EXIT", "Information", "讯息"},
    {"SID_INFO_CON_FIRST", "You Must Connect First !!", "请先连接机台 !!"},
    {"SID_INFO_NO_SAVE_EXIST", "No Saving Preset Exist !!", "无预设可上传 !!"},
    {"SID_INFO_ERROR_FILE", "Open File Error !!", "开启档案错误 !!"},
    {"SID_INFO_ERROR_SAVE", "Save File Error !!", "保存档案错误 !!"},
    {"SID_INFO_ERROR_UNIT", "Unit's Type Error !!", "机台型号不符 !!"},
    {"SID_INFO_ERROR_VERSION", "Unit's Version Error !!", "硬件版本不符 !!"},
    {"SID_INFO_ERROR_DOWNLAOD", "Download File Error !!", "下载档案不符 !!"},
    {"SID_FACTORY_DEFAULT", "Are you Sure to Return Factory Default?", "确定要恢复机器出厂设置?"},
    {"SID_LOCK_SET_FAILED", "Lock Setting Failed !!", "锁定设置失败 !!"},
    {"// Values the editor cannot show", nullptr, nullptr},
    {"SID_INFO_REPAIRED", "The processor holds settings this editor cannot show: %s. They are shown at their defaults, masks with their stray bits cleared; change them to write good values to the processor.", "机器中有本软件无法显示的设定：%s。它们以默认值显示，掩码类设定则只清除多余的位；修改它们即可将正确的值写入机器。"},
    {"SID_INFO_REPAIRED_LINKS", "The processor holds settings this editor cannot show: %s. They are shown at their defaults, masks with their stray bits cleared; the link masks are written to the processor as shown, change the others to write good values to the processor.", "机器中有本软件无法显示的设定：%s。它们以默认值显示，掩码类设定则只清除多余的位；链结已按显示的内容写入机器，修改其他设定即可将正确的值写入机器。"},
    {"SID_INFO_REPAIRED_LINKS_ONLY", "The processor holds settings this editor cannot show: %s. They are written to the processor as shown.", "机器中有本软件无法显示的设定：%s。它们已按显示的内容写入机器。"},
    {"SID_INFO_REPAIRED_UPLOAD", "The processor's presets hold settings this editor cannot show, in %s: %s. The file holds their defaults in their place, masks with their stray bits cleared.", "机器的%s中有本软件无法显示的设定：%s。文件中以默认值代替，掩码类设定则只清除多余的位。"},
    {"SID_INFO_REPAIRED_PRESET_FILE", "The preset file holds link masks that make no link groups: %s. They are applied as shown; the file is not changed.", "预设文件中有无法构成链结组的链结：%s。它们已按显示的内容套用；文件本身不变。"},
    {"SID_INFO_REPAIRED_DOWNLOAD", "The unit file holds link masks that make no link groups, in %s: %s. The download writes them into the processor's presets as listed; the file is not changed.", "整机数据文件的%s中有无法构成链结组的链结：%s。下载时按所列内容写入机器的预设；文件本身不变。"},
    {"SID_INFO_PRESET_FIELDS", "preset %d (%d fields)", "预设 %d（%d 项）"},
    {"SID_INFO_PRESET_FIELD", "preset %d (1 field)", "预设 %d（1 项）"},
    {"SID_INFO_HELD", " (%d)", "（%d）"},
    {"SID_INFO_HELD_SHOWN", " (%d, shown as %d)", "（%d，显示为 %d）"},
    {"SID_INFO_HELD_SAVED", " (%d, saved as %d)", "（%d，存为 %d）"},
    {"SID_INFO_HELD_WRITTEN", " (%d, written as %d)", "（%d，写入为 %d）"},
    {"SID_INFO_LINK_HELD", " (%s)", "（%s）"},
    {"SID_INFO_LINK_HELD_SHOWN", " (%s, shown as %s)", "（%s，显示为 %s）"},
    {"SID_INFO_LINK_HELD_SAVED", " (%s, saved as %s)", "（%s，存为 %s）"},
    {"SID_INFO_LINK_HELD_WRITTEN", " (%s, written as %s)", "（%s，写入为 %s）"},
    {"SID_INFO_OUT_OF_RANGE", "%s is out of range", "%s 超出范围"},
    {"SID_INFO_AND_MORE", "and %d more", "以及另外 %d 项"},
    {"SID_FIELD_SEPARATOR", ", ", "，"},
    {"SID_LIST_SEPARATOR", ", ", "、"},
    {"SID_LIST_LAST", " and ", "和"},
    {"SID_FIELD_PRESET", "preset", "预设"},
    {"SID_FIELD_BAND", "band", "EQ"},
    {"SID_FIELD_BAND_GAIN", "gain", "增益"},
    {"SID_FIELD_BAND_FREQ", "frequency", "频率"},
    {"SID_FIELD_BAND_Q", "Q", "Q值"},
    {"SID_FIELD_BAND_TYPE", "type", "类型"},
    {"SID_FIELD_HPF_FREQ", "high-pass frequency", "低切频率"},
    {"SID_FIELD_LPF_FREQ", "low-pass frequency", "高切频率"},
    {"SID_FIELD_HPF_SLOPE", "high-pass slope", "低切斜率"},
    {"SID_FIELD_LPF_SLOPE", "low-pass slope", "高切斜率"},
    {"SID_FIELD_GAIN", "gain", "音量"},
    {"SID_FIELD_POLARITY", "polarity", "相位"},
    {"SID_FIELD_DELAY", "delay", "延迟"},
    {"SID_FIELD_LINK", "link mask", "链结"},
    {"SID_FIELD_GATE_ATTACK", "gate attack", "噪声门启动"},
    {"SID_FIELD_GATE_RELEASE", "gate release", "噪声门恢复"},
    {"SID_FIELD_GATE_HOLD", "gate hold", "噪声门保持"},
    {"SID_FIELD_GATE_THRESHOLD", "gate threshold", "噪声门阀值"},
    {"SID_FIELD_ROUTING", "routing mask", "输入路由"},
    {"SID_FIELD_RATIO", "ratio", "压缩器比例"},
    {"SID_FIELD_KNEE", "knee", "压缩器拐点"},
    {"SID_FIELD_COMP_ATTACK", "compressor attack", "压缩器启动"},
    {"SID_FIELD_COMP_RELEASE", "compressor release", "压缩器恢复"},
    {"SID_FIELD_COMP_THRESHOLD", "compressor threshold", "压缩器阀值"},
    {"SID_FIELD_BAND_BYPASS", "band bypass mask", "EQ 旁路"},
    {"SID_FIELD_INPUT_MUTE", "inputs mute mask", "输入静音"},
    {"SID_FIELD_OUTPUT_MUTE", "outputs mute mask", "输出静音"},
    {"SID_FIELD_TEST_MODE", "test signal", "测试音"},
    {"SID_FIELD_TEST_SINE", "test sine frequency", "测试音弦波频率"},
    {"SID_FIELD_DELAY_UNIT", "delay unit", "延迟单位"},
    {"SID_FIELD_INPUT_EQ_BYPASS", "inputs EQ bypass mask", "输入 EQ 旁路"},
    {"SID_FIELD_OUTPUT_EQ_BYPASS", "outputs EQ bypass mask", "输出 EQ 旁路"},
    {"SID_FIELD_LINK_CLAIM", "link mask names channels it cannot lead", "链结包含它不能带领的通道"},
    {"SID_FIELD_LINK_WITHOUT_OWN", "link mask names other channels but not its own", "链结包含其他通道却不含自身"},
    {"SID_FIELD_LINK_NO_GROUP", "is in no link group", "不属于任何链结组"},
    {"SID_FIELD_LINK_TWO_GROUPS", "is in more than one link group", "同时属于多个链结组"},
    {"SID_FIELD_LINK_NONE", "none", "无"},
};
// clang-format on

constexpr char kFirstLine[] = "//---------------------- Menu ------------------------";

// Lays out one language's table: kFirstLine first, then each row's key, then after each key with
// texts the text in the chosen language. The English table begins "//---------------------- Menu
// ------------------------", "// File menu", "SID_FILE", "File". The Chinese table has the same
// lines with "文件" in place of "File".
std::vector<std::string> BuildTable(bool chinese) {
    // The header line comes first, so it is also what LookUpText returns when no line matches a
    // key.
    std::vector<std::string> lines{kFirstLine};
    // Row order is kept, so both tables list their keys in the order of kTextRows.
    for (const TTextRow& row : kTextRows) {
        lines.emplace_back(row.key);
        // A comment row adds only its key line. No text line follows it, and the key-then-text
        // pairing of the other rows stays intact.
        if (row.english == nullptr) continue;
        lines.emplace_back(chinese ? row.chinese : row.english);
    }
    return lines;
}

// Upper-cases ASCII letters only. Every other byte passes through unchanged, including each byte
// of a UTF-8 Chinese text. Unlike std::toupper, it needs no locale and takes bytes above 127 as
// they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares two lines while ignoring ASCII case, so "sid_file" matches "SID_FILE". Lines of
// different lengths never match, so a key with a trailing space finds nothing.
bool SameLine(const std::string& a, const std::string& b) {
    // The lengths must be equal before the loop, because one index walks both strings and must
    // stay inside each.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

}  // namespace

// Built on the first call and kept for the rest of the program. The language makes that first
// initialisation run once even if two threads call at the same moment, and the reference returned
// stays valid.
const std::vector<std::string>& EnglishTextLines() {
    static const std::vector<std::string> lines = BuildTable(false);
    return lines;
}

// Works like EnglishTextLines, with each row's Chinese text in place of its English one.
const std::vector<std::string>& SimplifiedTextLines() {
    static const std::vector<std::string> lines = BuildTable(true);
    return lines;
}

// Only an exact, case-sensitive match of kLanguageChineseGB picks the Simplified table. Any other
// name, including an empty one, gets English.
const std::vector<std::string>& TextLinesOf(const std::string& language) {
    return language == kLanguageChineseGB ? SimplifiedTextLines() : EnglishTextLines();
}

// Scans every line from the start, including comment lines and text lines. It returns the line
// after the first one that matches the key, ignoring case. For "SID_OPEN" in the English table
// that is "Open". The scan ends at the first match, so a later row with the same key is never
// returned.
std::string LookUpText(const std::vector<std::string>& lines, const std::string& key) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A match on the last line has no line after it, so it gives an empty string rather than
        // reading past the end.
        if (SameLine(lines[i], key)) return i + 1 < lines.size() ? lines[i + 1] : std::string();
    }
    // When nothing matches, the table's first line is returned, which is the menu header that
    // BuildTable puts first. Only an empty table gives an empty string here, and neither table
    // built above is empty.
    return lines.empty() ? std::string() : lines.front();
}

}  // namespace dsp
