// "Editer les récapitulatifs": the club's recapitulation sheet of every chosen race.
#include "entries/recap_prints.h"

#include "common/damage.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/text.h"
#include "entries/grid_amount.h"
#include "entries/grid_rules.h"
#include "entries/recap_print_job.h"
#include "entries/recap_store.h"
#include "entries/stake_catalogue.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <cmath>

namespace vt {

using namespace recap_print;

namespace {

constexpr int RedColor = 255;

// A unit value as the entry sheet charges it: the value of its unit text, in thousandths.
long long unitMilli(const StakeTypeRecord& line) {
    return valeurThousandths(unitText(line.unitValue())).value_or(0);
}

GridAmount times(long long count, long long unitThousandths) {
    return GridAmount::fromRaw(GridAmount::Raw(count) * unitThousandths * GridAmount::PerThousandth);
}

// A line of a recap sheet, kept as its fields until the sheet's columns are sized.
struct SheetLine {
    enum Kind {
        Body,      // label part (13), unit, quantity, amount
        Total,     // caption (26, ending "= "), amount under the amount column
        Deduction, // "Réglage ... sur ", the game total, " =", the deduction
    } kind = Body;
    QString label;
    QString unit, quantity, amount;
    bool red = false;
    bool startsRightColumn = false;
};

struct RecapSheet {
    QString heading;
    int fanciers = 0, pigeons = 0;
    QList<SheetLine> body;
};

// The telephone costs of one line: a decimal comma or point; empty or cancelled is 0.
long long askTelephoneAmount(Dialogs& dialogs) {
    for (;;) {
        const QString answer =
            dialogs.input({QString(), QStringLiteral("MONTANT des FRAIS de Téléphone"), QString()});
        if (const auto v = valeurThousandths(answer))
            return *v;
        dialogs.inform(QStringLiteral("Le montant « %1 » n'est pas accepté : tapez un nombre "
                                      "d'au plus trois décimales, par exemple 12,50.")
                           .arg(trim(answer)),
                       QStringLiteral("MONTANT des FRAIS de Téléphone"), MsgIcon::Exclamation);
    }
}

// The lines of one race's recap sheet, section after section as the race's lines hold
// them (RecapSheetSections), with the running totals: G the game, F the fees, D the
// deductions, C the further charges.
class RecapSheetBuilder {
public:
    RecapSheetBuilder(Dialogs& dialogs, const RaceFiles& race, const RaceRecapRecord& recap)
        : m_dialogs(dialogs), m_race(race), m_recap(recap), m_sections(race.lines) {}

    RecapSheet build() {
        m_sheet.heading = heading();
        m_sheet.fanciers = m_recap.fancierCount();
        m_sheet.pigeons = m_recap.total(0);
        const int n = static_cast<int>(m_race.lines.size());
        const int ends[] = {m_sections.gameTotal, m_sections.subTotal, m_sections.deductionTotal,
                            m_sections.grandTotal};
        int k = 1;
        for (int section = 0; section < 4; ++section) {
            const int end = ends[section] ? ends[section] : n + 1;
            for (; k < end; ++k)
                line(section, k);
            if (ends[section] == 0)
                break;
            sectionTotal(section);
            ++k;
        }
        return m_sheet;
    }

private:
    QString heading() const {
        QString site = m_race.base.siteName(), date = m_race.base.calendarDateLong();
        while (site.endsWith(u' '))
            site.chop(1);
        while (date.endsWith(u' '))
            date.chop(1);
        return site + u' ' + m_race.categoryName() + u' ' + m_race.levelName() +
               QStringLiteral(" du ") + date;
    }
    // The recap holds lines 1 to 100; a line beyond counts 0.
    int count(int k) const { return k <= StakeAmountBlock::MaxLine ? int(m_recap.total(k)) : 0; }

    void add(SheetLine l) {
        l.red = m_red;
        l.startsRightColumn = m_pendingRight;
        m_sheet.body.append(l);
        m_pendingRight = false;
    }
    void bodyLine(int k, long long unit, const QString& quantity, GridAmount amount) {
        add({SheetLine::Body, m_race.lines[k - 1].stakeLabel() + Space(5), milliText(unit),
             quantity, M(amount)});
    }
    // A line of a charged count: unit x count added to `sum` (taken off on free entries).
    void countedLine(int k, long long unit, int q, GridAmount& sum, bool takenOff = false) {
        const GridAmount amount = times(q, unit);
        sum = takenOff ? sum - amount : sum + amount;
        bodyLine(k, unit, QString::number(q), amount);
    }

    void line(int section, int k) {
        switch (section) {
        case 0: return betLine(k);
        case 1: return feeLine(k);
        case 2: return deductionLine(k);
        default: return countedLine(k, unitMilli(m_race.lines[k - 1]), count(k), m_C);
        }
    }
    // The end line of a section: its total under the amount column; the deductions end
    // the lines in red.
    void sectionTotal(int section) {
        if (section == 0 && m_race.lines.size() > 35 && m_sections.gameTotal > 33 && !m_right)
            m_right = m_pendingRight = true;
        static const char* const captions[] = {
            "           TOTAL DU JEU = ", "             SOUS TOTAL = ",
            "        TOTAL A DEDUIRE = ", "          TOTAL GENERAL = "};
        const GridAmount amounts[] = {m_G, m_G + m_F, m_D, m_G + m_F + m_C - m_D};
        add({SheetLine::Total, QString::fromUtf8(captions[section]), {}, {}, M(amounts[section])});
        m_red = section == 1; // the deductions follow the sub-total, in red
    }

    // A bet line; a long sheet goes on in a right-hand column from line 34. A "Ri.2" line
    // holds 2 for each entry and charges it once: it shows its number of entries, so that
    // unit x entries is the amount.
    void betLine(int k) {
        if (k > 33 && m_race.lines.size() > 35 && !m_right)
            m_right = m_pendingRight = true;
        const StakeTypeRecord& line = m_race.lines[k - 1];
        const StakeKinds kinds = recordKinds(line);
        const long long unit = unitMilli(line);
        const int q = kinds.testFlag(StakeKind::RiTwo) ? count(k) / int(RiTwoShownCount) : count(k);
        const GridAmount amount = times(q, unit);
        m_G += amount;
        const QString code = kinds.testFlag(StakeKind::Poule) && !kinds.testFlag(StakeKind::PouleAs)
                                 ? Space(5)
                                 : line.stakeCode();
        add({SheetLine::Body, line.stakeLabel() + code, milliText(unit), QString::number(q),
             M(amount)});
    }
    // A fee line; free entries are valued at the fee price and taken off.
    void feeLine(int k) {
        const StakeTypeRecord& line = m_race.lines[k - 1];
        const StakeKinds kinds = recordKinds(line);
        long long unit = unitMilli(line);
        if (kinds.testFlag(StakeKind::Fees))
            m_feeUnit = unit;
        if (kinds.testFlag(StakeKind::Free))
            unit = m_feeUnit;
        countedLine(k, unit, count(k), m_F, kinds.testFlag(StakeKind::Free));
    }
    // A deduction: a percentage of the game total, the telephone costs asked, the rings
    // per pigeon entered, or a count.
    void deductionLine(int k) {
        const StakeTypeRecord& line = m_race.lines[k - 1];
        const StakeKinds kinds = recordKinds(line);
        const long long unit = unitMilli(line);
        if (kinds.testFlag(StakeKind::Deduction)) {
            const GridAmount deduction = GridAmount::fromRaw(GridAmount::Raw(m_G.thousandths()) * unit);
            m_D += deduction;
            add({SheetLine::Deduction,
                 QStringLiteral("Réglage ") + strNumber(static_cast<long long>(unit / 1000)) +
                     QStringLiteral(" %") + QStringLiteral(" sur "),
                 {}, M(m_G), M(deduction)});
        } else if (kinds.testFlag(StakeKind::Telephone)) {
            const long long amount = askTelephoneAmount(m_dialogs);
            const GridAmount a = GridAmount::fromRaw(GridAmount::Raw(unit) * amount * 100);
            m_D += a;
            bodyLine(k, unit, milliText(amount), a);
        } else {
            countedLine(k, unit, kinds.testFlag(StakeKind::Rings) ? int(m_recap.total(0)) : count(k),
                        m_D);
        }
    }

    Dialogs& m_dialogs;
    const RaceFiles& m_race;
    const RaceRecapRecord& m_recap;
    const RecapSheetSections m_sections;
    RecapSheet m_sheet;
    GridAmount m_G, m_F, m_D, m_C;
    long long m_feeUnit = 0;
    bool m_right = false, m_pendingRight = false, m_red = false;
};

RecapSheet buildRecapSheet(Dialogs& dialogs, const RaceFiles& race, const RaceRecapRecord& recap) {
    return RecapSheetBuilder(dialogs, race, recap).build();
}

// The lines of a sheet as texts, the fields of each kept apart: every column is as wide as
// its widest field plus the space before it (the unit and the quantity 6 at least, the
// amount 9), and the totals' amounts stand under the amount column.
QList<QStringList> sheetTexts(const QList<SheetLine>& body) {
    QStringList units, quantities, amounts, totals, bases, deductions;
    for (const SheetLine& l : body) {
        switch (l.kind) {
        case SheetLine::Body:
            units << l.unit;
            quantities << l.quantity;
            amounts << l.amount;
            break;
        case SheetLine::Total:
            totals << l.amount;
            break;
        case SheetLine::Deduction:
            bases << l.quantity;
            deductions << l.amount;
            break;
        }
    }
    const int uw = widest(units, 5) + 1, qw = widest(quantities, 5) + 1;
    int aw = widest(amounts, 8) + 1;
    aw += std::max(0, widest(totals) - (13 + uw + qw + aw - 26));
    const int tw = 13 + uw + qw + aw - 26;
    const int bw = widest(bases, 8), dw = widest(deductions, 6) + 1;
    QList<QStringList> out;
    for (const SheetLine& l : body) {
        switch (l.kind) {
        case SheetLine::Body:
            out.append({l.label, R(uw, l.unit), R(qw, l.quantity), R(aw, l.amount)});
            break;
        case SheetLine::Total:
            out.append({l.label, R(tw, l.amount)});
            break;
        case SheetLine::Deduction:
            out.append({l.label + R(bw, l.quantity) + QStringLiteral(" ="), R(dw, l.amount)});
            break;
        }
    }
    return out;
}

// A line of fields in at most `room` characters: the fields that do not fit go on below,
// right-aligned to the end of the room.
QStringList fitLine(const QStringList& fields, int room) {
    QStringList lines{QString()};
    for (const QString& f : fields) {
        if (!lines.last().isEmpty() && lines.last().size() + f.size() > room)
            lines.append(QString());
        lines.last() += f;
    }
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i] = R(room, trim(lines[i]));
    return lines;
}

void drawRecapSheet(PrintSurface& p, const QString& club, const RecapSheet& sheet) {
    p.setFontSize(13);
    p.nextZone();
    p.printLine(QStringLiteral("SOCIETE de ") + club);
    p.printLine();
    p.printLine(sheet.heading);
    p.printLine();
    p.printLine(QStringLiteral("Nombre d'Amateurs   ") + R(6, QString::number(sheet.fanciers)));
    p.printLine(QStringLiteral("Nombre de Pigeons   ") + R(6, QString::number(sheet.pigeons)));
    p.printLine();

    // The right-hand column of a long sheet starts at half the width, or further right
    // when the left one is wider, or further left when its own lines need the room; lines
    // that still do not fit go on below.
    const QList<QStringList> texts = sheetTexts(sheet.body);
    qsizetype split = sheet.body.size();
    for (qsizetype i = 0; i < sheet.body.size(); ++i)
        if (sheet.body[i].startsRightColumn) {
            split = i;
            break;
        }
    auto widthOf = [&](qsizetype from, qsizetype to) {
        int w = 0;
        for (qsizetype i = from; i < to; ++i)
            w = std::max(w, int(texts[i].join(QString()).size()));
        return w;
    };
    const double cw = p.columnWidth();
    const int perLine = charactersPerLine(p);
    double rightX = p.scaleWidth() / 2;
    int leftRoom = perLine, rightRoom = 0;
    if (split < sheet.body.size()) {
        const int leftWidth = widthOf(0, split), rightWidth = widthOf(split, sheet.body.size());
        const double fromLeft = (leftWidth + 1) * cw, fromRight = p.scaleWidth() - rightWidth * cw;
        if (fromLeft <= fromRight)
            rightX = std::clamp(rightX, fromLeft, fromRight);
        else // the left column stays whole; the long lines of the right one go on below
            rightX = std::max(rightX, std::min(fromLeft, p.scaleWidth() - 26 * cw));
        leftRoom = std::max(1, int(std::floor(rightX / cw + 1e-9)) - 1);
        rightRoom = std::max(1, int(std::floor((p.scaleWidth() - rightX) / cw + 1e-9)));
    }

    const double y0 = p.currentY();
    double x = 0;
    int room = leftRoom;
    for (qsizetype i = 0; i < sheet.body.size(); ++i) {
        const SheetLine& line = sheet.body[i];
        if (line.startsRightColumn) {
            x = rightX;
            room = rightRoom;
            p.setCurrentY(y0);
        }
        p.setForeColor(line.red ? RedColor : 0);
        for (const QString& text : fitLine(texts[i], room)) {
            p.setCurrentX(x);
            p.printLine(text);
        }
    }
    p.setForeColor(0);
    p.newPage();
}

} // namespace

PrintOutcome printClubRecaps(Dialogs& dialogs, PrintSurface& p, const Session& s,
                             const PrintStatus& status, PrintProgress& progress) {
    if (status)
        status(QStringLiteral("Patientez impression en cours"));
    const QString name = QStringLiteral("Récapitulatifs");
    const PrintOutcome result = runJob(p, name, [&](const auto& start) {
        DamageNotice damage(dialogs);
        // Every sheet is built, and every question asked, before anything is printed.
        QList<RecapSheet> sheets;
        QStringList neverStored;
        for (const RaceFiles& race : chosenRaceFiles(s)) {
            const RecordFileOf<RaceRecapRecord> recap(
                resolveFile(s.YearFolder, raceFileName(QStringLiteral("recap"), race.code)));
            if (!recap.exists())
                neverStored << QStringLiteral("Récapitulatif non mémorisé : %1 (%2)")
                                   .arg(race.site(), raceExtension(race.code).mid(1));
            sheets.append(
                buildRecapSheet(dialogs, race, checkedRecap(recap.read(1), recap.path(), 1)));
        }
        if (!neverStored.isEmpty())
            dialogs.inform(neverStored.join(u'\n'), name, MsgIcon::Exclamation);
        damage.tell();
        start(Orientation::Portrait);
        p.setBold(true);
        p.setItalic(true);
        bool stopped = false;
        for (qsizetype i = 0; i < sheets.size() && !stopped; ++i) {
            stopped = !progress.next(int(i), int(sheets.size()), sheets[i].heading.simplified());
            if (!stopped)
                drawRecapSheet(p, s.ClubNames.value(1), sheets[i]);
        }
        const PrintOutcome where = endedBy(stopped, p.endDocument());
        p.setItalic(false);
        return where;
    });
    if (status)
        status(QString());
    return result;
}

} // namespace vt
