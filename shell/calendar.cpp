/*
 * Turns a calendar file of fixed records into the text lines that the calendar editor and the race
 * chooser show, and writes an edited race back. readCalendar loads the records and notes each line
 * whose date cannot be read. editorLines and CalendarRaceLine build the editor's numbered lines,
 * with one free numbered line after the last record while there is room. raceChoiceLists orders
 * the placed races by their sort keys for the chooser, with undated ones at the end, and
 * raceFromSortKey gets the race number back from a key. storeCalendarRace checks an editor entry
 * against the local release sites before writing it, and printCalendar prints the lines two to a
 * row.
 */
#include "calendar.h"

#include "common/damage.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/sorting.h"
#include "common/text.h"

#include <algorithm>

namespace vt {

// Any index outside 0..3 counts as category 0, so CategoryNames and CategoryLetters are never
// indexed out of range.
int calendarCategory(const CalendarRaceRecord& record) {
    const int c = record.categoryIndex();
    return (c >= 0 && c <= 3) ? c : 0;
}

QDate calendarDate(const CalendarRaceRecord& record) { return parseShortDate(record.raceDate()); }

QList<CalendarRaceRecord> readCalendar(const QString& calendarPath) {
    const RecordFileOf<CalendarRaceRecord> file(calendarPath);
    checkWholeRecords(file);
    const QList<CalendarRaceRecord> records = file.readAll();
    // Only the first MaxCalendarRaces records are checked; any further records are still returned.
    for (int i = 0; i < records.size() && i < MaxCalendarRaces; ++i) {
        const CalendarRaceRecord& r = records[i];
        // A record is noted only when both its site and its date are filled and the date does not
        // parse; a blank site or a blank date marks an empty line, not damage.
        if (isBlank(r.siteName()) || isBlank(r.raceDate()) || calendarDate(r).isValid())
            continue;
        // The record number given is 1-based, matching the race number in the message.
        noteDamage(file.path(), i + 1,
                   QStringLiteral("date du concours %1 « %2 » : « %3 », qui n'est pas une date")
                       .arg(raceNumberText(i + 1), trim(r.siteName()), r.raceDate()));
    }
    return records;
}

// Adding 1000 and keeping three characters pads with zeros: race 7 gives "1007", then "007".
QString raceNumberText(int race) { return Right(QString::number(race + 1000), 3); }

QString CalendarRaceLine(int race, const CalendarRaceRecord& record) {
    const QString site = trim(record.siteName());
    // An empty line is the number plus 35 spaces, which isFreeCalendarLine trims back to the three
    // digits.
    if (site.isEmpty())
        return raceNumberText(race) + Space(35);
    const QDate date = calendarDate(record);
    const QString longDate =
        date.isValid() ? frenchDate(date, QStringLiteral("dd mmmm yyyy")) : QString();
    // Columns: three-digit number, a space, the site padded to 15, a space, the long date padded
    // to 18, then the category name; chdate::pickLine reads the date and site back from these
    // columns.
    return raceNumberText(race) + u' ' + padRight(site, 15) + u' ' + padRight(longDate, 18) +
           CategoryNames[calendarCategory(record)];
}

QString CalendarFreeLine(int race, bool trailingSpace) {
    return raceNumberText(race) + (trailingSpace ? QStringLiteral(" ") : QString());
}

// A line whose trimmed text is only the three-digit number holds no race, whether or not a
// trailing space follows it.
bool isFreeCalendarLine(const QString& line) { return trim(line).size() <= 3; }

// The first three characters are the race number: "007 ..." gives 7.
int calendarLineRace(const QString& line) { return static_cast<int>(val(Left(line, 3))); }

QStringList editorLines(const QList<CalendarRaceRecord>& records) {
    QStringList lines;
    const int n = std::min<int>(records.size(), MaxCalendarRaces);
    for (int i = 0; i < n; ++i)
        lines.append(CalendarRaceLine(i + 1, records[i]));
    // The free line numbered n + 1 is added only while the calendar is not full, so the editor
    // always has a line to fill until it is.
    if (n < MaxCalendarRaces)
        lines.append(CalendarFreeLine(n + 1, true));
    return lines;
}

// The key ends with the race as four digits (race 12 gives "0012"), which raceFromSortKey reads
// back; an undated race gets an empty day part.
QString RaceSortKey(int race, const CalendarRaceRecord& record) {
    const QDate date = calendarDate(record);
    const QString day = date.isValid() ? frenchDate(date, QStringLiteral("m/dd")) : QString();
    return day + u' ' + Right(QString::number(10000 + race), 4);
}

QString OfferedRaceLine(int race, const CalendarRaceRecord& record) {
    const QDate date = calendarDate(record);
    const QString shortDate =
        date.isValid() ? frenchDate(date, QStringLiteral("dd/mm/yy")) : QString();
    // The number keeps two digits: race 7 gives "107", then "07".
    return Right(QString::number(100 + race), 2) + u' ' + padRight(shortDate, 10) +
           record.siteName() + QStringLiteral("  ") + CategoryNames[calendarCategory(record)];
}

// Blank lines are skipped; dated races are inserted into keys by insertSorted, and undated ones
// are appended afterwards in calendar order.
RaceChoiceLists raceChoiceLists(const QList<CalendarRaceRecord>& records) {
    QStringList keys;
    QList<int> undated;
    const int n = std::min<int>(records.size(), MaxCalendarRaces);
    for (int i = 0; i < n; ++i) {
        if (isBlank(records[i].siteName()))
            continue;
        if (calendarDate(records[i]).isValid())
            insertSorted(keys, RaceSortKey(i + 1, records[i]));
        else
            undated.append(i + 1);
    }
    for (int race : undated)
        keys.append(RaceSortKey(race, records[race - 1]));
    RaceChoiceLists out;
    out.keys = keys;
    for (const QString& key : keys) {
        // offered is built from keys in the same order, so row i of one list matches row i of the
        // other.
        const int race = raceFromSortKey(key);
        out.offered.append(OfferedRaceLine(race, records[race - 1]));
    }
    return out;
}

int raceFromSortKey(const QString& key) { return static_cast<int>(val(Right(key, 4))); }

// Row m - 1 holds month m; chdate::chooseMonth relies on that when it turns a row into a month.
QStringList calendarMonthNames() {
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names.append(upperCase(frenchMonthName(m)));
    return names;
}

// A month outside 1..12, such as 0 when no month is chosen, gives 31 days; each line is a space
// and two digits, so day 5 reads " 05".
QStringList calendarDayLines(int month, int year) {
    int days = 31;
    if (month >= 1 && month <= 12)
        days = QDate(year, month, 1).daysInMonth();
    QStringList lines;
    for (int d = 1; d <= days; ++d)
        lines.append(u' ' + Right(QString::number(100 + d), 2));
    return lines;
}

CalendarRaceRecord storeCalendarRace(const QString& calendarPath, const QString& localSitesPath,
                                     const CalendarEntry& entry) {
    // The position is checked first, so an entry with no line picked gets the message about
    // picking a line.
    if (entry.position < 1 || entry.position > MaxCalendarRaces)
        throw Error(QStringLiteral("Choisissez une ligne du calendrier avant de mémoriser."));
    // A day the month lacks, such as 31 in April, yields an invalid QDate and the same refusal as
    // a missing month or day.
    const QDate date = (entry.month >= 1 && entry.month <= 12 && entry.day >= 1)
                           ? QDate(entry.year, entry.month, entry.day)
                           : QDate();
    if (entry.siteRecord < 1 || !date.isValid() || entry.category < 0 || entry.category > 3)
        throw Error(QStringLiteral(
            "Choisissez le lieu de lâcher, le mois et le jour avant de mémoriser."));
    const RecordFileOf<ReleaseSiteRecord> sites(localSitesPath);
    // The site list was read when the editor was filled; if record siteRecord no longer holds the
    // name that was picked, nothing is written.
    if (entry.siteRecord > sites.count() ||
        trim(sites.read(entry.siteRecord).siteName()) != trim(entry.siteText))
        throw Error(QStringLiteral(
            "La liste des lieux de lâcher a changé : fermez et rouvrez le calendrier."));
    // Impossible coordinates are named and copied into the calendar as 0.
    const ReleaseSiteRecord site = checkedSite(sites.read(entry.siteRecord), sites.path(), entry.siteRecord);

    RecordFileOf<CalendarRaceRecord> calendar(calendarPath);
    // The record is read first, so any fields not set below keep their stored values.
    CalendarRaceRecord record = calendar.read(entry.position);
    // Only 15 characters of the site fit; calendarSiteCutQuestion has already asked about longer
    // names.
    record.setSiteName(Left(site.siteName(), 15));
    // Written in the short dd/mm/yy form, which calendarDate parses back when the calendar is
    // read.
    record.setRaceDate(frenchDate(date, QStringLiteral("dd/mm/yy")));
    record.setLatitudeDms(site.latitudeDms());
    record.setLongitudeEastDms(site.longitudeEastDms());
    record.setLongitudeWestDms(site.longitudeWestDms());
    record.setCategoryIndex(static_cast<int16_t>(entry.category));
    record.setCategoryLetter(CategoryLetters[entry.category]);
    calendar.write(entry.position, record);
    // The written record is returned, so the caller can rebuild its line without reading the file
    // again.
    return record;
}

QString calendarSiteCutQuestion(const CalendarEntry& entry) {
    const QString name = trim(entry.siteText);
    // No question is asked unless site, day and month are all chosen, so an incomplete entry
    // reaches storeCalendarRace's own refusal instead.
    if (entry.siteRecord < 1 || entry.day < 1 || entry.month < 1 || name.size() <= 15)
        return QString();
    return QStringLiteral("Le calendrier garde 15 caractères du nom du lieu de lâcher :\n"
                          "« %1 » y sera « %2 ».\nMémoriser le concours ?")
        .arg(name, trim(Left(name, 15)));
}

PrintOutcome printCalendar(PrintSurface& surface, const QString& caption,
                           const QStringList& lines) {
    // An empty list prints nothing and returns a default outcome.
    if (lines.isEmpty())
        return {};
    surface.beginDocument(QStringLiteral("Calendrier"));
    // Two race lines side by side need about 237 mm at 11 points: landscape holds them.
    surface.setOrientation(Orientation::Landscape);
    surface.setFontName(QStringLiteral("COURIER New"));
    surface.setFontSize(11);
    surface.setBold(true);
    surface.printLine(caption);
    surface.printLine();
    int count = 0;
    for (const QString& line : lines) {
        // Free lines are skipped, so only races count towards the pairs.
        if (isFreeCalendarLine(line))
            continue;
        ++count;
        surface.print(line);
        surface.nextZone();
        // The line is ended after every second race; an odd last race ends the document with its
        // row still open.
        if (count % 2 == 0)
            surface.endLine();
    }
    return surface.endDocument();
}

} // namespace vt

namespace vt {
// Replaces line index with the stored text and returns the index of the line to go to next, or -1
// at the end or for an index out of range.
int applyStoredLine(QStringList& lines, int index, const QString& storedLine) {
    if (index < 0 || index >= lines.size())
        return -1;
    lines[index] = storedLine;
    // Storing into the last line opens a new free line while there is room: with five lines,
    // storing at index 4 appends "006".
    if (index == lines.size() - 1 && lines.size() < MaxCalendarRaces)
        lines.append(CalendarFreeLine(static_cast<int>(lines.size()) + 1, false));
    return index + 1 < lines.size() ? index + 1 : -1;
}
} // namespace vt

namespace vt {
QString ChosenRaceLine(int levelIndex, const CalendarRaceRecord& record, int raceCode) {
    // The mask keeps the level index within 0..3; site and date are appended as stored, with no
    // trimming.
    return padRight(LevelNames[levelIndex & 3], 50) + record.siteName() + record.raceDate() +
           u' ' + raceExtension(raceCode);
}
} // namespace vt

namespace vt {
// Returns the first row whose name, cut to 15 characters and trimmed, equals the line's site,
// because the calendar stores only 15 characters; an empty site matches nothing.
int matchSiteLine(const QStringList& siteNames, const QString& lineSite) {
    const QString wanted = trim(lineSite);
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < siteNames.size(); ++i)
        if (trim(Left(siteNames[i], 15)) == wanted)
            return i;
    return -1;
}
} // namespace vt
