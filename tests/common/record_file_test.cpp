/*
 * Tests the fixed-length record types and the RecordFile layer beneath them. The record tests pin
 * each type's size, the byte layout of typed fields, and that bytes no setter touches survive a
 * write and read. The file tests pin 1-based numbering, counting of whole records only, zeros read
 * past the end, growth with zero records, block and in-place writes, the LoadedRecords copy,
 * all-or-nothing rewrites, lookup of existing names whatever their case, and the French message
 * given when a folder refuses writes. RecordFile::rewriteFailureForTests is a static hook that
 * makes a rewrite fail at a chosen step. Each test that sets it resets it to nullptr before its
 * checks, so later tests are not affected.
 */
#include "common/record_file.h"
#include "common/records.h"
#include "common/system_errors.h"
#include "tests/support/club_fixture.h"
#include "tests/support/private_mounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace vt;
using vt::testing::readBytes;
using vt::testing::writeBytes;

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
}

TEST(Records, LengthsOfEveryType) {
    // These sizes fix every offset the byte checks below rely on.
    EXPECT_EQ(ClubRecord::Size, 140);
    EXPECT_EQ(FancierRecord::Size, 3197);
    EXPECT_EQ(ReleaseSiteRecord::Size, 49);
    EXPECT_EQ(CalendarRaceRecord::Size, 51);
    EXPECT_EQ(RaceBaseRecord::Size, 127);
    EXPECT_EQ(SheetNameRecord::Size, 50);
    EXPECT_EQ(StakeTypeRecord::Size, 19);
    EXPECT_EQ(StakeAmountBlock::Size, 404);
    EXPECT_EQ(RaceRecapRecord::Size, 204);
}

TEST(Records, ClubRecordBytes) {
    ClubRecord c;
    c.setClubName("ABC");
    c.setGroupNumber(7);
    c.setClubCode("12");
    for (auto set : {&ClubRecord::setCorrespondent, &ClubRecord::setAddressLine,
                     &ClubRecord::setAddressComplement, &ClubRecord::setPostCode,
                     &ClubRecord::setTown})
        (c.*set)(QString());
    // Layout: the name is padded with spaces to 23 bytes, the group number is two little-endian
    // bytes (7 becomes 07 00), the code takes 2 bytes, and the five empty text fields fill the
    // last 113 bytes with spaces, giving 140 in all.
    QByteArray expected = QByteArray("ABC") + QByteArray(20, ' ') + hex("0700") + "12" +
                          QByteArray(113, ' ');
    EXPECT_EQ(c.bytes(), expected);
}

TEST(Records, StakeTypeRecordDecodes) {
    // An 8-byte label, a 5-byte code, a 2-byte count and a 4-byte float: 8+5+2+4 = 19 bytes. The
    // test expects the label FRAIS, the code frai, a count of 0 and a unit value of 12.5.
    StakeTypeRecord r(hex("4652414953202020") + "frai " + hex("0000") + hex("00004841"));
    EXPECT_EQ(r.stakeLabel().trimmed(), "FRAIS");
    EXPECT_EQ(r.stakeCode().trimmed(), "frai");
    EXPECT_EQ(r.count(), 0);
    EXPECT_FLOAT_EQ(r.unitValue(), 12.5f);
}

// Every record type keeps every byte it does not touch, through the file and back.
TEST(Records, EveryTypeRoundTripsByteForByte) {
    QTemporaryDir dir;
    // Byte i is (37·i + 11) & 0xFF, so any byte a setter or a file round trip changes shows up in
    // the comparison.
    auto pattern = [](int n) {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<char>((i * 37 + 11) & 0xFF);
        return b;
    };
    // Writing record 2 after record 1 leaves a two-record file. Rewriting it from readAll must
    // give back exactly those 2·Size bytes.
    auto check = [&](auto record, const char* name) {
        using R = decltype(record);
        R r(pattern(R::Size));
        RecordFileOf<R> f(dir.filePath(name));
        f.write(1, r);
        f.write(2, r);
        EXPECT_EQ(f.read(2).bytes(), pattern(R::Size)) << name;
        f.rewrite(f.readAll());
        EXPECT_EQ(readBytes(f.path()), pattern(R::Size) + pattern(R::Size)) << name;
    };
    check(ClubRecord{}, "club");
    check(FancierRecord{}, "fancier");
    check(ReleaseSiteRecord{}, "site");
    check(CalendarRaceRecord{}, "cal");
    check(RaceBaseRecord{}, "base");
    check(SheetNameRecord{}, "sheet");
    check(StakeTypeRecord{}, "stake");
    check(StakeAmountBlock{}, "mise");
    check(RaceRecapRecord{}, "recap");

    // Typed fields set over a patterned record leave the reserved bytes alone.
    FancierRecord f(pattern(3197));
    f.setFancierName(QStringLiteral("ŒUVRE Élise €"));
    // 649 is the highest race index. Its amount sits at 597 + 4·649 = 3193, the last four bytes of
    // the record, stored little-endian: 123456 is 0x0001E240, written 40 e2 01 00. Index 650
    // throws.
    f.setRaceAmount(649, 123456);
    f.setLatitudeDms(480506.25);
    EXPECT_EQ(f.bytes().mid(167, 414), pattern(3197).mid(167, 414));
    EXPECT_EQ(f.fancierName().trimmed(), QStringLiteral("ŒUVRE Élise €"));
    EXPECT_EQ(f.raceAmount(649), 123456);
    EXPECT_EQ(f.bytes().mid(597 + 4 * 649, 4), hex("40e20100"));
    EXPECT_THROW(f.setRaceAmount(650, 1), Error);
    RaceBaseRecord b(pattern(127));
    b.setStakeSheet(3);
    b.setLevelIndex(2);
    // Bytes 57–70 lie between the fields just set and must keep the pattern; the stake sheet is
    // two little-endian bytes at 77.
    EXPECT_EQ(b.bytes().mid(57, 14), pattern(127).mid(57, 14));
    EXPECT_EQ(b.bytes().mid(77, 2), hex("0300"));
    CalendarRaceRecord c(pattern(51));
    c.setSiteName("ORLEANS");
    c.setRaceDate("12/05/05");
    // Byte 25 lies between the site name and the date, and must survive both setters.
    EXPECT_EQ(c.bytes()[25], pattern(51)[25]);
}

TEST(RecordFile, CountsWholeRecordsAndReadsZerosPastTheEnd) {
    QTemporaryDir dir;
    const QString p = dir.filePath("noms.vba");
    // 6494 bytes is exactly 2·3197, so two records. Writing record 3 grows the file to 3·3197 =
    // 9591, and its name starts at 2·3197 = 6394.
    writeBytes(p, QByteArray(6494, 'A'));
    RecordFileOf<FancierRecord> f(p);
    EXPECT_EQ(f.count(), 2);
    EXPECT_TRUE(f.read(3).isZero());
    EXPECT_TRUE(f.read(3).fancierName().trimmed().isEmpty());
    FancierRecord r;
    r.setFancierName("DUPONT");
    f.write(3, r);
    EXPECT_EQ(QFileInfo(p).size(), 9591);
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(readBytes(p).mid(6394, 6), QByteArray("DUPONT"));
}

TEST(RecordFile, MissingFileOpensEmptyAndThenExists) {
    QTemporaryDir dir;
    // A missing file counts 0 and reads zero records; create makes an empty file that still counts
    // 0.
    RecordFileOf<ClubRecord> f(dir.filePath("societe.nom"));
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(f.count(), 0);
    f.create();
    EXPECT_TRUE(f.exists());
    EXPECT_EQ(f.count(), 0);
    EXPECT_TRUE(f.read(1).isZero());
}

TEST(RecordFile, WritingPastTheEndGrowsWithZeroRecords) {
    QTemporaryDir dir;
    RecordFileOf<ReleaseSiteRecord> f(dir.filePath("distloc"));
    ReleaseSiteRecord r;
    r.setSiteName("ORLEANS");
    // Writing record 3 into a missing file creates it and leaves records 1 and 2 as zeros; number
    // 0 is refused.
    f.write(3, r);
    EXPECT_EQ(f.count(), 3);
    EXPECT_TRUE(f.read(1).isZero());
    EXPECT_TRUE(f.read(2).isZero());
    EXPECT_THROW(f.write(0, r), Error);
}

// Records written as one block: in place over the records they cover, zero records before
// them past the end, the records after them kept; a part record is refused.
TEST(RecordFile, ABlockOfRecordsIsWrittenInPlace) {
    QTemporaryDir dir;
    RecordFile f(dir.filePath("mise.101"), 4);
    // Ten bytes with size 4 give two whole records and two stray bytes. Writing records 4–5 starts
    // at byte 12, so the stray "CC" becomes the all-zero record 3.
    writeBytes(f.path(), QByteArray("AAAABBBBCC"));
    f.writeRecordsAt(1, QByteArray("xxxx"));
    EXPECT_EQ(readBytes(f.path()), QByteArray("xxxxBBBBCC"));
    f.writeRecordsAt(4, QByteArray("yyyyzzzz"));
    EXPECT_EQ(readBytes(f.path()), QByteArray("xxxxBBBB\0\0\0\0yyyyzzzz", 20));
    EXPECT_EQ(f.readAllBytes(), readBytes(f.path()));
    // Six bytes is not a whole number of 4-byte records, and record 0 does not exist. Both are
    // refused before anything is written.
    EXPECT_THROW(f.writeRecordsAt(1, QByteArray("abcdef")), Error);
    EXPECT_THROW(f.writeRecordsAt(0, QByteArray("abcd")), Error);
    EXPECT_EQ(readBytes(f.path()).left(8), QByteArray("xxxxBBBB"));
}

// A file read whole answers every record as a read of the file does.
TEST(RecordFile, LoadedRecordsAnswerAsTheFileDoes) {
    QTemporaryDir dir;
    RecordFile f(dir.filePath("mise.101"), 4);
    writeBytes(f.path(), QByteArray("AAAABBBBCC"));
    // The copy counts only whole records, so the stray "CC" is not counted, and record 3 answers
    // as the file's read does. A missing file gives zeros.
    const LoadedRecords loaded(f);
    EXPECT_EQ(loaded.count(), 2);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(loaded.raw(n), f.readRaw(n)) << n;
    EXPECT_THROW(loaded.raw(0), Error);
    EXPECT_EQ(LoadedRecords(RecordFile(dir.filePath("missing"), 4)).raw(1), QByteArray(4, '\0'));
}

// Mends written back by record number: each in place, the others untouched.
TEST(RecordFile, RecordsWrittenInPlaceByNumber) {
    QTemporaryDir dir;
    RecordFile f(dir.filePath("noms.vba"), 4);
    writeBytes(f.path(), QByteArray("AAAABBBBCCCCDDDD"));
    QList<int> written;
    // Record 6 lies past the end, so record 5 is filled with zeros. The numbers written are
    // reported in the order given.
    writeRecordsInPlace(f, {{1, "xxxx"}, {2, "yyyy"}, {4, "zzzz"}, {6, "wwww"}}, written);
    EXPECT_EQ(readBytes(f.path()), QByteArray("xxxxyyyyCCCCzzzz\0\0\0\0wwww", 24));
    EXPECT_EQ(written, QList<int>({1, 2, 4, 6}));
}

// A block rewrite leaves the records given, or on failure the old file untouched.
TEST(RecordFile, ABlockRewriteIsWholeOrNothing) {
    QTemporaryDir dir;
    RecordFile f(dir.filePath("noms.vba"), 4);
    f.rewriteAllBytes(QByteArray("AAAABBBB"));
    EXPECT_EQ(readBytes(f.path()), QByteArray("AAAABBBB"));
    // A length that is not a multiple of 4 is refused outright.
    EXPECT_THROW(f.rewriteAllBytes(QByteArray("abcdef")), Error);
    // Failing at step 2 must leave the old bytes and no stray temporary file in the folder.
    RecordFile::rewriteFailureForTests = [](int i) { return i == 2; };
    EXPECT_THROW(f.rewriteAllBytes(QByteArray("ccccddddeeee")), FileError);
    RecordFile::rewriteFailureForTests = nullptr;
    EXPECT_EQ(readBytes(f.path()), QByteArray("AAAABBBB"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"noms.vba"});
}

TEST(RecordFile, RewriteLeavesExactlyTheRecordsGiven) {
    QTemporaryDir dir;
    RecordFileOf<ReleaseSiteRecord> f(dir.filePath("distgen"));
    QList<ReleaseSiteRecord> ten(10);
    for (int i = 0; i < 10; ++i)
        ten[i].setSiteName(QStringLiteral("SITE %1").arg(i));
    f.rewrite(ten);
    EXPECT_EQ(f.count(), 10);
    // Rewriting with fewer records shrinks the file to exactly 7·49 bytes.
    f.rewrite(ten.mid(0, 7));
    EXPECT_EQ(f.count(), 7);
    EXPECT_EQ(QFileInfo(f.path()).size(), 7 * 49);
}

TEST(RecordFile, FailedRewriteKeepsTheOldFileWhole) {
    QTemporaryDir dir;
    RecordFileOf<ReleaseSiteRecord> f(dir.filePath("distgen"));
    QList<ReleaseSiteRecord> old(4), fresh(6);
    for (auto& r : old)
        r.setSiteName("OLD");
    for (auto& r : fresh)
        r.setSiteName("NEW");
    f.rewrite(old);
    const QByteArray before = readBytes(f.path());
    // Failing at step 3 of a longer rewrite must still leave the old file byte for byte.
    RecordFile::rewriteFailureForTests = [](int i) { return i == 3; };
    EXPECT_THROW(f.rewrite(fresh), FileError);
    RecordFile::rewriteFailureForTests = nullptr;
    EXPECT_EQ(readBytes(f.path()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"distgen"});
}

TEST(RecordFile, ExistingFilesAreFoundWhateverTheCase) {
    QTemporaryDir dir;
    writeBytes(dir.filePath("NOMS.VBA"), QByteArray(3197, 'B'));
    // The lower-case name finds the upper-case file and takes its real path. A name with no file
    // keeps the spelling given.
    RecordFileOf<FancierRecord> f(dir.filePath("noms.vba"));
    EXPECT_EQ(f.count(), 1);
    EXPECT_TRUE(f.path().endsWith("NOMS.VBA"));
    RecordFileOf<FancierRecord> fresh(dir.filePath("distloc"));
    EXPECT_TRUE(fresh.path().endsWith("distloc"));
    // A folder of the name in another case is no file; a link to a file is one.
    ASSERT_TRUE(QDir(dir.path()).mkdir("RECAP.101"));
    // Only a file, or a link to one, matches in another case, so the folder is passed over and the
    // given spelling is returned.
    EXPECT_EQ(resolveFile(dir.path(), "recap.101"), dir.filePath("recap.101"));
    ASSERT_TRUE(QFile::link(dir.filePath("NOMS.VBA"), dir.filePath("Mise.101")));
    EXPECT_EQ(resolveFile(dir.path(), "mise.101"), dir.filePath("Mise.101"));
}

// A folder that cannot be written: for a user, one without the write right; for root, who
// writes everywhere, a read-only file system, in a child process with mounts of its own.
// The message names the file and gives the system's reason in French.
TEST(RecordFile, ReadOnlyFolderGivesAFrenchMessageNamingTheFile) {
    // The rewrite must throw a FileError whose message contains the file name and ends with " : "
    // and the system text for the reason. No file may be left behind.
    const auto expectRefused = [](const QString& folder, int reason) {
        RecordFileOf<ClubRecord> f(QDir(folder).filePath("societe.nom"));
        try {
            f.rewrite({ClubRecord{}});
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains("societe.nom")) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(" : " + systemErrorText(reason)))
                << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath("societe.nom")));
    };
    QTemporaryDir dir;
    // A user is refused by removing the folder's write right. The right is restored afterwards so
    // the temporary folder can be removed.
    if (::getuid() != 0) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        expectRefused(dir.path(), EACCES);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return;
    }
    // Flushed before fork, so buffered output is not printed twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child mounts in its own namespace, so the parent's view of the folder is untouched.
        // If that setup fails, its reason is printed and the child exits with SkippedExitCode.
        QString why = vt::testing::enterPrivateMounts();
        if (why.isEmpty())
            why = vt::testing::mountRamDisk(dir.path(), 64 * 1024, true);
        if (!why.isEmpty()) {
            std::printf("%s\n", qPrintable(why));
            std::fflush(nullptr);
            ::_exit(vt::testing::SkippedExitCode);
        }
        // Failures recorded in the child are not seen by the parent's gtest, so they are passed
        // back through the exit status. _exit leaves at once, without running the child's exit
        // handlers.
        expectRefused(dir.path(), EROFS);
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The skip code is turned into a gtest skip; any other non-zero status means the child's
    // checks failed.
    if (WEXITSTATUS(status) == vt::testing::SkippedExitCode)
        GTEST_SKIP() << "root, and no read-only file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are above";
}
