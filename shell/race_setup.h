#pragma once
// Choosing a race for a basketing: its code, its base file bases.<code>, and its set-up
// (stake amounts mise.<code>, stake types basejeu.<code> from the chosen stake sheet,
// the fee and result amounts, the amounts the fanciers owe), then the chosen races
// handed over when the choice ends.
#include "common/records.h"
#include "common/session.h"
#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

namespace vt {

// (level index + 1) × 100 + race number: race 5 at level 3 ("SOCIETE") is 405.
int raceCode(int levelIndex, int race);

// The race's calendar record, impossible coordinates named and read as 0. Throws Error when
// the race has no real date or the calendar cannot be read.
CalendarRaceRecord readChosenRace(const QString& calendarPath, int race);
// Reads the race's calendar record and writes record 1 of bases.<code> in `yearFolder`
// (site, category digit, long date, coordinates, level; the stake sheet number and the
// reserved bytes keep what they held). Returns the calendar record. Throws Error when
// the race has no real date or a file cannot be written.
CalendarRaceRecord writeRaceBase(const QString& calendarPath, const QString& yearFolder,
                                 int race, int levelIndex);
// The chooser's summary of a race just chosen: long date, site, category.
QString chosenRaceSummary(const CalendarRaceRecord& record);

struct RaceSetupPaths {
    QString yearFolder;      // per-race files
    QString dataFolder;      // stake sheets gr<n>.jeu and cptenl.jeu
    QString fancierFile;     // the season's noms.vba
    QString sheetNamesPath;  // fichenl.jeu
    static RaceSetupPaths fromSession(const Session& s);
};

struct RaceSetupResult {
    bool added = false;  // the race goes into the chosen list
    QString chosenLine;  // its line there
    int sheet = 0;       // the stake sheet of the race
};

// Who writes the calendar's part of record 1 of bases.<code> (what writeRaceBase writes).
enum class RaceBase {
    Written,   // writeRaceBase, before the set-up
    WithSetUp, // the set-up, with the race's other files, once everything is read and asked
};

// Sets up the race: asks the stake sheet, the fees and the result amounts through
// `dialogs`, reads and checks everything, then writes. Abandoned or failed set-ups are not
// added (a failure is reported through `dialogs`); with RaceBase::WithSetUp, one abandoned
// or refused before its first write leaves the race's files as they were.
RaceSetupResult setupRace(Dialogs& dialogs, const RaceSetupPaths& paths, int race,
                          int levelIndex, const CalendarRaceRecord& record,
                          RaceBase base = RaceBase::Written);

// A set-up of race `raceCode` killed while it wrote the race's files left a mark file
// (prepa.<code>) holding its changes whole: they are written again to the end (lines, sheet
// number, stakes, amounts owed, the stale recap taken away) and the mark goes. Nothing to
// do without a mark; a damaged mark is removed with a message. Throws Error naming the
// file when a write fails (the mark then stays, for the next time).
void completeInterruptedSetup(Dialogs& dialogs, const QString& yearFolder,
                              const QString& fancierFile, int raceCode);

// The code of a chosen line: the number in its last three characters.
int chosenLineCode(const QString& line);
// True when a chosen line already ends with this race's extension.
bool isAlreadyChosen(const QStringList& chosenLines, int raceCode);
// Shows the chooser's duplicate message for the offered line.
void showAlreadyChosen(Dialogs& dialogs, const QString& offeredLine);

// The chosen lines whose race is still set up in `yearFolder` (its base file holds its
// record), in order: a race withdrawn, or whose files went, since it was chosen is left out.
QStringList chosenLinesStillSetUp(const QStringList& chosenLines, const QString& yearFolder);

// The end of the choice: ChosenRaceCodes and ChosenRaceStakeFiles re-created and filled
// from the chosen lines (slots 1 to n, "gr" & level & "jeu." & the three digits of race +
// calendar × 100). Returns the number of races stored.
int storeChosenRaces(Session& s, const QStringList& chosenLines, int calendarNo);

} // namespace vt
