// The main window: its menu, the year entry, the status label and the clock.
#include "entries/enjeu_window.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/distance_window.h"
#include "shell/about_window.h"
#include "shell/calend_window.h"
#include "shell/chdate_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "shell/program.h"
#include "shell/societe_window.h"

#include "common/record_file.h"
#include "common/session.h"
#include "platform/clock.h"
#include "platform/help.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/shell/shell_window_support.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace vt;
using vt::testing::processPending;

// Each test starts from init(): a clock fixed at 10 December 2026 08:15:00, the program's end
// caught in a flag instead of ending the process, a club fixture for season 2005 named LES AMIS,
// and the main window shown. cleanup() undoes all of it, so no test sees another's windows, files
// or hooks.
class DepartTest : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init() for each test and reset in cleanup() only after every window is unloaded,
    // so the club files stay on disk for as long as any window may read or write them.
    std::unique_ptr<vt::testing::ClubFixture> fixture;
    // Set by the end-program hook that init() installs. Tests read it to see whether "Quitter",
    // the close box or Label2 would have ended the program.
    bool ended = false;

    // Looked up in the window registry on every call. init() shows the window, so it is loaded in
    // every test.
    depart& main() { return windows().window<depart>(); }
    // Finds a menu item or separator by its object name. It returns null when there is none, which
    // the menu test checks before using the result.
    QAction* action(const char* name) {
        return main().findChild<QAction*>(QString::fromLatin1(name));
    }
    QLineEdit* yearBox() { return main().findChild<QLineEdit*>(QStringLiteral("Text1")); }
    // "annee" is triggered first so the year box is shown. It is cleared because it opens holding
    // the season's two digits, and Return submits it. An empty text still sends Return, which the
    // empty-entry test relies on.
    void typeYear(const QString& text) {
        action("annee")->trigger();
        yearBox()->clear();
        QTest::keyClicks(yearBox(), text);
        QTest::keyClick(yearBox(), Qt::Key_Return);
    }

    // Types a general site into the open general release-site editor and stores it with
    // "Mémoriser": the editor keeps it until it is left.
    static void storeGeneralSite(const QString& name, const QString& latitude,
                                 const QString& east) {
        // A failed QVERIFY here returns only from this helper. QtTest still marks the test as
        // failed, but the caller goes on.
        basedist& editor = windows().window<basedist>();
        QVERIFY(editor.isVisible());
        // Text6 takes the name, Text1 the latitude and Text2 the east value, in that order, as the
        // arguments are passed.
        QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("Text6")), name);
        QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("Text1")), latitude);
        QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("Text2")), east);
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        // The stored site is held by the editor and is not written to the general file yet. That
        // is why each caller can later ask whether the editor saves it, drops it or keeps it.
        QVERIFY(editor.hasUnsavedChanges());
    }
    // distgen holds ARRAS; the general editor, opened from the menu, stores BORDEAUX.
    void openTheGeneralEditorWithAStoredSite() {
        // Written to the general file before the editor opens, so the file holds ARRAS alone until
        // the editor saves. generalSiteNames() shows this as {"ARRAS"}.
        fixture->addGeneralSite({QStringLiteral("ARRAS"), 501700, 24600, 0});
        action("dot")->trigger();
        storeGeneralSite(QStringLiteral("BORDEAUX"), QStringLiteral("445017"),
                         QStringLiteral("3436"));
    }
    // Reads the general file from disk each time, not the editor, so it shows only what was saved.
    // Each name is trimmed before it is compared.
    QStringList generalSiteNames() const {
        QStringList names;
        for (const ReleaseSiteRecord& r :
             RecordFileOf<ReleaseSiteRecord>(session().GeneralSitesPath).readAll())
            names.append(r.siteName().trimmed());
        return names;
    }
    // Ticks the first site of the open local release-site selector.
    static void tickFirstLocalSite() {
        distance& selector = windows().window<distance>();
        QVERIFY(selector.isVisible());
        auto* list = selector.findChild<QListWidget*>(QStringLiteral("Listlieux"));
        // Assumes the list has at least one row. In the tests that call this, the local file saved
        // afterwards holds ARRAS, so row 0 is ARRAS.
        list->item(0)->setCheckState(Qt::Checked);
        QVERIFY(selector.hasUnsavedChanges());
    }

private slots:
    // The clock is fixed first so that the main window's clock panel shows a known time once it is
    // shown.
    void init() {
        setClockForTests([] { return QDateTime(QDate(2026, 12, 10), QTime(8, 15, 0)); });
        ended = false;
        setEndProgramForTests([this] { ended = true; });
        // The fixture is built for 2005, and the session is configured before the main window is
        // shown. The status line and title read the club and year from the session, as in "MISES
        // EN LOGE de  La société de LES AMIS ANNEE 2005".
        fixture = std::make_unique<vt::testing::ClubFixture>(2005);
        fixture->writeClub(QStringLiteral("LES AMIS"), QStringLiteral("1234"), 7);
        fixture->configureSession();
        windows().show<depart>();
    }
    // Windows are unloaded and queued events run before the fixture goes, so nothing still queued
    // touches its files. Both hooks are cleared last so later tests start without them.
    void cleanup() {
        windows().unloadAll();
        processPending();
        fixture.reset();
        setEndProgramForTests({});
        setClockForTests({});
    }

    // Checks each item by object name, with its shown caption and its enabled state. "rec" and
    // "edrecaps" start disabled and hidden; revealRaceMenus() or a race choice shows them.
    void everyMenuItemIsThereUnderItsCaption() {
        struct Item {
            const char* name;
            const char* caption;
            bool enabled;
        };
        const Item items[] = {
            {"annee", "Changer l'année", true},
            {"chconc", "Choisir les CONCOURS", true},
            {"rec", "Traitement des RODAVAZOVAR des Amateurs", false},
            {"edrecaps", "Editer les récapitulatifs", false},
            {"mfich", "Mémorisation sur fichier", true},
            {"soc", "Gestion de la société", true},
            {"noms", "Gestion des Amateurs", true},
            {"enj", "Gestion des Enjeux", true},
            {"cal", "Gestion des Calendriers", true},
            {"glocal", "Gestion des Lieux de Lâcher (Fichier LOCAL)", true},
            {"dot", "Gestion des Lieux de Lâcher (Fichier GENERAL)", true},
            {"quitte", "Quitter", true},
            {"aaide", "Aide", true},
            {"vers", "Version", true},
        };
        for (const Item& i : items) {
            QAction* a = action(i.name);
            QVERIFY2(a, i.name);
            QCOMPARE(visibleCaption(a->text()), QString::fromUtf8(i.caption));
            QCOMPARE(a->isEnabled(), i.enabled);
        }
        // The separators are found as actions too, by the names c, ddd and ss.
        for (const char* sep : {"c", "ddd", "ss"})
            QVERIFY2(action(sep) && action(sep)->isSeparator(), sep);
        QCOMPARE(visibleCaption(main().findChild<QMenu*>(QStringLiteral("ficht"))->title()),
                 QStringLiteral("Fichier"));
        QCOMPARE(main().findChild<QMenu*>(QStringLiteral("aa"))->title(), QStringLiteral("?"));
        QVERIFY(!action("rec")->isVisible());
        QVERIFY(!action("edrecaps")->isVisible());
    }

    void theStatusLabelTheRaceMenusAndTheClock() {
        // The title is the status text's club part, " La société de LES AMIS", with its leading
        // space. setMainStatus() then replaces the text shown in Label1.
        QCOMPARE(main().status(),
                 QStringLiteral("MISES EN LOGE de  La société de LES AMIS ANNEE 2005"));
        QCOMPARE(main().windowTitle(), QStringLiteral(" La société de LES AMIS"));
        setMainStatus(QStringLiteral("Patientez impression en cours"));
        QCOMPARE(main().findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Patientez impression en cours"));
        revealRaceMenus();
        QVERIFY(action("rec")->isVisible());
        QVERIFY(action("rec")->isEnabled());
        QVERIFY(action("edrecaps")->isVisible());
        // With init()'s clock, 10 December 2026 falls on a Thursday, so the panel reads "jeudi 10
        // décembre 2026 il est 08:15:00".
        QCOMPARE(main().clockPanelText(), QStringLiteral("jeudi 10 décembre 2026 il est 08:15:00"));
        // The clock is swapped, and the test waits 1.1 s for the panel to redraw from the new
        // clock. Day and month come out with two digits, as in "08 mars".
        setClockForTests([] { return QDateTime(QDate(2005, 3, 8), QTime(14, 5, 9)); });
        QTest::qWait(1100);
        QCOMPARE(main().clockPanelText(), QStringLiteral("mardi 08 mars 2005 il est 14:05:09"));
    }

    // Two-digit years split between 80, which gives 2080, and 81, which gives 1981. "5" and "05"
    // both give 2005, "2005" stays as typed, and "2099" gives 1999.
    void theYearBoxOpensTheYearTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("year");
        QTest::newRow("81") << "81" << 1981;
        QTest::newRow("80") << "80" << 2080;
        QTest::newRow("5") << "5" << 2005;
        QTest::newRow("05") << "05" << 2005;
        QTest::newRow("2005") << "2005" << 2005;
        QTest::newRow("2099") << "2099" << 1999;
    }
    void theYearBoxOpensTheYearTyped() {
        QFETCH(QString, typed);
        QFETCH(int, year);
        // Races are revealed and code 102 is put in chosen slot 1, so the test can see that a year
        // change drops both.
        revealRaceMenus();
        session().ChosenRaceCodes[1] = 102;
        ScriptedDialogsScope dialogs;
        action("annee")->trigger();
        QVERIFY(yearBox()->isVisible());
        // The box opens holding the current season's last two digits, all selected, so the typed
        // text replaces them.
        QCOMPARE(yearBox()->text(), QStringLiteral("05"));
        QCOMPARE(yearBox()->selectedText(), QStringLiteral("05"));
        QCOMPARE(main().status(), QStringLiteral(" Entrez l'année "));
        typeYear(typed);
        QCOMPARE(session().SeasonYear, year);
        // The year folder is the canonical data folder plus "/" plus the year. For "81" that is
        // .../1981, which must exist as a directory after the change.
        QCOMPARE(session().YearFolder,
                 QDir(fixture->dataFolder()).canonicalPath() + "/" + QString::number(year));
        QVERIFY(QFileInfo(session().YearFolder).isDir());
        QVERIFY(!yearBox()->isVisible());
        QVERIFY(!action("rec")->isVisible());
        QVERIFY(session().chosenRaces().isEmpty());
        QCOMPARE(main().status(),
                 QStringLiteral("MISES EN LOGE de  La société de LES AMIS ANNEE ") +
                     QString::number(year));
        QVERIFY(dialogs->asked().isEmpty());
    }

    void aYearBoxWithoutAYearChangesNothing() {
        ScriptedDialogsScope dialogs;
        // An empty entry keeps the box open and asks nothing, not even the message.
        typeYear(QString());
        QVERIFY(yearBox()->isVisible());
        QVERIFY(dialogs->asked().isEmpty());
        // Letters, a sign, and five digits are each refused with a message. An Ok is queued before
        // each try because every try shows the message once.
        for (const QString& typed :
             {QStringLiteral("ab"), QStringLiteral("-5"), QStringLiteral("12345")}) {
            dialogs->answer(MsgAnswer::Ok);
            typeYear(typed);
            QCOMPARE(dialogs->messages().last().text,
                     QStringLiteral("Tapez l'année en chiffres, par exemple 05 ou 2005"));
            QVERIFY(yearBox()->isVisible());
            QCOMPARE(session().SeasonYear, 2005);
        }
        // Escape empties the box. Clicking Label1 then hides it, and the season stays 2005.
        QTest::keyClick(yearBox(), Qt::Key_Escape);
        QCOMPARE(yearBox()->text(), QString());
        QTest::mouseClick(main().findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
        QVERIFY(!yearBox()->isVisible());
        QCOMPARE(session().SeasonYear, 2005);
    }

    void aYearChangeClosesTheWindowsOfTheSeason() {
        // markSeasonWindow() ties a plain widget to the season. The year change may hide it or
        // delete it.
        auto* seasonWindow = new QWidget;
        markSeasonWindow(seasonWindow);
        seasonWindow->show();
        QPointer<QWidget> watch(seasonWindow);
        typeYear(QStringLiteral("06"));
        QCOMPARE(session().SeasonYear, 2006);
        // The QPointer is null if the widget was deleted, and deleting that null pointer does
        // nothing. That covers both outcomes.
        QVERIFY(!watch || !watch->isVisible());
        delete watch.data();
    }

    // The recap window and an open entry sheet belong to the season: a year change
    // closes them, so the sheet cannot save into the season opened after it.
    void aYearChangeClosesTheRecapWindowAndTheEntrySheet() {
        windows().show<recapam>();
        // Sets the fancier the entry sheet opens for before the sheet is shown.
        session().CurrentFancierNo = 0;
        windows().show<jeuamat>();
        typeYear(QStringLiteral("06"));
        QCOMPARE(session().SeasonYear, 2006);
        QVERIFY(!windows().isLoaded<recapam>());
        QVERIFY(!windows().isLoaded<jeuamat>());
    }

    void aYearChangeDropsTheRaceChoiceOfTheSeasonLeft() {
        windows().show<calend>();
        choiconc& chooser = windows().show<choiconc>();
        // A race already chosen: leaving by "Quitter" would store it and open the recaps.
        chooser.findChild<QListWidget*>(QStringLiteral("List3"))
            ->addItem(QStringLiteral("ORLEANS                12/05 101"));
        typeYear(QStringLiteral("07"));
        QCOMPARE(session().SeasonYear, 2007);
        QVERIFY(!windows().isLoaded<calend>());
        QVERIFY(!windows().isLoaded<choiconc>());
        QVERIFY(!windows().isLoaded<recapam>());
        QCOMPARE(session().ChosenRaceCodes[1], int16_t(0));
    }

    // "Gestion des Calendriers" opens the calendar editor; a year change closes it with
    // the season's other windows.
    void aYearChangeClosesTheCalendarEditor() {
        ScriptedDialogsScope dialogs;
        action("cal")->trigger();
        // Picks the club's calendar so that the calendar editor, chdate, opens.
        testing::clickCalendar();
        QVERIFY(windows().isLoaded<chdate>());
        QVERIFY(windows().window<chdate>().isVisible());
        typeYear(QStringLiteral("06"));
        QCOMPARE(session().SeasonYear, 2006);
        QVERIFY(!windows().isLoaded<chdate>());
        QVERIFY(!windows().isLoaded<calend>());
        QVERIFY(dialogs->asked().isEmpty());
    }

    // The release-site editors keep their changes until they are left: choosing their
    // menu item again asks whether to save them. Yes saves, No drops them; either way
    // the window opens afresh.
    void theSiteEditorsChosenAgainAskFirst() {
        ScriptedDialogsScope dialogs;
        openTheGeneralEditorWithAStoredSite();
        // The first reopening: a Yes is queued for the one question. The general file then holds
        // ARRAS and BORDEAUX, and the fresh editor shows both with no unsaved changes.
        dialogs->answer(MsgAnswer::Yes);
        action("dot")->trigger();
        // The reopening is finished through queued events, so they are run before anything is
        // checked.
        processPending();
        QCOMPARE(dialogs->messages().size(), 1);
        QCOMPARE(dialogs->messages().last().text,
                 QStringLiteral("Enregistrer les modifications des lieux de lâcher ?"));
        QCOMPARE(dialogs->messages().last().defaultButton, MsgAnswer::Yes);
        QCOMPARE(generalSiteNames(),
                 (QStringList{QStringLiteral("ARRAS"), QStringLiteral("BORDEAUX")}));
        QCOMPARE(windows().window<basedist>().editor().sites().size(), 2);
        QVERIFY(!windows().window<basedist>().hasUnsavedChanges());

        storeGeneralSite(QStringLiteral("CAHORS"), QStringLiteral("442651"),
                         QStringLiteral("12629"));
        // The second reopening, answered No: CAHORS is dropped. The file and the fresh editor
        // still hold two sites, and the message count goes from 1 to 2.
        dialogs->answer(MsgAnswer::No);
        action("dot")->trigger();
        processPending();
        QCOMPARE(dialogs->messages().size(), 2);
        QCOMPARE(generalSiteNames(),
                 (QStringList{QStringLiteral("ARRAS"), QStringLiteral("BORDEAUX")}));
        QCOMPARE(windows().window<basedist>().editor().sites().size(), 2);

        // Unchanged, the editor opens again without a question.
        action("dot")->trigger();
        processPending();
        QCOMPARE(dialogs->messages().size(), 2);

        // The local selector follows the same rule. Yes writes only the ticked site, so the local
        // file holds ARRAS alone.
        action("glocal")->trigger();
        tickFirstLocalSite();
        dialogs->answer(MsgAnswer::Yes);
        action("glocal")->trigger();
        processPending();
        QCOMPARE(dialogs->messages().size(), 3);
        QCOMPARE(dialogs->messages().last().text, QStringLiteral("Enregistrer les lieux cochés ?"));
        const auto local = RecordFileOf<ReleaseSiteRecord>(session().LocalSitesPath).readAll();
        QCOMPARE(local.size(), 1);
        QCOMPARE(local[0].siteName().trimmed(), QStringLiteral("ARRAS"));
        QVERIFY(windows().window<distance>().isVisible());
        // No queued answer is left over, which shows that every question the test expected was
        // asked.
        QVERIFY(dialogs->pendingAnswers() == 0);
    }

    // Ending the program from the main window asks each release-site window holding
    // unsaved changes first, the general editor, then the local selector; a save that
    // fails keeps the program running.
    void endingTheProgramAsksTheSiteWindowsFirst() {
        ScriptedDialogsScope dialogs;
        openTheGeneralEditorWithAStoredSite();
        action("glocal")->trigger();
        tickFirstLocalSite();

        // The general file cannot be written: the message, and the program goes on.
        const QString generalPath = session().GeneralSitesPath;
        // Only writes to the general file fail. Paths are matched by file name alone, whatever
        // form of the path the save uses.
        RecordFile::writeFailureForTests = [generalPath](const QString& path) {
            return QFileInfo(path).fileName() == QFileInfo(generalPath).fileName();
        };
        // Yes answers the general editor's question, and Ok answers the failure message. The local
        // selector is never asked: two messages, not three.
        dialogs->answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        action("quitte")->trigger();
        // The hook is cleared at once, so the close box that follows can save.
        RecordFile::writeFailureForTests = {};
        QVERIFY(!ended);
        QCOMPARE(dialogs->messages().size(), 2);
        QVERIFY(windows().window<basedist>().hasUnsavedChanges());
        QCOMPARE(generalSiteNames(), QStringList{QStringLiteral("ARRAS")});

        // The close box: the general editor's changes saved, the ticks dropped.
        dialogs->answer(MsgAnswer::Yes).answer(MsgAnswer::No);
        main().close();
        QVERIFY(ended);
        const auto asked = dialogs->messages();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[2].text,
                 QStringLiteral("Enregistrer les modifications des lieux de lâcher ?"));
        QCOMPARE(asked[3].text, QStringLiteral("Enregistrer les lieux cochés ?"));
        QCOMPARE(generalSiteNames(),
                 (QStringList{QStringLiteral("ARRAS"), QStringLiteral("BORDEAUX")}));
        QVERIFY(!QFile::exists(session().LocalSitesPath) ||
                RecordFileOf<ReleaseSiteRecord>(session().LocalSitesPath).count() == 0);
    }

    // Every question at the program's end lets the user cancel it: Annuler on the site
    // editor's question, or on the stake-sheet editor's about a value typed and not
    // memorised, keeps the program running with each window as it was.
    void aCancelAtTheEndKeepsTheProgramRunning() {
        ScriptedDialogsScope dialogs;
        openTheGeneralEditorWithAStoredSite();
        // Cancel on the first question stops the ending there. Only one message is shown, offered
        // with Yes, No and Cancel, and the editor keeps its change.
        dialogs->answer(MsgAnswer::Cancel);
        action("quitte")->trigger();
        QVERIFY(!ended);
        QCOMPARE(dialogs->messages().size(), 1);
        QCOMPARE(dialogs->messages().last().buttons, MsgButtons::YesNoCancel);
        QVERIFY(windows().window<basedist>().hasUnsavedChanges());
        QCOMPARE(generalSiteNames(), QStringList{QStringLiteral("ARRAS")});

        // Sheet 0 is empty and sheet 1, "JEU A", has one line with value 1.5. The file's bytes are
        // kept to prove later whether the sheet was written.
        fixture->writeStakeSheet(0, QStringLiteral("COMPTES"), {});
        fixture->writeStakeSheet(1, QStringLiteral("JEU A"),
                                 {{QStringLiteral("Mise    "), QStringLiteral(" Mise"), 1.5f}});
        const QByteArray sheet = testing::readBytes(fixture->path("gr1.jeu"));
        action("enj")->trigger();
        enjeu& stakes = windows().window<enjeu>();
        auto* combo = stakes.findChild<QComboBox*>(QStringLiteral("Combo1"));
        // setCurrentIndex() does not emit activated(), so the signal is emitted by hand for the
        // window to load sheet 1.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        auto* grid = stakes.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        // Clicks cell (0, 1) of the grid and types "3" into it, leaving a value typed and not
        // memorised.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        QTest::keyClicks(grid, QStringLiteral("3"));

        // No answers the site editor and Cancel answers the stake sheet. The program keeps running
        // and gr1.jeu is unchanged byte for byte.
        dialogs->answer(MsgAnswer::No).answer(MsgAnswer::Cancel);
        action("quitte")->trigger();
        QVERIFY(!ended);
        QCOMPARE(dialogs->messages().size(), 3);
        QCOMPARE(dialogs->messages().last().text,
                 QStringLiteral("Les lignes de la feuille JEU A ne sont pas mémorisées.\n"
                                "Voulez-vous les mémoriser ?"));
        QVERIFY(stakes.isVisible());
        QCOMPARE(testing::readBytes(fixture->path("gr1.jeu")), sheet);

        // Oui on the stake sheet memorises the value typed, then the program ends.
        dialogs->answer(MsgAnswer::No).answer(MsgAnswer::Yes);
        main().close();
        QVERIFY(ended);
        QVERIFY(testing::readBytes(fixture->path("gr1.jeu")) != sheet);
        QCOMPARE(dialogs->pendingAnswers(), 0);
    }

    // "Mémorisation sur fichier", the calendar, then "Quitter" without exporting: the
    // basketing stays as it was, its races chosen, its menus shown and the recap window
    // working on them.
    void leavingTheExportKeepsTheBasketing() {
        // One fancier, a calendar with ORLEANS on 12/05/05, and two stake sheets are enough for a
        // race to be chosen and set up.
        fixture->addFancier(testing::namedFancier(QStringLiteral("DUPONT JEAN")));
        fixture->writeCalendar({{QStringLiteral("ORLEANS"), QStringLiteral("12/05/05"), 0}});
        fixture->writeStakeSheet(0, QStringLiteral("COMPTES"),
                                 {{QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0}});
        fixture->writeStakeSheet(1, QStringLiteral("JEU A"),
                                 {{QStringLiteral("Simple"), QStringLiteral("simp"), 0.5f}});
        ScriptedDialogsScope dialogs;
        action("chconc")->trigger();
        testing::clickCalendar();
        choiconc& chooser = windows().window<choiconc>();
        // Double-clicking the first offered race moves it to the chosen list. The "menu" action
        // then hands it over as code 101 in slot 1 and opens the recap window.
        testing::doubleClickLine(chooser.findChild<QListWidget*>(QStringLiteral("List2")), 0);
        QCOMPARE(chooser.chosenLines().size(), 1);
        chooser.findChild<QAction*>(QStringLiteral("menu"))->trigger();
        processPending();
        QCOMPARE(session().ChosenRaceCodes[1], int16_t(101));
        QVERIFY(action("rec")->isVisible());
        QVERIFY(windows().isLoaded<recapam>());

        // The export opens the chooser again through the calendar. Leaving by "menu" without
        // exporting unloads it, and slot 1 keeps code 101 with stake file "gr1jeu.101".
        action("mfich")->trigger();
        testing::clickCalendar();
        choiconc& exporter = windows().window<choiconc>();
        exporter.findChild<QAction*>(QStringLiteral("menu"))->trigger();
        processPending();
        QVERIFY(!windows().isLoaded<choiconc>());
        QCOMPARE(session().ChosenRaceCodes[1], int16_t(101));
        QCOMPARE(session().ChosenRaceStakeFiles[1], QStringLiteral("gr1jeu.101"));
        QVERIFY(action("rec")->isVisible());
        QVERIFY(action("edrecaps")->isVisible());
        QVERIFY(windows().isLoaded<recapam>());
        QVERIFY(windows().window<recapam>().isVisible());
        QVERIFY(dialogs->asked().isEmpty());
    }

    void theOtherItems() {
        // Help opens topic 1, "Version" loads frmAbout, and "Gestion de la société" loads societe,
        // none of them ending the program.
        action("aaide")->trigger();
        QCOMPARE(lastHelpTopic(), 1);
        action("vers")->trigger();
        QVERIFY(windows().isLoaded<frmAbout>());
        action("soc")->trigger();
        QVERIFY(windows().isLoaded<societe>());
        QVERIFY(!ended);
        action("quitte")->trigger();
        QVERIFY(ended);
        // The flag is reset so the click on Label2 shows on its own that it ends the program too.
        ended = false;
        QTest::mouseClick(main().findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
        QVERIFY(ended);
    }
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(DepartTest)
#include "depart_wtest.moc"
