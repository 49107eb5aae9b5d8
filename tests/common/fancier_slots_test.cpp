/*
 * Tests the helpers that pick and guard fancier record numbers. It covers the name predicates, the
 * byte layout of a blank fancier record, and the search for a record number blank in both the
 * season and the club-wide noms.vba. It also covers claims that hold a number until released, the
 * clearing of a record's stake block across the season's stake files, and the check for
 * overwriting another fancier's name. Files are laid out in a ClubFixture: yearPath names a file
 * in the season folder, path a file in the club folder.
 */
#include "common/fancier_slots.h"
#include "common/record_file.h"
#include "tests/support/club_fixture.h"

#include <gtest/gtest.h>

using namespace vt;

// Plain letter names, in any case or after leading spaces, are expected to be neither free nor
// blank. Names starting with É, ß, ÿ, a digit or a dash are expected free for readers yet refused
// as new names. A name of 23 spaces is expected to pass all three.
TEST(FancierSlots, NamePredicates) {
    struct Case {
        QString name;
        bool freeForReaders, blank, acceptable;
    };
    const Case cases[] = {
        {"DUPONT Jean", false, false, true},  {"dupont jean", false, false, true},
        {"   DUPONT", false, false, true},    {QString(23, u' '), true, true, true},
        {QStringLiteral("Émile DURAND"), true, false, false},
        {QStringLiteral("ÉTIENNE"), true, false, false},
        {"1ER", true, false, false},          {"-X", true, false, false},
        {QStringLiteral("ßeta"), true, false, false}, {QStringLiteral("ÿves"), true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFreeForReaders(c.name), c.freeForReaders) << c.name.toStdString();
        EXPECT_EQ(isBlankName(c.name), c.blank) << c.name.toStdString();
        EXPECT_EQ(isAcceptableNewName(c.name), c.acceptable) << c.name.toStdString();
    }
    // A default-constructed record's name must read as free, so zero bytes count as free for
    // readers.
    EXPECT_TRUE(isFreeForReaders(FancierRecord().fancierName()));
}

// The blank record is spaces in the text fields (0–131, 148–156, 159–162, 581–588) and zeros
// everywhere else, up to the 3197-byte record length.
TEST(FancierSlots, BlankRecordBytes) {
    const QByteArray b = blankFancierRecord().bytes();
    EXPECT_EQ(b.mid(0, 132), QByteArray(132, ' '));
    EXPECT_EQ(b.mid(132, 16), QByteArray(16, '\0'));
    EXPECT_EQ(b.mid(148, 9), QByteArray(9, ' '));
    EXPECT_EQ(b.mid(157, 2), QByteArray(2, '\0'));
    EXPECT_EQ(b.mid(159, 4), QByteArray(4, ' '));
    EXPECT_EQ(b.mid(163, 418), QByteArray(418, '\0'));
    EXPECT_EQ(b.mid(581, 8), QByteArray(8, ' '));
    EXPECT_EQ(b.mid(589), QByteArray(3197 - 589, '\0'));
}

TEST(FancierSlots, ClaimTakesTheLowestRecordBlankInBothFiles) {
    // Builds a blank record with only the name set, so blankness depends on the name alone.
    auto named = [](const QString& n) {
        FancierRecord r = blankFancierRecord();
        r.setFancierName(n);
        return r;
    };
    const FancierRecord blank = blankFancierRecord();
    struct Case {
        QList<FancierRecord> season, master;
        int expected;
    };
    // The expected number is the lowest 1-based record blank in both files, where past the end
    // counts as blank. In the third case record 2 is blank in the season but named B in the club
    // file, so both files end at 3 and 4 is chosen. A record named ÉTIENNE is not claimable,
    // although that name is free for readers. In the last case the season file has one record, so
    // season record 3 lies past its end and master record 3 is blank, giving 3.
    const Case cases[] = {
        {{}, {}, 1},
        {{named("A"), named("B")}, {named("A"), named("B")}, 3},
        {{named("A"), blank, named("C")}, {named("A"), named("B"), named("C")}, 4},
        {{named("A"), blank, named("C")}, {named("A"), blank, named("C")}, 2},
        {{named("A"), named(QStringLiteral("ÉTIENNE")), named("C")},
         {named("A"), named(QStringLiteral("ÉTIENNE")), named("C")}, 4},
        {{named("A")}, {named("A"), named("B"), blank}, 3},
    };
    for (const Case& c : cases) {
        vt::testing::ClubFixture fx;
        RecordFileOf<FancierRecord>(fx.yearPath("noms.vba")).rewrite(c.season);
        RecordFileOf<FancierRecord>(fx.path("noms.vba")).rewrite(c.master);
        EXPECT_EQ(findClaimableRecord(fx.yearPath("noms.vba"), fx.path("noms.vba")), c.expected);
    }
}

// Every stake file of the season folder, its race chosen or not and its name in any case,
// loses the record's block; a file too short to hold it is not grown, and files that are
// not stake files (the stake copy gr1mis, a longer suffix) are left alone.
TEST(FancierSlots, ClearStaleStakesZeroesTheBlockInEveryStakeFileOfTheSeason) {
    vt::testing::ClubFixture fx;
    StakeAmountBlock b;
    b.setStakeCount(0, 3);
    const QStringList stakeFiles = {"mise.101", "MISE.103", "mise.402"};
    for (const QString& name : stakeFiles)
        RecordFileOf<StakeAmountBlock>(fx.yearPath(name)).write(2, b);
    RecordFileOf<StakeAmountBlock>(fx.yearPath("mise.205")).write(1, b);
    for (const char* other : {"gr1mis.101", "mise.1010"})
        RecordFileOf<StakeAmountBlock>(fx.yearPath(other)).write(2, b);

    // mise.205 holds only record 1 and is too short, and gr1mis.101 and mise.1010 are not stake
    // files, so three files remain.
    EXPECT_EQ(stakeFilesHolding(2, fx.yearFolder()).size(), 3);
    clearStaleStakes(2, fx.yearFolder());
    for (const QString& name : stakeFiles) {
        const RecordFileOf<StakeAmountBlock> mise(fx.yearPath(name));
        EXPECT_TRUE(mise.read(2).isZero()) << name.toStdString();
        // The block is zeroed in place; the file keeps its two records rather than being cut.
        EXPECT_EQ(mise.count(), 2);
    }
    EXPECT_EQ(RecordFileOf<StakeAmountBlock>(fx.yearPath("mise.205")).count(), 1);
    for (const char* other : {"gr1mis.101", "mise.1010"})
        EXPECT_FALSE(RecordFileOf<StakeAmountBlock>(fx.yearPath(other)).read(2).isZero());
    EXPECT_TRUE(stakeFilesHolding(2, fx.yearFolder()).isEmpty());
}

TEST(FancierSlots, AHeldClaimIsPassedOverUntilItIsReleased) {
    vt::testing::ClubFixture fx;
    const QString season = fx.yearPath("noms.vba"), master = fx.path("noms.vba");
    FancierRecord a = blankFancierRecord();
    a.setFancierName(QStringLiteral("A"));
    // Record 2 is the only number blank in both files; records 1 and 3 are named.
    RecordFileOf<FancierRecord>(season).rewrite({a, blankFancierRecord(), a});
    RecordFileOf<FancierRecord>(master).rewrite({a, blankFancierRecord(), a});

    FancierClaim first = claimFancierRecord(season, master);
    EXPECT_EQ(first.recordNo(), 2);
    EXPECT_TRUE(isClaimHeld(season, 2));
    // A hold belongs to one file path, so the same number in another folder is not held.
    EXPECT_FALSE(isClaimHeld(fx.path("autre/noms.vba"), 2)); // another season's file
    FancierClaim second = claimFancierRecord(season, master);
    // Record 2 is held and record 3 is named, so the next claim goes past both files' end.
    EXPECT_EQ(second.recordNo(), 4); // past the end of both files
    EXPECT_EQ(claimFancierRecord(season, master).recordNo(), 5);
    {
        const FancierClaim copy = second; // copies share the hold
        second.release();
        // Releasing through one copy empties the claim that they share, so the copy reads 0.
        EXPECT_EQ(copy.recordNo(), 0);
    }
    EXPECT_FALSE(isClaimHeld(season, 4));
    // 4 is free again, and it is lower than the 5 claimed on the line above.
    EXPECT_EQ(findClaimableRecord(season, master), 4);
    // Dropping the last copy frees 2, as release did for 4.
    first = FancierClaim(); // the last copy gone
    EXPECT_EQ(findClaimableRecord(season, master), 2);
}

TEST(FancierSlots, OverwrittenFancier) {
    struct Case {
        const char *stored, *opened, *typed, *expected;
    };
    // A stored name is reported, trimmed, only when it is not blank and differs, ignoring case and
    // outer spaces, from both the name opened and the name typed. DUPONT Michel against an opened
    // DUPONT michel gives nothing. MOREL Yves against DUPONT Jean and an empty typed name gives
    // MOREL Yves.
    const Case cases[] = {
        {"", "", "LEROY Marc", ""},
        {"  ", "DUPONT Jean", "", ""},
        {"DUPONT Jean", "DUPONT Jean", "DUPONT Jean-Pierre", ""}, // a rename of his own
        {"DUPONT Jean", "", "DUPONT JEAN", ""},
        {"DUPONT Michel", "DUPONT michel", "DUPONT michel", ""}, // case mended meanwhile
        {"MOREL Yves", "", "LEROY Marc", "MOREL Yves"},
        {" MOREL Yves ", "DUPONT Jean", "", "MOREL Yves"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overwrittenFancier(QString::fromUtf8(c.stored), QString::fromUtf8(c.opened),
                                     QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.expected))
            << c.stored << " / " << c.opened << " / " << c.typed;
    // The name is trimmed before it is quoted, so "MOREL Yves " appears without its trailing
    // space.
    EXPECT_EQ(overwriteQuestion(4, QStringLiteral("MOREL Yves ")),
              QStringLiteral("La fiche n° 4 du fichier général contient « MOREL Yves ». La "
                             "remplacer ?"));
}
