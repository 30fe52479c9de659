// The guard against dialogs that would hold a test: what comes up unasked while a test waits
// fails it at once, by name and text, and neither the dialog nor the wait holds the test; what a
// test expects or shows itself passes; a dialog nobody ends is ended after the limit.

#include "tests/support/DialogGuard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/Form.h"
#include "framework/controls/Label.h"
#include "framework/desktop/MessageBox.h"
#include "framework/runtime/MainThread.h"
#include "framework/runtime/Timer.h"
#include "tests/support/RunLoop.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The failures a piece of a test reported, kept from the test itself.
class TFailures {
public:
    explicit TFailures(const std::function<void()>& run) {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results_);
        run();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (int i = 0; i < results_.size(); ++i)
            messages.push_back(results_.GetTestPartResult(i).message());
        return messages;
    }

private:
    ::testing::TestPartResultArray results_;
};

// A dialog of the program's kind: a form with a message in a label.
struct TMessageForm {
    TMessageForm() {
        form->SetName("fmInformation");
        form->SetCaption("Information");
        form->AfterConstruction();
        auto* label = new TLabel(form.get());
        label->SetName("lbMessage");
        label->SetParent(form.get());
        label->SetCaption("Link Broken");
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

// A long limit: a wait that ends is ended by the guard, not by its limit.
constexpr auto kLongWait = 60s;

TEST(DialogGuard, AFormShownModallyWhileTheTestWaitsFailsItAtOnceByNameAndTextAndEndsTheWait) {
    TMessageForm dialog;
    TModalResult result = mrNone;
    bool waited = true;
    Clock::duration took{};
    const TFailures failures([&] {
        PostToMainThread([&] { result = dialog.form->ShowModal(); });
        const auto start = Clock::now();
        waited = RunLoopUntil([] { return false; }, kLongWait);
        took = Clock::now() - start;
    });
    ASSERT_EQ(failures.Messages().size(), 1u);
    const std::string message = failures.Messages()[0];
    for (const char* part : {"fmInformation", "\"Information\"", "lbMessage \"Link Broken\""})
        EXPECT_NE(message.find(part), std::string::npos) << part << " is not in: " << message;
    EXPECT_FALSE(waited);
    EXPECT_LT(took, kLongWait / 2) << "the wait ran until its limit";
    // The dialog's loop ended as its close button ends it, and the test's later waits end at once.
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(dialog.form->Visible());
    const auto later = Clock::now();
    EXPECT_FALSE(RunLoopUntil([] { return false; }, kLongWait));
    EXPECT_LT(Clock::now() - later, kLongWait / 2) << "a later wait ran until its limit";
}

TEST(DialogGuard, AMessageBoxShownWhileTheTestWaitsFailsItAtOnceAndIsAnsweredAsClosed) {
    TModalResult answer = mrNone;
    bool waited = true;
    const TFailures failures([&] {
        PostToMainThread([&] {
            answer = MessageDlg("The file could not be saved", mtError, {mbRetry, mbCancel});
        });
        waited = RunLoopUntil([] { return false; }, kLongWait);
    });
    ASSERT_EQ(failures.Messages().size(), 1u);
    EXPECT_NE(failures.Messages()[0].find("The file could not be saved"), std::string::npos)
        << failures.Messages()[0];
    EXPECT_FALSE(waited);
    EXPECT_EQ(answer, mrCancel);
}

// Dialogs the test declared, or shows itself outside its waits, are the test's own to close.
TEST(DialogGuard, ADeclaredFormAndOneTheTestShowsItselfPass) {
    TMessageForm dialog;
    int closes = 0;
    TTimer closer(nullptr);
    closer.SetInterval(1);
    closer.SetOnTimer([&](TObject*) {
        if (!dialog.form->Visible()) return;
        ++closes;
        dialog.form->SetModalResult(mrOk);
    });
    closer.SetEnabled(true);
    const TFailures failures([&] {
        {
            const TExpectedDialogs expected({dialog.form.get()});
            PostToMainThread([&] { dialog.form->ShowModal(); });
            EXPECT_TRUE(RunLoopUntil([&] { return closes == 1 && !dialog.form->Visible(); }));
        }
        EXPECT_EQ(dialog.form->ShowModal(), mrOk);
    });
    EXPECT_EQ(failures.Messages(), std::vector<std::string>{});
    EXPECT_EQ(closes, 2);
}

// Expected while it works on its own, as a scan dialog is while it scans; once it waits for a
// user, nothing looks after it.
TEST(DialogGuard, AnExpectedFormThatGoesOnToWaitForAUserFailsTheTestThenAndIsEnded) {
    TMessageForm dialog;
    bool waitsForAUser = false;
    TTimer work(nullptr);
    work.SetInterval(1);
    work.SetOnTimer([&](TObject*) {
        if (dialog.form->Visible()) waitsForAUser = true;
    });
    work.SetEnabled(true);
    TModalResult result = mrNone;
    bool waited = true;
    Clock::duration took{};
    const TFailures failures([&] {
        const TExpectedDialogs expected(
            [&](const TCustomForm& form) { return &form == dialog.form.get() && !waitsForAUser; });
        PostToMainThread([&] { result = dialog.form->ShowModal(); });
        const auto start = Clock::now();
        waited = RunLoopUntil([] { return false; }, kLongWait);
        took = Clock::now() - start;
    });
    ASSERT_EQ(failures.Messages().size(), 1u);
    EXPECT_NE(failures.Messages()[0].find("lbMessage \"Link Broken\""), std::string::npos)
        << failures.Messages()[0];
    EXPECT_FALSE(waited);
    EXPECT_LT(took, kLongWait / 2) << "the dialog held the wait until a limit";
    EXPECT_EQ(result, mrCancel);
}

TEST(DialogGuard, ADialogStillUpAfterTheLimitFailsTheTestAndIsEnded) {
    const auto limit = SetModalLoopLimit(100ms);
    TMessageForm dialog;
    TModalResult result = mrNone;
    const TFailures failures([&] { result = dialog.form->ShowModal(); });
    SetModalLoopLimit(limit);
    ASSERT_EQ(failures.Messages().size(), 1u);
    EXPECT_NE(failures.Messages()[0].find("lbMessage \"Link Broken\""), std::string::npos)
        << failures.Messages()[0];
    EXPECT_EQ(result, mrCancel);
}

}  // namespace
}  // namespace dsp::test
