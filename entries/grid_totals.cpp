#include "entries/grid_totals.h"

#include "common/numbers.h"

namespace vt {

namespace {

using Raw = GridAmount::Raw;

// unit (thousandths) x count, as an amount.
GridAmount lineAmount(long long unitMilli, long long count) {
    return GridAmount::fromRaw(static_cast<Raw>(unitMilli) * count * GridAmount::PerThousandth);
}

// Every row before TOTAL du jeu holds at most the pigeons entered, BELGE included.
void capToPigeonsEntered(GridState& g, long long N) {
    for (int k = 2; k <= g.rowCount() - 1; ++k) {
        GridRow& row = g.rows[k];
        if (row.is(StakeKind::GameTotal))
            break;
        if (row.count > N)
            row.setCount(N);
    }
}

// The edited row's own rule: the pool cascade from a pool, the cut of a series that is not
// read from its label.
void applyEditedRow(GridState& g, const GridEdit& edit) {
    const int r = edit.row;
    GridRow& row = g.rows[r];
    g.target = r;
    if (row.is(StakeKind::Poule))
        cascadePools(g, r, edit.typed);
    else if (row.kinds.series.group != 0 && !row.kinds.series.byLabel)
        row.setCount(cutSeries(row.count, row.kinds.series.group));
}

// The sections of the grid from its first stake line, each up to its end line, with the
// sums they run: S the stakes, F the fees, D the deductions, and the rest.
class TotalsPass {
public:
    enum Section { Stakes, Fees, Deductions, Rest, Done };

    // A fancier with no pigeons entered takes no part in the race: no line charges him
    // anything, whatever it holds, so every total and the sub-total he owes are 0, as the
    // recaps, the prints and the export (which leave him out) have it.
    TotalsPass(GridState& g, long long N) : g(g), N(N), inRace(N > 0) {}

    // Rows 2 to the one before the empty last row, until the grand total's line.
    void run() {
        const int last = g.rowCount() - 2;
        for (int k = 2; k <= last && section != Done; ++k) {
            GridRow& row = g.rows[k];
            // A Résultat line counts once for a fancier with pigeons entered, whatever was
            // typed or stored, as the recap counts it.
            if (row.is(StakeKind::ResultCode))
                row.setCount(N > 0 ? 1 : 0);
            take(row);
        }
        g.totals.fees = F;
    }

private:
    GridAmount charged(GridAmount a) const { return inRace ? a : GridAmount(); }

    void take(GridRow& row) {
        switch (section) {
        case Stakes: return stakeRow(row);
        case Fees: return feeRow(row);
        case Deductions: return deductionRow(row);
        case Rest: return restRow(row);
        case Done: return;
        }
    }

    void stakeRow(GridRow& row) {
        if (row.is(StakeKind::GameTotal)) {
            g.totals.stakes = S;
            row.setNombreText(S.text());
            section = Fees;
            return;
        }
        long long c = row.locked ? 0 : stakeLineRules(g, row, row.count, N);
        row.setCount(c);
        long long count = c;
        if (row.is(StakeKind::RiTwo) && c > 0) {
            row.setCount(RiTwoShownCount);
            count = 1;
        }
        row.charge = charged(lineAmount(row.unitMilli, count));
        S += row.charge;
    }

    void feeRow(GridRow& row) {
        if (row.is(StakeKind::SubTotal)) {
            const GridAmount sub = S + F;
            g.totals.subTotal = sub;
            g.tabLabel = g.caption + QStringLiteral(" = ") + sub.text();
            row.setNombreText(sub.text());
            section = Deductions;
            return;
        }
        if (row.is(StakeKind::Fees)) {
            row.setNombreText(g.rows[1].nombre);
            fees = &row;
        }
        if (row.is(StakeKind::Free)) {
            row.setValeur(fees ? fees->valeur : QString());
            row.charge = charged(GridAmount() - lineAmount(row.unitMilli, row.count));
        } else {
            row.charge = charged(lineAmount(row.unitMilli, row.count));
        }
        F += row.charge;
    }

    void deductionRow(GridRow& row) {
        if (row.is(StakeKind::DeductionTotal)) {
            g.totals.deductions = D;
            row.setNombreText(D.text());
            section = Rest;
            return;
        }
        if (row.is(StakeKind::RingsCode)) {
            const GridAmount a = lineAmount(row.unitMilli, N);
            row.setNombreText(rightAlign(a.twoDecimals(), 7));
            D += a;
        } else if (row.is(StakeKind::Deduction)) {
            // unit per cent of S: thousandths of a per cent x (S in thousandths) gives
            // 1e-8 units exactly.
            const GridAmount a =
                GridAmount::fromRaw(static_cast<Raw>(row.unitMilli) * S.thousandths());
            row.setNombreText(a.text());
            D += a;
        } else {
            D += charged(lineAmount(row.unitMilli, row.count));
        }
    }

    void restRow(GridRow& row) {
        if (row.is(StakeKind::GrandTotal)) {
            const GridAmount grand = S + F + rest - D;
            g.totals.grandTotal = grand;
            row.setNombreText(grand.text());
            section = Done;
            return;
        }
        rest += charged(lineAmount(row.unitMilli, row.count));
    }

    GridState& g;
    const long long N;
    const bool inRace;
    Section section = Stakes;
    GridAmount S, F, D, rest;
    const GridRow* fees = nullptr; // the FRAIS line, whose price free entries take
};

} // namespace

void computeGridTotals(GridState& g, std::optional<GridEdit> edit) {
    const long long N = g.pigeonsEntered();
    g.totals = GridTotals{};
    g.tabLabel = g.caption;
    for (GridRow& row : g.rows)
        row.charge = GridAmount();
    capToPigeonsEntered(g, N);
    if (edit)
        applyEditedRow(g, *edit);
    TotalsPass(g, N).run();
    if (edit)
        placeCursor(g);
}

} // namespace vt
