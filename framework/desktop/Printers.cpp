/*
 * Keeps the printer settings and runs print jobs. Impl reads the printer list once and resolves
 * the selection lazily, to the system default printer or else to the PDF entry. Each page is drawn
 * by the canvas into a white image at Resolution(). FlushPage then paints that image onto the
 * device, which is either a QPrinter or a QPdfWriter writing into memory. Calls go BeginDoc, then
 * NewPage between pages, then EndDoc or Abort. Most setters throw while a job runs.
 */
#include "framework/desktop/Printers.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "framework/desktop/FileDialogs.h"
#include "framework/desktop/PrinterQt.h"

namespace dsp {

// Always appended last to the list, so the list is never empty and a failed default lookup lands
// on it. The print dialog service recognises the PDF entry by this same name.
const char* const kPdfPrinterName = "Print to PDF";

namespace {

constexpr int kSystemPrinterResolution = 300;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Without a QGuiApplication no system printer is queried, so the list holds only the PDF entry.
bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPageLayout::Orientation ToQt(TPrinterOrientation o) {
    return o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

// ---- Impl

TStringList& TPrinter::Impl::List() {
    // Built on first use and never refreshed, so printers added later are not seen.
    if (!printers) {
        printers = std::make_unique<TStringList>();
        if (HaveGui())
            for (const QString& name : QPrinterInfo::availablePrinterNames())
                printers->Add(name.toStdString());
        printers->Add(kPdfPrinterName);
    }
    return *printers;
}

int TPrinter::Impl::Selected() {
    // Resolves the selection once. With the list {"A", "B", PDF} and a system default of "B" the
    // index is 1; a missing or unlisted default gives 2, the PDF entry. A system printer also sets
    // the paper to its default size. A PDF selection keeps the paper already set.
    if (index < 0) {
        TStringList& list = List();
        const QString system = HaveGui() ? QPrinterInfo::defaultPrinterName() : QString();
        const int found = system.isEmpty() ? -1 : list.IndexOf(system.toStdString());
        index = found >= 0 ? found : list.Count() - 1;
        if (!PdfSelected()) paper = QPrinterInfo::printerInfo(system).defaultPageSize().id();
        // A custom size has no paper code for PaperSize to report, so it is replaced by A4.
        if (paper == QPageSize::Custom) paper = QPageSize::A4;
    }
    return index;
}

// An unresolved index counts as PDF, so callers resolve with Selected() first.
bool TPrinter::Impl::PdfSelected() {
    TStringList& list = List();
    return index < 0 || list.Strings(index) == kPdfPrinterName;
}

// A PDF uses the settable resolution (clamped to 72–1200); system printers are always drawn at 300
// per inch.
int TPrinter::Impl::Resolution() {
    Selected();
    return PdfSelected() ? pdfResolution : kSystemPrinterResolution;
}

QPageLayout TPrinter::Impl::Layout() {
    Selected();
    // A PDF has the same pdfMargin inches on all four sides.
    QMarginsF margins(pdfMargin, pdfMargin, pdfMargin, pdfMargin);
    // For a system printer, a throwaway QPrinter is asked for its least margins on this paper and
    // orientation. Those margins keep the printer's own units, which MarginToInches later
    // converts.
    if (!PdfSelected() && HaveGui()) {
        // The margins the printer cannot print on, for this paper.
        QPrinter printer(QPrinterInfo::printerInfo(Q(List().Strings(index))),
                         QPrinter::HighResolution);
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(ToQt(orientation));
        margins = printer.pageLayout().minimumMargins();
        const QPageLayout layout(QPageSize(paper), ToQt(orientation), margins,
                                 printer.pageLayout().units());
        return layout;
    }
    return QPageLayout(QPageSize(paper), ToQt(orientation), margins, QPageLayout::Inch);
}

namespace {

// The paper in inches, from the size it is defined in (the toolkit's own pixel and inch sizes
// go through rounded points and hundredths: A4 would be 2479 pixels wide at 300 per inch).
QSizeF PaperInches(const QPageSize& paper) {
    const QSizeF size = paper.definitionSize();
    switch (paper.definitionUnits()) {
        case QPageSize::Millimeter: return size / 25.4;
        case QPageSize::Inch: return size;
        case QPageSize::Point: return size / 72.0;
        default: return paper.size(QPageSize::Millimeter) / 25.4;
    }
}

// Converts a margin to inches. For example, 10 mm is 0.394 in, which is 118 pixels at 300 per
// inch.
double MarginToInches(double value, QPageLayout::Unit unit) {
    switch (unit) {
        case QPageLayout::Millimeter: return value / 25.4;
        case QPageLayout::Inch: return value;
        case QPageLayout::Point: return value / 72.0;
        case QPageLayout::Pica: return value / 6.0;
        case QPageLayout::Didot: return value * 0.376 / 25.4;
        case QPageLayout::Cicero: return value * 4.512 / 25.4;
    }
    return value;
}

// Rounds to the nearest pixel. A4's 210 mm is 8.268 in, giving 2480 pixels at 300 per inch.
int Pixels(double inches, int resolution) {
    return static_cast<int>(std::lround(inches * resolution));
}

}  // namespace

QSize TPrinter::Impl::PaperPixels() {
    QSizeF inches = PaperInches(QPageSize(paper));
    // Landscape swaps the sides, so A4 at 300 per inch is 3508×2480 instead of 2480×3508.
    if (orientation == poLandscape) inches.transpose();
    const int dpi = Resolution();
    return {Pixels(inches.width(), dpi), Pixels(inches.height(), dpi)};
}

QPoint TPrinter::Impl::OffsetPixels() {
    const QPageLayout layout = Layout();
    const QMarginsF m = layout.margins();
    const int dpi = Resolution();
    return {Pixels(MarginToInches(m.left(), layout.units()), dpi),
            Pixels(MarginToInches(m.top(), layout.units()), dpi)};
}

// Each margin is rounded separately and taken off the paper. A PDF with 0.5 in margins at 300 per
// inch gives 2480−150−150 = 2180 by 3508−300 = 3208. The result is clamped at 0 when the margins
// cover the page.
QSize TPrinter::Impl::PagePixels() {
    const QPageLayout layout = Layout();
    const QMarginsF m = layout.margins();
    const int dpi = Resolution();
    const QSize paper = PaperPixels();
    const QPoint offset = OffsetPixels();
    const int right = Pixels(MarginToInches(m.right(), layout.units()), dpi);
    const int bottom = Pixels(MarginToInches(m.bottom(), layout.units()), dpi);
    return {std::max(0, paper.width() - offset.x() - right),
            std::max(0, paper.height() - offset.y() - bottom)};
}

void TPrinter::Impl::StartPage() {
    const QSize size = PagePixels();
    // At least 1×1, so margins that leave no page still give an image; a null image means the
    // allocation failed.
    page = QImage(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
    if (page.isNull()) throw EPrinter("Out of memory for the page");
    page.fill(kWhite);
    // The surface is reset and pointed at the new image. Font point sizes then scale to the page's
    // resolution.
    surface = TCanvasSurface{};
    surface.image = &page;
    surface.pixelsPerInch = Resolution();
    canvas->SetSurface(&surface);
    // Point sizes on the page mean points on paper.
    canvas->Font()->SetPixelsPerInch(Resolution());
}

void TPrinter::Impl::FlushPage() {
    // With no painter (a PDF whose save dialog was cancelled) the page is dropped.
    if (painter && painter->isActive()) painter->drawImage(QRect(QPoint(0, 0), page.size()), page);
}

void TPrinter::Impl::DropJobFile() {
    jobWriter.reset();
    jobBytes.reset();
}

void TPrinter::Impl::EndJob() {
    // The canvas lets go of the surface before the image is cleared. The painter is ended before
    // its device is destroyed; ending it also finishes a PDF into the buffer. The job file itself
    // is left to EndDoc or Abort.
    canvas->SetSurface(nullptr);
    if (painter && painter->isActive()) painter->end();
    painter.reset();
    device.reset();
    page = QImage();
    printing = false;
}

// ---- TPrinter

TPrinter::TPrinter() : impl_(std::make_unique<Impl>()) {
    impl_->canvas = std::make_unique<TCanvas>();
}

TPrinter::~TPrinter() {
    // An unfinished job is not completed here: the canvas is only detached, and nothing is
    // written.
    if (impl_->printing) impl_->canvas->SetSurface(nullptr);
}

TStrings* TPrinter::Printers() const { return &impl_->List(); }

int TPrinter::PrinterIndex() const { return impl_->Selected(); }

void TPrinter::SetPrinterIndex(int index) {
    Impl& d = *impl_;
    if (d.printing) throw EPrinter("Printing in progress");
    // −1 goes back to the default printer. The paper is reset to A4 first, so a PDF default starts
    // from A4.
    if (index == -1) {
        d.index = -1;
        d.paper = QPageSize::A4;
        d.Selected();
        return;
    }
    if (index < 0 || index >= d.List().Count()) throw EPrinter("Printer selected is not valid");
    // Choosing the current printer again keeps the paper that was set. Any other printer takes its
    // own default paper.
    if (index == d.Selected()) return;
    d.index = index;
    d.paper = d.PdfSelected() || !HaveGui()
                  ? QPageSize::A4
                  : QPrinterInfo::printerInfo(Q(d.List().Strings(index))).defaultPageSize().id();
    if (d.paper == QPageSize::Custom) d.paper = QPageSize::A4;
}

bool TPrinter::IsPdfPrinter() const {
    impl_->Selected();
    return impl_->PdfSelected();
}

TPrinterOrientation TPrinter::Orientation() const { return impl_->orientation; }

void TPrinter::SetOrientation(TPrinterOrientation value) {
    if (impl_->printing) throw EPrinter("Printing in progress");
    impl_->orientation = value;
}

int TPrinter::PaperSize() const {
    impl_->Selected();
    // Reported and set as a platform paper code.
    return QPageSize::windowsId(impl_->paper);
}

void TPrinter::SetPaperSize(int paperCode) {
    if (impl_->printing) throw EPrinter("Printing in progress");
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (id == QPageSize::Custom) throw EPrinter("Paper size not supported");
    // The selection is resolved before storing the paper. Otherwise a later first resolution would
    // overwrite it with the printer's default.
    impl_->Selected();
    impl_->paper = id;
}

int TPrinter::Copies() const { return impl_->copies; }

void TPrinter::SetCopies(int value) {
    if (impl_->printing) throw EPrinter("Printing in progress");
    impl_->copies = std::max(1, value);
}

const std::string& TPrinter::Title() const { return impl_->title; }

void TPrinter::SetTitle(const std::string& value) { impl_->title = value; }

const std::string& TPrinter::FileName() const { return impl_->fileName; }

void TPrinter::SetFileName(const std::string& value) { impl_->fileName = value; }

void TPrinter::SetPdfResolution(int pixelsPerInch) {
    if (impl_->printing) throw EPrinter("Printing in progress");
    impl_->pdfResolution = std::clamp(pixelsPerInch, 72, 1200);
}

void TPrinter::SetPdfMargin(double inches) {
    if (impl_->printing) throw EPrinter("Printing in progress");
    impl_->pdfMargin = std::clamp(inches, 0.0, 2.0);
}

bool TPrinter::GetDeviceMode(TDeviceMode& mode) const {
    Impl& d = *impl_;
    const int index = d.Selected();
    if (index < 0 || index >= d.List().Count()) return false;
    mode.deviceName = d.List().Strings(index);
    mode.paperSize = QPageSize::windowsId(d.paper);
    mode.orientation = d.orientation;
    mode.copies = d.copies;
    return true;
}

int TPrinter::PageWidth() const { return impl_->PagePixels().width(); }

int TPrinter::PageHeight() const { return impl_->PagePixels().height(); }

int TPrinter::DeviceCaps(int index) const {
    Impl& d = *impl_;
    switch (index) {
        case LOGPIXELSX:
        // The pixel values below are at Resolution(), and the sizes are in whole millimetres of
        // the printable area. Any code not listed gives 0.
        case LOGPIXELSY: return d.Resolution();
        case HORZRES: return d.PagePixels().width();
        case VERTRES: return d.PagePixels().height();
        case PHYSICALWIDTH: return d.PaperPixels().width();
        case PHYSICALHEIGHT: return d.PaperPixels().height();
        case PHYSICALOFFSETX: return d.OffsetPixels().x();
        case PHYSICALOFFSETY: return d.OffsetPixels().y();
        case HORZSIZE:
            return static_cast<int>(
                std::lround(d.Layout().paintRect(QPageLayout::Millimeter).width()));
        case VERTSIZE:
            return static_cast<int>(
                std::lround(d.Layout().paintRect(QPageLayout::Millimeter).height()));
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        default: return 0;
    }
}

void TPrinter::BeginDoc() {
    Impl& d = *impl_;
    if (d.printing) throw EPrinter("Printing in progress");
    d.Selected();
    // The job starts on page 1; jobFile is filled only once a PDF target is ready.
    d.aborted = false;
    d.pageNumber = 1;
    d.jobFile.clear();
    if (d.PdfSelected()) {
        std::string file = d.fileName;
        if (file.empty()) {
            // As a printer that writes files does, ask where the document goes.
            TSaveDialog dialog(nullptr);
            dialog.SetTitle("Save Print Output As");
            dialog.SetFilter("PDF Document (*.pdf)|*.pdf");
            dialog.SetDefaultExt("pdf");
            dialog.SetFileName(d.title.empty() ? "document" : d.title);
            dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt, ofNoChangeDir});
            if (dialog.Execute()) file = dialog.FileName();
        }
        if (file.empty()) {
            // Printing still becomes true, so NewPage and EndDoc work and the pages are simply not
            // kept.
            d.aborted = true;  // the job runs on, drawing on a page that goes nowhere
        } else {
            auto target = std::make_unique<TWholeFileWriter>(file);
            if (!target->Ok())
                throw EPrinter("Cannot print to \"" + file + "\". " + target->Error());
            d.jobWriter = std::move(target);
            d.jobBytes = std::make_unique<QBuffer>();
            d.jobBytes->open(QIODevice::WriteOnly);
            auto writer = std::make_unique<QPdfWriter>(d.jobBytes.get());
            writer->setResolution(d.Resolution());
            writer->setPageLayout(d.Layout());
            writer->setTitle(Q(d.title));
            writer->setCreator(QStringLiteral("WQJ DSP Processor Editor"));
            d.device = std::move(writer);
            d.jobFile = file;
        }
    } else {
        // The selection was resolved above, so d.index is valid here.
        auto printer = std::make_unique<QPrinter>(
            QPrinterInfo::printerInfo(Q(d.List().Strings(d.index))), QPrinter::HighResolution);
        printer->setResolution(d.Resolution());
        printer->setPageLayout(d.Layout());
        printer->setCopyCount(d.copies);
        printer->setDocName(Q(d.title));
        d.device = std::move(printer);
    }
    if (d.device) {
        d.painter = std::make_unique<QPainter>();
        if (!d.painter->begin(d.device.get())) {
            d.painter.reset();
            d.device.reset();
            d.DropJobFile();
            // For a PDF, jobFile is already set and is named in the error; otherwise the printer's
            // name is used.
            const std::string where = d.jobFile.empty() ? d.List().Strings(d.index) : d.jobFile;
            throw EPrinter("Cannot print to \"" + where + "\"");
        }
    }
    d.printing = true;
    d.StartPage();
}

void TPrinter::EndDoc() {
    Impl& d = *impl_;
    if (!d.printing) throw EPrinter("Printer is not currently printing");
    // The last page is flushed before EndJob ends the painter, so the PDF bytes are complete
    // before they are written.
    d.FlushPage();
    d.EndJob();
    // A system printer, or a PDF whose dialog was cancelled, has no file to write.
    if (!d.jobWriter) return;
    const QByteArray& pdf = d.jobBytes->data();
    const bool written =
        d.jobWriter->Write(std::string_view(pdf.constData(), pdf.size())) && d.jobWriter->Commit();
    // The error is read before DropJobFile discards the writer; jobFile is kept for the message.
    const std::string error = d.jobWriter->Error();
    d.DropJobFile();
    if (!written) throw EPrinter("Cannot print to \"" + d.jobFile + "\". " + error);
}

void TPrinter::NewPage() {
    Impl& d = *impl_;
    if (!d.printing) throw EPrinter("Printer is not currently printing");
    // The finished page goes to the device and a fresh white image begins.
    d.FlushPage();
    if (d.device) d.device->newPage();
    ++d.pageNumber;
    d.StartPage();
}

void TPrinter::Abort() {
    Impl& d = *impl_;
    // Does nothing outside a job. Aborted stays true after the job ends.
    if (!d.printing) return;
    // Only a system printer has a job to cancel. A PDF is only dropped from memory, which leaves
    // the file as it was.
    if (auto* printer = dynamic_cast<QPrinter*>(d.device.get())) printer->abort();
    d.EndJob();
    d.DropJobFile();
    d.aborted = true;
}

bool TPrinter::Printing() const { return impl_->printing; }

bool TPrinter::Aborted() const { return impl_->aborted; }

// Reports 0 when no job is running.
int TPrinter::PageNumber() const { return impl_->printing ? impl_->pageNumber : 0; }

TCanvas* TPrinter::Canvas() const { return impl_->canvas.get(); }

TPrinter* Printer() {
    // One printer object for the whole program, made on first call.
    static TPrinter printer;
    return &printer;
}

}  // namespace dsp
