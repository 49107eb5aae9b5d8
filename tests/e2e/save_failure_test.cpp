// Saves that cannot write: a full disk (the file-size limit set to 0, so that every write
// fails as on a full disk, for root as for anyone) and a read-only medium. Every save path
// of both programs reports a French message naming the file, never claims success, and
// leaves every file as it was. Then typed text the boxes must refuse: nothing is written.
#include "common/errors.h"
#include "common/record_file.h"
#include "common/session.h"
#include "entries/entry_save.h"
#include "entries/entry_sheet.h"
#include "entries/race_grids.h"
#include "entries/recap_store.h"
#include "entries/stake_sheet_editor.h"
#include "entries/stake_sheets.h"
#include "fanciers/fancier_editor.h"
#include "fanciers/fancier_list.h"
#include "fanciers/release_sites.h"
#include "fanciers/site_list.h"
#include "platform/scripted_dialogs.h"
#include "shell/calendar.h"
#include "shell/club.h"
#include "shell/race_export.h"
#include "shell/race_setup.h"
#include "shell/race_withdrawal.h"
#include "shell/season.h"
#include "tests/support/club_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vt;
using vt::testing::ClubFixture;

namespace {

// Every write fails while it lives, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        // Without this, the first write past the limit would raise SIGXFSZ, whose default action
        // ends the whole test process; with it ignored, the write just returns an error that the
        // program must report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit none = m_old;
        // Only the soft limit drops to 0, and the hard limit stays as it was, so even an
        // unprivileged process can raise the soft limit back in the destructor. With a soft limit
        // of 0, no byte can be written to a file.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Restores the saved limits, so the file comparison that follows and gtest's own output can be
    // written again.
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // The limits in force before the constructor, as getrlimit read them.
    rlimit m_old{};
};

// A save path: `prepare` readies the save (files read, windows filled, questions scripted)
// and returns the save itself, which gives the message it reported; an empty message means
// the save claimed success.
struct SavePath {
    // Given to SCOPED_TRACE, so every failure names the path it came from.
    const char* name;
    const char* file; // the name the message must carry
    // Runs before any write is blocked and before the files are snapshotted, so what it reads or
    // writes is not counted. Closures that capture the fixture by reference need the fixture to
    // outlive the returned save.
    std::function<std::function<QString()>(ClubFixture&)> prepare;
};

// Runs f and turns an Error it throws into that error's message. A normal return gives the empty
// string, which the tests read as a save that claimed success. Other exceptions pass on to the
// caller, whose catch reports them as unexpected.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// The text of the last message the dialogs recorded, or empty when none was shown.
QString lastMessage(const ScriptedDialogs& d) {
    return d.messages().isEmpty() ? QString() : d.messages().last().text;
}

// Builds a record with only the name and latitude set; every other field keeps the record's
// default.
ReleaseSiteRecord site(const QString& name, double latitude) {
    ReleaseSiteRecord r;
    r.setSiteName(name);
    r.setLatitudeDms(latitude);
    return r;
}

// A save reported through dialogs: its last message when it did not succeed.
QString failureShown(bool succeeded, const ScriptedDialogs& dialogs) {
    // A failure that recorded no message also gives the empty string, so it then fails the check
    // that the message names the file.
    return succeeded ? QString() : lastMessage(dialogs);
}

// Dialogs that answer, in order, the questions a save asks before it writes.
std::shared_ptr<ScriptedDialogs> answering(std::initializer_list<MsgAnswer> answers) {
    // Shared, so that the save closure, and any editor holding a reference to the dialogs, keeps
    // them alive after prepare returns; the answers are queued in the order given.
    auto d = std::make_shared<ScriptedDialogs>();
    for (MsgAnswer a : answers)
        d->answer(a);
    return d;
}

const QList<SavePath>& savePaths() {
    // Built once and shared by every test below; the state of each run lives only in what a call
    // to prepare returns.
    static const QList<SavePath> paths = {
        {"release-site list (Vorel and Tarvio)", "distgen",
         [](ClubFixture&) {
             return [] {
                 return messageOf([] {
                     // A list of one site, saved over the general site file.
                     SiteList({site(QStringLiteral("NOUVEAU"), 470000)})
                         .save(session().GeneralSitesPath);
                 });
             };
         }},
        {"general site editor", "distgen",
         [](ClubFixture&) {
             return [] {
                 return messageOf([] {
                     // The load and the in-memory store run inside the closure, so whatever blocks
                     // writes is already in force when they run.
                     GeneralSiteEditor editor = GeneralSiteEditor::load(session().GeneralSitesPath);
                     ScriptedDialogs dialogs;
                     editor.store({QStringLiteral("NOUVEAU"), QStringLiteral("470000"), QString(),
                                   QString()},
                                  dialogs);
                     editor.save(session().GeneralSitesPath, session().LocalSitesPath);
                 });
             };
         }},
        {"local release sites", "distloc",
         [](ClubFixture&) {
             // Loaded and fully selected in prepare, before writes are blocked; the closure
             // captures the shared choice so that it lives until the save.
             auto choice = std::make_shared<LocalSiteChoice>(
                 LocalSiteChoice::load(session().GeneralSitesPath, session().LocalSitesPath));
             choice->selectAll();
             return [choice] { return messageOf([&] { choice->save(session().LocalSitesPath); }); };
         }},
        {"stake sheet name", "fichenl.jeu",
         [](ClubFixture& club) {
             return [&club] {
                 return messageOf([&] {
                     storeSheetName(club.path(QStringLiteral("fichenl.jeu")), 7,
                                    QStringLiteral("NOUVELLE"));
                 });
             };
         }},
        {"stake sheet names mended at opening", "fichenl.jeu",
         [](ClubFixture& club) {
             // Writes a path-like name into slot 2 before the snapshot, so that loading the names
             // later has one to mend and therefore writes.
             storeSheetName(club.path(QStringLiteral("fichenl.jeu")), 2,
                            QStringLiteral("C:\\JEUX\\GR2.JEU"));
             return [&club] {
                 return messageOf(
                     [&] { loadSheetNames(club.path(QStringLiteral("fichenl.jeu"))); });
             };
         }},
        {"stake sheet lines", "gr1.jeu",
         [](ClubFixture& club) {
             return [&club] {
                 return messageOf([&] {
                     // Built in memory from one typed line; only the rewrite of sheet 1's file is
                     // the save under test.
                     const SheetRecords built =
                         buildSheetRecords({{QStringLiteral("MISE1   AS"), QStringLiteral("1,50"),
                                             QStringLiteral("2"), QString()}});
                     RecordFileOf<StakeTypeRecord>(sheetFilePath(club.dataFolder(), 1))
                         .rewrite(built.records);
                 });
             };
         }},
        {"stake sheet editor", "gr1.jeu",
         [](ClubFixture& club) {
             auto dialogs = answering({MsgAnswer::Ok});
             auto editor = std::make_shared<StakeSheetEditor>(
                 club.dataFolder(), club.path(QStringLiteral("fichenl.jeu")), *dialogs);
             // Load, slot choice and renaming all happen before the snapshot, so the save has a
             // change to write.
             editor->load();
             editor->selectSlot(1);
             editor->labelBoxEdited(QStringLiteral("MISE2   AS")); // the first line renamed
             // Captures the dialogs along with the editor, because the editor was given a
             // reference to them.
             return [dialogs, editor] { return failureShown(editor->save(), *dialogs); };
         }},
        {"calendar race", "gr1.cal",
         [](ClubFixture& club) {
             return [&club] {
                 return messageOf([&] {
                     storeCalendarRace(club.yearPath(QStringLiteral("gr1.cal")),
                                       session().LocalSitesPath,
                                       {5, 1, QStringLiteral("ORLEANS"), 12, 5, club.year(), 0});
                 });
             };
         }},
        {"race withdrawal", "gr1.cal",
         [](ClubFixture& club) {
             return [&club] {
                 // New dialogs are made on each run of the closure; Yes is the answer to the
                 // confirmation that the withdrawal asks for.
                 auto dialogs = answering({MsgAnswer::Yes});
                 return messageOf([&] {
                     withdrawRace(*dialogs, club.yearPath(QStringLiteral("gr1.cal")),
                                  club.yearFolder(), 1, QStringLiteral("  1  ORLEANS"));
                 });
             };
         }},
        {"race base", "bases.101",
         [](ClubFixture& club) {
             return [&club] {
                 return messageOf([&] {
                     writeRaceBase(club.yearPath(QStringLiteral("gr1.cal")), club.yearFolder(), 1,
                                   0);
                 });
             };
         }},
        {"race set-up", "prepa.105",
         [](ClubFixture&) {
             // Sheet 1 replaces the race's lines; fancier 1 has entries, so the change is asked.
             // The mark that holds the changes while they are written is the first file.
             auto dialogs = answering({MsgAnswer::Yes, MsgAnswer::Ok});
             dialogs->answerInput(QStringLiteral("1")); // when the sheets are offered
             // Only the site name is set on the race record passed to setupRace.
             CalendarRaceRecord race;
             race.setSiteName(QStringLiteral("ORLEANS"));
             return [dialogs, race] {
                 // The result's added flag stands for success.
                 return failureShown(
                     setupRace(*dialogs, RaceSetupPaths::fromSession(session()), 5, 0, race).added,
                     *dialogs);
             };
         }},
        {"race export", "export",
         [](ClubFixture& club) {
             auto dialogs = answering({MsgAnswer::No});
             return [dialogs, &club] {
                 const ExportResult r =
                     exportRace(*dialogs, 105, club.yearFolder(), session().FancierFilePath,
                                QDir(club.startDir()).filePath(QStringLiteral("export")));
                 // A failed export is read from the last question asked, title then text, so the
                 // file name may sit in either. When no question was asked, the result counts as
                 // success whatever the outcome.
                 const AskedQuestion* last =
                     dialogs->asked().isEmpty() ? nullptr : &dialogs->asked().last();
                 return r.outcome == ExportOutcome::Written || !last
                            ? QString()
                            : last->message.title + u' ' + last->message.text;
             };
         }},
        {"season opening", "2006",
         [](ClubFixture&) { return [] { return messageOf([] { openYear(session(), 2006); }); }; }},
        {"club", "societe.nom",
         [](ClubFixture&) {
             return [] {
                 return messageOf([] {
                     ClubTexts t{QStringLiteral("NOUVEAU CLUB"),
                                 QStringLiteral("59999"),
                                 QStringLiteral("3"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString()};
                     saveClub(session(), t);
                 });
             };
         }},
        {"fancier address", "noms.vba",
         [](ClubFixture&) {
             auto dialogs = answering({MsgAnswer::Ok, MsgAnswer::Ok});
             // Opened before the snapshot; the closure copies the edited fancier, so each save
             // starts from the same form.
             const EditedFancier e = openFancier(1, 1);
             return [dialogs, e] {
                 FancierForm form = e.form;
                 // A changed town gives the save something to write.
                 form[FancierBox::Town] = QStringLiteral("ROUBAIX");
                 const FancierSave out = saveFancier(e, form, *dialogs);
                 return out.outcome == FancierSave::Failed ? lastMessage(*dialogs) : QString();
             };
         }},
        {"fancier deleted in the address editor", "mise.105",
         [](ClubFixture&) {
             auto dialogs = answering({MsgAnswer::Yes, MsgAnswer::Ok});
             const EditedFancier e = openFancier(1, 1);
             return [dialogs, e] {
                 FancierForm form = e.form;
                 // An emptied name, with Yes queued first, is what this path relies on to delete
                 // the fancier. The message must name mise.105, the race 105 file in which fancier
                 // 1 has entries.
                 form[FancierBox::Name] = QString();
                 const FancierSave out = saveFancier(e, form, *dialogs);
                 return out.outcome == FancierSave::Failed ? lastMessage(*dialogs) : QString();
             };
         }},
        {"new fancier claimed by the address editor", "noms.vba",
         [](ClubFixture&) { return [] { return messageOf([] { openFancier(0, 1); }); }; }},
        {"new fancier claimed by the entry sheet", "noms.vba",
         [](ClubFixture&) { return [] { return openEntrySheet(0).error; }; }},
        {"entry sheet club choice", "noms.vba",
         [](ClubFixture&) { return [] { return messageOf([] { storeClubNumber(1, 2); }); }; }},
        {"fanciers list mended at loading", "noms.vba",
         [](ClubFixture&) { return [] { return loadFancierList(ListMode::All, 1).error; }; }},
        {"fanciers list MEMO", "noms.vbar",
         [](ClubFixture&) {
             // Reads the first four records of the season file in prepare, so that only the MEMO
             // write runs while writes are blocked.
             QStringList lines;
             const RecordFileOf<FancierRecord> season(session().FancierFilePath);
             for (int n = 1; n <= 4; ++n)
                 lines << fancierListItem(season.read(n), n);
             return [lines] { return messageOf([&] { writeMemoFile(lines); }); };
         }},
        {"recap list mended at loading", "noms.vba",
         [](ClubFixture&) { return [] { return loadRecapList().error; }; }},
        {"entry sheet across the chosen races", "noms.vba",
         [](ClubFixture& club) {
             // Opens fancier 1's sheet; the town is changed only in the copy handed to the save.
             const EntrySheetOpening o = openEntrySheet(1);
             EntrySaveInput input{o.recordNo, o.clubNo, o.boxes, o.boxes.name};
             input.boxes.town = QStringLiteral("ROUBAIX");
             auto grids = std::make_shared<RaceGrids>();
             // The grid of each chosen race gets row 1 edited to 4 and committed in memory before
             // the snapshot, so the save has to write for each race as well as for the fancier.
             grids->load(club.yearFolder(), session().ChosenRaceCodes, 1);
             for (int tab = 1; tab <= grids->count(); ++tab) {
                 grids->grid(tab).beginEdit(1);
                 grids->grid(tab).applyEdit(QStringLiteral("4"));
             }
             grids->commitAll();
             auto dialogs = answering({MsgAnswer::Ok});
             return [dialogs, grids, input] {
                 return failureShown(saveEntrySheet(input, *grids, *dialogs).saved, *dialogs);
             };
         }},
        {"race recaps", "recap.105",
         [](ClubFixture&) {
             auto dialogs = answering({MsgAnswer::Yes, MsgAnswer::Ok});
             return
                 [dialogs] { return failureShown(storeRaceRecaps(*dialogs, session()), *dialogs); };
         }},
    };
    return paths;
}

// The small club with a stake sheet, two chosen races, and a fancier the loaders mend.
struct TestClub {
    ClubFixture club;
    TestClub() {
        club.writeSmallClub();
        // Sheet 1, named GR1, with one stake line, which the stake-sheet paths read and rewrite.
        club.writeStakeSheet(1, QStringLiteral("GR1"),
                             {{QStringLiteral("MISE1"), QStringLiteral("AS"), 1.5f, 0}});
        // A fourth fancier whose status flag the list loaders mend.
        const int mended = club.addFancier(vt::testing::namedFancier(QStringLiteral("ZOLA Emile")));
        RecordFileOf<FancierRecord> season(club.yearPath(QStringLiteral("noms.vba")));
        // The flag and the last-save year are written straight into the season file, so the list
        // loaders find a record to mend.
        FancierRecord r = season.read(mended);
        r.setStatusFlag(5);
        r.setLastSaveYear(QStringLiteral(" 2005"));
        season.write(mended, r);
        // Two chosen races; fancier 1 has entries in the first.
        using vt::testing::stakeLineSpec;
        const QList<vt::testing::StakeLineSpec> lines{
            stakeLineSpec(QStringLiteral("Mise     Mise"), 1),
            stakeLineSpec(QStringLiteral("TOTAL du jeu ")),
            stakeLineSpec(QStringLiteral("FRAIS    frai"), 0.5f),
            stakeLineSpec(QStringLiteral("S/total  s/to"))};
        club.writeRaceFiles({105,
                             QStringLiteral("ORLEANS"),
                             0,
                             QStringLiteral("12 mai 2005"),
                             lines,
                             {{2, 2}, {}, {}, {}}});
        club.writeRaceFiles({212,
                             QStringLiteral("BORDEAUX"),
                             1,
                             QStringLiteral("26 juin 2005"),
                             lines,
                             {{}, {}, {}, {}}});
        // The export path writes into this folder, so it must exist before the first look at the
        // files.
        ensureFolder(QDir(club.startDir()).filePath(QStringLiteral("export")));
        Session& s = club.configureSession();
        // Races are chosen on the session that configureSession returned; the entry-sheet path
        // loads their grids.
        ClubFixture::chooseRaces(s, {105, 212});
    }
    // Every file under the start folder, by path.
    QMap<QString, QByteArray> files() const {
        // Reads every file down through the subfolders, hidden ones too. A file that cannot be
        // opened gets a placeholder in place of its bytes, so it still appears, and it compares
        // equal if it stays unreadable.
        QMap<QString, QByteArray> out;
        QDirIterator it(club.startDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            out[p] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
        return out;
    }
    // The files made, removed or changed between two looks.
    static QStringList changedFiles(const QMap<QString, QByteArray>& before,
                                    const QMap<QString, QByteArray>& after) {
        QStringList out;
        // A path that is gone afterwards compares against the missing marker, so removals count.
        // Example: before {a: x, b: y} and after {a: x, c: z} give b from this loop and c from the
        // next.
        for (auto [path, bytes] : before.asKeyValueRange())
            if (after.value(path, QByteArray("<missing>")) != bytes)
                out << path;
        for (const QString& path : after.keys())
            if (!before.contains(path))
                out << path;
        return out;
    }
    // Every folder and file under the start folder made read-only, or writable again.
    void setReadOnly(bool readOnly) const {
        QDirIterator it(club.startDir(),
                        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        // The iterator leaves out the start folder itself, so it is added first.
        QStringList paths{club.startDir()};
        while (it.hasNext())
            paths << it.next();
        for (const QString& p : paths) {
            const bool folder = QFileInfo(p).isDir();
            // Read-only folders keep their execute bits (0555), so the files in them can still be
            // found and read; files get 0444. Writable again means 0755 and 0644, whatever the
            // modes were before.
            chmod(QFile::encodeName(p).constData(),
                  readOnly ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644));
        }
    }
};

// Each test gets a fresh TestClub, and all the save paths then run in turn against that one club.
struct SaveFailure : ::testing::Test, TestClub {
    // Runs every save path with `blocked` in force; each must report a message naming its
    // file and leave every file as it was.
    void expectEveryPathFails(const std::function<void(const std::function<void()>&)>& blocked) {
        // The paths share the one club, so anything a prepare step writes stays for the paths
        // after it.
        for (const SavePath& path : savePaths()) {
            SCOPED_TRACE(path.name);
            QString message;
            try {
                // prepare runs unblocked and before the snapshot; only the call to save runs
                // inside blocked.
                const std::function<QString()> save = path.prepare(club);
                const QMap<QString, QByteArray> before = files();
                blocked([&] { message = save(); });
                const QStringList changed = changedFiles(before, files());
                EXPECT_TRUE(changed.isEmpty()) << "changed: " << changed.join(u' ').toStdString();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unexpected: " << e.what();
            }
            // Checked outside the try, so a path that threw still fails here with its empty
            // message.
            EXPECT_TRUE(message.contains(QLatin1String(path.file), Qt::CaseInsensitive))
                << message.toStdString();
        }
    }
};

} // namespace

TEST_F(SaveFailure, FullDiskLeavesEveryFileAsItWas) {
    expectEveryPathFails([](const std::function<void()>& save) {
        // The limit holds only while the save runs; it is lifted before the files are compared and
        // gtest writes its results.
        FullDisk full;
        save();
    });
}

// A read-only medium: folders and files that cannot be written. The superuser writes them
// anyway, so the test then runs in a child process under the unprivileged "nobody".
TEST_F(SaveFailure, ReadOnlyFolderLeavesEveryFileAsItWas) {
    const auto readOnly = [this](const std::function<void()>& save) {
        // Everything is made writable again right after the save, so the next path's prepare and
        // the fixture's teardown can write.
        setReadOnly(true);
        save();
        setReadOnly(false);
    };
    // Without superuser rights the modes hold, so the paths run in this process.
    if (geteuid() != 0) {
        expectEveryPathFails(readOnly);
        return;
    }
    constexpr uid_t nobody = 65534;
    // Every file and folder is handed to nobody first, since only an owner may chmod them, and the
    // child both sets the modes and restores them.
    QDirIterator it(club.startDir(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths{club.startDir()};
    while (it.hasNext())
        paths << it.next();
    for (const QString& p : paths)
        ASSERT_EQ(chown(QFile::encodeName(p).constData(), nobody, nobody), 0);
    // Flushes the stdio buffers before fork, so text buffered in the parent is not printed a
    // second time by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    constexpr int cannotRunAsNobody = 3;
    // The group is dropped before the user, because after setuid the process may no longer change
    // its group.
    if (child == 0) {
        // Where the user cannot be changed, or cannot reach the temporary folder, the test
        // cannot run here.
        if (setgid(nobody) != 0 || setuid(nobody) != 0 ||
            access(QFile::encodeName(club.path(QStringLiteral("noms.vba"))).constData(),
                   R_OK | W_OK) != 0)
            _exit(cannotRunAsNobody);
        // The gtest failures are recorded in the child process; only its exit status reaches the
        // parent.
        expectEveryPathFails(readOnly);
        std::fflush(nullptr);
        // _exit skips the destructors and exit handlers of the copied process; 1 reports any
        // failure, 0 none.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, and the test fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == cannotRunAsNobody)
        GTEST_SKIP() << "running as root, and the unprivileged user cannot run the test here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the read-only saves failed in the child (its output is above)";
}

// With nothing in the way, every save path above writes and claims success: the failures
// above are those of real writes.
TEST(SavePaths, WriteWhenNothingStopsThem) {
    for (const SavePath& path : savePaths()) {
        // Each path gets its own fresh club here, unlike in the failure tests, so no path sees
        // what another wrote.
        SCOPED_TRACE(path.name);
        const TestClub t;
        try {
            // The const_cast is needed because the club is const, but prepare takes it by
            // non-const reference.
            const std::function<QString()> save = path.prepare(const_cast<ClubFixture&>(t.club));
            const QMap<QString, QByteArray> before = t.files();
            EXPECT_EQ(save(), QString());
            // At least one file must differ, so each path is shown to really write.
            EXPECT_FALSE(TestClub::changedFiles(before, t.files()).isEmpty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected: " << e.what();
        }
    }
}

// A disk that fills half-way: for every save path, each of its writes in turn fails. The
// message names the file that failed, and every file the save changed before it is named
// as written: nothing changes unsaid.
TEST(SavePaths, AWriteThatFailsHalfWayLeavesOnlyWhatTheMessageSaysWasWritten) {
    // Clears the hook when the test ends, even if it leaves by an exception, so no later test
    // inherits it.
    struct Restore {
        ~Restore() { RecordFile::writeFailureForTests = nullptr; }
    } restore;
    for (const SavePath& path : savePaths()) {
        SCOPED_TRACE(path.name);
        // A first run on its own club counts the writes: the hook lets every write through and
        // only counts them, and the count drives the runs below.
        int writes = 0;
        {
            const TestClub t;
            const std::function<QString()> save = path.prepare(const_cast<ClubFixture&>(t.club));
            // The comma expression counts and then returns false, which lets the write go on.
            RecordFile::writeFailureForTests = [&](const QString&) { return ++writes, false; };
            save();
            RecordFile::writeFailureForTests = nullptr;
        }
        // Example: a path whose save makes three writes runs three more times, failing the first,
        // then the second, then the third write, each time on a fresh club.
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE(k);
            const TestClub t;
            try {
                const std::function<QString()> save =
                    path.prepare(const_cast<ClubFixture&>(t.club));
                const QMap<QString, QByteArray> before = t.files();
                int n = 0;
                QString failedPath;
                // Returning true makes the k-th write fail and records its path; every other write
                // goes through.
                RecordFile::writeFailureForTests = [&](const QString& p) {
                    if (++n != k)
                        return false;
                    failedPath = p;
                    return true;
                };
                const QString message = save();
                RecordFile::writeFailureForTests = nullptr;
                // The message must name the failed file and every file that did change, by the
                // full path the directory walk gives.
                EXPECT_TRUE(message.contains(failedPath)) << message.toStdString();
                for (const QString& changed : TestClub::changedFiles(before, t.files()))
                    EXPECT_TRUE(message.contains(changed))
                        << changed.toStdString() << " changed, unsaid: " << message.toStdString();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unexpected: " << e.what();
            }
        }
    }
}

// Typed text the release-site boxes must refuse, each naming its box.
TEST(TypedInput, SiteBoxesRefuseWhatIsNotTheirs) {
    const struct {
        TypedSite typed;
        SiteBox box;
    } cases[] = {
        {{QStringLiteral("ORLÉANS Ω"), QStringLiteral("475413"), {}, {}}, SiteBox::Name},
        {{QStringLiteral("ORLÉANS\tNORD"), QStringLiteral("475413"), {}, {}}, SiteBox::Name},
        {{QStringLiteral("ARRAS"), QStringLiteral("48abc"), {}, {}}, SiteBox::Latitude},
        {{QStringLiteral("ARRAS"), QStringLiteral("1e3"), {}, {}}, SiteBox::Latitude},
        {{QStringLiteral("ARRAS"), QStringLiteral("48,05,06"), {}, {}}, SiteBox::Latitude},
        {{QStringLiteral("ARRAS"), QStringLiteral("501728"), QStringLiteral("-5"), {}},
         SiteBox::East},
        {{QStringLiteral("ARRAS"), QStringLiteral("501728"), QStringLiteral("+-5"), {}},
         SiteBox::East},
        {{QStringLiteral("ARRAS"), QStringLiteral("501728"), {}, QStringLiteral("3 436")},
         SiteBox::West},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.name.toStdString() + " / " + c.typed.latitude.toStdString());
        // Only the typed boxes are read; no file is involved. Each case must be refused on the box
        // listed with it, with a non-empty message.
        const SiteEntry e = readSiteBoxes(c.typed);
        EXPECT_EQ(e.kind, SiteEntry::Refused);
        EXPECT_EQ(e.box, c.box);
        EXPECT_FALSE(e.message.isEmpty());
    }
}

TEST_F(SaveFailure, TypedTextOutsideTheirFieldsWritesNothing) {
    // The snapshot is taken once and compared after every refusal below, so a refusal that wrote
    // anything fails the last check.
    const QMap<QString, QByteArray> before = files();
    // A sheet name with a character Windows-1252 cannot hold.
    EXPECT_THROW(
        storeSheetName(club.path(QStringLiteral("fichenl.jeu")), 1, QStringLiteral("GROUPE Ω")),
        EncodingError);
    // The address editor: a name or a town outside Windows-1252, a latitude of letters or
    // too large for its field.
    const struct {
        FancierBox box;
        QString text;
    } cases[] = {
        {FancierBox::Name, QStringLiteral("DUPONT Ω")},
        {FancierBox::Town, QStringLiteral("LILLE Ω")},
        {FancierBox::Latitude, QStringLiteral("50a3812")},
        {FancierBox::Latitude, QStringLiteral("-503812")},
        {FancierBox::Latitude, QStringLiteral("1e300")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ScriptedDialogs dialogs;
        dialogs.answer(MsgAnswer::Ok);
        // Each case opens fancier 1 afresh, with its own dialogs and one Ok queued; the save must
        // be refused, with the focus on the box that held the bad text.
        const EditedFancier e = openFancier(1, 1);
        FancierForm form = e.form;
        form[c.box] = c.text;
        const FancierSave out = saveFancier(e, form, dialogs);
        EXPECT_EQ(out.outcome, FancierSave::Refused);
        EXPECT_EQ(out.focus, c.box);
        EXPECT_FALSE(lastMessage(dialogs).isEmpty());
    }
    // Comparing the whole map checks contents, additions and removals at once.
    EXPECT_EQ(files(), before);
}
