#include "framework/desktop/QtDialogService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "framework/desktop/DialogParentQt.h"

namespace dsp {

namespace {

TWindowWidgetResolver& Resolver() {
    static TWindowWidgetResolver resolver;
    return resolver;
}

TDialogKeysReturnMaker& KeysReturnMaker() {
    static TDialogKeysReturnMaker maker;
    return maker;
}

bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QColor ToQColor(TColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
TColorRef FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The toolkit shows "desc (patterns)" and hides the part in brackets, so a description that
// names its patterns itself is shown once.
QString NameFilter(const TFileFilter& f) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << Q(p);
    return Q(f.description) + " (" + patterns.join(' ') + ")";
}

// The 1-based index of the filter the dialog reports; with the details hidden the toolkit
// reports the description alone. 0 when it is none of them.
int ChosenFilterIndex(const std::vector<TFileFilter>& filters, const QStringList& shown,
                      const QString& selected) {
    const int exact = static_cast<int>(shown.indexOf(selected));
    if (exact >= 0) return exact + 1;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (Q(filters[i].description) == selected) return static_cast<int>(i) + 1;
    return 0;
}

QFont ToQFont(const TLogFont& f) {
    QFont font(Q(f.lfFaceName));
    // A negative height is the character height, a positive one the cell height; the toolkit's
    // pixel size is close to the character height.
    font.setPixelSize(std::max(1, std::abs(f.lfHeight == 0 ? 11 : f.lfHeight)));
    font.setBold(f.lfWeight >= FW_BOLD);
    font.setItalic(f.lfItalic);
    font.setUnderline(f.lfUnderline);
    font.setStrikeOut(f.lfStrikeOut);
    return font;
}

TLogFont FromQFont(const QFont& font, TLogFont base) {
    base.lfFaceName = S(font.family());
    const int pixels =
        font.pixelSize() > 0
            ? font.pixelSize()
            : static_cast<int>(std::lround(font.pointSizeF() * kScreenPixelsPerInch / 72.0));
    base.lfHeight = -pixels;
    base.lfWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    base.lfItalic = font.italic();
    base.lfUnderline = font.underline();
    base.lfStrikeOut = font.strikeOut();
    return base;
}

// The character sets of the scripts (the toolkit's writing systems) that have one.
struct TScriptCharset {
    QFontDatabase::WritingSystem script;
    TFontCharset charset;
};
constexpr TScriptCharset kScriptCharsets[] = {
    {QFontDatabase::Latin, ANSI_CHARSET},
    {QFontDatabase::Greek, GREEK_CHARSET},
    {QFontDatabase::Cyrillic, RUSSIAN_CHARSET},
    {QFontDatabase::Hebrew, HEBREW_CHARSET},
    {QFontDatabase::Arabic, ARABIC_CHARSET},
    {QFontDatabase::Thai, THAI_CHARSET},
    {QFontDatabase::Vietnamese, VIETNAMESE_CHARSET},
    {QFontDatabase::SimplifiedChinese, GB2312_CHARSET},
    {QFontDatabase::TraditionalChinese, CHINESEBIG5_CHARSET},
    {QFontDatabase::Japanese, SHIFTJIS_CHARSET},
    {QFontDatabase::Korean, HANGEUL_CHARSET},
    {QFontDatabase::Symbol, SYMBOL_CHARSET},
};

QFontDatabase::WritingSystem ScriptOf(TFontCharset charset) {
    // The Latin alphabets of their own character sets are Latin to the toolkit.
    if (charset == TURKISH_CHARSET || charset == BALTIC_CHARSET || charset == EASTEUROPE_CHARSET)
        return QFontDatabase::Latin;
    for (const TScriptCharset& entry : kScriptCharsets)
        if (entry.charset == charset) return entry.script;
    return QFontDatabase::Any;
}

// The character set of the script chosen in the dialog. None chosen ("Any"), or the script of
// the font's own character set, keeps that; a script without a character set of its own gives
// the default one.
TFontCharset CharsetOf(QFontDatabase::WritingSystem script, TFontCharset before) {
    if (script == QFontDatabase::Any || script == ScriptOf(before)) return before;
    for (const TScriptCharset& entry : kScriptCharsets)
        if (entry.script == script) return entry.charset;
    return DEFAULT_CHARSET;
}

// The toolkit's font dialog lists the scripts in a combo box of its own and has no call that
// tells which one is chosen: the box is found by its items.
QComboBox* ScriptBox(const QFontDialog& dialog) {
    const QString latin = QFontDatabase::writingSystemName(QFontDatabase::Latin);
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->findText(latin) >= 0) return box;
    return nullptr;
}

QFontDatabase::WritingSystem ChosenScript(const QComboBox* box) {
    if (box == nullptr) return QFontDatabase::Any;
    for (int i = 0; i < QFontDatabase::WritingSystemsCount; ++i) {
        const auto script = static_cast<QFontDatabase::WritingSystem>(i);
        if (QFontDatabase::writingSystemName(script) == box->currentText()) return script;
    }
    return QFontDatabase::Any;
}

// The colours a font is offered in, by name, as the classic font dialog offers them.
struct TNamedColour {
    const char* name;
    TColorRef color;
};
constexpr TNamedColour kFontColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

QIcon Swatch(TColorRef color) {
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(color));
    return QIcon(swatch);
}

// The toolkit's font dialog offers no colour. The colour box is put below underline and
// strike-out, as in the classic dialog: the sixteen named colours, and first, as "Custom", the
// font's own when it is none of them. The sample shows the text in the colour chosen.
QComboBox* AddColourBox(QFontDialog& dialog, TColorRef color) {
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QStringLiteral("dsp_fontDialog_colorCombo"));
    const bool named = std::any_of(std::begin(kFontColours), std::end(kFontColours),
                                   [&](const TNamedColour& c) { return c.color == color; });
    if (!named) box->addItem(Swatch(color), QStringLiteral("Custom"), QVariant(color));
    for (const TNamedColour& c : kFontColours)
        box->addItem(Swatch(c.color), QString::fromLatin1(c.name), QVariant(c.color));
    box->setCurrentIndex(box->findData(QVariant(color)));
    auto* label = new QLabel(QStringLiteral("&Color:"), &dialog);
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box, 1);
    // The effects group is the one that holds the check boxes; without it the row goes below
    // everything else.
    QBoxLayout* effects = nullptr;
    for (QCheckBox* check : dialog.findChildren<QCheckBox*>()) {
        if (auto* group = qobject_cast<QGroupBox*>(check->parentWidget()))
            effects = qobject_cast<QBoxLayout*>(group->layout());
        if (effects != nullptr) break;
    }
    if (effects != nullptr) {
        effects->addLayout(row);
    } else if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    } else {
        dialog.layout()->addItem(row);
    }
    if (auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
        const auto showColour = [sample, box] {
            QPalette palette = sample->palette();
            palette.setColor(QPalette::Text, ToQColor(box->currentData().toUInt()));
            sample->setPalette(palette);
        };
        QObject::connect(box, &QComboBox::currentIndexChanged, sample, showColour);
        showColour();
    }
    return box;
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return QMessageBox::Warning;
        case mtError: return QMessageBox::Critical;
        case mtInformation: return QMessageBox::Information;
        case mtConfirmation: return QMessageBox::Question;
        case mtCustom: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

const char* TextOf(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return "&Yes";
        case mbNo: return "&No";
        case mbOK: return "OK";
        case mbCancel: return "Cancel";
        case mbAbort: return "&Abort";
        case mbRetry: return "&Retry";
        case mbIgnore: return "&Ignore";
        case mbAll: return "&All";
        case mbNoToAll: return "N&o to All";
        case mbYesToAll: return "Yes to &All";
        case mbHelp: return "&Help";
        case mbClose: return "&Close";
    }
    return "";
}

QMessageBox::ButtonRole RoleOf(TMsgDlgBtn button) {
    switch (button) {
        case mbYes:
        case mbYesToAll:
        case mbAll: return QMessageBox::YesRole;
        case mbNo:
        case mbNoToAll: return QMessageBox::NoRole;
        case mbOK:
        case mbRetry:
        case mbIgnore: return QMessageBox::AcceptRole;
        case mbCancel:
        case mbAbort:
        case mbClose: return QMessageBox::RejectRole;
        case mbHelp: return QMessageBox::HelpRole;
    }
    return QMessageBox::AcceptRole;
}

// The window manager shortens a caption that does not fit the title bar beside its icon and
// buttons: as on the classic platform, a message box is made wide enough for its caption too,
// not only for its text and buttons. The title font is the window manager's own; the box's font
// in bold stands for it, and each of the title bar's icon and buttons for a square as high as
// the bar, with room at both ends.
int CaptionWidth(const QWidget& box, const QString& caption) {
    if (caption.isEmpty()) return 0;
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 10;
    constexpr int kTitleBarSquares = 4;  // icon, minimize, maximize, close
    return metrics.horizontalAdvance(caption) + kTitleBarSquares * bar + 2 * bar;
}

void FitCaption(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int width = CaptionWidth(box, caption);
    if (grid == nullptr || width == 0) return;
    // A row of its own whose least width is the caption's; the box sizes itself to its layout.
    grid->addItem(
        new QSpacerItem(width - grid->contentsMargins().left() - grid->contentsMargins().right(), 0,
                        QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
}

// The toolkit's file and colour dialogs keep a history of their own (folders visited, the side
// bar, the custom colours) in a settings file, QtProject.conf in the user's configuration
// folder, read when a dialog is made and written when it goes. The program keeps no
// configuration file: its dialogs start where it tells them, and the last folder chosen is
// kept in memory. So the user's settings of the toolkit's own format are placed under a file,
// where no folder and so no file can ever be made: they read nothing and write nothing. It is
// set again before each dialog, whatever changed it since.
void KeepNoToolkitSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// The completion lists of a dialog's boxes (a file dialog's name box offers the names that begin
// with what the user typed). A list takes the keys while it shows, and the toolkit may take it
// for its active window as well: the display's word that the list took them, handled as the list
// closes and shows again within one key, makes it so. When such a list closes, the toolkit names
// no active window at all, though the display still sends the keys to the dialog, and the keys
// already on their way to the list reach the box while it does not have the focus. A file dialog
// then keeps the folder that the name typed so far named (up to its "/") among the files chosen,
// and Enter opens that folder instead of the file typed into it. As a list with the keys closes,
// the dialog takes them back.
class TCompletionListWatch : public QObject {
public:
    explicit TCompletionListWatch(QWidget& dialog) : dialog_(dialog) {}

    void WatchLists() {
        for (const QLineEdit* box : dialog_.findChildren<QLineEdit*>()) {
            QAbstractItemView* list =
                box->completer() != nullptr ? box->completer()->popup() : nullptr;
            if (list == nullptr) continue;
            list->removeEventFilter(this);
            list->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide) return false;
        const QWindow* list = static_cast<QWidget*>(watched)->windowHandle();
        if (dialog_.isVisible() && QApplication::activeWindow() == nullptr && list != nullptr &&
            QGuiApplication::focusWindow() == list) {
            QApplication::setActiveWindow(&dialog_);
        }
        return false;
    }

private:
    QWidget& dialog_;
};

// A dialog of the toolkit's, run as the program's modal forms run: marked as showing while its
// loop runs (TDialogShowing), taking the keys back from the completion lists of its boxes as they
// close (TCompletionListWatch), and giving the keys back to the form that had them before it as it
// goes, as a modal form does (IDialogKeysReturn). Left to the toolkit, the keys stay where the
// window system puts them as the dialog goes: under a window manager that gives the focus to no
// window of its own accord (twm, whose focus follows the pointer) the focus the dialog took falls
// back to none, and the keys go nowhere until the pointer moves on to another window. Every way
// a dialog goes (a button, Enter, Escape, the window manager's close) hides it while it still
// shows: that is where the way back is told, before the window system has moved the focus on.
template <class Dialog>
class TModalDialog : public Dialog {
public:
    using Dialog::Dialog;

    int Run() {
        const TDialogShowing showing;
        if (KeysReturnMaker()) keysReturn_ = KeysReturnMaker()();
        const int result = this->exec();
        keysReturn_.reset();
        return result;
    }

    void setVisible(bool visible) override {
        if (!visible && this->isVisible() && keysReturn_ != nullptr) keysReturn_->DialogGoing();
        Dialog::setVisible(visible);
        if (visible) lists_.WatchLists();
    }

private:
    std::unique_ptr<IDialogKeysReturn> keysReturn_;
    TCompletionListWatch lists_{*this};
};

class TQtDialogService : public IDialogService {
public:
    TFileDialogAnswer RunFileDialog(const TFileDialogRequest& request) override {
        TFileDialogAnswer answer;
        if (!HaveWidgets()) return answer;
        KeepNoToolkitSettings();
        const QString dir =
            request.initialDir.empty() ? QDir::currentPath() : Q(request.initialDir);
        TModalDialog<QFileDialog> dialog(DialogParent(request.owner), Q(request.title), dir);
        const bool save = request.kind == fdSave;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (save) {
            dialog.setFileMode(QFileDialog::AnyFile);
        } else if (request.allowMultiSelect) {
            dialog.setFileMode(QFileDialog::ExistingFiles);
            // The toolkit takes only files that exist: a name typed without the default
            // extension is looked for with it.
            if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
        } else if (request.fileMustExist && request.defaultExt.empty()) {
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            // A name typed without the default extension ("myplot" for myplot.cfg) names no file
            // as it stands: the dialog takes it, and the program completes it and reports a
            // file that is missing even so.
            dialog.setFileMode(QFileDialog::AnyFile);
        }
        // Overwriting is confirmed through the message-box seam, after the default extension.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        QStringList filters;
        for (const TFileFilter& f : request.filters) filters << NameFilter(f);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
            dialog.selectNameFilter(filters[index - 1]);
        }
        if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
        if (dialog.Run() != QDialog::Accepted) return answer;
        answer.accepted = true;
        for (const QString& name : dialog.selectedFiles()) answer.fileNames.push_back(S(name));
        answer.filterIndex =
            ChosenFilterIndex(request.filters, filters, dialog.selectedNameFilter());
        return answer;
    }

    TColorDialogAnswer RunColorDialog(const TColorDialogRequest& request) override {
        TColorDialogAnswer answer;
        if (!HaveWidgets()) return answer;
        KeepNoToolkitSettings();
        const int customCount =
            std::min(static_cast<int>(request.customColors.size()), QColorDialog::customCount());
        for (int i = 0; i < customCount; ++i)
            QColorDialog::setCustomColor(
                i, ToQColor(request.customColors[static_cast<std::size_t>(i)]));
        TModalDialog<QColorDialog> dialog(ToQColor(request.color), DialogParent(request.owner));
        if (dialog.Run() != QDialog::Accepted) return answer;
        answer.accepted = true;
        answer.color = FromQColor(dialog.selectedColor());
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            answer.customColors.push_back(FromQColor(QColorDialog::customColor(i)));
        return answer;
    }

    TFontDialogAnswer RunFontDialog(const TFontDialogRequest& request) override {
        TFontDialogAnswer answer;
        if (!HaveWidgets()) return answer;
        TModalDialog<QFontDialog> dialog(ToQFont(request.font), DialogParent(request.owner));
        // The platform's own font dialog would offer neither the script nor the colour.
        dialog.setOption(QFontDialog::DontUseNativeDialog, true);
        dialog.setOption(QFontDialog::NoButtons, false);
        const QComboBox* scripts = ScriptBox(dialog);
        const QComboBox* colours = request.effects ? AddColourBox(dialog, request.color) : nullptr;
        if (dialog.Run() != QDialog::Accepted) return answer;
        answer.accepted = true;
        answer.font = FromQFont(dialog.selectedFont(), request.font);
        answer.font.lfCharSet = CharsetOf(ChosenScript(scripts), request.font.lfCharSet);
        if (!request.effects) {
            answer.font.lfUnderline = request.font.lfUnderline;
            answer.font.lfStrikeOut = request.font.lfStrikeOut;
        }
        answer.color = colours != nullptr ? colours->currentData().toUInt() : request.color;
        return answer;
    }

    TPrintDialogAnswer RunPrintDialog(const TPrintDialogRequest& request) override {
        TPrintDialogAnswer answer;
        answer.printerIndex = request.printerIndex;
        answer.orientation = request.orientation;
        answer.copies = request.copies;
        if (!HaveWidgets()) return answer;
        const auto indexOf = [&](const std::string& name) {
            const auto it = std::find(request.printers.begin(), request.printers.end(), name);
            return it == request.printers.end() ? -1
                                                : static_cast<int>(it - request.printers.begin());
        };
        const bool pdf =
            request.printerIndex >= 0 &&
            request.printerIndex < static_cast<int>(request.printers.size()) &&
            request.printers[static_cast<std::size_t>(request.printerIndex)] == kPdfPrinterName;
        QPrinter printer;
        if (pdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(
                Q(request.fileName.empty() ? "document.pdf" : request.fileName));
        } else if (request.printerIndex >= 0 &&
                   request.printerIndex < static_cast<int>(request.printers.size())) {
            printer.setPrinterName(
                Q(request.printers[static_cast<std::size_t>(request.printerIndex)]));
        }
        printer.setPageOrientation(request.orientation == poLandscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
        printer.setCopyCount(request.copies);
        TModalDialog<QPrintDialog> dialog(&printer, DialogParent(request.owner));
        if (dialog.Run() != QDialog::Accepted) return answer;
        answer.accepted = true;
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            answer.printerIndex = indexOf(kPdfPrinterName);
            answer.fileName = S(printer.outputFileName());
        } else if (const int index = indexOf(S(printer.printerName())); index >= 0) {
            answer.printerIndex = index;
        }
        answer.orientation =
            printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
        answer.copies = printer.copyCount();
        return answer;
    }

    TModalResult RunMessageBox(const TMessageBoxRequest& request) override {
        const int defaultIndex = request.buttons.empty()
                                     ? -1
                                     : std::clamp(request.defaultButton, 0,
                                                  static_cast<int>(request.buttons.size()) - 1);
        const TModalResult fallback =
            defaultIndex >= 0
                ? ModalResultOf(request.buttons[static_cast<std::size_t>(defaultIndex)])
                : mrOk;
        if (!HaveWidgets()) {
            std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
            return fallback;
        }
        TModalDialog<QMessageBox> box(IconOf(request.type), Q(request.caption), Q(request.text),
                                      QMessageBox::NoButton, DialogParent(request.owner));
        std::vector<QAbstractButton*> buttons;
        QAbstractButton* cancel = nullptr;
        for (TMsgDlgBtn b : request.buttons) {
            QPushButton* button = box.addButton(QString::fromUtf8(TextOf(b)), RoleOf(b));
            buttons.push_back(button);
            if (b == mbCancel) cancel = button;
        }
        if (defaultIndex >= 0)
            box.setDefaultButton(
                static_cast<QPushButton*>(buttons[static_cast<std::size_t>(defaultIndex)]));
        if (cancel != nullptr) {
            box.setEscapeButton(cancel);
        } else if (buttons.size() == 1) {
            box.setEscapeButton(buttons[0]);
        }
        FitCaption(box, box.windowTitle());
        box.Run();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i]) return ModalResultOf(request.buttons[i]);
        return cancel != nullptr ? mrCancel : fallback;
    }
};

}  // namespace

void SetWindowWidgetResolver(TWindowWidgetResolver resolver) { Resolver() = std::move(resolver); }

void SetDialogKeysReturnMaker(TDialogKeysReturnMaker maker) {
    KeysReturnMaker() = std::move(maker);
}

QWidget* DialogParent(HWND owner) {
    if (owner != HWND{} && Resolver()) {
        if (QWidget* widget = Resolver()(owner)) return widget;
    }
    if (!HaveWidgets()) return nullptr;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return Resolver() ? Resolver()(HWND{}) : nullptr;
}

IDialogService& QtDialogService() {
    static TQtDialogService service;
    return service;
}

}  // namespace dsp
