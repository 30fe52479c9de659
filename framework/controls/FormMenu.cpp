#include "framework/controls/FormMenu.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include <exception>
#include <memory>

#include "framework/controls/HostInput.h"
#include "framework/controls/MenuQt.h"
#include "framework/controls/StdControlSupport.h"
#include "framework/controls/WindowHost.h"
#include "framework/core/FrameworkAccess.h"
#include "framework/runtime/MainThread.h"

namespace dsp {

namespace {

void ClickGuarded(TMenuItem* item) {
    try {
        if (item->Enabled()) item->Click();
    } catch (...) {
        HandleUnexpectedException(std::current_exception());
    }
}

// The toolkit's style with menu-bar items that fit the classic bar height (kMenuBarHeight).
class TMenuBarStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem) result.setHeight(std::min(result.height(), kMenuBarHeight - 2));
        return result;
    }
    // Alt reaches the bar through the form, as F10 does (TFormMenuBar): the toolkit's own Alt
    // handling would take the key past the form and its controls.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_MenuBarVMargin) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The bar of a form's main menu, with the classic keyboard mode: F10, or Alt pressed and
// released alone, highlights the first title and gives the bar the keys (the form's focused
// control keeps the form's focus meanwhile). Left and Right move along the titles; Down, Up,
// Enter and Space open the highlighted title's menu, or choose a title without items; a letter
// opens the title it begins, or moves to the next such title when several begin with it; Escape,
// F10, Alt or a click elsewhere leave the mode and give the keys back. Escape in an open menu
// closes it and leaves its title highlighted. The titles carry no accelerator marks: a title's
// letter is its first.
class TFormMenuBar : public QMenuBar {
public:
    TFormMenuBar(TCustomForm& form, QWidget* parent)
        : QMenuBar(parent), form_(form), watch_(*this) {}

    // The keyboard asks for the bar: 0 highlights the first title, a letter goes to the title
    // it begins. False when there is nothing to go to.
    bool MenuKey(char16_t letter) {
        if (!isVisible() || Titles().isEmpty()) return false;
        const bool entered = !keyboardMode_;
        if (entered) Enter();
        if (letter == 0 || Letter(QChar(letter))) return true;
        if (entered) Leave();
        return false;
    }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenuBar::initStyleOption(option, action);
        // While a menu is open the toolkit shows its title; otherwise the keyboard's title.
        if (!keyboardMode_ || QApplication::activePopupWidget() != nullptr) return;
        option->state &= ~(QStyle::State_Selected | QStyle::State_Sunken);
        if (action == highlight_) option->state |= QStyle::State_Selected | QStyle::State_Sunken;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!keyboardMode_) {
            QMenuBar::keyPressEvent(event);
            return;
        }
        event->accept();
        switch (event->key()) {
            case Qt::Key_Left: Move(-1); return;
            case Qt::Key_Right: Move(1); return;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space: Open(highlight_); return;
            case Qt::Key_Escape:
            case Qt::Key_Alt:
            case Qt::Key_F10: Leave(); return;
            default: break;
        }
        const QString text = event->text();
        if (text.size() == 1 && text.at(0).isPrint() && !Letter(text.at(0))) MessageBeep();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QMenuBar::focusOutEvent(event);
        // An opening menu takes the keys for a while; the focus going anywhere else ends it.
        if (event->reason() != Qt::PopupFocusReason) EndMode();
    }

private:
    // Watches the application while the bar is in its keyboard mode.
    class TWatch : public QObject {
    public:
        explicit TWatch(TFormMenuBar& bar) : bar_(bar) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            bar_.Watch(watched, event);
            return false;
        }

    private:
        TFormMenuBar& bar_;
    };

    QList<QAction*> Titles() const {
        QList<QAction*> titles;
        for (QAction* action : actions()) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                !action->text().isEmpty()) {
                titles << action;
            }
        }
        return titles;
    }

    void Enter() {
        keyboardMode_ = true;
        qApp->installEventFilter(&watch_);
        setFocus(Qt::MenuBarFocusReason);
        Highlight(Titles().value(0));
    }

    // Ends the mode and gives the keys back to the form's focused control. The bar is its
    // window's focus widget whether or not the toolkit names the window active: left so in a
    // window that is not, it would take every key once the window is active again.
    void Leave() {
        const bool hadKeys = window()->focusWidget() == this;
        EndMode();
        if (!hadKeys) return;
        TWinControl* focused = FocusedWindow();
        if (focused == nullptr || GetParentForm(focused) != &form_) focused = &form_;
        if (QWidget* host = HostWidget(*focused)) host->setFocus(Qt::MenuBarFocusReason);
    }

    void EndMode() {
        if (!keyboardMode_) return;
        keyboardMode_ = false;
        highlight_ = nullptr;
        escaped_ = nullptr;
        qApp->removeEventFilter(&watch_);
        update();
    }

    void Move(int step) {
        const QList<QAction*> titles = Titles();
        if (titles.isEmpty()) return;
        const auto count = static_cast<int>(titles.size());
        const auto at = static_cast<int>(titles.indexOf(highlight_));
        Highlight(titles.at(at < 0 ? 0 : (at + step + count) % count));
    }

    // The title the keyboard is on. The bar draws it lit itself, beside the toolkit's own active
    // title, so it repaints the title it leaves as well: the toolkit knows nothing of it.
    void Highlight(QAction* title) {
        highlight_ = title;
        update();
    }

    // A title's first letter: true when a title begins with it.
    bool Letter(QChar letter) {
        const QList<QAction*> titles = Titles();
        QList<QAction*> matches;
        for (QAction* title : titles) {
            const QString text = QString(title->text()).remove(QLatin1Char('&'));
            if (!text.isEmpty() && text.at(0).toCaseFolded() == letter.toCaseFolded()) {
                matches << title;
            }
        }
        if (matches.isEmpty()) return false;
        if (matches.size() == 1) {
            Highlight(matches.first());
            Open(highlight_);
            return true;
        }
        // Several: the next after the highlighted one, round to the first.
        const auto at = static_cast<int>(titles.indexOf(highlight_));
        QAction* next = matches.first();
        for (QAction* match : matches) {
            if (titles.indexOf(match) > at) {
                next = match;
                break;
            }
        }
        Highlight(next);
        return true;
    }

    void Open(QAction* title) {
        if (title == nullptr || !title->isEnabled()) return;
        QMenu* menu = title->menu();
        if (menu == nullptr) {
            Leave();
            title->trigger();
            return;
        }
        setActiveAction(title);
        // Opened from the keyboard, a menu highlights its first item.
        if (!menu->isVisible()) return;
        for (QAction* item : menu->actions()) {
            if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                menu->setActiveAction(item);
                break;
            }
        }
    }

    void Watch(QObject* watched, QEvent* event) {
        switch (event->type()) {
            case QEvent::Hide:
                // A menu closed: once the toolkit has settled, see what is left.
                if (qobject_cast<QMenu*>(watched) != nullptr) {
                    QTimer::singleShot(0, this, [this] { AfterMenu(); });
                }
                return;
            case QEvent::KeyPress:
                // Escape in a title's own menu closes it back to the bar.
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    for (QAction* title : actions()) {
                        if (title->menu() != nullptr && title->menu() == watched) escaped_ = title;
                    }
                }
                return;
            case QEvent::MouseButtonPress: {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget != nullptr && widget != this && !isAncestorOf(widget) &&
                    qobject_cast<QMenu*>(widget) == nullptr &&
                    QApplication::activePopupWidget() == nullptr) {
                    Leave();
                }
                return;
            }
            case QEvent::WindowDeactivate:
                // The user went to another application, or a window manager whose focus follows
                // the pointer moved the focus on as a menu closed. When the window comes back, the
                // toolkit gives the keys to the control that had them last in it: out of its
                // mode, the bar would take every key, and none would reach the form's controls or
                // open a menu. The toolkit tells the window before it takes the keys from the
                // bar, so the bar still has them here.
                if (watched == window()) Leave();
                return;
            case QEvent::WindowStateChange:
                // Minimized: the toolkit takes the activation away only a while after the window
                // system's word, and not at all when the window is back by then (a task bar, a
                // second start), which would leave the bar holding the keys in its mode.
                if (watched == window() && window()->isMinimized()) Leave();
                return;
            default:
                // Back from another application before the toolkit let the window go: the
                // deactivation the toolkit left out.
                if (event->type() == WindowCameBackEvent() && watched == window()) Leave();
                return;
        }
    }

    // After a menu closed: Escape in a title's menu leaves the title highlighted; a choice, or a
    // click elsewhere, ends the mode.
    void AfterMenu() {
        if (!keyboardMode_ || QApplication::activePopupWidget() != nullptr) return;
        QAction* title = escaped_;
        escaped_ = nullptr;
        if (title != nullptr) {
            if (!hasFocus()) setFocus(Qt::MenuBarFocusReason);
            Highlight(title);
            return;
        }
        Leave();
    }

    TCustomForm& form_;
    TWatch watch_;
    bool keyboardMode_ = false;
    QPointer<QAction> highlight_;
    // The title whose menu Escape closed, until the bar has seen it close.
    QPointer<QAction> escaped_;
};

// Fills a menu bar with the menu's top level; submenus are filled each time they open.
void FillBar(QMenuBar& bar, TMainMenu& menu) {
    bar.clear();
    TMenuItem* root = menu.Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (!item->Visible() || item->IsLine()) continue;
        if (item->Count() == 0) {
            QAction* action = bar.addAction(NativeMenuText(*item));
            action->setEnabled(item->Enabled());
            QObject::connect(action, &QAction::triggered, [item] { ClickGuarded(item); });
            continue;
        }
        QMenu* sub = bar.addMenu(NativeMenuText(*item));
        sub->setEnabled(item->Enabled());
        QObject::connect(sub, &QMenu::aboutToShow, [sub, item] {
            // Opening a submenu is a click on its item, then it shows the items as they are.
            try {
                if (item->OnClick) item->OnClick(item);
            } catch (...) {
                HandleUnexpectedException(std::current_exception());
            }
            sub->clear();
            FillNativeMenu(*sub, *item, [](TMenuItem* chosen) { ClickGuarded(chosen); });
        });
    }
}

// Owned by the form: holds the menu, its shortcut handler and its bar, and ends with either.
class TFormMenuBinding : public TComponent {
public:
    TFormMenuBinding(TCustomForm& form, TMainMenu& menu)
        : TComponent(&form), form_(form), menu_(&menu), alive_(std::make_shared<bool>(true)) {
        menu.FreeNotification(this);
        form.AddShortCutHandler(this, [this](TKeyCode key, TShiftState shift) {
            return menu_ != nullptr && menu_->IsShortCut(ShortCut(key, shift));
        });
        menu.AddChangeListener(kFrameworkKey, this, [this] { ScheduleRebuild(); });
        SetFormMenuBar(
            form,
            [this](QWidget* frame) -> QWidget* {
                auto* bar = new TFormMenuBar(form_, frame);
                bar->setNativeMenuBar(false);
                // The classic desktop's menu font (11 pixels) and items no taller than the bar:
                // a bar hides the items that do not fit its height behind its extension button.
                QFont font = bar->font();
                font.setPixelSize(11);
                bar->setFont(font);
                auto* style = new TMenuBarStyle;
                style->setParent(bar);
                bar->setStyle(style);

                bar_ = bar;
                if (menu_ != nullptr) FillBar(*bar, *menu_);
                return bar;
            },
            kMenuBarHeight,
            [this](char16_t letter) { return bar_ != nullptr && bar_->MenuKey(letter); });
    }

    ~TFormMenuBinding() override {
        *alive_ = false;
        if (menu_ != nullptr) menu_->RemoveChangeListener(kFrameworkKey, this);
        // While the form is being freed it is a form no longer: it takes its handlers and its
        // bar with it.
        if (Owner() == nullptr || Owner()->ComponentState().Contains(csDestroying)) return;
        form_.RemoveShortCutHandler(this);
        SetFormMenuBar(form_, nullptr, 0);
    }

    TMainMenu* Menu() const { return menu_; }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == menu_) {
            menu_ = nullptr;
            // The menu is gone: so is the binding (after this notification returns).
            std::weak_ptr<bool> alive = alive_;
            PostToMainThread([this, alive] {
                if (auto a = alive.lock(); a && *a) delete this;
            });
        }
    }

private:
    void ScheduleRebuild() {
        if (rebuildPending_) return;
        rebuildPending_ = true;
        std::weak_ptr<bool> alive = alive_;
        PostToMainThread([this, alive] {
            if (auto a = alive.lock(); !a || !*a) return;
            rebuildPending_ = false;
            if (bar_ != nullptr && menu_ != nullptr) FillBar(*bar_, *menu_);
        });
    }

    TCustomForm& form_;
    TMainMenu* menu_;
    QPointer<TFormMenuBar> bar_;
    std::shared_ptr<bool> alive_;
    bool rebuildPending_ = false;
};

TFormMenuBinding* BindingOf(const TCustomForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* binding = dynamic_cast<TFormMenuBinding*>(form.Components(i))) return binding;
    return nullptr;
}

}  // namespace

void SetFormMenu(TCustomForm& form, TMainMenu* menu) {
    TFormMenuBinding* current = BindingOf(form);
    if (current != nullptr && current->Menu() == menu) return;
    delete current;
    if (menu != nullptr) new TFormMenuBinding(form, *menu);
}

TMainMenu* FormMenu(const TCustomForm& form) {
    TFormMenuBinding* binding = BindingOf(form);
    return binding != nullptr ? binding->Menu() : nullptr;
}

}  // namespace dsp
