#pragma once
// The basketing the tests of typed work and of a fancier's changes start from: the small
// club (three fanciers; calendar 1 ORLEANS, 2 BORDEAUX) on 10 May 2005, races 101 and 102
// chosen on the sheet "JEU A" (Mise 1,00), the main window shown with its race menus, and
// the program's end recorded instead of ending the test.
#include "entry_test_support.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/depart_window.h"
#include "tests/support/main_window_start.h"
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
        startAtTheMainWindow(fx, dialogs, ended,
                             {{QStringLiteral("Mise"), QStringLiteral("Mise"), 1.0f}});
        chooseOrleansAndBordeaux(fx->yearFolder(), session());
        main().setRaceMenusVisible(true);
    }
    void endBasketing() { endWindowTest(dialogs, fx); }
};

} // namespace vt::testing
