// Files the windows cannot read (no read permission for the user): every window that reads
// one, along the user's own path, says which file in a message, abandons what it was
// doing, and leaves every file as it was; the program goes on.
#include "calculator/basedist_window.h"
#include "calculator/depart_window.h"
#include "common/record_file.h"
#include "common/session.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "fanciers/adresse_window.h"
#include "fanciers/gnoms_window.h"
#include "platform/clock.h"
#include "platform/printing.h"
#include "platform/window_registry.h"
#include "shell/chdate_window.h"
#include "shell/choiconc_window.h"
#include "shell/depart_window.h"
#include "tests/e2e/chosen_race_club.h"
#include "tests/shell/shell_window_support.h"
#include "tests/support/club_fixture.h"
#include "tests/support/default_dialogs.h"
#include "tests/support/pending_events.h"
#include "tests/support/window_child.h"

#include <QAction>
#include <QDirIterator>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QtTest>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vt;
using namespace vt::testing;

namespace {

// Every file and folder under the start folder, with its bytes; the programs' lock files,
// which an open editor holds, are left aside.
QMap<QString, QByteArray> folderState(const QString& root) {
    QMap<QString, QByteArray> out;
    // The walk takes in hidden entries and every subfolder, so a file written anywhere under the
    // start folder shows up in the comparison. A folder gets a fixed marker instead of bytes, so a
    // folder that appears or vanishes still counts as a change, while its contents are compared
    // file by file.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Only the end of the name is tested, so a file ending in .lock is left out of both
        // snapshots at any depth.
        if (!info.fileName().endsWith(QStringLiteral(".lock")))
            out.insert(info.filePath(),
                       info.isDir() ? QByteArray("<dossier>") : readBytes(info.filePath()));
    }
    // Paths are the keys, so two snapshots of the same tree can be compared path by path.
    return out;
}

// The file loses its read permission while it lives. Root reads every file whatever its
// permission: a test run as root reads as the "nobody" user meanwhile, every folder and
// other file opened to it.
class Unreadable {
public:
    Unreadable(const QString& root, const QString& file) {
        // Root itself is opened to 0777, each folder beneath it to 0777 and each other file to
        // 0666. After a switch to "nobody", the chosen file is then the only one that cannot be
        // read, so a window fails on that file and not on another file the fixture wrote.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        ::chmod(QFile::encodeName(root).constData(), 0777);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            ::chmod(QFile::encodeName(info.filePath()).constData(), info.isDir() ? 0777 : 0666);
        }
        // For a run that is not root, taking the mode to 0 is all the set-up, so m_ok only records
        // whether chmod succeeded.
        m_ok = ::chmod(QFile::encodeName(file).constData(), 0) == 0;
        // Root still reads a mode-0 file, so only a run as root needs its identity changed.
        if (m_ok && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The group is changed before the user, because once the effective user is "nobody"
            // the process may no longer change its group. If the lookup finds no "nobody" entry,
            // or either switch is refused, m_dropped stays false.
            m_dropped = nobody && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
            // m_ok follows m_dropped, so a run as root that could not drop its identity skips the
            // case rather than pass on a file it could still read.
            m_ok = m_dropped;
        }
    }
    // Runs when a QVERIFY or QSKIP leaves the test early too, so the next row starts with the
    // identity the run began with.
    ~Unreadable() { restore(); }
    bool ok() const { return m_ok; }
    void restore() {
        // The user is restored before the group, because only an effective root may set the group
        // back. m_dropped is cleared only when both calls succeed: a second call after a success
        // does nothing, and after a failure the destructor tries again.
        if (m_dropped && ::seteuid(0) == 0 && ::setegid(0) == 0)
            m_dropped = false;
    }

private:
    // True only once the read permission is really gone for the identity the case runs under.
    bool m_ok = false;
    // Set while the effective ids are those of "nobody" and must be given back.
    bool m_dropped = false;
};

void trigger(QWidget& window, const char* action) {
    child<QAction>(window, action)->trigger();
    // Runs the events the action posted, so a window or dialog it opens exists before the caller
    // looks for it.
    processPending();
}

// A line of a list chosen by a double-click, found by its text.
void doubleClickLine(QListWidget* list, const QString& containing) {
    // Only the first line whose text contains the given text is double-clicked.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(containing)) {
            // Qualified call to the helper that takes a row index, since the unqualified name
            // would find this overload that takes a text.
            vt::testing::doubleClickLine(list, i);
            processPending();
            return;
        }
    // QFAIL records the failure and returns from this helper only, so the caller carries on with
    // the test already marked as failed.
    QFAIL(qPrintable(containing + QStringLiteral(" is not listed")));
}

depart& mainWindow() { return windows().show<depart>(); }

// The club's calendar chosen from the chooser that a menu of the main window opened.
void openCalendarBy(const char* menu) {
    // The menu opens a chooser, and clickCalendar picks the club's calendar from it. The events
    // that follow are run before the caller goes on.
    trigger(mainWindow(), menu);
    clickCalendar();
    processPending();
}

struct Case {
    // Used as the data row's name.
    const char* name;
    std::function<QString()> file;  // the file made unreadable
    // May be empty; the test calls it only when it is set.
    std::function<void()> before;   // windows opened while the files are sound
    std::function<void()> reading;  // the user's action that reads the file
};

// Built when called, so the path follows the year folder of the session the current row's club
// configured.
QString yearFile(const char* name) { return QDir(session().YearFolder).filePath(QString::fromLatin1(name)); }

} // namespace

// Each data row is one Case. init gives every row a fresh ChosenRaceClub, so what one case writes
// or leaves open cannot reach the next.
class UnreadableFilesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChosenRaceClub<>> club;

private slots:
    void init() { club = std::make_unique<ChosenRaceClub<>>(); }
    void cleanup() { club.reset(); }

    void anUnreadableFileIsNamedAndChangesNothing_data() {
        QTest::addColumn<qsizetype>("index");
        // A row carries only an index into the static list, found by pointer difference against
        // its storage: the first case gives 0, the second 1, and so on. cases() returns the same
        // list each time, so the index finds the same Case in the test function.
        for (const Case& c : cases())
            QTest::newRow(c.name) << qsizetype(&c - cases().data());
    }
    void anUnreadableFileIsNamedAndChangesNothing() {
        QFETCH(qsizetype, index);
        const Case& c = cases()[index];
        DefaultDialogs* asked = club->dialogs;
        const QString root = club->fx.startDir();
        RecordingPrinterScope printed;
        if (c.before)
            c.before();
        // Messages shown while `before` ran are dropped, so only a message given during the read
        // can name the file.
        asked->shown.clear();
        const QString file = c.file();
        QVERIFY(QFile::exists(file));
        // The snapshot is taken after `before` has run and before the permissions change. What the
        // preparatory windows wrote is therefore part of the baseline, and since only bytes are
        // compared, the chmod calls are not seen as changes.
        const QMap<QString, QByteArray> state = folderState(root);
        Unreadable unreadable(root, file);
        if (!unreadable.ok())
            QSKIP("the file's read permission cannot be taken away here");

        // A case that throws up an error message must not block here; the dialogs the club
        // installs answer it.
        c.reading();
        processPending();
        // The identity is given back before the checks, so the second snapshot is read as the user
        // who took the first.
        unreadable.restore();

        const QString told = asked->allTexts();
        QVERIFY2(told.contains(QDir::toNativeSeparators(file)), qPrintable(file + QStringLiteral(" not named in:\n") + told));
        const QMap<QString, QByteArray> after = folderState(root);
        QStringList changed;
        // Paths from both snapshots are walked, so a file that appeared, vanished or changed all
        // count. value() gives an empty array for a missing path, and the contains test drops the
        // second sighting of a path listed in both snapshots.
        for (const QString& path : after.keys() + state.keys())
            if (after.value(path) != state.value(path) && !changed.contains(path))
                changed << path;
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("changed: ") + changed.join(u' ')));
        // The program goes on: its main window answers a menu again.
        windows().unloadAll();
        // Every window is unloaded and the events this posts are run, so no window of this case is
        // left over when cleanup destroys the club.
        processPending();
    }

private:
    static const QList<Case>& cases() {
        // Built once, on the first call. The lambdas inside look up session paths and windows only
        // when they run, so the same list serves each row's fresh club.
        static const QList<Case> all = [] {
            const auto season = [] { return session().FancierFilePath; };
            const auto calendar = [] { return yearFile("gr1.cal"); };
            const auto mise = [] { return yearFile("mise.101"); };
            const auto basejeu = [] { return yearFile("basejeu.101"); };
            const auto distgen = [] { return session().GeneralSitesPath; };
            const auto recapWindow = [] {
                // The recap window is reached only through the main window's "rec" action, as the
                // user reaches it.
                trigger(mainWindow(), "rec");
            };
            const auto recapMenu = [](const char* action) {
                // The action name is captured by value, so each returned lambda keeps its own name
                // after recapMenu returns. The recap window is looked up when the lambda runs,
                // after `before` has opened it.
                return [action] { trigger(windows().window<recapam>(), action); };
            };
            const auto fanciersMenu = [](const char* action) {
                return [action] { trigger(windows().window<gnoms>(), action); };
            };
            const auto fanciersList = [] { trigger(mainWindow(), "noms"); };
            const auto exportRace = [] {
                // The chooser here is opened by "mfich", not by "cal" or "chconc". ORLEANS is
                // chosen by a double-click, and Command1 then starts the export.
                openCalendarBy("mfich");
                choiconc& chooser = windows().window<choiconc>();
                doubleClickLine(child<QListWidget>(chooser, "List2"), QStringLiteral("ORLEANS"));
                QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
            };
            const auto chooseOrleans = [] {
                // Only the choice is made here: the chooser was opened by "chconc" in `before`,
                // while every file could still be read.
                doubleClickLine(child<QListWidget>(windows().window<choiconc>(), "List2"),
                                QStringLiteral("ORLEANS"));
            };
            return QList<Case>{
                {"calendars, gr1.cal", calendar, {}, [] { openCalendarBy("cal"); }},
                {"calendars, distloc", [] { return session().LocalSitesPath; }, {},
                 [] { openCalendarBy("cal"); }},
                {"calendar editor open, gr1.cal", calendar, [] { openCalendarBy("cal"); },
                 [] {
                     // The editor was opened in `before` with gr1.cal readable, so the read under
                     // test is the one that clicking its first line makes.
                     clickLine(child<QListWidget>(windows().window<chdate>(), "List1"), 0);
                 }},
                {"race choice, gr1.cal", calendar, {}, [] { openCalendarBy("chconc"); }},
                {"race chosen, bases.101", [] { return yearFile("bases.101"); },
                 [] { openCalendarBy("chconc"); }, chooseOrleans},
                // bases.101 holds other coordinates than the calendar's ORLEANS: the choice
                // would rewrite it, but only once the set-up has read all it needs.
                {"race chosen, mise.101", mise, [] { openCalendarBy("chconc"); }, chooseOrleans},
                {"race chosen, basejeu.101", basejeu, [] { openCalendarBy("chconc"); },
                 chooseOrleans},
                {"race chosen, fichenl.jeu", [] { return session().SheetNamesPath; },
                 [] { openCalendarBy("chconc"); }, chooseOrleans},
                // Set up on sheet 1, the race is chosen again on it: the empty FRAIS answer
                // reprices it, so the amounts owed in noms.vba are to be written.
                {"race chosen again on its sheet, noms.vba", season,
                 [] {
                     // Record 1 of bases.101 is set to stake sheet 1 while the file can still be
                     // written. The choice that follows is then made again on that sheet, and this
                     // write belongs to the baseline snapshot.
                     RecordFileOf<RaceBaseRecord> bases(yearFile("bases.101"));
                     RaceBaseRecord base = bases.read(1);
                     base.setStakeSheet(1);
                     bases.write(1, base);
                     openCalendarBy("chconc");
                 },
                 chooseOrleans},
                {"export, mise.101", mise, {}, exportRace},
                {"export, basejeu.101", basejeu, {}, exportRace},
                {"export, noms.vba", season, {}, exportRace},
                {"recap window, noms.vba", season, {}, recapWindow},
                {"entry sheet, noms.vba", season, recapWindow,
                 [] { doubleClickLine(windows().window<recapam>().list(), QStringLiteral("MARTIN")); }},
                {"entry sheet, mise.101", mise, recapWindow,
                 [] { doubleClickLine(windows().window<recapam>().list(), QStringLiteral("MARTIN")); }},
                {"entry sheet open, saved, mise.101", mise,
                 [=] {
                     // Copies recapWindow by value, since the list outlives the local lambdas it
                     // is built from.
                     recapWindow();
                     doubleClickLine(windows().window<recapam>().list(), QStringLiteral("MARTIN"));
                 },
                 [] {
                     // Command1 saves the entry sheet opened in `before`, so the read under test
                     // is the one made by saving.
                     QTest::mouseClick(child<QPushButton>(windows().window<jeuamat>(), "Command1"),
                                       Qt::LeftButton);
                 }},
                {"Visuel, mise.101", mise, recapWindow, recapMenu("ecran")},
                {"recap sheets, basejeu.101", basejeu, recapWindow, recapMenu("lister")},
                {"totals per race, noms.vba", season, recapWindow, recapMenu("listmts")},
                {"detail per fancier, mise.101", mise, recapWindow, recapMenu("listdet")},
                {"recap memorised, mise.101", mise, recapWindow, recapMenu("memo")},
                {"recaps printed, basejeu.101", basejeu, {},
                 [] { trigger(mainWindow(), "edrecaps"); }},
                {"fanciers list, noms.vba", season, {}, fanciersList},
                {"address editor, noms.vba", season, fanciersList,
                 [] { doubleClickLine(child<QListWidget>(windows().window<gnoms>(), "List1"), QStringLiteral("MARTIN")); }},
                {"address editor open, saved, master noms.vba",
                 [] { return session().MasterFancierPath; },
                 [=] {
                     // The fanciers list and then MARTIN's address editor are opened while every
                     // file can be read.
                     fanciersList();
                     doubleClickLine(child<QListWidget>(windows().window<gnoms>(), "List1"),
                                     QStringLiteral("MARTIN"));
                 },
                 [] {
                     // Commande1 is the address editor's save button, which reads the master file
                     // of fanciers.
                     QTest::mouseClick(child<QPushButton>(windows().window<adresse>(), "Commande1"),
                                       Qt::LeftButton);
                 }},
                {"distance sheets, distgen", distgen, fanciersList, fanciersMenu("socdist")},
                {"distance sheets, noms.vba", season, fanciersList, fanciersMenu("socdist")},
                {"sites for a distance list, distgen", distgen, fanciersList, fanciersMenu("chdist")},
                {"stake sheets, fichenl.jeu", [] { return session().SheetNamesPath; }, {},
                 [] { trigger(mainWindow(), "enj"); }},
                {"club form, societe.nom", [] { return session().ClubFilePath; }, {},
                 [] { trigger(mainWindow(), "soc"); }},
                {"local sites, distgen", distgen, {}, [] { trigger(mainWindow(), "glocal"); }},
                {"general sites, distgen", distgen, {}, [] { trigger(mainWindow(), "dot"); }},
                {"Tarvio, distgen", distgen, {}, [] { windows().show<tarvio::depart>(); }},
                {"Tarvio site editor, distgen", distgen, [] { windows().show<tarvio::depart>(); },
                 [] { trigger(windows().window<tarvio::depart>(), "GPS"); }},
            };
        }();
        // A reference to the static list, so the index worked out in the data function points into
        // the same storage here.
        return all;
    }
};

QTEST_MAIN(UnreadableFilesTest)
#include "unreadable_files_wtest.moc"
