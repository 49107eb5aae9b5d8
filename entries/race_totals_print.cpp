// "Imprimer les totaux par concours": what each listed fancier owes per chosen race.
#include "entries/recap_prints.h"

#include "common/damage.h"
#include "common/record_file.h"
#include "common/text.h"
#include "entries/recap_print_job.h"
#include "platform/damage_notice.h"

#include <algorithm>

namespace vt {

using namespace recap_print;

namespace {

// A heading centred in a column of `width` characters the way the totals per race centre
// it, cut so that a space always follows it.
QString centredHeading(const QString& text, int width) {
    const int n = std::max<int>(0, (width - int(text.size())) / 2);
    return Space(n) + text.left(width - 1 - n);
}

// What each listed fancier owes per chosen race, read before anything is drawn so that the
// columns take the widest amount. An amount of 0 or less prints blank and enters no total.
struct TotalsTable {
    struct Row {
        QString name; // as stored, 23 characters
        QList<long long> amounts;
        long long total = 0;
    };
    QStringList sites, levels; // the race headings
    QList<Row> rows;
    int races() const { return int(sites.size()); }
};

TotalsTable readRaceTotals(const Session& s, const QList<int>& fanciers, PrintProgress& progress) {
    TotalsTable t;
    const QList<RaceFiles> races = chosenRaceFiles(s);
    for (const RaceFiles& race : races) {
        t.sites << (race.hasBase ? upperCase(race.site()) : QString());
        t.levels << trim(race.levelName());
    }
    const RecordFileOf<FancierRecord> file(s.FancierFilePath);
    checkWholeRecords(file);
    const LoadedRecords names(file);
    for (int recordNo : fanciers) {
        progress.within(0); // before the first row: the windows stay painted
        const FancierRecord f = names.read<FancierRecord>(recordNo);
        TotalsTable::Row row{f.fancierName(), {}, 0};
        for (const RaceFiles& race : races) {
            row.amounts << checkedRaceAmount(f, race.code, file.path(), recordNo);
            row.total += row.amounts.last();
        }
        t.rows.append(row);
    }
    return t;
}

// The columns of the table on the page: a race column is 9 characters, or one more than
// its widest text (an amount or a heading of at most 9 characters) so that a space always
// comes before the next column; the totals column is 10, or one more than its widest
// amount. The races of each printed line: [first, last).
struct TotalsLayout {
    int w = 9, tw = 10;
    QList<std::pair<int, int>> spans;
};

QString amountCell(long long thousandths) {
    return thousandths > 0 ? milliText(thousandths) : QString();
}

TotalsLayout layOutTotals(PrintSurface& p, const TotalsTable& t, PrintProgress& progress) {
    const int n = t.races();
    QStringList columnTexts, rowTotals;
    QList<long long> sums(n, 0);
    for (const TotalsTable::Row& r : t.rows) {
        progress.within(0);
        for (int i = 0; i < n; ++i) {
            columnTexts << amountCell(r.amounts[i]);
            sums[i] += r.amounts[i];
        }
        if (n > 1)
            rowTotals << milliText(r.total);
    }
    long long grand = 0;
    for (long long sum : sums) {
        columnTexts << amountCell(sum);
        grand += sum;
    }
    for (const QString& h : t.sites + t.levels)
        columnTexts << h.left(9);
    TotalsLayout l;
    l.w = widest(columnTexts, 8) + 1;
    l.tw = widest(rowTotals + QStringList{milliText(grand)}, 9) + 1;

    // Eleven races take 133 columns: 9 points fit them on a landscape sheet. Wider
    // columns take a smaller size, down to 7 points; beyond, a row goes on below, from
    // the first race column.
    const int needed = 24 + n * l.w + l.tw;
    double size = 9;
    p.setFontSize(size);
    while (charactersPerLine(p) < needed && size > 7) {
        size -= 0.5;
        p.setFontSize(size);
    }
    const int perLine = std::clamp((charactersPerLine(p) - 24 - l.tw) / l.w, 1, std::max(n, 1));
    for (int first = 0; first < n || l.spans.isEmpty(); first += perLine)
        l.spans.append({first, std::min(n, first + perLine)});
    return l;
}

void printTotalsHeadings(PrintSurface& p, const TotalsTable& t, const TotalsLayout& l) {
    p.setCurrentY(0);
    for (int span = 0; span < l.spans.size(); ++span) {
        QString siteLine = Space(26), levelLine = Space(26);
        for (int i = l.spans[span].first; i < l.spans[span].second; ++i) {
            siteLine += centredHeading(t.sites[i], l.w).leftJustified(l.w, u' ');
            levelLine += centredHeading(t.levels[i], l.w).leftJustified(l.w, u' ');
        }
        if (span == l.spans.size() - 1)
            levelLine += R(l.tw - 2, QStringLiteral("TOTAUX"));
        p.printLine(siteLine);
        p.printLine(levelLine);
    }
}

// A row of amounts, one printed line per span, `lead` before the first span; the totals
// column after the last span unless `total` is null.
void printTotalsRow(PrintSurface& p, const TotalsLayout& l, const QString& lead,
                    const QList<long long>& amounts, const QString& total) {
    for (int span = 0; span < l.spans.size(); ++span) {
        QString line = span == 0 ? lead : Space(24);
        for (int i = l.spans[span].first; i < l.spans[span].second; ++i)
            line += amounts[i] > 0 ? R(l.w, milliText(amounts[i])) : Space(l.w);
        if (span == l.spans.size() - 1 && !total.isNull())
            line += R(l.tw, total);
        p.printLine(line);
    }
}

} // namespace

PrintOutcome printRaceTotals(Dialogs& dialogs, PrintSurface& p, const Session& s,
                             const QList<int>& fanciers, PrintProgress& progress) {
    return runJob(p, QStringLiteral("Totaux par concours"), [&](const auto& start) {
        DamageNotice damage(dialogs);
        const TotalsTable table = readRaceTotals(s, fanciers, progress);
        damage.tell();
        const int n = table.races();
        start(Orientation::Landscape);
        const TotalsLayout layout = layOutTotals(p, table, progress);
        printTotalsHeadings(p, table, layout);
        // A row a fancier; after a stop, the totals are those of the rows printed.
        QList<long long> sums(n, 0);
        bool stopped = false;
        for (qsizetype k = 0; k < table.rows.size() && !stopped; ++k) {
            const TotalsTable::Row& r = table.rows[k];
            stopped = !progress.next(int(k), int(table.rows.size()), trim(r.name));
            if (stopped)
                break;
            printTotalsRow(p, layout, u' ' + r.name, r.amounts,
                           n > 1 ? milliText(r.total) : QString());
            for (int i = 0; i < n; ++i)
                sums[i] += r.amounts[i];
        }
        long long grand = 0;
        for (long long sum : sums)
            grand += sum;
        p.printLine();
        p.setBold(true);
        printTotalsRow(p, layout, Space(24), sums, milliText(grand));
        const PrintOutcome where = endedBy(stopped, p.endDocument());
        p.setOrientation(Orientation::Portrait);
        return where;
    });
}

} // namespace vt
