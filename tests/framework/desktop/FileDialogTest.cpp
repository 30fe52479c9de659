/*
 * Checks the framework's save and open dialogs against a scripted dialog service, and the
 * toolkit's own dialogs through the Qt service. A TScriptedDialogs is the current dialog service
 * while it lives, answers each request from a queue of files, buttons and cancels filled
 * beforehand, and records every request. Execute sends a request to the current service, completes
 * the name with an extension, asks about existing or missing files through message boxes and then
 * shows the file dialog again. The starting folder is shared state carried from one chosen file to
 * the next. The last two tests run real modal dialogs driven by timers.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/desktop/FileDialogs.h"
#include "framework/desktop/QtDialogService.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/text/FileNames.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

// The temporary stream writes one byte and closes at the end of the statement, so the file exists
// when the next line runs.
void Touch(const std::string& name) { std::ofstream(name) << "x"; }

TEST(FileFilter, PairsOfDescriptionAndPatterns) {
    struct Case {
        std::string filter;
        std::vector<TFileFilter> expected;
    };
    // Descriptions and patterns alternate around '|'; patterns split on ';' with spaces dropped, a
    // last description with no patterns after it is dropped, and an empty pattern part gives an
    // entry with no patterns.
    const Case cases[] = {
        {"", {}},
        {"*.prs|*.prs", {{"*.prs", {"*.prs"}}}},
        {"Text files (*.txt)|*.txt|All files (*.*)|*.*",
         {{"Text files (*.txt)", {"*.txt"}}, {"All files (*.*)", {"*.*"}}}},
        {"Pictures|*.bmp; *.png;*.jpg", {{"Pictures", {"*.bmp", "*.png", "*.jpg"}}}},
        {"Data|*.dat|Orphan description", {{"Data", {"*.dat"}}}},
        {"Nothing||Log|*.log", {{"Nothing", {}}, {"Log", {"*.log"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseFilter(c.filter), c.expected) << c.filter;
}

class SaveDialogTest : public ::testing::Test {
protected:
    test::TTempFolder folder_;
    // Built after the temporary folder and before the dialog, so the dialog runs against the
    // scripted service; members die in reverse order, so the dialog is gone before the previous
    // service comes back.
    TScriptedDialogs dialogs_;
    TSaveDialog dialog_{nullptr};

    void SetUp() override {
        dialog_.SetFilter("Presets (*.prs)|*.prs|All files|*.*");
        dialog_.SetDefaultExt("prs");
        // ofNoChangeDir keeps the process's current directory where it was, so these choices never
        // move it.
        dialog_.SetOptions(dialog_.Options() + TOpenOptions{ofOverwritePrompt, ofNoChangeDir});
    }
};

// The file written carries the extension of the files the chosen filter shows, so that the open
// dialog finds it again; a point inside a name is no such extension.
TEST_F(SaveDialogTest, TheNameEndsWithTheChosenFiltersExtension) {
    struct Case {
        std::string typed;
        int filter;  // 0: the dialog's own, "Presets"
        std::string result;
    };
    // Extensions match without regard to case, so report.PRS is kept; a point inside 'Club v1.2'
    // or at the end is no extension; report.txt gets .prs because *.txt is not a pattern of
    // Presets; the point in 'my.folder' belongs to a folder.
    const Case cases[] = {
        {"report", 0, "report.prs"},
        {"report.PRS", 0, "report.PRS"},
        {"Club v1.2", 0, "Club v1.2.prs"},
        {"report.txt", 0, "report.txt.prs"},
        {"a.prs.old", 0, "a.prs.old.prs"},
        {"report.", 0, "report.prs"},
        {"my.folder/report", 0, "my.folder/report.prs"},
        // "All files" leaves an extension the user typed, and gives one to a name without.
        {"report.txt", 2, "report.txt"},
        {"report", 2, "report.prs"},
    };
    // The folder has to exist for 'my.folder/report' to name a file inside it.
    std::filesystem::create_directory(folder_.File("my.folder"));
    for (const Case& c : cases) {
        dialogs_.AnswerFile(folder_.File(c.typed), c.filter);
        ASSERT_TRUE(dialog_.Execute());
        EXPECT_EQ(dialog_.FileName(), folder_.File(c.result)) << c.typed;
        ASSERT_EQ(dialog_.Files()->Count(), 1);
        EXPECT_EQ(dialog_.Files()->Strings(0), folder_.File(c.result));
        // An answer with filter 2 changes FilterIndex, so it is set back to Presets before the
        // next case answers with 0.
        dialog_.SetFilterIndex(1);
    }
    // None of the names existed, so no overwrite question came up.
    EXPECT_TRUE(dialogs_.MessageBoxes().empty());
}

TEST_F(SaveDialogTest, AFilterOfSeveralKindsGivesItsOwnExtension) {
    // DefaultExt is bmp, but the chosen JPEG filter's first pattern gives jpg; a name ending in
    // any pattern of the dialog, bmp included, keeps its extension, while png matches none and
    // gets .jpg appended.
    dialog_.SetFilter("Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg;*.jpeg");
    dialog_.SetDefaultExt("bmp");
    const std::pair<std::string, std::string> cases[] = {{"plot", "plot.jpg"},
                                                         {"plot.jpeg", "plot.jpeg"},
                                                         {"plot.BMP", "plot.BMP"},
                                                         {"plot.png", "plot.png.jpg"}};
    for (const auto& [typed, result] : cases) {
        dialogs_.AnswerFile(folder_.File(typed), 2);
        ASSERT_TRUE(dialog_.Execute());
        EXPECT_EQ(dialog_.FileName(), folder_.File(result)) << typed;
    }
}

TEST_F(SaveDialogTest, TheDialogIsAskedWithItsFiltersAndReportsTheFilterChosen) {
    dialog_.SetFileName("start.prs");
    dialog_.SetInitialDir(folder_.Path());
    dialog_.SetFilterIndex(2);
    dialogs_.AnswerFile(folder_.File("all"), 1);
    ASSERT_TRUE(dialog_.Execute());
    // One file dialog was asked for, since the answer names a file that does not exist.
    ASSERT_EQ(dialogs_.FileDialogs().size(), 1u);
    const TFileDialogRequest& asked = dialogs_.FileDialogs()[0];
    EXPECT_EQ(asked.kind, fdSave);
    EXPECT_EQ(asked.fileName, "start.prs");
    EXPECT_EQ(asked.initialDir, folder_.Path());
    EXPECT_EQ(asked.filterIndex, 2);
    EXPECT_EQ(asked.filters.size(), 2u);
    EXPECT_FALSE(asked.allowMultiSelect);
    // The index comes from the answer, 1, not from the 2 the dialog was asked with.
    EXPECT_EQ(dialog_.FilterIndex(), 1);
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    Touch(folder_.File("old.prs"));
    // "No" shows the dialog again with the name; the second choice is a new file.
    dialogs_.AnswerFile(folder_.File("old"));
    dialogs_.AnswerButton(mrNo);
    dialogs_.AnswerFile(folder_.File("new"));
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(dialog_.FileName(), folder_.File("new.prs"));
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u);
    const TMessageBoxRequest& box = dialogs_.MessageBoxes()[0];
    EXPECT_EQ(box.text, folder_.File("old.prs") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(box.buttons, (std::vector<TMsgDlgBtn>{mbYes, mbNo}));
    EXPECT_EQ(box.defaultButton, 1);
    ASSERT_EQ(dialogs_.FileDialogs().size(), 2u);
    // The dialog shown again is asked with the completed name of the file refused.
    EXPECT_EQ(dialogs_.FileDialogs()[1].fileName, folder_.File("old.prs"));

    dialogs_.AnswerFile(folder_.File("old.prs"));
    dialogs_.AnswerButton(mrYes);
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(dialog_.FileName(), folder_.File("old.prs"));
    // Every queued answer was used, so none is left over for a later Execute.
    EXPECT_EQ(dialogs_.Pending(), 0);
}

TEST_F(SaveDialogTest, WithoutThePromptAnExistingFileIsTakenAtOnce) {
    // Subtracting the option turns the overwrite question off.
    dialog_.SetOptions(dialog_.Options() - TOpenOptions{ofOverwritePrompt});
    Touch(folder_.File("old.prs"));
    dialogs_.AnswerFile(folder_.File("old"));
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(dialog_.FileName(), folder_.File("old.prs"));
    EXPECT_TRUE(dialogs_.MessageBoxes().empty());
}

TEST_F(SaveDialogTest, CancellingLeavesEverythingAsItWas) {
    dialog_.SetFileName("kept.prs");
    dialogs_.Cancel();
    EXPECT_FALSE(dialog_.Execute());
    // A cancel leaves the name, the file list and the filter index as they were; 1 is the index
    // the dialog starts with.
    EXPECT_EQ(dialog_.FileName(), "kept.prs");
    EXPECT_EQ(dialog_.Files()->Count(), 0);
    EXPECT_EQ(dialog_.FilterIndex(), 1);
}

TEST_F(SaveDialogTest, CancellingTheOverwriteQuestionsFollowUpDialogChoosesNothing) {
    Touch(folder_.File("old.prs"));
    dialogs_.AnswerFile(folder_.File("old.prs"));
    dialogs_.AnswerButton(mrNo);
    dialogs_.Cancel();
    EXPECT_FALSE(dialog_.Execute());
    // Nothing was chosen, so the name stays what it was before Execute, which here was never set.
    EXPECT_EQ(dialog_.FileName(), "");
}

TEST(OpenDialog, SeveralFilesAreChosenOnlyWithMultiSelect) {
    test::TTempFolder folder;
    TScriptedDialogs dialogs;
    TOpenDialog dialog(nullptr);
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofAllowMultiSelect, ofNoChangeDir});
    const std::vector<std::string> names = {folder.File("a.dat"), folder.File("b.dat"),
                                            folder.File("c.dat")};
    dialogs.AnswerFiles(names);
    ASSERT_TRUE(dialog.Execute());
    // The request carried the multi-select option.
    EXPECT_TRUE(dialogs.FileDialogs()[0].allowMultiSelect);
    // FileName is the first of the chosen files.
    EXPECT_EQ(dialog.FileName(), names[0]);
    ASSERT_EQ(dialog.Files()->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.Files()->Strings(i), names[static_cast<std::size_t>(i)]);

    dialog.SetOptions(dialog.Options() - TOpenOptions{ofAllowMultiSelect});
    dialogs.AnswerFiles(names);
    // Without multi-select the dialog could not give several files, so the scripted service throws
    // on that answer.
    EXPECT_THROW(dialog.Execute(), EScriptedDialogError);
}

TEST(OpenDialog, AMissingFileIsReportedAndTheDialogShownAgain) {
    test::TTempFolder folder;
    Touch(folder.File("there.prs"));
    Touch(folder.File("README"));
    TScriptedDialogs dialogs;
    TOpenDialog dialog(nullptr);
    dialog.SetDefaultExt("prs");
    dialog.SetOptions(dialog.Options() +
                      TOpenOptions{ofFileMustExist, ofPathMustExist, ofNoChangeDir});

    // Each bad answer is followed by the OK that closes its message box, after which the dialog
    // shows again.
    dialogs.AnswerFile(folder.File("missing"));
    dialogs.AnswerButton(mrOk);
    dialogs.AnswerFile(folder.File("nowhere/x.prs"));
    dialogs.AnswerButton(mrOk);
    dialogs.AnswerFile(folder.File("there"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), folder.File("there.prs"));
    ASSERT_EQ(dialogs.MessageBoxes().size(), 2u);
    // 'missing' is completed with the default extension before the check, so the message names
    // missing.prs.
    EXPECT_EQ(dialogs.MessageBoxes()[0].text,
              folder.File("missing.prs") + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(
        dialogs.MessageBoxes()[1].text,
        folder.File("nowhere/x.prs") + "\nPath does not exist.\nCheck the path and try again.");
    EXPECT_TRUE(dialogs.FileDialogs()[0].fileMustExist);

    // An existing file without extension is opened as it is.
    dialogs.AnswerFile(folder.File("README"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), folder.File("README"));
    // README exists without the default extension, so it is taken as it is and
    // ofExtensionDifferent is set.
    EXPECT_TRUE(dialog.Options().Contains(ofExtensionDifferent));
}

TEST(OpenDialog, TheChosenFilesFolderBecomesTheCurrentDirectoryUnlessAskedNotTo) {
    test::TTempFolder folder;
    std::filesystem::create_directory(folder.File("sub"));
    TScriptedDialogs dialogs;
    TOpenDialog dialog(nullptr);
    // The process's current directory, recorded to compare with after each Execute.
    const std::string before = GetCurrentDir();

    dialog.SetOptions(dialog.Options() + TOpenOptions{ofNoChangeDir});
    dialogs.AnswerFile(folder.File("sub/a.prs"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(GetCurrentDir(), before);

    dialog.SetOptions(dialog.Options() - TOpenOptions{ofNoChangeDir});
    dialogs.AnswerFile(folder.File("sub/a.prs"));
    ASSERT_TRUE(dialog.Execute());
    // Both sides are made canonical, so a temporary folder reached through a link still compares
    // equal.
    EXPECT_EQ(std::filesystem::canonical(GetCurrentDir()),
              std::filesystem::canonical(folder.File("sub")));
}

TEST(FileDialogFolder, EveryDialogStartsWhereTheLastFileWasChosenUnlessTheProgramNamesAFolder) {
    test::TTempFolder folder;
    for (const char* sub : {"saved", "opened", "named", "gone"})
        std::filesystem::create_directory(folder.File(sub));
    TScriptedDialogs dialogs;
    TSaveDialog save(nullptr);
    TOpenDialog open(nullptr);
    TOpenDialog named(nullptr);
    named.SetInitialDir(folder.File("named"));
    // The current directory stays elsewhere, as the program keeps it at its own folder.
    for (TOpenDialog* dialog : {static_cast<TOpenDialog*>(&save), &open, &named})
        dialog->SetOptions(dialog->Options() + TOpenOptions{ofNoChangeDir});
    // An empty answer queues a cancel; the result of Execute is ignored, and the initial folder
    // the last file dialog was asked with is returned.
    auto startsIn = [&](TOpenDialog& dialog, const std::string& answer) {
        if (answer.empty()) {
            dialogs.Cancel();
        } else {
            dialogs.AnswerFile(answer);
        }
        dialog.Execute();
        return dialogs.FileDialogs().back().initialDir;
    };

    // Sets the remembered folder to 'saved'; from there open starts in saved and chooses in
    // opened, save starts in opened and is cancelled, and open still starts in opened.
    startsIn(save, folder.File("saved/all.unt"));
    EXPECT_EQ(startsIn(open, folder.File("opened/one.unt")), folder.File("saved"))
        << "the open dialog after a save";
    EXPECT_EQ(startsIn(save, ""), folder.File("opened")) << "the save dialog after an open";
    EXPECT_EQ(startsIn(open, ""), folder.File("opened")) << "a cancelled dialog leaves it";
    // A dialog with its own InitialDir starts there, yet its choice of saved/two.unt still moves
    // the remembered folder to saved.
    EXPECT_EQ(startsIn(named, folder.File("saved/two.unt")), folder.File("named"));
    EXPECT_EQ(startsIn(open, folder.File("gone/three.unt")), folder.File("saved"))
        << "a choice in a dialog with its own folder counts too";
    std::filesystem::remove(folder.File("gone"));
    // The last choice was in 'gone', now removed, so the request carries an empty folder.
    EXPECT_EQ(startsIn(save, ""), "") << "a folder gone since: the current directory";
}

TEST(ScriptedDialogs, ADialogWithoutAFittingAnswerFailsLoudly) {
    TScriptedDialogs dialogs;
    TOpenDialog dialog(nullptr);
    EXPECT_THROW(dialog.Execute(), EScriptedDialogError);  // nothing queued
    dialogs.AnswerButton(mrOk);
    EXPECT_THROW(dialog.Execute(), EScriptedDialogError);  // an answer for a message box
    dialogs.AnswerFile("a.prs", 3);
    EXPECT_THROW(dialog.Execute(), EScriptedDialogError);  // no third filter
    // As the toolkit's, a dialog for an existing file closes on none that is missing, unless the
    // program completes the name with a default extension and checks it itself.
    test::TTempFolder folder;
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofFileMustExist, ofNoChangeDir});
    dialogs.AnswerFile(folder.File("missing.prs"));
    // With ofFileMustExist and no default extension, a missing file is an answer the toolkit's
    // dialog would not close on, so the scripted one throws.
    EXPECT_THROW(dialog.Execute(), EScriptedDialogError);
    Touch(folder.File("there.prs"));
    dialog.SetDefaultExt("prs");
    dialogs.AnswerFile(folder.File("there"));
    // With a default extension, 'there' passes the scripted check and the dialog completes it to
    // the existing there.prs.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialogs.FileDialogs().back().defaultExt, "prs");
    // Each of the five Execute calls showed a file dialog, the four that threw included.
    EXPECT_EQ(dialogs.Shown(), std::vector<TScriptedDialogKind>(5, sdFile));
}

TEST(ScriptedDialogs, PutsBackTheServiceItReplaced) {
    IDialogService& before = DialogService();
    {
        TScriptedDialogs outer;
        {
            TScriptedDialogs inner;
            // Each new scripted service becomes current, and leaving its scope restores the one it
            // replaced, in nesting order.
            EXPECT_EQ(&DialogService(), &inner);
        }
        EXPECT_EQ(&DialogService(), &outer);
    }
    EXPECT_EQ(&DialogService(), &before);
}

// The toolkit's own file and colour dialogs, shown and closed, leave no settings file of theirs
// in the user's configuration folder (here a fresh one), nor anything else: the program keeps
// no configuration file.
TEST(ToolkitDialogs, LeaveNoSettingsFileBehind) {
    test::TTempFolder config;
    // Both settings formats in user scope point at the fresh folder, so any file the dialogs write
    // lands where it is looked for.
    const QString configPath = QString::fromStdString(config.Path());
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, configPath);
    // Each dialog is closed as soon as it is up.
    QTimer closer;
    // An interval of 0 fires whenever the event loop is idle, the modal loop of each dialog
    // included, so each dialog is rejected as soon as it is the active modal widget.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();
    for (const TFileDialogKind kind : {fdOpen, fdSave}) {
        TFileDialogRequest request;
        request.kind = kind;
        request.initialDir = config.Path();
        request.filters = {{"Preset files", {"*.prs"}}};
        // The dialog was rejected, so the answer is not accepted.
        EXPECT_FALSE(QtDialogService().RunFileDialog(request).accepted);
    }
    TColorDialogRequest color;
    color.customColors = {RGB(10, 20, 30)};
    EXPECT_FALSE(QtDialogService().RunColorDialog(color).accepted);
    closer.stop();

    std::vector<std::string> left;
    // Every entry, files and folders alike, is collected recursively; any entry at all fails the
    // test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config.Path()))
        left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
    // The settings paths go back to the user's configuration folder, so later code in the process
    // does not write into the removed temporary folder.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
}

// A path typed fast into the toolkit's save dialog on a busy display. The completion list, which
// shows the folder that the name typed so far names, took the keys and has become the toolkit's
// active window (the toolkit handled the display's word of it as the list closed and showed again
// within one key). The "/" after the folder's name closes the list, as the folder holds nothing
// yet; the rest of the name and Enter, sent to the list while it still had the keys, reach it
// after it closed. Enter takes the name typed, and does not open the folder instead.
TEST(ToolkitDialogs, ANameTypedOnPastAClosingCompletionListIsTheNameTaken) {
    test::TTempFolder root;
    std::filesystem::create_directory(root.File("folder"));
    // Each character goes as a key press carrying its text; the key code is Key_Slash for '/' and
    // Key_A for any other character.
    const auto type = [](QWidget& to, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c == u'/' ? Qt::Key_Slash : Qt::Key_A, Qt::NoModifier,
                            QString(c));
            QCoreApplication::sendEvent(&to, &press);
        }
    };
    QLineEdit* box = nullptr;
    bool typed = false;
    // Counts ticks while waiting; 2000 ticks at 5 ms give the list about ten seconds to take the
    // keys.
    int looks = 0;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up, or after the keys were sent, do nothing.
        if (dialog == nullptr || typed) return;
        // The root's names come in well within this.
        if (++looks > 2000) {
            ADD_FAILURE() << "the completion list does not take the keys";
            dialog->reject();
            return;
        }
        // On the first tick with a dialog the focused line edit is the name box, and the folder's
        // full path is typed into it so the completer offers that folder.
        if (box == nullptr) {
            box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (box != nullptr) type(*box, QString::fromStdString(root.File("folder")));
            return;
        }
        QAbstractItemView* list = box->completer() != nullptr ? box->completer()->popup() : nullptr;
        // Waits until the completion list is showing.
        if (list == nullptr || !list->isVisible()) return;
        // Asks for the list's window to be activated and checks again on a later tick, until that
        // window has the focus as in the fast typing being reproduced.
        if (QGuiApplication::focusWindow() != list->windowHandle()) {
            list->windowHandle()->requestActivate();
            return;
        }
        // Makes the list Qt's active window as well, then sends the rest of the name and Enter to
        // the list rather than the box.
        QApplication::setActiveWindow(list);
        type(*list, "/new.prs");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
        typed = true;
        // A dialog still up then has not taken the name.
        QTimer::singleShot(2000, dialog, &QDialog::reject);
    });
    user.start();
    TFileDialogRequest request;
    request.kind = fdSave;
    request.initialDir = root.Path();
    request.defaultExt = "prs";
    request.filters = {{"Preset files", {"*.prs"}}};
    // Blocks in the dialog's modal loop, where the timer's ticks do the typing.
    const TFileDialogAnswer answer = QtDialogService().RunFileDialog(request);
    user.stop();
    EXPECT_TRUE(answer.accepted);
    // The name typed, inside the folder, is the one taken, not the folder itself.
    EXPECT_EQ(answer.fileNames, std::vector<std::string>{root.File("folder/new.prs")});
}

}  // namespace
}  // namespace dsp
