/*
 * Lays out one item per channel shown in the legend, with optional columns for line, marker,
 * label, axis names, values and running statistics, and wraps the items into several columns.
 * Layout measures every column, decides how many rows and columns fit, and places the items from
 * FItemViewStartIndex on; GetRequiredWidth runs it to report the strip thickness. When not every
 * item fits, two scroll buttons appear at the right of the items and move the start index one item
 * at a time.
 */
#include "plot/engine/iPlotLegend.h"

#include <algorithm>

#include "framework/text/Numbers.h"
#include "framework/text/StrUtils.h"
#include "framework/text/Utf8.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotChannelCustom.h"
#include "plot/engine/iPlotComponent.h"
#include "plot/engine/iPlotUtils.h"

namespace dsp {

namespace {

// Rounds to the nearest whole pixel.
int Rnd(double value) { return static_cast<int>(Round(value)); }

// Ceiling division, e.g. 10 over 3 gives 4; a divisor of 0 or less gives a unchanged.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

TiPlotLegend::TiPlotLegend(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                           TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotLayoutObject(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                         std::move(onRename)),
      FFont(std::make_unique<TFont>()),
      selectedItemFont_(std::make_unique<TFont>()),
      FColumnTitlesFont(std::make_unique<TFont>()) {
    FFont->SetColor(clWhite);
    selectedItemFont_->SetColor(clBlack);
    FColumnTitlesFont->SetColor(clAqua);
    FColumnTitlesFont->SetStyle(TFontStyles{fsBold});
    for (TFont* font : {FFont.get(), selectedItemFont_.get(), FColumnTitlesFont.get()}) {
        // Changes to any of the three fonts reach DoChange; the destructor unhooks them again.
        font->OnChange = [this](TObject*) { DoChange(); };
    }
    SetHorizontal(false);

    // Both buttons come from this factory: step -1 makes the up button, +1 the down button.
    auto makeButton = [this](int step) {
        auto button = std::make_unique<TiPlotLegendButton>(Owner(), step < 0);
        button->SetTimerEnabled(true);
        button->SetVisible(false);
        button->OnInvalidate = [this](TObject*) { InvalidateNow(); };
        button->OnClick = [this, step](TObject*) {
            const int next = FItemViewStartIndex + step;
            // Up moves only while the start index is above 0, down only while it is below the last
            // item, so the start never leaves the item list.
            if (step < 0 ? FItemViewStartIndex > 0
                         : FItemViewStartIndex < static_cast<int>(FItemList.size()) - 1) {
                SetItemViewStartIndex(next);
            }
        };
        return button;
    };
    FUpButton = makeButton(-1);
    FDownButton = makeButton(+1);
}

TiPlotLegend::~TiPlotLegend() {
    for (TFont* font : {FFont.get(), selectedItemFont_.get(), FColumnTitlesFont.get()}) {
        font->OnChange = nullptr;
    }
}

void TiPlotLegend::SetItemViewStartIndex(int value) { Store(value, FItemViewStartIndex); }

void TiPlotLegend::NotificationSetFocus(TiPlotObject* sender) {
    // The legend drops its own selection when another object is selected by the user.
    if (sender != this && sender != nullptr && sender->UserSelected()) SetUserSelected(false);
}

void TiPlotLegend::ClearPopupMenuItems(TPopupMenu* popupMenu) {
    TiPlotLayoutObject::ClearPopupMenuItems(popupMenu);
    AddEditMenuItem(popupMenu);
}

// ---- item texts

std::string TiPlotLegend::ChannelLabel(const TiPlotChannelCustom* channel) const {
    // A title of only spaces counts as empty, and the channel's name is shown instead.
    return Trim(channel->TitleText()).empty() ? channel->Name() : channel->TitleText();
}

namespace {

std::string AxisTitle(const TiPlotAxis* axis, const TiPlotLegend& legend) {
    // A channel without an axis shows the translated "None".
    if (axis == nullptr) return legend.TranslateString("None");
    return Trim(axis->Title()).empty() ? axis->Name() : axis->Title();
}

}  // namespace

std::string TiPlotLegend::XAxisTitleText(const TiPlotChannelCustom* channel) const {
    return AxisTitle(channel->GetXAxis(), *this);
}

std::string TiPlotLegend::YAxisTitleText(const TiPlotChannelCustom* channel) const {
    return AxisTitle(channel->GetYAxis(), *this);
}

std::string TiPlotLegend::XValueText(const TiPlotChannelCustom* channel) const {
    // Value columns show the last point's value as the axis formats it; no point gives "Empty" and
    // no axis "N/A".
    if (channel->GetCount() == 0) return TranslateString("Empty");
    TiPlotXAxis* axis = channel->GetXAxis();
    if (axis == nullptr) return TranslateString("N/A");
    return axis->GetLegendText(channel->GetDataX(channel->GetCount() - 1));
}

std::string TiPlotLegend::YValueText(const TiPlotChannelCustom* channel) const {
    if (channel->GetCount() == 0) return TranslateString("Empty");
    TiPlotYAxis* axis = channel->GetYAxis();
    if (axis == nullptr) return TranslateString("N/A");
    return axis->GetLegendText(channel->GetDataY(channel->GetCount() - 1));
}

// Same rules as the value texts, but for a statistic the caller passes in.
std::string TiPlotLegend::YStatisticText(const TiPlotChannelCustom* channel, double value) const {
    if (channel->GetCount() == 0) return TranslateString("Empty");
    TiPlotYAxis* axis = channel->GetYAxis();
    if (axis == nullptr) return TranslateString("N/A");
    return axis->GetLegendText(value);
}

// ---- layout

int TiPlotLegend::GetRequiredWidth(TCanvas* canvas) {
    Layout(canvas);
    // On a horizontal strip the thickness is the height; on a vertical one, the width.
    return IsHorz() ? FRequiredHeight : FRequiredWidth;
}

void TiPlotLegend::Layout(TCanvas* canvas) {
    FColumnList.clear();
    canvas->Font()->Assign(FFont.get());
    const int w0 = GetMaxLineWidth(canvas, "0");
    const int h0 = GetTextHeight(canvas, "0");
    const int marginTop = CharacterMultiplePixels(h0, FMarginTop);
    const int marginBottom = CharacterMultiplePixels(h0, FMarginBottom);
    const int marginLeft = CharacterMultiplePixels(w0, FMarginLeft);
    const int marginRight = CharacterMultiplePixels(w0, FMarginRight);
    const TRect d = DrawRect();
    FInnerRect = {d.Left + marginLeft, d.Top + marginTop, d.Right - marginRight,
                  d.Bottom - marginBottom};

    // Spacings are in characters: column spacing in widths of "0", row and wrap spacings in
    // heights of "0".
    FColumnSpacingPixels = CharacterMultiplePixels(w0, FColumnSpacing);
    FRowSpacingPixels = CharacterMultiplePixels(h0, wrapRowSpacingMin_);
    FWrapSpacingPixels = CharacterMultiplePixels(h0, wrapColSpacingMin_);
    FItemHeight = h0;
    FMaxItemHeight = 0;
    FColumnWidth = 0;
    FColumnTitlesHeightPixels = 0;
    FColumnTitlesMarginPixels = 0;
    FMaxWidthLine = FMaxWidthMarker = FMaxWidthChannelLabel = 0;
    FMaxWidthXName = FMaxWidthYName = FMaxWidthXValue = FMaxWidthYValue = 0;
    FMaxWidthYMax = FMaxWidthYMin = FMaxWidthYMean = 0;
    // The cursor-all-channels mode forces both value columns on.
    FShowColumnXValue2 = showColumnXValue_ || FCursorAllChannels;
    FShowColumnYValue2 = showColumnYValue_ || FCursorAllChannels;

    FItemList.clear();
    if (Plot() != nullptr) {
        for (int i = 0; i < Plot()->ChannelCount(); ++i) {
            TiPlotChannelCustom* channel = Plot()->GetChannel(i);
            if (channel->VisibleInLegend()) FItemList.push_back({channel});
        }
    }
    const int n = static_cast<int>(FItemList.size());
    // Without items the legend keeps the size of its last layout that had some.
    if (n == 0) return;

    // A start index left from an earlier layout is pulled back into range when items have gone.
    FItemViewStartIndex = std::clamp(FItemViewStartIndex, 0, n - 1);

    // A fixed maximum width wraps each label; the item height is the taller of the wrapped heights
    // in the normal and the selected-item font.
    if (channelNameMaxWidth_ != 0) {
        FMaxWidthChannelLabel = CharacterMultiplePixels(w0, channelNameMaxWidth_);
        for (TiPlotLegendItem& item : FItemList) {
            const std::string label = ChannelLabel(item.Channel);
            canvas->Font()->Assign(FFont.get());
            int height = GetWrappedTextHeight(canvas, label, FMaxWidthChannelLabel);
            canvas->Font()->Assign(selectedItemFont_.get());
            height = std::max(height, GetWrappedTextHeight(canvas, label, FMaxWidthChannelLabel));
            item.MaxHeight = height;
        }
    } else {
        // Without a maximum, labels stay on one line of height h0 and the column widens to the
        // longest label in either font.
        for (TiPlotLegendItem& item : FItemList) {
            const std::string label = ChannelLabel(item.Channel);
            item.MaxHeight = h0;
            canvas->Font()->Assign(FFont.get());
            FMaxWidthChannelLabel = std::max(FMaxWidthChannelLabel, GetMaxLineWidth(canvas, label));
            canvas->Font()->Assign(selectedItemFont_.get());
            FMaxWidthChannelLabel = std::max(FMaxWidthChannelLabel, GetMaxLineWidth(canvas, label));
        }
    }
    for (const TiPlotLegendItem& item : FItemList) {
        FMaxItemHeight = std::max(FMaxItemHeight, item.MaxHeight);
    }

    // Column titles widen each shown column to its translated caption and add a title strip, with
    // a quarter of its height as gap below.
    if (FColumnTitlesVisible) {
        canvas->Font()->Assign(FColumnTitlesFont.get());
        FColumnTitlesHeightPixels = GetTextHeight(canvas, "0");
        FColumnTitlesMarginPixels = FColumnTitlesHeightPixels / 4;
        auto widen = [&](int& width, const std::string& caption) {
            width = std::max(width, GetMaxLineWidth(canvas, TranslateString(caption)));
        };
        widen(FMaxWidthChannelLabel, captionColumnTitle_);
        if (FShowColumnXName) widen(FMaxWidthXName, FCaptionColumnXName);
        if (FShowColumnYName) widen(FMaxWidthYName, FCaptionColumnYName);
        if (FShowColumnXValue2) widen(FMaxWidthXValue, captionColumnXValue_);
        if (FShowColumnYValue2) widen(FMaxWidthYValue, captionColumnYValue_);
        if (showColumnYMax_) widen(FMaxWidthYMax, captionColumnYMax_);
        if (showColumnYMin_) widen(FMaxWidthYMin, captionColumnYMin_);
        if (showColumnYMean_) widen(FMaxWidthYMean, captionColumnYMean_);
    }

    if (showColumnLine_) FMaxWidthLine = lineColumnWidth_ + 3;
    if (showColumnMarker_) FMaxWidthMarker = lineColumnWidth_ + 3;

    for (const TiPlotLegendItem& item : FItemList) {
        const TiPlotChannelCustom* channel = item.Channel;
        canvas->Font()->Assign(FFont.get());
        auto widen = [&](int& width, const std::string& text) {
            width = std::max(width, GetMaxLineWidth(canvas, text));
        };
        if (FShowColumnXName) widen(FMaxWidthXName, XAxisTitleText(channel));
        if (FShowColumnYName) widen(FMaxWidthYName, YAxisTitleText(channel));
        TiPlotXAxis* xAxis = channel->GetXAxis();
        TiPlotYAxis* yAxis = channel->GetYAxis();
        // With the cursor on all channels, value columns also make room for the data cursor texts,
        // sized as their character count times the width of "0".
        if (FCursorAllChannels) {
            if (xAxis != nullptr) {
                FMaxWidthXValue =
                    std::max(FMaxWidthXValue, xAxis->GetCursorMinTextWidth(canvas, FFont.get()));
            }
            if (yAxis != nullptr) {
                FMaxWidthYValue =
                    std::max(FMaxWidthYValue, yAxis->GetCursorMinTextWidth(canvas, FFont.get()));
            }
            canvas->Font()->Assign(FFont.get());
            FMaxWidthXValue =
                std::max(FMaxWidthXValue,
                         Rnd(static_cast<double>(Utf8Length(channel->DataCursorXText())) * w0));
            FMaxWidthYValue =
                std::max(FMaxWidthYValue,
                         Rnd(static_cast<double>(Utf8Length(channel->DataCursorYText())) * w0));
        } else {
            if (xAxis != nullptr) {
                FMaxWidthXValue =
                    std::max(FMaxWidthXValue, xAxis->GetLegendMinTextWidth(canvas, FFont.get()));
            }
            if (yAxis != nullptr) {
                FMaxWidthYValue =
                    std::max(FMaxWidthYValue, yAxis->GetLegendMinTextWidth(canvas, FFont.get()));
            }
            canvas->Font()->Assign(FFont.get());
            if (FShowColumnXValue2) widen(FMaxWidthXValue, XValueText(channel));
            if (FShowColumnYValue2) widen(FMaxWidthYValue, YValueText(channel));
        }
        if (showColumnYMax_) widen(FMaxWidthYMax, YStatisticText(channel, channel->RunningYMax()));
        if (showColumnYMin_) widen(FMaxWidthYMin, YStatisticText(channel, channel->RunningYMin()));
        if (showColumnYMean_) {
            widen(FMaxWidthYMean, YStatisticText(channel, channel->RunningYMean()));
        }
    }

    // Columns are placed left to right, each after the previous one plus the spacing; e.g. line
    // width 23, spacing 5 and label 60 put the label at 28 and give an item width of 88, the
    // trailing spacing removed.
    const int s = FColumnSpacingPixels;
    int position = 0;
    FColumnStartLine = 0;
    if (showColumnLine_) position = FMaxWidthLine + s;
    FColumnStartMarker = position;
    if (showColumnMarker_) position += FMaxWidthMarker + s;
    FColumnStartChannel = position;
    position += FMaxWidthChannelLabel + s;
    auto place = [&](bool shown, int& start, int width) {
        if (!shown) return;
        start = position;
        position += width + s;
    };
    place(FShowColumnXName, FColumnStartXName, FMaxWidthXName);
    place(FShowColumnYName, FColumnStartYName, FMaxWidthYName);
    place(FShowColumnXValue2, FColumnStartXValue, FMaxWidthXValue);
    place(FShowColumnYValue2, FColumnStartYValue, FMaxWidthYValue);
    place(showColumnYMax_, FColumnStartYMax, FMaxWidthYMax);
    place(showColumnYMin_, FColumnStartYMin, FMaxWidthYMin);
    place(showColumnYMean_, FColumnStartYMean, FMaxWidthYMean);
    FItemWidth = position - s;

    FColumnTitlesRect = {FInnerRect.Left, FInnerRect.Top, FInnerRect.Right,
                         FInnerRect.Top + FColumnTitlesHeightPixels};
    FItemsRect = {FInnerRect.Left, FColumnTitlesRect.Bottom + FColumnTitlesMarginPixels,
                  FInnerRect.Right, FInnerRect.Bottom};

    // On a horizontal legend 25 pixels are kept free for the scroll buttons.
    const int itemsWidth = FItemsRect.Width() - (IsHorz() ? 25 : 0);
    const int itemsHeight = FItemsRect.Height();
    // Fit counts put spacing only between neighbours, e.g. 300 pixels, items 88 wide and wrap
    // spacing 10 give (300+10)/(88+10) = 3 columns.
    const int colsFit = std::max(
        1, (itemsWidth + FWrapSpacingPixels) / std::max(1, FItemWidth + FWrapSpacingPixels));
    const int rowsFit = std::max(
        1, (itemsHeight + FRowSpacingPixels) / std::max(1, FMaxItemHeight + FRowSpacingPixels));

    // Counts below 1 (maxima are not bounded by their setters) would leave no room at all.
    int cols = std::max(1, wrapColAutoCountEnabled_ ? wrapColAutoCountMax_ : wrapColDesiredCount_);
    const int colMax = std::max(1, wrapColAutoCountMax_);
    const int rowLimit =
        std::max(1, wrapRowAutoCountEnabled_ ? wrapRowAutoCountMax_ : wrapRowDesiredCount_);
    int rows = 0;
    // Horizontal: columns are capped by what fits, rows by the row limit; e.g. 10 items, 4 columns
    // fitting, auto rows and columns, column maximum 6 and row limit 5 give 3 rows, then
    // CeilDiv(10, 3) keeps 4 columns.
    if (IsHorz()) {
        cols = std::min(cols, colsFit);
        rows = wrapRowAutoCountEnabled_ ? CeilDiv(n, cols) : rowLimit;
        rows = std::min(rows, rowLimit);
        // When items must scroll, at least 3 rows are kept.
        if (rows < 3 && rows * cols < n) rows = 3;
        if (wrapColAutoCountEnabled_) cols = std::min(cols, CeilDiv(n, rows));
    } else {
        if (wrapColAutoCountEnabled_) cols = CeilDiv(n, rowsFit);
        cols = std::min(cols, colMax);
        rows = std::min({rowsFit, n, rowLimit});
        if (rows < 3 && rows * cols < n) rows = 3;
    }
    FActualWrapColCount = cols;
    FActualWrapRowCount = rowLimit;

    FColumnList.push_back(FInnerRect.Left);
    int row = 1;
    int col = 1;
    int y = FItemsRect.Top;
    int rowsInFirstColumn = 0;
    FItemViewStopIndex = n - 1;
    // Items fill a column top to bottom before the next starts; when no column is left, the last
    // placed item becomes the stop index.
    for (int i = FItemViewStartIndex; i < n; ++i) {
        TiPlotLegendItem& item = FItemList[static_cast<std::size_t>(i)];
        item.ARow = row;
        item.ACol = col;
        item.ALeft = FColumnList.back();
        item.ATop = y;
        if (col == 1) rowsInFirstColumn = row;
        y += FMaxItemHeight + FRowSpacingPixels;
        ++row;
        if (row > rows && i < n - 1) {
            if (col + 1 > cols) {
                FItemViewStopIndex = i;
                break;
            }
            ++col;
            row = 1;
            y = FItemsRect.Top;
            FColumnList.push_back(FInnerRect.Left + (col - 1) * (FItemWidth + FWrapSpacingPixels));
        }
    }

    // Required size counts wrap spacing between columns only and row spacing between rows only.
    FRequiredWidth = cols * FItemWidth + (cols - 1) * FWrapSpacingPixels + marginLeft + marginRight;
    FRequiredHeight = marginTop + FColumnTitlesHeightPixels + FColumnTitlesMarginPixels +
                      rows * (FMaxItemHeight + FRowSpacingPixels) - FRowSpacingPixels +
                      marginBottom;

    // Buttons show only when the legend is enabled and rows times columns is below the item count;
    // otherwise the view starts again at the first item.
    if (rows * cols < n && Enabled()) {
        FUpButton->SetVisible(true);
        FDownButton->SetVisible(true);
        FUpButton->SetDrawRect(
            {FItemsRect.Right - 17, FItemsRect.Top, FItemsRect.Right, FItemsRect.Top + 17});
        FDownButton->SetDrawRect(
            {FItemsRect.Right - 17, FItemsRect.Bottom - 17, FItemsRect.Right, FItemsRect.Bottom});
        FRequiredWidth += 25;
    } else {
        FUpButton->SetVisible(false);
        FDownButton->SetVisible(false);
        FItemViewStartIndex = 0;
    }

    // Auto column spacing spreads the columns over the width less 25 pixels, e.g. 425 wide with 3
    // columns of 100 gives a gap of 50; every item moves, scrolled-off ones too.
    if (wrapColSpacingAuto_ && IsHorz() && cols > 1) {
        const int gap = static_cast<int>(
            Trunc(static_cast<double>(FItemsRect.Width() - 25 - cols * FItemWidth) / (cols - 1)));
        for (TiPlotLegendItem& item : FItemList) {
            item.ALeft = FInnerRect.Left + (item.ACol - 1) * (FItemWidth + gap);
        }
        for (std::size_t c = 0; c < FColumnList.size(); ++c) {
            FColumnList[c] = FInnerRect.Left + static_cast<int>(c) * (FItemWidth + gap);
        }
    }
    // Auto row spacing spreads the first column's rows over the items' height, e.g. 200 high with
    // 5 rows of 20 gives a spacing of 25.
    if (wrapRowSpacingAuto_ && !IsHorz() && rowsInFirstColumn > 1) {
        const int r = rowsInFirstColumn;
        FRowSpacingPixels = static_cast<int>(
            Trunc(static_cast<double>(FItemsRect.Height() - r * FMaxItemHeight) / (r - 1)));
        for (TiPlotLegendItem& item : FItemList) {
            item.ATop = FInnerRect.Top + (item.ARow - 1) * (FMaxItemHeight + FRowSpacingPixels);
            if (FColumnTitlesVisible) {
                item.ATop += FColumnTitlesHeightPixels + FColumnTitlesMarginPixels;
            }
        }
    }

    // Up is live only when the view is scrolled, down only when items lie past the stop index.
    FUpButton->SetEnabled(FItemViewStartIndex != 0);
    FDownButton->SetEnabled(FItemViewStopIndex + 1 < n);
}

}  // namespace dsp
