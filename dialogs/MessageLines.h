#pragma once
// Line breaking for message text that may be Chinese. A label with word wrap breaks only at
// spaces, so a run of Chinese text stays on one line however long it is; these lines break
// there too, as Chinese is set: between any two characters, except before closing punctuation
// (，。、：；！？ and the closing brackets) and after opening brackets.

#include <functional>
#include <string>
#include <vector>

namespace dsp {

// The width of a piece of text in pixels, as the label that shows it measures it.
using TTextMeasure = std::function<int(const std::string&)>;

// The text's lines, each at most width pixels wide: its own line breaks are kept, a line breaks
// after a run of spaces (the spaces themselves are dropped at the break) or between Chinese
// characters, and a word wider than a whole line is cut between two characters.
std::vector<std::string> BreakMessageLines(const std::string& text, int width,
                                           const TTextMeasure& measure);

}  // namespace dsp
