/*
 * Opens and saves a fancier for the address editor. openFancier claims a record for a new fancier
 * when needed, reads the season record and derives the club and the form boxes from it.
 * saveFancier later takes that EditedFancier with the boxes as they now stand, rereads both files,
 * checks and asks through checkFancierIdentity and the dialogs, then either deletes the fancier or
 * writes the master record before the season one. Refusals and file errors come back as a
 * FancierSave outcome.
 */
#include "fancier_editor.h"

#include "fancier_list.h"

#include "common/damage.h"
#include "common/errors.h"
#include "common/fancier_slots.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "platform/damage_notice.h"

namespace vt {

namespace {

// The club number indexes session().ClubNames directly; an index outside the list gives an empty
// name.
QString clubName(int k) {
    const QStringList& names = session().ClubNames;
    return k >= 0 && k < names.size() ? trim(names[k]) : QString();
}

QString clubCode(int k) {
    const QStringList& codes = session().ClubCodes;
    return k >= 0 && k < codes.size() ? codes[k] : QString();
}

// The club is validated before the claim; stale stakes under the new record number are cleared
// first, then a blank record carrying the club is written to the season file and then the master.
// A failure is rethrown with a note of the files already written.
FancierClaim claimNewFancier(int defaultClub) {
    const Session& s = session();
    const int club = validFancierClub(defaultClub);
    FancierClaim claim = claimFancierRecord(s.FancierFilePath, s.MasterFancierPath);
    const int n = claim.recordNo();
    WrittenFiles written;
    try {
        clearStaleStakes(n, s.YearFolder, &written);
        FancierRecord r = blankFancierRecord();
        r.setClubNumber(QString::number(club));
        r.setClubCode(clubCode(club));
        RecordFileOf<FancierRecord>(s.FancierFilePath).write(n, r);
        written.add(s.FancierFilePath);
        RecordFileOf<FancierRecord>(s.MasterFancierPath).write(n, r);
    } catch (const Error& e) {
        throw FileError(e.message() + written.note());
    }
    return claim;
}

FancierSave refuse(FancierBox box) {
    FancierSave out;
    out.outcome = FancierSave::Refused;
    out.focus = box;
    return out;
}

// Shows the error under the ADRESSE title and reports Failed, with the focus left at its default,
// Name.
FancierSave failed(Dialogs& dialogs, const QString& message) {
    dialogs.message({message, QStringLiteral("ADRESSE"), MsgButtons::Ok, MsgIcon::Critical,
                     MsgAnswer::Ok});
    FancierSave out;
    out.outcome = FancierSave::Failed;
    return out;
}

void tell(Dialogs& dialogs, const QString& text) {
    dialogs.message({text, QStringLiteral("ADRESSE"), MsgButtons::Ok, MsgIcon::Exclamation,
                     MsgAnswer::Ok});
}

bool ask(Dialogs& dialogs, const QString& text, MsgAnswer defaultButton) {
    return dialogs.message({text, QStringLiteral("ADRESSE"), MsgButtons::YesNo,
                            MsgIcon::Question, defaultButton}) == MsgAnswer::Yes;
}

} // namespace

// A recordNo below 1 means a new fancier: its record is claimed and written first, then read back
// like any other.
EditedFancier openFancier(int recordNo, int defaultClub) {
    const Session& s = session();
    EditedFancier e;
    if (recordNo < 1)
        e.claim = claimNewFancier(defaultClub);
    e.recordNo = recordNo < 1 ? e.claim.recordNo() : recordNo;
    const FancierRecord r =
        checkedLoft(RecordFileOf<FancierRecord>(s.FancierFilePath).read(e.recordNo),
                    resolvePath(s.FancierFilePath), e.recordNo);

    // The club number is parsed from the record; with a single club it is forced to 1, and
    // anything outside 1..ClubCount falls back to 1 through validFancierClub.
    int k = static_cast<int>(val(r.clubNumber()));
    if (s.ClubCount == 1)
        k = 1;
    e.clubNo = validFancierClub(k);
    e.clubName = clubName(e.clubNo);
    e.nameAtLoad = trim(r.fancierName());

    e.form = fancierFormOf(r);
    // An empty town box starts out showing the club's name.
    if (e.form[FancierBox::Town].isEmpty())
        e.form[FancierBox::Town] = e.clubName;
    return e;
}

FancierSave saveFancier(const EditedFancier& edited, const FancierForm& form, Dialogs& dialogs) {
    const Session& s = session();
    const int n = edited.recordNo;
    RecordFileOf<FancierRecord> season(s.FancierFilePath), master(s.MasterFancierPath);
    // The season record as it stands now keeps what the entry sheet wrote meanwhile; its
    // damaged amounts owed read as 0, told before anything is stored: none is carried into
    // the master.
    DamageNotice damage(dialogs);
    FancierRecord r;
    QString masterName;
    try {
        // Both reads come before any question; a read failure ends the save as Failed with nothing
        // written.
        r = readCarriedFancier(season.path(), n);
        masterName = master.read(n).fancierName();
    } catch (const Error& e) {
        return failed(dialogs, e.message());
    }
    damage.tell();
    // A refused box ends the save before any deletion plan, warning or question.
    const FancierIdentityCheck check = checkFancierIdentity(form, r);
    if (check.refused()) {
        tell(dialogs, check.refusal);
        return refuse(check.focus);
    }
    // A deletion's files are found and checked before anything is asked, as the entry
    // sheet does.
    FancierDeletion deletion;
    if (check.deletion) {
        try {
            deletion = planFancierDeletion(n);
        } catch (const Error& e) {
            return failed(dialogs, e.message());
        }
    }
    for (const QString& warning : check.warnings)
        tell(dialogs, warning);
    const QString name = trim(form[FancierBox::Name]);
    const QString storedName = trim(r.fancierName());
    // A fancier who had a name is erased only on Yes; a new fancier left unnamed loses
    // nothing.
    if (check.deletion && !storedName.isEmpty() &&
        !ask(dialogs, fancierDeletionQuestion(n, storedName), MsgAnswer::No))
        return refuse(FancierBox::Name);
    if (!check.latitudeQuestion.isEmpty() &&
        !ask(dialogs, check.latitudeQuestion, MsgAnswer::No))
        return refuse(FancierBox::Latitude);
    // Another window may have saved a fancier into this record since the editor opened.
    const QString overwritten = overwrittenFancier(masterName, edited.nameAtLoad, name);
    if (!overwritten.isEmpty() && !ask(dialogs, overwriteQuestion(n, overwritten), MsgAnswer::No))
        return refuse(FancierBox::Name);

    FancierSave out;
    if (check.deletion) {
        // The deletion was planned before the questions; its files are written only now, after
        // every question asked has been answered Yes.
        if (const QString error = applyFancierDeletion(deletion); !error.isEmpty())
            return failed(dialogs, error);
        out.outcome = FancierSave::Deleted;
        return out;
    }

    WrittenFiles written;
    try {
        setFancierIdentity(r, form, check.loft);
        // The club group number is reset to 0 before either copy is written.
        r.setClubGroupNumber(0);
        master.write(n, masterCopyOf(r));
        written.add(master.path());
        // listed is copied before the season-only club number and name prefix are set, so the list
        // line is built from the record as written to the master; the prefix is the first four
        // characters of the trimmed club name.
        const FancierRecord listed = r;
        r.setClubNumber(QString::number(edited.clubNo));
        r.setClubNamePrefix(Left(clubName(edited.clubNo), 4));
        season.write(n, r);
        out.listLine = fancierListItem(listed, n);
    } catch (const Error& e) {
        return failed(dialogs, e.message() + written.note());
    }
    out.outcome = FancierSave::Saved;
    return out;
}

} // namespace vt
