// Vorel driven by the keyboard alone: Enter on a line does what its double-click does (the
// race chooser, the recap window, the fanciers list, the general site editor), the
// start-up window goes on with Tab, Enter, Space or Esc, and Esc closes the About box and
// the help. The calendar editor picks the line it starts on with Space or Enter; Alt with a
// letter never types into a box, and the menus and buttons answer their mnemonics, F10 and
// Alt alone; the category buttons store the category shown checked; Esc leaves the working
// windows as their "Quitter" does; the focus shows from the first paint.
#include "entries/enjeu_window.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "fanciers/adresse_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/distance_window.h"
#include "fanciers/fancier_list.h"
#include "fanciers/gnoms_window.h"
#include "shell/about_window.h"
#include "shell/calend_window.h"
#include "shell/chdate_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "shell/plein_window.h"
#include "shell/societe_window.h"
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

#include <QComboBox>
#include <QFileInfo>
#include <QFocusFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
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

// A letter that is no mnemonic of the window: Alt with it reaches nothing.
char freeAltLetter(QWidget& w) {
    QString used;
    for (QAction* a : w.findChildren<QAction*>())
        if (const int at = a->text().indexOf(u'&'); at >= 0 && at + 1 < a->text().size())
            used.append(a->text().at(at + 1).toUpper());
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (const int at = b->text().indexOf(u'&'); at >= 0 && at + 1 < b->text().size())
            used.append(b->text().at(at + 1).toUpper());
    for (char c = 'Z'; c >= 'A'; --c)
        if (!used.contains(QLatin1Char(c)))
            return char(c - 'A' + 'a');
    return 0;
}

// The chosen races 101 and 102 with their files, as the race chooser leaves them.
void chooseTwoRaces(const ClubFixture& club) {
    writeRaceFiles(club.yearFolder(), {101, "ORLEANS", 475413, 15435, 0, SimpleSheet, 3});
    writeRaceFiles(club.yearFolder(), {102, "BORDEAUX", 445017, 0, 3436, SimpleSheet, 3});
    ClubFixture::chooseRaces(session(), {101, 102});
}

// The menu bar's entry that Qt shows highlighted or open, if any.
QAction* highlightedEntry(QWidget& w) {
    QMenuBar* bar = w.findChild<QMenuBar*>();
    return bar ? bar->activeAction() : nullptr;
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

    // The window named, opened as its menu opens it (the calendar chooser for a race
    // choice); the main window and the calendar editor with their year box shown.
    QWidget* openWindow(const QString& window) {
        if (window == QLatin1String("societe"))
            return &windows().show<societe>();
        if (window == QLatin1String("jeuamat")) {
            chooseTwoRaces(*club);
            session().CurrentFancierNo = 1;
            return &windows().show<jeuamat>();
        }
        if (window == QLatin1String("adresse")) {
            session().CurrentFancierNo = 1;
            return &windows().show<adresse>();
        }
        if (window == QLatin1String("basedist"))
            return &windows().show<basedist>();
        if (window == QLatin1String("enjeu")) {
            club->writeStakeSheet(0, QStringLiteral("COMPTES"),
                                  {{QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0}});
            return &windows().show<enjeu>();
        }
        if (window == QLatin1String("chdate")) {
            chdate& editor = openCalendarEditor();
            editor.findChild<QAction*>(QStringLiteral("ann"))->trigger();
            return &editor;
        }
        if (window == QLatin1String("depart")) {
            depart& main = windows().show<depart>();
            main.findChild<QAction*>(QStringLiteral("annee"))->trigger();
            return &main;
        }
        session().ListMode = 2;
        session().SubMode = 2;
        if (window == QLatin1String("calend"))
            return &windows().show<calend>();
        if (window == QLatin1String("choiconc")) {
            windows().window<calend>().chooseCalendar(1);
            return &windows().window<choiconc>();
        }
        if (window == QLatin1String("gnoms"))
            return &windows().show<gnoms>();
        if (window == QLatin1String("recapam")) {
            chooseTwoRaces(*club);
            return &windows().show<recapam>();
        }
        return &windows().show<distance>();
    }

    // Alt with a letter that is no mnemonic, or with a digit, types nothing into a box; the
    // box keeps what it held and the window stays.
    void altWithALetterNeverTypesIntoABox_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("club form, name") << "societe"
                                         << "txt1";
        QTest::newRow("entry sheet, name") << "jeuamat"
                                           << "Text1";
        QTest::newRow("address editor, name") << "adresse"
                                              << "Text1";
        QTest::newRow("general site editor, name") << "basedist"
                                                   << "Text6";
        QTest::newRow("stake-sheet editor, line's label") << "enjeu"
                                                          << "Text1";
        QTest::newRow("calendar editor, year") << "chdate"
                                               << "Text1";
        QTest::newRow("main window, year") << "depart"
                                           << "Text1";
    }
    void altWithALetterNeverTypesIntoABox() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QWidget* w = openWindow(window);
        QVERIFY(w);
        activate(*w);
        auto* edit = w->findChild<QLineEdit*>(box);
        QVERIFY(edit && edit->isVisible());
        edit->setFocus(Qt::TabFocusReason);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12"));
        const QString typed = edit->text();
        QVERIFY(typed.endsWith(QStringLiteral("12")));
        const char letter = freeAltLetter(*w);
        QVERIFY(letter);
        QTest::keyClick(edit, letter, Qt::AltModifier);
        QTest::keyClick(edit, '7', Qt::AltModifier);
        QTest::keyClick(edit, char(letter - 'a' + 'A'), Qt::AltModifier | Qt::ShiftModifier);
        processPending();
        QCOMPARE(edit->text(), typed);
        QVERIFY(w->isVisible());
        // A plain letter still types.
        QTest::keyClick(edit, '3');
        QCOMPARE(edit->text(), typed + u'3');
    }

    // The calendar editor's menus and buttons answer their mnemonics, their captions read
    // as before; F10 and Alt alone take the keyboard to the menu bar, Esc gives it back.
    void menusAndButtonsAnswerTheirMnemonics() {
        chdate& editor = openCalendarEditor();
        activate(editor);
        QStringList bar;
        for (QAction* a : editor.menuBar()->actions())
            bar << visibleCaption(a->text());
        QCOMPARE(bar, (QStringList{"Fichier", "Quitter", "?"}));
        QCOMPARE(editor.menuBar()->actions().at(0)->text(), QStringLiteral("&Fichier"));
        auto* memoriser = child<QPushButton>(editor, "Commande1");
        QCOMPARE(visibleCaption(memoriser->text()), QStringLiteral("MEMORISER"));
        QCOMPARE(visibleCaption(child<QPushButton>(editor, "Command3")->text()),
                 QStringLiteral("ANNULER"));

        // Alt+F opens "Fichier" from the race list; Esc closes it.
        auto* races = child<QListWidget>(editor, "List1");
        QCOMPARE(QApplication::focusWidget(), races);
        QTest::keyClick(races, 'f', Qt::AltModifier);
        QMenu* fichier = editor.findChild<QMenu*>(QStringLiteral("ff"));
        QTRY_VERIFY(fichier->isVisible());
        QTest::keyClick(fichier, Qt::Key_Escape);
        QTRY_VERIFY(!fichier->isVisible());
        QVERIFY(editor.isVisible());
        activate(editor); // the offscreen platform leaves the menu the active window

        // Alt and MEMORISER's letter press it: with no line picked, it says what to do.
        const int at = memoriser->text().indexOf(u'&');
        QVERIFY(at >= 0);
        (*dialogs)->answer(MsgAnswer::Ok);
        races->setFocus();
        QTest::keyClick(races, memoriser->text().at(at + 1).toLower().toLatin1(), Qt::AltModifier);
        QTRY_COMPARE((*dialogs)->messages().size(), 1);

        // F10, then Alt alone, highlight the first entry of the menu bar; Esc gives the
        // keyboard back to the list.
        for (int pass = 0; pass < 2; ++pass) {
            races->setFocus();
            QVERIFY(!highlightedEntry(editor));
            const QImage plain = editor.menuBar()->grab().toImage();
            if (pass == 0)
                QTest::keyClick(races, Qt::Key_F10);
            else
                QTest::keyClick(races, Qt::Key_Alt, Qt::AltModifier);
            processPending();
            QVERIFY2(highlightedEntry(editor) == editor.menuBar()->actions().at(0),
                     pass == 0 ? "F10" : "Alt");
            // The entry is drawn highlighted, not only known to the menu bar.
            QVERIFY(editor.menuBar()->grab().toImage() != plain);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            processPending();
            QTRY_VERIFY(!highlightedEntry(editor) && !fichier->isVisible());
            QVERIFY(editor.isVisible());
            activate(editor);
        }
    }

    // Tab lands on the checked category, not on the one that had the focus last; the arrows
    // move the check with the focus, and "MEMORISER" stores the category shown checked.
    void theCategoryStoredIsTheOneShownChecked() {
        chdate& editor = openCalendarEditor();
        activate(editor);
        auto* races = child<QListWidget>(editor, "List1");
        const auto category = [&](int i) {
            return child<QRadioButton>(editor, qPrintable(QStringLiteral("Option1_%1").arg(i)));
        };
        const auto tabToCategories = [&] {
            for (int i = 0; i < 10 && !qobject_cast<QRadioButton*>(QApplication::focusWidget());
                 ++i)
                key(Qt::Key_Tab);
        };
        // Race 1 (VIEUX): Tab to the categories, so that VIEUX had the focus last.
        key(Qt::Key_Space);
        QVERIFY(category(0)->isChecked());
        tabToCategories();
        QCOMPARE(QApplication::focusWidget(), category(0));
        // Race 2 is FEMELLES: picked, then Tab goes to FEMELLES.
        races->setFocus(Qt::BacktabFocusReason);
        key(Qt::Key_Down);
        QCOMPARE(editor.calendarPosition(), 2);
        QVERIFY(category(1)->isChecked());
        tabToCategories();
        QCOMPARE(QApplication::focusWidget(), category(1));
        // Down moves the check to UN AN with the focus; Up and Down again leave it there.
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), category(2));
        QVERIFY(category(2)->isChecked());
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        QVERIFY(category(2)->isChecked());
        QCOMPARE(editor.summary().right(5), QStringLiteral("UN AN"));
        // MEMORISER, reached with Tab.
        for (int i = 0;
             i < 10 && QApplication::focusWidget() != child<QPushButton>(editor, "Commande1"); ++i)
            key(Qt::Key_Tab);
        key(Qt::Key_Space);
        const CalendarRaceRecord race2 =
            RecordFileOf<CalendarRaceRecord>(club->yearPath(QStringLiteral("gr1.cal"))).read(2);
        QCOMPARE(int(race2.categoryIndex()), 2);
        QCOMPARE(race2.categoryLetter(), QStringLiteral("A"));
    }

    // Esc in each working window does what its "Quitter" does: the window goes; where Esc
    // empties a box or a grid's cell, it does that and the window stays.
    void escLeavesEachWorkingWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("calendar chooser") << "calend";
        QTest::newRow("race chooser") << "choiconc";
        QTest::newRow("calendar editor") << "chdate";
        QTest::newRow("Gestion des Amateurs") << "gnoms";
        QTest::newRow("recap window") << "recapam";
        QTest::newRow("local-site selector") << "distance";
    }
    void escLeavesEachWorkingWindow() {
        QFETCH(QString, window);
        // The calendar editor from its race list, not from its year box.
        QPointer<QWidget> w =
            window == QLatin1String("chdate") ? &openCalendarEditor() : openWindow(window);
        activate(*w);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), w.data());
        key(Qt::Key_Escape);
        QVERIFY(!w || !w->isVisible());
    }

    void escKeepsItsMeaningInBoxesAndGrids() {
        // The calendar editor's year box: Esc empties it.
        chdate& editor = openCalendarEditor();
        activate(editor);
        editor.findChild<QAction*>(QStringLiteral("ann"))->trigger();
        auto* year = child<QLineEdit>(editor, "Text1");
        QCOMPARE(QApplication::focusWidget(), year);
        key(Qt::Key_Escape);
        QVERIFY(year->text().isEmpty());
        QVERIFY(editor.isVisible());

        // The entry sheet's grid: Esc sets the cell to 0.
        chooseTwoRaces(*club);
        session().CurrentFancierNo = 1;
        jeuamat& sheet = windows().show<jeuamat>();
        activate(sheet);
        auto* grid = child<QTableView>(sheet, "ggrid1_1");
        grid->setFocus(Qt::TabFocusReason);
        key(Qt::Key_5);
        key(Qt::Key_Escape);
        QVERIFY(sheet.isVisible());
    }

    // Each window shows where its focus is from the first paint: the style draws its mark
    // (the control looks otherwise without it), or a ring stands around a control that
    // draws none.
    void theFocusShowsFromTheFirstPaint_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("calendar chooser's option") << "calend"
                                                   << "Option1_1";
        QTest::newRow("race chooser's GENERAL") << "choiconc"
                                                << "Option1_0";
        QTest::newRow("stake-sheet editor's sheet list") << "enjeu"
                                                         << "";
        QTest::newRow("empty fanciers list") << "gnoms"
                                             << "List1";
    }
    void theFocusShowsFromTheFirstPaint() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        if (window == QLatin1String("gnoms"))
            QFile::remove(club->yearPath(QStringLiteral("noms.vba")));
        QWidget* w = openWindow(window);
        activate(*w);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (!control.isEmpty())
            QCOMPARE(focus->objectName(), control);
        if (auto* ring = w->findChild<QFocusFrame*>(QStringLiteral("focusMark"));
            ring && ring->isVisible() && ring->widget() == focus)
            return; // a ring stands around it
        const QImage marked = focus->grab().toImage();
        w->setAttribute(Qt::WA_KeyboardFocusChange, false);
        const QImage unmarked = focus->grab().toImage();
        QVERIFY2(marked != unmarked, qPrintable(focus->objectName()));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_wtest.moc"
