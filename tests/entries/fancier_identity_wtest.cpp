// One fancier saved or deleted from either of his windows, the entry sheet ("Enregistrer")
// and the address editor ("ENREGISTRER"): the same refusals and questions, the same bytes
// stored, and a deletion that leaves no stake of his in any race of the season.
#include "common/fancier_slots.h"
#include "common/record_file.h"
#include "common/session.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "entry_test_support.h"
#include "fanciers/adresse_window.h"
#include "fanciers/fancier_list.h"
#include "fanciers/gnoms_window.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "recap_list_clicks.h"
#include "shell/depart_window.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"
#include "tests/support/window_child.h"
#include "tests/support/window_test_end.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace vt;
using namespace vt::testing;

namespace {

enum class Window { EntrySheet, AddressEditor };

// The box of `which` in the window: the two windows name their coordinate boxes apart.
const char* boxName(Window w, FancierBox which) {
    switch (which) {
    case FancierBox::Name: return "Text1";
    case FancierBox::Address: return "Texte2";
    case FancierBox::Complement: return "Texte3";
    case FancierBox::Town: return "Texte4";
    case FancierBox::PostCode: return "Texte5";
    case FancierBox::Telephone: return "Texte6";
    case FancierBox::Licence: return "Texte1";
    case FancierBox::Latitude: return w == Window::EntrySheet ? "Text4" : "Text3";
    case FancierBox::East: return w == Window::EntrySheet ? "Text5" : "Text4";
    case FancierBox::West: return w == Window::EntrySheet ? "Text6" : "Text5";
    }
    return "";
}

// The identity's bytes of a fancier record: the texts, both longitudes and the latitude.
QByteArray identityBytes(const FancierRecord& r) {
    return r.bytes().left(148) + r.bytes().mid(589, 8);
}

StakeAmountBlock stakes(float pigeons, float mise) {
    StakeAmountBlock b;
    b.setStakeCount(0, pigeons);
    b.setStakeCount(1, mise);
    return b;
}

} // namespace

class FancierIdentityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClubFixture> fx;
    std::unique_ptr<ScriptedDialogsScope> dialogs;
    const QList<int> races = {101, 102, 103};

    ScriptedDialogs& script() { return **dialogs; }
    QString season() const { return fx->yearPath("noms.vba"); }
    QString master() const { return fx->path("noms.vba"); }
    QString mise(int code) const { return misePath(fx->yearFolder(), code); }
    QByteArray allFiles() const {
        QByteArray out = readBytes(season()) + readBytes(master());
        for (int code : races)
            out += readBytes(mise(code));
        return out;
    }

    recapam& recap() { return windows().show<recapam>(); }
    // The fancier's window, opened as the user does: a double-click on his line of the
    // recap list (entry sheet) or of the fanciers list (address editor).
    QWidget& open(Window w, int recordNo) {
        if (w == Window::EntrySheet)
            return doubleClickFancier(recap(), recordNo);
        QListWidget* list = child<QListWidget>(windows().show<gnoms>(), "List1");
        for (int i = 0; i < list->count(); ++i)
            if (recordNoOfLine(list->item(i)->text()) == recordNo)
                clickRow(list, i, true);
        processPending();
        [] { QVERIFY(windows().isLoaded<adresse>()); }();
        return windows().window<adresse>();
    }
    bool isOpen(Window w) {
        return w == Window::EntrySheet ? windows().isLoaded<jeuamat>()
                                       : windows().isLoaded<adresse>();
    }
    void typeIn(QWidget& window, const char* box, const QString& text) {
        QLineEdit* b = child<QLineEdit>(window, box);
        b->setFocus();
        b->setText(text); // as typed or pasted, tabs included
    }
    void save(Window w, QWidget& window) {
        QTest::mouseClick(child<QPushButton>(window, w == Window::EntrySheet ? "Command1"
                                                                              : "Commande1"),
                          Qt::LeftButton);
        processPending();
    }
    void close(Window w) {
        if (w == Window::EntrySheet)
            windows().unload<jeuamat>();
        else
            windows().unload<adresse>();
        processPending();
    }

private slots:
    void init() {
        setClockForTests([] { return QDateTime(QDate(2005, 5, 10), QTime(9, 0)); });
        fx = std::make_unique<ClubFixture>(2005);
        fx->writeSmallClub(); // DUPONT Jean 1, MARTIN Paul 2, LEFEBVRE André 3
        fx->configureSession();
        dialogs = std::make_unique<ScriptedDialogsScope>();
        windows().show<depart>();
        processPending();
        // Three races of the season, each with stakes of DUPONT and MARTIN; only 102 is
        // chosen for this basketing.
        const char* sites[] = {"ORLEANS", "BORDEAUX", "ARRAS"};
        for (int i = 0; i < races.size(); ++i) {
            writeRaceFiles(fx->yearFolder(), {races[i], sites[i], 475413, 15435, 0, SimpleSheet, 3});
            RecordFileOf<StakeAmountBlock> file(mise(races[i]));
            file.write(1, stakes(4, 4));
            file.write(2, stakes(7, 7));
        }
        ClubFixture::chooseRaces(session(), {102});
        for (const QString& path : {season(), master()}) {
            RecordFileOf<FancierRecord> file(path);
            FancierRecord martin = file.read(2);
            for (int code : races)
                martin.setRaceAmount(code, 7000);
            file.write(2, martin);
        }
    }
    void cleanup() { endWindowTest(dialogs, fx); }

    // MARTIN deleted (name emptied, save, Oui) while only race 102 is chosen: his block is
    // zero in the stake file of every race of the season, his record is blank in both
    // files, amounts included; DUPONT keeps his stakes. "Nouvel Amateur" then gives MARTIN's
    // record to GIRARD, who owes nothing anywhere, and the recap of each race, stored with
    // all three chosen, counts DUPONT alone.
    void aDeletedFancierLeavesNoStakeInAnyRace_data() {
        QTest::addColumn<int>("windowIndex");
        QTest::newRow("entry sheet") << int(Window::EntrySheet);
        QTest::newRow("address editor") << int(Window::AddressEditor);
    }
    void aDeletedFancierLeavesNoStakeInAnyRace() {
        QFETCH(int, windowIndex);
        const Window window = static_cast<Window>(windowIndex);
        QWidget& w = open(window, 2);
        typeIn(w, "Text1", QString());
        script().answer(MsgAnswer::Yes);
        save(window, w);
        QCOMPARE(script().messages().size(), 1);
        QCOMPARE(script().messages()[0].text,
                 QStringLiteral("Supprimer l'amateur n° 2 (MARTIN Paul) et ses engagements de "
                                "tous les concours de la saison ?"));
        QVERIFY(!isOpen(window));
        for (int code : races) {
            const RecordFileOf<StakeAmountBlock> file(mise(code));
            QVERIFY2(file.read(2).isZero(), qPrintable(file.path()));
            QCOMPARE(file.read(1).pigeonsEntered(), 4.0f);
            QCOMPARE(file.count(), 3);
        }
        for (const QString& path : {season(), master()})
            QCOMPARE(RecordFileOf<FancierRecord>(path).read(2).bytes(),
                     blankFancierRecord().bytes());

        child<QAction>(recap(), "nouv")->trigger();
        processPending();
        jeuamat& sheet = windows().window<jeuamat>();
        QCOMPARE(sheet.recordNo(), 2);
        QCOMPARE(sheet.grid(1)->item(1, 2)->text().trimmed(), QStringLiteral("0"));
        typeIn(sheet, "Text1", QStringLiteral("GIRARD Luc"));
        save(Window::EntrySheet, sheet);
        QVERIFY(!windows().isLoaded<jeuamat>());
        const FancierRecord girard = RecordFileOf<FancierRecord>(season()).read(2);
        QCOMPARE(girard.fancierName().trimmed(), QStringLiteral("GIRARD Luc"));
        for (int code : races) {
            QCOMPARE(girard.raceAmount(code), 0);
            QVERIFY(RecordFileOf<StakeAmountBlock>(mise(code)).read(2).isZero());
        }

        ClubFixture::chooseRaces(session(), races);
        script().answer(MsgAnswer::Yes);
        child<QAction>(recap(), "memo")->trigger();
        processPending();
        for (int code : races) {
            const RaceRecapRecord stored = RecordFileOf<RaceRecapRecord>(
                fx->yearPath(raceFileName(QStringLiteral("recap"), code))).read(1);
            QCOMPARE(stored.fancierCount(), int16_t(1));
            QCOMPARE(stored.total(0), int16_t(4));
        }
    }

    // A disk that fills while a fancier is deleted stops the deletion at the stake file of a
    // race not chosen, naming it and what was written before it: the fancier is not reported
    // deleted, his window stays open and his records stay.
    void aDeletionThatCannotWriteAFileSaysSo_data() {
        QTest::addColumn<int>("windowIndex");
        QTest::newRow("entry sheet") << int(Window::EntrySheet);
        QTest::newRow("address editor") << int(Window::AddressEditor);
    }
    void aDeletionThatCannotWriteAFileSaysSo() {
        QFETCH(int, windowIndex);
        const Window window = static_cast<Window>(windowIndex);
        QWidget& w = open(window, 2);
        RecordFile::writeFailureForTests = [](const QString& path) {
            return path.endsWith(QStringLiteral("mise.103"));
        };
        typeIn(w, "Text1", QString());
        script().answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        save(window, w);
        RecordFile::writeFailureForTests = nullptr;
        QCOMPARE(script().messages().size(), 2);
        const QString told = script().messages().last().text;
        QVERIFY2(told.contains(QStringLiteral("mise.103")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("mise.101")), qPrintable(told));
        QVERIFY(isOpen(window));
        for (const QString& path : {season(), master()})
            QCOMPARE(RecordFileOf<FancierRecord>(path).read(2).fancierName().trimmed(),
                     QStringLiteral("MARTIN Paul"));
    }

    // A latitude below 3000 (degrees typed as a decimal, or minutes and seconds only) is one
    // the fanciers list erases with both longitudes at its next loading: both windows ask
    // before storing it, with the same question; Non stores nothing and puts the focus back
    // in the latitude box, Oui stores it.
    void aLatitudeTheListWouldEraseIsAskedAboutFirst_data() {
        QTest::addColumn<int>("windowIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        for (const auto& [name, w] : {std::pair{"entry sheet", Window::EntrySheet},
                                      std::pair{"address editor", Window::AddressEditor}}) {
            QTest::addRow("%s, 50,38", name) << int(w) << QStringLiteral("50,38") << 50.38;
            QTest::addRow("%s, 2959", name) << int(w) << QStringLiteral("2959") << 2959.0;
        }
    }
    void aLatitudeTheListWouldEraseIsAskedAboutFirst() {
        QFETCH(int, windowIndex);
        const Window window = static_cast<Window>(windowIndex);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QWidget& w = open(window, 1);
        const char* box = boxName(window, FancierBox::Latitude);
        typeIn(w, box, typed);
        const QByteArray before = allFiles();
        script().answer(MsgAnswer::No);
        save(window, w);
        QCOMPARE(script().messages().size(), 1);
        const MessageRequest asked = script().messages()[0];
        QCOMPARE(asked.text,
                 QStringLiteral("La latitude %1 est inférieure à 3000 : la liste des amateurs "
                                "effacera les coordonnées de cet amateur à son prochain "
                                "chargement. Enregistrer quand même ?")
                     .arg(typed));
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.defaultButton, MsgAnswer::No);
        QCOMPARE(allFiles(), before);
        QVERIFY(isOpen(window));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, box));

        script().answer(MsgAnswer::Yes);
        save(window, w);
        QVERIFY(!isOpen(window));
        QCOMPARE(RecordFileOf<FancierRecord>(season()).read(1).latitudeDms(), stored);
        QCOMPARE(RecordFileOf<FancierRecord>(master()).read(1).latitudeDms(), stored);
    }

    // The same typed identity gives the same outcome through both windows: the same messages
    // (refusal, warning), and, once stored, the same bytes of identity in both files.
    void bothWindowsStoreAndRefuseAlike_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("told");
        // A text stored after no message, or one refused with its message.
        const auto row = [](const char* name, FancierBox box, const QString& typed, bool stored) {
            QTest::newRow(name) << static_cast<int>(box) << typed << stored << !stored;
        };
        row("name not A to Z", FancierBox::Name, QStringLiteral("1DUPONT"), false);
        row("accented first letter", FancierBox::Name, QStringLiteral("Émile DURAND"), false);
        row("outside Windows-1252", FancierBox::Town, QStringLiteral("LILLE Ω"), false);
        row("a tab pasted", FancierBox::Address, QStringLiteral("3 rue\tNationale"), false);
        row("a line break pasted", FancierBox::Licence, QStringLiteral("12\n34"), false);
        row("two commas", FancierBox::Latitude, QStringLiteral("48,05,06"), false);
        row("negative", FancierBox::Latitude, QStringLiteral("-503812"), false);
        row("no place", FancierBox::Latitude, QStringLiteral("4805060"), false);
        row("not a number", FancierBox::West, QStringLiteral("1e300"), false);
        // Stored with a warning: the east longitude is kept.
        QTest::newRow("two longitudes") << static_cast<int>(FancierBox::West)
                                        << QStringLiteral("12000") << true << true;
        row("name with spaces", FancierBox::Name, QStringLiteral("  DUPONT Jean-Louis  "), true);
        row("decimal comma", FancierBox::Latitude, QStringLiteral("503812,25"), true);
        row("full address", FancierBox::Address,
            QStringLiteral("123 boulevard de la République"), true);
        row("euro sign", FancierBox::Telephone, QStringLiteral("03 20 € 00"), true);
    }
    void bothWindowsStoreAndRefuseAlike() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(bool, told);
        const QByteArray seasonBefore = readBytes(season()), masterBefore = readBytes(master());
        struct Outcome {
            QStringList messages;
            QByteArray seasonIdentity, masterIdentity;
        } outcome[2];
        for (Window window : {Window::EntrySheet, Window::AddressEditor}) {
            writeBytes(season(), seasonBefore);
            writeBytes(master(), masterBefore);
            ScriptedDialogsScope scope;
            QWidget& w = open(window, 1);
            const QByteArray before = allFiles(); // the fanciers list mends what it loads
            typeIn(w, boxName(window, static_cast<FancierBox>(box)), typed);
            if (told)
                (*scope).answer(MsgAnswer::Ok);
            save(window, w);
            QCOMPARE(isOpen(window), !stored);
            if (!stored) {
                QCOMPARE(allFiles(), before);
                QCOMPARE(QApplication::focusWidget(),
                         child<QLineEdit>(w, boxName(window, static_cast<FancierBox>(box))));
                close(window);
            }
            Outcome& o = outcome[window == Window::EntrySheet ? 0 : 1];
            for (const MessageRequest& m : (*scope).messages())
                o.messages << m.text;
            o.seasonIdentity = identityBytes(RecordFileOf<FancierRecord>(season()).read(1));
            o.masterIdentity = identityBytes(RecordFileOf<FancierRecord>(master()).read(1));
        }
        QCOMPARE(outcome[0].messages.size(), told ? 1 : 0);
        QCOMPARE(outcome[0].messages, outcome[1].messages);
        QCOMPARE(outcome[0].seasonIdentity, outcome[1].seasonIdentity);
        QCOMPARE(outcome[0].masterIdentity, outcome[1].masterIdentity);
    }

    // Enter in the entry sheet's LATITUDE box puts the distance to the open race's site in
    // the distance line at once, as Enter in a longitude box does.
    void enterInTheLatitudeBoxRecomputesTheDistance() {
        jeuamat& sheet = doubleClickFancier(recap(), 1);
        QLabel* line = child<QLabel>(sheet, "Label8");
        const QString before = line->text();
        QVERIFY(before.startsWith(QStringLiteral(" Distance = ")));
        QLineEdit* latitude = child<QLineEdit>(sheet, "Text4");
        latitude->setFocus();
        latitude->selectAll();
        QTest::keyClicks(latitude, QStringLiteral("484000"));
        QTest::keyClick(latitude, Qt::Key_Return);
        QVERIFY(line->text().startsWith(QStringLiteral(" Distance = ")));
        QVERIFY(line->text() != before);
        QCOMPARE(sheet.focusWidget(), child<QLineEdit>(sheet, "Text5"));
        latitude->setFocus();
        latitude->selectAll();
        QTest::keyClick(latitude, Qt::Key_Delete);
        QTest::keyClick(latitude, Qt::Key_Return);
        QCOMPARE(line->text(), QString());
    }
};

QTEST_MAIN(FancierIdentityTest)
#include "fancier_identity_wtest.moc"
