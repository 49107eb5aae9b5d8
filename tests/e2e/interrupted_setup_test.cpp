// A race set-up killed at many moments. A child process (this program again, running only
// its disabled ChildSetsUp test) chooses a race again with another stake sheet and a new
// FRAIS price, which lays out the stakes of 2,000 fanciers anew and recalculates what each
// owes, and is killed at one moment of a table spanning the whole set-up. Each kill leaves
// the race's files (lines, base, stakes, amounts owed, stored recap) all old, all new, or
// the set-up's mark beside them; the next choice of the race then gives the new files byte
// for byte, so that what the prints add up is what is owed.
#include "common/record_file.h"
#include "common/records.h"
#include "common/session.h"
#include "entries/amount_owed.h"
#include "entries/recap_store.h"
#include "platform/scripted_dialogs.h"
#include "shell/race_setup.h"
#include "tests/support/club_fixture.h"
#include "tests/support/ready_child.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace vt;
using vt::testing::ClubFixture;
using vt::testing::stakeLineSpec;

namespace {

constexpr const char* ChildFolderVariable = "VT_INTERRUPTED_SETUP_FOLDER";
constexpr int Year = 2005;
constexpr int Fanciers = 2000;
constexpr int Race = 1, Level = 0, Code = 101;

// The paths of a club copied under `startDir`, as the program's session gives them.
RaceSetupPaths pathsUnder(const QString& startDir) {
    const QDir data(QDir(startDir).filePath(QStringLiteral("region1")));
    const QString year = data.filePath(QString::number(Year));
    return {year, data.path(), QDir(year).filePath(QStringLiteral("noms.vba")),
            data.filePath(QStringLiteral("fichenl.jeu"))};
}

CalendarRaceRecord orleans() {
    CalendarRaceRecord race;
    race.setSiteName(QStringLiteral("ORLEANS"));
    return race;
}

// The choice of the race with sheet `sheet` and FRAIS `fees`; Oui to the change of sheet
// when it is asked.
void chooseRace(const QString& startDir, const char* sheet, const char* fees) {
    ScriptedDialogs d;
    d.answerInput(QString::fromLatin1(sheet))
        .answer(MsgAnswer::Yes)
        .answerInput(QString::fromLatin1(fees));
    if (!setupRace(d, pathsUnder(startDir), Race, Level, orleans()).added)
        throw std::runtime_error("the race was not set up");
}

// The files the set-up writes, by name, and whether its mark stands beside them.
struct RaceState {
    QMap<QString, QByteArray> files;
    bool marked = false;
};
RaceState raceState(const QString& startDir) {
    const QDir year(pathsUnder(startDir).yearFolder);
    RaceState s;
    for (const char* base : {"basejeu", "bases", "mise", "recap"}) {
        const QString name = raceFileName(QString::fromLatin1(base), Code);
        s.files[name] = QFileInfo::exists(year.filePath(name))
                            ? vt::testing::readBytes(year.filePath(name))
                            : QByteArray("<missing>");
    }
    s.files[QStringLiteral("noms.vba")] =
        vt::testing::readBytes(year.filePath(QStringLiteral("noms.vba")));
    s.marked = QFileInfo::exists(year.filePath(raceFileName(QStringLiteral("prepa"), Code)));
    return s;
}

void copyFolder(const QString& from, const QString& to) {
    for (const QFileInfo& info :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir()) {
            QDir().mkpath(target);
            copyFolder(info.filePath(), target);
        } else {
            QFile::copy(info.filePath(), target);
        }
    }
}

// The club: 2,000 fanciers, one in six without pigeons; race 101 set up on sheet 1 with its
// recap memorised.
void writeClub(ClubFixture& club) {
    club.writeClub(QStringLiteral("LES AILES LILLOISES"), QStringLiteral("59012"));
    QList<FancierRecord> fanciers;
    QList<QList<float>> blocks;
    for (int n = 1; n <= Fanciers; ++n) {
        fanciers.append(
            club.fancierRecord(vt::testing::namedFancier(QStringLiteral("AMATEUR %1").arg(n))));
        const float pigeons = float(n % 6);
        blocks.append(pigeons > 0 ? QList<float>{pigeons, pigeons, float(n % 4), float(n % 3)}
                                  : QList<float>{});
    }
    RecordFileOf<FancierRecord>(club.path(QStringLiteral("noms.vba"))).rewrite(fanciers);
    RecordFileOf<FancierRecord>(club.yearPath(QStringLiteral("noms.vba"))).rewrite(fanciers);
    club.writeStakeSheet(0, QStringLiteral("COMPTES"), {});
    const QList<vt::testing::StakeLineSpec> one{
        stakeLineSpec(QStringLiteral("Mise     Mise"), 1),
        stakeLineSpec(QStringLiteral("Série     2/3"), 2),
        stakeLineSpec(QStringLiteral("Simple   simp"), 0.5f),
        stakeLineSpec(QStringLiteral("TOTAL du jeu ")),
        stakeLineSpec(QStringLiteral("FRAIS    frai"), 0.5f),
        stakeLineSpec(QStringLiteral("S/total  s/to"))};
    club.writeStakeSheet(1, QStringLiteral("UN"), one);
    club.writeStakeSheet(2, QStringLiteral("DEUX"),
                         {stakeLineSpec(QStringLiteral("Série     2/3"), 4),
                          stakeLineSpec(QStringLiteral("Mise     Mise"), 1.5f),
                          stakeLineSpec(QStringLiteral("TOTAL du jeu ")),
                          stakeLineSpec(QStringLiteral("FRAIS    frai"), 0.5f),
                          stakeLineSpec(QStringLiteral("Feuille  feui"), 0.2f),
                          stakeLineSpec(QStringLiteral("S/total  s/to"))});
    club.writeStakeSheet(3, QStringLiteral("TROIS"), one);
    club.writeRaceFiles(
        {Code, QStringLiteral("ORLEANS"), 0, QStringLiteral("12 mai 2005"), one, blocks});
    chooseRace(club.startDir(), "1", "0,50");
    writeRaceRecap(
        computeRaceRecap(club.yearFolder(), Code, QStringLiteral("gr1jeu.101"), Fanciers));
}

// The child: the set-up, once, right after it says it starts. Disabled, so that it runs only
// when started by the test below.
TEST(InterruptedSetUp, DISABLED_ChildSetsUp) {
    const QByteArray folder = qgetenv(ChildFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the InterruptedSetUp test as its child process";
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    chooseRace(QString::fromLocal8Bit(folder), "2", "0,75");
    std::fputs("done\n", stdout);
    std::fflush(stdout);
}

TEST(InterruptedSetUp, EveryMomentLeavesOldNewOrWhatTheNextChoiceCompletes) {
    ClubFixture club(Year);
    writeClub(club);
    const RaceState before = raceState(club.startDir());
    ASSERT_FALSE(before.marked);
    ASSERT_NE(before.files.value(QStringLiteral("recap.101")), QByteArray("<missing>"));

    // The new state, made once in this process; its length scales the moments.
    QTemporaryDir reference;
    copyFolder(club.startDir(), reference.path());
    QElapsedTimer timer;
    timer.start();
    chooseRace(reference.path(), "2", "0,75");
    const qint64 setupMs = std::max<qint64>(1, timer.elapsed());
    const RaceState after = raceState(reference.path());
    ASSERT_FALSE(after.marked);
    ASSERT_EQ(after.files.value(QStringLiteral("recap.101")), QByteArray("<missing>"))
        << "a set-up that changes the lines takes the stale recap away";
    for (const char* name : {"basejeu.101", "bases.101", "mise.101", "noms.vba"})
        ASSERT_NE(before.files.value(QString::fromLatin1(name)),
                  after.files.value(QString::fromLatin1(name)))
            << name;

    // The new files agree with each other: each fancier owes what his stakes on the new lines
    // come to, and one with no pigeons entered owes nothing.
    const QString year = pathsUnder(reference.path()).yearFolder;
    const RaceAmountsOwed owed(
        RecordFileOf<StakeTypeRecord>(QDir(year).filePath(QStringLiteral("basejeu.101")))
            .readAll());
    const QList<StakeAmountBlock> blocks =
        RecordFileOf<StakeAmountBlock>(QDir(year).filePath(QStringLiteral("mise.101"))).readAll();
    const QList<FancierRecord> records =
        RecordFileOf<FancierRecord>(QDir(year).filePath(QStringLiteral("noms.vba"))).readAll();
    ASSERT_EQ(blocks.size(), Fanciers);
    long long total = 0;
    for (int f = 0; f < Fanciers; ++f) {
        ASSERT_EQ(records[f].raceAmount(Code), owed.thousandths(blocks[f]).value()) << f + 1;
        if (blocks[f].pigeonsEntered() == 0) {
            ASSERT_EQ(blocks[f].bytes(), StakeAmountBlock().bytes()) << f + 1;
        }
        total += records[f].raceAmount(Code);
    }
    EXPECT_GT(total, 0);

    int argc = 0;
    QCoreApplication app(argc, nullptr);
    int olds = 0, news = 0, marks = 0;
    // From before the first write to after the last, in tenths of the set-up's length.
    for (int tenth = 0; tenth <= 14; ++tenth) {
        SCOPED_TRACE(tenth);
        QTemporaryDir work;
        copyFolder(club.startDir(), work.path());
        QProcess child;
        QByteArray output;
        const QString notReady =
            vt::testing::startReadyChild(child, "InterruptedSetUp.DISABLED_ChildSetsUp",
                                         ChildFolderVariable, work.path(), output);
        ASSERT_TRUE(notReady.isEmpty()) << notReady.toStdString();
        QThread::usleep(quint32(setupMs * 100 * tenth));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));

        const RaceState killed = raceState(work.path());
        if (killed.marked)
            ++marks;
        else if (killed.files == before.files)
            ++olds;
        else if (killed.files == after.files)
            ++news;
        else
            ADD_FAILURE() << "the race's files are neither the old nor the new ones, and no mark";

        // The next choice of the race, with the new sheet and price.
        chooseRace(work.path(), "2", "0,75");
        const RaceState next = raceState(work.path());
        EXPECT_FALSE(next.marked);
        for (auto [name, bytes] : after.files.asKeyValueRange())
            EXPECT_EQ(next.files.value(name), bytes)
                << name.toStdString() << " after the next choice";
    }
    std::printf("kills leaving the old files: %d, the new ones: %d, the mark: %d\n", olds, news,
                marks);
}

} // namespace
