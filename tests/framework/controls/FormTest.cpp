// Forms: creation and showing events, closing with its answers, modal forms with their nested
// loop, and the window each form's window belongs to.

#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

#include "framework/controls/ControlErrors.h"
#include "framework/controls/WindowHost.h"
#include "framework/desktop/DialogParentQt.h"
#include "framework/desktop/Screen.h"
#include "framework/runtime/MainThread.h"
#include "framework/runtime/ManualClock.h"
#include "framework/runtime/Timer.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/support/RunLoop.h"

namespace dsp {
namespace {

using test::MakeForm;
using test::Place;
using test::TEventLog;
using test::TProbeControl;

void LogForm(TCustomForm& form, const std::string& name, TEventLog& log) {
    form.OnCreate = [&log, name](TObject*) { log.push_back(name + ":create"); };
    form.OnShow = [&log, name](TObject*) { log.push_back(name + ":show"); };
    form.OnHide = [&log, name](TObject*) { log.push_back(name + ":hide"); };
    form.OnActivate = [&log, name](TObject*) { log.push_back(name + ":activate"); };
    form.OnDeactivate = [&log, name](TObject*) { log.push_back(name + ":deactivate"); };
    form.OnClose = [&log, name](TObject*, TCloseAction&) { log.push_back(name + ":close"); };
}

TEST(FormTest, CreateRunsAfterConstructionAndShowOnAVisibleFormOnlyRaisesIt) {
    TEventLog log;
    TForm form(nullptr);
    LogForm(form, "f", log);
    form.SetCaption("Title");
    EXPECT_FALSE(form.HandleAllocated());
    form.AfterConstruction();
    EXPECT_TRUE(form.HandleAllocated()) << "the window exists when OnCreate runs";
    EXPECT_FALSE(form.Visible());
    form.Show();
    form.Show();
    EXPECT_EQ(log, (TEventLog{"f:create", "f:show", "f:activate"}));
    log.clear();
    form.Hide();
    EXPECT_EQ(log, (TEventLog{"f:hide", "f:deactivate"}));
}

TEST(FormTest, OuterSizeIncludesTheFrameOfTheBorderStyle) {
    struct Case {
        TFormBorderStyle style;
        int extraWidth;
        int extraHeight;
    };
    const Case cases[] = {
        {bsSizeable, 8, 27},   {bsSingle, 6, 25}, {bsDialog, 6, 25},
        {bsToolWindow, 6, 21}, {bsNone, 0, 0},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetClientSize(300, 200);
        EXPECT_EQ(form.Width(), 300 + c.extraWidth) << c.style;
        EXPECT_EQ(form.Height(), 200 + c.extraHeight) << c.style;
        form.SetBounds(0, 0, 500, 400);
        EXPECT_EQ(form.ClientWidth(), 500 - c.extraWidth) << c.style;
        EXPECT_EQ(form.ClientHeight(), 400 - c.extraHeight) << c.style;
    }
}

TEST(FormTest, ResizeRaisesOnResizeOncePerChangeOfSize) {
    auto form = MakeForm(100, 60);
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };
    form->SetClientSize(120, 60);
    form->SetClientSize(120, 60);
    form->SetBounds(10, 10, form->Width(), form->Height());
    EXPECT_EQ(resizes, 1) << "moving is no resize";
    form->Show();
    form->SetWidth(form->Width() + 1);
    EXPECT_EQ(resizes, 2);
}

TEST(FormTest, TheFormFollowsThePlaceAndStateTheWindowManagerGivesItsWindow) {
    auto form = MakeForm(200, 100);
    std::vector<WPARAM> sizes;
    auto previous = form->WindowProc();
    form->SetWindowProc([&sizes, previous](TMessage& message) {
        if (message.Msg == WM_SIZE) sizes.push_back(message.WParam);
        previous(message);
    });
    form->Show();
    QWidget* window = HostWidget(*form)->window();
    // Moved and resized by the window manager: the form takes the place of the window's client
    // area, and the window stays where it was put.
    const QRect placed(150, 120, 300, 200);
    window->setGeometry(placed);
    test::RunPendingEvents();
    EXPECT_EQ(window->geometry(), placed);
    EXPECT_EQ(form->ClientOrigin(), (TPoint{150, 120}));
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    sizes.clear();
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(form->WindowState(), wsMinimized);
    window->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_RESTORED}));
    // The program's wish goes to the window manager.
    form->SetWindowState(wsMaximized);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

// Restore brings a minimized form back as it was before, whether the program or the window
// manager put it in that state and minimized it; a form that is not minimized stays as it is.
TEST(FormTest, RestoreReturnsAMinimizedFormToItsStateBefore) {
    struct TCase {
        TWindowState before;
        bool byProgram;
    };
    for (const TCase& c : {TCase{wsMaximized, false}, TCase{wsMaximized, true},
                           TCase{wsNormal, false}, TCase{wsNormal, true}}) {
        SCOPED_TRACE(std::string(c.before == wsMaximized ? "maximized" : "normal") +
                     (c.byProgram ? " by the program" : " by the window manager"));
        auto form = MakeForm(200, 100);
        form->Show();
        QWidget* window = HostWidget(*form)->window();
        const Qt::WindowStates native =
            c.before == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
        if (c.byProgram) {
            form->SetWindowState(c.before);
            form->SetWindowState(wsMinimized);
        } else {
            window->setWindowState(native);
            window->setWindowState(Qt::WindowMinimized);
        }
        ASSERT_EQ(form->WindowState(), wsMinimized);
        form->Restore();
        EXPECT_EQ(form->WindowState(), c.before);
        EXPECT_EQ(window->windowState(), native);
        form->Restore();
        EXPECT_EQ(form->WindowState(), c.before);
    }
}

TEST(FormTest, ADialogIsNeitherMinimizedNorMaximized) {
    auto form = MakeForm(200, 100);
    form->Show();
    QWidget* window = HostWidget(*form)->window();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    form->SetBorderStyle(bsDialog);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(FormTest, ScreenCenterPlacesTheFormInTheMiddleAtItsFirstShow) {
    auto form = MakeForm(100, 60);
    form->SetPosition(poScreenCenter);
    form->Show();
    const TPoint screenCorner = {form->Left() * 2 + form->Width(),
                                 form->Top() * 2 + form->Height()};
    form->Hide();
    form->SetBounds(0, 0, form->Width(), form->Height());
    form->Show();
    EXPECT_EQ(form->Left(), 0) << "only the first show places it";
    EXPECT_GT(screenCorner.X, form->Width());
    EXPECT_GT(screenCorner.Y, form->Height());
}

std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) +
           "x" + std::to_string(r.Height());
}

TEST(FormTest, AtItsFirstShowAFormComesOntoTheWorkAreaAtTheSizeThatFits) {
    // The headless screen: one monitor, all of it work area.
    ASSERT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 800, 800));
    struct Case {
        const char* name;
        TPosition position;
        TRect made;
        TRect shown;
    };
    // clang-format off
    const Case cases[] = {
        {"centred, fitting", poScreenCenter, Bounds(0, 0, 300, 200), Bounds(250, 300, 300, 200)},
        {"centred, too wide and too tall", poScreenCenter, Bounds(0, 0, 1118, 900),
         Bounds(0, 0, 800, 800)},
        {"centred, too tall", poScreenCenter, Bounds(0, 0, 400, 1000), Bounds(200, 0, 400, 800)},
        {"desktop centred, too wide", poDesktopCenter, Bounds(0, 0, 900, 300),
         Bounds(0, 250, 800, 300)},
        {"designed, on the work area", poDesigned, Bounds(100, 120, 300, 200),
         Bounds(100, 120, 300, 200)},
        {"designed, over the far edges", poDesigned, Bounds(700, 650, 300, 200),
         Bounds(500, 600, 300, 200)},
        {"designed, over the near edges", poDesigned, Bounds(-50, -30, 300, 200),
         Bounds(0, 0, 300, 200)},
        {"designed, too large", poDesigned, Bounds(40, 60, 1000, 900), Bounds(0, 0, 800, 800)},
    };
    // clang-format on
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetPosition(c.position);
        form.SetBounds(c.made.Left, c.made.Top, c.made.Width(), c.made.Height());
        form.AfterConstruction();
        form.Show();
        EXPECT_EQ(Text(form.BoundsRect()), Text(c.shown)) << c.name;
    }
}

TEST(FormTest, EveryLaterShowBringsTheFormOntoTheWorkAreaWhereItWas) {
    // While hidden a form may take another size and place (a viewer takes back the size it was
    // made with when it closes): its next show fits it again, without centring it again.
    struct Case {
        const char* name;
        TRect hidden;
        TRect shown;
    };
    // clang-format off
    const Case cases[] = {
        {"on the work area", Bounds(10, 20, 300, 200), Bounds(10, 20, 300, 200)},
        {"taller than the work area", Bounds(100, 0, 400, 1000), Bounds(100, 0, 400, 800)},
        {"larger, over the near edges", Bounds(-40, -20, 900, 1000), Bounds(0, 0, 800, 800)},
        {"over the far edges", Bounds(700, 650, 300, 200), Bounds(500, 600, 300, 200)},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto form = MakeForm(300, 200);
        form->SetPosition(poScreenCenter);
        form->Show();
        form->Hide();
        form->SetBounds(c.hidden.Left, c.hidden.Top, c.hidden.Width(), c.hidden.Height());
        form->Show();
        EXPECT_EQ(Text(form->BoundsRect()), Text(c.shown)) << c.name;
    }
}

TEST(FormTest, AFormMadeSmallerToFitTheWorkAreaScrollsToWhatNoLongerShows) {
    auto form = MakeForm(1000, 900);
    auto* corner = Place(new TProbeControl(form.get()), form.get(), 950, 850, 50, 50);
    form->SetPosition(poScreenCenter);
    form->Show();
    ASSERT_EQ(form->BoundsRect(), Rect(0, 0, 800, 800));
    ASSERT_TRUE(form->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
    // At the bars' far ends the form's far corner shows in the client area's corner.
    form->HorzScrollBar()->SetPosition(form->HorzScrollBar()->Range());
    form->VertScrollBar()->SetPosition(form->VertScrollBar()->Range());
    EXPECT_EQ(corner->Left() + corner->Width(), form->ClientWidth());
    EXPECT_EQ(corner->Top() + corner->Height(), form->ClientHeight());
}

TEST(FormTest, CloseAsksCloseQueryThenOnCloseAndFollowsTheAction) {
    TEventLog log;
    auto form = MakeForm(100, 60);
    bool canClose = false;
    TCloseAction answer = caNone;
    form->OnCloseQuery = [&](TObject*, bool& can) {
        log.push_back("query");
        can = canClose;
    };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        log.push_back(action == caHide ? "close hide" : "close");
        action = answer;
    };
    form->Show();
    form->Close();
    EXPECT_EQ(log, (TEventLog{"query"}));
    EXPECT_TRUE(form->Visible());

    canClose = true;
    log.clear();
    form->Close();
    EXPECT_EQ(log, (TEventLog{"query", "close hide"}));
    EXPECT_TRUE(form->Visible()) << "caNone keeps it";

    answer = caMinimize;
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->WindowState(), wsMinimized);

    answer = caHide;
    form->Close();
    EXPECT_FALSE(form->Visible());

    // caFree frees the form once the loop runs again.
    auto* released = MakeForm(50, 50).release();
    bool destroyed = false;
    released->OnDestroy = [&](TObject*) { destroyed = true; };
    released->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    released->Show();
    released->Close();
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(test::RunLoopUntil([&] { return destroyed; }));
}

TEST(FormTest, ModalResultOnAFormThatIsNotModalOnlyKeepsTheValue) {
    TEventLog log;
    auto form = MakeForm(100, 60);
    LogForm(*form, "f", log);
    form->Show();
    log.clear();
    form->SetModalResult(mrOk);
    test::RunPendingEvents();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(form->ModalResult(), mrOk);
    form->Hide();

    // Shown modal later, it starts afresh and waits for a result of its own.
    int turns = 0;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.SetOnTimer([&](TObject*) {
        if (++turns == 3) form->SetModalResult(mrNo);
    });
    EXPECT_EQ(form->ShowModal(), mrNo);
    EXPECT_EQ(turns, 3);
}

TEST(FormTest, ModalLoopKeepsTimersAndMessagesRunning) {
    TManualClock clock;
    TEventLog log;
    auto owner = MakeForm(100, 60);
    owner->Show();
    auto dialog = MakeForm(80, 40);
    LogForm(*dialog, "dialog", log);

    constexpr unsigned WM_LINK = WM_USER + 3;
    int messages = 0;
    owner->SetWindowProc([&, original = owner->WindowProc()](TMessage& m) {
        if (m.Msg == WM_LINK) {
            ++messages;
            return;
        }
        original(m);
    });
    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        PostMessage(owner->Handle(), WM_LINK, 0, 0);
        if (ticks == 3) dialog->SetModalResult(mrOk);
    });
    dialog->OnShow = [&](TObject*) {
        log.push_back("dialog:show");
        for (int i = 0; i < 3; ++i) {
            PostToMainThread([&clock] { clock.Advance(std::chrono::milliseconds(100)); });
        }
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(ticks, 3);
    ASSERT_TRUE(test::RunLoopUntil([&] { return messages == 3; }));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(ActiveForm(), owner.get()) << "the form active before is active again";
    EXPECT_EQ(log, (TEventLog{"dialog:show", "dialog:activate", "dialog:close", "dialog:deactivate",
                              "dialog:hide"}));
}

TEST(FormTest, CloseOfAModalFormEndsItsLoopWithCancelUnlessOnCloseRefuses) {
    auto dialog = MakeForm(80, 40);
    int closes = 0;
    dialog->OnClose = [&](TObject*, TCloseAction& action) {
        if (++closes == 1) action = caNone;
    };
    dialog->OnShow = [&](TObject*) {
        PostToMainThread([&] { dialog->Close(); });
        PostToMainThread([&] { dialog->Close(); });
    };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 2);
    dialog->OnShow = nullptr;
    EXPECT_THROW(
        {
            dialog->Show();
            dialog->ShowModal();
        },
        EInvalidOperation);
}

TEST(FormTest, AModelessFormShownOverAModalOneTakesInputTheOthersDoNot) {
    auto main = MakeForm(200, 100);
    auto* mainButton = Place(new TProbeControl(main.get()), main.get(), 0, 0, 50, 50);
    int mainClicks = 0;
    mainButton->OnClick = [&](TObject*) { ++mainClicks; };
    main->Show();

    auto modal = MakeForm(100, 50);
    auto modeless = MakeForm(150, 60);
    auto* edit = Place(new TProbeControl(modeless.get()), modeless.get(), 5, 5, 100, 20);
    edit->SetTabStop(true);
    std::u16string typed;
    edit->OnKeyPress = [&](TObject*, char16_t& ch) { typed.push_back(ch); };

    modal->OnShow = [&](TObject*) {
        PostToMainThread([&] {
            modeless->Show();
            test::Type(*modeless, "abc");
            test::Click(*mainButton, 10, 10);
            modal->SetModalResult(mrOk);
        });
    };
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(typed, u"abc");
    EXPECT_EQ(mainClicks, 0) << "the form under the modal one takes no input";
    test::Click(*mainButton, 10, 10);
    EXPECT_EQ(mainClicks, 1) << "and takes it again once the modal form is gone";
}

// ---- the window a form's window belongs to

// The native window of a form's frame; null while it has none.
QWindow* NativeWindowOf(const TCustomForm& form) {
    QWidget* host = HostWidget(form);
    return host != nullptr ? host->window()->windowHandle() : nullptr;
}

// The window a form's window is transient for (the window manager keeps it above that one).
QWindow* OwnerWindowOf(const TCustomForm& form) {
    QWindow* native = NativeWindowOf(form);
    return native != nullptr ? native->transientParent() : nullptr;
}

// A form made the main form for the test's time.
class TMainFormScope {
public:
    explicit TMainFormScope(TCustomForm* form) { SetMainForm(form); }
    ~TMainFormScope() { SetMainForm(nullptr); }
    TMainFormScope(const TMainFormScope&) = delete;
    TMainFormScope& operator=(const TMainFormScope&) = delete;
};

// The owner a form's window has while it shows, Show'n or ShowModal'd.
QWindow* OwnerWhileShown(TCustomForm& form, bool modal) {
    QWindow* owner = nullptr;
    if (!modal) {
        form.Show();
        owner = OwnerWindowOf(form);
        form.Hide();
        return owner;
    }
    form.OnShow = [&](TObject*) {
        PostToMainThread([&] {
            owner = OwnerWindowOf(form);
            form.SetModalResult(mrOk);
        });
    };
    form.ShowModal();
    form.OnShow = nullptr;
    return owner;
}

// A dialog or a tool window, shown either way, and a modal form belong to the form they are
// shown over, the active one: the window manager keeps them above its window. Left to the
// toolkit, a dialog would belong to a hidden window of the toolkit's own. An ordinary window
// shown with Show, and the main form, stand on their own.
TEST(FormTest, ADialogOrAModalFormBelongsToTheFormItIsShownOver) {
    auto main = MakeForm(400, 300);
    const TMainFormScope scope(main.get());
    main->Show();
    ASSERT_EQ(ActiveForm(), main.get());
    EXPECT_EQ(OwnerWindowOf(*main), nullptr);

    struct TCase {
        const char* name;
        TFormBorderStyle style;
        bool modal;
        bool owned;
    };
    const TCase cases[] = {
        {"dialog", bsDialog, false, true},
        {"tool window", bsToolWindow, false, true},
        {"sizeable tool window", bsSizeToolWin, false, true},
        {"modal dialog", bsDialog, true, true},
        {"modal ordinary window", bsSingle, true, true},
        {"ordinary window", bsSizeable, false, false},
        {"window without a frame", bsNone, false, false},
    };
    for (const TCase& c : cases) {
        auto form = MakeForm(100, 50);
        form->SetBorderStyle(c.style);
        EXPECT_EQ(OwnerWhileShown(*form, c.modal), c.owned ? NativeWindowOf(*main) : nullptr)
            << c.name;
    }

    // Shown again without blocking, a dialog shown modally before is barred by nothing.
    auto dialog = MakeForm(100, 50);
    dialog->SetBorderStyle(bsDialog);
    OwnerWhileShown(*dialog, true);
    dialog->Show();
    EXPECT_EQ(OwnerWindowOf(*dialog), NativeWindowOf(*main));
    EXPECT_EQ(HostWidget(*dialog)->window()->windowModality(), Qt::NonModal);
}

// The preset Name box's case: a dialog shown without blocking from a modal one belongs to the
// modal one, which the window manager would otherwise keep above it.
TEST(FormTest, ADialogShownFromAModalOneBelongsToTheModalOne) {
    auto main = MakeForm(400, 300);
    const TMainFormScope scope(main.get());
    main->Show();
    auto modal = MakeForm(200, 150);
    modal->SetBorderStyle(bsDialog);
    auto dialog = MakeForm(100, 50);
    dialog->SetBorderStyle(bsDialog);
    QWindow* owner = nullptr;
    QWindow* modalOwner = nullptr;
    modal->OnShow = [&](TObject*) {
        PostToMainThread([&] {
            dialog->Show();
            owner = OwnerWindowOf(*dialog);
            modalOwner = OwnerWindowOf(*modal);
            dialog->Hide();
            modal->SetModalResult(mrOk);
        });
    };
    modal->ShowModal();
    EXPECT_EQ(owner, NativeWindowOf(*modal));
    EXPECT_EQ(modalOwner, NativeWindowOf(*main));
}

// A message box or common dialog that names no owner goes over the program's active window, or,
// while another program's window is active, over the form a dialog would go over: never over
// none, which would leave it under the program's windows.
TEST(FormTest, ADialogThatNamesNoOwnerGoesOverTheActiveFormWhenAnotherProgramIsActive) {
    auto main = MakeForm(400, 300);
    const TMainFormScope scope(main.get());
    main->Show();
    QWindow elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    elsewhere.requestActivate();
    ASSERT_TRUE(test::RunLoopUntil([&] { return QGuiApplication::focusWindow() == &elsewhere; }));
    EXPECT_EQ(DialogParent(HWND{}), HostWidget(*main)->window());
}

}  // namespace
}  // namespace dsp
