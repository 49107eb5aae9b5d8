/*
 * Prepares the session for a start folder. startUp sets the folders and file paths, makes sure the
 * club file exists and reads the club tables. Any Error along the way becomes a single "cannot
 * create or open" error naming either region1 or the club file. holdDataFolder takes a lock file
 * in the data folder, working through a separate Session, and keeps it in a function-local static
 * until releaseDataFolder lets it go.
 */
#include "startup.h"

#include "club.h"
#include "common/held_lock.h"
#include "common/record_file.h"
#include "season.h"

#include <QDir>

namespace vt {

namespace {

Error cannotStart(const QString& path) {
    return Error(QStringLiteral("Impossible de créer ou d'ouvrir %1. Le programme va s'arrêter.")
                     .arg(QDir::toNativeSeparators(path)));
}

} // namespace

bool startUp(Session& s, const QString& startDir) {
    try {
        s.setStartDir(startDir);
    } catch (const Error&) {
        // A start folder that cannot be set is reported as its region1 path.
        throw cannotStart(QDir(startDir).filePath(QStringLiteral("region1")));
    }
    setFilePaths(s);
    try {
        RecordFile(s.ClubFilePath, ClubRecord::Size).create();
        // The result picks the start-up road: true when readClubTables found a club.
        return readClubTables(s);
    } catch (const Error&) {
        throw cannotStart(s.ClubFilePath);
    }
}

QString dataFolderLockPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral(".vorel.lock"));
}

namespace {

HeldLock& dataFolderHold() {
    // Static, so the lock lives on after holdDataFolder returns.
    static HeldLock hold;
    return hold;
}

} // namespace

QString holdDataFolder(const QString& startDir) {
    // A local Session works out only the data folder; the program's own session is not touched.
    Session place;
    try {
        place.setStartDir(startDir);
    } catch (const Error&) {
        return cannotStart(QDir(startDir).filePath(QStringLiteral("region1"))).message();
    }
    const QString folder = QDir::toNativeSeparators(place.DataFolder);
    HeldLock hold = HeldLock::take(dataFolderLockPath(place.DataFolder));
    switch (hold.state()) {
    case HeldLock::State::Held:
        // The lock is kept in the static hold, and an empty text means the folder is now held.
        dataFolderHold() = std::move(hold);
        return {};
    case HeldLock::State::HeldElsewhere: {
        const LockOwner& owner = hold.owner();
        // A file that says nothing of its program still names itself.
        const QString by =
            owner.host.isEmpty()
                ? QStringLiteral("%1 (fichier %2)")
                      .arg(owner.shownProgram(), QDir::toNativeSeparators(hold.path()))
                : QStringLiteral("%1 sur l'ordinateur « %2 »").arg(owner.shownProgram(), owner.host);
        QString text = QStringLiteral("Le dossier %1 est déjà utilisé par %2.\n"
                                      "Un seul programme à la fois peut travailler sur ce "
                                      "dossier : celui-ci va s'arrêter sans rien modifier.")
                           .arg(folder, by);
        // A program that died on another computer cannot be told from one that runs: its
        // lock stays until it is removed by hand.
        if (!owner.host.isEmpty() && owner.host != thisHostName())
            text += QStringLiteral("\nSi ce programme ne tourne plus sur « %1 », supprimez le "
                                   "fichier %2.")
                        .arg(owner.host, QDir::toNativeSeparators(hold.path()));
        return text;
    }
    case HeldLock::State::Failed:
        break;
    }
    // The lock could not be taken; the message carries the reason from hold.failure().
    return QStringLiteral("Impossible de réserver le dossier %1 pour ce programme : %2.\n"
                          "Le programme va s'arrêter.")
        .arg(folder, hold.failure());
}

void releaseDataFolder() { dataFolderHold().release(); }

} // namespace vt
