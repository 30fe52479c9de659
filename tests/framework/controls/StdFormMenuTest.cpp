// A form's main menu: its bar in the frame, its shortcuts before the focused control, and the
// bar following the items.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/controls/Edit.h"
#include "framework/controls/FormMenu.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/PopupBinding.h"
#include "framework/controls/WindowHost.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/support/RunLoop.h"

namespace dsp {
namespace {

using test::MakeForm;
using test::Place;

QMenuBar* BarOf(TCustomForm& form) {
    QWidget* host = HostWidget(form);
    if (host == nullptr || host->parentWidget() == nullptr) return nullptr;
    return host->parentWidget()->findChild<QMenuBar*>();
}

QStringList BarTexts(TCustomForm& form) {
    QStringList texts;
    if (QMenuBar* bar = BarOf(form))
        for (QAction* a : bar->actions()) texts << a->text();
    return texts;
}

class StdFormMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyboardState();
        menu_ = new TMainMenu(form_.get());
        file_ = Item("&File");
        open_ = Item("&Open...");
        open_->SetShortCut(scCtrl | 'O');
        file_->Add(open_);
        menu_->Items()->Add(file_);
        help_ = Item("&Help");
        menu_->Items()->Add(help_);
    }

    TMenuItem* Item(const std::string& caption) {
        auto* item = new TMenuItem(form_.get());
        item->SetCaption(caption);
        item->OnClick = [this, caption](TObject*) { clicks_.push_back(caption); };
        return item;
    }

    std::unique_ptr<TForm> form_ = MakeForm(300, 200);
    TMainMenu* menu_ = nullptr;
    TMenuItem* file_ = nullptr;
    TMenuItem* open_ = nullptr;
    TMenuItem* help_ = nullptr;
    std::vector<std::string> clicks_;
};

TEST_F(StdFormMenu, TheBarTakesItsPlaceInTheFrame) {
    const int outer = form_->Height();
    SetFormMenu(*form_, menu_);
    EXPECT_EQ(FormMenu(*form_), menu_);
    EXPECT_EQ(form_->MenuBarHeight(), kMenuBarHeight);
    EXPECT_EQ(form_->Height(), outer);
    EXPECT_EQ(form_->ClientHeight(), 200 - kMenuBarHeight);
    form_->Show();
    EXPECT_EQ(BarTexts(*form_), (QStringList{"&File", "&Help"}));
    // A change of the items shows in the bar at the next turn of the loop.
    help_->SetVisible(false);
    file_->SetCaption("&Datei");
    test::RunPendingEvents();
    EXPECT_EQ(BarTexts(*form_), QStringList{"&Datei"});
    // Choosing an action of the bar clicks the item.
    help_->SetVisible(true);
    test::RunPendingEvents();
    BarOf(*form_)->actions().at(1)->trigger();
    EXPECT_EQ(clicks_, std::vector<std::string>{"&Help"});
    SetFormMenu(*form_, nullptr);
    EXPECT_EQ(form_->MenuBarHeight(), 0);
    EXPECT_EQ(BarOf(*form_), nullptr);
}

TEST_F(StdFormMenu, ShortCutsComeBeforeTheFocusedControl) {
    auto* edit = Place(new TEdit(form_.get()), form_.get(), 10, 10, 100, 21);
    SetFormMenu(*form_, menu_);
    form_->Show();
    edit->SetFocus();
    test::SendKey(*edit, Qt::Key_O, "\x0F", Qt::ControlModifier);
    EXPECT_EQ(clicks_, std::vector<std::string>{"&Open..."});
    test::Type(*edit, "o");
    EXPECT_EQ(edit->Text(), "o");
    EXPECT_EQ(clicks_.size(), 1u);
}

// The menu bar from the keyboard: F10, or Alt pressed and released alone, highlights the first
// title; the arrows move along the titles, Enter opens the highlighted title's menu and Escape
// closes it, then leaves the bar; Alt with a title's first letter goes to that title (its
// caption needs no accelerator mark). Another key pressed with Alt asks for no menu.
class StdFormMenuKeys : public StdFormMenu {
protected:
    void SetUp() override {
        StdFormMenu::SetUp();
        edit_ = Place(new TEdit(form_.get()), form_.get(), 10, 10, 100, 21);
        linkItem_ = Item("Link");
        menu_->Items()->Insert(1, linkItem_);
        SetFormMenu(*form_, menu_);
        form_->Show();
        edit_->SetFocus();
        bar_ = BarOf(*form_);
        ASSERT_NE(bar_, nullptr);
        test::RunPendingEvents();
    }

    // What the bar shows of a title.
    QImage Title(int index) {
        return bar_->grab(bar_->actionGeometry(bar_->actions().at(index))).toImage();
    }
    // The titles as they show now, each compared with how it shows without the keyboard: the
    // indexes of those that differ.
    std::vector<int> Highlighted() {
        std::vector<int> lit;
        for (int i = 0; i < static_cast<int>(bar_->actions().size()); ++i) {
            if (Title(i) != plain_[static_cast<std::size_t>(i)]) lit.push_back(i);
        }
        return lit;
    }
    void KeepPlainTitles() {
        plain_.clear();
        for (int i = 0; i < static_cast<int>(bar_->actions().size()); ++i)
            plain_.push_back(Title(i));
    }
    // A key as the bar gets it while it has the keys.
    void BarKey(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(QApplication::activePopupWidget() != nullptr
                                        ? QApplication::activePopupWidget()
                                        : static_cast<QWidget*>(bar_),
                                    &press);
        test::RunPendingEvents();
    }

    // The user goes to another window, which takes the activation, and comes back.
    void GoElsewhere() {
        elsewhere_.resize(50, 50);
        elsewhere_.show();
        elsewhere_.requestActivate();
        ASSERT_TRUE(test::RunLoopUntil([&] { return QApplication::activeWindow() == nullptr; }));
    }
    void ComeBack() {
        QWidget* window = bar_->window();
        window->activateWindow();
        ASSERT_TRUE(test::RunLoopUntil([&] { return QApplication::activeWindow() == window; }));
    }
    // The keys are the form's: the toolkit gives them to its edit, and a letter reaches it.
    void ExpectTheEditToTakeTheKeys() {
        EXPECT_EQ(QApplication::focusWidget(), HostWidget(*edit_));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        EXPECT_EQ(edit_->Text(), "x");
        edit_->SetText("");
    }

    TEdit* edit_ = nullptr;
    TMenuItem* linkItem_ = nullptr;
    QMenuBar* bar_ = nullptr;
    std::vector<QImage> plain_;
    QWindow elsewhere_;
};

TEST_F(StdFormMenuKeys, F10HighlightsTheFirstTitleAndTheKeysGoAlongTheBar) {
    KeepPlainTitles();
    test::SendKey(*edit_, Qt::Key_F10);
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
    BarKey(Qt::Key_Right);
    EXPECT_EQ(Highlighted(), std::vector<int>{1});
    BarKey(Qt::Key_Right);
    BarKey(Qt::Key_Right);
    EXPECT_EQ(Highlighted(), std::vector<int>{0}) << "the titles wrap round";
    BarKey(Qt::Key_Left);
    EXPECT_EQ(Highlighted(), std::vector<int>{2});
    BarKey(Qt::Key_Left);
    BarKey(Qt::Key_Left);
    // Enter opens File's menu with its first item highlighted; Escape closes it and leaves
    // File highlighted; a second Escape leaves the bar as it was.
    BarKey(Qt::Key_Return);
    auto* open = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << "Enter opens no menu";
    ASSERT_NE(open->activeAction(), nullptr);
    EXPECT_EQ(open->activeAction()->text(), "&Open...\tCtrl+O");
    BarKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
    BarKey(Qt::Key_Escape);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_TRUE(clicks_.empty() || clicks_ == std::vector<std::string>{"&File"})
        << "opening File clicks only File";
    // Enter on a title without items chooses it.
    test::SendKey(*edit_, Qt::Key_F10);
    BarKey(Qt::Key_Right);
    BarKey(Qt::Key_Return);
    EXPECT_EQ(clicks_.back(), "Link");
    EXPECT_TRUE(Highlighted().empty());
}

TEST_F(StdFormMenuKeys, AltAloneOrWithATitlesFirstLetterGoesToTheBar) {
    KeepPlainTitles();
    // Alt with another key in between asks for nothing.
    test::SendKeyPress(*edit_, Qt::Key_Alt);
    test::SendKey(*edit_, Qt::Key_Z, "z", Qt::AltModifier);
    test::SendKeyRelease(*edit_, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(Highlighted().empty());
    test::SendKeyPress(*edit_, Qt::Key_Alt);
    test::SendKeyRelease(*edit_, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
    // In the bar a letter goes to its title: "l" chooses Link, which has no items.
    BarKey(Qt::Key_L, "l");
    EXPECT_EQ(clicks_, std::vector<std::string>{"Link"});
    EXPECT_TRUE(Highlighted().empty());
    // Alt with a title's letter from the form: Help, which has no items, is chosen; Alt+F opens
    // File's menu.
    test::SendKeyPress(*edit_, Qt::Key_Alt);
    test::SendKey(*edit_, Qt::Key_H, "h", Qt::AltModifier);
    test::SendKeyRelease(*edit_, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(clicks_.back(), "&Help");
    test::SendKey(*edit_, Qt::Key_F, "f", Qt::AltModifier);
    EXPECT_NE(dynamic_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    BarKey(Qt::Key_Escape);
    BarKey(Qt::Key_Escape);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(edit_->Text(), "") << "no letter reached the edit";
}

// The bar left with the keys: the user goes to another application while the bar holds them,
// by F10, by Alt alone, or with a title lit after Escape closed its menu. When the window comes
// back, the toolkit gives the keys to the control that last had them in the window: that must be
// the form's, not a bar out of its mode, which would take every key.
TEST_F(StdFormMenuKeys, TheKeysComeBackToTheFormAfterTheUserLeftTheBarWithThem) {
    struct TCase {
        const char* what;
        std::function<void()> enter;
    };
    KeepPlainTitles();
    for (const TCase& c : {
             TCase{"F10", [&] { test::SendKey(*edit_, Qt::Key_F10); }},
             TCase{"Alt alone",
                   [&] {
                       test::SendKeyPress(*edit_, Qt::Key_Alt);
                       test::SendKeyRelease(*edit_, Qt::Key_Alt, Qt::AltModifier);
                   }},
             TCase{"a menu closed with Escape",
                   [&] {
                       test::SendKey(*edit_, Qt::Key_F10);
                       BarKey(Qt::Key_Return);
                       BarKey(Qt::Key_Escape);
                   }},
         }) {
        SCOPED_TRACE(c.what);
        c.enter();
        ASSERT_EQ(QApplication::focusWidget(), bar_);
        ASSERT_FALSE(Highlighted().empty());
        GoElsewhere();
        ComeBack();
        EXPECT_TRUE(Highlighted().empty());
        ExpectTheEditToTakeTheKeys();
        elsewhere_.hide();
        test::RunPendingEvents();
    }
}

// The keys reach a window the toolkit does not name active (a window manager whose focus
// follows the pointer, a dialog gone without a word of the focus): F10 there and Escape after
// it leave the keys with the form, which has them once the window is active again.
TEST_F(StdFormMenuKeys, TheBarLeftInAWindowThatIsNotActiveGivesTheKeysBack) {
    GoElsewhere();
    KeepPlainTitles();
    test::SendKey(*edit_, Qt::Key_F10);
    ASSERT_FALSE(Highlighted().empty()) << "F10 highlights no title";
    BarKey(Qt::Key_Escape);
    EXPECT_TRUE(Highlighted().empty());
    ComeBack();
    ExpectTheEditToTakeTheKeys();
}

// The window minimized while the bar has the keys and back before the toolkit took the
// activation away (a task bar, a second start): the keys are the form's, and F10 enters the bar.
TEST_F(StdFormMenuKeys, MinimizingTheWindowLeavesTheBar) {
    KeepPlainTitles();
    test::SendKey(*edit_, Qt::Key_F10);
    ASSERT_FALSE(Highlighted().empty()) << "F10 highlights no title";
    form_->SetWindowState(wsMinimized);
    test::RunPendingEvents();
    form_->SetWindowState(wsNormal);
    test::RunPendingEvents();
    EXPECT_TRUE(Highlighted().empty());
    ExpectTheEditToTakeTheKeys();
    test::SendKey(*edit_, Qt::Key_F10);
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
}

// The window went to another application and came back (a second start, a task bar) before the
// toolkit let it go: the display's word that it took the focus again ends the bar's mode as the
// deactivation would have; the same word after a grab (a menu of the program's closed) leaves
// the bar its keys.
TEST_F(StdFormMenuKeys, TheWindowComingBackBeforeTheToolkitLetItGoLeavesTheBar) {
    struct TCase {
        const char* what;
        std::uint8_t mode;  // NotifyNormal 0, NotifyUngrab 2
        bool barLeft;
    };
    const TCase cases[] = {
        {"back from another application", 0, true},
        {"after a grab", 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeepPlainTitles();
        test::SendKey(*edit_, Qt::Key_F10);
        ASSERT_FALSE(Highlighted().empty()) << "F10 highlights no title";
        // An X FocusIn: its code, the detail (Nonlinear), the window and the mode.
        std::array<std::uint8_t, 32> focusIn{};
        focusIn[0] = 9;
        focusIn[1] = 3;
        const auto window = static_cast<std::uint32_t>(bar_->window()->winId());
        std::memcpy(&focusIn[4], &window, sizeof window);
        focusIn[8] = c.mode;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t",
                                                                focusIn.data(), &result);
        test::RunPendingEvents();
        EXPECT_EQ(QApplication::activeWindow(), bar_->window());
        if (c.barLeft) {
            EXPECT_TRUE(Highlighted().empty());
            ExpectTheEditToTakeTheKeys();
        } else {
            EXPECT_FALSE(Highlighted().empty());
            BarKey(Qt::Key_Escape);
        }
    }
}

// Letters in an open menu: they pick that menu's items by their first letters (or "&" letters)
// and never reach the bar, whose titles have letters of their own (Link, Help).
class StdFormMenuLetters : public StdFormMenuKeys {
protected:
    void SetUp() override {
        StdFormMenuKeys::SetUp();
        for (const char* caption : {"Save", "Save As", "Setup", "Recent", "Pre&view", "Exit"}) {
            file_->Add(Item(caption));
        }
        file_->Items(3)->SetEnabled(false);  // Setup
        file_->Items(4)->Add(Item("One"));   // Recent
        file_->Items(4)->Add(Item("Two"));
        TMenuItem* hidden = Item("Export");
        hidden->SetVisible(false);
        file_->Add(hidden);
        test::RunPendingEvents();
    }

    // F10, then Enter: File's menu, its first item highlighted (opening it clicks File, which
    // is left out of the clicks).
    QMenu* OpenFile() {
        test::SendKey(*edit_, Qt::Key_F10);
        BarKey(Qt::Key_Return);
        clicks_.clear();
        return dynamic_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static std::string Highlight(QMenu* menu) {
        return menu != nullptr && menu->activeAction() != nullptr
                   ? menu->activeAction()->text().toStdString()
                   : std::string();
    }
    void CloseMenus() {
        while (QApplication::activePopupWidget() != nullptr) BarKey(Qt::Key_Escape);
        BarKey(Qt::Key_Escape);
    }
};

TEST_F(StdFormMenuLetters, TheOneItemWithTheLetterRunsAndOtherLettersDoNothing) {
    struct TCase {
        const char* letter;
        const char* clicked;  // null: none, and the menu stays open as it was
    };
    // "l" and "h" are the bar's titles' letters (Link, &Help); "p" begins Pre&view, whose letter
    // is its mark's; Export, whose "e" would clash with Exit's, is hidden.
    for (const TCase& c :
         {TCase{"o", "&Open..."}, TCase{"e", "Exit"}, TCase{"E", "Exit"}, TCase{"v", "Pre&view"},
          TCase{"l", nullptr}, TCase{"h", nullptr}, TCase{"p", nullptr}, TCase{"x", nullptr}}) {
        SCOPED_TRACE(c.letter);
        QMenu* file = OpenFile();
        ASSERT_NE(file, nullptr);
        const std::string before = Highlight(file);
        BarKey(std::toupper(static_cast<unsigned char>(c.letter[0])),
               QString::fromLatin1(c.letter));
        if (c.clicked != nullptr) {
            EXPECT_EQ(clicks_, std::vector<std::string>{c.clicked});
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        } else {
            EXPECT_TRUE(clicks_.empty()) << clicks_.front();
            EXPECT_EQ(QApplication::activePopupWidget(), file) << "the menu closed";
            EXPECT_EQ(Highlight(file), before);
        }
        CloseMenus();
    }
    EXPECT_EQ(edit_->Text(), "") << "a letter reached the edit";
}

TEST_F(StdFormMenuLetters, ALetterOfSeveralItemsHighlightsThemInTurn) {
    QMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    // Save, Save As, then round to Save: Setup is disabled.
    for (const char* expected : {"Save", "Save As", "Save"}) {
        BarKey(Qt::Key_S, "s");
        EXPECT_EQ(Highlight(file), expected);
        EXPECT_EQ(QApplication::activePopupWidget(), file);
    }
    EXPECT_TRUE(clicks_.empty());
    // From an item further down, the next is the first after it.
    BarKey(Qt::Key_Down);
    BarKey(Qt::Key_Down);
    EXPECT_EQ(Highlight(file), "Recent");
    BarKey(Qt::Key_S, "s");
    EXPECT_EQ(Highlight(file), "Save");
    BarKey(Qt::Key_Return);
    EXPECT_EQ(clicks_, std::vector<std::string>{"Save"});
}

TEST_F(StdFormMenuLetters, AnItemWithASubmenuOpensItWithItsFirstItemHighlighted) {
    QMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    BarKey(Qt::Key_R, "r");
    auto* recent = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(recent, nullptr);
    EXPECT_NE(recent, file);
    EXPECT_EQ(Highlight(recent), "One");
    // The submenu's letters are its own: "t" runs Two.
    BarKey(Qt::Key_T, "t");
    EXPECT_EQ(clicks_, std::vector<std::string>{"Two"});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(StdFormMenu, AFreedMenuLeavesTheForm) {
    SetFormMenu(*form_, menu_);
    form_->Show();
    delete menu_;
    test::RunPendingEvents();
    EXPECT_EQ(FormMenu(*form_), nullptr);
    EXPECT_EQ(form_->MenuBarHeight(), 0);
}

TEST_F(StdFormMenu, ARightClickShowsTheControlsContextMenu) {
    auto* edit = Place(new TEdit(form_.get()), form_.get(), 10, 10, 100, 21);
    auto* popup = new TPopupMenu(form_.get());
    TMenuItem* copy = Item("&Copy");
    popup->Items()->Add(copy);
    SetPopupMenu(*edit, popup);
    EXPECT_EQ(GetPopupMenu(*edit), popup);
    TPoint shownAt;
    TPopupMenu::SetPresenter([&](TPopupMenu& menu, int x, int y) {
        shownAt = {x, y};
        EXPECT_EQ(menu.PopupComponent(), edit);
        return copy;
    });
    form_->Show();
    test::SendMouse(*edit, QEvent::MouseButtonPress, 5, 6, Qt::RightButton, Qt::RightButton);
    test::SendMouse(*edit, QEvent::MouseButtonRelease, 5, 6, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(shownAt, edit->ClientToScreen({5, 6}));
    EXPECT_EQ(clicks_, std::vector<std::string>{"&Copy"});
    popup->SetAutoPopup(false);
    test::SendMouse(*edit, QEvent::MouseButtonRelease, 5, 6, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(clicks_.size(), 1u);
    delete popup;
    test::SendMouse(*edit, QEvent::MouseButtonRelease, 5, 6, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(GetPopupMenu(*edit), nullptr);
    TPopupMenu::SetPresenter(nullptr);
}

}  // namespace
}  // namespace dsp
