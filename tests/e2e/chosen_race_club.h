/*
 * Sets up a small club on disk and, while the object lives, swaps in the test's dialogs of type D
 * and a fixed clock. The constructor writes the files, then marks the race as chosen, and only
 * then replaces the dialogs; the destructor closes every window before it puts back the dialogs
 * and the clock.
 */
#pragma once
// The small club on 10 May 2005 with one race chosen: ORLEANS at GENERAL (code 101),
// Simple 0,50, the bets total, FRAIS 1,00, free entries and the sub-total; MARTIN Paul
// (record 2) entered 10 pigeons and 10 on Simple and owes 15,00. The program's dialogs
// are the test's while it lives.
#include "common/record_file.h"
#include "common/session.h"
#include "platform/clock.h"
#include "platform/window_registry.h"
#include "tests/support/club_fixture.h"
#include "tests/support/default_dialogs.h"
#include "tests/support/pending_events.h"

#include <memory>

namespace vt::testing {

// A single static sheet is shared by stake sheet 1 and the race's own files, so both hold the same
// lines and prices.
inline const QList<StakeLineSpec>& chosenRaceSheet() {
    static const QList<StakeLineSpec> sheet = {stakeLineSpec(QStringLiteral("Simple   simp"), 0.5f),
                                               stakeLineSpec(QStringLiteral("TOTAL du jeu ")),
                                               stakeLineSpec(QStringLiteral("FRAIS    frai"), 1),
                                               stakeLineSpec(QStringLiteral("GRATUITS grat")),
                                               stakeLineSpec(QStringLiteral("S/total  s/to"))};
    return sheet;
}

// D must derive from Dialogs, because setDialogs takes it as the program's dialogs.
template <class D = DefaultDialogs> class ChosenRaceClub {
public:
    ChosenRaceClub() {
        fx.writeSmallClub();
        fx.writeStakeSheet(0, QStringLiteral("COMPTES"), {stakeLineSpec(QStringLiteral("TOTAL du jeu "))});
        fx.writeStakeSheet(1, QStringLiteral("JEU A"), chosenRaceSheet());
        // Of the three entries in the last brace, the middle one belongs to record 2, which gives
        // MARTIN his 10 pigeons and 10 on Simple.
        fx.writeRaceFiles({101, QStringLiteral("ORLEANS"), 0, QStringLiteral("12 mai 2005"),
                           chosenRaceSheet(), {{0}, {10, 10}, {0}}});
        FancierRecord martin = RecordFileOf<FancierRecord>(fx.yearPath("noms.vba")).read(2);
        // Amounts are held in thousandths, so 15000 is the 15,00 he owes.
        martin.setRaceAmount(101, 15000);
        RecordFileOf<FancierRecord>(fx.yearPath("noms.vba")).write(2, martin);
        ClubFixture::chooseRaces(fx.configureSession(), {101});
        setClockForTests([] { return QDateTime(QDate(2005, 5, 10), QTime(9, 0)); });
        // The raw pointer is taken before ownership moves to setDialogs, and it stays valid for as
        // long as the fixture keeps D installed.
        auto d = std::make_unique<D>();
        dialogs = d.get();
        m_previous = setDialogs(std::move(d));
    }
    // Windows are unloaded and pending events run while the test dialogs are still installed, so
    // any message shown on closing reaches them and not the restored ones.
    ~ChosenRaceClub() {
        windows().unloadAll();
        processPending();
        setDialogs(std::move(m_previous));
        setClockForTests({});
    }
    // Copying is disabled because each object restores the dialogs and the clock exactly once.
    ChosenRaceClub(const ChosenRaceClub&) = delete;
    ChosenRaceClub& operator=(const ChosenRaceClub&) = delete;

    ClubFixture fx;
    D* dialogs = nullptr;

private:
    std::unique_ptr<Dialogs> m_previous;
};

} // namespace vt::testing
