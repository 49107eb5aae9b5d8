#pragma once
// Where the window tests of a basketing start: the small club of ClubFixture with its
// accounts sheet (TOTAL du jeu) and the race sheet JEU A, the clock on 10 May 2005, the
// scripted dialogs installed and the main window shown. The program's end only sets
// `ended`, so that a test sees whether the program would have ended.
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/depart_window.h"
#include "shell/program.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"
#include "tests/support/window_child.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vt::testing {

inline void startAtTheMainWindow(std::unique_ptr<ClubFixture>& club,
                                 std::unique_ptr<ScriptedDialogsScope>& dialogs, bool& ended,
                                 const QList<StakeLineSpec>& jeuA) {
    setClockForTests([] { return QDateTime(QDate(2005, 5, 10), QTime(9, 0)); });
    ended = false;
    setEndProgramForTests([&ended] { ended = true; });
    club = std::make_unique<ClubFixture>(2005);
    club->writeSmallClub(); // three fanciers, four general sites; calendar 1 ORLEANS, 2 BORDEAUX
    club->writeStakeSheet(0, QStringLiteral("COMPTES"),
                          {{QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0}});
    club->writeStakeSheet(1, QStringLiteral("JEU A"), jeuA);
    club->configureSession();
    dialogs = std::make_unique<ScriptedDialogsScope>();
    windows().show<depart>();
    processPending();
}

// "Changer l'année": the main window's year box, `digits` typed, then Enter.
inline void typeYear(depart& main, const QString& digits) {
    main.startYearEntry();
    QLineEdit* year = child<QLineEdit>(main, "Text1");
    year->clear();
    QTest::keyClicks(year, digits);
    QTest::keyClick(year, Qt::Key_Return);
}

// What such a test keeps: the club, the dialogs, whether the program ended, and the
// main window's menu items reached as the user reaches them.
struct MainWindowStart {
    std::unique_ptr<ClubFixture> fx;
    std::unique_ptr<ScriptedDialogsScope> dialogs;
    bool ended = false;

    void start(const QList<StakeLineSpec>& jeuA) { startAtTheMainWindow(fx, dialogs, ended, jeuA); }
    ScriptedDialogs& script() { return **dialogs; }
    depart& main() { return windows().window<depart>(); }
    // A menu item of a window, then what it left for the event loop.
    void trigger(QWidget& w, const char* action) {
        child<QAction>(w, action)->trigger();
        processPending();
    }
};

} // namespace vt::testing
