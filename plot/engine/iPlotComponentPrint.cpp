// TiPlotComponent: the plot out of the window: the clipboard, a vector snapshot, image files,
// printing page by page along X axis 0, and the print preview.

#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/desktop/Clipboard.h"
#include "framework/desktop/Metafile.h"
#include "framework/desktop/PrintDialog.h"
#include "framework/desktop/Printers.h"
#include "framework/graphics/JpegImage.h"
#include "framework/graphics/Picture.h"
#include "framework/text/FileNames.h"
#include "framework/text/Numbers.h"
#include "framework/text/StrUtils.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotComponent.h"
#include "plot/engine/iPlotDecorServices.h"
#include "plot/engine/iPlotUtils.h"

namespace dsp {

namespace {

// Creator name written into each metafile canvas made here: clipboard, snapshot and printed pages.
constexpr const char* kCreator = "PlotEngine";

// Opens an update batch for one scope; it is closed on every exit.
class TUpdateBatch {
public:
    // BeginUpdate runs here and EndUpdate in the destructor, so an exception thrown inside the
    // batch still closes it; copying is deleted so each BeginUpdate is matched by exactly one
    // EndUpdate.
    explicit TUpdateBatch(TiComponent& c) : c_(c) { c_.BeginUpdate(); }
    ~TUpdateBatch() { c_.EndUpdate(); }
    TUpdateBatch(const TUpdateBatch&) = delete;
    TUpdateBatch& operator=(const TUpdateBatch&) = delete;

private:
    TiComponent& c_;
};

// Rounds with the framework's Round, then converts to int; used for every printer pixel coordinate
// below.
int Nearest(double value) { return static_cast<int>(Round(value)); }

// Runs its function when the scope ends, however it ends.
template <typename F>
class TOnExit {
public:
    // The callable is moved in and runs in the destructor, so it runs on normal return and during
    // exception unwinding alike.
    explicit TOnExit(F f) : f_(std::move(f)) {}
    ~TOnExit() { f_(); }
    TOnExit(const TOnExit&) = delete;
    TOnExit& operator=(const TOnExit&) = delete;

private:
    F f_;
};

}  // namespace

// ---- clipboard and snapshot

void TiPlotComponent::CopyToClipBoard() {
    TUpdateBatch batch(*this);
    // Tool bar 0's visibility is read before the bars are hidden so it can be restored afterwards;
    // a plot with no tool bars counts as hidden.
    const bool toolBarVisible = ToolBarCount() > 0 && GetToolBar(0)->Visible();
    // Tool bars and selection marks are removed so they do not appear in the copied image.
    FMaster->ShowToolBars(false);
    FMaster->DeSelectAll();
    try {
        switch (FCopyToClipBoardFormat) {
            case ipefMetaFile: {
                // The metafile is made on first use and kept; GetSnapShotPicture draws into the
                // same one.
                if (!FMetaFile) FMetaFile = std::make_unique<TMetafile>();
                FMetaFile->SetSize(Width(), Height());
                {
                    // The canvas lives in its own scope so the metafile's drawing is complete when
                    // the canvas is destroyed, before the metafile is assigned to the clipboard.
                    TMetafileCanvas canvas(FMetaFile.get(), kCreator, "Strip Chart");
                    PaintToCanvas(&canvas);
                }
                Clipboard()->Assign(FMetaFile.get());
                break;
            }
            case ipefBitmap: {
                TBitmap bitmap(Width(), Height());
                PaintToCanvas(bitmap.Canvas());
                Clipboard()->Assign(&bitmap);
                break;
            }
            case ipefJPEG: {
                // A picture that could not be made leaves the clipboard as it was.
                if (std::unique_ptr<TJPEGImage> jpeg = CreateJPEGImage(100, false)) {
                    Clipboard()->Assign(jpeg.get());
                }
                break;
            }
        }
    } catch (...) {
        FMaster->ShowToolBars(toolBarVisible);
        throw;
    }
    FMaster->ShowToolBars(toolBarVisible);
}

// Repaints into the shared metafile on every call; the returned picture stays owned by the
// component and is reused by later calls.
TPicture* TiPlotComponent::GetSnapShotPicture() {
    if (!FSnapShotPicture) FSnapShotPicture = std::make_unique<TPicture>();
    if (!FMetaFile) FMetaFile = std::make_unique<TMetafile>();
    FMetaFile->SetSize(Width(), Height());
    {
        TMetafileCanvas canvas(FMetaFile.get(), kCreator, "iPlot");
        PaintToCanvas(&canvas);
    }
    FSnapShotPicture->SetGraphic(FMetaFile.get());
    return FSnapShotPicture.get();
}

// ---- image files

void TiPlotComponent::SaveImageByExtension(const std::string& fileName,
                                           TiPlotImageFormatStyle otherwise) {
    // The ending decides whatever its case; an ending of no image format takes the one given.
    const std::string ending =
        LowerCase(fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName);
    // For example "Chart.PNG" gives "png" and saves as PNG, while "chart.jpeg" gives "peg" and
    // falls back to the format passed in; a name shorter than three characters is compared whole.
    TiPlotImageFormatStyle format = otherwise;
    if (ending == "bmp") {
        format = ipifBitmap;
    } else if (ending == "emf") {
        format = ipifEnhancedMetaFile;
    } else if (ending == "jpg") {
        format = ipifJPEG;
    } else if (ending == "png") {
        format = ipifPNG;
    }
    // A format value not listed here saves nothing.
    switch (format) {
        case ipifBitmap: SaveImageToBitmap(fileName); break;
        case ipifEnhancedMetaFile: SaveImageToMetaFile(fileName); break;
        case ipifJPEG: SaveImageToJPEG(fileName, 100, true); break;
        case ipifPNG: SaveImageToPNG(fileName, 9); break;
    }
}

void TiPlotComponent::Save() {
    IPlotDecorServices* services = PlotDecorServices();
    // Without decoration services there is no dialog, so nothing is saved.
    if (services == nullptr) return;
    // The dialog's filter index is one-based: format value 0 is shown as filter 1, and the dialog
    // may change it.
    int filterIndex = static_cast<int>(FDefaultSaveImageFormat) + 1;
    std::string fileName;
    if (!services->ExecuteSaveImageDialog(this, FDefaultSaveImageDirectory, filterIndex,
                                          fileName)) {
        return;
    }
    FMaster->DeSelectAll();
    // A filter index from 1 to 4 maps back to format 0 to 3, e.g. 3 gives 2; any other index falls
    // back to bitmap.
    const int chosen =
        filterIndex >= 1 && filterIndex <= 4 ? filterIndex - 1 : static_cast<int>(ipifBitmap);
    SaveImageByExtension(fileName, static_cast<TiPlotImageFormatStyle>(chosen));
}

// ---- printing

void TiPlotComponent::PaperInches(double& width, double& height) {
    // PrintPages stores the paper size on each job, so two positive values mean a job has already
    // run.
    if (FPrinterPaperWidthInches > 0 && FPrinterPaperHeightInches > 0) {
        width = FPrinterPaperWidthInches;
        height = FPrinterPaperHeightInches;
        return;
    }
    // Nothing printed yet: the paper the printer has now.
    GetPrinterPaperSizeInches(width, height);
}

void TiPlotComponent::PrintChart() {
    TPrinter* printer = Printer();
    // A document still open from earlier is ended before orientation and title are changed.
    if (printer->Printing()) printer->EndDoc();
    printer->SetOrientation(FPrintOrientation);
    printer->SetTitle(FPrintDocumentName);
    if (FPrintShowDialog) {
        TPrintDialog dialog(this);
        // Cancelling the dialog returns before the update batch and the print range are touched.
        if (!dialog.Execute(HandleAllocated() ? Handle() : HWND{})) return;
    }
    TUpdateBatch batch(*this);
    // The pages cover axis 0's current visible range; without an X axis FPrintXStart and
    // FPrintXStop keep the values they had before.
    if (XAxisCount() > 0) {
        FPrintXStart = GetXAxis(0)->Min();
        FPrintXStop = GetXAxis(0)->Max();
    }
    try {
        PrintPages();
    } catch (const Exception& e) {
        throw Exception("Error Printing : " + e.Message());
    }
}

void TiPlotComponent::PrintPages() {
    TPrinter* printer = Printer();
    // The named printer is chosen only if found in the printer list; otherwise the current printer
    // stays.
    if (!Trim(FPrinterName).empty()) {
        const int index = printer->Printers()->IndexOf(Trim(FPrinterName));
        if (index >= 0) printer->SetPrinterIndex(index);
    }
    // For example 8.5 inches are stored as 21.59 centimetres.
    GetPrinterPaperSizeInches(FPrinterPaperWidthInches, FPrinterPaperHeightInches);
    FPrinterPaperWidthCentimeters = FPrinterPaperWidthInches * 2.54;
    FPrinterPaperHeightCentimeters = FPrinterPaperHeightInches * 2.54;
    // The LOGPIXELS values are device dots per inch, and the physical offsets are the unprintable
    // edge in device pixels; e.g. 600 dpi times 8.5 inches gives 5100 paper pixels.
    const double rx = printer->DeviceCaps(LOGPIXELSX);
    const double ry = printer->DeviceCaps(LOGPIXELSY);
    const double ox = printer->DeviceCaps(PHYSICALOFFSETX);
    const double oy = printer->DeviceCaps(PHYSICALOFFSETY);
    FPrinterPaperWidthPixels = Nearest(rx * FPrinterPaperWidthInches);
    FPrinterPaperHeightPixels = Nearest(ry * FPrinterPaperHeightInches);

    TiPlotXAxis* axis = XAxisCount() > 0 ? GetXAxis(0) : nullptr;
    const bool toolBarVisible = ToolBarCount() > 0 && GetToolBar(0)->Visible();
    const double oldMin = axis != nullptr ? axis->Min() : 0;
    const double oldSpan = axis != nullptr ? axis->Span() : 0;
    const int oldWidth = Width();
    const int oldHeight = Height();
    const int margins[4] = {FOuterMarginLeft, FOuterMarginTop, FOuterMarginRight,
                            FOuterMarginBottom};
    // Everything the pages change comes back, and the job ends, whatever happens.
    TOnExit restore([&] {
        if (printer->Printing()) printer->EndDoc();
        FMaster->ShowToolBars(toolBarVisible);
        if (axis != nullptr) axis->SetMinSpan(oldMin, oldSpan);
        SetBounds(Left(), Top(), oldWidth, oldHeight);
        FOuterMarginLeft = margins[0];
        FOuterMarginTop = margins[1];
        FOuterMarginRight = margins[2];
        FOuterMarginBottom = margins[3];
    });

    printer->BeginDoc();
    FMaster->DeSelectAll();
    FMaster->ShowToolBars(false);
    // The handler runs before the print margins and the plot size are read, so changes it makes to
    // them affect this job's scale.
    if (OnBeforePrint) OnBeforePrint(this);

    // Margins that are not numbers, or larger than any paper, count as none; margins that leave
    // nothing printable give blank pages.
    const double marginLeft = UsablePrintMargin(FPrintMarginLeft);
    const double marginTop = UsablePrintMargin(FPrintMarginTop);
    const double marginRight = UsablePrintMargin(FPrintMarginRight);
    const double marginBottom = UsablePrintMargin(FPrintMarginBottom);
    int page = 1;
    // Only Min moves; the span is kept, so each page shows one span of the axis.
    if (axis != nullptr) axis->SetMin(FPrintXStart);
    // Without an X axis the plot prints on one page as it is.
    for (;;) {
        // With an axis, printing stops once Min reaches FPrintXStop; without one, the body runs
        // once and leaves at the first break below.
        const bool more = axis != nullptr && axis->Min() < FPrintXStop;
        if (axis != nullptr && !more) break;
        // The second argument tells whether this is the last page: the page reaches FPrintXStop,
        // or there is no axis.
        if (OnBeforePrintPage)
            OnBeforePrintPage(page, axis == nullptr || axis->Max() >= FPrintXStop);
        // The smaller of the two ratios keeps the aspect. E.g. 5100 by 6600 paper pixels at 600
        // dpi with half-inch margins leave 4500 by 6000; a 900 by 600 plot gives min(5, 10) = 5. A
        // zero width or height gives an infinite or NaN scale, which is skipped below.
        const double scale =
            std::min((FPrinterPaperWidthPixels - (marginLeft + marginRight) * rx) / Width(),
                     (FPrinterPaperHeightPixels - (marginTop + marginBottom) * ry) / Height());
        ReCalcLayout();
        if (scale > 0 && std::isfinite(scale)) {
            // The left margin in device pixels minus the physical offset, because the printer
            // canvas origin is the corner of the printable area: 0.5 in at 600 dpi is 300, minus
            // an offset of 100 gives 200, and the right edge is 200 + 900 * 5 = 4700.
            const TRect rect{Nearest(rx * marginLeft - ox), Nearest(ry * marginTop - oy),
                             Nearest(rx * marginLeft - ox + Width() * scale),
                             Nearest(ry * marginTop - oy + Height() * scale)};
            PrintPageToRect(rect);
        }
        if (axis == nullptr) break;
        // The first test stops on a zero or NaN span, or one too small to change Min in floating
        // point, since such a page could never advance.
        if (!(axis->Min() + axis->Span() > axis->Min()) || axis->Max() >= FPrintXStop) break;
        // The Min setter stops at its limit: a page whose Min did not move would be printed
        // again and again.
        const double previousMin = axis->Min();
        axis->SetMin(previousMin + axis->Span());
        if (axis->Min() == previousMin) break;
        // A new page is started only when another one follows, so no blank page ends the job.
        printer->NewPage();
        ++page;
    }
    // Skipped when an exception leaves the loop.
    if (OnAfterPrint) OnAfterPrint(this);
}

// The plot is painted at screen size into a local metafile and stretched into the page rectangle,
// so the page holds the screen image scaled by the factor computed in PrintPages.
void TiPlotComponent::PrintPageToRect(const TRect& rect) {
    TMetafile metafile;
    metafile.SetSize(Width(), Height());
    {
        TMetafileCanvas canvas(&metafile, kCreator, "");
        PaintToCanvas(&canvas);
    }
    Printer()->Canvas()->StretchDraw(rect, &metafile);
}

void TiPlotComponent::PrintSizeToFillPage() {
    double width = 0;
    double height = 0;
    PaperInches(width, height);
    if (width <= 0) return;
    // Only the height changes, to match the paper's aspect: a width of 800 on 8.5 by 11 inch paper
    // gives 800 * 11 / 8.5 = 1035.29, truncated to 1035.
    SetBounds(Left(), Top(), Width(), static_cast<int>(Trunc(Width() * height / width)));
    ReCalcLayout();
}

void TiPlotComponent::PrintAdjustXSpanToMinutesPerMillimeter(double minutesPerMillimeter) {
    if (XAxisCount() == 0 || Height() <= 0) return;
    // Layout is recalculated first so the pixel positions below use the current size.
    ReCalcLayout();
    TiPlotXAxis* axis = GetXAxis(0);
    const double pixels =
        std::abs(axis->PositionToPixels(axis->Max()) - axis->PositionToPixels(axis->Min()));
    double width = 0;
    double height = 0;
    // Example: an axis 600 pixels long on an 800-pixel plot, 11-inch paper and half-inch margins
    // gives 600 * 10 / 800 = 7.5 in = 190.5 mm; at 2 minutes per mm that is 381 minutes, a span of
    // 0.2646 days.
    PaperInches(width, height);
    // The printed height of the plot per screen pixel, in millimetres, times the minutes per
    // millimetre, in days.
    axis->SetSpan(
        pixels *
        ((height - UsablePrintMargin(FPrintMarginTop) - UsablePrintMargin(FPrintMarginBottom)) /
         Height()) *
        25.4 * minutesPerMillimeter / 1440);
}

void TiPlotComponent::PreviewChart() {
    // Without decoration services there is no preview.
    if (IPlotDecorServices* services = PlotDecorServices()) services->PreviewChart(this);
}

}  // namespace dsp
