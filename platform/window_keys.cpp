/*
 * Wires keys to callbacks. pressOnKeys installs a CaptionKeys filter parented to the control, so
 * the filter is deleted along with it. pressWithKeys also makes a caption focusable. pressOnEscape
 * uses a shortcut limited to one window.
 */
#include "platform/window_keys.h"

#include <QKeyEvent>
#include <QShortcut>

namespace vt {

namespace {

class CaptionKeys : public QObject {
public:
    CaptionKeys(QWidget* control, std::function<void()> press)
        : QObject(control), m_press(std::move(press)) {}

    // Return, Enter and Space are consumed whatever the modifiers, and each auto-repeated press
    // runs m_press again. Every other key passes on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_press();
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> m_press;
};

} // namespace

void pressOnKeys(QWidget* control, std::function<void()> press) {
    control->installEventFilter(new CaptionKeys(control, std::move(press)));
}

void pressWithKeys(QLabel* caption, std::function<void()> press) {
    caption->setFocusPolicy(Qt::StrongFocus);
    pressOnKeys(caption, std::move(press));
    // Only when nothing in the window has the focus yet, so the first caption set up in a window
    // keeps it.
    if (!caption->window()->focusWidget())
        caption->setFocus(Qt::OtherFocusReason);
}

void pressOnEscape(QWidget* window, std::function<void()> press) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(press));
}

} // namespace vt
