// Vorel driven by the keyboard alone: Enter on a line does what its double-click does (the
// race chooser, the recap window, the fanciers list, the general site editor), the
// start-up window goes on with Tab, Enter, Space or Esc, and Esc closes the About box and
// the help. The calendar editor picks the line it starts on with Space or Enter.
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "fanciers/adresse_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/fancier_list.h"
#include "fanciers/gnoms_window.h"
#include "shell/about_window.h"
#include "shell/calend_window.h"
#include "shell/chdate_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "shell/plein_window.h"
#include "shell/splash_window.h"

#include "common/record_file.h"
#include "common/records.h"
#include "common/session.h"
#include "platform/clock.h"
#include "platform/help.h"
#include "platform/help_window.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/entries/entry_test_support.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"
#include "tests/support/window_child.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vt;
using namespace vt::testing;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Makes `row` the current line of the list, as the arrows do, and presses `key` on it.
void pressOnLine(QListWidget* list, int row, Qt::Key key) {
    list->setFocus();
    list->setCurrentRow(row);
    QTest::keyClick(list, key);
    processPending();
}

// Shows the window and makes it the active one, as the window manager does.
void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    if (!to)
        to = QApplication::activeWindow();
    QVERIFY(to);
    QTest::keyClick(to, k, mods);
    processPending();
}

// The calendar editor as "Gestion des Calendriers" opens it: through the calendar chooser,
// whose option is chosen with Space.
chdate& openCalendarEditor() {
    windows().unload<chdate>();
    windows().unload<calend>();
    session().ListMode = 1;
    calend& chooser = windows().show<calend>();
    activate(chooser);
    key(Qt::Key_Space);
    return windows().window<chdate>();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClubFixture> club;
    std::unique_ptr<ScriptedDialogsScope> dialogs;

private slots:
    void init() {
        setClockForTests([] { return QDateTime(QDate(2005, 5, 10), QTime(9, 0)); });
        club = std::make_unique<ClubFixture>(2005);
        club->writeSmallClub(); // three fanciers; calendar: 1 ORLEANS, 2 BORDEAUX
        club->configureSession();
        dialogs = std::make_unique<ScriptedDialogsScope>();
    }
    void cleanup() {
        windows().unloadAll();
        processPending();
        QCOMPARE((*dialogs)->pendingAnswers(), 0);
        dialogs.reset();
        club.reset();
        setClockForTests({});
    }

    // Enter and the keypad's Enter on an offered race choose it; on a chosen race they
    // give it back, as the double-clicks do.
    void enterChoosesAndGivesBackARace_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }
    void enterChoosesAndGivesBackARace() {
        QFETCH(Qt::Key, key);
        club->writeStakeSheet(0, QStringLiteral("COMPTES"),
                              {{QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0}});
        club->writeStakeSheet(1, QStringLiteral("JEU A"),
                              {{QStringLiteral("Simple"), QStringLiteral("simp"), 0.5f}});
        session().ListMode = 2;
        session().SubMode = 2;
        windows().window<calend>().chooseCalendar(1);
        QVERIFY(windows().isLoaded<choiconc>());
        choiconc& chooser = windows().window<choiconc>();
        auto* offered = child<QListWidget>(chooser, "List2");
        auto* chosen = child<QListWidget>(chooser, "List3");
        QCOMPARE(offered->count(), 2);
        pressOnLine(offered, 1, key);
        QCOMPARE(chosen->count(), 1);
        QVERIFY(chosen->item(0)->text().endsWith(QStringLiteral(".102")));
        pressOnLine(chosen, 0, key);
        QCOMPARE(chosen->count(), 0);
    }

    // The fancier's entry sheet from the recap window; his address editor from the
    // fanciers list.
    void enterOpensTheFancierOfTheLine() {
        windows().show<depart>();
        processPending();
        writeRaceFiles(club->yearFolder(), {101, "ORLEANS", 475413, 15435, 0, SimpleSheet, 3});
        ClubFixture::chooseRaces(session(), {101});
        recapam& recap = windows().show<recapam>();
        QVERIFY(recap.list()->count() >= 2);
        const int wanted = recap.recordNoAt(1);
        pressOnLine(recap.list(), 1, Qt::Key_Return);
        QVERIFY(windows().isLoaded<jeuamat>());
        QCOMPARE(windows().window<jeuamat>().recordNo(), wanted);
        windows().unloadAll();
        processPending();

        gnoms& list = windows().show<gnoms>();
        auto* lines = child<QListWidget>(list, "List1");
        QVERIFY(lines->count() >= 2);
        const int fancier = recordNoOfLine(lines->item(1)->text());
        pressOnLine(lines, 1, Qt::Key_Return);
        QVERIFY(windows().isLoaded<adresse>());
        QVERIFY(windows().window<adresse>().isVisible());
        QCOMPARE(session().CurrentFancierNo, fancier);
    }

    // The general site editor's list: Enter on a site opens it for editing.
    void enterPicksASiteInTheGeneralEditor() {
        basedist& editor = windows().show<basedist>();
        QTest::keyClick(child<QPushButton>(editor, "Command3"), Qt::Key_Space);
        auto* sites = child<QListWidget>(editor, "List1");
        QVERIFY(sites->isVisible());
        QVERIFY(sites->count() >= 2);
        const QString name = sites->item(1)->text().left(25).trimmed();
        pressOnLine(sites, 1, Qt::Key_Return);
        QVERIFY(!sites->isVisible());
        QCOMPARE(child<QLineEdit>(editor, "Text6")->text().trimmed(), name);
    }

    // "SUITE" has the focus as the start-up window opens, Tab keeps it there, and each of
    // these keys opens the main window and closes both start-up windows.
    void theStartUpWindowGoesOnFromTheKeyboard_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Esc") << Qt::Key_Escape;
    }
    void theStartUpWindowGoesOnFromTheKeyboard() {
        QFETCH(Qt::Key, key);
        QVERIFY(startVorel(club->startDir()));
        frmSplash& splash = windows().window<frmSplash>();
        QVERIFY(splash.isVisible());
        splash.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&splash));
        auto* suite = child<QWidget>(splash, "Label1");
        QCOMPARE(QApplication::focusWidget(), suite);
        QTest::keyClick(&splash, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), suite);
        QTest::keyClick(QApplication::focusWidget(), key);
        processPending();
        QVERIFY(windows().isLoaded<depart>());
        QVERIFY(!windows().isLoaded<frmSplash>());
        QVERIFY(!windows().isLoaded<plein>());
    }

    void escClosesTheAboutBoxAndTheHelp() {
        frmAbout& about = windows().show<frmAbout>();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &about,
                        Qt::Key_Escape);
        processPending();
        QVERIFY(!windows().isLoaded<frmAbout>());

        showHelp(2);
        HelpWindow* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpWindow*>(w))
                help = h;
        QVERIFY(help && help->isVisible());
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : help,
                        Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }

    // A new calendar has one line, the one the editor starts on: Space (or Enter) picks
    // it, and the race typed with the keys is stored there. "MEMORISER" before any line is
    // picked says what to do instead of storing nothing in silence.
    void theFirstLineOfANewCalendarIsPickedWithTheKeys_data() {
        QTest::addColumn<int>("pickKey");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void theFirstLineOfANewCalendarIsPickedWithTheKeys() {
        QFETCH(int, pickKey);
        QFile::remove(club->yearPath(QStringLiteral("gr1.cal")));
        chdate& editor = openCalendarEditor();
        activate(editor);
        auto* races = child<QListWidget>(editor, "List1");
        QCOMPARE(races->count(), 1);
        QCOMPARE(QApplication::focusWidget(), races);

        // MEMORISER first: a message, nothing stored.
        (*dialogs)->answer(MsgAnswer::Ok);
        child<QPushButton>(editor, "Commande1")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        QCOMPARE((*dialogs)->messages().size(), 1);
        QVERIFY((*dialogs)->messages().constLast().text.contains(QStringLiteral("Choisissez")));
        QCOMPARE(QFileInfo(club->yearPath(QStringLiteral("gr1.cal"))).size(), 0);

        races->setFocus(Qt::BacktabFocusReason);
        key(Qt::Key(pickKey));
        QCOMPARE(editor.calendarPosition(), 1);
        // The site, the month and the day, each with Tab and an arrow then Space.
        for (const char* list : {"lst1", "Lst2", "lst3"}) {
            child<QListWidget>(editor, list)->setFocus(Qt::TabFocusReason);
            key(Qt::Key_Down);
            key(Qt::Key_Space);
        }
        child<QPushButton>(editor, "Commande1")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        const QList<CalendarRaceRecord> stored =
            RecordFileOf<CalendarRaceRecord>(club->yearPath(QStringLiteral("gr1.cal"))).readAll();
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored[0].siteName().trimmed().size() > 0);
        QCOMPARE(stored[0].raceDate(), QStringLiteral("02/02/05"));
        QCOMPARE((*dialogs)->messages().size(), 1);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_wtest.moc"
