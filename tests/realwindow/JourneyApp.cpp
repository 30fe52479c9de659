/*
 * Instruments an application built on the framework so that a test driving it in a real X11 window
 * can follow it from standard output, one line per event. Run sets the platform and font
 * environment, installs two filters, calls the build callback, then runs the event loop between
 * the "ready" and "exit" lines. Watch records a form and chains logging steps before its handlers
 * and window procedure. The native filter answers the test's client messages on the main thread:
 * sync and places requests after a display round trip, work requests through the callback set by
 * OnWork. The key filter logs where key presses land.
 */
#include "tests/realwindow/JourneyApp.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/controls/Button.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Edit.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Memo.h"
#include "framework/controls/PageControl.h"
#include "framework/controls/SpeedButton.h"
#include "framework/controls/TreeView.h"
#include "framework/controls/UpDown.h"
#include "framework/controls/ValueListEditor.h"
#include "framework/graphics/FontSet.h"
#include "framework/runtime/Application.h"
#include "framework/runtime/MainThread.h"

#include <xcb/xcb.h>

namespace dsp::journey {

namespace {

std::string Number(int value) { return std::to_string(value); }

// Chains a logging step before the handler a control already has.
template <typename Event, typename Step>
void Before(Event& event, Step step) {
    // The old handler is copied by value before the assignment, so the new lambda keeps calling
    // it; capturing the event by reference instead would make the lambda call itself.
    Event previous = event;
    event = [previous, step](auto&&... args) {
        // The log step runs first, so its line precedes anything the existing handler logs; an
        // empty previous handler is skipped.
        step(args...);
        if (previous) previous(args...);
    };
}

// The forms Watch was given, to log the places of their controls when asked.
std::vector<TCustomForm*>& WatchedForms() {
    // The pointers are not owned and are never removed, so a form destroyed after Watch stays
    // listed; LogAllPlaces checks each one against the live forms before use.
    static std::vector<TCustomForm*> forms;
    return forms;
}

// Positions are relative to the form's client origin, with Y moved down by the menu bar's height:
// a control at screen Y 130 on a form whose client origin is at Y 100 under a 20-pixel menu bar
// logs 50.
void LogPlaces(TCustomForm& form, TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (!control->Name().empty() && control->Showing()) {
            const TPoint origin = form.ClientOrigin();
            const TPoint at = control->ClientToScreen({0, 0});
            Log("place " + form.Name() + " " + control->Name() + " " + Number(at.X - origin.X) +
                " " + Number(at.Y - origin.Y + form.MenuBarHeight()) + " " +
                Number(control->Width()) + " " + Number(control->Height()));
        }
        // Unnamed or hidden windowed controls are still searched, so their named, showing children
        // are logged.
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) LogPlaces(form, *windowed);
    }
}

void WatchControl(TControl& control) {
    // The name is read once here, so log lines keep the name the control had when it was watched.
    const std::string name = control.Name();
    auto log = [name](const std::string& what) { Log(name + " " + what); };
    if (auto* windowed = dynamic_cast<TWinControl*>(&control)) {
        Before(windowed->OnEnter, [log](TObject*) { log("OnEnter"); });
        Before(windowed->OnExit, [log](TObject*) { log("OnExit"); });
    }
    // Only one OnClick step is chained per control: the first matching kind in this chain wins,
    // and any other control gets a plain "OnClick".
    if (auto* check = dynamic_cast<TCustomCheckBox*>(&control)) {
        Before(control.OnClick, [log, check](TObject*) {
            log(std::string("OnClick ") + (check->Checked() ? "checked" : "unchecked"));
        });
    } else if (auto* list = dynamic_cast<TCustomListBox*>(&control)) {
        Before(control.OnClick,
               [log, list](TObject*) { log("OnClick " + Number(list->ItemIndex())); });
    } else if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) {
        Before(control.OnClick, [log, speed](TObject*) {
            log(std::string("OnClick ") + (speed->Down() ? "down" : "up"));
        });
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&control)) {
        auto item = [combo] { return Number(combo->ItemIndex()) + " " + combo->Text(); };
        Before(control.OnClick, [log, item](TObject*) { log("OnClick " + item()); });
        Before(combo->OnChange, [log, item](TObject*) { log("OnChange " + item()); });
        Before(combo->OnSelect, [log, item](TObject*) { log("OnSelect " + item()); });
        Before(combo->OnDropDown, [log](TObject*) { log("OnDropDown"); });
        Before(combo->OnCloseUp, [log](TObject*) { log("OnCloseUp"); });
    } else if (auto* updown = dynamic_cast<TCustomUpDown*>(&control)) {
        // The up-down logs through its own OnClick, which also carries which button was pressed,
        // with the position as read when the event fires.
        Before(updown->OnClick, [log, updown](TObject*, TUDBtnType button) {
            log(std::string("OnClick ") + (button == btNext ? "next " : "prev ") +
                Number(updown->Position()));
        });
    } else {
        Before(control.OnClick, [log](TObject*) { log("OnClick"); });
    }
    // A second, separate chain, so one control can get both a click step and a change step.
    if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
        Before(edit->OnChange, [log, edit](TObject*) { log("OnChange " + edit->Text()); });
    } else if (auto* memo = dynamic_cast<TCustomMemo*>(&control)) {
        Before(memo->OnChange, [log, memo](TObject*) { log("OnChange " + memo->Text()); });
    } else if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
        Before(pages->OnChange,
               [log, pages](TObject*) { log("OnChange " + Number(pages->ActivePageIndex())); });
    } else if (auto* tree = dynamic_cast<TCustomTreeView*>(&control)) {
        Before(tree->OnChange, [log](TObject*, TTreeNode* node) {
            log("OnChange " + (node != nullptr ? node->Text() : std::string("none")));
        });
    } else if (auto* grid = dynamic_cast<TValueListEditor*>(&control)) {
        // The bool that lets a cell be selected is left untouched, so logging never vetoes a
        // selection.
        Before(grid->OnSelectCell, [log](TObject*, int col, int row, bool&) {
            log("OnSelectCell " + Number(col) + " " + Number(row));
        });
    }
}

// Where the buttons of the toolkit's dialog that runs modally now (a file dialog, a message box)
// are in its window, with their texts as they show (without the mnemonics' marks).
void LogToolkitDialogButtons() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Nothing is logged when no modal widget runs or it is not a QDialog.
    if (dialog == nullptr) return;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        // Coordinates count from the dialog's own top-left corner.
        const QPoint at = button->mapTo(dialog, QPoint(0, 0));
        Log("button " + Number(at.x()) + " " + Number(at.y()) + " " + Number(button->width()) +
            " " + Number(button->height()) + " " + button->text().remove('&').toStdString());
    }
}

// Logs where the controls of every watched form that shows are.
void LogAllPlaces() {
    for (TCustomForm* form : WatchedForms()) {
        bool alive = false;
        // A linear scan over the application's forms keeps a destroyed form's pointer from being
        // used.
        for (int i = 0; i < FormCount(); ++i) alive = alive || Forms(i) == form;
        if (!alive || !form->Showing()) continue;
        Log("client " + form->Name() + " " + Number(form->ClientWidth()) + " " +
            Number(form->ClientHeight()));
        LogPlaces(*form, *form);
    }
    // The toolkit dialog's buttons are logged even when no watched form shows.
    LogToolkitDialogButtons();
}

void WatchControls(TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        // Unnamed controls get no logging steps, but their children are still searched.
        if (!control->Name().empty()) WatchControl(*control);
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) WatchControls(*windowed);
    }
}

std::function<void(int)>& Work() {
    // Empty until OnWork is called; a work request then only logs its line.
    static std::function<void(int)> work;
    return work;
}

// A window as a key line names it: its title, "(hidden)" after a hidden one's; "none".
std::string WindowText(const QWindow* window) {
    if (window == nullptr) return "none";
    std::string name = "\"" + window->title().toStdString() + "\"";
    if (!window->isVisible()) name += " (hidden)";
    return name;
}

// Where the toolkit delivered a key press, and its focus window then: the menu bar's keyboard
// mode (F10) needs the key to reach its window as the active window's.
class TKeyDelivery : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only spontaneous presses, those coming from the window system, sent to windows are
        // logged; returning false lets every event go on to its target.
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWindowType()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            Log("key " + Number(static_cast<int>(key->nativeScanCode())) + " to " +
                WindowText(static_cast<const QWindow*>(watched)) + ", toolkit focus " +
                WindowText(QGuiApplication::focusWindow()));
        }
        return false;
    }
};

// Answers the test's requests, client messages with a number: a sync request with "sync N", a
// places request with the places of the controls and "places N". The answer goes out after the
// message has been taken, once what the toolkit made of everything that came before it has been
// handled, and after the display has handled every request this program sent meanwhile. A work
// request logs "work N" and runs the program's work N.
class TTestRequests : public QAbstractNativeEventFilter {
public:
    TTestRequests() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 != nullptr ? x11->connection() : nullptr;
        // Without an X11 connection the atoms stay 0 and nativeEventFilter ignores every event.
        if (connection_ == nullptr) return;
        sync_ = Atom("_DSP_JOURNEY_SYNC");
        places_ = Atom("_DSP_JOURNEY_PLACES");
        work_ = Atom("_DSP_JOURNEY_WORK");
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || connection_ == nullptr) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit of response_type marks events sent by another client, so masking it lets
        // synthetic key presses and client messages match.
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
            LogKeyPress(*static_cast<const xcb_key_press_event_t*>(message));
            return false;
        }
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // The first data word is echoed in the answer so the test can match each answer to its
        // request.
        const auto number = static_cast<int>(client->data.data32[0]);
        if (client->type == work_) {
            // Posted rather than run inside the filter, so the work runs on the main thread after
            // the events already queued.
            PostToMainThread([number] {
                Log("work " + Number(number));
                if (Work()) Work()(number);
            });
            // Returning true keeps the toolkit from handling the request message itself.
            return true;
        }
        if (client->type != sync_ && client->type != places_) return false;
        const bool places = client->type == places_;
        xcb_connection_t* connection = connection_;
        PostToMainThread([connection, number, places] {
            // A request with a reply: the display has handled everything sent before it.
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            if (places) LogAllPlaces();
            // The answer line comes last, so a test waiting for "places N" finds every place line
            // before it.
            Log((places ? "places " : "sync ") + Number(number));
        });
        return true;
    }

private:
    // The window the display sent a key press to, for a journey whose keys did nothing.
    static void LogKeyPress(const xcb_key_press_event_t& key) {
        const QWindow* in = nullptr;
        for (const QWindow* window : QGuiApplication::allWindows()) {
            // Windows without a platform window are skipped because winId would create one; if
            // several match, the last one is named.
            if (window->handle() != nullptr && window->winId() == key.event) in = window;
        }
        Log("display key " + Number(key.detail) + " in " + WindowText(in));
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        // 0 stands for failure; the constructor stores it like any other atom.
        if (reply == nullptr) return 0;
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t sync_ = 0;
    xcb_atom_t places_ = 0;
    xcb_atom_t work_ = 0;
};

}  // namespace

// Replaces any earlier callback; the callback runs on the main thread with the request's number.
void OnWork(std::function<void(int number)> work) { Work() = std::move(work); }

void Log(const std::string& line) {
    // One event, one line: line breaks in texts are written as \n and \r.
    std::string escaped;
    for (char c : line) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += c;
        }
    }
    std::fwrite(escaped.data(), 1, escaped.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after every line, so the reading process sees it at once and nothing is lost when
    // the program aborts.
    std::fflush(stdout);
}

void Watch(TCustomForm& form) {
    const std::string name = form.Name();
    WatchedForms().push_back(&form);
    // The form line comes before any line of its controls or handlers.
    Log("form " + name + " " + form.Caption());
    auto log = [name](const std::string& what) { Log(name + " " + what); };
    WatchControls(form);
    TCustomForm* f = &form;
    Before(form.OnShow, [log](TObject*) { log("OnShow"); });
    Before(form.OnHide, [log](TObject*) { log("OnHide"); });
    Before(form.OnActivate, [log](TObject*) { log("OnActivate"); });
    Before(form.OnDeactivate, [log](TObject*) { log("OnDeactivate"); });
    Before(form.OnResize, [log, f](TObject*) {
        log("OnResize " + Number(f->ClientWidth()) + " " + Number(f->ClientHeight()));
    });
    Before(form.OnCloseQuery, [log](TObject*, bool&) { log("OnCloseQuery"); });
    Before(form.OnClose, [log](TObject*, TCloseAction&) { log("OnClose"); });
    // The bounds after every change, the window manager's included.
    auto previous = form.WindowProc();
    // Shared so the copied window procedure can update the last bounds and state across calls.
    auto last = std::make_shared<TRect>(form.BoundsRect());
    log("bounds " + Number(last->Left) + " " + Number(last->Top) + " " + Number(last->Width()) +
        " " + Number(last->Height()));
    auto state = std::make_shared<TWindowState>(form.WindowState());
    form.SetWindowProc([previous, f, log, last, state](TMessage& message) {
        // The previous procedure runs first, so state and bounds are read after the form has
        // handled the message.
        previous(message);
        // A state line only when WM_SIZE finds the state changed from the last one logged.
        if (message.Msg == WM_SIZE && f->WindowState() != *state) {
            *state = f->WindowState();
            log(std::string("state ") + (*state == wsMinimized   ? "minimized"
                                         : *state == wsMaximized ? "maximized"
                                                                 : "normal"));
        }
        if (message.Msg != WM_WINDOWPOSCHANGED) return;
        const TRect now = f->BoundsRect();
        // Unchanged bounds log nothing, so repeated WM_WINDOWPOSCHANGED messages make no duplicate
        // lines.
        if (now == *last) return;
        *last = now;
        log("bounds " + Number(now.Left) + " " + Number(now.Top) + " " + Number(now.Width()) + " " +
            Number(now.Height()));
    });
}

namespace {
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}
}  // namespace

bool HasArgument(const std::string& argument) {
    const std::vector<std::string>& all = Arguments();
    return std::find(all.begin(), all.end(), argument) != all.end();
}

int Run(int argc, char** argv, const std::function<void()>& build) {
    // The program's own name is left out of the arguments.
    Arguments().assign(argv + 1, argv + argc);
    // The last argument 0 keeps any value already set in the environment.
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("QT_FONT_DPI", "96", 0);
    PinFontSet();
    TApplication application;
    application.Initialize();
    // An exception that escapes a handler is a fault of the journey: it ends the program.
    application.OnException = [](TObject*, const Exception& e) {
        Log(std::string("exception ") + e.what());
        std::fflush(stdout);
        // Aborting ends the run at once, after the exception line has been flushed.
        std::abort();
    };
    TTestRequests requests;
    // Both filters are installed before build, so requests and keys during building are already
    // handled; both live on this stack frame until Run returns.
    QCoreApplication::instance()->installNativeEventFilter(&requests);
    TKeyDelivery delivery;
    QCoreApplication::instance()->installEventFilter(&delivery);
    try {
        build();
    } catch (const std::exception& e) {
        Log(std::string("exception ") + e.what());
        // A failing build ends Run with 1, without running the event loop or logging "ready".
        return 1;
    }
    // Posted, so "ready" appears only once the event loop runs and reaches it.
    PostToMainThread([] { Log("ready"); });
    RunApplication();
    // Removed before the filter object goes out of scope at the end of Run.
    QCoreApplication::instance()->removeNativeEventFilter(&requests);
    Log("exit");
    return 0;
}

}  // namespace dsp::journey
