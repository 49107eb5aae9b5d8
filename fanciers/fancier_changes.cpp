/*
 * Helps a fancier window when another window has saved or deleted its fancier: it merges the box
 * texts, words the question and the notice, and rebuilds one line of the fanciers list from the
 * season file.
 */
#include "fancier_changes.h"

#include "common/fancier_slots.h"
#include "common/record_file.h"
#include "common/session.h"
#include "fancier_identity.h"

namespace vt {

FollowedBoxes followStoredBoxes(const QStringList& atLoad, const QStringList& shown,
                                const QStringList& stored) {
    FollowedBoxes out;
    out.stored = stored;
    // Boxes are walked by the shown list; a missing atLoad or stored entry reads as empty.
    // Example: given "A", shown "B", stored "C" keeps "B" and is a conflict; stored "A" or "B" is
    // not.
    for (int i = 0; i < shown.size(); ++i) {
        const QString given = atLoad.value(i);
        const QString now = stored.value(i);
        if (shown[i] == given) {
            out.texts << now;
            continue;
        }
        out.texts << shown[i];
        if (now != given && now != shown[i])
            out.conflicts << i;
    }
    return out;
}

QStringList FollowedBoxes::settled(bool keepTyping) const {
    QStringList out = texts;
    if (!keepTyping)
        for (int i : conflicts)
            out[i] = stored.value(i);
    return out;
}

QString keepTypingQuestion(const QString& name, const QList<int>& conflicts) {
    QStringList captions;
    for (int i : conflicts)
        captions << fancierBoxCaption(static_cast<FancierBox>(i));
    return QStringLiteral("%1 vient d'être enregistré dans une autre fenêtre, avec d'autres "
                          "données que celles tapées ici (%2).\n"
                          "Garder ce qui est tapé ici ?")
        .arg(name, captions.join(QStringLiteral(", ")));
}

QString deletedElsewhereNotice(const QString& name) {
    return QStringLiteral("%1 vient d'être supprimé dans une autre fenêtre : sa fiche est "
                          "fermée, ce qui y était tapé n'est pas enregistré.")
        .arg(name);
}

// A mode of None or a record number below 1 gives no line before any file is read.
std::optional<QString> fancierListLineOf(int recordNo, ListMode mode, int chosenClub) {
    if (mode == ListMode::None || recordNo < 1)
        return std::nullopt;
    const FancierRecord r = RecordFileOf<FancierRecord>(session().FancierFilePath).read(recordNo);
    if (isFreeForReaders(r.fancierName()))
        return std::nullopt;
    if (mode == ListMode::OneClub && fancierClubNo(r) != chosenClub)
        return std::nullopt;
    return fancierListItem(r, recordNo);
}

} // namespace vt
