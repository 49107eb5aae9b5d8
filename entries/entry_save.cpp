#include "entries/entry_save.h"

#include "common/damage.h"
#include "common/errors.h"
#include "common/fancier_slots.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/sorting.h"
#include "common/text.h"
#include "entries/entry_sheet.h"
#include "platform/clock.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"

namespace vt {

// --- The recap list ---

QString recapListItem(const QString& name, int recordNo, const QString& clubName,
                      long long totalThousandths, bool afterSave) {
    QString line = padRight(trim(name), 23) + Right(Space(6) + QString::number(recordNo), 5) +
                   QStringLiteral(" ") + Left(trim(clubName) + Space(18), 18);
    if (totalThousandths > 0)
        line += applyMask(format3(static_cast<double>(totalThousandths) / 1000.0),
                          QStringLiteral("@@@@@@@@@"));
    else if (afterSave)
        line += Space(11);
    return line;
}

long long fancierTotal(const FancierRecord& record,
                       const std::array<int16_t, 12>& chosenRaceCodes, const QString& path,
                       int recordNo) {
    long long total = 0;
    for (int k = 1; k <= MaxChosenRaces && chosenRaceCodes[k] != 0; ++k)
        total += checkedRaceAmount(record, chosenRaceCodes[k], path, recordNo);
    return total;
}

int recordNoOfRecapLine(const QString& line) {
    return static_cast<int>(val(Mid(line, 24, 5)));
}

bool recapLineHasTotal(const QString& line) {
    return !isBlank(Mid(line, RecapLineTotalColumn));
}

RecapListLoad loadRecapList() {
    RecapListLoad out;
    const Session& s = session();
    RecordFileOf<FancierRecord> file(s.FancierFilePath);
    if (!file.exists())
        return out;
    QList<FancierRecord> records;
    try {
        checkWholeRecords(file);
        records = file.readAll();
    } catch (const Error& e) {
        out.error = e.message();
        return out;
    }
    const QString club = s.ClubNames.value(1);
    QList<RecordWrite> mends;
    for (int r = 1; r <= records.size(); ++r) {
        FancierRecord rec = records[r - 1];
        const FancierRecord original = rec;
        if (rec.statusFlag() > 1 || rec.statusFlag() < 0)
            rec.setStatusFlag(0);
        if (QString(rec.clubNumber()).remove(u' ') != QStringLiteral("1"))
            rec.setClubNumber(QStringLiteral("1"));
        const QString name = trim(rec.fancierName());
        if (!isFreeForReaders(name)) {
            const QString line = recapListItem(name, r, club, fancierTotal(rec, s.ChosenRaceCodes, file.path(), r));
            out.records.insert(insertSorted(out.lines, line), r);
        } else if (isBlank(name)) {
            // A free slot, made clean for the next fancier; a name that does not begin with
            // A to Z is a real fancier of older files and keeps his name.
            rec.setClubNumber(QStringLiteral("0"));
            rec.setFancierName(QString());
        }
        if (!(rec == original))
            mends.append({r, rec.bytes()});
    }
    // The mended records are written back after the pass, consecutive records in one piece.
    try {
        writeRecordsInPlace(file, mends, out.written);
    } catch (const Error& e) {
        out.error = e.message();
    }
    return out;
}

QString recapListLineOf(int recordNo) {
    const Session& s = session();
    const RecordFileOf<FancierRecord> file(s.FancierFilePath);
    const FancierRecord rec = file.read(recordNo);
    const QString name = trim(rec.fancierName());
    if (isFreeForReaders(name))
        return QString();
    return recapListItem(name, recordNo, s.ClubNames.value(1),
                         fancierTotal(rec, s.ChosenRaceCodes, file.path(), recordNo), true);
}

// --- The save ---

namespace {

// The entry sheet's boxes, each with the identity box it is.
struct BoxOfForm {
    EntryBox entry;
    FancierBox identity;
    QString EntryBoxes::*text;
};
const BoxOfForm boxesOfForm[FancierBoxCount] = {
    {EntryBox::Name, FancierBox::Name, &EntryBoxes::name},
    {EntryBox::Licence, FancierBox::Licence, &EntryBoxes::licence},
    {EntryBox::Address, FancierBox::Address, &EntryBoxes::address},
    {EntryBox::Complement, FancierBox::Complement, &EntryBoxes::complement},
    {EntryBox::Town, FancierBox::Town, &EntryBoxes::town},
    {EntryBox::PostCode, FancierBox::PostCode, &EntryBoxes::postCode},
    {EntryBox::Telephone, FancierBox::Telephone, &EntryBoxes::telephone},
    {EntryBox::Latitude, FancierBox::Latitude, &EntryBoxes::latitude},
    {EntryBox::East, FancierBox::East, &EntryBoxes::east},
    {EntryBox::West, FancierBox::West, &EntryBoxes::west},
};

EntrySavePlan refused(EntrySavePlan p, const QString& message, EntryBox focus = EntryBox::None) {
    p.status = EntrySavePlan::Refused;
    p.message = message;
    p.focus = focus;
    return p;
}

} // namespace

FancierForm identityForm(const EntryBoxes& boxes) {
    FancierForm form;
    for (const BoxOfForm& b : boxesOfForm)
        form[b.identity] = boxes.*b.text;
    return form;
}

EntryBoxes entryBoxesOf(const FancierForm& form) {
    EntryBoxes boxes;
    for (const BoxOfForm& b : boxesOfForm)
        boxes.*b.text = form[b.identity];
    return boxes;
}

EntryBox entryBoxOf(FancierBox box) {
    for (const BoxOfForm& b : boxesOfForm)
        if (b.identity == box)
            return b.entry;
    return EntryBox::None;
}

namespace {

// --- The steps of the plan ---
// A refusal keeps what the steps before it have filled in the plan.

// Neither a name stored nor a name typed: the sheet holds no fancier to save.
EntrySavePlan nothingToSave(EntrySavePlan p) {
    p.status = EntrySavePlan::NothingToSave;
    p.message = QStringLiteral("Aucun nom : rien n'a été enregistré.");
    p.focus = EntryBox::Name;
    return p;
}

// The name emptied: his record and his stakes in every race of the season go, as from the
// address editor; what the boxes and the grids hold is not stored.
EntrySavePlan plannedDeletion(EntrySavePlan p, const QString& storedName) {
    p.deletion = true;
    p.deletionQuestion = fancierDeletionQuestion(p.recordNo, storedName);
    p.deletionPlan = planFancierDeletion(p.recordNo);
    p.seasonRecord = p.masterRecord = p.finalRecord = blankFancierRecord();
    p.status = EntrySavePlan::Ready;
    return p;
}

// The refusal of a grid whose race code no record has a slot for; empty when every code
// fits.
QString raceCodeProblem(const RaceGrids& grids) {
    for (int tab = 1; tab <= grids.count(); ++tab) {
        const int code = grids.raceCode(tab);
        if (code < 1 || code > FancierRecord::MaxRaceCode)
            return QStringLiteral("Concours %1 : code hors limites, rien n'a été enregistré.")
                .arg(code);
    }
    return {};
}

// The season record as the save writes it first: the identity typed, no pigeons, the year
// of the save, the prefix of the club he was in and the club of the sheet. His amounts
// owed are those the season file held.
FancierRecord identityRecord(const FancierRecord& stored, const FancierForm& form,
                             const FancierIdentityCheck& identity, int clubNo) {
    const Session& s = session();
    FancierRecord rec = stored;
    setFancierIdentity(rec, form, identity.loft);
    rec.setPigeonCount(0);
    rec.setLastSaveYear(QStringLiteral(" %1").arg(today().year(), 4, 10, QChar(u'0')));
    const int oldClub = validFancierClub(static_cast<int>(val(stored.clubNumber())));
    rec.setClubNamePrefix(Left(trim(s.ClubNames.value(oldClub)), 4));
    rec.setClubNumber(numberText(validFancierClub(clubNo)));
    return rec;
}

// The races of the sheet withdrawn while it was open: their base file is gone, so nothing
// is stored for them, neither their stakes nor an amount owed. A warning for each names it.
QList<int> withdrawnRaces(const RaceGrids& grids, QStringList& warnings) {
    const Session& s = session();
    QList<int> withdrawn;
    for (int tab = 1; tab <= grids.count(); ++tab) {
        const int code = grids.raceCode(tab);
        const QString base = raceFileName(QStringLiteral("bases"), code);
        if (RecordFileOf<RaceBaseRecord>(resolveFile(s.YearFolder, base)).count() >= 1)
            continue;
        withdrawn << code;
        // A sheet opened after the withdrawal has no site to name ("? ?"): its code does.
        const QString caption = trim(grids.grid(tab).caption());
        const QString race =
            caption.isEmpty() || caption.startsWith(u'?') ? QString::number(code) : caption;
        warnings << QStringLiteral("Le concours %1 a été retiré (le fichier %2 n'existe "
                                   "plus) : ses engagements ne sont pas enregistrés.")
                        .arg(race, base);
    }
    return withdrawn;
}

// The record with his new amount owed for each race still held.
FancierRecord withAmountsOwed(FancierRecord rec, const QList<std::pair<int, int32_t>>& amounts,
                              const QList<int>& withdrawn) {
    for (const auto& [code, thousandths] : amounts)
        if (!withdrawn.contains(code))
            rec.setRaceAmount(code, thousandths);
    return rec;
}

// The fancier's block of each race still held, from his stored one and the grid; appended
// to `blocks` race after race.
void addStakeBlocks(QList<StakeBlockWrite>& blocks, const RaceGrids& grids,
                    const QList<int>& withdrawn, int recordNo) {
    const Session& s = session();
    for (int tab = 1; tab <= grids.count(); ++tab) {
        if (withdrawn.contains(grids.raceCode(tab)))
            continue;
        StakeBlockWrite w;
        w.raceCode = grids.raceCode(tab);
        RecordFileOf<StakeAmountBlock> mise(
            resolveFile(s.YearFolder, raceFileName(QStringLiteral("mise"), w.raceCode)));
        w.path = mise.path();
        w.block = grids.grid(tab).stakeBlock(mise.read(recordNo));
        blocks.append(w);
    }
}

// Why the first of the files the save writes cannot be written; empty when all can.
QString unwritableFile(const EntrySavePlan& p) {
    QStringList paths{p.seasonPath, p.masterPath};
    for (const StakeBlockWrite& w : p.blocks)
        paths << w.path;
    for (const QString& path : paths)
        if (const QString m = writableProblem(path); !m.isEmpty())
            return m;
    return {};
}

} // namespace

EntrySavePlan planEntrySave(const EntrySaveInput& input, const RaceGrids& grids) {
    EntrySavePlan p;
    const Session& s = session();
    p.recordNo = input.recordNo;
    if (p.recordNo < 1)
        return refused(p, QStringLiteral("Aucune fiche d'amateur n'est ouverte : rien n'a été "
                                         "enregistré."));
    try {
        RecordFileOf<FancierRecord> season(s.FancierFilePath), master(s.MasterFancierPath);
        p.seasonPath = season.path();
        p.masterPath = master.path();
        // Damaged amounts owed read as 0: none is carried into the master.
        const FancierRecord stored = readCarriedFancier(season.path(), p.recordNo);
        const QString storedName = trim(stored.fancierName());
        const QString typedName = trim(input.boxes.name);
        if (storedName.isEmpty() && typedName.isEmpty())
            return nothingToSave(p);

        // The boxes.
        const FancierForm form = identityForm(input.boxes);
        const FancierIdentityCheck identity = checkFancierIdentity(form, stored);
        if (identity.refused())
            return refused(p, identity.refusal, entryBoxOf(identity.focus));
        p.warnings << identity.warnings;
        // Another window may have saved a fancier into this record since the sheet opened.
        const QString opened = input.nameAtOpen ? *input.nameAtOpen : storedName;
        const QString overwritten =
            overwrittenFancier(master.read(p.recordNo).fancierName(), opened, typedName);
        if (!overwritten.isEmpty())
            p.masterQuestion = overwriteQuestion(p.recordNo, overwritten);
        if (identity.deletion)
            return plannedDeletion(p, storedName);
        p.latitudeQuestion = identity.latitudeQuestion;

        // The grids.
        if (const QString m = raceCodeProblem(grids); !m.isEmpty())
            return refused(p, m);
        QString amountError;
        const auto amounts = grids.raceAmounts(&amountError);
        if (!amounts)
            return refused(p, amountError + QStringLiteral(" Rien n'a été enregistré."));

        // The records and the blocks, without the races withdrawn since the sheet opened.
        const FancierRecord rec = identityRecord(stored, form, identity, input.clubNo);
        const QList<int> withdrawn = withdrawnRaces(grids, p.warnings);
        p.seasonRecord = rec;
        p.masterRecord = masterCopyOf(rec);
        p.finalRecord = withAmountsOwed(rec, *amounts, withdrawn);
        addStakeBlocks(p.blocks, grids, withdrawn, p.recordNo);

        // Every file it writes can be written.
        if (const QString m = unwritableFile(p); !m.isEmpty())
            return refused(p, m);

        p.recapLine = recapListItem(typedName, p.recordNo, s.ClubNames.value(1),
                                    fancierTotal(p.finalRecord, s.ChosenRaceCodes,
                                                 s.FancierFilePath, p.recordNo),
                                    true);
    } catch (const Error& e) {
        return refused(p, e.message());
    }
    p.status = EntrySavePlan::Ready;
    return p;
}

QString applyEntrySave(const EntrySavePlan& plan) {
    if (plan.status != EntrySavePlan::Ready)
        return plan.message;
    if (plan.deletion)
        return applyFancierDeletion(plan.deletionPlan);
    WrittenFiles written;
    try {
        RecordFileOf<FancierRecord> season(plan.seasonPath), master(plan.masterPath);
        season.write(plan.recordNo, plan.seasonRecord);
        written.add(season.path());
        master.write(plan.recordNo, plan.masterRecord);
        written.add(master.path());
        for (const StakeBlockWrite& w : plan.blocks) {
            RecordFileOf<StakeAmountBlock>(w.path).write(plan.recordNo, w.block);
            written.add(w.path);
        }
        season.write(plan.recordNo, plan.finalRecord);
    } catch (const Error& e) {
        return e.message() + QStringLiteral("\nL'enregistrement de la fiche est interrompu.") +
               written.note();
    }
    return {};
}

EntrySaveResult saveEntrySheet(const EntrySaveInput& input, const RaceGrids& grids,
                               Dialogs& dialogs) {
    EntrySaveResult result;
    {
        // What the plan finds damaged in the season file is told before anything is stored.
        DamageNotice damage(dialogs);
        result.plan = planEntrySave(input, grids);
    }
    const QString title = QStringLiteral("Enregistrement");
    if (result.plan.status != EntrySavePlan::Ready) {
        dialogs.inform(result.plan.message, title, MsgIcon::Exclamation);
        result.focus = result.plan.focus;
        return result;
    }
    for (const QString& w : result.plan.warnings)
        dialogs.inform(w, title, MsgIcon::Exclamation);
    if (!result.plan.deletionQuestion.isEmpty() &&
        !dialogs.askYesNo(result.plan.deletionQuestion, title, MsgAnswer::No))
        return result;
    if (!result.plan.latitudeQuestion.isEmpty() &&
        !dialogs.askYesNo(result.plan.latitudeQuestion, title, MsgAnswer::No)) {
        result.focus = EntryBox::Latitude;
        return result;
    }
    if (!result.plan.masterQuestion.isEmpty() &&
        !dialogs.askYesNo(result.plan.masterQuestion, title, MsgAnswer::No))
        return result;
    if (const QString error = applyEntrySave(result.plan); !error.isEmpty()) {
        dialogs.inform(error, title, MsgIcon::Critical);
        return result;
    }
    result.saved = true;
    return result;
}

} // namespace vt
