#pragma once
// What a window showing a fancier does when another window has saved him: the boxes the
// user has not changed take what is stored now, a box changed on both sides is asked
// about; and the fanciers list's line of one record, read again after a save.
#include "fancier_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vt {

struct FollowedBoxes {
    QStringList texts;    // what the boxes show from now on (a conflict keeps the typing)
    QStringList stored;   // what the save stored
    QList<int> conflicts; // the boxes typed here to which the save gave another text
    // The boxes' texts once the user has said whether a conflict keeps his typing.
    QStringList settled(bool keepTyping) const;
};
// `atLoad`: the texts the boxes were given from the stored fancier (at the load, or at the
// last follow-up); `shown`: what they show now; `stored`: what they would be given now.
// A box showing what it was given takes the stored text; a typed box keeps its typing, and
// is in conflict when the save changed that text too, to something else.
FollowedBoxes followStoredBoxes(const QStringList& atLoad, const QStringList& shown,
                                const QStringList& stored);

// The question when boxes typed in a window were saved otherwise by another one (Yes keeps
// the typing): `name` is the fancier's stored name, `conflicts` the boxes in conflict, as
// FancierBox values (both windows give followStoredBoxes their boxes in that order).
QString keepTypingQuestion(const QString& name, const QList<int>& conflicts);
// The message of a window that closes because its fancier was deleted in another one while
// it held typing.
QString deletedElsewhereNotice(const QString& name);

// The fanciers list's line of record `recordNo` of the season's fanciers file, when a list
// filled in `mode` (with `chosenClub` in OneClub) shows him; nullopt for a free slot or a
// fancier the list leaves out. Reads only. Throws Error when the file cannot be read.
std::optional<QString> fancierListLineOf(int recordNo, ListMode mode, int chosenClub);

} // namespace vt
