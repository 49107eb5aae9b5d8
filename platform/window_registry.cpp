/*
 * Keeps the program's single registry of windows keyed by type, and closes and unloads the windows
 * marked as season windows. askBeforeChange asks each open StateWindow with pending work, in load
 * order, to settle it, and stops at the first refusal. tellAfterChange and tellFancierChanged
 * notify those same windows. windowBeingAsked reports the window being asked while it answers. The
 * main status goes through a writer and a reader set from outside: with none set, writes are
 * dropped and reads give an empty string.
 */
#include "platform/window_registry.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace vt {

// The window and all of its descendants with an object name get it as their accessible
// description; unnamed ones keep theirs.
void describeControls(QWidget* window) {
    if (!window)
        return;
    if (!window->objectName().isEmpty())
        window->setAccessibleDescription(window->objectName());
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (!child->objectName().isEmpty())
            child->setAccessibleDescription(child->objectName());
    }
}

// Every push button, nested ones included, becomes auto-default, so Enter on a focused button
// presses it.
void pressButtonsOnEnter(QWidget* window) {
    if (!window)
        return;
    const auto buttons = window->findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        button->setAutoDefault(true);
}

namespace {
// Windows are asked before a change in the order they were loaded.
const char* const LoadOrderProperty = "vtLoadOrder";
} // namespace

// The counter is shared by every registry and only grows, so a window loaded later sorts after
// earlier ones. The destroyed handler erases the entry only if it still holds this window, so a
// newer window of the same type keeps its place.
void WindowRegistry::track(std::type_index t, QWidget* w) {
    static qlonglong loads = 0;
    w->setProperty(LoadOrderProperty, ++loads);
    // A window deleted by other means leaves the registry too.
    QObject::connect(w, &QObject::destroyed, w, [this, t, w] {
        auto it = m_windows.find(t);
        if (it != m_windows.end() && it.value() == w)
            m_windows.erase(it);
    });
}

// The entry is erased before the window is hidden and its deletion deferred, so the later
// destroyed handler finds nothing of it to remove. An unknown type does nothing.
void WindowRegistry::unload(std::type_index t) {
    auto it = m_windows.find(t);
    if (it == m_windows.end())
        return;
    QWidget* w = it.value();
    m_windows.erase(it);
    if (w) {
        w->hide();
        w->deleteLater();
    }
}

// unload(it.key()) erases the entry this iterator points at, hence the immediate return.
void WindowRegistry::unload(QWidget* w) {
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it.value() == w) {
            unload(it.key());
            return;
        }
    }
}

// The keys are copied first because each unload erases from the map being walked.
void WindowRegistry::unloadAll() {
    const auto types = m_windows.keys();
    for (const auto& t : types)
        unload(t);
}

WindowRegistry& windows() {
    static WindowRegistry registry;
    return registry;
}

namespace {

const char* const SeasonWindowProperty = "vtSeasonWindow";
// True only while closeSeasonWindows runs.
bool g_seasonChanging = false;

std::function<void(const QString&)>& mainStatusWriter() {
    static std::function<void(const QString&)> writer;
    return writer;
}

std::function<QString()>& mainStatusReader() {
    static std::function<QString()> reader;
    return reader;
}

} // namespace

void markSeasonWindow(QWidget* window) {
    window->setProperty(SeasonWindowProperty, true);
}

bool closeSeasonWindows() {
    // Put back to false on every return, the early false included.
    const QScopedValueRollback<bool> changing(g_seasonChanging, true);
    // Gathered before any close, because closing changes the top-level list; QPointer because a
    // close can delete windows still waiting in the list.
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property(SeasonWindowProperty).toBool())
            open.append(w);
    for (const QPointer<QWidget>& w : open) {
        if (!w)
            continue;
        // A hidden window is not asked. A refused close returns false at once and leaves the later
        // windows open.
        if (w->isVisible() && !w->close())
            return false;
        // The close may have deleted the window, so it is checked again.
        if (w)
            windows().unload(w.data());
    }
    return true;
}

bool seasonChanging() {
    return g_seasonChanging;
}

namespace {

// The open windows that follow the changes, in the order they were loaded.
QList<QPointer<QWidget>> stateWindows() {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && dynamic_cast<StateWindow*>(w))
            found.append(w);
    // Windows never tracked sort last, and the stable sort keeps them in top-level order among
    // themselves.
    const auto order = [](const QWidget* w) {
        const QVariant v = w->property(LoadOrderProperty);
        return v.isValid() ? v.toLongLong() : std::numeric_limits<qlonglong>::max();
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const QWidget* a, const QWidget* b) { return order(a) < order(b); });
    return {found.begin(), found.end()};
}

} // namespace

namespace {

QPointer<QWidget>& askedWindow() {
    static QPointer<QWidget> asked;
    return asked;
}

} // namespace

QWidget* windowBeingAsked() { return askedWindow().data(); }

bool askBeforeChange(StateChange change) {
    for (const QPointer<QWidget>& w : stateWindows()) {
        // An earlier answer may have closed this window.
        if (!w || !w->isVisible())
            continue;
        // Not null: stateWindows holds only StateWindows.
        auto* s = dynamic_cast<StateWindow*>(w.data());
        if (!s->hasPendingWork(change))
            continue;
        // The change often starts from the main window, in front of the one with the work.
        w->raise();
        w->activateWindow();
        // The window is exposed through windowBeingAsked only while it settles, and the earlier
        // value is restored afterwards.
        const QScopedValueRollback<QPointer<QWidget>> asking(askedWindow(), w);
        if (!s->settlePendingWork())
            return false;
    }
    return true;
}

void tellAfterChange(StateChange change) {
    for (const QPointer<QWidget>& w : stateWindows())
        if (w && w->isVisible())
            dynamic_cast<StateWindow*>(w.data())->stateChanged(change);
}

// The window that made the change (`from`) is not told of it. Nothing can stop the loop here.
void tellFancierChanged(int recordNo, FancierChange change, const QWidget* from) {
    for (const QPointer<QWidget>& w : stateWindows()) {
        // An earlier window's answer may have closed this one.
        if (!w || w.data() == from || !w->isVisible())
            continue;
        const QScopedValueRollback<QPointer<QWidget>> asking(askedWindow(), w);
        dynamic_cast<StateWindow*>(w.data())->fancierChanged(recordNo, change);
    }
}

// Does nothing until a writer is set.
void setMainStatus(const QString& text) {
    if (mainStatusWriter())
        mainStatusWriter()(text);
}

void setMainStatusWriter(std::function<void(const QString&)> writer) {
    mainStatusWriter() = std::move(writer);
}

QString mainStatus() {
    return mainStatusReader() ? mainStatusReader()() : QString();
}

void setMainStatusReader(std::function<QString()> reader) {
    mainStatusReader() = std::move(reader);
}

} // namespace vt
