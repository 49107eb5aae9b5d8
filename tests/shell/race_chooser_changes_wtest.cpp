// The race chooser keeps no state of an earlier opening or of files that went: opened for
// a race choice after an export left half-way it shows the race lists, and a race withdrawn
// in the calendar editor while it is open leaves its chosen list and is never handed over.
#include "common/session.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/calend_window.h"
#include "shell/chdate_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "tests/entries/recap_list_clicks.h"
#include "tests/shell/shell_window_support.h"
#include "tests/support/club_fixture.h"
#include "tests/support/main_window_start.h"
#include "tests/support/window_child.h"
#include "tests/support/window_test_end.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vt;
using namespace vt::testing;

class RaceChooserChangesTest : public QObject, MainWindowStart {
    Q_OBJECT

    // A main-menu item that leads to the calendar chooser, then the club's calendar.
    void throughTheCalendar(const char* action) {
        trigger(main(), action);
        clickCalendar();
        processPending();
    }
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // "Choisir les CONCOURS", ORLEANS and BORDEAUX double-clicked: both set up and chosen.
    choiconc& chooseOrleansAndBordeaux() {
        throughTheCalendar("chconc");
        choiconc& chooser = windows().window<choiconc>();
        QListWidget* offered = child<QListWidget>(chooser, "List2");
        clickRow(offered, 0, true);
        clickRow(offered, 1, true);
        [&] { QCOMPARE(chooser.chosenLines().size(), 2); }();
        return chooser;
    }

private slots:
    void init() {
        start({{QStringLiteral("Mise"), QStringLiteral("Mise"), 1.0f}});
    }
    void cleanup() { endWindowTest(dialogs, fx); }

    // "Mémorisation sur fichier", a race double-clicked (the folder controls shown), then
    // "Choisir les CONCOURS": the chooser shows the race lists, a double-click sets the race
    // up, and nothing is exported.
    void aRaceChoiceAfterAnExportShowsTheRaceLists() {
        throughTheCalendar("mfich");
        choiconc* chooser = &windows().window<choiconc>();
        clickRow(child<QListWidget>(*chooser, "List2"), 0, true);
        QVERIFY(child<QPushButton>(*chooser, "Command1")->isVisible());
        const QStringList startFiles = filesIn(fx->startDir());

        throughTheCalendar("chconc");
        chooser = &windows().window<choiconc>();
        QListWidget* offered = child<QListWidget>(*chooser, "List2");
        QVERIFY(offered->isVisible());
        for (const char* name : {"Drive1", "Dir1", "File1", "Command1"})
            QVERIFY2(!child<QWidget>(*chooser, name)->isVisible(), name);
        clickRow(offered, 0, true);
        QCOMPARE(chooser->chosenLines().size(), 1);
        QVERIFY(chooser->chosenLines().first().endsWith(QStringLiteral(".101")));
        trigger(*chooser, "menu");
        QCOMPARE(session().chosenRaces(), QList<int>{101});
        QCOMPARE(filesIn(fx->startDir()), startFiles);
        QVERIFY((**dialogs).asked().isEmpty());
    }

    // ORLEANS and BORDEAUX chosen, the chooser left open; ORLEANS withdrawn with Oui in the
    // calendar editor. Back in the chooser ORLEANS has left the chosen list; "Quitter" hands
    // over BORDEAUX alone, and an entry sheet shows BORDEAUX's tab only.
    void aRaceWithdrawnWhileTheChooserIsOpenIsNotHandedOver() {
        choiconc& chooser = chooseOrleansAndBordeaux();

        throughTheCalendar("cal");
        chdate& editor = windows().window<chdate>();
        QListWidget* races = child<QListWidget>(editor, "List1");
        QVERIFY(races->item(0)->text().startsWith(QStringLiteral("001 ORLEANS")));
        clickRow(races, 0);
        (*dialogs)->answer(MsgAnswer::Yes);
        QTest::mouseClick(child<QPushButton>(editor, "Command3"), Qt::LeftButton);
        processPending();
        QVERIFY(!QFile::exists(fx->yearPath("bases.101")));

        windows().show<choiconc>();
        QApplication::setActiveWindow(&chooser);
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QCOMPARE(chooser.chosenLines().size(), 1);
        QVERIFY(chooser.chosenLines().first().endsWith(QStringLiteral(".102")));

        trigger(chooser, "menu");
        QCOMPARE(session().chosenRaces(), QList<int>{102});
        recapam& recap = windows().window<recapam>();
        jeuamat& sheet = doubleClickFancier(recap, 1);
        QCOMPARE(sheet.grids().count(), 1);
        QCOMPARE(sheet.grids().raceCode(1), 102);
    }

    // The same withdrawal with the chooser never brought back to the front: "Quitter" still
    // hands over only the races whose files are there.
    void quitterHandsOverOnlyRacesStillSetUp() {
        choiconc& chooser = chooseOrleansAndBordeaux();
        for (const QString& f : QDir(fx->yearFolder()).entryList({QStringLiteral("*.101")}))
            QFile::remove(QDir(fx->yearFolder()).filePath(f));
        chooser.quit();
        processPending();
        QCOMPARE(session().chosenRaces(), QList<int>{102});
    }
};

QTEST_MAIN(RaceChooserChangesTest)
#include "race_chooser_changes_wtest.moc"
