/*
 * Prepares the entry sheet's data without any widget. openEntrySheet reads the season record, or
 * for a new fancier claims a record and blanks it, and repairs its club number. The club list is
 * built and parsed through one four-character number field. The distance line joins the typed loft
 * coordinates with a site from raceSite.
 */
#include "entries/entry_sheet.h"

#include "common/damage.h"
#include "common/errors.h"
#include "common/fancier_slots.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "fanciers/geodesy.h"

namespace vt {

EntrySheetOpening openEntrySheet(int requestedRecordNo) {
    EntrySheetOpening o;
    const Session& s = session();
    // Collects each path written before a failure, so the error message can say which files were
    // already changed.
    WrittenFiles written;
    try {
        RecordFileOf<FancierRecord> season(s.FancierFilePath);
        int n = requestedRecordNo;
        if (n < 1) {
            o.claim = claimFancierRecord(s.FancierFilePath, s.MasterFancierPath);
            n = o.claim.recordNo();
            FancierRecord blank = blankFancierRecord();
            blank.setClubNumber(QStringLiteral("1"));
            season.write(n, blank);
            written.add(season.path());
            // Shares the written list, so a failure here also reports the record already blanked.
            clearStaleStakes(n, s.YearFolder, &written);
        }
        o.recordNo = n;
        FancierRecord rec = checkedLoft(season.read(n), season.path(), n);
        const double club = val(rec.clubNumber());
        o.clubNo = static_cast<int>(club);
        // The last test catches a fractional number: "2.5" gives club 2.5 but clubNo 2, so the
        // record is reset to club 1.
        if (club < 1 || club > s.ClubCount || club != o.clubNo) {
            o.clubNo = 1;
            rec.setClubNumber(QStringLiteral("1"));
            season.write(n, rec);
        }
        o.record = rec;
        o.boxes = entryBoxesOf(fancierFormOf(rec));
    } catch (const Error& e) {
        o.error = e.message() + written.note();
    }
    return o;
}

void storeClubNumber(int recordNo, int clubNo) {
    RecordFileOf<FancierRecord> season(session().FancierFilePath);
    FancierRecord rec = season.read(recordNo);
    rec.setClubNumber(numberText(clubNo));
    season.write(recordNo, rec);
}

QStringList clubChoiceLines() {
    const Session& s = session();
    QStringList out;
    for (int i = 1; i <= s.ClubCount; ++i)
        out << Right(Space(4) + QString::number(i), 4) + QStringLiteral(" ") +
                   trim(s.ClubNames.value(i));
    return out;
}

// Reads the number back from the line's first four characters, where clubChoiceLines right-aligned
// it: "  12 NAME" gives 12.
int clubNoOfChoiceLine(const QString& line) { return static_cast<int>(val(Left(line, 4))); }

QString coordinateText(const QString& box) { return QString(box).replace(u',', u'.'); }

std::optional<PackedPoint> raceSite(int raceCode) {
    try {
        RecordFileOf<RaceBaseRecord> base(
            resolveFile(session().YearFolder, raceFileName(QStringLiteral("bases"), raceCode)));
        // An empty bases file has no record 1 to read, so there is no site.
        if (base.count() < 1)
            return std::nullopt;
        const RaceBaseRecord r = checkedRaceBase(base.read(1), base.path());
        return PackedPoint{r.latitudeDms(), r.longitudeEastDms(), r.longitudeWestDms()};
    } catch (const Error&) {
        // Any file error gives no site, so the sheet shows no distance instead of failing to open.
        return std::nullopt;
    }
}

QString loftDistanceLine(const QString& latitude, const QString& east, const QString& west,
                         const std::optional<PackedPoint>& site) {
    const TypedNumber lat = parseTyped(latitude), e = parseTyped(east), w = parseTyped(west);
    // A site with no latitude (none stored, or a damaged one read as 0) gives no distance,
    // as a loft with none does.
    if (lat.isInvalid() || e.isInvalid() || w.isInvalid() || lat.value <= 0 || !site ||
        !(site->latitude > 0))
        return {};
    const std::optional<std::int32_t> metres = ComputeSiteDistance(
        *site, DmsToDecimalDegrees(lat.value), loftLongitude(e.value, w.value));
    // When no distance is computed, the line stays empty, as it does for a missing site.
    if (!metres)
        return {};
    return QStringLiteral(" Distance = ") + strNumber(static_cast<long long>(*metres));
}

} // namespace vt
