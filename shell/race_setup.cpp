#include "race_setup.h"

#include "calendar.h"

#include "entries/amount_owed.h"
#include "entries/stake_blocks.h"
#include "entries/stake_catalogue.h"

#include "common/damage.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/text.h"

#include "platform/damage_notice.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>

namespace vt {

int raceCode(int levelIndex, int race) { return (levelIndex + 1) * 100 + race; }

CalendarRaceRecord readChosenRace(const QString& calendarPath, int race) {
    const RecordFileOf<CalendarRaceRecord> calendar(calendarPath);
    // Impossible coordinates are named and copied into bases as 0.
    const CalendarRaceRecord record = checkedCalendarRace(calendar.read(race), calendar.path(), race);
    if (!calendarDate(record).isValid())
        throw Error(QStringLiteral("La date du concours n° %1 n'est pas valide : corrigez-la "
                                   "dans le calendrier.")
                        .arg(Right(QString::number(100 + race), 2)));
    return record;
}

namespace {

// Record 1 of bases.<code> as the race's calendar record gives it: the stake sheet number and
// the reserved bytes keep what `base` held.
RaceBaseRecord baseOfRace(RaceBaseRecord base, const CalendarRaceRecord& record, int levelIndex) {
    base.setSiteName(record.siteName());
    base.setCategoryDigit(QString::number(calendarCategory(record)));
    base.setCalendarDateLong(frenchDate(calendarDate(record), QStringLiteral("dd mmmm yyyy")));
    base.setLatitudeDms(record.latitudeDms());
    base.setLongitudeEastDms(record.longitudeEastDms());
    base.setLongitudeWestDms(record.longitudeWestDms());
    base.setLevelIndex(static_cast<float>(levelIndex));
    return base;
}

} // namespace

CalendarRaceRecord writeRaceBase(const QString& calendarPath, const QString& yearFolder,
                                 int race, int levelIndex) {
    const CalendarRaceRecord record = readChosenRace(calendarPath, race);
    const int code = raceCode(levelIndex, race);
    RecordFileOf<RaceBaseRecord> bases(resolveFile(yearFolder, raceFileName("bases", code)));
    bases.write(1, baseOfRace(bases.read(1), record, levelIndex));
    return record;
}

QString chosenRaceSummary(const CalendarRaceRecord& record) {
    const QDate date = calendarDate(record);
    return (date.isValid() ? frenchDate(date, QStringLiteral("dd mmmm yyyy")) : QString()) +
           u' ' + trim(record.siteName()) + u' ' + CategoryNames[calendarCategory(record)];
}

RaceSetupPaths RaceSetupPaths::fromSession(const Session& s) {
    return {s.YearFolder, s.DataFolder, s.FancierFilePath, s.SheetNamesPath};
}

namespace {

bool isKind(const StakeTypeRecord& line, StakeKind kind) {
    return recordKinds(line).testFlag(kind);
}
bool isFeesLine(const StakeTypeRecord& l) { return isKind(l, StakeKind::Fees); }
bool isResultLine(const StakeTypeRecord& l) { return isKind(l, StakeKind::Result); }

MsgAnswer warn(Dialogs& dialogs, const QString& text, MsgIcon icon = MsgIcon::Exclamation) {
    MessageRequest m;
    m.text = text;
    m.icon = icon;
    return dialogs.message(m);
}

QString sheetFile(const QString& dataFolder, int sheet) {
    return resolveFile(dataFolder, QStringLiteral("gr%1.jeu").arg(sheet));
}

// Asks one amount until the answer is a number that is not negative (empty counts 0).
// "Annuler" keeps the current amount: the box proposes it, and cancelling a box changes
// nothing (abandoning the whole set-up instead would take the race out of the basketing).
float askAmount(Dialogs& dialogs, const QString& title, float current) {
    for (;;) {
        const std::optional<QString> answer =
            dialogs.inputOrCancel({QString(), title, numberText(current)});
        if (!answer)
            return current;
        const std::optional<float> v = roundTypedAmount(*answer);
        if (v && *v >= 0)
            return *v;
        warn(dialogs, v ? QStringLiteral("Un montant ne peut pas être négatif : tapez par exemple "
                                         "12,50 (0 pour aucun).")
                        : QStringLiteral("Tapez un montant, par exemple 12,50."));
    }
}

// What the set-up of one race works with.
struct RaceSetup {
    Dialogs& dialogs;
    // Damaged prices and counts read as 0; they are told before anything is stored.
    mutable DamageNotice damage;
    const RaceSetupPaths& paths;
    int code = 0;
    QString title; // of the sheet question and the change question
    QString where; // the site and category, in the price questions
    RecordFileOf<FancierRecord> fanciers;
    RecordFileOf<StakeAmountBlock> mise;
    RecordFileOf<StakeTypeRecord> stakes; // the race's own lines, basejeu.<code>
    QList<StakeTypeRecord> storedLines;   // the race's own lines, as read at the start
    QList<StakeAmountBlock> blocks;       // block f - 1 = fancier f
    bool entries = false;                 // a fancier has pigeons entered

    RaceSetup(Dialogs& d, const RaceSetupPaths& p, int race, int levelIndex,
              const CalendarRaceRecord& record)
        : dialogs(d), damage(d), paths(p), code(raceCode(levelIndex, race)),
          fanciers(resolvePath(p.fancierFile)),
          mise(resolveFile(p.yearFolder, raceFileName("mise", code))),
          stakes(resolveFile(p.yearFolder, raceFileName("basejeu", code))) {
        const int category = calendarCategory(record);
        title = QStringLiteral("JEU POUR ") + trim(record.siteName()) + u' ' +
                trim(CategoryNames[category]) + u' ' + LevelNames[levelIndex];
        where = record.siteName() + CategoryNames[category];
    }
};

// One stake block per fancier: existing blocks keep their counts, missing ones read as zeros
// (padStakeBlocks writes them once the set-up writes).
void readStakeBlocks(RaceSetup& r) {
    const LoadedRecords stored(r.mise);
    const int n = r.fanciers.count();
    for (int f = 1; f <= n; ++f) {
        r.blocks.append(stored.read<StakeAmountBlock>(f));
        r.entries = r.entries || r.blocks.last().pigeonsEntered() > 0;
    }
}

// mise.<code> made to hold one block per fancier: a missing file is created, missing blocks
// are written as zeros.
void padStakeBlocks(RaceSetup& r, WrittenFiles& written) {
    if (!r.mise.exists()) {
        r.mise.create();
        written.add(r.mise.path());
    }
    if (r.mise.count() < r.blocks.size()) {
        // Padding writes over a record cut short: the user is told before it is.
        const QString cut = incompleteTailNotice(r.mise);
        if (!cut.isEmpty())
            r.dialogs.inform(cut, DamageScope::title(), MsgIcon::Exclamation);
        r.mise.write(int(r.blocks.size()), StakeAmountBlock());
        written.add(r.mise.path());
    }
}

// The named sheet slots, one line each: "\n <slot> <name>".
QString sheetList(const QList<SheetNameRecord>& names) {
    QString list;
    for (int j = 0; j < names.size(); ++j)
        if (!isBlank(names[j].sheetName()))
            list += QStringLiteral("\n %1 %2").arg(j).arg(trim(names[j].sheetName()));
    return list;
}

// Whether the entry sheet's totals can tell what a fancier owes on the lines of `sheet`; said
// when they cannot. A race on such lines would charge every fancier 0 whatever his entry
// sheet shows.
bool totalsReadable(const RaceSetup& r, int sheet, const QList<StakeTypeRecord>& lines) {
    const QString why = unreadableTotals(lines);
    if (why.isEmpty())
        return true;
    warn(r.dialogs, QStringLiteral("Le jeu n° %1 ne peut pas être choisi : %2, le montant dû "
                                   "par chaque amateur ne pourrait pas être calculé.\n"
                                   "Corrigez l'ordre de ses lignes dans la gestion des jeux.")
                        .arg(sheet)
                        .arg(why));
    return false;
}

// The lines of stake sheet `sheet`, with the accounts lines when it has no bets total;
// nullopt (said) when they pass 100 lines or their totals cannot tell what a fancier owes.
std::optional<QList<StakeTypeRecord>> sheetLines(const RaceSetup& r, int sheet) {
    const QList<StakeTypeRecord> lines =
        raceLinesOfSheet(readStakeLines(sheetFile(r.paths.dataFolder, sheet)), [&] {
            return readStakeLines(resolveFile(r.paths.dataFolder, QStringLiteral("cptenl.jeu")));
        });
    r.damage.tell();
    if (lines.size() > StakeAmountBlock::MaxLine) {
        warn(r.dialogs, QStringLiteral("Le jeu n° %1 et les comptes dépassent 100 lignes.").arg(sheet));
        return std::nullopt;
    }
    if (!totalsReadable(r, sheet, lines))
        return std::nullopt;
    return lines;
}

// With fanciers entered, a change of sheet is asked first (No by default), naming the
// lines whose counts the new sheet cannot hold.
bool confirmSheetChange(const RaceSetup& r, const QList<StakeTypeRecord>& lines) {
    if (!r.entries)
        return true;
    const QStringList dropped = SheetChange(r.storedLines, lines).droppedLines(r.blocks);
    MessageRequest q;
    q.text = QStringLiteral("Des amateurs sont engagés dans ce concours.\r"
                            "Changer de jeu recalcule leurs montants.");
    if (!dropped.isEmpty()) {
        // Each name once (a sheet may hold several lines of one name), and at most ten,
        // so that the question fits the screen whatever the sheet.
        QStringList names;
        for (const QString& name : dropped)
            if (!names.contains(name))
                names.append(name);
        for (QString& name : names)
            name = QStringLiteral("« %1 »").arg(name);
        const QString named = firstTenAndCount(names, QStringLiteral(", "));
        q.text += QStringLiteral("\rLe nouveau jeu n'a pas %1 %2 : les nombres engagés %3 "
                                 "seront effacés.\r")
                      .arg(dropped.size() == 1 ? QStringLiteral("la ligne") : QStringLiteral("les lignes"),
                           named,
                           dropped.size() == 1 ? QStringLiteral("sur cette ligne")
                                               : QStringLiteral("sur ces lignes"));
    } else
        q.text += u' ';
    q.text += QStringLiteral("Voulez-vous changer de jeu ?");
    q.title = r.title;
    q.buttons = MsgButtons::YesNo;
    q.icon = MsgIcon::Question;
    q.defaultButton = MsgAnswer::No;
    return r.dialogs.message(q) == MsgAnswer::Yes;
}

struct SheetChoice {
    int sheet = 0;
    QList<StakeTypeRecord> lines;
};

// The sheet of the race: asked when there are more than two sheet names (0 or an empty
// answer abandons), else the stored one or 1. nullopt: the set-up is abandoned.
std::optional<SheetChoice> chooseSheet(const RaceSetup& r, int stored) {
    const QList<SheetNameRecord> names =
        RecordFileOf<SheetNameRecord>(resolvePath(r.paths.sheetNamesPath)).readAll();
    const int proposed = stored != 0 ? stored : 1;
    const bool ask = names.size() > 2;
    for (;;) {
        int sheet = proposed;
        if (ask) {
            const QString answer = r.dialogs.input({sheetList(names), r.title, QString::number(proposed)});
            const TypedNumber t = parseTyped(answer);
            if (t.isEmpty() || (t.isNumber() && t.value == 0))
                return std::nullopt;
            const double v = t.value;
            if (!(t.isNumber() && v == std::floor(v) && v >= 1 && v < names.size() &&
                  !isBlank(names[int(v)].sheetName()) &&
                  QFileInfo::exists(sheetFile(r.paths.dataFolder, int(v))))) {
                warn(r.dialogs, QStringLiteral("Le jeu n° %1 n'existe pas : tapez un numéro de la "
                                               "liste (0 pour abandonner).")
                                    .arg(trim(answer)));
                continue;
            }
            sheet = int(v);
        } else if (!QFileInfo::exists(sheetFile(r.paths.dataFolder, sheet))) {
            warn(r.dialogs, QStringLiteral("Le jeu n° %1 n'existe pas : le concours n'est pas "
                                           "ajouté.")
                                .arg(sheet));
            return std::nullopt;
        }
        // The same sheet keeps the race's own lines: they are checked as a sheet taken anew,
        // since lines set up before the check may charge every fancier 0.
        if (sheet == stored) {
            if (totalsReadable(r, sheet, r.storedLines))
                return SheetChoice{sheet, r.storedLines};
            if (!ask)
                return std::nullopt;
            continue;
        }
        const std::optional<QList<StakeTypeRecord>> lines = sheetLines(r, sheet);
        if (lines && confirmSheetChange(r, *lines))
            return SheetChoice{sheet, *lines};
        if (!ask)
            return std::nullopt;
    }
}

// The FRAIS and Résultat prices, each of the first such line. Returns whether one was
// asked; `repriced` tells whether one changed.
bool askPrices(const RaceSetup& r, QList<StakeTypeRecord>& lines, bool& repriced) {
    bool asked = false;
    const auto askLine = [&](bool (*is)(const StakeTypeRecord&), const QString& prefix) {
        const auto line = std::find_if(lines.begin(), lines.end(), is);
        if (line == lines.end())
            return;
        const float typed = askAmount(r.dialogs, prefix + r.where, line->unitValue());
        repriced = repriced || typed != line->unitValue();
        line->setUnitValue(typed);
        asked = true;
    };
    askLine(isFeesLine, QStringLiteral("MONTANT des FRAIS pour "));
    askLine(isResultLine, QStringLiteral("MONTANT du Résultat pour "));
    return asked;
}

// After a change of sheet or price: each fancier's block laid out as the race's lines and
// stored as his entry sheet would save it, and his amount owed what that sheet shows.
struct Recalculated {
    QList<StakeAmountBlock> blocks; // fancier f at f - 1
    QList<int32_t> amounts;         // fancier f at f - 1, in thousandths
};

Recalculated recalculate(const RaceSetup& r, const QList<StakeTypeRecord>& lines) {
    Recalculated out;
    const QList<StakeTypeRecord> old = r.storedLines;
    const SheetChange change(old, lines);
    const RaceAmountsOwed amounts(lines);
    // A damaged count (as the old lines read it) is told and carried as 0.
    const StakeBlockCheck check(old);
    QList<StakeAmountBlock> blocks;
    for (int f = 1; f <= r.blocks.size(); ++f)
        blocks.append(check.checked(r.blocks[f - 1], r.mise.path(), f));
    r.damage.tell();
    for (int f = 1; f <= blocks.size(); ++f) {
        // A fancier with no pigeons entered takes no part in the race: his block is not
        // made a saved sheet (whose computed rows, "Mixt" count and the like would give
        // stakes to a block the set-up made all zero); his counts only follow their lines.
        const StakeAmountBlock carried = change.carry(blocks[f - 1]);
        out.blocks.append(carried.pigeonsEntered() > 0 ? amounts.savedBlock(carried) : carried);
        const std::optional<int32_t> amount = amounts.thousandths(out.blocks.last());
        if (!amount)
            throw Error(QStringLiteral("Le montant dû par %1 pour ce concours est trop grand : le "
                                       "concours n'est pas ajouté.")
                            .arg(trim(r.fanciers.read(f).fancierName())));
        out.amounts.append(*amount);
    }
    return out;
}

// What a set-up changes in the race's files. While they are written, the changes are kept
// whole in the race's mark file prepa.<code>: a set-up killed in the middle leaves the mark,
// and the next choice (or export) of the race writes them again to the end, so that the
// race's lines, its stakes, the amounts owed and its recap never disagree for long.
struct SetupChanges {
    std::optional<QList<StakeTypeRecord>> lines; // basejeu.<code>, whole
    int16_t sheet = 0;                           // bases.<code>'s stake sheet; 0: unchanged
    std::optional<Recalculated> restaked;        // the blocks and amounts of every fancier
    bool any() const { return lines || sheet != 0 || restaked; }
};

QString markPath(const QString& yearFolder, int code) {
    return resolveFile(yearFolder, raceFileName(QStringLiteral("prepa"), code));
}

constexpr char MarkSignature[] = "VTPREPA1";

// The mark's bytes: the signature, the sheet (Integer), then the lines and the restaking,
// each after a flag byte and a count (Long): records as stored, amounts as Longs.
QByteArray encodeChanges(const SetupChanges& c) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData(MarkSignature, 8);
    s << qint16(c.sheet) << quint8(c.lines ? 1 : 0);
    if (c.lines) {
        s << qint32(c.lines->size());
        for (const StakeTypeRecord& l : *c.lines)
            s.writeRawData(l.bytes().constData(), StakeTypeRecord::Size);
    }
    s << quint8(c.restaked ? 1 : 0);
    if (c.restaked) {
        s << qint32(c.restaked->blocks.size());
        for (const StakeAmountBlock& b : c.restaked->blocks)
            s.writeRawData(b.bytes().constData(), StakeAmountBlock::Size);
        for (int32_t a : c.restaked->amounts)
            s << qint32(a);
    }
    return out;
}

// nullopt when the bytes are not a whole mark.
std::optional<SetupChanges> decodeChanges(const QByteArray& bytes) {
    QDataStream s(bytes);
    s.setByteOrder(QDataStream::LittleEndian);
    char signature[8];
    if (s.readRawData(signature, 8) != 8 ||
        QByteArray(signature, 8) != QByteArray(MarkSignature, 8))
        return std::nullopt;
    SetupChanges c;
    qint16 sheet = 0;
    quint8 flag = 0;
    qint32 n = 0;
    const auto records = [&](int size, int most) -> std::optional<QList<QByteArray>> {
        s >> n;
        if (s.status() != QDataStream::Ok || n < 0 || n > most)
            return std::nullopt;
        QList<QByteArray> out;
        QByteArray record(size, '\0');
        for (int i = 0; i < n; ++i) {
            if (s.readRawData(record.data(), size) != size)
                return std::nullopt;
            out.append(record);
        }
        return out;
    };
    s >> sheet >> flag;
    c.sheet = sheet;
    if (flag) {
        const auto lines = records(StakeTypeRecord::Size, StakeAmountBlock::MaxLine);
        if (!lines)
            return std::nullopt;
        c.lines.emplace();
        for (const QByteArray& l : *lines)
            c.lines->append(StakeTypeRecord(l));
    }
    s >> flag;
    if (flag) {
        const auto blocks =
            records(StakeAmountBlock::Size, int(bytes.size() / StakeAmountBlock::Size));
        if (!blocks)
            return std::nullopt;
        Recalculated r;
        for (const QByteArray& b : *blocks) {
            r.blocks.append(StakeAmountBlock(b));
            qint32 a = 0;
            s >> a;
            r.amounts.append(a);
        }
        c.restaked = r;
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return std::nullopt;
    return c;
}

// Writes the changes into the race's files, each file whole, so that writing them again
// gives the same files. A fancier whose record is a blank slot by now (deleted since a
// set-up was interrupted) gets a zero block and owes nothing. The race's stored recap
// counted the stakes on the old lines or prices: it goes, and "Imprimer la Récap" asks for
// it to be memorised again.
void applyChanges(const QString& yearFolder, const QString& fancierFile, int code,
                  const SetupChanges& c, WrittenFiles& written) {
    if (c.lines) {
        RecordFileOf<StakeTypeRecord> stakes(
            resolveFile(yearFolder, raceFileName("basejeu", code)));
        stakes.rewrite(*c.lines);
        written.add(stakes.path());
    }
    if (c.sheet != 0) {
        RecordFileOf<RaceBaseRecord> bases(resolveFile(yearFolder, raceFileName("bases", code)));
        RaceBaseRecord base = bases.read(1);
        base.setStakeSheet(c.sheet);
        bases.write(1, base);
        written.add(bases.path());
    }
    if (!c.restaked)
        return;
    RecordFileOf<FancierRecord> fanciers(resolvePath(fancierFile));
    RecordFileOf<StakeAmountBlock> mise(resolveFile(yearFolder, raceFileName("mise", code)));
    const QList<FancierRecord> records = fanciers.readAll();
    const LoadedRecords stored(mise);
    QList<std::pair<int, StakeAmountBlock>> blocks;
    QList<std::pair<int, FancierRecord>> owed;
    bool blocksChanged = false;
    for (int f = 1; f <= c.restaked->blocks.size(); ++f) {
        const bool free = f > records.size() || isBlank(records[f - 1].fancierName());
        blocks.append({f, free ? StakeAmountBlock() : c.restaked->blocks[f - 1]});
        blocksChanged = blocksChanged || blocks.last().second.bytes() != stored.raw(f);
        const int32_t amount = free ? 0 : c.restaked->amounts[f - 1];
        if (f <= records.size() && records[f - 1].raceAmount(code) != amount) {
            FancierRecord fancier = records[f - 1];
            fancier.setRaceAmount(code, amount);
            owed.append({f, fancier});
        }
    }
    if (blocksChanged) {
        mise.writeRecords(blocks);
        written.add(mise.path());
    }
    if (!owed.isEmpty()) {
        fanciers.writeRecords(owed);
        written.add(fanciers.path());
    }
    RecordFile recap(resolveFile(yearFolder, raceFileName("recap", code)), RaceRecapRecord::Size);
    if (recap.exists()) {
        recap.remove();
        written.add(recap.path());
    }
}

void removeMark(const QString& mark) {
    if (QFileInfo::exists(mark) && !QFile::remove(mark))
        throw FileError(QStringLiteral("Le fichier %1 ne peut pas être supprimé.")
                            .arg(QDir::toNativeSeparators(mark)));
}

// Throws Error naming the first file the set-up is to write, in the order it writes them,
// that cannot be opened for it (writing the changes reads the stakes and the fanciers
// again), before anything is written.
void checkWritable(const RaceSetup& r, const SetupChanges& c, bool base) {
    const QString bases = resolveFile(r.paths.yearFolder, raceFileName("bases", r.code));
    QStringList paths;
    if (base)
        paths << bases;
    if (!r.mise.exists() || r.mise.count() < r.blocks.size())
        paths << r.mise.path();
    if (c.any())
        paths << markPath(r.paths.yearFolder, r.code);
    if (c.lines)
        paths << r.stakes.path();
    if (c.sheet != 0)
        paths << bases;
    if (c.restaked)
        paths << r.mise.path() << r.fanciers.path();
    for (const QString& path : paths)
        if (const QString problem = writableProblem(path); !problem.isEmpty())
            throw FileError(problem);
}

// Writes what changed: the mark first, then each file, then the mark goes.
void writeSetup(const RaceSetup& r, const SetupChanges& c, WrittenFiles& written) {
    if (!c.any())
        return;
    const QString mark = markPath(r.paths.yearFolder, r.code);
    writeWholeFile(mark, encodeChanges(c));
    written.add(mark);
    applyChanges(r.paths.yearFolder, r.paths.fancierFile, r.code, c, written);
    removeMark(mark);
}

} // namespace

RaceSetupResult setupRace(Dialogs& dialogs, const RaceSetupPaths& paths, int race,
                          int levelIndex, const CalendarRaceRecord& record, RaceBase base) {
    WrittenFiles written;
    try {
        RaceSetup r(dialogs, paths, race, levelIndex, record);
        completeInterruptedSetup(dialogs, paths.yearFolder, paths.fancierFile, r.code);
        // Everything is read and asked before the first write, so that a file that cannot be
        // read, or an abandon, leaves the race's files as they were.
        // Read once: a damaged price reads as 0 and is told before anything is stored.
        r.storedLines = readStakeLines(r.stakes.path());
        r.damage.tell();
        readStakeBlocks(r);
        RecordFileOf<RaceBaseRecord> bases(resolveFile(paths.yearFolder, raceFileName("bases", r.code)));
        const RaceBaseRecord storedBase = bases.read(1);
        const int stored = storedBase.stakeSheet();
        std::optional<SheetChoice> choice = chooseSheet(r, stored);
        if (!choice)
            return {};
        const bool changed = choice->sheet != stored;
        bool repriced = false;
        const bool asked = askPrices(r, choice->lines, repriced);
        SetupChanges changes;
        if (changed || asked)
            changes.lines = choice->lines;
        if (changed)
            changes.sheet = static_cast<int16_t>(choice->sheet);
        if (changed || repriced)
            changes.restaked = recalculate(r, choice->lines);
        checkWritable(r, changes, base == RaceBase::WithSetUp);
        if (base == RaceBase::WithSetUp) {
            bases.write(1, baseOfRace(storedBase, record, levelIndex));
            written.add(bases.path());
        }
        padStakeBlocks(r, written);
        writeSetup(r, changes, written);
        return {true, ChosenRaceLine(levelIndex, record, r.code), choice->sheet};
    } catch (const Error& e) {
        warn(dialogs, QStringLiteral("Le concours n'est pas ajouté : ") + e.message() + written.note(),
             MsgIcon::Critical);
    }
    return {};
}

void completeInterruptedSetup(Dialogs& dialogs, const QString& yearFolder,
                              const QString& fancierFile, int raceCode) {
    const QString mark = markPath(yearFolder, raceCode);
    if (!QFileInfo::exists(mark))
        return;
    QFile file(mark);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Le fichier %1 ne peut pas être lu.")
                            .arg(QDir::toNativeSeparators(mark)));
    const std::optional<SetupChanges> changes = decodeChanges(file.readAll());
    file.close();
    if (!changes) {
        removeMark(mark);
        warn(dialogs, QStringLiteral("Le fichier %1, laissé par une préparation interrompue du "
                                     "concours, est endommagé : il est supprimé. Choisissez de "
                                     "nouveau le jeu et les montants de ce concours.")
                          .arg(QDir::toNativeSeparators(mark)));
        return;
    }
    WrittenFiles written;
    try {
        applyChanges(yearFolder, fancierFile, raceCode, *changes, written);
        removeMark(mark);
    } catch (const Error& e) {
        throw Error(QStringLiteral("la préparation interrompue du concours n'a pas pu être "
                                   "terminée : ") +
                    e.message() + written.note());
    }
}

int chosenLineCode(const QString& line) { return static_cast<int>(val(Right(line, 3))); }

bool isAlreadyChosen(const QStringList& chosenLines, int code) {
    const QString ext = raceExtension(code);
    return std::any_of(chosenLines.begin(), chosenLines.end(),
                       [&](const QString& l) { return Right(l, 4) == ext; });
}

void showAlreadyChosen(Dialogs& dialogs, const QString& offeredLine) {
    MessageRequest m;
    m.text = QStringLiteral("Le concours ") + offeredLine + u'\n' +
             QStringLiteral("est déja sélectionné");
    m.icon = MsgIcon::Exclamation;
    dialogs.message(m);
}

QStringList chosenLinesStillSetUp(const QStringList& chosenLines, const QString& yearFolder) {
    QStringList kept;
    for (const QString& line : chosenLines) {
        const RecordFileOf<RaceBaseRecord> bases(
            resolveFile(yearFolder, raceFileName("bases", chosenLineCode(line))));
        if (bases.count() >= 1)
            kept.append(line);
    }
    return kept;
}

int storeChosenRaces(Session& s, const QStringList& chosenLines, int calendarNo) {
    s.clearChosenRaces();
    int i = 0;
    for (const QString& line : chosenLines) {
        if (i == MaxChosenRaces)
            break;
        const int code = chosenLineCode(line);
        if (code <= 0)
            continue;
        ++i;
        s.ChosenRaceCodes[i] = static_cast<int16_t>(code);
        s.ChosenRaceStakeFiles[i] = QStringLiteral("gr%1jeu.").arg(code / 100) +
                                    Right(QString::number(code % 100 + calendarNo * 100), 3);
    }
    return i;
}

} // namespace vt
