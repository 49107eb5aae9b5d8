/*
 * Decides which fancier record a new fancier takes and keeps other windows from taking it too.
 * Names are judged by their trimmed, upper-cased first letter. findClaimableRecord scans the
 * season and master files together, skipping records already claimed. Claims live in one
 * process-wide table keyed by the cleaned absolute path of the season file: a Hold adds its record
 * when built and removes it on end() or destruction, and copies of a FancierClaim share one Hold
 * through a shared_ptr. The file also words the overwrite question and finds or zeroes a record's
 * block in each stake file of the season.
 */
#include "fancier_slots.h"

#include "record_file.h"
#include "session.h"
#include "text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace vt {

bool isFreeForReaders(const QString& name) {
    const QString t = trim(name);
    if (t.isEmpty())
        return true;
    const QChar first = upperCase(t.left(1)).at(0);
    // The upper-casing makes "dupont" count like "Dupont". A first character outside A–Z, such as
    // a digit or an accented É, leaves the name free.
    return !(first >= u'A' && first <= u'Z');
}

bool isBlankName(const QString& name) { return isBlank(name); }

bool isAcceptableNewName(const QString& name) {
    // Blank means a deletion; otherwise the name must begin with A–Z.
    return isBlank(name) || !isFreeForReaders(name);
}

FancierRecord blankFancierRecord() {
    FancierRecord r;
    r.setRaw(0, QByteArray(132, ' '));
    r.setRaw(148, QByteArray(9, ' '));
    r.setRaw(159, QByteArray(4, ' '));
    r.setRaw(581, QByteArray(8, ' '));
    return r;
}

namespace {

// The records held by open windows, per season file.
QHash<QString, QSet<int>>& heldClaims() {
    // One table for the whole process, shared by every window that claims.
    static QHash<QString, QSet<int>> held;
    return held;
}

QString claimKey(const QString& seasonFile) {
    // Normalised so that relative paths and paths containing ".." that name the same season file
    // share their claims.
    return QDir::cleanPath(QFileInfo(seasonFile).absoluteFilePath());
}

} // namespace

struct FancierClaim::Hold {
    QString key;
    int recordNo = 0;
    Hold(QString k, int n) : key(std::move(k)), recordNo(n) { heldClaims()[key].insert(n); }
    ~Hold() { end(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    void end() {
        // Record numbers start at 1, so 0 marks a hold already ended. This makes the destructor
        // harmless after release().
        if (recordNo == 0)
            return;
        auto it = heldClaims().find(key);
        if (it != heldClaims().end()) {
            it->remove(recordNo);
            // Empty sets are erased, so the table keeps only files that have live claims.
            if (it->isEmpty())
                heldClaims().erase(it);
        }
        recordNo = 0;
    }
};

int FancierClaim::recordNo() const { return m_hold ? m_hold->recordNo : 0; }

void FancierClaim::release() {
    if (m_hold)
        m_hold->end();
    // Other copies keep the ended Hold, whose recordNo is now 0, so they report nothing held.
    m_hold.reset();
}

bool isClaimHeld(const QString& seasonFile, int recordNo) {
    const auto it = heldClaims().constFind(claimKey(seasonFile));
    return it != heldClaims().constEnd() && it->contains(recordNo);
}

int findClaimableRecord(const QString& seasonFile, const QString& masterFile) {
    RecordFileOf<FancierRecord> season(seasonFile), master(masterFile);
    const QList<FancierRecord> s = season.readAll();
    const QList<FancierRecord> m = master.readAll();
    for (int n = 1;; ++n) {
        // Records past the end of a file count as blank, so the loop always ends. For example,
        // with names in season records 1–2, in master records 1–3, and a claim held on 4, it
        // returns 5.
        const bool blankS = n > s.size() || isBlankName(s[n - 1].fancierName());
        const bool blankM = n > m.size() || isBlankName(m[n - 1].fancierName());
        if (blankS && blankM && !isClaimHeld(seasonFile, n))
            return n;
    }
}

FancierClaim claimFancierRecord(const QString& seasonFile, const QString& masterFile) {
    FancierClaim claim;
    claim.m_hold = std::make_shared<FancierClaim::Hold>(
        claimKey(seasonFile), findClaimableRecord(seasonFile, masterFile));
    return claim;
}

QString overwrittenFancier(const QString& storedName, const QString& openedName,
                           const QString& typedName) {
    const QString stored = trim(storedName);
    const auto same = [&stored](const QString& other) {
        // Trimmed and case-insensitive, so a stored "DUPONT" against a typed "dupont " asks
        // nothing.
        return stored.compare(trim(other), Qt::CaseInsensitive) == 0;
    };
    return stored.isEmpty() || same(openedName) || same(typedName) ? QString() : stored;
}

QString overwriteQuestion(int recordNo, const QString& storedName) {
    return QStringLiteral("La fiche n° %1 du fichier général contient « %2 ». La remplacer ?")
        .arg(recordNo)
        .arg(trim(storedName));
}

QStringList stakeFilesHolding(int recordNo, const QString& yearFolder) {
    // mise.<code>, the code's three digits, in any case of the name (files made elsewhere).
    static const QRegularExpression stakeFileName(QStringLiteral("^mise\\.[0-9]{3}$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QDir folder(yearFolder);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (!stakeFileName.match(name).hasMatch())
            continue;
        const RecordFileOf<StakeAmountBlock> mise(folder.filePath(name));
        // A file with fewer records than recordNo is skipped without reading, and an all-zero
        // block is not listed.
        if (recordNo <= mise.count() && !mise.read(recordNo).isZero())
            out << mise.path();
    }
    return out;
}

void clearStakeBlocks(int recordNo, const QStringList& paths, WrittenFiles* written) {
    for (const QString& path : paths) {
        RecordFileOf<StakeAmountBlock>(path).write(recordNo, StakeAmountBlock());
        // A path is added only after its write returns, so when a later write throws, `written`
        // already lists the files changed before it.
        if (written)
            written->add(path);
    }
}

void clearStaleStakes(int recordNo, const QString& yearFolder, WrittenFiles* written) {
    clearStakeBlocks(recordNo, stakeFilesHolding(recordNo, yearFolder), written);
}

} // namespace vt
