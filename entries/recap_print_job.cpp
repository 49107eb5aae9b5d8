/*
 * Helpers shared by the recap prints. They pick the listed fanciers from the recap lines, format
 * amounts and size columns, and read each chosen race's base record and stake lines into a
 * RaceFiles. Its category and level names are derived only when a base record exists. A job
 * stopped early is marked as Stopped unless it already failed.
 */
#include "entries/recap_print_job.h"

#include "common/damage.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/text.h"
#include "entries/recap_grid.h"
#include "entries/recap_prints.h"

#include <algorithm>
#include <cmath>

namespace vt {

QList<int> listedFanciers(const QStringList& recapLines) {
    QList<int> out;
    for (const QString& line : recapLines) {
        // A line that is blank from column 47 on lists no fancier; any other line adds the record
        // number that recapLineRecord finds in it.
        if (isBlank(line.mid(47)))
            continue;
        if (const auto n = recapLineRecord(line))
            out.append(*n);
    }
    return out;
}

namespace recap_print {

QString R(int width, const QString& t) { return rightAlign(t, width); }

QString M(GridAmount a) { return roundDecimalText(a.exactText(), 3); }
QString milliText(long long thousandths) { return M(GridAmount::fromThousandths(thousandths)); }

int widest(const QStringList& texts, int least) {
    int w = least;
    for (const QString& t : texts)
        w = std::max(w, int(t.size()));
    return w;
}

int charactersPerLine(const PrintSurface& p) {
    // The small margin keeps floating error from costing a character: a quotient of 109.9999999999
    // counts as 110.
    return static_cast<int>(std::floor(p.scaleWidth() / p.columnWidth() + 1e-9));
}

RaceFiles RaceFiles::read(const Session& s, int code) {
    RaceFiles r;
    r.code = code;
    const RecordFileOf<RaceBaseRecord> base(
        resolveFile(s.YearFolder, raceFileName(QStringLiteral("bases"), code)));
    // The name methods below test hasBase, so a race without a base record names no category or
    // level.
    r.hasBase = base.count() > 0;
    r.base = base.read(1);
    r.lines = readStakeLines(
        resolveFile(s.YearFolder, raceFileName(QStringLiteral("basejeu"), code)));
    return r;
}

QString RaceFiles::categoryName() const {
    bool ok = false;
    const int c = trim(base.categoryDigit()).toInt(&ok);
    return hasBase && ok && c >= 0 && c <= 3 ? CategoryNames[c] : QString();
}

QString RaceFiles::levelName() const {
    // The stored index is rounded to the nearest whole level, so 2.6 gives level 3.
    const double level = std::nearbyint(base.levelIndex());
    const QString name = hasBase && level >= 0 && level <= 3 ? LevelNames[int(level)] : QString();
    // The name is padded to 24 characters even when empty, so the headings built from it keep
    // their width.
    return name.leftJustified(24, u' ');
}

QString RaceFiles::site() const { return trim(base.siteName()); }

QList<RaceFiles> chosenRaceFiles(const Session& s) {
    QList<RaceFiles> out;
    for (int code : s.chosenRaces())
        out.append(RaceFiles::read(s, code));
    return out;
}

PrintOutcome endedBy(bool stopped, PrintOutcome outcome) {
    // A failure keeps its own status even after a stop.
    if (stopped && !outcome.failed())
        outcome.status = PrintOutcome::Status::Stopped;
    return outcome;
}

} // namespace recap_print

} // namespace vt
