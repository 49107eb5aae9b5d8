// Values damaged on disk, read by the windows that read them: each kind of value no window
// of the program can have written, in each file it is found in, is named in one message
// (the file and the record), and nothing printed or stored afterwards carries it.
#include "calculator/basedist_window.h"
#include "calculator/depart_window.h"
#include "common/record_file.h"
#include "common/session.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "fanciers/adresse_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/distance_window.h"
#include "fanciers/gnoms_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/window_registry.h"
#include "shell/calend_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "tests/e2e/chosen_race_club.h"
#include "tests/shell/shell_window_support.h"
#include "tests/support/pending_events.h"
#include "tests/support/club_fixture.h"
#include "tests/support/default_dialogs.h"
#include "tests/support/window_child.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace vt;
using namespace vt::testing;

namespace {

// Every box answered by its default button, the inputs from a list; each message is kept
// with what a watched file held when it was shown.
class ReadingDialogs : public DefaultDialogs {
public:
    // Keeps only the boxes titled "Fichier endommagé", so that other messages, such as
    // confirmations, never count toward the one expected.
    QList<Shown> damageMessages() const {
        QList<Shown> out;
        for (const Shown& s : shown)
            if (s.request.title == QStringLiteral("Fichier endommagé"))
                out.append(s);
        return out;
    }
};

// Reads the whole file, overwrites bytes.size() bytes at offset `at` and writes the file back;
// when the patch lies inside the file, its length stays the same.
void patch(const QString& path, qint64 at, const QByteArray& bytes) {
    QByteArray all = readBytes(path);
    all.replace(at, bytes.size(), bytes);
    writeBytes(path, all);
}
// The bytes of v as they lie in memory, sizeof v of them: four for a float or an int32_t, eight
// for a double, two for an int16_t.
template <class T> QByteArray le(T v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// One row of the data-driven test: how to damage the files, which message is expected, which path
// through the windows reads the damage, and what may or must appear afterwards.
struct Case {
    const char* name;
    std::function<void(ClubFixture&)> damage;
    const char* file;    // the file the message names
    int record;          // the record it names
    const char* reading; // the user's path through the windows
    QStringList never;   // texts nothing printed, shown or stored may carry
    QStringList always{}; // texts the reading shows (its windows, prints, files and messages)
};

} // namespace

// Every row gets a fresh club from init and gives it up in cleanup, so no damage carries over from
// one row to the next.
class DamagedValuesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChosenRaceClub<ReadingDialogs>> club;
    // Both pointers are borrowed from club and are null between rows.
    ClubFixture* fx = nullptr;
    ReadingDialogs* asked = nullptr;

    // For example, race("mise") gives the season's mise.101.
    QString race(const char* base) const { return fx->yearPath(QString::fromLatin1(base) + ".101"); }

    // What MARTIN owes for race 102 (not chosen) in the season file and in the master.
    QString carriedAmounts() const {
        // Reads record 2 from both the season and the master noms.vba; rows whose damaged value
        // sits in race 102 expect exactly CarriedZero, which proves the value was neither kept nor
        // copied across.
        return QStringLiteral("|season 102: %1|master 102: %2|")
            .arg(RecordFileOf<FancierRecord>(fx->yearPath("noms.vba")).read(2).raceAmount(102))
            .arg(RecordFileOf<FancierRecord>(fx->path("noms.vba")).read(2).raceAmount(102));
    }

    // The lines of a window's lists, its labels and its boxes, as one text.
    static QString shownTexts(QWidget& w) {
        // Collects lists first, then labels, then line edits, each entry followed by a newline, so
        // that a forbidden text anywhere in the window is caught.
        QString out;
        for (const QListWidget* list : w.findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                out += list->item(i)->text() + u'\n';
        for (const QLabel* label : w.findChildren<QLabel*>())
            out += label->text() + u'\n';
        for (const QLineEdit* box : w.findChildren<QLineEdit*>())
            out += box->text() + u'\n';
        return out;
    }

    // What the user's path shows, prints and stores, as one text.
    // The damage is done before the window opens, or, for the recap window's menus, while
    // it is open (its list was read sound).
    QString read(const QString& reading, const std::function<void(ClubFixture&)>& damage) {
        // Captures everything printed during this reading; printed->allText() reads it back.
        RecordingPrinterScope printed;
        QString out;
        // Opens the recap window on sound files and clears the messages that opening produced, and
        // only then applies the damage, so the one counted message comes from the menu action.
        const auto openRecapWindow = [&] {
            windows().show<recapam>();
            asked->shown.clear();
            damage(*fx);
        };
        // These readings damage the files before any window opens; the recap menus and "Tarvio
        // site editor" apply it themselves later, and an unknown reading reaches qFatal.
        if (reading == "entry sheet" || reading == "recap list" || reading == "socdist" ||
            reading.startsWith("race") || reading == "Tarvio main" || reading == "site editor" ||
            reading == "local site choice" || reading == "fanciers list" ||
            reading == "address editor" || reading == "entry sheet distance" ||
            reading == "address editor save" || reading == "export")
            damage(*fx);
        // Collects the cells of grid 1, presses Command1, then records the stored amount for 101,
        // the race 102 amounts and counts 0 to 5 of record 2 in mise.101.
        if (reading == "entry sheet") {
            session().CurrentFancierNo = 2;
            windows().show<jeuamat>();
            QTableWidget* grid = windows().window<jeuamat>().grid(1);
            // The grid is tested for null on each row, so a missing grid yields an empty text
            // rather than a crash.
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->item(r, c))
                        out += grid->item(r, c)->text() + u'|';
            QTest::mouseClick(child<QPushButton>(windows().window<jeuamat>(), "Command1"),
                              Qt::LeftButton);
            processPending();
            // It is read after processPending, so the store triggered by Command1 has already
            // happened.
            const FancierRecord stored = RecordFileOf<FancierRecord>(fx->yearPath("noms.vba")).read(2);
            out += QStringLiteral("|owed %1|").arg(stored.raceAmount(101)) + carriedAmounts();
            const StakeAmountBlock block = RecordFileOf<StakeAmountBlock>(race("mise")).read(2);
            for (int k = 0; k <= 5; ++k)
                out += QString::number(block.stakeCount(k)) + u'|';
        } else if (reading == "entry sheet distance") {
            session().CurrentFancierNo = 2;
            out = shownTexts(windows().show<jeuamat>());
        } else if (reading == "address editor save") {
            // MARTIN's telephone changed and stored: the record goes to both files.
            session().CurrentFancierNo = 2;
            adresse& editor = windows().show<adresse>();
            // Texte6 receives the new telephone and Commande1 stores it; the result is only the
            // carried amounts, because those rows test race 102.
            child<QLineEdit>(editor, "Texte6")->setText(QStringLiteral("03 20 12 34 56"));
            QTest::mouseClick(child<QPushButton>(editor, "Commande1"), Qt::LeftButton);
            processPending();
            out = carriedAmounts();
        } else if (reading == "export") {
            // "Mémorisation sur fichier", ORLEANS at GENERAL, into the start folder.
            windows().show<depart>();
            child<QAction>(windows().window<depart>(), "mfich")->trigger();
            processPending();
            clickCalendar();
            processPending();
            choiconc& chooser = windows().window<choiconc>();
            doubleClickLine(child<QListWidget>(chooser, "List2"), 0);
            processPending();
            QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
            processPending();
            // Exactly one ORLEANS file is expected; anything else returns "no export file", which
            // holds none of the texts the export rows require and so fails them.
            const QStringList written = QDir(fx->startDir()).entryList({QStringLiteral("ORLEANS*")}, QDir::Files);
            if (written.size() != 1)
                return QStringLiteral("no export file");
            out = QString::fromLatin1(readBytes(QDir(fx->startDir()).filePath(written[0])));
        } else if (reading == "recap list") {
            windows().show<recapam>();
            for (const QString& l : windows().window<recapam>().lines())
                out += l + u'\n';
        } else if (reading == "Visuel") {
            openRecapWindow();
            // The "ecran" action fills the recap grid, which is then read cell by cell.
            child<QAction>(windows().window<recapam>(), "ecran")->trigger();
            QTableWidget* grid = windows().window<recapam>().grid();
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->item(r, c))
                        out += grid->item(r, c)->text() + u'|';
        } else if (reading == "listdet" || reading == "listmts" || reading == "lister") {
            openRecapWindow();
            // The action's object name is the reading itself: listdet, listmts or lister.
            child<QAction>(windows().window<recapam>(), reading.toLatin1().constData())->trigger();
            processPending();
            out = printed->allText();
        } else if (reading == "memo") {
            openRecapWindow();
            windows().window<recapam>().memoAction()->trigger();
            // The memo action stores the recap; record 1 is then read back to report its fancier
            // count and its first total.
            const RaceRecapRecord recap = RecordFileOf<RaceRecapRecord>(race("recap")).read(1);
            out = QStringLiteral("fanciers %1 pigeons %2").arg(recap.fancierCount()).arg(recap.total(0));
        } else if (reading == "socdist") {
            windows().show<gnoms>();
            child<QAction>(windows().window<gnoms>(), "socdist")->trigger();
            processPending();
            out = printed->allText();
        } else if (reading.startsWith("race")) {
            windows().show<depart>();
            child<QAction>(windows().window<depart>(), "chconc")->trigger();
            processPending();
            // The radio button is clicked 8 pixels in from its left edge, halfway down.
            QRadioButton* calendar = child<QRadioButton>(windows().window<calend>(), "Option1_1");
            QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(8, calendar->height() / 2));
            processPending();
            QListWidget* offered = child<QListWidget>(windows().window<choiconc>(), "List2");
            // The lines the chooser offers are recorded before any choice is made.
            for (int i = 0; i < offered->count(); ++i)
                out += offered->item(i)->text() + u'\n';
            if (reading == "race choice bases") {
                // ORLEANS set up on sheet 1 before: chosen again on it, its set-up goes on to
                // write (an abandoned one writes nothing).
                RecordFileOf<RaceBaseRecord> bases(race("bases"));
                RaceBaseRecord base = bases.read(1);
                base.setStakeSheet(1);
                bases.write(1, base);
            }
            if (reading == "race choice" || reading == "race choice bases") {
                // ORLEANS chosen at GENERAL: its set-up pads the season's mise.101.
                asked->inputs = {QStringLiteral("1,00")};
                asked->watched = race("mise");
                // A single click on the centre of the first line, then a double click on the same
                // spot, chooses ORLEANS.
                const QPoint at = offered->visualItemRect(offered->item(0)).center();
                QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(offered->viewport(), Qt::LeftButton, {}, at);
                processPending();
                const RaceBaseRecord base = RecordFileOf<RaceBaseRecord>(race("bases")).read(1);
                // With 'g' and 10 significant digits a huge latitude prints as "1e+300", which the
                // calendar row forbids, while a sound one prints whole.
                out += QStringLiteral("bases %1 %2 %3\n")
                           .arg(base.latitudeDms(), 0, 'g', 10)
                           .arg(base.longitudeEastDms(), 0, 'g', 10)
                           .arg(base.longitudeWestDms(), 0, 'g', 10);
            }
        } else if (reading == "Tarvio main") {
            // The third site of the file (ORLEANS) at the top: its distance shows.
            tarvio::depart& main = windows().show<tarvio::depart>();
            // Row 2 is the third site in the list.
            child<QListWidget>(main, "List1")->setCurrentRow(2);
            processPending();
            out = shownTexts(main);
        } else if (reading == "Tarvio site editor") {
            // The main window reads the sound file; its editor reads the damaged one.
            tarvio::depart& main = windows().show<tarvio::depart>();
            // Messages from the main window's sound reading are cleared, so only what the editor
            // reads is counted.
            asked->shown.clear();
            damage(*fx);
            child<QAction>(main, "GPS")->trigger();
            processPending();
            tarvio::basedist& editor = windows().window<tarvio::basedist>();
            child<QAction>(editor, "edit")->trigger();
            processPending();
            out = shownTexts(editor) + printed->allText();
        } else if (reading == "site editor") {
            vt::basedist& editor = windows().show<vt::basedist>();
            child<QAction>(editor, "edit")->trigger();
            processPending();
            out = shownTexts(editor) + printed->allText();
        } else if (reading == "local site choice") {
            // Every site ticked and stored in the local file: what the file then holds.
            distance& choice = windows().show<distance>();
            child<QAction>(choice, "tsel")->trigger();
            out = shownTexts(choice);
            child<QAction>(choice, "quitte")->trigger(); // stores, closes and deletes it
            processPending();
            // With 'f' and no decimals, a latitude of 950000 prints as "950000", which the row
            // forbids.
            for (const ReleaseSiteRecord& r :
                 RecordFileOf<ReleaseSiteRecord>(session().LocalSitesPath).readAll())
                out += QStringLiteral("%1 %2 %3\n")
                           .arg(r.latitudeDms(), 0, 'f', 0)
                           .arg(r.longitudeEastDms(), 0, 'f', 0)
                           .arg(r.longitudeWestDms(), 0, 'f', 0);
        } else if (reading == "fanciers list") {
            windows().show<gnoms>();
            out = windows().window<gnoms>().lines().join(u'\n');
        } else if (reading == "address editor") {
            // A new fancier: its record is claimed at the cut end of noms.vba.
            session().CurrentFancierNo = 0;
            session().UrgentMail = 1;
            asked->watched = fx->yearPath("noms.vba");
            out = shownTexts(windows().show<adresse>());
        } else {
            // qFatal stops the whole run, not just this row, when a case names a reading that has
            // no branch here.
            qFatal("no reading %s", qPrintable(reading));
        }
        // Windows are closed and their events processed before printed goes out of scope, so what
        // gets printed on closing is still captured.
        windows().unloadAll();
        processPending();
        return out;
    }

private slots:
    // Runs before each row, giving it a fresh club and fresh dialogs.
    void init() {
        club = std::make_unique<ChosenRaceClub<ReadingDialogs>>();
        fx = &club->fx;
        asked = club->dialogs;
    }
    // Resetting the club closes the windows and puts back the dialogs and the clock.
    void cleanup() {
        club.reset();
        fx = nullptr;
        asked = nullptr;
    }

    // One row per case, named by the case and carrying its index into the same static list.
    void damagedValuesAreNamedAndNeverUsed_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[i].name) << i;
    }
    void damagedValuesAreNamedAndNeverUsed() {
        QFETCH(int, index);
        const Case& c = cases()[index];
        const QString seen = read(QString::fromLatin1(c.reading), c.damage);

        // One message for the file, naming the record.
        const QList<ReadingDialogs::Shown> damage = asked->damageMessages();
        QStringList texts;
        for (const auto& m : damage)
            texts << m.request.text;
        // On failure, the texts of every damage message shown are printed.
        QVERIFY2(damage.size() == 1, qPrintable(texts.join(u'\n')));
        const QString text = damage[0].request.text;
        QVERIFY2(text.contains(QStringLiteral("/%1 est endommagé").arg(c.file)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("enregistrement %1").arg(c.record)), qPrintable(text));
        for (const QString& never : c.never)
            QVERIFY2(!seen.contains(never), qPrintable(never + QStringLiteral(" in ") + seen));
        // The texts a row requires may appear in the windows, the prints or any dialog, so the
        // dialog texts are added to what the reading saw.
        const QString told = seen + u'\n' + asked->allTexts();
        for (const QString& always : c.always)
            QVERIFY2(told.contains(always), qPrintable(always + QStringLiteral(" not in ") + told));
        // A file the program writes over (the padding of a cut mise file) is named first.
        if (QString::fromLatin1(c.reading) == "race choice") {
            QCOMPARE(damage[0].watchedSize, qint64(StakeAmountBlock::Size + 200));
            QCOMPARE(readBytes(race("mise")).size(), 3 * StakeAmountBlock::Size);
        }
        // The cut end of noms.vba is named before a new fancier's record is written over it.
        if (QString::fromLatin1(c.reading) == "address editor")
            QCOMPARE(damage[0].watchedSize, qint64(3 * FancierRecord::Size + 3192));
    }

private:
    // Built once by a lambda that is called at once; because the list is static, the data function
    // and the test see the same indices.
    static const QList<Case>& cases() {
        static const QList<Case> all = [] {
            // Writes a float at offset 15 of the season's basejeu.101.
            const auto price = [](float v) {
                return [v](ClubFixture& f) {
                    patch(f.yearPath("basejeu.101"), 15, le(v));
                };
            };
            // Each race has four bytes, so race 101's slot lies at 3197 + RaceAmountsOffset + 404.
            const auto amount = [](int32_t v) {
                return [v](ClubFixture& f) {
                    patch(f.yearPath("noms.vba"), 3197 + FancierRecord::RaceAmountsOffset + 4 * 101, le(v));
                };
            };
            // Writes two floats of 40000 back to back, eight bytes from offset 404.
            const auto forty = [](ClubFixture& f) {
                patch(f.yearPath("mise.101"), 404, le(40000.0f) + le(40000.0f));
            };
            // The recap file is first rewritten to hold one default record; the int16_t is then
            // written into it at offset `at`.
            const auto recap = [](qint64 at, int16_t v) {
                return [at, v](ClubFixture& f) {
                    RecordFileOf<RaceRecapRecord>(f.yearPath("recap.101")).rewrite({RaceRecapRecord()});
                    patch(f.yearPath("recap.101"), at, le(v));
                };
            };
            // Writes the text's characters, without any terminating NUL, at (record − 1) × 51 +
            // 15: offset 15 for record 1 and 66 for record 2.
            const auto date = [](int record, const char* text) {
                return [record, text](ClubFixture& f) {
                    patch(f.yearPath("gr1.cal"), (record - 1) * 51 + 15, QByteArray(text));
                };
            };
            // A double at 2 × 49 + 25 + 8 × field: offset 123 for field 0 and 131 for field 1.
            const auto site = [](int field, double v) {
                return [field, v](ClubFixture& f) {
                    patch(f.startDir() + "/distgen", 2 * 49 + 25 + 8 * field, le(v));
                };
            };
            // Appends 3192 bytes of 'A' to the season's noms.vba and leaves the earlier bytes as
            // they were.
            const auto cutNames = [](ClubFixture& f) {
                writeBytes(f.yearPath("noms.vba"), readBytes(f.yearPath("noms.vba")) + QByteArray(3192, 'A'));
            };
            // Shared by the rows that write 40000 pigeons; none of them may show either text.
            const QStringList noHugeCounts = {QStringLiteral("40000"), QStringLiteral("60069")};
            // MARTIN's loft (record 2 of the season file): latitude, east longitude.
            const auto loft = [](qint64 at, double v) {
                // A double at 3197 + at in the season's noms.vba.
                return [at, v](ClubFixture& f) { patch(f.yearPath("noms.vba"), 3197 + at, le(v)); };
            };
            const double NaN = std::numeric_limits<double>::quiet_NaN();
            // What MARTIN owes for race 102, which is not chosen; the master holds 0.
            const auto owedElsewhere = [](int32_t v) {
                return [v](ClubFixture& f) {
                    patch(f.yearPath("noms.vba"), 3197 + FancierRecord::RaceAmountsOffset + 4 * 102, le(v));
                };
            };
            // It must match the format of carriedAmounts exactly, since rows compare it as a
            // substring.
            const QString CarriedZero = QStringLiteral("|season 102: 0|master 102: 0|");
            // MARTIN's count on Simple in mise.101.
            const auto simple = [](float v) {
                // A float at 404 + 4 = 408 in mise.101.
                return [v](ClubFixture& f) { patch(f.yearPath("mise.101"), 404 + 4, le(v)); };
            };
            return QList<Case>{
                {"price NaN, entry sheet", price(std::numeric_limits<float>::quiet_NaN()), "basejeu.101",
                 1, "entry sheet", {QStringLiteral("nan"), QStringLiteral("NaN")}},
                {"price 1E30, entry sheet", price(1e30f), "basejeu.101", 1, "entry sheet",
                 {QStringLiteral("0000000000")}},
                {"price -2, entry sheet", price(-2), "basejeu.101", 1, "entry sheet",
                 {QStringLiteral("-2")}},
                {"price 1E30, detail", price(1e30f), "basejeu.101", 1, "listdet",
                 {QStringLiteral("0000000000")}},
                {"40000 pigeons, entry sheet", forty, "mise.101", 2, "entry sheet", noHugeCounts},
                {"40000 pigeons, detail", forty, "mise.101", 2, "listdet", noHugeCounts},
                {"40000 pigeons, Visuel", forty, "mise.101", 2, "Visuel", noHugeCounts},
                {"owed 2147483,647, recap list", amount(2147483647), "noms.vba", 2, "recap list",
                 {QStringLiteral("2147483")}},
                {"owed 2147483,647, totals", amount(2147483647), "noms.vba", 2, "listmts",
                 {QStringLiteral("2147483")}},
                {"owed -500,000, recap list", amount(-500000), "noms.vba", 2, "recap list",
                 {QStringLiteral("-500")}},
                {"-5 fanciers, recap sheet", recap(0, -5), "recap.101", 1, "lister",
                 {QStringLiteral("-5")}},
                {"-32768 pigeons, recap sheet", recap(2, -32768), "recap.101", 1, "lister",
                 {QStringLiteral("-32768")}},
                {"latitude 1E300, distance sheets",
                 [](ClubFixture& f) { patch(f.startDir() + "/distgen", 2 * 49 + 25, le(1e300)); }, "distgen",
                 3, "socdist", {QStringLiteral("5405605"), QStringLiteral("5 405 605")}},
                {"latitude 1E300, Tarvio main", site(0, 1e300), "distgen", 3, "Tarvio main",
                 {QStringLiteral("0000000000"), QStringLiteral("5404362")}},
                {"east NaN, Tarvio main", site(1, std::numeric_limits<double>::quiet_NaN()), "distgen",
                 3, "Tarvio main",
                 {QStringLiteral("nan"), QStringLiteral("NaN"), QStringLiteral("indisponible")}},
                {"distgen cut, Tarvio main",
                 [](ClubFixture& f) {
                     // Appends 30 bytes of 'A' to distgen; the message must name record 5.
                     writeBytes(f.startDir() + "/distgen", readBytes(f.startDir() + "/distgen") + QByteArray(30, 'A'));
                 },
                 "distgen", 5, "Tarvio main", {QStringLiteral("AAAA")}},
                {"latitude -475413, Tarvio site editor", site(0, -475413), "distgen", 3,
                 "Tarvio site editor", {QStringLiteral("-475413")}},
                {"latitude 95 degrees, site editor", site(0, 950000), "distgen", 3, "site editor",
                 {QStringLiteral("950000")}},
                {"east 1E300, site editor", site(1, 1e300), "distgen", 3, "site editor",
                 {QStringLiteral("0000000000")}},
                {"latitude 95 degrees, local site choice", site(0, 950000), "distgen", 3,
                 "local site choice", {QStringLiteral("950000")}},
                {"noms.vba cut, fanciers list", cutNames, "noms.vba", 4, "fanciers list",
                 {QStringLiteral("AAAA")}},
                {"noms.vba cut, address editor", cutNames, "noms.vba", 4, "address editor",
                 {QStringLiteral("AAAA")}},
                {"date 99/99/99, race chooser", date(1, "99/99/99"), "gr1.cal", 1, "race chooser", {}},
                {"date 31/02/26, race chooser", date(2, "31/02/26"), "gr1.cal", 2, "race chooser", {}},
                {"noms.vba cut, recap storage",
                 [](ClubFixture& f) {
                     // The same 3192-byte tail as cutNames, read here through the memo action.
                     writeBytes(f.yearPath("noms.vba"),
                                readBytes(f.yearPath("noms.vba")) + QByteArray(3192, 'A'));
                 },
                 "noms.vba", 4, "memo", {QStringLiteral("fanciers 0"), QStringLiteral("fanciers 2")}},
                {"mise.101 cut, race choice",
                 [](ClubFixture& f) {
                     // Keeps only the first 604 bytes of mise.101.
                     writeBytes(f.yearPath("mise.101"), readBytes(f.yearPath("mise.101")).left(404 + 200));
                 },
                 "mise.101", 2, "race choice", {}},
                {"loft latitude NaN, distance sheets", loft(589, NaN), "noms.vba", 2, "socdist",
                 {QStringLiteral("nan"), QStringLiteral("NaN")}, {QStringLiteral("Sans coordonnées : 1")}},
                {"loft east 1E300, distance sheets", loft(132, 1e300), "noms.vba", 2, "socdist",
                 {QStringLiteral("0000000000")}, {QStringLiteral("Feuilles imprimées : 3")}},
                {"loft east 1E300, fanciers list", loft(132, 1e300), "noms.vba", 2, "fanciers list", {}},
                {"loft latitude NaN, entry sheet distance", loft(589, NaN), "noms.vba", 2,
                 "entry sheet distance", {QStringLiteral("nan"), QStringLiteral("Distance = ")}},
                {"bases latitude 1E300, entry sheet distance",
                 [](ClubFixture& f) {
                     // Writes sixteen bytes at offset 33: the double 1e300 followed by the double
                     // 15435.0.
                     patch(f.yearPath("bases.101"), 33, le(1e300) + le(15435.0));
                 },
                 "bases.101", 1, "entry sheet distance", {QStringLiteral("Distance = ")}},
                {"calendar latitude 1E300, race choice",
                 [](ClubFixture& f) { patch(f.yearPath("gr1.cal"), 26, le(1e300)); }, "gr1.cal", 1,
                 "race choice bases", {QStringLiteral("1e+300"), QStringLiteral("bases 1")},
                 {QStringLiteral("bases 0 15435 0")}},
                {"40000 pigeons, export", forty, "mise.101", 2, "export", noHugeCounts,
                 {QStringLiteral("TOTAUX")}},
                {"-3 on Simple, export", simple(-3), "mise.101", 2, "export", {QStringLiteral("-3")},
                 {QStringLiteral("MARTIN Paul")}},
                {"600 on Simple, export", simple(600), "mise.101", 2, "export", {QStringLiteral("600")},
                 {QStringLiteral("MARTIN Paul")}},
                {"owed 2147483,647 elsewhere, address editor save", owedElsewhere(2147483647),
                 "noms.vba", 2, "address editor save", {QStringLiteral("2147483647")}, {CarriedZero}},
                {"owed -5,000 elsewhere, address editor save", owedElsewhere(-5000), "noms.vba", 2,
                 "address editor save", {QStringLiteral("-5000")}, {CarriedZero}},
                {"owed 2147483,647 elsewhere, entry sheet save", owedElsewhere(2147483647),
                 "noms.vba", 2, "entry sheet", {QStringLiteral("2147483647")}, {CarriedZero}},
                {"owed -5,000 elsewhere, entry sheet save", owedElsewhere(-5000), "noms.vba", 2,
                 "entry sheet", {QStringLiteral("-5000")}, {CarriedZero}},
            };
        }();
        return all;
    }
};

// Creates the application and runs every row; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(DamagedValuesTest)
#include "damaged_values_wtest.moc"
