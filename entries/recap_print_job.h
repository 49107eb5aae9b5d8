#pragma once
// What the recap prints share: the job that starts a document and abandons it on a
// failure, the race files each print reads, and the texts of their amounts and columns.
// For the prints of this folder; their callers include entries/recap_prints.h.
#include "common/errors.h"
#include "common/records.h"
#include "common/session.h"
#include "entries/grid_amount.h"
#include "platform/print_surface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vt::recap_print {

// `t` right-aligned in `width` characters.
QString R(int width, const QString& t);
// Three decimals, halves away from zero, decimal comma.
QString M(GridAmount a);
QString milliText(long long thousandths);
// The widest of the texts, at least `least` characters.
int widest(const QStringList& texts, int least = 0);
// The characters of the current font that a line of the printable width holds.
int charactersPerLine(const PrintSurface& p);

// The race's files in the season's folder, read without creating any.
struct RaceFiles {
    int code = 0;
    bool hasBase = false;
    RaceBaseRecord base;
    QList<StakeTypeRecord> lines;

    static RaceFiles read(const Session& s, int code);
    // A category digit that is not 0 to 3 or a level index outside 0 to 3 names nothing.
    QString categoryName() const;
    QString levelName() const;
    QString site() const;
};

// The files of every chosen race, in the order of the choice.
QList<RaceFiles> chosenRaceFiles(const Session& s);

// Runs a print job. A failure abandons it: nothing of it is printed, and the outcome says
// why.
template <class F> PrintOutcome runJob(PrintSurface& p, const QString& name, F&& body) {
    // Starts the document: millimetres, "Courier New", the job's orientation.
    auto start = [&](Orientation o) {
        p.beginDocument(name);
        p.setScaleMillimetres(0);
        p.setFontName(QStringLiteral("Courier New"));
        p.setOrientation(o);
    };
    try {
        return body(start);
    } catch (const Error& e) {
        p.abandonRun();
        return PrintOutcome::failure(
            QStringLiteral("L'impression « %1 » a échoué : %2").arg(name, e.message()));
    }
}

// The outcome of a document that a stop ended early.
PrintOutcome endedBy(bool stopped, PrintOutcome outcome);

} // namespace vt::recap_print
