/*
 * Converts between the stored club record and the texts shown for editing, checks those texts, and
 * saves them. clubTexts trims each record field for display, and buildClubRecord goes the other
 * way, refusing a group number that is not a number and any text holding a character that
 * firstRefusedCharacter rejects. saveClub builds the record, writes it through a QSaveFile, copies
 * the previous club file to "socres" beside it, and only then commits. It finally reloads the
 * session's club tables from the saved file.
 */
#include "club.h"

#include "common/numbers.h"
#include "common/record_file.h"
#include "common/text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vt {

ClubTexts clubTexts(const ClubRecord& r) {
    ClubTexts t;
    t.name = trim(r.clubName());
    t.code = trim(r.clubCode());
    t.groupNumber = QString::number(r.groupNumber());
    t.correspondent = trim(r.correspondent());
    t.address = trim(r.addressLine());
    t.complement = trim(r.addressComplement());
    t.postCode = trim(r.postCode());
    t.town = trim(r.town());
    return t;
}

// An empty box gives group 0 rather than a refusal; only text that is neither empty nor a number
// gives nullopt, which buildClubRecord turns into the refusal message.
std::optional<int16_t> groupNumberFromText(const QString& text) {
    const TypedNumber n = parseTyped(text);
    if (n.isEmpty())
        return int16_t(0);
    if (!n.isNumber())
        return std::nullopt;
    return cint(n.value);
}

QString groupNumberRefusedMessage() {
    return QStringLiteral("Le numéro du groupement doit être un nombre entier de -32768 à 32767");
}

std::optional<ClubTextRefusal> clubTextRefusal(const ClubTexts& t) {
    const struct {
        ClubBox box;
        const QString& text;
        const char* caption;
    } boxes[] = {
        {ClubBox::Name, t.name, "Nom de la société"},
        {ClubBox::Code, t.code, "Code société"},
        {ClubBox::Correspondent, t.correspondent, "Nom du correspondant"},
        {ClubBox::Address, t.address, "Adresse"},
        {ClubBox::Complement, t.complement, "Complément d'adresse"},
        {ClubBox::PostCode, t.postCode, "Code postal"},
        {ClubBox::Town, t.town, "Localité"},
    };
    // Boxes are checked in the listed order, so only the first refused character of the first
    // failing box is reported, with that box's caption. The group number is not checked here
    // because it is parsed separately.
    for (const auto& b : boxes) {
        const QString bad = firstRefusedCharacter(b.text);
        if (!bad.isEmpty())
            return ClubTextRefusal{b.box, QStringLiteral("Le caractère « %1 » de la case %2 ne "
                                                         "peut pas être enregistré.")
                                              .arg(bad)
                                              .arg(QString::fromUtf8(b.caption))};
    }
    return std::nullopt;
}

ClubRecord buildClubRecord(const ClubTexts& t) {
    const std::optional<int16_t> group = groupNumberFromText(t.groupNumber);
    if (!group)
        throw Error(groupNumberRefusedMessage());
    // The group number is checked before the texts, so when both are wrong the group error is the
    // one thrown.
    if (const auto refusal = clubTextRefusal(t))
        throw EncodingError(refusal->message);
    ClubRecord r;
    r.setClubName(trim(t.name));
    r.setGroupNumber(*group);
    r.setClubCode(trim(t.code));
    r.setCorrespondent(t.correspondent);
    r.setAddressLine(t.address);
    r.setAddressComplement(t.complement);
    r.setPostCode(t.postCode);
    r.setTown(t.town);
    return r;
}

bool readClubTables(Session& s) {
    const RecordFileOf<ClubRecord> file(s.ClubFilePath);
    const int count = file.count();
    const ClubRecord r = file.read(1);
    // With no record in the file the group number falls back to 0, and ClubCount below is never
    // less than 1.
    s.setClub(r.clubName(), r.clubCode(), count > 0 ? r.groupNumber() : 0);
    s.ClubCount = count > 0 ? count : 1;
    s.SenderAddress = {trim(r.correspondent()), trim(r.addressLine()),
                       trim(r.addressComplement()), trim(r.postCode()), trim(r.town())};
    // True only when the file holds a record and the session's club name at index 1 is not blank.
    return count > 0 && !isBlank(s.ClubNames.value(1));
}

namespace {

QString failedSave(const QString& file) {
    return QStringLiteral("L'enregistrement de la société a échoué : %1").arg(file);
}

} // namespace

void saveClub(Session& s, const ClubTexts& t) {
    const ClubRecord record = buildClubRecord(t);
    const QString clubPath = resolvePath(s.ClubFilePath);
    const QString backupPath = resolveFile(QFileInfo(clubPath).absolutePath(),
                                           QStringLiteral("socres"));

    QSaveFile next(clubPath);
    // The flush is checked now: a full disk must not leave an empty club file behind.
    if (!next.open(QIODevice::WriteOnly) ||
        next.write(record.bytes()) != record.bytes().size() || !next.flush() ||
        next.error() != QFileDevice::NoError) {
        next.cancelWriting();
        throw FileError(failedSave(clubPath));
    }

    // Until the commit, clubPath still holds the old content, which becomes the backup. With no
    // old file, a leftover backup is removed so it cannot pass for a copy of this club.
    QFile current(clubPath);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            throw FileError(failedSave(clubPath));
        const QByteArray previous = current.readAll();
        current.close();
        try {
            writeWholeFile(backupPath, previous);
        } catch (const Error&) {
            throw FileError(failedSave(backupPath));
        }
    } else if (QFile::exists(backupPath) && !QFile::remove(backupPath)) {
        throw FileError(failedSave(backupPath));
    }

    // Any throw before this point leaves the old club file untouched, because the QSaveFile is
    // never committed.
    if (!next.commit())
        throw FileError(failedSave(clubPath));
    // The resolved path is kept and the tables are read again so the session shows the record just
    // saved. The result of readClubTables is not used.
    s.ClubFilePath = clubPath;
    readClubTables(s);
}

} // namespace vt
