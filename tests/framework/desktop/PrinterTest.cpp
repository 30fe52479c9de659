/*
 * Tests the shared Printer() object in its PDF-printer mode. Page geometry follows paper,
 * orientation, resolution and margin. Device-mode reads and refused settings are checked, along
 * with jobs from BeginDoc through NewPage to EndDoc or Abort. Other tests cover when a file is
 * written or an old one kept, the save dialog asked when no file name is set, metafile playback
 * scale and the print dialog. Every test uses the same global printer, so the fixture resets it
 * before and after each test. Jobs write into a per-test temporary folder, and their output is
 * read back to count the PDF's page objects.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "framework/desktop/Metafile.h"
#include "framework/desktop/PrintDialog.h"
#include "framework/desktop/Printers.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/graphics/Canvas.h"
#include "framework/text/FileNames.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

// The PDF printer as it is at the start: A4 portrait, 300 pixels per inch, no margin.
class PrinterTest : public ::testing::Test {
protected:
    // An unfinished job is aborted first because settings such as orientation throw while
    // printing. The ASSERT stops the test if no PDF printer is listed.
    void SetUp() override {
        TPrinter& p = *Printer();
        if (p.Printing()) p.Abort();
        pdf_ = p.Printers()->IndexOf(kPdfPrinterName);
        ASSERT_GE(pdf_, 0);
        p.SetPrinterIndex(pdf_);
        p.SetOrientation(poPortrait);
        p.SetPaperSize(DMPAPER_A4);
        p.SetPdfResolution(300);
        p.SetPdfMargin(0);
        p.SetCopies(1);
        p.SetFileName("");
        p.SetTitle("Plot");
    }
    // Clearing the file name leaves the shared printer holding no path into this test's temporary
    // folder.
    void TearDown() override {
        if (Printer()->Printing()) Printer()->Abort();
        Printer()->SetFileName("");
    }

    static std::string ReadFile(const std::string& name) {
        // A file that cannot be opened yields an empty string, because the stream fails and the
        // iterators meet at once.
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The page objects of a PDF: "/Type /Page", not "/Type /Pages".
    static int PdfPages(const std::string& pdfText) {
        int pages = 0;
        for (auto at = pdfText.find("/Type"); at != std::string::npos;
             at = pdfText.find("/Type", at + 1)) {
            // The search starts just past the 5 characters of "/Type" and skips spaces and line
            // breaks. "/Type /Page\n" is counted, while "/Type/Pages", the page tree, is not,
            // because the character after "/Page" is 's'.
            auto p = pdfText.find_first_not_of(" \r\n", at + 5);
            if (p != std::string::npos && pdfText.compare(p, 5, "/Page") == 0 &&
                (p + 5 >= pdfText.size() || pdfText[p + 5] != 's'))
                ++pages;
        }
        return pages;
    }

    test::TTempFolder folder_;
    // Index of the PDF printer in the printer list, found in SetUp.
    int pdf_ = -1;
};

TEST_F(PrinterTest, PageGeometryFollowsPaperOrientationResolutionAndMargin) {
    struct Case {
        int paper;
        TPrinterOrientation orientation;
        int resolution;
        double margin;
        int pageWidth, pageHeight, paperWidth, paperHeight, offset;
    };
    // The margin is in inches and taken off every side. Letter at 300 is 8.5 x 11 in = 2550 x
    // 3300. A 0.25 margin is 75 pixels, leaving 2550 - 150 = 2400 by 3150. Legal landscape at 100
    // is 1400 x 850, and a 0.5 margin of 50 leaves 1300 x 750.
    const Case cases[] = {
        {DMPAPER_A4, poPortrait, 300, 0, 2480, 3508, 2480, 3508, 0},
        {DMPAPER_A4, poLandscape, 300, 0, 3508, 2480, 3508, 2480, 0},
        {DMPAPER_LETTER, poPortrait, 300, 0, 2550, 3300, 2550, 3300, 0},
        {DMPAPER_LETTER, poPortrait, 300, 0.25, 2400, 3150, 2550, 3300, 75},
        {DMPAPER_LEGAL, poLandscape, 100, 0.5, 1300, 750, 1400, 850, 50},
        {DMPAPER_A5, poPortrait, 72, 0, 420, 595, 420, 595, 0},
    };
    TPrinter& p = *Printer();
    for (const Case& c : cases) {
        p.SetPaperSize(c.paper);
        p.SetOrientation(c.orientation);
        p.SetPdfResolution(c.resolution);
        p.SetPdfMargin(c.margin);
        EXPECT_EQ(p.PaperSize(), c.paper);
        EXPECT_EQ(p.DeviceCaps(LOGPIXELSX), c.resolution);
        EXPECT_EQ(p.DeviceCaps(LOGPIXELSY), c.resolution);
        EXPECT_EQ(p.PageWidth(), c.pageWidth) << c.paper << " " << c.orientation;
        EXPECT_EQ(p.PageHeight(), c.pageHeight) << c.paper << " " << c.orientation;
        EXPECT_EQ(p.DeviceCaps(HORZRES), c.pageWidth);
        EXPECT_EQ(p.DeviceCaps(PHYSICALWIDTH), c.paperWidth);
        EXPECT_EQ(p.DeviceCaps(PHYSICALHEIGHT), c.paperHeight);
        EXPECT_EQ(p.DeviceCaps(PHYSICALOFFSETX), c.offset);
        EXPECT_EQ(p.DeviceCaps(PHYSICALOFFSETY), c.offset);
    }
}

TEST_F(PrinterTest, TheDeviceModeTellsTheSettingsAndUnknownPaperIsRefused) {
    TPrinter& p = *Printer();
    p.SetPaperSize(DMPAPER_A5);
    p.SetOrientation(poLandscape);
    p.SetCopies(3);
    TDeviceMode mode;
    ASSERT_TRUE(p.GetDeviceMode(mode));
    EXPECT_EQ(mode.deviceName, kPdfPrinterName);
    EXPECT_EQ(mode.paperSize, DMPAPER_A5);
    EXPECT_EQ(mode.orientation, poLandscape);
    EXPECT_EQ(mode.copies, 3);
    // A refused paper size leaves the previous one in place. Indexes of Count, one past the end,
    // and -2 are both refused.
    EXPECT_THROW(p.SetPaperSize(30000), EPrinter);
    EXPECT_EQ(p.PaperSize(), DMPAPER_A5);
    EXPECT_THROW(p.SetPrinterIndex(p.Printers()->Count()), EPrinter);
    EXPECT_THROW(p.SetPrinterIndex(-2), EPrinter);
    EXPECT_TRUE(p.IsPdfPrinter());
}

// The page number is 0 outside a job and starts at 1 when the job begins.
TEST_F(PrinterTest, AJobWritesEveryPageIntoThePdfFile) {
    TPrinter& p = *Printer();
    const std::string file = folder_.File("plot.pdf");
    p.SetFileName(file);
    p.SetPdfMargin(0.25);
    EXPECT_EQ(p.PageNumber(), 0);
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    EXPECT_EQ(p.PageNumber(), 1);
    TCanvas& c = *p.Canvas();
    EXPECT_EQ(c.DeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(c.DeviceCaps(HORZRES), p.PageWidth());
    c.Font()->SetSize(10);
    // 10 points at 300 pixels per inch is 10 * 300 / 72 = 41.7, which rounds to a 42-pixel
    // character height, given as negative.
    EXPECT_EQ(c.Font()->Height(), -42) << "points on the page are points on paper";
    c.Brush()->SetColor(clRed);
    c.FillRect(Rect(100, 100, 400, 300));
    EXPECT_EQ(c.Pixels(150, 150), clRed);
    EXPECT_THROW(p.SetOrientation(poLandscape), EPrinter);
    EXPECT_THROW(p.BeginDoc(), EPrinter);
    p.NewPage();
    EXPECT_EQ(p.PageNumber(), 2);
    EXPECT_EQ(c.Pixels(150, 150), clWhite);  // a fresh page
    c.TextOut(100, 100, "Page 2");
    // This NewPage opens a third, empty page, and EndDoc still writes it, so the file holds 3 page
    // objects.
    p.NewPage();
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_FALSE(p.Aborted());
    EXPECT_THROW(p.EndDoc(), EPrinter);
    EXPECT_THROW(p.NewPage(), EPrinter);

    const std::string text = ReadFile(file);
    ASSERT_EQ(text.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(text), 3);
}

// Abort frees the canvas handle and writes no file. A later BeginDoc clears Aborted, and even an
// empty job's EndDoc writes the file.
TEST_F(PrinterTest, AnAbortedJobLeavesNoFile) {
    TPrinter& p = *Printer();
    const std::string file = folder_.File("aborted.pdf");
    p.SetFileName(file);
    p.BeginDoc();
    p.Canvas()->Rectangle(10, 10, 50, 50);
    p.Abort();
    EXPECT_FALSE(p.Printing());
    EXPECT_TRUE(p.Aborted());
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(p.Canvas()->HandleAllocated());
    p.BeginDoc();
    EXPECT_FALSE(p.Aborted());
    p.EndDoc();
    EXPECT_TRUE(FileExists(file));
}

// The document reaches its file whole at the job's end: an aborted job, or one whose file
// cannot take the whole document, leaves an old file of the name as it was.
TEST_F(PrinterTest, AnAbortedJobLeavesAnOldFileAsItWas) {
    TPrinter& p = *Printer();
    const std::string file = folder_.File("kept.pdf");
    { std::ofstream(file) << "old"; }
    p.SetFileName(file);
    p.BeginDoc();
    p.Canvas()->Rectangle(10, 10, 50, 50);
    p.Abort();
    EXPECT_EQ(ReadFile(file), "old");
}

// Prints a page over an old file with a file-size limit below the document's size, and tells
// on the error stream what was left of the old file.
void PrintOverTheFileSizeLimit(const std::string& file) {
    std::signal(SIGXFSZ, SIG_IGN);
    { std::ofstream(file) << "old"; }
    TPrinter& p = *Printer();
    p.SetFileName(file);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    p.BeginDoc();
    p.Canvas()->Rectangle(10, 10, 500, 500);
    std::string error;
    try {
        p.EndDoc();
    } catch (const EPrinter& e) {
        error = e.Message();
    }
    std::ifstream in(file, std::ios::binary);
    const std::string kept(std::istreambuf_iterator<char>(in), {});
    // The parent's regex reads this line, with at most 8 bytes of what the file holds after the
    // failed job.
    std::fprintf(stderr, "kept=%s error=%s\n", kept.substr(0, 8).c_str(), error.c_str());
}

TEST_F(PrinterTest, AJobPastTheFileSizeLimitFailsAndLeavesTheOldFileWhole) {
    // The file-size limit and the ignored signal are set only in the child, so the test binary
    // itself keeps its normal limits. std::_Exit ends the child without running destructors.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = folder_.File("kept.pdf");
    EXPECT_EXIT(
        {
            PrintOverTheFileSizeLimit(file);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "kept=old error=Cannot print to .*File too large");
}

// With no file name, BeginDoc asks a save dialog proposing the title "Plot". The answer gets
// ".pdf" appended.
TEST_F(PrinterTest, WithoutAFileNameTheJobAsksWhereToWrite) {
    TPrinter& p = *Printer();
    TScriptedDialogs dialogs;
    dialogs.AnswerFile(folder_.File("asked"));
    p.BeginDoc();
    p.EndDoc();
    EXPECT_TRUE(FileExists(folder_.File("asked.pdf")));
    ASSERT_EQ(dialogs.FileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.FileDialogs()[0].kind, fdSave);
    EXPECT_EQ(dialogs.FileDialogs()[0].fileName, "Plot");

    // Cancelled, the job runs on quietly and writes nothing.
    dialogs.Cancel();
    // A cancelled dialog starts the job already aborted, and drawing, NewPage and EndDoc are still
    // accepted.
    p.BeginDoc();
    EXPECT_TRUE(p.Printing());
    EXPECT_TRUE(p.Aborted());
    p.Canvas()->FillRect(Rect(0, 0, 10, 10));
    p.NewPage();
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
}

// An unwritable path throws at BeginDoc, so no job is left open.
TEST_F(PrinterTest, AFileThatCannotBeWrittenFailsTheJobAtItsStart) {
    TPrinter& p = *Printer();
    p.SetFileName(folder_.File("no/such/folder/plot.pdf"));
    EXPECT_THROW(p.BeginDoc(), EPrinter);
    EXPECT_FALSE(p.Printing());
}

TEST_F(PrinterTest, AMetafilePlayedIntoThePagePrintsAtThePrintersResolution) {
    TMetafile snapshot;
    snapshot.SetSize(200, 100);
    {
        TMetafileCanvas canvas(&snapshot);
        canvas.Brush()->SetColor(clBlue);
        canvas.FillRect(Rect(50, 25, 150, 75));
        canvas.Pen()->SetColor(clRed);
        canvas.MoveTo(0, 99);
        canvas.LineTo(200, 99);
    }
    TPrinter& p = *Printer();
    p.SetFileName(folder_.File("snapshot.pdf"));
    p.BeginDoc();
    // One inch in from the paper's corner, eight inches wide.
    const int ppi = p.DeviceCaps(LOGPIXELSX);
    // At 300 pixels per inch the box is 2400 x 1200, twelve times the 200 x 100 metafile. Its blue
    // 50..150 x 25..75 lands at 600..1800 x 300..900, plus the 300-pixel offset.
    const TRect page = Rect(ppi, ppi, 9 * ppi, 5 * ppi);
    p.Canvas()->StretchDraw(page, &snapshot);
    EXPECT_EQ(p.Canvas()->Pixels(300 + 600, 300 + 300), clBlue);
    EXPECT_EQ(p.Canvas()->Pixels(300 + 599, 300 + 299), clWhite);
    EXPECT_EQ(p.Canvas()->Pixels(300 + 1799, 300 + 899), clBlue);
    EXPECT_EQ(p.Canvas()->Pixels(300 + 1800, 300 + 900), clWhite);
    // The one-pixel pen is twelve printer pixels thick at twelve times the size.
    int red = 0;
    // The pen row at y = 99 becomes printer rows 1188..1199 plus 300, so 1488..1499, inside the
    // scanned range at x = 1000.
    for (int y = 1280; y < 1500; ++y) red += p.Canvas()->Pixels(1000, y) == clRed;
    EXPECT_EQ(red, 12);
    p.EndDoc();
}

// The dialog is shown the printer's current index and orientation and the dialog's own copy count.
// Confirming copies the answer's orientation, copies and file name to the printer. Cancelling
// changes nothing.
TEST_F(PrinterTest, ThePrintDialogSetsThePrinterWhenConfirmed) {
    TScriptedDialogs dialogs;
    TPrintDialog dialog(nullptr);
    dialog.SetCopies(2);
    Printer()->SetOrientation(poLandscape);
    dialogs.AnswerPrint(pdf_, poPortrait, 4, folder_.File("chosen.pdf"));
    ASSERT_TRUE(dialog.Execute());
    const TPrintDialogRequest& asked = dialogs.PrintDialogs().at(0);
    EXPECT_EQ(asked.printerIndex, pdf_);
    EXPECT_EQ(asked.orientation, poLandscape);
    EXPECT_EQ(asked.copies, 2);
    EXPECT_EQ(asked.printers.at(static_cast<std::size_t>(pdf_)), kPdfPrinterName);
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    EXPECT_EQ(Printer()->Copies(), 4);
    EXPECT_EQ(dialog.Copies(), 4);
    EXPECT_EQ(Printer()->FileName(), folder_.File("chosen.pdf"));

    dialogs.Cancel();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    EXPECT_EQ(Printer()->Copies(), 4);
}

}  // namespace
}  // namespace dsp
