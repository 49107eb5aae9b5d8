/*
 * Takes a race out of a calendar. withdrawRace asks Yes, No or Cancel; on Yes or No it blanks the
 * race's calendar record, and on Yes it also sets to zero what the fanciers owe for the race's
 * four level codes, deletes the race's non-empty files, and reports anything that failed in one
 * message. chosenRacesAt finds the session's chosen race codes that belong to a calendar position,
 * and leaveChosenRaces takes those codes out of the session's chosen slots and closes up the gaps.
 */
#include "race_withdrawal.h"

#include "calendar.h"
#include "common/errors.h"
#include "common/record_file.h"
#include "common/records.h"
#include "common/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vt {

namespace {

const QString WithdrawalTitle = QStringLiteral("Vidage d'un concours");

// Asked before anything is written: Cancel, or Esc, leaves the race as it was.
MsgAnswer askWithdrawal(Dialogs& dialogs, const QString& position, const QString& lineText) {
    // The line's text from its fifth character on describes the race; when that part is blank,
    // "Numéro" and the position are used instead.
    QString described = Mid(lineText, 5);
    if (trim(described).isEmpty())
        described = QStringLiteral("Numéro ") + position;
    MessageRequest question;
    question.text = QStringLiteral("Suppression du concours ") + described + u'\n' +
                    QStringLiteral("Pour mettre à zéro les fichiers de ce concours cliquez sur OUI");
    question.title = WithdrawalTitle;
    // Yes blanks the calendar entry and empties the files, No only blanks the calendar entry, and
    // any other answer does nothing; Yes is the default.
    question.buttons = MsgButtons::YesNoCancel;
    question.icon = MsgIcon::Question;
    question.defaultButton = MsgAnswer::Yes;
    return dialogs.message(question);
}

// The race's extensions at its four levels ("105", "205", "305", "405").
QStringList raceCodesAt(int position) {
    QStringList codes;
    // Levels 1 to 4 here match raceCode's (level index + 1) × 100 + race for level indexes 0 to 3.
    for (int level = 1; level <= 4; ++level)
        codes.append(QString::number(level * 100 + position));
    return codes;
}

// The amounts the fanciers of `folder` owe for the race, at its four levels, go to zero.
void clearOwedAmounts(const QString& folder, const QStringList& codes, WrittenFiles& written,
                      WithdrawalResult& result) {
    const QString fancierPath = resolveFile(folder, QStringLiteral("noms.vba"));
    // With no fancier file there is nothing owed, and this returns without a failure.
    if (!QFileInfo::exists(fancierPath))
        return;
    try {
        RecordFileOf<FancierRecord> fanciers(fancierPath);
        const QList<FancierRecord> records = fanciers.readAll();
        QList<std::pair<int, FancierRecord>> cleared;
        for (int f = 0; f < records.size(); ++f) {
            FancierRecord r = records[f];
            for (const QString& code : codes)
                r.setRaceAmount(code.toInt(), 0);
            // Only fanciers whose record changed are rewritten; record numbers count from 1, hence
            // f + 1.
            if (!(r == records[f]))
                cleared.append({f + 1, r});
        }
        // One rewrite of the whole file: an interruption leaves every amount cleared or
        // none, never some fanciers cleared and others not.
        if (!cleared.isEmpty()) {
            fanciers.writeRecords(cleared);
            written.add(fanciers.path());
        }
    } catch (const Error& e) {
        // A read or write error is kept as a failure, and the withdrawal still goes on to delete
        // the files.
        result.failures.append(e.message());
    }
}

// Every non-empty file of `folder` named "<anything>.<code>"; empty files stay.
void deleteRaceFiles(const QString& folder, const QStringList& codes, WithdrawalResult& result) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        // The text after the last dot must equal one of the codes: "bases.405" matches,
        // "bases.4050" does not; files of size zero are skipped.
        if (dot < 0 || !codes.contains(name.mid(dot + 1)) || info.size() == 0)
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            result.deleted.append(name);
        else
            result.failures.append(name);
    }
}

// What could not be done is said once, with the files already written and deleted.
void tellFailures(Dialogs& dialogs, const QString& folder, const WrittenFiles& written,
                  const WithdrawalResult& result) {
    MessageRequest failed;
    failed.text = QStringLiteral("Le concours n'a pas été entièrement vidé :\n") +
                  result.failures.join(u'\n') + written.note();
    if (!result.deleted.isEmpty()) {
        QStringList deletedPaths;
        for (const QString& name : result.deleted)
            deletedPaths.append(QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name)));
        failed.text += QStringLiteral("\nFichiers supprimés : %1.")
                           .arg(deletedPaths.join(QStringLiteral(", ")));
    }
    failed.title = WithdrawalTitle;
    failed.icon = MsgIcon::Exclamation;
    dialogs.message(failed);
}

} // namespace

WithdrawalResult withdrawRace(Dialogs& dialogs, const QString& calendarPath,
                              const QString& folder, int position, const QString& lineText,
                              const std::function<bool()>& beforeEmptying) {
    WithdrawalResult result;
    // A position outside 1 to MaxCalendarRaces returns a result with done still false, and nothing
    // is asked.
    if (position < 1 || position > MaxCalendarRaces)
        return result;
    const MsgAnswer answer = askWithdrawal(dialogs, raceNumberText(position), lineText);
    if (answer != MsgAnswer::Yes && answer != MsgAnswer::No)
        return result;
    // beforeEmptying runs only on Yes; when it returns false, the calendar is not touched either.
    if (answer == MsgAnswer::Yes && beforeEmptying && !beforeEmptying())
        return result;

    // The race leaves the calendar on either answer.
    RecordFileOf<CalendarRaceRecord> calendar(calendarPath);
    // A default record written at the position blanks the race's calendar line.
    calendar.write(position, CalendarRaceRecord());
    WrittenFiles written;
    written.add(calendar.path());
    result.done = true;
    result.freeLine = CalendarFreeLine(position, true);
    if (answer != MsgAnswer::Yes)
        return result;
    result.confirmed = true;

    const QStringList codes = raceCodesAt(position);
    // Owed amounts are cleared before the files are deleted; failures from both steps collect in
    // result.failures.
    clearOwedAmounts(folder, codes, written, result);
    deleteRaceFiles(folder, codes, result);
    if (!result.failures.isEmpty())
        tellFailures(dialogs, folder, written, result);
    return result;
}

QList<int> chosenRacesAt(const Session& s, const QString& folder, int position) {
    QList<int> codes;
    const QString season = QFileInfo(s.YearFolder).canonicalFilePath();
    // A folder that is not the session's season folder, or a season folder that cannot be
    // resolved, gives no codes.
    if (season.isEmpty() || QFileInfo(folder).canonicalFilePath() != season)
        return codes;
    for (int code : s.chosenRaces())
        if (code % 100 == position)
            codes.append(code);
    return codes;
}

void leaveChosenRaces(Session& s, const QList<int>& codes) {
    int to = 1;
    // The slots run from 1, and the first zero code ends the list. For example, removing 205 from
    // 105, 205, 306 leaves 105, 306, 0, with the stake files moving along with their codes.
    for (int from = 1; from <= MaxChosenRaces; ++from) {
        const int16_t code = s.ChosenRaceCodes[from];
        if (code == 0)
            break;
        if (codes.contains(code))
            continue;
        s.ChosenRaceCodes[to] = code;
        s.ChosenRaceStakeFiles[to] = s.ChosenRaceStakeFiles[from];
        ++to;
    }
    // The slots left over are cleared so that no stale code follows the compacted list.
    for (; to <= MaxChosenRaces; ++to) {
        s.ChosenRaceCodes[to] = 0;
        s.ChosenRaceStakeFiles[to].clear();
    }
}

} // namespace vt
