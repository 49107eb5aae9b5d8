#pragma once
// The basketing the tests of typed work and of a fancier's changes start from: the small
// club (three fanciers; calendar 1 ORLEANS, 2 BORDEAUX) on 10 May 2005, races 101 and 102
// chosen on the sheet "JEU A" (Mise 1,00), the main window shown with its race menus, and
// the program's end recorded instead of ending the test.
#include "entry_test_support.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/depart_window.h"
#include "shell/program.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"
#include "tests/support/window_test_end.h"

#include <memory>

namespace vt::testing {

struct SmallClubBasketing {
    std::unique_ptr<ClubFixture> fx;
    std::unique_ptr<ScriptedDialogsScope> dialogs;
    bool ended = false;

    ScriptedDialogs& script() { return **dialogs; }
    depart& main() { return windows().window<depart>(); }

    // For each test's init() and cleanup().
    void openBasketing() {
        setClockForTests([] { return QDateTime(QDate(2005, 5, 10), QTime(9, 0)); });
        ended = false;
        setEndProgramForTests([this] { ended = true; });
        fx = std::make_unique<ClubFixture>(2005);
        fx->writeSmallClub();
        fx->writeStakeSheet(0, QStringLiteral("COMPTES"),
                            {{QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0}});
        fx->writeStakeSheet(1, QStringLiteral("JEU A"),
                            {{QStringLiteral("Mise"), QStringLiteral("Mise"), 1.0f}});
        fx->configureSession();
        dialogs = std::make_unique<ScriptedDialogsScope>();
        windows().show<depart>();
        processPending();
        chooseOrleansAndBordeaux(fx->yearFolder(), session());
        main().setRaceMenusVisible(true);
    }
    void endBasketing() { endWindowTest(dialogs, fx); }
};

} // namespace vt::testing
