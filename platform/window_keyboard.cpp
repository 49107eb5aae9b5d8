#include "platform/window_keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace vt {

namespace {

const char* const KeepEscapeProperty = "vtKeepEscape";
const char* const MnemonicsWatchedProperty = "vtMnemonicsWatched";

// Alt with a character is a mnemonic or nothing: the shortcut, when there is one, has taken
// the key before it arrives here. Ctrl+Alt is left alone, as it types the third level of a
// keyboard on some systems.
class AltLetterGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        // An open menu picks its items by their letters, with or without Alt.
        return !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched);
    }
};

// The letter a caption's mnemonic stands on, or a null character.
QChar mnemonicLetter(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i; // "&&" is a plain "&"
    }
    return {};
}

bool isMnemonicCandidate(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Gives mnemonics to the captions of one scope (a menu bar with its window's buttons, or
// one menu), in order; the captions that have one keep it and are counted first.
void giveScopeMnemonics(const QList<QAction*>& actions, const QList<QPushButton*>& buttons) {
    QString used;
    for (QAction* a : actions)
        if (const QChar c = mnemonicLetter(a->text()); !c.isNull())
            used.append(c);
    for (QPushButton* b : buttons)
        if (const QChar c = mnemonicLetter(b->text()); !c.isNull())
            used.append(c);
    for (QAction* a : actions)
        if (!a->isSeparator() && !a->text().contains(u'&'))
            a->setText(withMnemonic(a->text(), used));
    for (QPushButton* b : buttons)
        if (!b->text().contains(u'&'))
            b->setText(withMnemonic(b->text(), used));
}

void giveMenuMnemonics(QMenu* menu) {
    giveScopeMnemonics(menu->actions(), {});
}

QMenuBar* menuBarOf(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window))
        return main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Alt alone and F10 take the keyboard to the menu bar, whatever the desktop's style says.
class MenuBarKeysStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // The entry the keyboard stands on is drawn as an open one, so that Alt or F10 shows
    // where the arrows start: some styles draw a highlight only under an open menu.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown = *item;
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QStyle* menuBarKeysStyle() {
    // One style for every menu bar, owned by the program: it follows the program's style.
    static QPointer<QStyle> style;
    if (!style) {
        style = new MenuBarKeysStyle;
        style->setParent(qApp);
    }
    return style;
}

// The window's way out: its "Quitter" when it can be chosen, else its close box (which
// puts a line taken out back first, where "Quitter" is locked).
void leaveWindow(QWidget* window) {
    for (QAction* a : window->findChildren<QAction*>()) {
        if (visibleCaption(a->text()) != QStringLiteral("Quitter"))
            continue;
        if (a->isVisible() && a->isEnabled()) {
            a->trigger();
            return;
        }
        break;
    }
    window->close();
}

class EscapeLeaves : public QObject {
public:
    explicit EscapeLeaves(QWidget* window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key the focused control used never reaches the window.
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) ||
            m_window->property(KeepEscapeProperty).toBool())
            return false;
        leaveWindow(m_window);
        return true;
    }

private:
    QWidget* m_window;
};

// The buttons of one exclusive choice: its button group, or the option buttons that share
// its parent.
QList<QAbstractButton*> choiceOf(QAbstractButton* button) {
    if (button->group())
        return button->group()->exclusive() ? button->group()->buttons()
                                            : QList<QAbstractButton*>{};
    if (!button->autoExclusive() || !button->parentWidget())
        return {};
    QList<QAbstractButton*> members;
    for (QAbstractButton* b : button->parentWidget()->findChildren<QAbstractButton*>(
             QString(), Qt::FindDirectChildrenOnly))
        if (b->autoExclusive() && b->isCheckable() && !b->group())
            members.append(b);
    return members;
}

// Tab enters the choice on its checked button, which the arrows move from (Qt moves the
// check with the focus only from a checked button). A hidden or disabled checked button
// (a neutral option) leaves the choice as it is.
void tabToChecked(QAbstractButton* member) {
    const QList<QAbstractButton*> members = choiceOf(member);
    QAbstractButton* checked = nullptr;
    for (QAbstractButton* b : members)
        if (b->isChecked() && !b->isHidden() && b->isEnabled())
            checked = b;
    if (!checked)
        return;
    for (QAbstractButton* b : members) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        b->setFocusPolicy(b == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
    // The check moved under the focus: the focus follows, so that the arrows go on from it.
    if (QWidget* focus = QApplication::focusWidget();
        focus != checked && members.contains(qobject_cast<QAbstractButton*>(focus)))
        checked->setFocus(Qt::OtherFocusReason);
}

// Controls that draw no focus mark of their own: a caption that acts as a button, a group
// box that does, a list or grid with no line to draw it on.
bool drawsNoFocusMark(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w))
        return true;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
        return !view->model() || view->model()->rowCount(view->rootIndex()) == 0;
    return false;
}

// The styles draw the focus mark once the keyboard has moved the focus in the window, and
// Qt forgets that each time the window is shown; here the keyboard is the user's way from
// the start. A ring stands around the controls that draw no mark.
class FocusShown : public QObject {
public:
    explicit FocusShown(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show)
            m_window->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }

    void follow(QWidget* now) {
        if (now && now->window() != m_window)
            return;
        if (now && now->isVisible() && drawsNoFocusMark(now)) {
            if (!m_frame) {
                m_frame = new QFocusFrame(m_window);
                m_frame->setObjectName(QStringLiteral("focusMark"));
            }
            m_frame->setWidget(now);
        } else if (m_frame) {
            m_frame->setWidget(nullptr);
        }
    }

private:
    QWidget* m_window;
    QPointer<QFocusFrame> m_frame;
};

} // namespace

QString visibleCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out.append(caption[i]);
    }
    return out;
}

QString withMnemonic(const QString& caption, QString& used) {
    if (const QChar c = mnemonicLetter(caption); !c.isNull()) {
        if (!used.contains(c))
            used.append(c);
        return caption;
    }
    if (caption.contains(u'&'))
        return caption; // a plain "&" written "&&": left as it is
    int chosen = -1;
    // The first letter of a word, then any letter.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i];
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if ((pass == 0 && !wordStart) || !isMnemonicCandidate(c) || used.contains(c.toUpper()))
                continue;
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return caption;
    used.append(caption[chosen].toUpper());
    return caption.left(chosen) + u'&' + caption.mid(chosen);
}

void keepEscape(QWidget* window) {
    window->setProperty(KeepEscapeProperty, true);
}

void installAltLetterGuard() {
    static QPointer<AltLetterGuard> guard;
    if (guard || !qApp)
        return;
    guard = new AltLetterGuard(qApp);
    qApp->installEventFilter(guard);
}

void giveMnemonics(QWidget* window) {
    QList<QAction*> barActions;
    if (QMenuBar* bar = menuBarOf(window))
        barActions = bar->actions();
    giveScopeMnemonics(barActions, window->findChildren<QPushButton*>());
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        giveMenuMnemonics(menu);
        // Captions written while the window works (a sheet's name after "Supprimer ") get
        // theirs when the menu opens.
        if (!menu->property(MnemonicsWatchedProperty).toBool()) {
            menu->setProperty(MnemonicsWatchedProperty, true);
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { giveMenuMnemonics(menu); });
        }
    }
}

void enterMenuBarOnF10(QWidget* window) {
    QMenuBar* bar = menuBarOf(window);
    if (!bar)
        return;
    bar->setStyle(menuBarKeysStyle());
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        // The tap of Alt alone, which the menu bar itself turns into its keyboard mode:
        // its first entry highlighted, the arrows and Enter on the bar, Esc back.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(bar->window(), &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(bar->window(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->window(), &release);
    });
}

void leaveOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeLeaves(window));
}

void keepTabOnCheckedOption(QWidget* window) {
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        QObject::connect(option, &QAbstractButton::toggled, option, [option](bool on) {
            if (on)
                tabToChecked(option);
        });
        if (option->isChecked())
            tabToChecked(option);
    }
}

void showFocusFromStart(QWidget* window) {
    new FocusShown(window);
}

void applyKeyboardHabits(QWidget* window) {
    if (!window)
        return;
    installAltLetterGuard();
    giveMnemonics(window);
    enterMenuBarOnF10(window);
    leaveOnEscape(window);
    keepTabOnCheckedOption(window);
    showFocusFromStart(window);
}

} // namespace vt
