// A fancier saved or deleted in one window while others show him: the address editor
// ("Gestion des Amateurs"), his entry sheet, the recap window and the fanciers list. The
// windows that show him take what is stored where nothing is typed, ask about what is,
// and drop a deleted fancier from their lists and prints. Also the questions of the
// address editor and of the entry sheet before their typed work goes (program end, year
// change, the sheet's own "Quitter" and close box), and the recap list's current line
// after a save. Everything goes through the windows' own menus, buttons and keys.
#include "common/record_file.h"
#include "common/session.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "fanciers/adresse_window.h"
#include "fanciers/fancier_list.h"
#include "fanciers/gnoms_window.h"
#include "platform/clock.h"
#include "platform/printing.h"
#include "platform/recording_surface.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "recap_list_clicks.h"
#include "shell/depart_window.h"
#include "shell/program.h"
#include "small_club_basketing.h"
#include "tests/support/club_fixture.h"
#include "tests/support/window_child.h"
#include "tests/support/window_test_end.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace vt;
using namespace vt::testing;

class FancierChangesTest : public QObject, public SmallClubBasketing {
    Q_OBJECT
    // "Traitement des RODAVAZOVAR des Amateurs" and "Gestion des Amateurs".
    recapam& recap() {
        if (!windows().isLoaded<recapam>()) {
            child<QAction>(main(), "rec")->trigger();
            processPending();
        }
        return windows().window<recapam>();
    }
    gnoms& fanciersList() {
        if (!windows().isLoaded<gnoms>()) {
            child<QAction>(main(), "noms")->trigger();
            processPending();
        }
        return windows().window<gnoms>();
    }
    jeuamat& openSheet(int recordNo) {
        doubleClickFancier(recap(), recordNo);
        processPending();
        return windows().window<jeuamat>();
    }
    // The address editor of a fancier, by a double-click on his line of the fanciers list.
    adresse& openEditor(int recordNo) {
        QListWidget* list = child<QListWidget>(fanciersList(), "List1");
        for (int i = 0; i < list->count(); ++i)
            if (recordNoOfLine(list->item(i)->text()) == recordNo)
                clickRow(list, i, true);
        processPending();
        [&] { QVERIFY(windows().isLoaded<adresse>()); }();
        return windows().window<adresse>();
    }
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    // A count typed on ENGAGES of the open race, without Enter.
    static void typeEntries(jeuamat& sheet, const QString& count) {
        QTableWidget* g = sheet.grid(sheet.currentTab());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(1, 2)).center());
        QTest::keyClicks(g, count);
    }
    static void press(QWidget& window, const char* button) {
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        processPending();
    }
    FancierRecord season(int recordNo) const {
        return RecordFileOf<FancierRecord>(fx->yearPath("noms.vba")).read(recordNo);
    }
    FancierRecord master(int recordNo) const {
        return RecordFileOf<FancierRecord>(fx->path("noms.vba")).read(recordNo);
    }
    float storedEntries(int recordNo) const {
        return RecordFileOf<StakeAmountBlock>(misePath(fx->yearFolder(), 101))
            .read(recordNo)
            .stakeCount(0);
    }
    static QList<int> listedRecords(const QStringList& lines, int (*recordOf)(const QString&)) {
        QList<int> out;
        for (const QString& l : lines)
            out << recordOf(l);
        return out;
    }
    // A print started from a window's menu, with the message that says where it went.
    QString printed(QWidget& window, const char* item) {
        RecordingPrinterScope printer;
        script().answer(MsgAnswer::Ok);
        child<QAction>(window, item)->trigger();
        processPending();
        return printer->allText();
    }

private slots:
    void init() { openBasketing(); }
    void cleanup() { endBasketing(); }

    // DUPONT's sheet is open (town LILLE) with a count typed when his town is saved as
    // ROUBAIX in the address editor: a box not typed in the sheet takes the stored text, a
    // box typed in both asks which to keep; the sheet's save never writes LILLE back.
    void anAddressSavedElsewhereReachesTheOpenSheet_data() {
        QTest::addColumn<QString>("sheetBox"); // the box typed in the sheet, if any
        QTest::addColumn<QString>("sheetText");
        QTest::addColumn<int>("answer");   // to the question; -1: none asked
        QTest::addColumn<QString>("town"); // stored by the sheet's save
        QTest::addColumn<QString>("telephone");
        QTest::newRow("counts only") << QString() << QString() << -1 << "ROUBAIX"
                                     << "";
        QTest::newRow("telephone typed") << "Texte6"
                                         << "0320112233" << -1 << "ROUBAIX"
                                         << "0320112233";
        QTest::newRow("town typed, Oui keeps it")
            << "Texte4"
            << "WATTRELOS" << int(MsgAnswer::Yes) << "WATTRELOS"
            << "";
        QTest::newRow("town typed, Non takes the stored one")
            << "Texte4"
            << "WATTRELOS" << int(MsgAnswer::No) << "ROUBAIX"
            << "";
    }
    void anAddressSavedElsewhereReachesTheOpenSheet() {
        QFETCH(QString, sheetBox);
        QFETCH(QString, sheetText);
        QFETCH(int, answer);
        QFETCH(QString, town);
        QFETCH(QString, telephone);
        jeuamat& sheet = openSheet(1);
        typeEntries(sheet, QStringLiteral("7"));
        if (!sheetBox.isEmpty())
            retype(child<QLineEdit>(sheet, sheetBox.toLatin1().constData()), sheetText);

        adresse& editor = openEditor(1);
        retype(child<QLineEdit>(editor, "Texte4"), QStringLiteral("ROUBAIX"));
        if (answer >= 0)
            script().answer(static_cast<MsgAnswer>(answer));
        press(editor, "Commande1");
        QVERIFY(!windows().isLoaded<adresse>());
        QCOMPARE(season(1).town().trimmed(), QStringLiteral("ROUBAIX"));
        QCOMPARE(script().messages().size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            const MessageRequest q = script().messages().last();
            QCOMPARE(q.text, QStringLiteral("DUPONT Jean vient d'être enregistré dans une autre "
                                            "fenêtre, avec d'autres données que celles tapées "
                                            "ici (VILLE).\nGarder ce qui est tapé ici ?"));
            QCOMPARE(q.buttons, MsgButtons::YesNo);
        }
        QCOMPARE(child<QLineEdit>(sheet, "Texte4")->text(), town);

        press(sheet, "Command1");
        QVERIFY(!windows().isLoaded<jeuamat>());
        for (const FancierRecord& r : {season(1), master(1)}) {
            QCOMPARE(r.town().trimmed(), town);
            QCOMPARE(r.telephone().trimmed(), telephone);
            QCOMPARE(r.fancierName().trimmed(), QStringLiteral("DUPONT Jean"));
        }
        QCOMPARE(storedEntries(1), 7.0f);
    }

    // DUPONT renamed and moved in his entry sheet while his address editor is open: the
    // editor follows (or asks about the town typed in it too), the fanciers list keeps his
    // line with the new name and town, the recap list his new name; the editor's
    // save then writes neither the old name nor the old town back, and asks nothing about
    // a record that would hold "another" fancier.
    void aSheetSavedReachesTheOpenEditorAndTheLists_data() {
        QTest::addColumn<QString>("editorTown"); // typed in the editor first, if any
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("town"); // stored by the editor's save
        QTest::newRow("editor untouched") << QString() << -1 << "WATTRELOS";
        QTest::newRow("town typed in both, Oui keeps the editor's")
            << "HALLUIN" << int(MsgAnswer::Yes) << "HALLUIN";
        QTest::newRow("town typed in both, Non takes the sheet's")
            << "HALLUIN" << int(MsgAnswer::No) << "WATTRELOS";
    }
    void aSheetSavedReachesTheOpenEditorAndTheLists() {
        QFETCH(QString, editorTown);
        QFETCH(int, answer);
        QFETCH(QString, town);
        recap();
        adresse& editor = openEditor(1);
        if (!editorTown.isEmpty())
            retype(child<QLineEdit>(editor, "Texte4"), editorTown);
        jeuamat& sheet = openSheet(1);
        retype(child<QLineEdit>(sheet, "Text1"), QStringLiteral("DUPONT Jeannot"));
        retype(child<QLineEdit>(sheet, "Texte4"), QStringLiteral("WATTRELOS"));
        typeEntries(sheet, QStringLiteral("7"));
        if (answer >= 0)
            script().answer(static_cast<MsgAnswer>(answer));
        press(sheet, "Command1");
        QVERIFY(!windows().isLoaded<jeuamat>());
        QCOMPARE(script().messages().size(), answer >= 0 ? 1 : 0);

        QCOMPARE(child<QLineEdit>(editor, "Text1")->text(), QStringLiteral("DUPONT Jeannot"));
        QCOMPARE(child<QLineEdit>(editor, "Texte4")->text(), town);
        const QStringList names = fanciersList().lines();
        QCOMPARE(listedRecords(names, recordNoOfLine), (QList<int>{1, 3, 2}));
        QCOMPARE(names[0], fancierListItem(season(1), 1));
        QVERIFY(names[0].contains(QStringLiteral("WATTRELOS")));
        QCOMPARE(recap().lines()[0],
                 QStringLiteral("DUPONT Jeannot             1 LES AILES LILLOISE") +
                     QString(11, u' '));

        press(editor, "Commande1");
        QCOMPARE(script().messages().size(), answer >= 0 ? 1 : 0);
        QVERIFY(!windows().isLoaded<adresse>());
        for (const FancierRecord& r : {season(1), master(1)}) {
            QCOMPARE(r.fancierName().trimmed(), QStringLiteral("DUPONT Jeannot"));
            QCOMPARE(r.town().trimmed(), town);
        }
        QCOMPARE(storedEntries(1), 7.0f);
    }

    // MARTIN deleted in the address editor or in his entry sheet: he leaves the recap list
    // and the fanciers list, so their prints are those of lists read afresh, with no
    // nameless row; the other window open on him closes, saying so when it held typing.
    void aDeletedFancierLeavesEveryList_data() {
        QTest::addColumn<bool>("fromSheet");
        QTest::addColumn<bool>("otherTyped"); // the other window open on him holds typing
        QTest::newRow("address editor") << false << false;
        QTest::newRow("address editor, his sheet typed") << false << true;
        QTest::newRow("entry sheet") << true << false;
        QTest::newRow("entry sheet, his address typed") << true << true;
    }
    void aDeletedFancierLeavesEveryList() {
        QFETCH(bool, fromSheet);
        QFETCH(bool, otherTyped);
        recap();
        fanciersList();
        if (fromSheet) {
            adresse& other = openEditor(2);
            if (otherTyped)
                retype(child<QLineEdit>(other, "Texte4"), QStringLiteral("HEM"));
            jeuamat& sheet = openSheet(2);
            retype(child<QLineEdit>(sheet, "Text1"), QString());
            script().answer(MsgAnswer::Yes); // "Supprimer l'amateur n° 2 (MARTIN Paul) ..."
            if (otherTyped)
                script().answer(MsgAnswer::Ok);
            press(sheet, "Command1");
        } else {
            jeuamat& other = openSheet(2);
            if (otherTyped)
                typeEntries(other, QStringLiteral("5"));
            adresse& editor = openEditor(2);
            retype(child<QLineEdit>(editor, "Text1"), QString());
            script().answer(MsgAnswer::Yes); // "Supprimer l'amateur MARTIN Paul ?"
            if (otherTyped)
                script().answer(MsgAnswer::Ok);
            press(editor, "Commande1");
        }
        QVERIFY(season(2).fancierName().trimmed().isEmpty());
        QVERIFY(!windows().isLoaded<jeuamat>());
        QVERIFY(!windows().isLoaded<adresse>());
        QCOMPARE(script().messages().size(), otherTyped ? 2 : 1);
        if (otherTyped)
            QCOMPARE(script().messages().last().text,
                     QStringLiteral("MARTIN Paul vient d'être supprimé dans une autre fenêtre : "
                                    "sa fiche est fermée, ce qui y était tapé n'est pas "
                                    "enregistré."));
        QCOMPARE(storedEntries(2), 0.0f);

        QCOMPARE(listedRecords(recap().lines(), recordNoOfRecapLine), (QList<int>{1, 3}));
        QCOMPARE(listedRecords(fanciersList().lines(), recordNoOfLine), (QList<int>{1, 3}));
        const QString totals = printed(recap(), "listmts");
        const QString names = printed(fanciersList(), "lst");
        windows().unload<recapam>();
        windows().unload<gnoms>();
        processPending();
        QCOMPARE(printed(recap(), "listmts"), totals);
        QCOMPARE(printed(fanciersList(), "lst"), names);
        QVERIFY(!totals.contains(QStringLiteral("MARTIN")));
    }

    // Typed work in the address editor at the program's end or a year change, and in the
    // entry sheet at its own "Quitter" or close box: asked (Oui, Non, Annuler; default Oui).
    // Annuler stops the change and keeps the typing; Non drops it; Oui stores it as the
    // window's own save does, then the change goes on.
    void typedWorkIsAskedAboutBeforeItGoes_data() {
        QTest::addColumn<QString>("window"); // "address", "new fancier", "sheet"
        QTest::addColumn<QString>("change"); // "end", "year", "Quitter", "close box"
        QTest::addColumn<MsgAnswer>("answer");
        for (const auto& [window, change] : {std::pair{"address", "end"},
                                             {"address", "year"},
                                             {"new fancier", "year"},
                                             {"new fancier", "end"},
                                             {"sheet", "Quitter"},
                                             {"sheet", "close box"}})
            for (const auto& [label, answer] : {std::pair{"Oui", MsgAnswer::Yes},
                                                {"Non", MsgAnswer::No},
                                                {"Annuler", MsgAnswer::Cancel}})
                QTest::addRow("%s, %s, %s", window, change, label)
                    << QString::fromLatin1(window) << QString::fromLatin1(change) << answer;
    }
    void typedWorkIsAskedAboutBeforeItGoes() {
        QFETCH(QString, window);
        QFETCH(QString, change);
        QFETCH(MsgAnswer, answer);
        const bool sheet = window == QStringLiteral("sheet");
        const bool newFancier = window == QStringLiteral("new fancier");
        QWidget* typedIn = nullptr;
        QLineEdit* typedBox = nullptr;
        int recordNo = 1;
        if (sheet) {
            jeuamat& s = openSheet(1);
            typeEntries(s, QStringLiteral("7"));
            typedIn = &s;
        } else {
            if (newFancier) {
                child<QAction>(fanciersList(), "nouv")->trigger();
                processPending();
            }
            adresse& a = newFancier ? windows().window<adresse>() : openEditor(1);
            recordNo = a.recordNo();
            typedBox = child<QLineEdit>(a, newFancier ? "Text1" : "Texte4");
            retype(typedBox,
                   newFancier ? QStringLiteral("LEROY Marc") : QStringLiteral("WATTRELOS"));
            typedIn = &a;
        }
        QCOMPARE(recordNo, newFancier ? 4 : 1);
        const QByteArray seasonBefore = readBytes(fx->yearPath("noms.vba"));

        script().answer(answer);
        if (change == QStringLiteral("end")) {
            child<QAction>(main(), "quitte")->trigger();
        } else if (change == QStringLiteral("year")) {
            main().startYearEntry();
            QLineEdit* year = child<QLineEdit>(main(), "Text1");
            year->clear();
            QTest::keyClicks(year, QStringLiteral("06"));
            QTest::keyClick(year, Qt::Key_Return);
        } else if (change == QStringLiteral("Quitter")) {
            child<QAction>(*typedIn, "quitte")->trigger();
        } else {
            typedIn->close();
        }
        processPending();

        QCOMPARE(script().messages().size(), 1);
        const MessageRequest q = script().messages().last();
        QCOMPARE(q.text, sheet ? QStringLiteral("Les engagements de DUPONT Jean ne sont pas "
                                                "enregistrés.\nVoulez-vous les enregistrer ?")
                         : newFancier
                             ? QStringLiteral("Les données de ce nouvel amateur ont été "
                                              "modifiées. Les enregistrer ?")
                             : QStringLiteral("Les données de DUPONT Jean ont été modifiées. "
                                              "Les enregistrer ?"));
        QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
        QCOMPARE(q.defaultButton, MsgAnswer::Yes);

        const bool cancelled = answer == MsgAnswer::Cancel;
        QCOMPARE(ended, change == QStringLiteral("end") && !cancelled);
        QCOMPARE(session().SeasonYear,
                 change == QStringLiteral("year") && !cancelled ? 2006 : 2005);
        const bool stillOpen =
            sheet ? windows().isLoaded<jeuamat>() : windows().isLoaded<adresse>();
        QCOMPARE(stillOpen, cancelled || change == QStringLiteral("end"));
        if (cancelled && typedBox)
            QCOMPARE(typedBox->text(),
                     newFancier ? QStringLiteral("LEROY Marc") : QStringLiteral("WATTRELOS"));
        if (answer != MsgAnswer::Yes) {
            QCOMPARE(readBytes(fx->yearPath("noms.vba")), seasonBefore);
            QCOMPARE(storedEntries(1), 0.0f);
        } else if (sheet) {
            QCOMPARE(storedEntries(1), 7.0f);
        } else {
            for (const FancierRecord& r : {season(recordNo), master(recordNo)})
                QCOMPARE(newFancier ? r.fancierName().trimmed() : r.town().trimmed(),
                         newFancier ? QStringLiteral("LEROY Marc") : QStringLiteral("WATTRELOS"));
        }
    }

    // Keys alone: Enter on DUPONT's line of the recap list opens his sheet, a count and
    // Enter, Tab to "Enregistrer" and Enter save it; his line is still the current one, so
    // Enter opens his sheet again, not the next fancier's.
    void theSavedFancierStaysTheCurrentLine() {
        recapam& r = recap();
        QListWidget* list = r.list();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(r.recordNoAt(list->currentRow()), 1);
        QTest::keyClick(list, Qt::Key_Return);
        processPending();
        QVERIFY(windows().isLoaded<jeuamat>());
        jeuamat& sheet = windows().window<jeuamat>();
        QCOMPARE(sheet.recordNo(), 1);
        QTest::keyClicks(sheet.focusWidget(), QStringLiteral("7"));
        QTest::keyClick(sheet.focusWidget(), Qt::Key_Return);
        QPushButton* save = child<QPushButton>(sheet, "Command1");
        for (int tabs = 0; tabs < 40 && sheet.focusWidget() != save; ++tabs)
            QTest::keyClick(sheet.focusWidget(), Qt::Key_Tab);
        QCOMPARE(sheet.focusWidget(), save);
        QTest::keyClick(save, Qt::Key_Return);
        processPending();
        QVERIFY(!windows().isLoaded<jeuamat>());
        QCOMPARE(storedEntries(1), 7.0f);

        QCOMPARE(r.recordNoAt(list->currentRow()), 1);
        QVERIFY(list->currentItem()->isSelected());
        QTest::keyClick(list, Qt::Key_Return);
        processPending();
        QVERIFY(windows().isLoaded<jeuamat>());
        QCOMPARE(windows().window<jeuamat>().recordNo(), 1);
    }
};

QTEST_MAIN(FancierChangesTest)
#include "fancier_changes_wtest.moc"
