// "Imprimer le détail par amateur et concours": the stakes of each listed fancier, race
// by race.
#include "entries/recap_prints.h"

#include "common/damage.h"
#include "common/record_file.h"
#include "common/text.h"
#include "entries/amount_owed.h"
#include "entries/race_grid.h"
#include "entries/recap_print_job.h"
#include "entries/stake_blocks.h"
#include "entries/stake_catalogue.h"
#include "platform/damage_notice.h"

namespace vt {

using namespace recap_print;

namespace {

enum class DetailColumn { Count, BetsTotal, SubTotal };

DetailColumn columnKind(const StakeTypeRecord& line) {
    const StakeKinds kinds = recordKinds(line);
    if (kinds.testFlag(StakeKind::GameTotal))
        return DetailColumn::BetsTotal;
    if (trim(line.stakeLabel()) == QLatin1String("S/total"))
        return DetailColumn::SubTotal;
    return DetailColumn::Count;
}

// One line of a race's detail: the name part (23 characters, or 23 spaces), the pigeons,
// then one text per stake column.
struct DetailLine {
    QString name;
    QString pigeons;
    QStringList columns;
};

// One race of the detail: its stake columns up to its S/total, the lines of the fanciers
// who entered pigeons, and the column totals.
struct RaceDetail {
    int last = 0; // the stake line of the last "S/total" (0: none)
    QList<DetailColumn> kinds;
    QList<long long> countTotals;
    QList<GridAmount> amountTotals;
    QList<DetailLine> rows;
};

// Each fancier's columns are his entry sheet's: the counts it shows and what it charges,
// so that his S/total is what he owes. The reading is the first half of the race's work.
RaceDetail readRaceDetail(const Session& s, const RaceFiles& race, const QList<int>& fanciers,
                          const LoadedRecords& names, PrintProgress& progress) {
    RaceDetail d;
    for (int j = 1; j <= race.lines.size(); ++j)
        if (trim(race.lines[j - 1].stakeLabel()) == QLatin1String("S/total"))
            d.last = j;
    for (int j = 1; j <= d.last; ++j)
        d.kinds.append(columnKind(race.lines[j - 1]));
    d.countTotals = QList<long long>(d.last + 1, 0);
    d.amountTotals = QList<GridAmount>(d.last + 1);
    const RecordFileOf<StakeAmountBlock> file(
        resolveFile(s.YearFolder, raceFileName(QStringLiteral("mise"), race.code)));
    checkWholeRecords(file);
    const LoadedRecords stakes(file);
    const RaceAmountsOwed owed(race.lines);
    const StakeBlockCheck check(race.lines);
    for (qsizetype k = 0; k < fanciers.size(); ++k) {
        progress.within(0.5 * double(k) / double(fanciers.size()));
        const StakeAmountBlock block =
            check.checked(stakes.read<StakeAmountBlock>(fanciers[k]), file.path(), fanciers[k]);
        if (!(block.pigeonsEntered() > 0))
            continue;
        const RaceGrid grid = owed.grid(block);
        DetailLine row{names.read<FancierRecord>(fanciers[k]).fancierName(),
                       QString::number(grid.pigeonsEntered()),
                       {}};
        d.countTotals[0] += grid.pigeonsEntered();
        GridAmount running;
        for (int j = 1; j <= d.last; ++j) {
            const GridRow& line = grid.row(j + 1);
            running += line.charge;
            if (d.kinds[j - 1] == DetailColumn::Count) {
                d.countTotals[j] += line.count;
                row.columns << QString::number(line.count);
            } else {
                d.amountTotals[j] += running;
                row.columns << M(running);
            }
        }
        d.rows.append(row);
    }
    return d;
}

// Where the lines of a race's page break: a count column is 4 characters and an amount
// column 9, or one more than the widest text of its kind on the page, so that a space
// always comes before it. After 25 stake columns, or before a column that would pass the
// printable width, the line goes on below, from column 24; every line of the page breaks
// at the same columns.
struct DetailLayout {
    const RaceDetail& d;
    int cw = 4, aw = 9;
    QList<bool> breakBefore;
    int width(int j) const { return d.kinds[j - 1] == DetailColumn::Count ? cw : aw; }
};

DetailLayout layOutDetail(const PrintSurface& p, const RaceDetail& d, const DetailLine& totals,
                          PrintProgress& progress) {
    DetailLayout l{d, 4, 9, QList<bool>(d.last + 1, false)};
    QStringList counts{totals.pigeons}, amounts;
    for (const DetailLine& line : d.rows + QList<DetailLine>{totals}) {
        progress.within(0.5);
        counts << line.pigeons;
        for (int j = 1; j <= d.last; ++j)
            (d.kinds[j - 1] == DetailColumn::Count ? counts : amounts) << line.columns[j - 1];
    }
    l.cw = widest(counts, 3) + 1;
    l.aw = widest(amounts, 8) + 1;
    const int perLine = charactersPerLine(p);
    for (int j = 1, counter = 0, x = 23 + l.cw; j <= d.last; ++j) {
        if (++counter > 25 || x + l.width(j) > perLine) {
            l.breakBefore[j] = true;
            counter = 0;
            x = 23;
        }
        x += l.width(j);
    }
    return l;
}

void printDetailLine(PrintSurface& p, const DetailLayout& l, const DetailLine& line) {
    p.print(line.name + R(l.cw, line.pigeons));
    for (int j = 1; j <= l.d.last; ++j) {
        if (l.breakBefore[j]) {
            p.endLine();
            p.print(Space(23));
        }
        p.print(R(l.width(j), line.columns[j - 1]));
    }
    p.endLine();
}

// A race's pages: its title, the head line, a line per fancier and the totals; the
// drawing is the second half of the race's work.
void printRaceDetail(PrintSurface& p, const RaceFiles& race, const RaceDetail& d,
                     PrintProgress& progress) {
    p.setFontSize(9);
    p.printLine();
    p.tab(26);
    p.printLine(upperCase(race.site()) + u' ' + race.categoryName() + u' ' + race.levelName() +
                QStringLiteral(" du ") + race.base.calendarDateLong());
    DetailLine totals{Space(23), QString::number(d.countTotals[0]), {}};
    DetailLine head{Space(23), QStringLiteral("Pig."), {}};
    for (int j = 1; j <= d.last; ++j) {
        const bool count = d.kinds[j - 1] == DetailColumn::Count;
        totals.columns << (count ? QString::number(d.countTotals[j]) : M(d.amountTotals[j]));
        head.columns << (count ? trim(race.lines[j - 1].stakeCode()).left(3)
                         : d.kinds[j - 1] == DetailColumn::BetsTotal ? QStringLiteral("Total ")
                                                                     : QStringLiteral("S/total"));
    }
    const DetailLayout layout = layOutDetail(p, d, totals, progress);
    printDetailLine(p, layout, head);
    // A row that ends with its sub-total leaves an empty line under it.
    const bool endsWithSubTotal = d.last > 0 && d.kinds[d.last - 1] == DetailColumn::SubTotal;
    for (qsizetype k = 0; k < d.rows.size(); ++k) {
        progress.within(0.5 + 0.5 * double(k) / double(d.rows.size()));
        printDetailLine(p, layout, d.rows[k]);
        if (endsWithSubTotal)
            p.endLine();
    }
    p.endLine();
    printDetailLine(p, layout, totals);
    p.newPage();
}

} // namespace

PrintOutcome printFancierDetail(Dialogs& dialogs, PrintSurface& p, const Session& s,
                                const QList<int>& fanciers, PrintProgress& progress) {
    return runJob(p, QStringLiteral("Détail par amateur"), [&](const auto& start) {
        DamageNotice damage(dialogs);
        const QList<RaceFiles> races = chosenRaceFiles(s);
        const RecordFileOf<FancierRecord> file(s.FancierFilePath);
        checkWholeRecords(file);
        const LoadedRecords names(file);
        damage.tell();
        start(Orientation::Landscape);
        p.setBold(true);
        p.setItalic(true);
        // Race after race, each read then drawn; a stop ends the document after the races
        // printed whole.
        bool stopped = false;
        for (qsizetype i = 0; i < races.size() && !stopped; ++i) {
            stopped = !progress.next(int(i), int(races.size()), upperCase(races[i].site()));
            if (stopped)
                break;
            // A damaged count is told before the race's page shows it as 0.
            const RaceDetail detail = readRaceDetail(s, races[i], fanciers, names, progress);
            damage.tell();
            printRaceDetail(p, races[i], detail, progress);
        }
        const PrintOutcome where = endedBy(stopped, p.endDocument());
        p.setOrientation(Orientation::Portrait);
        p.setItalic(false);
        return where;
    });
}

} // namespace vt
