// The plot out of the window: the clipboard in its three formats, the snapshot, image files
// chosen by extension, and printing on the PDF printer page by page along X axis 0.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/desktop/Clipboard.h"
#include "framework/desktop/Metafile.h"
#include "framework/desktop/Printers.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/graphics/JpegImage.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PngImage.h"
#include "framework/text/FileNames.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotDecorServices.h"
#include "plot/engine/iPlotToolBar.h"
#include "tests/plot/engine/PlotTestSupport.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

// Decor services that answer the save dialog as the test says and note what was asked.
class TFakeDecor : public IPlotDecorServices {
public:
    // Installs itself as the plot's decor services and keeps the previous ones, which the
    // destructor puts back. Copying is deleted so the previous services are restored only once.
    TFakeDecor() : previous_(SetPlotDecorServices(this)) {}
    ~TFakeDecor() { SetPlotDecorServices(previous_); }
    TFakeDecor(const TFakeDecor&) = delete;
    TFakeDecor& operator=(const TFakeDecor&) = delete;

    void EditProperties(TiPlotMasterManager*) override { ++edits; }
    void EditObject(TiPlotMasterManager*, TiPlotObject*) override { ++edits; }
    // Records the directory and filter index it was opened with. An empty answer returns false as
    // a cancel; otherwise it writes the answer's file name and filter index back and returns true.
    bool ExecuteSaveImageDialog(TiPlotComponent*, const std::string& defaultDir, int& filterIndex,
                                std::string& fileName) override {
        askedDir = defaultDir;
        askedFilter = filterIndex;
        if (answer.empty()) return false;
        fileName = answer;
        filterIndex = answerFilter;
        return true;
    }
    void PreviewChart(TiPlotComponent*) override { ++previews; }

    // Empty means the save dialog is cancelled.
    std::string answer;
    int answerFilter = 1;
    std::string askedDir;
    int askedFilter = 0;
    int edits = 0;
    int previews = 0;

private:
    IPlotDecorServices* previous_;
};

// The first count bytes of the file, or fewer if the file is shorter.
std::vector<std::uint8_t> Head(const std::string& fileName, std::size_t count) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(fileName);
    bytes.resize(std::min(bytes.size(), count));
    return bytes;
}

class PlotOutTest : public ::testing::Test {
protected:
    // Every test starts from a 300x200 plot.
    PlotOutTest() { plot_.SetBounds(0, 0, 300, 200); }
    // The plot_ painted as the clipboard copy paints it: toolbars hidden.
    std::unique_ptr<TBitmap> WithoutToolBars() {
        // The toolbars are shown again afterwards, whatever state they had before.
        plot_.Master()->ShowToolBars(false);
        auto bitmap = std::make_unique<TBitmap>(plot_.Width(), plot_.Height());
        plot_.PaintToCanvas(bitmap->Canvas());
        plot_.Master()->ShowToolBars(true);
        return bitmap;
    }
    test::TAxesPlot plot_{nullptr};
    test::TTempFolder folder_;
};

TEST_F(PlotOutTest, ClipboardCopyLeavesOutTheToolbarsAndShowsThemAsToolbarZeroWas) {
    const auto expected = WithoutToolBars();
    // Added after the expected image was painted; the copy leaves every toolbar out, so it must
    // still match that image.
    plot_.AddToolBar();
    plot_.SetCopyToClipBoardFormat(ipefBitmap);
    plot_.CopyToClipBoard();
    TBitmap copied;
    copied.Assign(Clipboard());
    ASSERT_EQ(copied.Width(), 300);
    // Samples every 7th pixel in each direction.
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 300; x += 7) {
            ASSERT_EQ(copied.PixelAt(x, y), expected->PixelAt(x, y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(plot_.GetToolBar(0)->Visible());
    EXPECT_TRUE(plot_.GetToolBar(1)->Visible());
    EXPECT_FALSE(plot_.GetUpdateActive()) << "the batch is closed";

    // Once toolbar 0 is hidden, the copy brings every toolbar back to toolbar 0's hidden state.
    plot_.GetToolBar(0)->SetVisible(false);
    plot_.CopyToClipBoard();
    EXPECT_FALSE(plot_.GetToolBar(1)->Visible()) << "all toolbars take toolbar 0's state";
}

TEST_F(PlotOutTest, ClipboardHoldsAVectorPictureOrAJpegAsAsked) {
    plot_.SetCopyToClipBoardFormat(ipefMetaFile);
    plot_.CopyToClipBoard();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
    TMetafile metafile;
    metafile.Assign(Clipboard());
    EXPECT_EQ(metafile.Width(), 300);
    EXPECT_EQ(metafile.Description(), "Strip Chart");
    EXPECT_GT(metafile.RecordCount(), 10);

    plot_.SetCopyToClipBoardFormat(ipefJPEG);
    plot_.CopyToClipBoard();
    TPicture picture;
    picture.Assign(Clipboard());
    ASSERT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 300);

    // The snapshot is a metafile with its own description. A second call returns the same object.
    TPicture* snapshot = plot_.GetSnapShotPicture();
    auto* snapshotMetafile = dynamic_cast<TMetafile*>(snapshot->Graphic());
    ASSERT_NE(snapshotMetafile, nullptr);
    EXPECT_EQ(snapshotMetafile->Description(), "iPlot");
    EXPECT_EQ(snapshot, plot_.GetSnapShotPicture()) << "the plot_ keeps one";
}

TEST_F(PlotOutTest, SavedImageTakesTheFormatOfItsExtensionInAnyCaseElseTheFilters) {
    TFakeDecor decor;
    // The default format is JPEG, and the dialog is expected to start on filter 3.
    plot_.SetDefaultSaveImageDirectory("/pictures");
    plot_.SetDefaultSaveImageFormat(ipifJPEG);
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8};
    const std::vector<std::uint8_t> bmp{'B', 'M'};
    const std::vector<std::uint8_t> emf{'D', 'S', 'P', 'M'};
    struct Case {
        const char* name;
        int filter;
        const std::vector<std::uint8_t>* head;
    };
    // A known extension decides the format in any case, whatever the filter: "PLOT.PNG" with
    // filter 1 saves PNG. An unknown extension falls back to the filter: "d.xyz" with 3 saves JPEG
    // and "e.picture" with 4 saves PNG.
    const Case cases[] = {
        {"PLOT.PNG", 1, &png}, {"a.Bmp", 4, &bmp},  {"b.emf", 1, &emf},
        {"c.jpg", 1, &jpeg},   {"d.xyz", 3, &jpeg}, {"e.picture", 4, &png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        decor.answer = folder_.File(c.name);
        decor.answerFilter = c.filter;
        plot_.Save();
        // Only the leading bytes of each file are compared.
        EXPECT_EQ(Head(decor.answer, c.head->size()), *c.head);
    }
    EXPECT_EQ(decor.askedDir, "/pictures");
    // askedFilter holds the last call's starting filter, so 3 shows the dialog did not start on
    // the previous answer, 4.
    EXPECT_EQ(decor.askedFilter, 3) << "the dialog starts on the default format";
    decor.answer.clear();
    plot_.Save();
    // A cancelled dialog writes no file.
    EXPECT_EQ(FileExists(folder_.File("untitled")), false);
}

TEST_F(PlotOutTest, ToolbarButtonsReachTheEditorCopySavePrintAndPreview) {
    TFakeDecor decor;
    plot_.SetCopyToClipBoardFormat(ipefBitmap);
    // Cleared first, so the bitmap found later must come from the Copy button.
    Clipboard()->Clear();
    std::vector<std::string> events;
    plot_.OnToolBarButtonClick = [&](int, TiPlotToolBarButtonType type) {
        events.push_back("after " + std::to_string(type));
    };
    TiPlotToolBar* bar = plot_.GetToolBar(0);
    bar->DoButtonClickEdit();
    EXPECT_EQ(decor.edits, 1);
    EXPECT_TRUE(events.empty()) << "the editor raises no after-event";
    bar->DoButtonClickCopy();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    bar->DoButtonClickPreview();
    EXPECT_EQ(decor.previews, 1);
    plot_.OnBeforeToolBarButtonClick = [](int, TiPlotToolBarButtonType, bool& cancel) {
        cancel = true;
    };
    bar->DoButtonClickPreview();
    EXPECT_EQ(decor.previews, 1) << "cancelled before";
    // Only Copy and the first Preview raised after-events; Edit raises none, and the cancelled
    // Preview never ran.
    EXPECT_EQ(events.size(), 2u);
}

// ---- printing

class PlotPrintTest : public PlotOutTest {
protected:
    // Aborts any leftover job, then prints to the PDF printer chosen by name on A4 at 72 dpi with
    // no margin, into a file in the temp folder. X axis 0 spans 0 to 10.
    void SetUp() override {
        TPrinter& p = *Printer();
        if (p.Printing()) p.Abort();
        p.SetPrinterIndex(p.Printers()->IndexOf(kPdfPrinterName));
        p.SetPaperSize(DMPAPER_A4);
        p.SetPdfResolution(72);
        p.SetPdfMargin(0);
        p.SetFileName(folder_.File("plot_.pdf"));
        plot_.SetPrintShowDialog(false);
        plot_.GetXAxis(0)->SetMinSpan(0, 10);
    }
    void TearDown() override {
        if (Printer()->Printing()) Printer()->Abort();
        Printer()->SetFileName("");
    }
    // The whole PDF file as one string.
    std::string Pdf() {
        std::ifstream in(folder_.File("plot_.pdf"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts "/Type" followed, after spaces or line breaks, by "/Page" not followed by 's'. So
    // "/Type /Page" counts and "/Type /Pages" does not.
    static int PdfPages(const std::string& pdfText) {
        int pages = 0;
        for (auto at = pdfText.find("/Type"); at != std::string::npos;
             at = pdfText.find("/Type", at + 1)) {
            auto p = pdfText.find_first_not_of(" \r\n", at + 5);
            if (p != std::string::npos && pdfText.compare(p, 5, "/Page") == 0 &&
                (p + 5 >= pdfText.size() || pdfText[p + 5] != 's'))
                ++pages;
        }
        return pages;
    }
};

TEST_F(PlotPrintTest, PrintsOnePageOfTheSpanAndPutsTheSettingsBack) {
    std::vector<std::string> events;
    plot_.OnBeforePrint = [&](TObject*) {
        events.push_back("before");
        // Checked from inside the print, where the toolbars must already be hidden.
        EXPECT_FALSE(plot_.GetToolBar(0)->Visible()) << "printed without toolbars";
    };
    plot_.OnBeforePrintPage = [&](int page, bool last) {
        events.push_back("page " + std::to_string(page) + (last ? " last" : ""));
    };
    plot_.OnAfterPrint = [&](TObject*) { events.push_back("after"); };
    plot_.PrintChart();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "page 1 last", "after"}));
    const std::string pdf = Pdf();
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(plot_.GetToolBar(0)->Visible());
    EXPECT_EQ(Printer()->Orientation(), poLandscape) << "the plot_'s orientation";
    EXPECT_EQ(Printer()->Title(), "Untitled");
    EXPECT_NEAR(plot_.PrinterPaperWidthInches(), 297 / 25.4, 1e-9) << "A4 turned";
    // A4 turned is 297 mm wide, 11.69 inches; at 72 dpi that is 841.9, rounded to 842.
    EXPECT_EQ(plot_.PrinterPaperWidthPixels(), 842);
    EXPECT_FALSE(plot_.GetUpdateActive());
}

TEST_F(PlotPrintTest, AHalvedSpanPrintsTwoPagesAndEverythingComesBack) {
    // Set to 9 before the print. The handler below changes the span, margin and bounds, and all of
    // them must be back after the print.
    plot_.SetOuterMarginLeft(9);
    std::vector<std::pair<int, bool>> pages;
    std::vector<double> mins;
    plot_.OnBeforePrint = [&](TObject*) {
        plot_.GetXAxis(0)->SetSpan(5);
        plot_.SetOuterMarginLeft(0);
        plot_.SetBounds(0, 0, 600, 100);
    };
    plot_.OnBeforePrintPage = [&](int page, bool last) {
        pages.emplace_back(page, last);
        mins.push_back(plot_.GetXAxis(0)->Min());
    };
    plot_.PrintChart();
    EXPECT_EQ(pages, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
    // Each page moves Min on by the span: pages at 0 and 5 cover the original 0-to-10 range, and
    // then printing stops.
    EXPECT_EQ(mins, (std::vector<double>{0, 5}));
    EXPECT_EQ(PdfPages(Pdf()), 2);
    EXPECT_EQ(plot_.GetXAxis(0)->Min(), 0);
    EXPECT_EQ(plot_.GetXAxis(0)->Span(), 10);
    EXPECT_EQ(plot_.Width(), 300);
    EXPECT_EQ(plot_.Height(), 200);
    EXPECT_EQ(plot_.OuterMarginLeft(), 9);
}

// The Min setter stops at 1e300: from there the next page's Min does not move.
TEST_F(PlotPrintTest, PagesEndWhereXAxisMinCanGoNoFurther) {
    // Covers 0.9e300 to 1.3e300; the handler's span of 0.2e300 would put page 2 at 1.1e300, but
    // Min stops at 1e300. The throw after page 10 ends a run that never stops, so the test fails
    // instead of hanging.
    plot_.GetXAxis(0)->SetMinSpan(0.9e300, 0.4e300);
    plot_.OnBeforePrint = [&](TObject*) { plot_.GetXAxis(0)->SetSpan(0.2e300); };
    std::vector<double> mins;
    plot_.OnBeforePrintPage = [&](int page, bool) {
        mins.push_back(plot_.GetXAxis(0)->Min());
        if (page > 10) throw Exception("endless");
    };
    plot_.PrintChart();
    EXPECT_EQ(mins, (std::vector<double>{0.9e300, 1e300}));
    EXPECT_EQ(PdfPages(Pdf()), 2);
    EXPECT_EQ(plot_.GetXAxis(0)->Min(), 0.9e300);
}

// Margins that are not numbers or larger than any paper count as none; margins that leave
// nothing printable print a blank page.
TEST_F(PlotPrintTest, AbsurdMarginsCountAsNoneAndNothingPrintableIsABlankPage) {
    // The margins carry over from one value to the next; each print still yields one page.
    for (const double absurd : {1e300, -1e8, std::numeric_limits<double>::quiet_NaN()}) {
        plot_.SetPrintMarginLeft(absurd);
        plot_.SetPrintMarginTop(absurd);
        EXPECT_NO_THROW(plot_.PrintChart()) << absurd;
        EXPECT_EQ(PdfPages(Pdf()), 1) << absurd;
    }
    // Together the left and right margins take 16 inches, more than the page's width, which leaves
    // nothing printable.
    plot_.SetPrintMarginLeft(8);  // A4 turned is 11.7 inches wide
    plot_.SetPrintMarginRight(8);
    EXPECT_NO_THROW(plot_.PrintChart());
    EXPECT_EQ(PdfPages(Pdf()), 1);
}

TEST_F(PlotPrintTest, ACancelledDialogPrintsNothingAndAFailureSaysSo) {
    TScriptedDialogs dialogs;
    // The scripted dialog cancels, so OnBeforePrint never fires and no PDF is written.
    plot_.SetPrintShowDialog(true);
    int events = 0;
    plot_.OnBeforePrint = [&](TObject*) { ++events; };
    dialogs.Cancel();
    plot_.PrintChart();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(FileExists(folder_.File("plot_.pdf")));

    plot_.SetPrintShowDialog(false);
    // The span is changed before the throw, to show the failure path still restores it to 10.
    plot_.OnBeforePrint = [&](TObject*) {
        plot_.GetXAxis(0)->SetSpan(3);
        throw Exception("paper jam");
    };
    try {
        plot_.PrintChart();
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The handler's message comes back prefixed with "Error Printing : ".
        EXPECT_EQ(e.Message(), "Error Printing : paper jam");
    }
    EXPECT_FALSE(Printer()->Printing()) << "the job is ended";
    EXPECT_EQ(plot_.GetXAxis(0)->Span(), 10);
    EXPECT_TRUE(plot_.GetToolBar(0)->Visible());
    EXPECT_FALSE(plot_.GetUpdateActive());
}

TEST_F(PlotPrintTest, SizeToFillPageFollowsThePaperOfTheLastPrint) {
    plot_.PrintChart();  // A4 landscape
    plot_.PrintSizeToFillPage();
    // The width stays 300 and the height follows the A4 landscape ratio: 300 * 210 / 297 = 212.1,
    // truncated to 212.
    EXPECT_EQ(plot_.Height(), static_cast<int>(300 * 210.0 / 297.0));
}

}  // namespace
}  // namespace dsp
