#pragma once
// Messages longer than the information dialog's usual box holds: the settings of a processor
// the editor cannot show, listed in English (about 450 characters, broken at spaces) and in
// Chinese (about 250 characters, with no spaces to break at).

namespace dsp::test {

inline constexpr char kLongEnglishMessage[] =
    "The processor holds settings this editor cannot show: InA band 1 gain (65535), InA band 2 "
    "gain (65535), InA band 3 gain (65535), InB band 1 gain (65535), InB band 2 gain (65535), "
    "InB band 4 frequency (0), OutA delay (9000), OutB delay (9000), OutC limiter attack (255), "
    "OutD limiter release (255), OutE compressor ratio (99), OutF gate threshold (300), and 188 "
    "more. They are shown at their defaults; change them to write good values to the processor.";

inline constexpr char kLongChineseMessage[] =
    "处理器中有本编辑器无法显示的设置：输入A频段1增益（65535）、输入A频段2增益（65535）、"
    "输入A频段3增益（65535）、输入B频段1增益（65535）、输入B频段2增益（65535）、"
    "输入B频段4频率（0）、输出A延时（9000）、输出B延时（9000）、输出C限幅器启动时间（255）、"
    "输出D限幅器释放时间（255）、输出E压缩器压缩比（99）、输出F噪声门阈值（300）、"
    "输出G分频点（20），以及另外188项。这些设置现以默认值显示；请修改它们，以便将正确的数值写入"
    "处理器。";

}  // namespace dsp::test
