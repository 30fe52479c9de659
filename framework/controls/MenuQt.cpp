#include "framework/controls/MenuQt.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>
#include <QString>

#include "framework/controls/StdControlSupport.h"

namespace dsp {

namespace {

// The letter that picks an action in its menu: the one after an "&" mark, else the text's first
// character ("&&" is a plain "&"; the shortcut behind the tab does not count). Null for none.
QChar ItemLetter(const QString& text) {
    const QString caption = text.section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) continue;
        if (caption.at(i + 1) != QLatin1Char('&')) return caption.at(i + 1);
        ++i;
    }
    return caption.isEmpty() ? QChar() : caption.at(0);
}

// Letters typed in an open menu pick that menu's items, as the classic desktop's menus do: the
// one item whose letter it is runs (an item with a submenu opens it); when several share the
// letter, the next of them after the highlighted one is highlighted, round to the first, and
// Enter runs it. A letter that no item has does nothing: it never reaches the menu bar, whose
// titles' letters apply only while no menu is open. Hidden, disabled and separator items are
// passed over, as the arrow keys pass them. The highlight moves with the arrow keys and the
// choice is Enter, so the toolkit opens, closes and triggers as it does for those keys.
class TMenuLetters : public QObject {
public:
    explicit TMenuLetters(QMenu& menu) : QObject(&menu), menu_(menu) {
        setObjectName(kName);
        menu.installEventFilter(this);
    }

    static constexpr char kName[] = "menuLetters";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &menu_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace()) return false;
        Pick(text.at(0).toCaseFolded());
        return true;
    }

private:
    void Pick(QChar letter) {
        QList<QAction*> matches;
        for (QAction* action : menu_.actions()) {
            if (!action->isVisible() || !action->isEnabled() || action->isSeparator()) continue;
            if (ItemLetter(action->text()).toCaseFolded() == letter) matches << action;
        }
        if (matches.isEmpty()) {
            MessageBeep();
            return;
        }
        QAction* target = matches.first();
        const QList<QAction*> all = menu_.actions();
        const auto at = all.indexOf(menu_.activeAction());
        for (QAction* match : matches) {
            if (all.indexOf(match) > at) {
                target = match;
                break;
            }
        }
        // Down steps over every item that can be highlighted, round to the first.
        for (qsizetype step = 0; step <= all.size() && menu_.activeAction() != target; ++step) {
            Send(Qt::Key_Down);
        }
        if (matches.size() == 1 && menu_.activeAction() == target) Send(Qt::Key_Return);
    }

    void Send(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu_, &press);
    }

    QMenu& menu_;
};

// Every menu gets its letters once.
void GiveLetters(QMenu& menu) {
    if (menu.findChild<QObject*>(TMenuLetters::kName, Qt::FindDirectChildrenOnly) == nullptr) {
        new TMenuLetters(menu);
    }
}

}  // namespace

QString NativeMenuText(const TMenuItem& item) {
    QString text = QString::fromStdString(item.Caption());
    const std::string shortCut = ShortCutToText(item.ShortCut());
    if (!shortCut.empty()) text += QLatin1Char('\t') + QString::fromStdString(shortCut);
    return text;
}

void FillNativeMenu(QMenu& target, TMenuItem& parent,
                    const std::function<void(TMenuItem*)>& chosen) {
    GiveLetters(target);
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            target.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = target.addMenu(NativeMenuText(*item));
            sub->setEnabled(item->Enabled());
            FillNativeMenu(*sub, *item, chosen);
            continue;
        }
        QAction* action = target.addAction(NativeMenuText(*item));
        action->setEnabled(item->Enabled());
        if (item->Checked() || item->AutoCheck()) {
            action->setCheckable(true);
            action->setChecked(item->Checked());
        }
        if (item->IsDefault()) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        // Shortcuts are matched by the form's key handling, never by the toolkit.
        action->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(action, &QAction::triggered, [item, chosen] { chosen(item); });
    }
}

TMenuItem* ExecNativePopupMenu(TPopupMenu& menu, int x, int y) {
    QMenu native;
    TMenuItem* result = nullptr;
    FillNativeMenu(native, *menu.Items(), [&result](TMenuItem* item) { result = item; });
    if (native.isEmpty()) return nullptr;
    QPoint at(x, y);
    const int width = native.sizeHint().width();
    if (menu.Alignment() == paRight) at.rx() -= width;
    if (menu.Alignment() == paCenter) at.rx() -= width / 2;
    native.exec(at);
    return result;
}

}  // namespace dsp
