/*
 * Collects and words the damage found while reading record files. note() sends each finding to the
 * innermost DamageScope on the current thread; these scopes form a per-thread chain linked through
 * m_outer. With no scope open, a finding is only counted in a process-wide counter. The checkers
 * test each read value against the bounds in damage.h, note each impossible field with its path
 * and 1-based record number, and return the record with that field set to 0. takeMessages later
 * groups a scope's findings into one French message for each file not yet told.
 */
#include "damage.h"

#include "record_file.h"
#include "text.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cmath>

namespace vt {

namespace {

// thread_local, so a scope receives only the findings of its own thread. Scopes are pushed by the
// constructor and popped by the destructor, so they must end in the reverse order of their
// opening.
thread_local DamageScope* innermost = nullptr;
// Atomic because it is shared by all threads, unlike innermost.
std::atomic<int> unheard{0};

// Formats thousandths with a decimal comma and three decimals: -1500 gives "-1,500" and 7 gives
// "0,007". The magnitude is taken in unsigned arithmetic as 0 minus the value, so negating the
// most negative long long cannot overflow.
QString amountText(long long thousandths) {
    const QString sign = thousandths < 0 ? QStringLiteral("-") : QString();
    const unsigned long long a = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                                 : static_cast<unsigned long long>(thousandths);
    return sign + QString::number(a / 1000) + u',' +
           QStringLiteral("%1").arg(a % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

DamageScope::DamageScope() : m_outer(innermost) { innermost = this; }

DamageScope::~DamageScope() { innermost = m_outer; }

void DamageScope::note(const DamageFinding& finding) {
    if (!innermost) {
        ++unheard;
        return;
    }
    // A finding equal in path, record and text to one already held is dropped, so reading the same
    // record again does not repeat it.
    if (!innermost->m_findings.contains(finding))
        innermost->m_findings.append(finding);
}

int DamageScope::unheardFindings() { return unheard; }

QStringList DamageScope::takeMessages() {
    QStringList out;
    QStringList files;
    // Skips files told by an earlier call. `files` keeps each path once, in the order it was first
    // met. A file once told is not named again, even when later findings concern it.
    for (const DamageFinding& f : m_findings)
        if (!m_told.contains(f.path) && !files.contains(f.path))
            files << f.path;
    for (const QString& path : files) {
        QStringList lines;
        for (const DamageFinding& f : m_findings)
            if (f.path == path)
                lines << QStringLiteral("enregistrement %1 : %2").arg(QString::number(f.recordNo), f.what);
        out << QStringLiteral("Le fichier %1 est endommagé :\n  %2\nCes valeurs sont lues comme 0 "
                              "(un enregistrement incomplet n'est pas lu) ; vérifiez ce fichier "
                              "ou remplacez-le par une sauvegarde.")
                   .arg(QDir::toNativeSeparators(path), firstTenAndCount(lines, QStringLiteral("\n  ")));
        // Marks the file as told, so a later call skips it.
        m_told << path;
    }
    return out;
}

QString damagedNumberText(double v) {
    if (std::isnan(v))
        return QStringLiteral("NaN (pas un nombre)");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("+infini") : QStringLiteral("-infini");
    // Nine significant digits in 'G' form, with the point turned into a French comma: 2.5 gives
    // "2,5" and 1e30 gives "1E+30".
    return QString::number(v, 'G', 9).replace(u'.', u',');
}

bool checkWholeRecords(const RecordFile& file) {
    // A missing file, or a folder in its place, is for the reader to report.
    const QFileInfo info(file.path());
    if (!info.isFile())
        return true;
    // The bytes past the last whole record. With records of 100 bytes and a file of 250, tail is
    // 50, and record 250/100+1 = 3 is noted as 50 bytes out of 100.
    const qint64 tail = info.size() % file.recordLength();
    if (tail == 0)
        return true;
    noteDamage(file.path(), int(info.size() / file.recordLength()) + 1,
               QStringLiteral("incomplet (%1 octets sur %2), coupé au milieu")
                   .arg(tail)
                   .arg(file.recordLength()));
    return false;
}

QString incompleteTailNotice(const RecordFile& file) {
    const QFileInfo info(file.path());
    // Same arithmetic as checkWholeRecords. A missing file counts as tail 0, so it gives an empty
    // text, and nothing is noted here.
    const qint64 tail = info.isFile() ? info.size() % file.recordLength() : 0;
    if (tail == 0)
        return QString();
    return QStringLiteral("Le fichier %1 est endommagé : son enregistrement %2 est incomplet "
                          "(%3 octets sur %4). Le programme le remplace par un enregistrement "
                          "vide (des mises à zéro) et complète le fichier.")
        .arg(QDir::toNativeSeparators(file.path()))
        .arg(info.size() / file.recordLength() + 1)
        .arg(tail)
        .arg(file.recordLength());
}

bool isPossibleStakePrice(double v) { return std::isfinite(v) && v >= 0 && v <= MaxStakePrice; }

bool isPossibleTypedCount(double v) { return std::isfinite(v) && v >= 0 && v <= MaxTypedCount; }

bool isPossibleCoordinate(double packed, bool latitude) {
    // Only the whole packed value's range is tested; minutes or seconds above 59 pass. Latitude
    // stops at 900000 (90°00'00") and longitude at 1800000.
    return std::isfinite(packed) && packed >= 0 && packed <= (latitude ? 900000 : 1800000);
}

QList<StakeTypeRecord> readStakeLines(const QString& path) {
    const RecordFileOf<StakeTypeRecord> file(path);
    // The result is not used: a cut tail is only noted, and the reading goes on.
    checkWholeRecords(file);
    QList<StakeTypeRecord> lines = file.readAll();
    for (int i = 0; i < lines.size(); ++i) {
        StakeTypeRecord& line = lines[i];
        const float price = line.unitValue();
        if (isPossibleStakePrice(price))
            continue;
        // Record numbers are 1-based (i + 1). The line is named by its trimmed label and code.
        noteDamage(file.path(), i + 1,
                   QStringLiteral("prix de la ligne « %1 » : %2")
                       .arg(trim(line.stakeLabel() + line.stakeCode()), damagedNumberText(price)));
        line.setUnitValue(0);
    }
    return lines;
}

int32_t checkedRaceAmount(const FancierRecord& record, int raceCode, const QString& path,
                          int recordNo) {
    // A race code outside the record's range returns 0 without a note, since no stored value was
    // read.
    if (raceCode < 0 || raceCode > FancierRecord::MaxRaceCode)
        return 0;
    const int32_t a = record.raceAmount(raceCode);
    // Both bounds are inclusive: exactly 1'000'000'000 thousandths is accepted, and one more is
    // noted.
    if (a >= 0 && a <= MaxAmountOwedThousandths)
        return a;
    noteDamage(path, recordNo,
               QStringLiteral("montant dû au concours %1 : %2").arg(raceCode).arg(amountText(a)));
    return 0;
}

RaceRecapRecord checkedRecap(RaceRecapRecord recap, const QString& path, int recordNo) {
    if (recap.fancierCount() < 0) {
        noteDamage(path, recordNo,
                   QStringLiteral("nombre d'amateurs : %1").arg(recap.fancierCount()));
        recap.setFancierCount(0);
    }
    // Index 0 is the pigeon count and 1 to 100 are line totals. Only negative totals are caught;
    // no upper bound is checked.
    for (int j = 0; j <= 100; ++j) {
        if (recap.total(j) >= 0)
            continue;
        noteDamage(path, recordNo,
                   (j == 0 ? QStringLiteral("nombre de pigeons")
                           : QStringLiteral("total de la ligne %1").arg(j)) +
                       QStringLiteral(" : %1").arg(recap.total(j)));
        recap.setTotal(j, 0);
    }
    return recap;
}

namespace {

// The three coordinates of a place (a release site, a calendar's race, a race's bases, a
// loft), each impossible one read as 0 and noted with the place's name.
template <class Place>
Place checkedPlace(Place place, const QString& path, int recordNo, const QString& name) {
    // `place` is captured by reference, so the member-pointer setter clears the field in the copy
    // that is returned.
    const auto check = [&](double v, bool latitude, const QString& field, auto set) {
        if (isPossibleCoordinate(v, latitude))
            return;
        noteDamage(path, recordNo,
                   QStringLiteral("%1 de « %2 » : %3").arg(field, name, damagedNumberText(v)));
        (place.*set)(0);
    };
    check(place.latitudeDms(), true, QStringLiteral("latitude"), &Place::setLatitudeDms);
    check(place.longitudeEastDms(), false, QStringLiteral("longitude est"),
          &Place::setLongitudeEastDms);
    check(place.longitudeWestDms(), false, QStringLiteral("longitude ouest"),
          &Place::setLongitudeWestDms);
    return place;
}

} // namespace

ReleaseSiteRecord checkedSite(ReleaseSiteRecord site, const QString& path, int recordNo) {
    return checkedPlace(site, path, recordNo, trim(site.siteName()));
}

CalendarRaceRecord checkedCalendarRace(CalendarRaceRecord race, const QString& path, int recordNo) {
    return checkedPlace(race, path, recordNo, trim(race.siteName()));
}

RaceBaseRecord checkedRaceBase(RaceBaseRecord base, const QString& path) {
    // A bases record is always noted against record 1.
    return checkedPlace(base, path, 1, trim(base.siteName()));
}

FancierRecord checkedLoft(FancierRecord fancier, const QString& path, int recordNo) {
    return checkedPlace(fancier, path, recordNo, trim(fancier.fancierName()));
}

FancierRecord readCarriedFancier(const QString& path, int recordNo) {
    const RecordFileOf<FancierRecord> file(path);
    FancierRecord fancier = file.read(recordNo);
    // Every race code is checked. checkedRaceAmount returns 0 for a bad amount, and 0 is itself
    // valid, so a difference from the stored value means only a damaged amount is reset.
    for (int code = 0; code <= FancierRecord::MaxRaceCode; ++code)
        if (checkedRaceAmount(fancier, code, file.path(), recordNo) != fancier.raceAmount(code))
            fancier.setRaceAmount(code, 0);
    return fancier;
}

QList<ReleaseSiteRecord> readCheckedSites(const QString& path) {
    const RecordFileOf<ReleaseSiteRecord> file(path);
    checkWholeRecords(file);
    const QList<ReleaseSiteRecord> sites = file.readAll();
    QList<ReleaseSiteRecord> out;
    out.reserve(sites.size());
    // Blank-named records are skipped, but the index still advances, so notes name each site's
    // real position in the file.
    for (int i = 0; i < sites.size(); ++i)
        if (!isBlank(sites[i].siteName()))
            out.append(checkedSite(sites[i], file.path(), i + 1));
    return out;
}

} // namespace vt
