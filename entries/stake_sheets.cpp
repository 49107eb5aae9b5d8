/*
 * Maps sheet slots to file names, keeps the sheet names file normalised, and converts stake sheets
 * between stored records and grid rows. On reading, readSheet supplies records and sheetRow turns
 * each into a row of texts. On writing, buildSheetRecords checks the rows and builds the records,
 * stopping at the first refused cell. enterValue reshapes a line once its unit value is typed. The
 * prompts and help text are plain strings for the editor's dialogs.
 */
#include "entries/stake_sheets.h"

#include "common/damage.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/text.h"
#include "entries/stake_catalogue.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

// Slot 0, and any negative slot, is the accounts file; slot 3 gives "gr3.jeu".
QString sheetFileName(int slot) {
    return slot <= 0 ? QStringLiteral("cptenl.jeu") : QStringLiteral("gr%1.jeu").arg(slot);
}

QString sheetFilePath(const QString& dataFolder, int slot) {
    return resolveFile(dataFolder, sheetFileName(slot));
}

// The folder part is cut after the last backslash unless the name ends with one. A four-character
// extension is dropped only when something comes before its dot, so ".JEU" alone stays as it is.
QString normaliseSheetName(const QString& stored) {
    QString name = upperCase(trim(stored));
    if (!name.isEmpty() && !name.endsWith(u'\\')) {
        // Look backwards from the character before the last for a folder separator.
        const qsizetype cut = name.lastIndexOf(u'\\', name.size() - 2);
        if (cut >= 0)
            name = name.mid(cut + 1);
    }
    if (name.size() > 4 && name.at(name.size() - 4) == u'.')
        name.chop(4);
    return name;
}

// A missing names file gives an empty list and creates nothing. Names come back in record order,
// so index i is slot i.
QStringList loadSheetNames(const QString& namesPath) {
    RecordFileOf<SheetNameRecord> file(namesPath);
    QStringList names;
    if (!file.exists())
        return names;
    QList<SheetNameRecord> records = file.readAll();
    bool changed = false;
    for (SheetNameRecord& r : records) {
        const QString name = normaliseSheetName(r.sheetName());
        SheetNameRecord normalised = r;
        normalised.setSheetName(name);
        // Whole records are compared, so a record counts as changed only when normalising altered
        // its name. Rewriting happens once, after the loop, and only if some record changed.
        if (!(normalised == r)) {
            r = normalised;
            changed = true;
        }
        names << name;
    }
    if (changed)
        file.rewrite(records);
    return names;
}

// The first blank name is reused: {"A", "", "B"} gives 1. With no gap, the slot after the last is
// used: {"A"} gives 1 as well.
int findFreeSlot(const QStringList& names) {
    for (int slot = 0; slot < names.size(); ++slot)
        if (isBlank(names[slot]))
            return slot;
    return static_cast<int>(names.size());
}

// Slots count from 0 and records from 1, so slot 0 is written as record 1.
void storeSheetName(const QString& namesPath, int slot, const QString& name) {
    SheetNameRecord r;
    r.setSheetName(name); // checks the text before anything is written
    RecordFileOf<SheetNameRecord>(namesPath).write(slot + 1, r);
}

// create() runs before readAll, so opening a sheet goes through the file's creation step first.
QList<StakeTypeRecord> readSheet(const QString& sheetPath) {
    RecordFileOf<StakeTypeRecord> file(sheetPath);
    file.create();
    return file.readAll();
}

bool SheetRow::isBlank() const { return vt::isBlank(text); }

// A count of 3 at 2.5 each formats 7.5.
QString sheetAmountText(double count, double unitValue) { return format2(count * unitValue); }

// The amount is computed here in float precision from the stored count and unit value.
SheetRow sheetRow(const StakeTypeRecord& r) {
    SheetRow row;
    row.text = loadedLineText(r);
    row.value = unitText(r.unitValue());
    row.count = numberText(static_cast<long long>(r.count()));
    row.amount = format2(static_cast<float>(r.count()) * r.unitValue());
    return row;
}

namespace {

// Only the count cells pass "Le nombre"; value cells use the default.
QString notANumber(int gridRow, const QString& text, const char* what = "La valeur") {
    return QStringLiteral("%1 de la ligne %2 n'est pas un nombre : « %3 »")
        .arg(QString::fromUtf8(what))
        .arg(gridRow)
        .arg(trim(text));
}

} // namespace

// Blank rows are skipped but still numbered, so a refusal names the row the user sees. Any refusal
// clears the records gathered so far. It reports column 1 for text and value faults and column 2
// for count faults.
SheetRecords buildSheetRecords(const QList<SheetRow>& rows) {
    SheetRecords out;
    auto refuse = [&out](int gridRow, int column, const QString& message) {
        out.records.clear();
        out.refusedRow = gridRow;
        out.refusedColumn = column;
        out.refusal = message;
        return out;
    };
    for (int i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        const int gridRow = i + 1;
        if (row.isBlank())
            continue;
        // The check runs before each new non-blank line is added. Exactly MaxSheetLines lines
        // pass, and the next non-blank row is refused.
        if (out.records.size() == MaxSheetLines)
            return refuse(gridRow, 1,
                          QStringLiteral("Une feuille de jeu ne peut pas avoir plus de %1 lignes.")
                              .arg(MaxSheetLines));
        const QString bad = firstRefusedCharacter(row.text);
        if (!bad.isEmpty())
            return refuse(gridRow, 1,
                          QStringLiteral("Le texte de la ligne %1 contient un caractère que le "
                                         "programme ne peut pas enregistrer : « %2 »")
                              .arg(gridRow)
                              .arg(bad));
        // A line keeps its first 8 characters as label and its last 5 as code: a longer
        // text would lose the characters between them.
        if (row.text.size() > 14 || (row.text.size() == 14 && row.text.at(8) != u' '))
            return refuse(gridRow, 1,
                          QStringLiteral("Le texte de la ligne %1 est trop long : 8 caractères "
                                         "de libellé, un espace et 5 de code au plus (« %2 »)")
                              .arg(gridRow)
                              .arg(row.text));
        const std::optional<double> value = localeNumber(row.value);
        if (!value)
            return refuse(gridRow, 1, notANumber(gridRow, row.value));
        // A price is an amount from 0 that one stake of fits what a fancier may owe.
        if (!isPossibleStakePrice(*value))
            return refuse(gridRow, 1,
                          QStringLiteral("La valeur de la ligne %1 est hors limites").arg(gridRow));
        // A typed count is read as it always was (its whole part), once it is a number.
        if (parseTyped(row.count).isInvalid())
            return refuse(gridRow, 2, notANumber(gridRow, row.count, "Le nombre"));
        // A count that is a number but does not fit in 16 bits is refused here, after the parse
        // check above.
        const std::optional<int16_t> count = cint(cellNumber(row.count));
        if (!count)
            return refuse(gridRow, 2,
                          QStringLiteral("Le nombre de la ligne %1 est hors limites").arg(gridRow));
        // The unit value is narrowed to float when it is stored.
        out.records.append(stakeRecord(row.text, *count, static_cast<float>(*value)));
    }
    return out;
}

// On refusal only refusal is set and value and text keep their defaults. A telephone-code line
// always takes the value 1, whatever was typed.
EnteredValue enterValue(const QString& lineText, const QString& valueCell, int gridRow) {
    EnteredValue out;
    QString v = valueCell;
    if (textKinds(lineText).testFlag(StakeKind::TelephoneCode))
        v = QStringLiteral("1");
    // A typed dot is turned into a comma before parsing, so "2.5" reads like "2,5".
    v.replace(u'.', u',');
    const TypedNumber typed = parseTyped(v);
    if (!typed.isNumber()) {
        out.refusal = notANumber(gridRow, valueCell);
        return out;
    }
    out.value = typedUnitText(typed.value);
    out.text = lineText;
    QString t = trim(lineText);
    // A priced pool line is rebuilt under the fixed label "Poule  " whatever its text was.
    if (isPricedPoolText(lineText))
        t = QStringLiteral("Poule  ");
    // An empty row stays empty: it would otherwise become a line of spaces and a price.
    if (!t.isEmpty() && t.size() < 9)
        out.text = padRight(Left(t, 8), 8) + Right(QStringLiteral("    ") + format2(typed.value), 5);
    return out;
}

// Slot 0 explains the accounts file. Slot 1 gets its own text only while the first name is the
// only non-blank one; with a single name the all_of range is empty and counts as true. Every other
// case gives an empty prompt.
QString newSheetPrompt(const QStringList& names, int slot) {
    const QString raceSheets =
        QStringLiteral("Les feuilles de jeu des concours viennent après lui : le deuxième "
                       "dossier est le jeu n° 1, le troisième le jeu n° 2, et ainsi de suite.");
    if (slot == 0)
        return QStringLiteral("Ce premier dossier est le fichier des comptes de la société :\n"
                              "il garde ses lignes de comptes (TOTAL du jeu, frais, résultat, "
                              "sous-total, déductions...).\n") +
               raceSheets;
    const bool onlyAccounts =
        !names.isEmpty() && !isBlank(names.first()) &&
        std::all_of(names.begin() + 1, names.end(), [](const QString& n) { return isBlank(n); });
    if (slot == 1 && onlyAccounts)
        return QStringLiteral("Le premier dossier, « %1 », est le fichier des comptes de la "
                              "société : il garde ses lignes de comptes.\n"
                              "Ce nouveau dossier est la première feuille de jeu des concours, "
                              "le jeu n° 1.")
            .arg(trim(names.first()));
    return QString();
}

QString accountsHelpText() {
    const QStringList lines = {
        QStringLiteral("Pour la mémorisation des COMPTES :"),
        QStringLiteral("En premier vous mettez ''TOTAL du jeu''"),
        QStringLiteral("Cela permet d'avoir le total des mises."),
        QStringLiteral("Ensuite vous entrez les frais, feuille, constateurs,résultat etc..."),
        QStringLiteral("puis vous mettez ''S/total  s/to'' c'est ce total qui sera mémorisé dans "
                       "le fichier de l'amateur pour déterminer ce qu'il doit payer."),
        QStringLiteral("Vous continuez en insérant les déductions %, bagues, téléphone etc..."),
        QStringLiteral("puis vous mettez ''Total    s/td''"),
        QStringLiteral("et vous terminez par ''TOTAL    t/ge''"),
        QStringLiteral("Pour les feuilles de jeu entrez les mises dans l'ordre de votre feuille,"),
        QStringLiteral("les totaux et comptes viendront s'ajouter automatiquement."),
    };
    QString text;
    // Lines are joined by newlines with no trailing one. A blank line after the eighth line, the
    // "TOTAL t/ge" step, separates the accounts steps from the race-sheet advice.
    for (int i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i == 7)
            text += QStringLiteral("\n\n");
        else if (i + 1 < lines.size())
            text += u'\n';
    }
    return text;
}

} // namespace vt
