/*
 * Tests the fancier editor's open and save steps against a season file and a master file that the
 * fixture keeps in the club's session paths, with a stake (mise) file for the chosen race.
 * openFancier reads a record into form boxes, or claims a free slot in both files when asked for
 * record 0. saveFancier checks the edited form, asks its questions through the scripted dialogs,
 * and then writes, deletes or refuses. Each test checks the bytes of both files, so that a refusal
 * is shown to write nothing at all.
 */
#include "fanciers/fancier_editor.h"

#include "common/fancier_slots.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/club_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vt;
using vt::testing::ClubFixture;
using vt::testing::readBytes;

namespace {

struct EditorFixture : ::testing::Test {
    ClubFixture club;
    void SetUp() override {
        club.writeClub(QStringLiteral("LES AMIS"), QStringLiteral("12345"), 1);
        club.configureSession();
    }
    // Fresh file handles each time, built from the session paths that configureSession set.
    RecordFileOf<FancierRecord> season() const {
        return RecordFileOf<FancierRecord>(session().FancierFilePath);
    }
    RecordFileOf<FancierRecord> master() const {
        return RecordFileOf<FancierRecord>(session().MasterFancierPath);
    }
    FancierRecord fancier(const QString& name) const {
        return club.fancierRecord({name, QStringLiteral("LILLE"), 503812, 30350, 0,
                                   QStringLiteral("3 rue Nationale"), QStringLiteral("59000"),
                                   QStringLiteral("1234567")});
    }
    // Season and master both [1 DUPONT, 2 blank, 3 MARTIN].
    void writeThree() {
        const QList<FancierRecord> three = {fancier("DUPONT Jean"), blankFancierRecord(),
                                            fancier("MARTIN Paul")};
        season().rewrite(three);
        master().rewrite(three);
    }
    // Race 101 chosen, its mise file with a non-zero block for each of `records` records.
    QString chooseRaceWithStakes(int records) {
        // Race 101 is the chosen race; each block sets two nonzero stake counts so that zeroing is
        // visible.
        session().ChosenRaceCodes[1] = 101;
        RecordFileOf<StakeAmountBlock> mise(club.yearPath("mise.101"));
        for (int n = 1; n <= records; ++n) {
            StakeAmountBlock b;
            b.setStakeCount(0, 4);
            b.setStakeCount(2, 3);
            mise.write(n, b);
        }
        return mise.path();
    }
    // Both files joined, so that one compare shows neither of them changed.
    QByteArray files() const {
        return readBytes(session().FancierFilePath) + readBytes(session().MasterFancierPath);
    }
};

} // namespace

TEST_F(EditorFixture, NewFancierClaimsTheFreeMiddleSlotAndSavesIntoBothFiles) {
    writeThree();
    const QString mise = chooseRaceWithStakes(3);
    // Record 0 asks for a new fancier: slot 2 is the first one free in both files, so it is
    // claimed and written before any save.
    const EditedFancier e = openFancier(0, 0);
    ASSERT_EQ(e.recordNo, 2);
    EXPECT_EQ(e.clubNo, 1);
    EXPECT_EQ(e.clubName, "LES AMIS");
    // A claimed record has an empty town, so the box shows the club name.
    EXPECT_EQ(e.form[FancierBox::Town], "LES AMIS"); // an empty town shows the club name

    FancierRecord claimed = blankFancierRecord();
    // The claimed slot is a blank record with two raw fields set, and it is identical in both
    // files.
    claimed.setRaw(148, "1   ");
    claimed.setRaw(581, "12345   ");
    EXPECT_EQ(season().read(2).bytes(), claimed.bytes());
    EXPECT_EQ(master().read(2).bytes(), claimed.bytes());
    // Claiming clears the stake block of the claimed slot only; slot 1's stakes stay.
    EXPECT_TRUE(RecordFileOf<StakeAmountBlock>(mise).read(2).isZero());
    EXPECT_FALSE(RecordFileOf<StakeAmountBlock>(mise).read(1).isZero());

    FancierForm form = e.form;
    form[FancierBox::Name] = "LEROY Jean";
    form[FancierBox::Latitude] = "503000";
    form[FancierBox::East] = "31010";
    ScriptedDialogsScope dialogs;
    const FancierSave saved = saveFancier(e, form, *dialogs);
    ASSERT_EQ(saved.outcome, FancierSave::Saved);
    // A valid latitude of at least 3000 with one longitude saves without any question.
    EXPECT_TRUE(dialogs->asked().isEmpty());

    const QByteArray s = season().read(2).bytes();
    // The name field is 23 bytes, padded with spaces.
    EXPECT_EQ(s.mid(0, 23), QByteArray("LEROY Jean") + QByteArray(13, ' '));
    EXPECT_EQ(s.mid(87, 28), QByteArray("LES AMIS") + QByteArray(20, ' '));
    EXPECT_EQ(s.mid(589, 8), QByteArray::fromHex("00000000" "60b31e41"));
    EXPECT_EQ(s.mid(132, 8), QByteArray::fromHex("00000000" "8048de40"));
    // No west longitude was typed, so its field stays zero.
    EXPECT_EQ(s.mid(140, 8), QByteArray(8, '\0'));
    EXPECT_EQ(s.mid(157, 2), QByteArray(2, '\0'));
    EXPECT_EQ(s.mid(148, 4), "1   ");
    EXPECT_EQ(s.mid(159, 4), "LES ");
    EXPECT_EQ(s.mid(581, 8), "12345   ");
    QByteArray m = s;
    // The master copy differs from the season copy only in these four bytes, which the master
    // keeps blank.
    m.replace(159, 4, "    ");
    EXPECT_EQ(master().read(2).bytes(), m);
    // The list line pads the name to 23 and the first town text to 20, then the town field to 28,
    // then right-aligns the record number in 5.
    EXPECT_EQ(saved.listLine, QStringLiteral("LEROY Jean") + QString(13, u' ') + "LES AMIS" +
                                  QString(12, u' ') + "LES AMIS" + QString(20, u' ') + "    2");
    // Saving rewrites slot 2 in place and appends nothing.
    EXPECT_EQ(season().count(), 3);
}

TEST_F(EditorFixture, ClaimLooksAtBothFiles) {
    season().rewrite({fancier("DUPONT Jean"), blankFancierRecord()});
    master().rewrite({fancier("DUPONT Jean"), fancier("BERNARD Luc")});
    const QByteArray bernard = master().read(2).bytes();
    // Slot 2 is blank in the season file but used in the master, so the claim goes to slot 3 and
    // both files grow to three records, leaving BERNARD untouched.
    EXPECT_EQ(openFancier(0, 0).recordNo, 3);
    EXPECT_EQ(master().read(2).bytes(), bernard);
    EXPECT_EQ(season().count(), 3);
    EXPECT_EQ(master().count(), 3);
}

TEST_F(EditorFixture, CoordinateBoxes) {
    struct Case {
        QString latitude, east, west;
        bool saved;
        double lat, eastOut, westOut;
        int messages;
    };
    // Latitude and longitudes take a comma or a point as decimal separator; a latitude below 3000
    // asks a question, and giving both longitudes keeps the east one and reports it once.
    const Case cases[] = {
        {"48,0506", "", "", true, 48.0506, 0, 0, 1}, // below 3000: asked, answered Yes
        {"480506", "", "", true, 480506, 0, 0, 0},
        {"480506.5", "31010", "", true, 480506.5, 31010, 0, 0},
        {"480506", "", "1234,5", true, 480506, 0, 1234.5, 0},
        {"480506", "31010", "1234", true, 480506, 31010, 0, 1}, // one longitude kept
        {"", "", "", true, 0, 0, 0, 0},
        {"48,05,06", "", "", false, 0, 0, 0, 1},
        {"4805a", "", "", false, 0, 0, 0, 1},
        {"480506", "abc", "", false, 0, 0, 0, 1},
        {"-480506", "", "", false, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude.toStdString() + " / " + c.east.toStdString() + " / " +
                     c.west.toStdString());
        // The files are rewritten for every case so that no case sees an earlier case's save.
        writeThree();
        const EditedFancier e = openFancier(1, 0);
        FancierForm form = e.form;
        form[FancierBox::Latitude] = c.latitude;
        form[FancierBox::East] = c.east;
        form[FancierBox::West] = c.west;
        const QByteArray before = files();
        ScriptedDialogsScope dialogs;
        dialogs->answer(MsgAnswer::Yes);
        const FancierSave out = saveFancier(e, form, *dialogs);
        EXPECT_EQ(out.outcome == FancierSave::Saved, c.saved);
        EXPECT_EQ(dialogs->messages().size(), c.messages);
        if (!c.saved) {
            EXPECT_EQ(files(), before);
            ASSERT_EQ(dialogs->messages().size(), 1);
            // A refused case writes nothing, and its one message names the caption of the box that
            // gets the focus back.
            EXPECT_TRUE(dialogs->messages()[0].text.contains(fancierBoxCaption(out.focus)));
            continue;
        }
        for (const FancierRecord& r : {season().read(1), master().read(1)}) {
            EXPECT_DOUBLE_EQ(r.latitudeDms(), c.lat);
            EXPECT_DOUBLE_EQ(r.longitudeEastDms(), c.eastOut);
            EXPECT_DOUBLE_EQ(r.longitudeWestDms(), c.westOut);
        }
    }
}

TEST_F(EditorFixture, LowLatitudeAsksAndNoWritesNothing) {
    writeThree();
    const EditedFancier e = openFancier(1, 0);
    FancierForm form = e.form;
    form[FancierBox::Latitude] = "2500";
    const QByteArray before = files();
    ScriptedDialogsScope dialogs;
    // The question defaults to No; answering No refuses the save, puts focus on the latitude box
    // and leaves both files as they were.
    dialogs->answer(MsgAnswer::No);
    const FancierSave out = saveFancier(e, form, *dialogs);
    EXPECT_EQ(out.outcome, FancierSave::Refused);
    EXPECT_EQ(out.focus, FancierBox::Latitude);
    ASSERT_EQ(dialogs->messages().size(), 1);
    const MessageRequest q = dialogs->messages()[0];
    EXPECT_EQ(q.text, QStringLiteral("La latitude 2500 est inférieure à 3000 : la liste des "
                                     "amateurs effacera les coordonnées de cet amateur à son "
                                     "prochain chargement. Enregistrer quand même ?"));
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, MsgAnswer::No);
    EXPECT_EQ(files(), before);
}

TEST_F(EditorFixture, NamesThatWouldReadAsFreeSlotsAreRefused) {
    writeThree();
    const EditedFancier e = openFancier(1, 0);
    // A name starting with an accented letter or a digit, or holding a non-Latin letter, is
    // refused with an Ok-only message and no write.
    for (const QString& name : {QStringLiteral("Émile DURAND"), QStringLiteral("1ER"),
                                QStringLiteral("DUPONT Ωmega")}) {
        SCOPED_TRACE(name.toStdString());
        FancierForm form = e.form;
        form[FancierBox::Name] = name;
        const QByteArray before = files();
        ScriptedDialogsScope dialogs;
        dialogs->answer(MsgAnswer::Ok);
        const FancierSave out = saveFancier(e, form, *dialogs);
        EXPECT_EQ(out.outcome, FancierSave::Refused);
        EXPECT_EQ(out.focus, FancierBox::Name);
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_EQ(dialogs->messages()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(files(), before);
    }
    FancierForm form = e.form;
    // The town box follows the same rule and is named VILLE in the refusal message.
    form[FancierBox::Town] = QStringLiteral("Zürich ☺");
    ScriptedDialogsScope dialogs;
    dialogs->answer(MsgAnswer::Ok);
    EXPECT_EQ(saveFancier(e, form, *dialogs).focus, FancierBox::Town);
    EXPECT_TRUE(dialogs->messages()[0].text.contains("VILLE"));
}

TEST_F(EditorFixture, EmptyNameDeletesAfterAQuestion) {
    writeThree();
    const QString mise = chooseRaceWithStakes(3);
    FancierRecord martin = season().read(3);
    // Gives MARTIN an amount for race 101, so the question about his stakes has something to
    // delete.
    martin.setRaceAmount(101, 12500);
    season().write(3, martin);
    master().write(3, martin);
    const EditedFancier e = openFancier(3, 0);
    FancierForm form = e.form;
    // A name of only spaces counts as empty, which asks for deletion.
    form[FancierBox::Name] = "  ";

    const QByteArray before = files() + readBytes(mise);
    {
        ScriptedDialogsScope dialogs;
        dialogs->answer(MsgAnswer::No);
        EXPECT_EQ(saveFancier(e, form, *dialogs).outcome, FancierSave::Refused);
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_EQ(dialogs->messages()[0].text,
                  QStringLiteral("Supprimer l'amateur n° 3 (MARTIN Paul) et ses engagements de "
                                 "tous les concours de la saison ?"));
        EXPECT_EQ(dialogs->messages()[0].defaultButton, MsgAnswer::No);
        // With the answer No, the fancier files and the stake file stay byte for byte the same.
        EXPECT_EQ(files() + readBytes(mise), before);
    }
    ScriptedDialogsScope dialogs;
    dialogs->answer(MsgAnswer::Yes);
    const FancierSave out = saveFancier(e, form, *dialogs);
    EXPECT_EQ(out.outcome, FancierSave::Deleted);
    EXPECT_TRUE(out.listLine.isEmpty());
    for (const QString& path : {session().FancierFilePath, session().MasterFancierPath}) {
        const QByteArray all = readBytes(path);
        // Deletion blanks record 3 in place, so each file keeps three 3197-byte records; the third
        // starts at 2 × 3197 = 6394.
        ASSERT_EQ(all.size(), 3 * 3197);
        EXPECT_EQ(all.mid(6394), blankFancierRecord().bytes());
        EXPECT_EQ(all.left(3197), fancier("DUPONT Jean").bytes());
    }
    const QByteArray stakes = readBytes(mise);
    ASSERT_EQ(stakes.size(), 3 * 404);
    // Stake block 3 starts at 2 × 404 = 808 and is zeroed, while block 2 keeps its stakes.
    EXPECT_EQ(stakes.mid(808), QByteArray(404, '\0'));
    EXPECT_NE(stakes.mid(404, 404), QByteArray(404, '\0'));
}

TEST_F(EditorFixture, DeletionGrowsNoStakeFile) {
    writeThree();
    const QString mise = chooseRaceWithStakes(1);
    const EditedFancier e = openFancier(3, 0);
    FancierForm form = e.form;
    form[FancierBox::Name].clear();
    ScriptedDialogsScope dialogs;
    dialogs->answer(MsgAnswer::Yes);
    EXPECT_EQ(saveFancier(e, form, *dialogs).outcome, FancierSave::Deleted);
    // The stake file holds only block 1, and deleting record 3 leaves it at one 404-byte block
    // rather than writing zeros past its end.
    EXPECT_EQ(readBytes(mise).size(), 404);
}

TEST_F(EditorFixture, SaveKeepsWhatTheEntrySheetWroteMeanwhile) {
    writeThree();
    const EditedFancier e = openFancier(1, 0);
    // Another writer changes the season record after it was opened; the save must merge into the
    // current record, not the copy read at open.
    FancierRecord r = season().read(1);
    r.setRaceAmount(101, 4200);
    r.setLastSaveYear(" 2005");
    season().write(1, r);
    FancierForm form = e.form;
    form[FancierBox::Address] = "7 rue Neuve";
    ScriptedDialogsScope dialogs;
    ASSERT_EQ(saveFancier(e, form, *dialogs).outcome, FancierSave::Saved);
    // Both files get the race amount and the year from the season record, and the typed address as
    // well.
    for (const FancierRecord& w : {season().read(1), master().read(1)}) {
        EXPECT_EQ(w.raceAmount(101), 4200);
        EXPECT_EQ(w.lastSaveYear(), " 2005");
        EXPECT_EQ(trim(w.addressLine()), "7 rue Neuve");
    }
    // Saving record 1 leaves the other records alone.
    EXPECT_EQ(trim(season().read(3).fancierName()), "MARTIN Paul");
}

TEST_F(EditorFixture, BoxesShowTheRecord) {
    writeThree();
    const EditedFancier e = openFancier(1, 0);
    EXPECT_EQ(e.nameAtLoad, "DUPONT Jean");
    EXPECT_EQ(e.form[FancierBox::Latitude], "503812");
    EXPECT_EQ(e.form[FancierBox::East], "30350");
    EXPECT_EQ(e.form[FancierBox::West], "");
    EXPECT_EQ(e.form[FancierBox::Town], "LILLE");
    EXPECT_EQ(e.form[FancierBox::Licence], "1234567");
    // Coordinates are shown with a comma, and zero shows as 0.
    EXPECT_EQ(coordinateText(48.0506, false), "48,0506");
    EXPECT_EQ(coordinateText(0, false), "0");
}

// A damaged record's coordinates that no loft can have show as 0 (an empty longitude box),
// so the fancier saved as he opened is stored with those zeros and opens the same again.
TEST_F(EditorFixture, CoordinatesNoLoftCanHaveReadAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double lat, east, west;
        QString latBox, eastBox, westBox;
    };
    // Each case gives stored values and the boxes expected: out-of-range, NaN or negative values
    // show as 0 or as an empty longitude box, while in-range values such as east 1800000 or 0.001
    // show as stored.
    const Case cases[] = {
        {480506.5, 6.01347003643731e-154, 6.01347001699907e-154, "480506,5", "", ""},
        {nan, inf, 0, "0", "", ""},
        {-480506, 0, -31010, "0", "", ""},
        {900001, 1800000, 0, "0", "1800000", ""},
        {900000, 0, 1800000.5, "900000", "", ""},
        {503812, 0.001, 0, "503812", "0,001", ""},
        {503812, 0, 0.0009, "503812", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latBox.toStdString() + " / " + c.eastBox.toStdString());
        writeThree();
        FancierRecord r = season().read(1);
        r.setLatitudeDms(c.lat);
        r.setLongitudeEastDms(c.east);
        r.setLongitudeWestDms(c.west);
        season().write(1, r);
        const EditedFancier e = openFancier(1, 0);
        EXPECT_EQ(e.form[FancierBox::Latitude], c.latBox);
        EXPECT_EQ(e.form[FancierBox::East], c.eastBox);
        EXPECT_EQ(e.form[FancierBox::West], c.westBox);
        ScriptedDialogsScope dialogs;
        EXPECT_EQ(saveFancier(e, e.form, *dialogs).outcome, FancierSave::Saved);
        // Saving the form exactly as opened and reopening gives the same boxes, so the zeros are
        // stable.
        EXPECT_TRUE(openFancier(1, 0).form == e.form);
    }
}
