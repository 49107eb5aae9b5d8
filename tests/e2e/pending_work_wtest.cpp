// Every window that holds typed work not yet stored, against the changes that would lose
// it: the program's end from the main window and from the club form's empty name, a year
// change and a race set-up. Each window asks (Oui, Non, Annuler): Oui stores the typing as
// its own save would, Non drops it, Annuler stops the change. Everything goes through the
// windows' menus, buttons and keys.
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "entries/enjeu_window.h"
#include "entries/recapam_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/site_list.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/calend_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "shell/program.h"
#include "shell/societe_window.h"
#include "tests/entries/entry_test_support.h"
#include "tests/entries/recap_list_clicks.h"
#include "tests/support/club_fixture.h"
#include "tests/support/main_window_start.h"
#include "tests/support/window_child.h"
#include "tests/support/window_test_end.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace vt;
using namespace vt::testing;

class PendingWorkTest : public QObject, MainWindowStart {
    Q_OBJECT

    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QString distgen() const { return fx->startDir() + QStringLiteral("/distgen"); }

    // The typed work of each window, made along the user's path; `stored` tells whether
    // the files hold it, `files` names the files it would change.
    struct Work {
        QString question; // how the window's question begins
        std::function<bool()> stored;
        QStringList files;
        std::function<bool()> stillOpen;
    };

    Work typeInClubForm() {
        trigger(main(), "soc");
        typeInto(child<QLineEdit>(windows().window<societe>(), "Text6"), QStringLiteral("ROUBAIX"));
        return {QStringLiteral("      LA LISTE DES SOCIETES A ETE MODIFIEE\r"),
                [this] {
                    return trim(RecordFileOf<ClubRecord>(fx->path("societe.nom")).read(1).town()) ==
                           QStringLiteral("ROUBAIX");
                },
                {fx->path("societe.nom")},
                [] {
                    return windows().isLoaded<societe>() &&
                           child<QLineEdit>(windows().window<societe>(), "Text6")->text() ==
                               QStringLiteral("ROUBAIX");
                }};
    }
    // The general site editor's work: the files it writes, and its boxes as they were typed
    // while it stays open.
    Work siteWork(std::function<bool()> stored) {
        basedist& w = windows().window<basedist>();
        QStringList typed;
        for (const char* box : {"Text6", "Text1", "Text2", "Text7"})
            typed << child<QLineEdit>(w, box)->text();
        return {QStringLiteral("Enregistrer les modifications des lieux de lâcher ?"), std::move(stored),
                {distgen(), fx->path("distloc")}, [typed] {
                    if (!windows().isLoaded<basedist>())
                        return false;
                    basedist& open = windows().window<basedist>();
                    QStringList now;
                    for (const char* box : {"Text6", "Text1", "Text2", "Text7"})
                        now << child<QLineEdit>(open, box)->text();
                    return now == typed;
                }};
    }
    // A new site typed in the general editor's boxes, "Mémoriser" not pressed.
    Work typeNewSite() {
        trigger(main(), "dot");
        basedist& w = windows().window<basedist>();
        typeInto(child<QLineEdit>(w, "Text6"), QStringLiteral("CALAIS"));
        typeInto(child<QLineEdit>(w, "Text1"), QStringLiteral("505700"));
        typeInto(child<QLineEdit>(w, "Text2"), QStringLiteral("15100"));
        return siteWork([this] {
            return SiteList::load(distgen()).indexOfName(QStringLiteral("CALAIS")) >= 0;
        });
    }
    // ARRAS taken out with "Modifier" and its latitude changed.
    Work changeArras() {
        trigger(main(), "dot");
        basedist& w = windows().window<basedist>();
        QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
        clickRow(child<QListWidget>(w, "List1"), 0, true);
        [&] { QCOMPARE(child<QLineEdit>(w, "Text6")->text(), QStringLiteral("ARRAS")); }();
        typeInto(child<QLineEdit>(w, "Text1"), QStringLiteral("501800"));
        return siteWork([this] {
            const SiteList sites = SiteList::load(distgen());
            const int i = sites.indexOfName(QStringLiteral("ARRAS"));
            return i >= 0 && sites.at(i).latitudeDms() == 501800.0;
        });
    }
    // "Pot" removed from the sheet JEU A and not memorised.
    Work removeStakeLine() {
        trigger(main(), "enj");
        enjeu& w = windows().window<enjeu>();
        auto* combo = child<QComboBox>(w, "Combo1");
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        auto* grid = child<QTableWidget>(w, "Grid1");
        const QPoint pot = grid->visualRect(grid->model()->index(1, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pot);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pot);
        [&] { QCOMPARE(grid->rowCount(), 2); }();
        return {QStringLiteral("Les lignes de la feuille JEU A ne sont pas mémorisées."),
                [this] { return RecordFileOf<StakeTypeRecord>(fx->path("gr1.jeu")).count() == 1; },
                {fx->path("gr1.jeu")},
                [] {
                    return windows().isLoaded<enjeu>() &&
                           child<QTableWidget>(windows().window<enjeu>(), "Grid1")->rowCount() == 2;
                }};
    }
    // DUPONT Jean's entry sheet with his town changed and 7 typed on ENGAGES.
    Work typeEntrySheet() {
        chooseOrleansAndBordeaux(fx->yearFolder(), session());
        main().setRaceMenusVisible(true);
        trigger(main(), "rec");
        jeuamat& s = doubleClickFancier(windows().window<recapam>(), 1);
        typeInto(child<QLineEdit>(s, "Texte4"), QStringLiteral("WATTRELOS"));
        QTableWidget* g = s.grid(s.currentTab());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(1, 2)).center());
        QTest::keyClicks(g, QStringLiteral("7"));
        return {QStringLiteral("Les engagements de DUPONT Jean ne sont pas enregistrés."),
                [this] {
                    return trim(RecordFileOf<FancierRecord>(fx->yearPath("noms.vba")).read(1).town()) ==
                               QStringLiteral("WATTRELOS") &&
                           RecordFileOf<StakeAmountBlock>(misePath(fx->yearFolder(), 101))
                                   .read(1)
                                   .stakeCount(0) == 7.0f;
                },
                {fx->yearPath("noms.vba"), fx->path("noms.vba"), misePath(fx->yearFolder(), 101)},
                [] { return windows().isLoaded<jeuamat>(); }};
    }

    // Each change returns whether it took place.
    bool endFromMainWindow() {
        trigger(main(), "quitte");
        return ended;
    }
    bool endFromClubForm() {
        trigger(main(), "soc");
        societe& form = windows().window<societe>();
        child<QLineEdit>(form, "txt1")->clear();
        trigger(form, "quitte");
        return ended;
    }
    bool yearChange() {
        typeYear(main(), QStringLiteral("06"));
        processPending();
        return session().SeasonYear == 2006;
    }
    // ORLEANS chosen at GENERAL in the race chooser: its set-up copies the stored sheet.
    bool raceSetUp() {
        trigger(main(), "chconc");
        windows().window<calend>().chooseCalendar(1);
        processPending();
        choiconc& chooser = windows().window<choiconc>();
        clickRow(child<QListWidget>(chooser, "List2"), 0, true);
        processPending();
        return chooser.chosenLines().size() == 1;
    }

private slots:
    void init() {
        start({{QStringLiteral("Mise"), QStringLiteral("Mise"), 1.0f},
               {QStringLiteral("Pot"), QStringLiteral("pot"), 2.0f}});
    }
    void cleanup() { endWindowTest(dialogs, fx); }

    void typedWorkIsAskedAboutBeforeAChange_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("change");
        QTest::addColumn<MsgAnswer>("answer");
        const QList<std::pair<const char*, const char*>> cases = {
            {"club form", "end from the main window"},
            {"club form", "year change"},
            {"typed site", "end from the main window"},
            {"typed site", "end from the club form"},
            {"ARRAS changed", "end from the main window"},
            {"stake sheet", "end from the main window"},
            {"stake sheet", "end from the club form"},
            {"stake sheet", "race set-up"},
            {"entry sheet", "end from the club form"},
        };
        for (const auto& [window, change] : cases)
            for (const auto& [answer, name] : {std::pair{MsgAnswer::Yes, "Oui"},
                                               {MsgAnswer::No, "Non"},
                                               {MsgAnswer::Cancel, "Annuler"}})
                QTest::addRow("%s, %s, %s", window, change, name)
                    << QString::fromLatin1(window) << QString::fromLatin1(change) << answer;
    }
    void typedWorkIsAskedAboutBeforeAChange() {
        QFETCH(QString, window);
        QFETCH(QString, change);
        QFETCH(MsgAnswer, answer);
        const Work work = window == QStringLiteral("club form")     ? typeInClubForm()
                          : window == QStringLiteral("typed site")  ? typeNewSite()
                          : window == QStringLiteral("ARRAS changed") ? changeArras()
                          : window == QStringLiteral("stake sheet") ? removeStakeLine()
                                                                    : typeEntrySheet();
        QMap<QString, QByteArray> before;
        for (const QString& f : work.files)
            before.insert(f, readBytes(f));
        QVERIFY(script().asked().isEmpty());

        script().answer(answer);
        const bool changed = change == QStringLiteral("end from the main window") ? endFromMainWindow()
                             : change == QStringLiteral("end from the club form") ? endFromClubForm()
                             : change == QStringLiteral("year change")            ? yearChange()
                                                                                  : raceSetUp();
        QCOMPARE(script().messages().size(), 1);
        const MessageRequest q = script().messages().first();
        QVERIFY2(q.text.startsWith(work.question), qPrintable(q.text));
        QCOMPARE(q.buttons, MsgButtons::YesNoCancel);

        QCOMPARE(changed, answer != MsgAnswer::Cancel);
        if (answer == MsgAnswer::Yes) {
            QVERIFY(work.stored());
        } else {
            for (const QString& f : work.files)
                QVERIFY2(readBytes(f) == before.value(f), qPrintable(f));
        }
        if (answer == MsgAnswer::Cancel)
            QVERIFY(work.stillOpen());
        if (change == QStringLiteral("race set-up") && changed) {
            // The race's copy of the sheet is the stored one: memorised, or as it was.
            const auto lines = RecordFileOf<StakeTypeRecord>(fx->yearPath("basejeu.101")).readAll();
            QCOMPARE(lines.size(), (answer == MsgAnswer::Yes ? 1 : 2) + 1); // + the accounts
            QCOMPARE(RecordFileOf<StakeTypeRecord>(fx->path("gr1.jeu")).count(),
                     answer == MsgAnswer::Yes ? 1 : 2);
            QCOMPARE(child<QTableWidget>(windows().window<enjeu>(), "Grid1")->rowCount(),
                     answer == MsgAnswer::Yes ? 2 : 3);
        }
        if (change == QStringLiteral("race set-up") && !changed)
            QVERIFY(!QFile::exists(fx->yearPath("bases.101")));
    }

    // A typed site that "Mémoriser" would refuse says why at the end, and the program goes
    // on with the site in its boxes; nothing is written.
    void aTypedSiteRefusedStopsTheEnd() {
        trigger(main(), "dot");
        basedist& w = windows().window<basedist>();
        typeInto(child<QLineEdit>(w, "Text6"), QStringLiteral("CALAIS"));
        typeInto(child<QLineEdit>(w, "Text1"), QStringLiteral("50x"));
        const QByteArray sites = readBytes(distgen());
        script().answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        trigger(main(), "quitte");
        QCOMPARE(script().messages().size(), 2);
        QVERIFY2(script().messages().last().text.startsWith(
                     QStringLiteral("La case « LATITUDE » ne contient pas un nombre")),
                 qPrintable(script().messages().last().text));
        QVERIFY(!ended);
        QVERIFY(windows().isLoaded<basedist>());
        QCOMPARE(child<QLineEdit>(w, "Text6")->text(), QStringLiteral("CALAIS"));
        QCOMPARE(readBytes(distgen()), sites);
    }

    // The club form with nothing typed, and a form whose name is empty, hold nothing to
    // store: the year changes and the program ends without a question from it.
    void anUntouchedClubFormAsksNothing() {
        trigger(main(), "soc");
        QVERIFY(yearChange());
        QVERIFY(endFromMainWindow());
        QVERIFY(script().asked().isEmpty());
    }
};

QTEST_MAIN(PendingWorkTest)
#include "pending_work_wtest.moc"
