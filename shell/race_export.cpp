#include "race_export.h"

#include "race_setup.h"

#include "entries/stake_blocks.h"
#include "entries/stake_catalogue.h"

#include "common/damage.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/records.h"
#include "common/session.h"
#include "common/text.h"

#include "platform/damage_notice.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace vt {

QString exportFileName(const QString& site, int raceCode, const QDate& date, int category) {
    const int level = raceCode / 100 - 1;
    QString name = trim(site) + u' ' + LevelNames[level & 3] + u'_' +
                   frenchDate(date, QStringLiteral("dd_mm ")) + u'.' + CategoryNames[category & 3];
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    return name;
}

namespace {

bool folderReady(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// A text written as one field: a ";" would start another column and a line break another
// line, so each becomes a space (names stored before may hold one; the record keeps it).
QString fieldText(QString text) {
    for (QChar& c : text)
        if (c == u';' || c.unicode() < 0x20)
            c = u' ';
    return text;
}

// A value through a mask with a point before its last two "@": rounded to hundredths on
// its own digits (halves away from zero) first, so that only its digits fill the mask and
// the mask's point is the only separator ("480506.345" gives " 480506.35").
QString hundredthsMask(const QString& digits, const QString& mask) {
    QString t = roundDecimalText(digits, 2);
    t.remove(u',');
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    while (t.size() > 1 && t.startsWith(u'0'))
        t.remove(0, 1);
    return applyMask(negative ? u'-' + t : t, mask);
}

// A stake value in exact thousandths: its own digits (seven for a Single) rounded to three
// decimals, so that a column adds up without the errors of binary fractions. A value no
// window can have stored (not finite, beyond a thousand billion) counts 0.
long long thousandthsOf(float value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e12f)
        return 0;
    QString t = roundDecimalText(plainDigits(value), 3);
    t.remove(u',');
    return t.toLongLong();
}

// Thousandths written as a decimal number with a point: "-12.345".
QString thousandthsDigits(long long t) {
    const long long a = t < 0 ? -t : t;
    return (t < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 1000) + u'.' +
           QString::number(a % 1000).rightJustified(3, u'0');
}

// The ordinary text of a sum of thousandths: decimal comma, no trailing zeros.
QString thousandthsText(long long t) {
    QString out = roundDecimalText(thousandthsDigits(t), 3);
    while (out.endsWith(u'0'))
        out.chop(1);
    if (out.endsWith(u','))
        out.chop(1);
    return out;
}

MessageRequest warning(const QString& text) {
    MessageRequest m;
    m.text = text;
    m.icon = MsgIcon::Exclamation;
    return m;
}

const QString NotExported = QStringLiteral("L'exportation n'a pas été faite : ");

// What the export reads of the race as it was set up: the file of the fanciers' stakes,
// its site and date, its category and its stake lines.
struct PreparedRace {
    explicit PreparedRace(const QString& misePath) : mise(misePath) {}
    RecordFileOf<StakeAmountBlock> mise;
    RaceBaseRecord base;
    QString categoryDigit;
    QDate date;
    QList<StakeTypeRecord> lines;
};

// The race's set-up files at its level, or nothing when the race was never set up there.
std::optional<PreparedRace> readPreparedRace(int raceCode, const QString& yearFolder) {
    const RecordFileOf<RaceBaseRecord> bases(
        resolveFile(yearFolder, raceFileName("bases", raceCode)));
    const RecordFileOf<StakeTypeRecord> stakes(
        resolveFile(yearFolder, raceFileName("basejeu", raceCode)));
    PreparedRace race(resolveFile(yearFolder, raceFileName("mise", raceCode)));
    race.base = bases.read(1);
    race.categoryDigit = trim(race.base.categoryDigit());
    race.date = parseLongDate(race.base.calendarDateLong());
    race.lines = stakes.readAll();
    const QString& digit = race.categoryDigit;
    if (bases.count() < 1 || digit.size() != 1 || digit[0] < u'0' || digit[0] > u'3' ||
        !race.date.isValid() || race.lines.isEmpty() ||
        race.lines.size() > StakeAmountBlock::MaxLine || !race.mise.exists())
        return std::nullopt;
    return race;
}

QString headerLine(const QList<StakeTypeRecord>& lines) {
    QString header = QStringLiteral("Noms Prénoms ;Licence;Latitude;longitude;E/O;Engagés;");
    for (const StakeTypeRecord& line : lines)
        header += applyMask(fieldText(line.stakeCode()), QStringLiteral("@@@@@")) + u';';
    return header;
}

// One fancier's line: identity and loft, pigeons entered, one column per stake line (a
// game total in hundredths), the amount.
QString fancierLine(const FancierRecord& f, const StakeAmountBlock& block,
                    const QList<StakeTypeRecord>& lines) {
    const int n = static_cast<int>(lines.size());
    const bool east = f.longitudeEastDms() != 0;
    QStringList fields;
    fields << fieldText(f.fancierName())
           << applyMask(fieldText(f.licenceNumber()), QStringLiteral("@@@@@@@ "))
           << hundredthsMask(plainDigits(f.latitudeDms()), QStringLiteral("@@@@@@@.@@"))
           << hundredthsMask(plainDigits(east ? f.longitudeEastDms() : f.longitudeWestDms()),
                             QStringLiteral("@@@@@@@.@@ "))
           << (east ? QStringLiteral("E") : QStringLiteral("O"))
           << u' ' + applyMask(block.stakeCount(0), QStringLiteral("@@@@@"));
    for (int k = 1; k < n; ++k) {
        const float v = block.stakeCount(k);
        fields << (recordKinds(lines[k - 1]).testFlag(StakeKind::GameTotal)
                       ? hundredthsMask(plainDigits(v), QStringLiteral("@@@@@.@@"))
                       : applyMask(v, QStringLiteral("@@@@@")));
    }
    fields << applyMask(format2(block.stakeCount(n)), QStringLiteral("@@@@@@@@"));
    return fields.join(u';');
}

// The sums are exact; the amount column is rounded once, at the end.
QString totalsLine(const QList<long long>& totals) {
    const int n = static_cast<int>(totals.size()) - 1;
    QString last = QStringLiteral(";;;TOTAUX;;");
    for (int k = 0; k < n; ++k)
        last += applyMask(thousandthsText(totals[k]), QStringLiteral("@@@@@")) + u';';
    last +=
        applyMask(roundDecimalText(thousandthsDigits(totals[n]), 2), QStringLiteral("@@@@@@@@"));
    return last;
}

// The file's text: the header, one line per fancier who entered pigeons, the totals; each
// line in Windows-1252 and ended by CR LF.
QByteArray exportText(const PreparedRace& race, const QString& fancierFile) {
    const int n = static_cast<int>(race.lines.size());
    QStringList out{headerLine(race.lines)};
    QList<long long> totals(n + 1, 0); // thousandths
    const RecordFileOf<FancierRecord> fanciers(resolvePath(fancierFile));
    const int count = fanciers.count();
    checkWholeRecords(race.mise);
    const StakeBlockCheck check(race.lines);
    for (int i = 1; i <= count; ++i) {
        const StakeAmountBlock block = check.checked(race.mise.read(i), race.mise.path(), i);
        if (!(block.pigeonsEntered() > 0))
            continue;
        const FancierRecord f = checkedLoft(fanciers.read(i), fanciers.path(), i);
        out.append(fancierLine(f, block, race.lines));
        for (int k = 0; k <= n; ++k)
            totals[k] += thousandthsOf(block.stakeCount(k));
    }
    out.append(totalsLine(totals));

    QByteArray bytes;
    for (const QString& line : out)
        bytes += encodeText(line) + QByteArrayLiteral("\r\n");
    return bytes;
}

// Asks for the folder until it can be written to; false when the user gives up.
bool folderMadeReady(Dialogs& dialogs, const QString& folder) {
    while (!folderReady(folder)) {
        MessageRequest retry;
        retry.title = QStringLiteral("Le dossier %1 n'est pas accessible en écriture")
                          .arg(QDir::toNativeSeparators(folder));
        retry.text = QStringLiteral("Veuillez mettre la disquette dans le lecteur A:");
        retry.buttons = MsgButtons::YesNo;
        retry.icon = MsgIcon::Critical;
        retry.defaultButton = MsgAnswer::No;
        if (dialogs.message(retry) != MsgAnswer::Yes)
            return false;
    }
    return true;
}

// The export itself: damaged counts and coordinates read as 0 and are told through
// `damage` before the file is written.
ExportResult writeExport(Dialogs& dialogs, DamageNotice& damage, int raceCode,
                         const QString& yearFolder, const QString& fancierFile,
                         const QString& folder) {
    ExportResult result;
    // A set-up of the race that was interrupted is finished first: its lines and stakes agree.
    try {
        completeInterruptedSetup(dialogs, yearFolder, fancierFile, raceCode);
    } catch (const Error& e) {
        dialogs.message(warning(NotExported + e.message()));
        result.outcome = ExportOutcome::Failed;
        return result;
    }
    // A race that was never set up at this level is refused before anything is made.
    const std::optional<PreparedRace> race = readPreparedRace(raceCode, yearFolder);
    if (!race) {
        dialogs.message(warning(QStringLiteral(
            "Ce concours n'a pas été préparé à ce niveau : rien n'a été exporté.")));
        result.outcome = ExportOutcome::NotPrepared;
        return result;
    }
    const QByteArray bytes = exportText(*race, fancierFile);

    damage.tell();
    const QString name =
        exportFileName(race->base.siteName(), raceCode, race->date, race->categoryDigit.toInt());
    if (!folderMadeReady(dialogs, folder)) {
        result.outcome = ExportOutcome::Declined;
        return result;
    }
    result.path = QDir(folder).filePath(name);
    try {
        writeWholeFile(result.path, bytes);
    } catch (const Error& e) {
        dialogs.message(warning(NotExported + e.message()));
        result.outcome = ExportOutcome::Failed;
        return result;
    }
    result.outcome = ExportOutcome::Written;
    return result;
}

} // namespace

ExportResult exportRace(Dialogs& dialogs, int raceCode, const QString& yearFolder,
                        const QString& fancierFile, const QString& folder) {
    DamageNotice damage(dialogs);
    try {
        return writeExport(dialogs, damage, raceCode, yearFolder, fancierFile, folder);
    } catch (const Error& e) {
        // A race file that cannot be read: nothing is exported, and the message names it.
        dialogs.message(warning(NotExported + e.message()));
        return {};
    }
}

} // namespace vt
