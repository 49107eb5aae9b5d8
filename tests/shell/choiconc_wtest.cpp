/*
 * Tests the race chooser window, which loads when the calendar window chooses calendar 1 in list
 * mode 2. Each test builds a fixture with one club, one fancier, six races and stake sheets, then
 * opens the chooser with a given sub-mode and keeps its List2 (races offered) and List3 (races
 * chosen). The tests pick races through chooseOffered or double-clicks, with a level radio button
 * setting each choice's code. ScriptedDialogsScope supplies answers to messages and input
 * questions in order and records the messages shown. Outcomes are checked through list counts,
 * session fields and the season folder's files compared byte for byte.
 */
#include "shell/calend_window.h"
#include "shell/choiconc_window.h"

#include "common/record_file.h"
#include "common/records.h"
#include "common/session.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/shell/shell_window_support.h"
#include "tests/support/club_fixture.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vt;
using namespace vt::testing;

class ChoiconcTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClubFixture> club;
    choiconc* chooser = nullptr;
    QListWidget *list2 = nullptr, *list3 = nullptr;

    // Unloading every window first ensures the chooser opened here is fresh; choosing calendar 1
    // must load it, or the test stops at the check.
    void open(int subMode) {
        windows().unloadAll();
        session().ListMode = 2;
        session().SubMode = subMode;
        windows().window<calend>().chooseCalendar(1);
        QVERIFY(windows().isLoaded<choiconc>());
        chooser = &windows().window<choiconc>();
        list2 = chooser->findChild<QListWidget*>("List2");
        list3 = chooser->findChild<QListWidget*>("List3");
    }
    // Every file of the season's folder, with its bytes.
    QMap<QString, QByteArray> yearFiles() const {
        QMap<QString, QByteArray> out;
        const QDir year(club->yearFolder());
        for (const QString& name : year.entryList(QDir::Files | QDir::Hidden))
            out.insert(name, readBytes(year.filePath(name)));
        return out;
    }
    // The level is the hundreds digit of the chosen code: level 0 with row 4 gives 105, and level
    // 3 with row 1 gives 4 × 100 + 2 = 402.
    void level(int i) { chooser->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(i))->click(); }

private slots:
    void init() {
        club = std::make_unique<ClubFixture>();
        club->writeClub(QStringLiteral("LES AILES"), QStringLiteral("59012"));
        FancierSpec f;
        f.name = QStringLiteral("DUPONT JEAN");
        club->addFancier(f);
        QList<CalendarRaceSpec> races;
        for (int i = 1; i <= 6; ++i)
            races.append({QStringLiteral("ORLEANS"), QStringLiteral("%1/05/05").arg(10 + i), 0});
        club->writeCalendar(races);
        // Sheet 0 and sheet 1 are the only sheets here, so choosing a race asks no sheet question
        // unless a test writes a third one.
        club->writeStakeSheet(0, QStringLiteral("COMPTES"),
                              {{QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0}});
        club->writeStakeSheet(1, QStringLiteral("JEU A"),
                              {{QStringLiteral("Simple"), QStringLiteral("simp"), 0.5f}});
        club->configureSession();
    }
    void cleanup() { windows().unloadAll(); }

    void choosesRacesAndHandsThemOver() {
        open(2);
        QCOMPARE(list2->count(), 6);
        QVERIFY(chooser->findChild<QRadioButton*>("Option1_0")->isChecked());
        ScriptedDialogsScope d;
        chooser->chooseOffered(4); // race 5, GENERAL
        QCOMPARE(list3->count(), 1);
        QVERIFY(list3->item(0)->text().endsWith(QStringLiteral(".105")));
        // Choosing a race writes its files in the season folder, named with the race code as
        // extension.
        QVERIFY(QFile::exists(club->yearPath("bases.105")));
        QVERIFY(QFile::exists(club->yearPath("mise.105")));
        // The queued Ok answers the refusal message; the check below expects exactly that one
        // message.
        d->answer(MsgAnswer::Ok);
        chooser->chooseOffered(4); // the same race again: refused
        QCOMPARE(d->messages().size(), 1);
        QVERIFY(d->messages().first().text.endsWith(QStringLiteral("\nest déja sélectionné")));
        QCOMPARE(list3->count(), 1);
        level(3);
        chooser->chooseOffered(1); // race 2, SOCIETE
        QCOMPARE(list3->count(), 2);
        chooser->quit();
        // ChosenRaceCodes is filled from index 1 in the order of choice; index 3 stays 0 because
        // only two races were chosen.
        QCOMPARE(session().ChosenRaceCodes[1], int16_t(105));
        QCOMPARE(session().ChosenRaceCodes[2], int16_t(402));
        QCOMPARE(session().ChosenRaceCodes[3], int16_t(0));
        QCOMPARE(session().ChosenRaceStakeFiles[2], QStringLiteral("gr4jeu.102"));
    }

    void elevenRacesHideTheOfferedList() {
        open(2);
        ScriptedDialogsScope d;
        for (int l = 0; l < 2; ++l) {
            level(l);
            // Two levels of six rows offer twelve choices, and the loop stops at eleven, the
            // chooser's limit.
            for (int row = 0; row < 6 && list3->count() < 11; ++row)
                chooser->chooseOffered(row);
        }
        QCOMPARE(list3->count(), 11);
        QVERIFY(list2->isHidden());
        QCOMPARE(chooser->findChild<QLabel*>("Etiquette4")->text(),
                 QStringLiteral("Vous ne pouvez choisir plus de 11 concours"));
        // Removing one chosen race below the limit shows the offered list again and clears the
        // notice.
        chooser->removeChosen(0);
        QCOMPARE(list3->count(), 10);
        QVERIFY(!list2->isHidden());
        QVERIFY(chooser->findChild<QLabel*>("Etiquette4")->text().isEmpty());
    }

    // Race 5 set up on sheet 1 at an earlier choice, whose lines (kept by a choice of the same
    // sheet) have the S/total before the bets total, as a set-up made before such lines were
    // refused stored them. Chosen again with the same sheet, it is said as a sheet taken anew
    // is and refused; when the sheet is asked, the question comes again and another sheet
    // may be taken.
    void aRaceWhoseTotalsCannotBeReadIsSaidWhenChosenAgain_data() {
        QTest::addColumn<bool>("asked");           // a third sheet name: the sheet is asked
        QTest::addColumn<QStringList>("answers");  // to the sheet question
        QTest::addColumn<int>("sheet");            // the race's sheet afterwards; 0: not added
        QTest::newRow("unasked") << false << QStringList{} << 0;
        QTest::newRow("asked, then abandoned") << true << QStringList{"1", "0"} << 0;
        QTest::newRow("asked, then another sheet") << true << QStringList{"1", "2"} << 2;
    }
    void aRaceWhoseTotalsCannotBeReadIsSaidWhenChosenAgain() {
        QFETCH(bool, asked);
        QFETCH(QStringList, answers);
        QFETCH(int, sheet);
        // A third sheet makes the chooser ask which sheet to use; its own lines are in a readable
        // order.
        if (asked)
            club->writeStakeSheet(2, QStringLiteral("JEU B"),
                                  {{QStringLiteral("Simple"), QStringLiteral("simp"), 0.5f},
                                   {QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0},
                                   {QStringLiteral("S/total"), QStringLiteral("s/to"), 0}});
        open(2);
        chooser->show();
        {
            ScriptedDialogsScope d;
            if (asked)
                d->answerInput(QStringLiteral("1"));
            doubleClickLine(list2, 4);
            QCOMPARE(list3->count(), 1);
        }
        chooser->removeChosen(0);
        // The race's lines are rewritten with S/total before TOTAL du, which is the order the
        // chooser must refuse when the race is chosen again.
        RecordFileOf<StakeTypeRecord>(club->yearPath("basejeu.105"))
            .rewrite({stakeTypeRecord({QStringLiteral("Simple"), QStringLiteral("simp"), 0.5f}),
                      stakeTypeRecord({QStringLiteral("S/total"), QStringLiteral("s/to"), 0}),
                      stakeTypeRecord({QStringLiteral("TOTAL du"), QStringLiteral("jeu"), 0})});
        // The snapshot lets the abandoned cases prove that the refusal changed no file in the
        // season folder.
        const QMap<QString, QByteArray> before = yearFiles();

        ScriptedDialogsScope d;
        for (const QString& a : answers)
            d->answerInput(a);
        d->answer(MsgAnswer::Ok);
        // Row 4 is race 5 again; with answers "1" then "0" the sheet is refused and the question
        // abandoned, while with "1" then "2" sheet 2 is taken.
        doubleClickLine(list2, 4);
        QCOMPARE(d->messages().size(), 1);
        QCOMPARE(d->messages().first().text,
                 QStringLiteral("Le jeu n° 1 ne peut pas être choisi : sa ligne S/total vient "
                                "avant sa ligne TOTAL du jeu, le montant dû par chaque amateur "
                                "ne pourrait pas être calculé.\nCorrigez l'ordre de ses lignes "
                                "dans la gestion des jeux."));
        // Every scripted answer must be used, which proves the question was asked again after the
        // refusal in the asked rows.
        QCOMPARE(d->pendingAnswers(), 0);
        QCOMPARE(list3->count(), sheet ? 1 : 0);
        if (sheet == 0) {
            QCOMPARE(yearFiles(), before);
            return;
        }
        const QByteArray base = readBytes(club->yearPath("bases.105"));
        // When sheet 2 is taken, two bytes at offset 77 of the race's base file must read 02 00,
        // and its lines must equal sheet 2's file.
        QCOMPARE(base.mid(77, 2), QByteArray::fromHex("0200"));
        QCOMPARE(readBytes(club->yearPath("basejeu.105")), readBytes(club->path("gr2.jeu")));
    }

    // A race abandoned at the sheet question leaves no file of it behind.
    void aRaceAbandonedAtTheSheetQuestionWritesNothing() {
        // With a third sheet present, choosing a race asks for a sheet, and the answer "0" below
        // abandons the choice.
        club->writeStakeSheet(2, QStringLiteral("JEU B"),
                              {{QStringLiteral("Simple"), QStringLiteral("simp"), 0.5f}});
        open(2);
        chooser->show();
        const QMap<QString, QByteArray> before = yearFiles();
        ScriptedDialogsScope d;
        d->answerInput(QStringLiteral("0"));
        doubleClickLine(list2, 4);
        QCOMPARE(list3->count(), 0);
        QCOMPARE(yearFiles(), before);
    }

    void exportModeWritesTheFileWithoutABaseFile() {
        open(2);
        {
            ScriptedDialogsScope d;
            // A first pass in mode 2 sets up race 1 at level 0 (code 101), creating its files so
            // export mode has a race to write.
            chooser->chooseOffered(0);
            chooser->quit();
        }
        StakeAmountBlock b;
        b.setStakeCount(0, 3);
        // Record 1 of mise.101 gets a stake count of 3, so the exported race has stakes.
        RecordFileOf<StakeAmountBlock>(club->yearPath("mise.101")).write(1, b);
        open(12);
        chooser->show();
        const QString out = QDir(club->startDir()).filePath("sortie");
        QDir().mkpath(out);
        level(1);
        // At level 1, row 1 is code 202; in export mode this choice only shows the pickers and
        // writes no base file.
        chooser->chooseOffered(1); // race 2 at GROUPEMENT: only the pickers
        QVERIFY(list2->isHidden());
        QVERIFY(chooser->findChild<QPushButton*>("Command1")->isVisible());
        QVERIFY(!QFile::exists(club->yearPath("bases.202")));
        level(0);
        chooser->removeChosen(-1);
        // Back to the race actually set up: race 1 at GENERAL.
        chooser->findChild<QListWidget*>("List2")->show();
        chooser->chooseOffered(0);
        chooser->setExportFolder(out);
        ScriptedDialogsScope d;
        chooser->exportChosen();
        // Exactly one file is written to the export folder, named after the race, its level and
        // its day.
        QCOMPARE(QDir(out).entryList(QDir::Files),
                 QStringList{QStringLiteral("ORLEANS GENERAL_11_05 .VIEUX")});
    }
};

QTEST_MAIN(ChoiconcTest)
#include "choiconc_wtest.moc"
