// The editor widgets: committing and restoring edit boxes, spin buttons with their clamps and
// repeat, values set without events, the owning form told of the user's changes, list boxes
// that reorder and delete, the colour picker, the picker buttons and the value converter.

#include <gtest/gtest.h>

#include <QtCore/Qt>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/KeyMap.h"
#include "framework/core/Exceptions.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/runtime/MainThread.h"
#include "framework/runtime/ManualClock.h"
#include "framework/runtime/Timer.h"
#include "framework/text/Numbers.h"
#include "plot/decor/iEditorBasicComponents.h"
#include "plot/decor/iValueConverterEdit.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/plot/decor/DecorTestSupport.h"
#include "tests/support/RunLoop.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

using std::chrono::milliseconds;
using test::Place;

// An editor form that counts what its widgets tell it.
class TCountingForm : public TiCustomEditorForm {
public:
    using TiCustomEditorForm::TiCustomEditorForm;
    // Counts each user change the widgets report to their owning form, so a test can tell which
    // actions the form hears about and which stay silent.
    void UserChange() override { ++changes; }
    int changes = 0;
};

// Each test gets a 400 by 300 counting form and a scripted dialogs object; a widget opens a
// dialog, it takes the next answer the test has queued, in the order given, and Pending reports
// how many answers are still unused.
class EditorWidgetsTest : public ::testing::Test {
protected:
    EditorWidgetsTest() {
        form_->SetBounds(0, 0, 400, 300);
        form_->AfterConstruction();
    }
    template <typename T>
    T* Make(int left, int top, int width, int height) {
        return Place(new T(form_.get()), form_.get(), left, top, width, height);
    }
    // The pixel checks and the mouse and key helpers need the widgets shown and painted first.
    void Show() { test::ShowAndPaint(*form_); }

    std::unique_ptr<TCountingForm> form_ = std::make_unique<TCountingForm>(nullptr);
    TScriptedDialogs dialogs_;
};

// ---- edit box

TEST_F(EditorWidgetsTest, EditReadsNumbersAndTakesUnreadableTextAsZero) {
    auto* edit = Make<TiComponentEditorEdit>(10, 10, 80, 21);
    struct Case {
        const char* text;
        int asInteger;
        double asFloat;
    };
    // Only text that is wholly a number is read: " 7 " gives 7, so surrounding spaces are ignored,
    // but "7a", "" and "abc" give 0; "2.5" is 0 as an integer yet 2.5 as a float.
    const Case cases[] = {{" 7 ", 7, 7}, {"7a", 0, 0},    {"", 0, 0},
                          {"abc", 0, 0}, {"2.5", 0, 2.5}, {"-3", -3, -3}};
    for (const Case& c : cases) {
        edit->SetText(c.text);
        EXPECT_EQ(std::make_pair(edit->AsInteger(), edit->AsFloat()),
                  std::make_pair(c.asInteger, c.asFloat))
            << c.text;
    }
    // The float setter writes "0.1", not a longer run of digits.
    edit->SetAsFloat(0.1);
    EXPECT_EQ(edit->Text(), "0.1");
    edit->SetText("tomorrow");
    // Unlike the number readers, which fall back to 0, the date-time reader throws EConvertError
    // on text it cannot read.
    EXPECT_THROW(edit->AsDateTime(), EConvertError);
    edit->SetAsDateTime(EncodeDate(2024, 3, 5) + 0.5);
    EXPECT_DOUBLE_EQ(edit->AsDateTime(), EncodeDate(2024, 3, 5) + 0.5);
}

TEST_F(EditorWidgetsTest, EditCommitsOnEnterAndFocusLossAndRestoresOnEscape) {
    auto* edit = Make<TiComponentEditorEdit>(10, 10, 80, 21);
    auto* other = Make<TiComponentEditorEdit>(10, 40, 80, 21);
    edit->SetTabStop(true);
    other->SetTabStop(true);
    int updates = 0;
    int changes = 0;
    edit->OnUpdate = [&](TObject*) { ++updates; };
    edit->OnChange = [&](TObject*) { ++changes; };
    Show();
    // Typed keys and Enter, Escape and Tab reach the edit only while it has the focus.
    edit->SetFocus();

    // A value set by program is already committed: neither it nor a later Enter fires.
    test::Type(*form_, "5");
    // The setter makes "5" the committed text, so the Enter that follows finds nothing new:
    // OnUpdate does not fire and the form is told nothing.
    edit->SetAsInteger(5);
    test::SendKey(*form_, Qt::Key_Return);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(form_->changes, 0);

    edit->SelectAll();
    test::Type(*form_, "12");
    // Escape drops the typed "12" and restores the committed "5" without committing.
    test::SendKey(*form_, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(edit->Text(), "5") << "Escape puts the committed text back";
    EXPECT_EQ(updates, 0);

    edit->SelectAll();
    test::Type(*form_, "12");
    // Leaving the box commits once: OnUpdate fires, the form is told once, and OriginalText
    // becomes the new committed "12".
    test::SendKey(*form_, Qt::Key_Tab);
    EXPECT_EQ(form_->ActiveControl(), other) << "Tab moves on";
    EXPECT_EQ(updates, 1) << "leaving the box commits once";
    EXPECT_EQ(form_->changes, 1);
    EXPECT_EQ(edit->OriginalText(), "12");

    // Silent setters do not raise OnChange; the WithEvent ones act as typed.
    changes = 0;
    edit->SetAsString("x");
    EXPECT_EQ(changes, 0);
    // SetDoubleWithEvent acts as typing followed by a commit: updates goes from 1 to 2 and the
    // form's count from 1 to 3.
    edit->SetDoubleWithEvent(2.5);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(form_->changes, 3) << "told as typed, then by the commit";
}

TEST_F(EditorWidgetsTest, DisabledEditIsEmptyAndGrey) {
    auto* edit = Make<TiComponentEditorEdit>(10, 10, 80, 21);
    edit->SetAsString("keep");
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    // DisableNoClear keeps the text; Disable then clears both the text and the committed text and
    // greys the box to clBtnFace, all without OnChange; Enable gives back clWindow.
    edit->DisableNoClear();
    EXPECT_EQ(edit->Text(), "keep");
    edit->Disable();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->OriginalText(), "");
    EXPECT_FALSE(edit->Enabled());
    EXPECT_EQ(edit->Color(), clBtnFace);
    EXPECT_EQ(changes, 0);
    edit->Enable();
    EXPECT_EQ(edit->Color(), clWindow);
}

// ---- spin buttons

TEST_F(EditorWidgetsTest, SpinButtonsClampOnlyWithALimitSet) {
    auto* edit = Make<TiComponentEditorEdit>(10, 10, 40, 21);
    auto* spin = Make<TiUpDown>(0, 0, 15, 21);
    // Associating moves the spin button to the edit's right edge (left 10 plus width 40 is 50) and
    // gives it the edit's height.
    spin->SetAssociate(edit);
    EXPECT_EQ(spin->Left(), 50) << "at the edit's right edge";
    EXPECT_EQ(spin->Height(), edit->Height());
    struct Case {
        int min, max, start, step, expected;
    };
    // Min and Max both 0 means no limits, so 200 steps to 201; with any limit set the clamp
    // applies, Max 0 included, so 0 plus 1 stays 0 for -5..0. A typed 500 with range 0..100 steps
    // up to 100, not 501.
    const Case cases[] = {
        {0, 0, 200, 1, 201},   // no limits
        {0, 0, -3, -1, -4},    //
        {0, 23, 23, 1, 23},    // stays at Max
        {-5, 0, 0, 1, 0},      // Min set: the clamp applies, Max 0 included
        {-5, 0, -5, -1, -5},   //
        {0, 100, 500, 1, 100}  // a typed value beyond the range is clamped by a step
    };
    for (const Case& c : cases) {
        spin->SetMin(c.min);
        spin->SetMax(c.max);
        edit->SetAsInteger(c.start);
        // A step is the current value plus one step written back through the spin's setter, which
        // clamps it before passing it to the edit.
        spin->SetAsInteger(spin->AsInteger() + c.step);
        EXPECT_EQ(edit->AsInteger(), c.expected) << c.min << ".." << c.max << " from " << c.start;
    }
    // Writing the edit directly skips the clamp: 250 stays although Max is still 100.
    edit->SetAsInteger(250);
    EXPECT_EQ(edit->AsInteger(), 250) << "typed values are not clamped";

    // A spin button with no associated edit holds no value: SetAsInteger(5) still reads back 0.
    TiUpDown lonely(nullptr);
    lonely.SetAsInteger(5);
    EXPECT_EQ(lonely.AsInteger(), 0);
    // Deleting the edit clears the association, so the spin button holds no pointer to the freed
    // edit.
    delete edit;
    EXPECT_EQ(spin->Associate(), nullptr) << "a removed edit is forgotten";
}

TEST_F(EditorWidgetsTest, HeldSpinButtonRepeatsAndFollowsThePointer) {
    // The manual clock drives the repeat timer, so each Advance fires exactly the steps that fall
    // due.
    TManualClock clock;
    auto* edit = Make<TiComponentEditorEdit>(10, 10, 40, 21);
    auto* spin = Make<TiUpDown>(0, 0, 15, 21);
    spin->SetAssociate(edit);
    // Min and Max are both 0 here, meaning no limits, so the value can climb past 0.
    spin->SetMax(0);
    edit->SetAsInteger(0);
    int updates = 0;
    edit->OnUpdate = [&](TObject*) { ++updates; };
    Show();

    spin->CalcButtonRects();
    // The 21-row height leaves a gap row between the up rectangle (rows 0 to 9) and the down
    // rectangle (from row 11).
    EXPECT_EQ(spin->UpButtonRect(), (TRect{0, 0, 15, 10}));
    EXPECT_EQ(spin->DownButtonRect(), (TRect{0, 11, 15, 21}));

    // A press on the up button (row 3) steps once at once and commits the step, as if typed.
    test::MouseDownAt(*spin, 7, 3);
    EXPECT_EQ(edit->AsInteger(), 1) << "one step at once";
    EXPECT_EQ(updates, 1) << "steps commit as typed";
    // The first repeat comes 500 ms after the press: at 499 ms the value is still 1, at 500 ms it
    // is 2.
    clock.Advance(milliseconds(499));
    EXPECT_EQ(edit->AsInteger(), 1);
    clock.Advance(milliseconds(1));
    EXPECT_EQ(edit->AsInteger(), 2) << "the next after 500 ms";
    // After that the button repeats every 50 ms: 100 ms more gives two steps, 2 to 4.
    clock.Advance(milliseconds(100));
    EXPECT_EQ(edit->AsInteger(), 4) << "then every 50 ms";
    // While the button is held, moving the pointer to row 15, over the down button, turns the
    // direction: the next tick goes from 4 to 3.
    test::MouseMoveTo(*spin, 7, 15);
    clock.Advance(milliseconds(50));
    EXPECT_EQ(edit->AsInteger(), 3) << "off the up button it steps down";
    // Release stops the repeat: 500 ms later the value is still 3.
    test::MouseUpAt(*spin, 7, 15);
    clock.Advance(milliseconds(500));
    EXPECT_EQ(edit->AsInteger(), 3);

    // Row 10 of 21 belongs to neither button: a press there steps down.
    test::MouseDownAt(*spin, 7, 10);
    test::MouseUpAt(*spin, 7, 10);
    EXPECT_EQ(edit->AsInteger(), 2);
}

// ---- values set without events

TEST_F(EditorWidgetsTest, CheckBoxRadioAndComboSetSilentlyAndTellTheFormOfTheUser) {
    auto* check = Make<TiComponentEditorCheckBox>(10, 10, 100, 17);
    int clicks = 0;
    int checkChanges = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    check->OnChange = [&](TObject*) { ++checkChanges; };
    // SetAsBoolean still fires the check box's own OnChange once, but neither OnClick nor the
    // form's UserChange.
    check->SetAsBoolean(true);
    EXPECT_TRUE(check->AsBoolean());
    EXPECT_EQ(checkChanges, 1) << "the check box's own change still fires";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form_->changes, 0);
    Show();
    // A user click toggles the box from checked to unchecked, fires OnClick and tells the form.
    test::ClickAt(*check, 5, 5);
    EXPECT_FALSE(check->AsBoolean());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form_->changes, 1);
    check->SetAsBoolean(true);
    // Disable unchecks the box without clicking it, so the click count stays 1.
    check->Disable();
    EXPECT_FALSE(check->AsBoolean());
    EXPECT_EQ(clicks, 1) << "Disable clicks nothing";

    auto* radio = Make<TiComponentEditorRadioGroup>(10, 40, 150, 60);
    radio->Items()->Add("a");
    radio->Items()->Add("b");
    int radioChanges = 0;
    radio->OnChange = [&](TObject*) { ++radioChanges; };
    radio->OnClick = [&](TObject*) { ++clicks; };
    // The radio group's setter is silent: OnChange does not fire.
    radio->SetAsInteger(1);
    EXPECT_EQ(radio->AsInteger(), 1);
    EXPECT_EQ(radioChanges, 0);
    // Disable clears the selection to -1, and because only OnClick is detached, that clearing does
    // raise OnChange.
    radio->Disable();
    EXPECT_EQ(radio->AsInteger(), -1);
    EXPECT_EQ(radioChanges, 1) << "Disable detaches only OnClick";

    auto* combo = Make<TiComponentEditorComboBox>(10, 110, 100, 21);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("x");
    combo->Items()->Add("y");
    int comboChanges = 0;
    combo->OnChange = [&](TObject*) { ++comboChanges; };
    // The combo's setter is silent too; Disable clears index and text and greys it to clBtnFace,
    // still without OnChange.
    combo->SetAsInteger(1);
    EXPECT_EQ(combo->AsString(), "y");
    combo->Disable();
    EXPECT_EQ(combo->AsInteger(), -1);
    EXPECT_EQ(combo->AsString(), "");
    EXPECT_EQ(combo->Color(), clBtnFace);
    EXPECT_EQ(comboChanges, 0);
    const int before = form_->changes;
    combo->Enable();
    // Click stands for the user's choice and tells the form once.
    combo->Click();  // what the user's choice raises
    EXPECT_EQ(form_->changes, before + 1);
}

// ---- list box

TEST_F(EditorWidgetsTest, ListDragsItemsAndDeletesWithAndWithoutTheirObjects) {
    auto* list = Make<TiComponentEditorListBox>(10, 10, 120, 100);
    std::vector<TObject*> freed;
    // The handler records each object the list hands over for freeing and deletes it, so the test
    // can tell which deletions free their object.
    list->OnFreeObject = [&](TObject* o) {
        freed.push_back(o);
        delete o;
    };
    TObject* objects[3] = {new TObject, new TObject, new TObject};
    for (TObject* o : objects) list->AddItem("", o);
    int moves = 0;
    list->OnItemMove = [&](TObject*) { ++moves; };

    bool accept = false;
    // A drag is accepted only when its source is the list itself; a drag from the form is refused.
    list->DragOver(list, 0, 0, dsDragMove, accept);
    EXPECT_TRUE(accept);
    list->DragOver(form_.get(), 0, 0, dsDragMove, accept);
    EXPECT_FALSE(accept) << "only its own items";

    list->SetItemIndex(0);
    // A drop below the last item moves the selected item 0 to the end (index 2), the selection
    // follows it, and OnItemMove fires once.
    list->DragDrop(list, 5, 90);  // below the last item
    EXPECT_EQ(list->Items()->Objects(2), objects[0]);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(moves, 1);
    // A drop that lands on the dragged item itself moves nothing and raises no OnItemMove.
    list->DragDrop(list, 5, 40);  // onto itself
    EXPECT_EQ(moves, 1);

    list->SelectLast();
    // Deleting the selected last item (objects[0] since the move) frees its object through
    // OnFreeObject and selects the new last item, index 1.
    list->DeleteSelectedObject();
    EXPECT_EQ(freed, (std::vector<TObject*>{objects[0]}));
    EXPECT_EQ(list->ItemIndex(), 1) << "the new last item";

    list->SetItemIndex(0);
    // DeleteObjectIndex removes the item holding that object without freeing it, so the test
    // deletes the object itself; selection 0 stays.
    list->DeleteObjectIndex(objects[2]);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->ItemIndex(), 0) << "the selection stays where it can";
    EXPECT_EQ(freed.size(), 1u) << "not freed";
    delete objects[2];

    list->SetItemIndex(-1);
    // With items but no selection, deleting throws and removes nothing; on an empty list the same
    // call does not throw.
    EXPECT_THROW(list->DeleteSelectedObject(), Exception) << "items but no selection";
    EXPECT_EQ(list->Count(), 1);
    list->SetItemIndex(0);
    list->DeleteSelectedObject();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_NO_THROW(list->DeleteSelectedObject());
}

TEST_F(EditorWidgetsTest, ListDrawsEachItemWithTheColourBoxItsDataAsksFor) {
    auto* list = Make<TiComponentEditorListBox>(10, 10, 120, 60);
    list->AddItem("", nullptr);
    list->AddItem("", nullptr);
    // Each item's drawing is asked for here: whether to draw a colour box, its colour and the
    // text. Only item 0 asks for a box, so the blue pixel at (10, 8) is its box.
    list->OnGetData = [](int index, bool& box, TColor& color, std::string& text) {
        box = index == 0;
        color = clBlue;
        text = index == 0 ? "Channel 1" : "Title";
    };
    list->SetItemIndex(1);
    Show();
    EXPECT_EQ(test::ShownPixel(*list, 10, 8), ColorToRGB(clBlue)) << "the first item's box";
    // The selected item 1, at row 24, is drawn on clTeal.
    EXPECT_EQ(test::ShownPixel(*list, 100, 24), ColorToRGB(clTeal)) << "the selected item";
}

// ---- colour picker and picker buttons

TEST_F(EditorWidgetsTest, ColourPickerKeepsAConfirmedColourAndTellsTheForm) {
    auto* picker = Make<TiComponentEditorColorPicker>(10, 10, 60, 21);
    EXPECT_EQ(picker->Button()->Left(), 39);
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };
    // A cancelled colour dialog keeps the starting clRed and raises nothing.
    dialogs_.Cancel();
    picker->PickColor();
    EXPECT_EQ(picker->Color(), clRed);
    EXPECT_EQ(changes, 0);
    dialogs_.AnswerColor(0x00FF00);
    // A colour confirmed through the button is kept and raises the picker's OnChange and the
    // form's UserChange once each.
    picker->Button()->Click();
    EXPECT_EQ(picker->Color(), static_cast<TColor>(0x00FF00));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form_->changes, 1);
    Show();
    EXPECT_EQ(test::ShownPixel(*picker, 5, 5), 0x00FF00u);
    // Disabled, the picker paints its face clBtnFace and disables its button.
    picker->Disable();
    Show();
    EXPECT_EQ(test::ShownPixel(*picker, 5, 5), ColorToRGB(clBtnFace));
    EXPECT_FALSE(picker->Button()->Enabled());
}

TEST_F(EditorWidgetsTest, OpenAndSavePickersStartWhereTheirRulesSay) {
    test::TTempFolder folder;
    auto* open = Make<TiComponentEditorOpenPicker>(10, 10, 75, 25);
    // A file name that ends in "/" names only a folder: the dialog opens on "Untitled" in that
    // folder, while its initial directory is still DefaultDir, on every Click.
    open->SetFileName(folder.Path() + "/");
    open->SetDefaultDir("/data");
    int changes = 0;
    open->OnChange = [&](TObject*) { ++changes; };
    dialogs_.Cancel();
    open->Click();
    EXPECT_EQ(dialogs_.FileDialogs().back().fileName, folder.Path() + "/Untitled");
    EXPECT_EQ(dialogs_.FileDialogs().back().initialDir, "/data");
    dialogs_.AnswerFile(folder.File("a.cfg"));
    open->Click();
    EXPECT_EQ(dialogs_.FileDialogs().back().initialDir, "/data") << "every time";
    EXPECT_EQ(open->FileName(), folder.File("a.cfg"));
    // Only the confirmed file counts: the cancelled first Click raised no OnChange.
    EXPECT_EQ(changes, 1) << "a cancel changes nothing";

    auto* save = Make<TiComponentEditorSavePicker>(10, 40, 75, 25);
    save->SetDefaultDir(folder.Path());
    save->SetFilter("Config (*.cfg)|*.cfg|All Files (*.*)|*.*");
    // The answer picks filter 2 (All Files), so "b" is kept without an extension.
    dialogs_.AnswerFile(folder.File("b"), 2);
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(dialogs_.FileDialogs().back().initialDir, folder.Path());
    EXPECT_EQ(save->FileName(), folder.File("b"));
    dialogs_.AnswerFile(folder.File("c"));
    EXPECT_TRUE(save->Execute());
    // The save picker starts in DefaultDir only on its first Execute; the next opens in ".".
    EXPECT_EQ(dialogs_.FileDialogs().back().initialDir, ".") << "only the first time";
    // The filter chosen before is not kept: the dialog starts on filter 1 again, so "c" gets
    // ".cfg".
    EXPECT_EQ(save->FileName(), folder.File("c.cfg")) << "the filter chosen before is not kept";
    dialogs_.Cancel();
    // A cancel returns false and keeps the previous file name.
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(save->FileName(), folder.File("c.cfg"));
}

// A save picker as the plot's pictures and the editor's annotation files have one, the name
// typed with the filter chosen, and the name written, of a file that is there already.
struct OverwriteCase {
    const char* name;
    const char* filter;
    const char* defaultExt;
    // filterIndex is the filter the user picks in the dialog, typed is the name typed in it, and
    // written is the name the file gets, which already exists.
    int filterIndex;
    const char* typed;
    const char* written;
};
// Lets gtest print a case by its name.
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kImageFilter =
    "Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf|JPEG File (*.jpg)|*.jpg|"
    "PNG (*.png)|*.png";
constexpr const char* kAnnotationFilter = "Annotations (*.ano)|*.ano|All Files (*.*)|*.*";

class SavePickerOverwriteTest : public EditorWidgetsTest,
                                public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(SavePickerOverwriteTest, TheQuestionIsAboutTheNameWritten) {
    const OverwriteCase& c = GetParam();
    test::TTempFolder folder;
    // The file that would be written exists beforehand, so the replace question must come up.
    std::ofstream(folder.File(c.written)) << "kept";
    auto* save = Make<TiComponentEditorSavePicker>(10, 40, 75, 25);
    save->SetFilter(c.filter);
    save->SetDefaultExt(c.defaultExt);
    save->SetFilterIndex(1);
    save->SetDefaultDir(folder.Path());
    int changes = 0;
    save->OnChange = [&](TObject*) { ++changes; };
    const std::string question =
        folder.File(c.written) + " already exists.\nDo you want to replace it?";

    // No: the dialog comes again on the name that would be written; cancelled, nothing changes.
    dialogs_.AnswerFile(folder.File(c.typed), c.filterIndex);
    dialogs_.AnswerButton(mrNo);
    dialogs_.Cancel();
    EXPECT_FALSE(save->Execute());
    // Exactly one question is asked, naming the file that would be written, not the typed one.
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u) << "no question before the file is replaced";
    EXPECT_EQ(dialogs_.MessageBoxes()[0].text, question);
    ASSERT_EQ(dialogs_.FileDialogs().size(), 2u);
    // The second dialog opens on the name that would have been written.
    EXPECT_EQ(dialogs_.FileDialogs()[1].fileName, folder.File(c.written));
    EXPECT_EQ(save->FileName(), "");
    EXPECT_EQ(changes, 0);

    // Yes: that name is taken.
    dialogs_.AnswerFile(folder.File(c.typed), c.filterIndex);
    dialogs_.AnswerButton(mrYes);
    // Yes takes the written name and raises OnChange once; Pending 0 shows every queued answer was
    // used.
    EXPECT_TRUE(save->Execute());
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 2u);
    EXPECT_EQ(dialogs_.MessageBoxes()[1].text, question);
    EXPECT_EQ(save->FileName(), folder.File(c.written));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialogs_.Pending(), 0);
}

// With the PNG filter (index 4), "plot" becomes "plot.png" and "plot.bmp" becomes "plot.bmp.png".
// With the annotation filter the chosen filter's extension wins over DefaultExt "dat", so "n.dat"
// becomes "n.dat.ano"; with All Files (index 2) the typed name is kept.
INSTANTIATE_TEST_SUITE_P(
    Pickers, SavePickerOverwriteTest,
    ::testing::Values(
        OverwriteCase{"PictureTypedWithoutExtension", kImageFilter, "", 4, "plot", "plot.png"},
        OverwriteCase{"PictureWithAnotherFiltersExtension", kImageFilter, "", 4, "plot.bmp",
                      "plot.bmp.png"},
        OverwriteCase{"AnnotationsWithTheDefaultExtension", kAnnotationFilter, "dat", 1, "n.dat",
                      "n.dat.ano"},
        OverwriteCase{"AnnotationsTypedWithoutExtension", kAnnotationFilter, "dat", 1, "n",
                      "n.ano"},
        OverwriteCase{"AllFilesKeepTheNameTyped", kAnnotationFilter, "dat", 2, "n.dat", "n.dat"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditorWidgetsTest, OpenPickerForAnExistingFileTakesANameTypedWithoutTheDefaultExtension) {
    test::TTempFolder folder;
    std::ofstream(folder.File("myplot.cfg")) << "x";
    auto* open = Make<TiComponentEditorOpenPicker>(10, 10, 75, 25);
    open->SetFilter("Config (*.cfg)|*.cfg|All Files (*.*)|*.*");
    open->SetDefaultExt("cfg");
    open->SetFileMustExist(true);
    open->SetDefaultDir(folder.Path());
    // "myplot" names no file, but with DefaultExt it names the existing "myplot.cfg", which is
    // taken without a message.
    dialogs_.AnswerFile(folder.File("myplot"));
    open->Click();
    EXPECT_EQ(open->FileName(), folder.File("myplot.cfg"));
    ASSERT_EQ(open->Files()->Count(), 1);
    EXPECT_EQ(open->Files()->Strings(0), folder.File("myplot.cfg"));
    EXPECT_TRUE(dialogs_.MessageBoxes().empty());

    // A name that names no file, with the extension or without, is reported as the one looked
    // for; the dialog comes again.
    dialogs_.AnswerFile(folder.File("other"));
    dialogs_.AnswerButton(mrOk);
    dialogs_.Cancel();
    open->Click();
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs_.MessageBoxes()[0].text,
              folder.File("other.cfg") + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(open->FileName(), folder.File("myplot.cfg"));
}

TEST_F(EditorWidgetsTest, FontPickerKeepsTheConfirmedFont) {
    auto* picker = Make<TiComponentEditorFontPicker>(10, 10, 75, 25);
    TLogFont chosen = picker->Font()->LogFont();
    chosen.lfFaceName = "Arial";
    chosen.lfHeight = -20;
    // Only the confirmed font's name and height are checked, and the form is told once.
    dialogs_.AnswerFont(chosen, 0x0000FF);
    picker->Click();
    EXPECT_EQ(picker->Font()->Name(), "Arial");
    EXPECT_EQ(picker->Font()->Height(), -20);
    EXPECT_EQ(form_->changes, 1);
}

// ---- value converter

// A number and how the value converter shows it.
struct ReadingCase {
    const char* name;
    double value;
    // The expected readings: days and hours of the fraction, minutes, and the price as a whole
    // number with 32nds and 256ths. For 3.2: 0.2 of a day is 4.8 hours, so 4 hours 48 minutes; 0.2
    // times 32 is 6.4, so 6/32, and the 0.4/32 left is 3.2/256, so 3.
    int weeks, days, hours, minutes, price, p32, p256;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class ValueReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ValueReadingTest, ValueConverterShowsANumberInThreeReadings) {
    const ReadingCase& c = GetParam();
    TiValueConverterEditForm converter(nullptr);
    converter.AfterConstruction();
    converter.SetValue(c.value);
    // The value box shows the whole number, in as many digits as it takes to read back.
    EXPECT_EQ(converter.Value(), c.value);
    EXPECT_EQ(converter.WeeksEdit->AsInteger(), c.weeks);
    EXPECT_EQ(converter.DaysEdit->AsInteger(), c.days);
    EXPECT_EQ(converter.HoursEdit->AsInteger(), c.hours);
    EXPECT_EQ(converter.MinutesEdit->AsInteger(), c.minutes);
    EXPECT_EQ(converter.PriceIntegerEdit->AsInteger(), c.price);
    EXPECT_EQ(converter.Price32ndsEdit->AsInteger(), c.p32);
    EXPECT_EQ(converter.Price256thsEdit->AsInteger(), c.p256);
}

// 1.5 gives 1 day 12 hours and price 1 16/32; 10.25 gives 1 week yet 10 days, then 6 hours and
// price 10 8/32.
INSTANTIATE_TEST_SUITE_P(
    Readings, ValueReadingTest,
    ::testing::Values(
        ReadingCase{"DayAndAHalf", 1.5, 0, 1, 12, 0, 1, 16, 0},
        ReadingCase{"ThreePointTwo", 3.2, 0, 3, 4, 48, 3, 6, 3},
        ReadingCase{"DaysAreAllDaysNotThoseBeyondWeeks", 10.25, 1, 10, 6, 0, 10, 8, 0},
        // Above 1e14 only the fraction is an interval; the price takes the
        // whole number as a 32-bit field does.
        ReadingCase{"HugeKeepsOnlyItsFraction", 2e14 + 0.25, 0, 0, 6, 0,
                    static_cast<std::int32_t>(static_cast<std::int64_t>(2e14)), 8, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A number beyond 64 bits has no whole number of price units to show, nor, below -1e14 (whose
// whole part the interval takes), of days or weeks: those boxes stay empty, the rest is shown,
// and OK gives the number back.
TEST_F(EditorWidgetsTest, ValueConverterLeavesWholeNumbersEmptyForAHugeValue) {
    for (const double value : {1e19, -1e19, 1e300, -1e300}) {
        TiValueConverterEditForm converter(nullptr);
        converter.AfterConstruction();
        EXPECT_NO_THROW(converter.SetValue(value)) << value;
        EXPECT_EQ(converter.Value(), value);
        // Above 64 bits there is no whole price, so that box stays empty; a positive value above
        // 1e14 shows "0" days and weeks, a negative one shows none.
        EXPECT_EQ(converter.PriceIntegerEdit->Text(), "") << value;
        // Above 1e14 the interval is the fraction's: no days.
        const std::string days = value > 0 ? "0" : "";
        EXPECT_EQ(converter.DaysEdit->Text(), days) << value;
        EXPECT_EQ(converter.WeeksEdit->Text(), days) << value;
        EXPECT_EQ(converter.HoursEdit->Text(), "0") << value;
        EXPECT_EQ(converter.Price32ndsEdit->Text(), "0") << value;
    }
    TiValueConverterEditForm converter(nullptr);
    converter.AfterConstruction();
    converter.SetValue(2e14 + 0.25);
    // The value box holds every digit, fraction included.
    EXPECT_EQ(converter.ValueEdit->Text(), "200000000000000.25");
}

TEST_F(EditorWidgetsTest, ValueConverterEditsThroughEveryReading) {
    TiValueConverterEditForm converter(nullptr);
    converter.AfterConstruction();
    converter.SetValue(10.25);
    // 10.25 is 1 week and 3 days; setting 2 weeks gives 14.25, dropping the 3 days.
    converter.WeeksEdit->SetIntegerWithEvent(2);
    EXPECT_DOUBLE_EQ(converter.Value(), 14.25) << "the days beyond whole weeks are dropped";
    EXPECT_EQ(converter.DaysEdit->AsInteger(), 14);

    converter.HoursEdit->SetText("25");
    // 25 hours cannot be committed: the commit throws EConvertError, leaves the value unchanged
    // and keeps the typed text.
    EXPECT_THROW(converter.HoursEdit->DoUpdate(), EConvertError);
    EXPECT_DOUBLE_EQ(converter.Value(), 14.25);
    EXPECT_EQ(converter.HoursEdit->Text(), "25");

    // 31/32 replaces the fraction while the whole price 14 stays, giving 14 + 31/32; the other
    // readings are not refreshed.
    converter.Price32ndsEdit->SetIntegerWithEvent(31);
    EXPECT_DOUBLE_EQ(converter.Value(), 14 + 31 / 32.0);
    EXPECT_EQ(converter.DaysEdit->AsInteger(), 14) << "a price change refreshes nothing else";

    // The date picker sets the whole-day part and keeps the time picker's time; 6 PM then makes
    // the fraction 0.75.
    converter.FDatePicker->SetStringWithEvent("3/5/2024");
    EXPECT_DOUBLE_EQ(converter.Value(), EncodeDate(2024, 3, 5) + converter.FTimePicker->DateTime());
    converter.FTimePicker->SetStringWithEvent("6:00 PM");
    EXPECT_DOUBLE_EQ(converter.Value(), EncodeDate(2024, 3, 5) + 0.75);
    // An unreadable time is replaced by the last time read.
    converter.FTimePicker->SetStringWithEvent("late");
    EXPECT_EQ(converter.FTimePicker->Text(), "6:00:00 PM") << "an unreadable time is put back";
    // This button's handler sets the value to 0.
    converter.iComponentEditorButton1Click(nullptr);
    EXPECT_DOUBLE_EQ(converter.Value(), 0);
}

TEST_F(EditorWidgetsTest, ValueConverterPickerOpensOnItsNumberAndCommitsTheResult) {
    auto* picker = Make<TiComponentEditorValueConverterPicker>(0, 0, 21, 21);
    picker->SetDateTime(1.5);
    picker->SetDefaultPage(ivcptDateTime);
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };
    double shown = 0;
    std::string page;
    // Posts a task that runs while the modal converter form is open: it records the number and
    // page the form opened on, types a new value and closes the form with the given result.
    const auto answer = [&](double value, TModalResult result) {
        PostToMainThread([&, value, result] {
            shown = iValueConverterEditForm->Value();
            page = iValueConverterEditForm->PageControl->ActivePage()->Caption();
            iValueConverterEditForm->ValueEdit->SetAsFloat(value);
            iValueConverterEditForm->SetModalResult(result);
        });
    };
    answer(9, mrCancel);
    // The form opens on the picker's 1.5 and on the Date/Time page set as its default page; Cancel
    // leaves the value and raises no OnChange.
    picker->Click();
    EXPECT_DOUBLE_EQ(shown, 1.5);
    EXPECT_EQ(page, "Date/Time");
    EXPECT_DOUBLE_EQ(picker->DateTime(), 1.5) << "cancel changes nothing";
    EXPECT_EQ(changes, 0);
    answer(7.5, mrOk);
    picker->Click();
    EXPECT_DOUBLE_EQ(picker->DateTime(), 7.5);
    EXPECT_EQ(changes, 1);
    // The shared form pointer is cleared once the form closes.
    EXPECT_EQ(iValueConverterEditForm, nullptr);

    auto* edit = Make<TiComponentEditorEdit>(40, 40, 60, 21);
    edit->SetAsFloat(2.25);
    int updates = 0;
    edit->OnUpdate = [&](TObject*) { ++updates; };
    // Associating moves the picker to the edit's right edge (40 plus 60 is 100); from then on it
    // opens on the box's number and writes the result into the box, which commits it once.
    picker->SetAssociate(edit);
    EXPECT_EQ(picker->Left(), 100);
    answer(3.75, mrOk);
    picker->Click();
    EXPECT_DOUBLE_EQ(shown, 2.25) << "opens on the box's number";
    EXPECT_EQ(edit->Text(), "3.75");
    EXPECT_EQ(updates, 1) << "the box commits the new number";
}

}  // namespace
}  // namespace dsp
