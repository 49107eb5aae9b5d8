/*
 * Drives the enjeu editor window with Qt Test, using simulated clicks, double-clicks and keys, and
 * checks its widgets, its menu actions and the bytes it writes to the sheet files. Each test
 * starts from init, which builds a fresh ClubFixture with an empty accounts sheet in slot 0 and
 * the three-line sheet JEU A in slot 1, configures the session and installs a
 * ScriptedDialogsScope. Cleanup unloads every window before dropping the scope and then the
 * fixture. Answers to message and input boxes are queued on the script before the action that
 * raises them. The recorded requests are then compared with the expected texts, buttons and
 * defaults.
 */
#include "entries/enjeu_window.h"

#include "common/record_file.h"
#include "platform/help.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/support/club_fixture.h"
#include "tests/support/window_child.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

using namespace vt;
using vt::testing::child;
using vt::testing::ClubFixture;
using vt::testing::readBytes;
using vt::testing::StakeLineSpec;

namespace {

// The lines written as sheet JEU A, each made of two text parts and a price, with a zero price on
// the TOTAL line. Tests below rely on this order: the grid shows Mise, Pot and TOTAL in rows 0 to
// 2 and an empty row 3.
const QList<StakeLineSpec> threeLines = {
    {QStringLiteral("Mise    "), QStringLiteral(" Mise"), 1.5f},
    {QStringLiteral("Pot     "), QStringLiteral("  pot"), 2.0f},
    {QStringLiteral("TOTAL du"), QStringLiteral(" jeu "), 0.0f},
};

// Gives the centre of a cell in viewport coordinates, because the QTest mouse events below are
// sent to grid->viewport() rather than to the table itself.
QPoint cellCentre(QTableWidget* grid, int tableRow, int column) {
    return grid->visualRect(grid->model()->index(tableRow, column)).center();
}

} // namespace

class EnjeuWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClubFixture> club;
    // Held by pointer so that init can create a new scope for each test and cleanup can end it
    // after the windows are unloaded.
    std::unique_ptr<ScriptedDialogsScope> scripted;

    // Dereferences the pointer and then the scope to reach its ScriptedDialogs; it is usable only
    // between init and cleanup.
    ScriptedDialogs& script() { return **scripted; }

    enjeu& open() {
        // Shows the window through the registry and waits until it is exposed, so that geometry
        // used by clicks (visualRect, mapTo) is real. A window that never appears only logs a
        // warning, and the test goes on.
        enjeu& w = windows().show<enjeu>();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("window not exposed");
        return w;
    }

    // The editor on the sheet JEU A, picked in the name box.
    enjeu& openJeuA() {
        enjeu& w = open();
        auto* combo = child<QComboBox>(w, "Combo1");
        // setCurrentIndex on its own does not emit activated, which Qt sends only on a user
        // choice, so the signal is emitted by hand and the window loads the sheet as if it had
        // been picked.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        return w;
    }

private slots:
    // The sheet files are written before configureSession runs, and the scripted scope is created
    // last, so every test starts with COMPTES in slot 0 and JEU A in slot 1.
    void init() {
        club = std::make_unique<ClubFixture>();
        club->writeStakeSheet(0, QStringLiteral("COMPTES"), {});
        club->writeStakeSheet(1, QStringLiteral("JEU A"), threeLines);
        club->configureSession();
        scripted = std::make_unique<ScriptedDialogsScope>();
    }
    // Teardown runs in the reverse order of init: windows first, then the dialog script, then the
    // fixture and its files.
    void cleanup() {
        windows().unloadAll();
        scripted.reset();
        club.reset();
    }

    // Checks the fixed layout on the accounts sheet, which open() shows first. The control names
    // are exposed as accessible descriptions, so each control is looked up and its description
    // compared with its name.
    void controlsCarryTheirNames() {
        enjeu& w = open();
        for (const char* name : {"Combo1", "List1", "Grid1", "Text1", "Label1"}) {
            QWidget* c = child<QWidget>(w, name);
            QCOMPARE(c->accessibleDescription(), QString::fromLatin1(name));
        }
        QStringList menus;
        for (QAction* a : w.menuBar()->actions())
            menus << visibleCaption(a->text());
        QCOMPARE(menus, QStringList({"Fichier", "Inserer une mise", "?"}));
        // Each action is looked up by object name, and QVERIFY2 prints the missing name on
        // failure.
        for (const char* name : {"modif", "supp", "memoj", "nouv", "quitte", "insere", "aide", "aideg"})
            QVERIFY2(w.findChild<QAction*>(QString::fromLatin1(name)), name);
        auto* list = child<QListWidget>(w, "List1");
        QCOMPARE(list->count(), 58);
        // Catalogue entry 43 is the TOTAL line, shown as its two parts joined: "TOTAL du" + " jeu
        // " gives "TOTAL du jeu ".
        QCOMPARE(list->item(43)->text(), QStringLiteral("TOTAL du jeu "));
        QCOMPARE(list->toolTip(), QStringLiteral("Cliquez 2 fois pour afficher le jeu dans la grille"));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Modifier la  dénomination"));
        auto* grid = child<QTableWidget>(w, "Grid1");
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("VALEUR"));
        // Column 2 is kept at one pixel wide.
        QCOMPARE(grid->columnWidth(2), 1);
        QCOMPARE(w.windowTitle(), QStringLiteral("gestion des jeux de COMPTES"));
        // The two name slots from init, COMPTES and JEU A, give the combo two entries.
        QCOMPARE(child<QComboBox>(w, "Combo1")->count(), 2);
        QCOMPARE(grid->rowCount(), 2); // an empty accounts sheet: one empty line, the empty row
    }

    // A sheet of a hundred lines: the grid gives up rows so that the window, title bar
    // included, stays on the screen, and the rows left scroll.
    void aLongSheetKeepsTheWindowOnTheScreen() {
        QList<StakeLineSpec> many;
        // Writes 99 priced lines and a TOTAL line, 100 in all, to slot 2, so the combo gains a
        // third entry.
        for (int i = 0; i < 99; ++i)
            many.append({QStringLiteral("Mise    "), QStringLiteral(" Mise"), 1.0f});
        many.append({QStringLiteral("TOTAL du"), QStringLiteral(" jeu "), 0.0f});
        club->writeStakeSheet(2, QStringLiteral("JEU LONG"), many);
        enjeu& w = open();
        auto* combo = child<QComboBox>(w, "Combo1");
        auto* grid = child<QTableWidget>(w, "Grid1");
        QCOMPARE(combo->count(), 3);
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        // qWait runs the event loop for 50 ms, so that layout and resizing queued by the load take
        // effect before any size is read.
        QTest::qWait(50);
        const int screenHeight = w.screen()->availableGeometry().height();
        // w.height() does not include the frame's title bar, so the style's title bar height is
        // added before the comparison with the available screen height.
        const int titleBar = w.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        QVERIFY2(w.height() + titleBar <= screenHeight,
                 qPrintable(QStringLiteral("window %1 + title %2 on a screen of %3")
                                .arg(w.height())
                                .arg(titleBar)
                                .arg(screenHeight)));
        // The grid's rectangle in window coordinates must lie wholly inside the window, so no part
        // of the grid is cut off by the window edge.
        const QRect gridInWindow(grid->mapTo(&w, QPoint(0, 0)), grid->size());
        QVERIFY(w.rect().contains(gridInWindow));
        QVERIFY(grid->verticalScrollBar()->maximum() > 0); // the rows left scroll
    }

    void clicksKeysAndEnterWriteTheSheet() {
        enjeu& w = open();
        auto* combo = child<QComboBox>(w, "Combo1");
        auto* grid = child<QTableWidget>(w, "Grid1");
        auto* text1 = child<QLineEdit>(w, "Text1");
        auto* list = child<QListWidget>(w, "List1");
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(w.windowTitle(), QStringLiteral("gestion des jeux de JEU A"));
        // Three stored lines plus the empty row give four rows.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Mise      Mise"));

        // A click on the empty last row adds a row; the clicked row takes the new line.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 1));
        // The click on row 3 appends a new empty row 4 and leaves row 3 current, ready to take a
        // catalogue line.
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(grid->currentRow(), 3);
        // While a line is being edited, Quitter is disabled and the name box is hidden, so neither
        // the window nor the sheet can be left.
        QVERIFY(!w.findChild<QAction*>("quitte")->isEnabled());
        QVERIFY(!combo->isVisible());
        // Catalogue entry 24 is Trio. A single click makes it current, and the double-click takes
        // it into the current grid row and into Text1.
        const QPoint trio = list->visualItemRect(list->item(24)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, trio);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, trio);
        QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("Trio     Trio"));
        QCOMPARE(text1->text(), QStringLiteral("Trio     Trio"));
        // Typing 2.5 and then Enter commits the price; the grid shows it with a comma and two
        // decimals, as 2,50.
        QTest::keyClicks(grid, QStringLiteral("2.5"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("2,50"));
        QCOMPARE(grid->currentRow(), 0); // Enter on the last line wraps to the first
        // Each stored line takes 19 bytes, so the file now holds four lines (Mise, Pot, TOTAL,
        // Trio). Trio's text starts 3 × 19 = 57 bytes in, at the start of the fourth line.
        QCOMPARE(readBytes(club->path("gr1.jeu")).size(), 4 * 19);
        QCOMPARE(readBytes(club->path("gr1.jeu")).mid(57, 13), QByteArray("Trio     Trio"));

        // A keyboard move onto the empty last row wraps to row 1.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        // Starting from row 0, the presses reach rows 1, 2 and 3; the fourth press, onto empty row
        // 4, wraps back to row 0.
        QCOMPARE(grid->currentRow(), 0);

        // The close box is refused until the sheet is memorised.
        script().answer(MsgAnswer::Ok);
        // close() returns false when the window ignores the close event; the queued Ok answers the
        // warning it shows.
        QVERIFY(!w.close());
        QCOMPARE(script().messages().last().text,
                 QStringLiteral("Mémorisez la feuille avant de quitter."));
        // Memorising ends the pending edit: Quitter is enabled again and the name box is shown.
        w.findChild<QAction*>("memoj")->trigger();
        QVERIFY(w.findChild<QAction*>("quitte")->isEnabled());
        QVERIFY(combo->isVisible());
    }

    // "Mémoriser" of a sheet whose S/total comes before its bets total (the accounts lines
    // complete it) stores it and says that a race taking it could not charge anyone.
    void memorisingASheetWhoseTotalsCannotBeReadSaysSo() {
        // The accounts sheet now holds only the TOTAL line. JEU B, in slot 2, places S/total
        // before the TOTAL that the accounts lines add, so the sheet can be stored but cannot be
        // used by a race.
        club->writeStakeSheet(0, QStringLiteral("COMPTES"),
                              {{QStringLiteral("TOTAL du"), QStringLiteral(" jeu "), 0.0f}});
        club->writeStakeSheet(2, QStringLiteral("JEU B"),
                              {{QStringLiteral("Simple  "), QStringLiteral(" simp"), 0.5f},
                               {QStringLiteral("Double  "), QStringLiteral(" doub"), 1.0f},
                               {QStringLiteral("S/total "), QStringLiteral(" s/to"), 0.0f},
                               {QStringLiteral("FRAIS   "), QStringLiteral(" frai"), 0.25f}});
        enjeu& w = open();
        auto* combo = child<QComboBox>(w, "Combo1");
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        script().answer(MsgAnswer::Ok);
        w.findChild<QAction*>("memoj")->trigger();
        // Exactly one message is raised: the warning that also confirms the store, and no further
        // question.
        QCOMPARE(script().messages().size(), 1);
        QCOMPARE(script().messages().last().text,
                 QStringLiteral("La feuille JEU B est mémorisée, mais sa ligne S/total vient avant "
                                "sa ligne TOTAL du jeu : le montant dû par chaque amateur ne "
                                "pourrait pas être calculé, et aucun concours ne pourra la "
                                "prendre.\nPlacez la ligne S/total après la ligne TOTAL du jeu."));
        // gr2.jeu still holds JEU B's four lines, 4 × 19 bytes, even though the warning was shown.
        QCOMPARE(readBytes(club->path("gr2.jeu")).size(), 4 * 19);
    }

    // "Modifier" and "Nouveau dossier" read the grid again: lines removed or typed and not
    // memorised are asked about first. Annuler keeps the grid, Non drops the lines (and the
    // window may close again), Oui memorises them before the name is asked.
    void renamingOrANewFolderAsksAboutUnsavedLines_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<MsgAnswer>("answer");
        // Annuler is tried only with Modifier; the Nouveau dossier rows cover Non and Oui.
        QTest::newRow("Modifier, Annuler") << QStringLiteral("modif") << MsgAnswer::Cancel;
        QTest::newRow("Modifier, Non") << QStringLiteral("modif") << MsgAnswer::No;
        QTest::newRow("Modifier, Oui") << QStringLiteral("modif") << MsgAnswer::Yes;
        QTest::newRow("Nouveau dossier, Non") << QStringLiteral("nouv") << MsgAnswer::No;
        QTest::newRow("Nouveau dossier, Oui") << QStringLiteral("nouv") << MsgAnswer::Yes;
    }
    void renamingOrANewFolderAsksAboutUnsavedLines() {
        QFETCH(QString, item);
        QFETCH(MsgAnswer, answer);
        enjeu& w = open();
        auto* combo = child<QComboBox>(w, "Combo1");
        auto* grid = child<QTableWidget>(w, "Grid1");
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        // The sheet's bytes before any edit, kept for comparison after Annuler and Non.
        const QByteArray sheet = readBytes(club->path("gr1.jeu"));
        // A click and then a double-click on row 1 remove Pot from the grid without writing the
        // file.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
        QCOMPARE(grid->rowCount(), 3); // "Pot" removed, not memorised

        // The Yes/No/Cancel answer is queued first. Except after Cancel, the name asked next is
        // queued too: a new name for Modifier, or a new slot name for Nouveau dossier.
        script().answer(answer);
        if (answer != MsgAnswer::Cancel)
            script().answerInput(item == QStringLiteral("modif") ? QStringLiteral("JEU A bis")
                                                                 : QStringLiteral("JEU B"));
        w.findChild<QAction*>(item)->trigger();
        const MessageRequest q = script().messages().first();
        QCOMPARE(q.text, QStringLiteral("Les lignes de la feuille JEU A ne sont pas mémorisées.\n"
                                        "Voulez-vous les mémoriser ?"));
        QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
        // No answer is left over. After Cancel no name box was shown, and after Oui or Non the
        // queued name was consumed.
        QCOMPARE(script().pendingAnswers(), 0);
        if (answer == MsgAnswer::Cancel) {
            QCOMPARE(grid->rowCount(), 3);
            QCOMPARE(readBytes(club->path("gr1.jeu")), sheet);
            return;
        }
        // After Oui the file holds the two remaining lines, Mise and TOTAL, which is 2 × 19 bytes;
        // after Non it keeps its earlier size.
        QCOMPARE(readBytes(club->path("gr1.jeu")).size(),
                 answer == MsgAnswer::Yes ? 2 * 19 : sheet.size());
        if (item == QStringLiteral("modif"))
            QCOMPARE(grid->rowCount(), answer == MsgAnswer::Yes ? 3 : 4);
        // Nothing is left unsaved: the window closes without "Mémorisez la feuille".
        QVERIFY(w.findChild<QAction*>("quitte")->isEnabled());
        // Only the first question was ever shown, so the close raised no further message.
        QVERIFY(w.close());
        QCOMPARE(script().messages().size(), 1);
    }

    // "Poule" added at the end and priced, then its row removed by a double-click: the box
    // "Modifier la dénomination" is cleared, and what is typed there changes no line.
    void theLabelBoxForgetsARemovedLine() {
        enjeu& w = openJeuA();
        auto* grid = child<QTableWidget>(w, "Grid1");
        auto* text1 = child<QLineEdit>(w, "Text1");
        auto* list = child<QListWidget>(w, "List1");
        // Bytes before the edits; Poule is never memorised, so the file must match them at the
        // end.
        const QByteArray sheet = readBytes(club->path("gr1.jeu"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 1));
        // Catalogue entry 19 is Poule. It is taken into the empty row 3, and its price is typed
        // in.
        const QPoint poule = list->visualItemRect(list->item(19)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, poule);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, poule);
        QTest::keyClicks(grid, QStringLiteral("2"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("Poule    2,00"));

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 1));
        // The double-click on row 3 removes the Poule row, leaving three lines and the empty row.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 1));
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(text1->text(), QString());
        // Text1 is empty now, so typing X in it has no line to rename, and every grid text stays
        // as before, the empty row included.
        QTest::keyClicks(text1, QStringLiteral("X"));
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->item(r, 0)->text();
        QCOMPARE(texts, QStringList({"Mise      Mise", "Pot        pot", "TOTAL du  jeu ", ""}));
        w.findChild<QAction*>("memoj")->trigger();
        // Memorising writes back exactly the earlier bytes and asks nothing.
        QCOMPARE(readBytes(club->path("gr1.jeu")), sheet);
        QVERIFY(script().asked().isEmpty());
    }

    // Enter on a catalogue line while the current row holds a line: the user says whether
    // it replaces that line (Oui) or goes after the last one (Non); Annuler changes nothing.
    void aCatalogueLineOverALineAsks_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Oui") << MsgAnswer::Yes
                             << QStringList({"Trio     Trio", "Pot        pot", "TOTAL du  jeu ", ""});
        QTest::newRow("Non") << MsgAnswer::No
                             << QStringList({"Mise      Mise", "Pot        pot", "TOTAL du  jeu ",
                                             "Trio     Trio", ""});
        QTest::newRow("Annuler") << MsgAnswer::Cancel
                                 << QStringList({"Mise      Mise", "Pot        pot", "TOTAL du  jeu ", ""});
    }
    void aCatalogueLineOverALineAsks() {
        QFETCH(MsgAnswer, answer);
        QFETCH(QStringList, texts);
        enjeu& w = openJeuA();
        auto* grid = child<QTableWidget>(w, "Grid1");
        auto* list = child<QListWidget>(w, "List1");
        // Clicking row 0 makes the Mise line current, so the catalogue line arrives on an occupied
        // row and the question is asked.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 1));
        // The list gets focus so that Return reaches it, and setCurrentRow(24) selects Trio
        // without mouse clicks.
        list->setFocus();
        list->setCurrentRow(24); // Trio
        script().answer(answer);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(script().messages().size(), 1);
        const MessageRequest q = script().messages().first();
        QCOMPARE(q.text, QStringLiteral("La ligne 1 est « Mise      Mise ».\n"
                                        "Oui : la remplacer par « Trio     Trio ».\n"
                                        "Non : ajouter « Trio     Trio » après la dernière ligne."));
        QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
        // No is the default button, so Enter on the question appends the line rather than
        // replacing it.
        QCOMPARE(q.defaultButton, MsgAnswer::No);
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << grid->item(r, 0)->text();
        QCOMPARE(shown, texts);
        if (answer == MsgAnswer::Cancel)
            return;
        // The line taken in is current; a line added after the last one takes its value
        // from the keyboard.
        QCOMPARE(grid->currentRow(), answer == MsgAnswer::Yes ? 0 : 3);
        if (answer == MsgAnswer::No) {
            QTest::keyClicks(grid, QStringLiteral("1"));
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("1,00"));
            // The appended Trio is the fourth stored line, at 3 × 19 = 57 bytes. The Enter after
            // its price is what writes it.
            QCOMPARE(readBytes(club->path("gr1.jeu")).mid(57, 13), QByteArray("Trio     Trio"));
        }
    }

    void namesHelpAndDeletion() {
        enjeu& w = open();
        auto* combo = child<QComboBox>(w, "Combo1");
        // A key in the name box asks a new name for the slot shown.
        script().answerInput(QStringLiteral("Comptes du club"));
        // A key press in the combo, here A, opens the input box titled with the slot's name. The
        // queued answer then becomes slot 0's text and the window title.
        QTest::keyClick(combo, Qt::Key_A);
        QCOMPARE(script().asked().last().input.title,
                 QStringLiteral("ENTREZ UN NOUVEAU NOM POUR COMPTES"));
        QCOMPARE(combo->itemText(0), QStringLiteral("Comptes du club"));
        QCOMPARE(w.windowTitle(), QStringLiteral("gestion des jeux de Comptes du club"));

        w.findChild<QAction*>("aideg")->trigger();
        // aideg opens help topic 7 for this editor, and lastHelpTopic reports it.
        QCOMPARE(lastHelpTopic(), 7);
        script().answer(MsgAnswer::Ok);
        // aide shows a message box whose text begins with the header for the accounts slot.
        w.findChild<QAction*>("aide")->trigger();
        QVERIFY(script().messages().last().text.startsWith(
            QStringLiteral("Pour la mémorisation des COMPTES :\n")));

        // No is queued against the deletion question, whose default is also No, so slot 0 keeps
        // its new name.
        script().answer(MsgAnswer::No);
        w.findChild<QAction*>("supp")->trigger();
        const MessageRequest q = script().messages().last();
        QCOMPARE(q.text, QStringLiteral("Etes vous sur de vouloir Supprimer Comptes du club"));
        QCOMPARE(q.defaultButton, MsgAnswer::No);
        QCOMPARE(combo->itemText(0), QStringLiteral("Comptes du club"));
        QCOMPARE(script().pendingAnswers(), 0);
    }

    // A new club's first "Nouveau dossier" makes the accounts sheet, and its naming box
    // says so; the next one says that the race sheets start there.
    void newFoldersTellWhereTheRaceSheetsStart() {
        // Replaces init's fixture with one that has no sheets, so the first Nouveau dossier
        // creates the accounts folder.
        club = std::make_unique<ClubFixture>();
        club->configureSession();
        enjeu& w = open();
        QAction* nouv = w.findChild<QAction*>("nouv");
        script().answerInput(QStringLiteral("comptes"));
        nouv->trigger();
        const InputRequest first = script().asked().last().input;
        // No slot has a name yet, so the title ends right after POUR.
        QCOMPARE(first.title, QStringLiteral("ENTREZ UN NOUVEAU NOM POUR "));
        QVERIFY2(first.prompt.startsWith(
                     QStringLiteral("Ce premier dossier est le fichier des comptes de la société")),
                 qPrintable(first.prompt));
        QVERIFY(first.prompt.contains(QStringLiteral("le deuxième dossier est le jeu n° 1")));
        QCOMPARE(first.maxLength, 50);
        // The first name is stored in fichenl.jeu, padded with spaces to 50 bytes, and cptenl.jeu
        // is created beside it.
        QCOMPARE(readBytes(club->path("fichenl.jeu")),
                 QByteArray("comptes").leftJustified(50, ' '));
        QVERIFY(QFile::exists(club->path("cptenl.jeu")));

        // The second folder becomes race sheet 1: gr1.jeu is created and the window switches to
        // it.
        script().answerInput(QStringLiteral("JEU A"));
        nouv->trigger();
        const InputRequest second = script().asked().last().input;
        QCOMPARE(second.prompt,
                 QStringLiteral("Le premier dossier, « comptes », est le fichier des comptes de la "
                                "société : il garde ses lignes de comptes.\nCe nouveau dossier est "
                                "la première feuille de jeu des concours, le jeu n° 1."));
        QCOMPARE(w.windowTitle(), QStringLiteral("gestion des jeux de JEU A"));
        QVERIFY(QFile::exists(club->path("gr1.jeu")));

        // Once a race sheet exists, the naming box needs no explanation.
        script().answerInput(QStringLiteral("JEU B"));
        nouv->trigger();
        // Once a race sheet exists, the prompt is empty.
        QCOMPARE(script().asked().last().input.prompt, QString());
        // comptes, JEU A and JEU B give three combo entries.
        QCOMPARE(child<QComboBox>(w, "Combo1")->count(), 3);

        // The help page of the editor says the same.
        w.findChild<QAction*>("aideg")->trigger();
        QCOMPARE(lastHelpTopic(), 7);
        // The page for topic 7 is read from the Qt resources, and it must state the same two rules
        // as the prompt.
        QFile page(QStringLiteral(":/help/topic7.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("c'est le fichier des comptes de la société")));
        QVERIFY(html.contains(QStringLiteral("le deuxième dossier est le jeu n° 1")));
        QCOMPARE(script().pendingAnswers(), 0);
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs each private slot,
// calling init and cleanup around each test; the moc include compiles the Q_OBJECT class defined
// here.
QTEST_MAIN(EnjeuWindowTest)
#include "enjeu_wtest.moc"
