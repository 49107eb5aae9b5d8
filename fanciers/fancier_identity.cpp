/*
 * Holds the rules for a fancier's identity boxes: their captions and stored widths, the form built
 * from a record, the refusals of one box, the whole-form check the editor runs before saving, and
 * the planning and applying of a deletion. Text boxes are checked first, in FancierBox order, then
 * the three coordinate boxes against the stored loft, so the first refusal found names its box. A
 * deletion checks each file it will write when planned, and writes them only when applied.
 */
#include "fanciers/fancier_identity.h"

#include "common/errors.h"
#include "common/fancier_slots.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"

namespace vt {

// The return after the switch is reached only for a value outside the enum.
QString fancierBoxCaption(FancierBox box) {
    switch (box) {
    case FancierBox::Name: return QStringLiteral("NOM et Prénom");
    case FancierBox::Address: return QStringLiteral("ADRESSE");
    case FancierBox::Complement: return QStringLiteral("COMPLEMENT d'ADRESSE");
    case FancierBox::Town: return QStringLiteral("VILLE");
    case FancierBox::PostCode: return QStringLiteral("CODE POSTAL");
    case FancierBox::Telephone: return QStringLiteral("TELEPHONE");
    case FancierBox::Latitude: return QStringLiteral("LATITUDE");
    case FancierBox::East: return QStringLiteral("LONGITUDE EST");
    case FancierBox::West: return QStringLiteral("LONGITUDE OUEST");
    case FancierBox::Licence: return QStringLiteral("NUMERO de LICENCE");
    }
    return QString();
}

// A width of 0 marks the three coordinate boxes, and isCoordinate relies on it, so a text box
// needs a non-zero width.
int fancierBoxWidth(FancierBox box) {
    switch (box) {
    case FancierBox::Name: return FancierRecord::NameWidth;
    case FancierBox::Address: return FancierRecord::AddressLineWidth;
    case FancierBox::Complement: return FancierRecord::AddressComplementWidth;
    case FancierBox::Town: return FancierRecord::TownWidth;
    case FancierBox::PostCode: return FancierRecord::PostCodeWidth;
    case FancierBox::Telephone: return FancierRecord::TelephoneWidth;
    case FancierBox::Licence: return FancierRecord::LicenceWidth;
    case FancierBox::Latitude:
    case FancierBox::East:
    case FancierBox::West: return 0;
    }
    return 0;
}

bool FancierForm::operator==(const FancierForm& o) const {
    for (int i = 0; i < FancierBoxCount; ++i)
        if (text[i] != o.text[i])
            return false;
    return true;
}

// Only an exact 0 is blanked, and only when asked; fancierFormOf passes false for the latitude, so
// that box shows 0 rather than staying empty.
QString coordinateText(double value, bool emptyWhenZero) {
    if (value == 0 && emptyWhenZero)
        return QString();
    return numberText(value);
}

FancierForm fancierFormOf(const FancierRecord& r) {
    FancierForm f;
    f[FancierBox::Name] = trim(r.fancierName());
    f[FancierBox::Licence] = trim(r.licenceNumber());
    f[FancierBox::Telephone] = trim(r.telephone());
    f[FancierBox::Address] = trim(r.addressLine());
    f[FancierBox::Town] = trim(r.town());
    f[FancierBox::Complement] = trim(r.addressComplement());
    f[FancierBox::PostCode] = trim(r.postCode());
    f[FancierBox::Latitude] = coordinateText(loftCoordinate(r.latitudeDms(), true), false);
    f[FancierBox::East] = coordinateText(loftCoordinate(r.longitudeEastDms(), false), true);
    f[FancierBox::West] = coordinateText(loftCoordinate(r.longitudeWestDms(), false), true);
    return f;
}

namespace {

bool isCoordinate(FancierBox box) { return fancierBoxWidth(box) == 0; }

// A text holding a character that cannot be stored: outside Windows-1252, or a control
// character (a tab or a line break pasted in), which the fields cannot hold either.
QString characterRefusal(FancierBox box, const QString& text) {
    // The Windows-1252 test comes before the control-character scan, so a text failing both is
    // refused for the first reason.
    if (const QString bad = firstNonCp1252(text); !bad.isEmpty())
        return QStringLiteral("La zone %1 contient le caractère « %2 », qui ne peut pas être "
                              "enregistré.")
            .arg(fancierBoxCaption(box), bad);
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("La zone %1 contient un caractère de contrôle (tabulation, "
                                  "retour à la ligne), qui ne peut pas être enregistré.")
                .arg(fancierBoxCaption(box));
    return QString();
}

} // namespace

// The name is trimmed before isAcceptableNewName, and the refusal quotes the trimmed text.
QString fancierNameRefusal(const QString& name) {
    const QString t = trim(name);
    if (isAcceptableNewName(t))
        return QString();
    return QStringLiteral("Le nom « %1 » ne peut pas être enregistré : il doit commencer par "
                          "une lettre de A à Z.")
        .arg(t);
}

// Text that is not a number is refused first, then a negative value, then
// impossibleCoordinateRefusal with the latitude flag set only for the Latitude box.
QString fancierCoordinateRefusal(FancierBox box, const QString& text) {
    const TypedNumber t = parseTyped(text);
    if (t.isInvalid())
        return QStringLiteral("La zone %1 doit contenir un nombre : « %2 » n'en est pas un.")
            .arg(fancierBoxCaption(box), trim(text));
    // Latitude and longitudes are stored as positive DDMMSS, the side in its own field: a
    // negative value would be kept, then read as no coordinate by every distance.
    if (t.value < 0)
        return QStringLiteral("La zone %1 ne peut pas contenir un nombre négatif.")
            .arg(fancierBoxCaption(box));
    return impossibleCoordinateRefusal(t.value, box == FancierBox::Latitude,
                                       fancierBoxCaption(box));
}

// Character checks apply to every box; the name and coordinate rules follow only for their boxes,
// and other text boxes pass once their characters do.
QString fancierBoxRefusal(FancierBox box, const QString& text) {
    if (const QString m = characterRefusal(box, text); !m.isEmpty())
        return m;
    if (box == FancierBox::Name)
        return fancierNameRefusal(text);
    if (isCoordinate(box))
        return fancierCoordinateRefusal(box, text);
    return QString();
}

// The refuse lambda writes the message and box into c and returns a copy, so each early return
// carries exactly that refusal.
FancierIdentityCheck checkFancierIdentity(const FancierForm& form, const FancierRecord& stored) {
    FancierIdentityCheck c;
    const auto refuse = [&c](FancierBox box, const QString& message) {
        c.refusal = message;
        c.focus = box;
        return c;
    };
    // First pass: each text box in order, coordinates skipped; the first refusal stops the check.
    for (int i = 0; i < FancierBoxCount; ++i) {
        const FancierBox box = static_cast<FancierBox>(i);
        if (isCoordinate(box))
            continue;
        if (const QString m = fancierBoxRefusal(box, form[box]); !m.isEmpty())
            return refuse(box, m);
    }
    // An empty trimmed name means deletion, so the coordinates are neither parsed nor refused.
    c.deletion = trim(form[FancierBox::Name]).isEmpty();
    if (c.deletion)
        return c; // the boxes of a deleted fancier are not stored

    const double storedPoint[3] = {stored.latitudeDms(), stored.longitudeEastDms(),
                                   stored.longitudeWestDms()};
    double typed[3];
    const FancierBox coordinates[3] = {FancierBox::Latitude, FancierBox::East, FancierBox::West};
    for (int i = 0; i < 3; ++i) {
        const FancierBox box = coordinates[i];
        const TypedNumber t = parseTyped(form[box]);
        typed[i] = t.value;
        // A box still showing what it was given for the stored value keeps that value,
        // whatever the box could show of it.
        if (!t.isInvalid() && showsStoredCoordinate(t.value, storedPoint[i], i == 0))
            continue;
        if (const QString m = fancierBoxRefusal(box, form[box]); !m.isEmpty())
            return refuse(box, m);
    }
    // With both longitudes non-zero, east wins: west becomes 0 and a warning is queued. Example:
    // east 20506 and west 10000 give east 20506 and west 0.
    if (typed[1] != 0 && typed[2] != 0) {
        c.warnings << QStringLiteral("Un pigeonnier n'a qu'une longitude : la longitude EST est "
                                     "gardée, la longitude OUEST est mise à 0.");
        typed[2] = 0;
    }
    c.loft = savedLoftPoint({typed[0], typed[1], typed[2]},
                            {storedPoint[0], storedPoint[1], storedPoint[2]});
    // A latitude strictly between 0 and 3000 asks a question and moves the focus to Latitude
    // without refusing: 2500 asks, while 0 and 3000 ask nothing.
    if (c.loft.latitude > 0 && c.loft.latitude < 3000) {
        c.latitudeQuestion =
            QStringLiteral("La latitude %1 est inférieure à 3000 : la liste des amateurs "
                           "effacera les coordonnées de cet amateur à son prochain chargement. "
                           "Enregistrer quand même ?")
                .arg(numberText(c.loft.latitude));
        c.focus = FancierBox::Latitude;
    }
    return c;
}

// Any club number outside 1..ClubCount, such as 0 or ClubCount+1, becomes 1.
int validFancierClub(int clubNo) {
    return clubNo >= 1 && clubNo <= session().ClubCount ? clubNo : 1;
}

// Every text is stored trimmed; the loft takes the packed values that checkFancierIdentity
// settled.
void setFancierIdentity(FancierRecord& r, const FancierForm& form, const PackedPoint& loft) {
    r.setFancierName(trim(form[FancierBox::Name]));
    r.setLicenceNumber(trim(form[FancierBox::Licence]));
    r.setAddressLine(trim(form[FancierBox::Address]));
    r.setAddressComplement(trim(form[FancierBox::Complement]));
    r.setTown(trim(form[FancierBox::Town]));
    r.setPostCode(trim(form[FancierBox::PostCode]));
    r.setTelephone(trim(form[FancierBox::Telephone]));
    r.setLatitudeDms(loft.latitude);
    r.setLongitudeEastDms(loft.east);
    r.setLongitudeWestDms(loft.west);
}

FancierRecord masterCopyOf(const FancierRecord& seasonRecord) { return seasonRecord; }

QString fancierDeletionQuestion(int recordNo, const QString& name) {
    return QStringLiteral("Supprimer l'amateur n° %1 (%2) et ses engagements de tous les "
                          "concours de la saison ?")
        .arg(recordNo)
        .arg(trim(name));
}

// Each file the deletion will touch, the stake files holding this record plus master and season,
// is checked for writability here; the first problem throws FileError before anything is written.
FancierDeletion planFancierDeletion(int recordNo) {
    const Session& s = session();
    FancierDeletion d;
    d.recordNo = recordNo;
    d.seasonPath = RecordFileOf<FancierRecord>(s.FancierFilePath).path();
    d.masterPath = RecordFileOf<FancierRecord>(s.MasterFancierPath).path();
    d.stakeFiles = stakeFilesHolding(recordNo, s.YearFolder);
    const QStringList written = d.stakeFiles + QStringList{d.masterPath, d.seasonPath};
    for (const QString& path : written)
        if (const QString m = writableProblem(path); !m.isEmpty())
            throw FileError(m);
    return d;
}

// Writes the stake blocks, then the master, then the season record; an empty string means success,
// otherwise the message carries a note of the files already written.
QString applyFancierDeletion(const FancierDeletion& d) {
    WrittenFiles written;
    try {
        clearStakeBlocks(d.recordNo, d.stakeFiles, &written);
        const FancierRecord blank = blankFancierRecord();
        RecordFileOf<FancierRecord>(d.masterPath).write(d.recordNo, blank);
        written.add(d.masterPath);
        RecordFileOf<FancierRecord>(d.seasonPath).write(d.recordNo, blank);
    } catch (const Error& e) {
        return e.message() + written.note();
    }
    return QString();
}

} // namespace vt
