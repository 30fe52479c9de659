#include "tests/support/DialogGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/controls/Form.h"
#include "framework/controls/Label.h"
#include "framework/desktop/DialogService.h"
#include "tests/support/RunLoop.h"

namespace dsp::test {

namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds modalLoopLimit = 90s;

struct TExpectation {
    const TExpectedDialogs* owner;
    std::function<bool(const TCustomForm&)> expects;
};

std::vector<TExpectation>& Expectations() {
    static auto* expectations = new std::vector<TExpectation>;
    return *expectations;
}

bool Expected(const TCustomForm& form) {
    // A rule may declare or withdraw others as it runs: ask a copy.
    const std::vector<TExpectation> expectations = Expectations();
    return std::any_of(expectations.begin(), expectations.end(),
                       [&](const TExpectation& e) { return e.expects(form); });
}

void DescribeLabels(const TWinControl& parent, std::string& text) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* control = parent.Controls(i);
        if (const auto* label = dynamic_cast<const TCustomLabel*>(control)) {
            if (!label->Caption().empty())
                text += ", " + label->Name() + " \"" + label->Caption() + "\"";
        } else if (const auto* inner = dynamic_cast<const TWinControl*>(control)) {
            DescribeLabels(*inner, text);
        }
    }
}

long Seconds(std::chrono::milliseconds span) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
}

// Watches every modal loop: fails and ends one that begins unexpected inside a test's wait, and
// any that outlives the limit.
class TModalLoopGuard : public IModalLoopWatch {
public:
    void ModalLoopBegins(TCustomForm& form) override {
        auto loop = std::make_unique<TLoop>();
        loop->form = &form;
        TLoop* raw = loop.get();
        loop->limit.setSingleShot(true);
        QObject::connect(&loop->limit, &QTimer::timeout, [raw, limit = modalLoopLimit] {
            ADD_FAILURE() << "a dialog was still up after " << Seconds(limit)
                          << " s, and is closed now: " << DescribeDialog(*raw->form);
            End(*raw, 0ms);
        });
        loop->limit.start(modalLoopLimit);
        if (InsideTestWait()) {
            if (!Expected(form)) {
                raw->shownAs = DescribeDialog(form);
                ADD_FAILURE() << "a dialog came up while the test waited, and nothing expected it: "
                              << raw->shownAs;
                End(*raw, kSettle);
            } else {
                // Expected for as long as the rule accepts it: a dialog that goes on to wait for
                // a user (a scan that found nothing) is no longer what the fixture looks after.
                QObject::connect(&loop->recheck, &QTimer::timeout, [raw] {
                    if (!InsideTestWait() || Expected(*raw->form)) return;
                    raw->recheck.stop();
                    raw->shownAs = DescribeDialog(*raw->form);
                    ADD_FAILURE() << "a dialog the test expected went on to what nothing expects: "
                                  << raw->shownAs;
                    End(*raw, 0ms);
                });
                loop->recheck.start(kRecheck);
            }
        }
        loops_.push_back(std::move(loop));
    }

    void ModalLoopEnds(TCustomForm& form) override {
        // Loops nest: the last one of this form is the one that ends.
        const auto it = std::find_if(loops_.rbegin(), loops_.rend(),
                                     [&](const auto& loop) { return loop->form == &form; });
        if (it == loops_.rend()) return;
        const TLoop& loop = **it;
        if (!loop.shownAs.empty() && DescribeDialog(form) != loop.shownAs) {
            ADD_FAILURE() << "the dialog that came up unexpected, as it closed: "
                          << DescribeDialog(form);
        }
        loops_.erase(std::next(it).base());
    }

private:
    // A dialog often sets its text just after it shows (from its own timers): an unexpected one is
    // closed after this, so that what it came up to say is known.
    static constexpr auto kSettle = 250ms;
    // How often an expected dialog is asked about again.
    static constexpr auto kRecheck = 20ms;

    struct TLoop {
        TCustomForm* form = nullptr;
        std::string shownAs;  // an unexpected one: as it came up
        QTimer limit;
        QTimer recheck;  // an expected one: whether it still is
        QTimer closer;   // closes the form until its loop ends
    };

    // Ends the waits running now, and after a while the form's loop as its close button would,
    // again until it ends (a form may refuse a close while it is busy).
    static void End(TLoop& loop, std::chrono::milliseconds after) {
        EndRunningWaits();
        if (loop.closer.isActive()) return;
        QObject::connect(&loop.closer, &QTimer::timeout, [&loop] {
            loop.closer.setInterval(5);
            loop.form->Close();
        });
        loop.closer.start(after);
    }

    std::vector<std::unique_ptr<TLoop>> loops_;
};

// The dialog service in force beside the guard.
class TGuardedDialogs : public IDialogService {
public:
    explicit TGuardedDialogs(IDialogService& toolkit) : toolkit_(toolkit) {}

    TFileDialogAnswer RunFileDialog(const TFileDialogRequest& request) override {
        const std::string what = "a file dialog \"" + request.title + "\" for \"" +
                                 request.fileName + "\" in \"" + request.initialDir + "\"";
        if (Unexpected(what)) return {};
        return Forward(what, [&] { return toolkit_.RunFileDialog(request); });
    }
    TColorDialogAnswer RunColorDialog(const TColorDialogRequest& request) override {
        if (Unexpected("a colour dialog")) return {false, request.color, {}};
        return Forward("a colour dialog", [&] { return toolkit_.RunColorDialog(request); });
    }
    TFontDialogAnswer RunFontDialog(const TFontDialogRequest& request) override {
        const std::string what = "a font dialog for \"" + request.font.lfFaceName + "\"";
        if (Unexpected(what)) return {false, request.font, request.color};
        return Forward(what, [&] { return toolkit_.RunFontDialog(request); });
    }
    TPrintDialogAnswer RunPrintDialog(const TPrintDialogRequest& request) override {
        if (Unexpected("a print dialog"))
            return {false, request.printerIndex, request.orientation, request.copies, {}};
        return Forward("a print dialog", [&] { return toolkit_.RunPrintDialog(request); });
    }
    TModalResult RunMessageBox(const TMessageBoxRequest& request) override {
        const std::string what =
            "a message box \"" + request.caption + "\" saying \"" + request.text + "\"";
        if (Unexpected(what)) return ClosedBoxResult(request);
        return Forward(what, [&] { return toolkit_.RunMessageBox(request); });
    }

private:
    static bool Unexpected(const std::string& what) {
        if (!InsideTestWait()) return false;
        ADD_FAILURE() << what << " came up while the test waited, and nothing expected it";
        EndRunningWaits();
        return true;
    }

    // The toolkit's dialog, closed (and the test failed) if it is still up after the limit.
    template <typename Show>
    static std::invoke_result_t<Show> Forward(const std::string& what, Show show) {
        QTimer closer;
        bool overdue = false;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!overdue) {
                overdue = true;
                ADD_FAILURE() << what << " was still up after " << Seconds(modalLoopLimit)
                              << " s, and is closed now";
                EndRunningWaits();
                closer.start(5);
            }
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(modalLoopLimit);
        return show();
    }

    // What closing the box answers: Cancel where it offers one, else its default button.
    static TModalResult ClosedBoxResult(const TMessageBoxRequest& request) {
        if (request.buttons.empty()) return mrOk;
        for (const TMsgDlgBtn button : request.buttons)
            if (button == mbCancel) return mrCancel;
        const int index =
            std::clamp(request.defaultButton, 0, static_cast<int>(request.buttons.size()) - 1);
        return ModalResultOf(request.buttons[static_cast<std::size_t>(index)]);
    }

    IDialogService& toolkit_;
};

}  // namespace

void FailOnUnexpectedDialogs() {
    static TModalLoopGuard loops;
    static TGuardedDialogs dialogs(DialogService());
    SetModalLoopWatch(&loops);
    SetDialogService(&dialogs);
}

std::string DescribeDialog(const TCustomForm& form) {
    // The program's forms are known by their globals' names, which their classes carry.
    std::string text = form.Name().empty() ? form.ClassName() : form.Name();
    text += " \"" + form.Caption() + "\"";
    DescribeLabels(form, text);
    return text;
}

TExpectedDialogs::TExpectedDialogs(std::function<bool(const TCustomForm&)> expects) {
    Expectations().push_back({this, std::move(expects)});
}

TExpectedDialogs::TExpectedDialogs(std::vector<const TCustomForm*> forms)
    : TExpectedDialogs([forms = std::move(forms)](const TCustomForm& form) {
          return std::find(forms.begin(), forms.end(), &form) != forms.end();
      }) {}

TExpectedDialogs::~TExpectedDialogs() {
    auto& expectations = Expectations();
    expectations.erase(std::remove_if(expectations.begin(), expectations.end(),
                                      [this](const TExpectation& e) { return e.owner == this; }),
                       expectations.end());
}

std::chrono::milliseconds SetModalLoopLimit(std::chrono::milliseconds limit) {
    return std::exchange(modalLoopLimit, limit);
}

}  // namespace dsp::test
