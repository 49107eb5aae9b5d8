/*
 * Keeps the general release-site list as records paired with their display lines, sorted by those
 * lines, and formats each line as a 25-character name followed by three 10-character coordinate
 * fields. Typed box text is checked and turned into records, with a refusal naming the first bad
 * box. SiteListEditor lets one site at a time be taken out into the boxes, then stored again,
 * replaced or deleted, and tracks modification. A lock file beside the list keeps two programs
 * from editing it at once.
 */
#include "site_list.h"

#include "fanciers/geodesy.h"

#include "common/damage.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/sorting.h"
#include "common/text.h"
#include "platform/dialogs.h"
#include "platform/print_surface.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace vt {

namespace {

// A list line is 25 + 3 × 10 = 55 characters.
constexpr int NameWidth = 25;
constexpr int FieldWidth = 10;

QString boxLabel(SiteBox box) {
    switch (box) {
    case SiteBox::Name:
        return QStringLiteral("Nom du LIEU de LACHER");
    case SiteBox::Latitude:
        return QStringLiteral("LATITUDE");
    case SiteBox::East:
        return QStringLiteral("Longitude EST");
    case SiteBox::West:
        return QStringLiteral("Longitude OUEST");
    }
    // Reached only for values outside the enumerators.
    return {};
}

ReleaseSiteRecord withTrimmedName(ReleaseSiteRecord site) {
    site.setSiteName(trim(site.siteName()));
    return site;
}

SiteEntry refusal(SiteBox box, const QString& message) {
    SiteEntry e;
    e.kind = SiteEntry::Refused;
    e.box = box;
    e.message = message;
    return e;
}

// The digits of a value, rounded until they fit the field.
QString fittedDigits(double value) {
    // A minus sign takes one place, so negative values get 9 digits. If plainDigits gives
    // "480506.123456" (13 > 10, point at 6), the loop starts at min(13 - 6 - 2, 10 - 6 - 1) = 3
    // decimals. That gives "480506.123", which fits.
    QString digits = plainDigits(value);
    const int room = value < 0 ? FieldWidth - 1 : FieldWidth;
    const QString unsignedDigits = value < 0 ? digits.mid(1) : digits;
    if (unsignedDigits.size() <= room)
        return digits;
    const qsizetype point = unsignedDigits.indexOf(u'.');
    if (point < 0 || point > room)
        return digits; // no decimals to drop: the value cannot fit, as written before
    // No text with more decimals than the field has room for fits once its trailing zeros
    // are dropped unless it is the same value rounded to that room: the loop starts there,
    // not at the last of a tiny value's hundreds of decimals.
    const int decimals0 = std::min(static_cast<int>(unsignedDigits.size() - point - 2),
                                   std::max(0, room - static_cast<int>(point) - 1));
    for (int decimals = decimals0; decimals >= 0; --decimals) {
        QString t = QString::number(value, 'f', decimals);
        if (t.contains(u'.')) {
            // Trailing zeros and a bare point are dropped, so 480506.100 rounded to 3 places shows
            // as "480506.1".
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        // Rounding a tiny negative value can leave "-0", which is shown as "0".
        if (t == QStringLiteral("-0"))
            t = QStringLiteral("0");
        if ((t.startsWith(u'-') ? t.size() - 1 : t.size()) <= room)
            return t;
    }
    return digits;
}

} // namespace

QString siteCoordinateField(double value) {
    const QString digits = fittedDigits(value);
    // Positive values get a leading space where the sign would be, so signs line up. 480506
    // becomes " 480506" and then "    480506" right-aligned in 10.
    const QString str = digits.startsWith(u'-') ? digits : QStringLiteral(" ") + digits;
    return Right(Space(FieldWidth) + str, FieldWidth);
}

QString siteListItem(const ReleaseSiteRecord& site) {
    return padRight(trim(site.siteName()), NameWidth) + siteCoordinateField(site.latitudeDms()) +
           siteCoordinateField(site.longitudeEastDms()) +
           siteCoordinateField(site.longitudeWestDms());
}

QString siteNameKey(const QString& name) {
    // Name comparisons ignore surrounding spaces and case.
    return upperCase(trim(name));
}

SiteList::SiteList(const QList<ReleaseSiteRecord>& records) {
    // Each site's list line is written once and the lines are sorted with their records:
    // writing two lines for every comparison made a list of a thousand sites load slowly.
    QList<std::pair<QString, ReleaseSiteRecord>> keyed;
    keyed.reserve(records.size());
    // Blank-named records are dropped and names are trimmed before the line is built.
    for (const ReleaseSiteRecord& r : records)
        if (!isBlank(r.siteName())) {
            ReleaseSiteRecord site = withTrimmedName(r);
            keyed.append({siteListItem(site), site});
        }
    // A stable sort keeps file order among sites with identical lines.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return listTextLess(a.first, b.first);
    });
    m_records.reserve(keyed.size());
    m_items.reserve(keyed.size());
    for (const auto& k : keyed) {
        m_items.append(k.first);
        m_records.append(k.second);
    }
}

SiteList SiteList::load(const QString& generalSitesPath) {
    RecordFileOf<ReleaseSiteRecord>(generalSitesPath).create();
    return SiteList(readCheckedSites(generalSitesPath));
}

void SiteList::save(const QString& generalSitesPath) const {
    // Records are written in list order, that is sorted by their lines, not in the order read.
    RecordFileOf<ReleaseSiteRecord>(generalSitesPath).rewrite(m_records);
}

QStringList SiteList::items() const { return m_items; }

int SiteList::insert(const ReleaseSiteRecord& site) {
    // A blank name is not inserted and gives -1.
    if (isBlank(site.siteName()))
        return -1;
    const ReleaseSiteRecord r = withTrimmedName(site);
    const QString item = siteListItem(r);
    // upper_bound puts the new site after any equal lines, as the stable sort would.
    auto it = std::upper_bound(m_items.begin(), m_items.end(), item, listTextLess);
    const int index = static_cast<int>(it - m_items.begin());
    m_records.insert(index, r);
    m_items.insert(index, item);
    return index;
}

ReleaseSiteRecord SiteList::takeAt(int index) {
    // The line and the record are removed together so the two lists stay index-aligned.
    m_items.removeAt(index);
    return m_records.takeAt(index);
}

int SiteList::indexOfName(const QString& name) const {
    const QString key = siteNameKey(name);
    // An empty or all-space name never matches, even a blank record.
    if (key.isEmpty())
        return -1;
    // The first match wins, so with duplicates only the earliest in sort order is found.
    for (int i = 0; i < size(); ++i)
        if (siteNameKey(m_records.at(i).siteName()) == key)
            return i;
    return -1;
}

std::optional<QString> checkCoordinateBox(const QString& text, SiteBox box) {
    const TypedNumber n = parseTyped(text);
    if (n.isInvalid())
        return QStringLiteral("La case « %1 » ne contient pas un nombre : « %2 ».\n"
                              "Tapez les degrés, minutes et secondes sans intervalle "
                              "(480506 pour 48° 05' 06\").")
            .arg(boxLabel(box), trim(text));
    // Only a value actually typed as a number is tested for sign.
    if (n.isNumber() && n.value < 0)
        return QStringLiteral("La case « %1 » ne peut pas contenir un nombre négatif.")
            .arg(boxLabel(box));
    if (const QString m =
            impossibleCoordinateRefusal(n.value, box == SiteBox::Latitude, boxLabel(box));
        !m.isEmpty())
        return m;
    return std::nullopt;
}

double coordinateBoxValue(const QString& text) {
    const TypedNumber n = parseTyped(text);
    // Anything that is not a number, an empty box included, counts as 0.
    return n.isNumber() ? n.value : 0;
}

QString normaliseCoordinateBox(const QString& text) {
    QString t = trim(text);
    // A point is shown as a decimal comma.
    t.replace(u'.', u',');
    return t;
}

QString coordinateBoxText(double value) {
    return numberText(value);
}

TypedSite typedSiteOf(const ReleaseSiteRecord& site) {
    return {trim(site.siteName()), coordinateBoxText(site.latitudeDms()),
            coordinateBoxText(site.longitudeEastDms()), coordinateBoxText(site.longitudeWestDms())};
}

bool holdsTypedSite(const TypedSite& typed, const std::optional<ReleaseSiteRecord>& takenOut) {
    // Without a name "Mémoriser" stores nothing: coordinates left in their boxes are not a
    // site. A site taken out is stored again, or deleted, as its boxes now say.
    if (!takenOut)
        return !isBlank(typed.name);
    // A taken-out site is pending when any trimmed box differs from how that site would show.
    // Unchanged boxes settle without a question.
    const TypedSite shown = typedSiteOf(*takenOut);
    return trim(typed.name) != shown.name || trim(typed.latitude) != shown.latitude ||
           trim(typed.east) != shown.east || trim(typed.west) != shown.west;
}

QString typedSiteQuestion(const TypedSite& typed) {
    const QString name = trim(typed.name);
    return (name.isEmpty() ? QStringLiteral("Le lieu de lâcher tapé dans les cases n'est pas "
                                            "mémorisé.")
                           : QStringLiteral("Le lieu de lâcher « %1 » tapé dans les cases n'est "
                                            "pas mémorisé.")
                                 .arg(name)) +
           QStringLiteral("\nVoulez-vous le mémoriser ?");
}

QString duplicateSiteQuestion(const QString& name) {
    return QStringLiteral("Le lieu de lâcher %1 existe déjà. Le mémoriser quand même ?").arg(name);
}

QString bothLongitudesWarning() {
    return QStringLiteral("Les deux longitudes sont remplies : la longitude EST est gardée, "
                          "la longitude OUEST est mise à 0.");
}

QString siteMessageTitle() {
    return QStringLiteral("Lieux de lâcher");
}

SiteEntry readSiteBoxes(const TypedSite& typed) {
    // A blank name gives an entry with default fields, which store treats as no site.
    if (isBlank(typed.name))
        return {};
    // The name is cut to 25 characters before its characters are checked.
    const QString name = Left(trim(typed.name), NameWidth);
    const QString bad = firstRefusedCharacter(name);
    if (!bad.isEmpty())
        return refusal(SiteBox::Name,
                       QStringLiteral("Le nom du lieu de lâcher contient le caractère « %1 », "
                                      "que le fichier ne peut pas enregistrer.")
                           .arg(bad));

    // Only the latitude is required; empty longitude boxes later read as 0.
    const TypedNumber latitude = parseTyped(typed.latitude);
    if (latitude.isEmpty())
        return refusal(SiteBox::Latitude,
                       QStringLiteral("La case « LATITUDE » est vide : tapez la latitude "
                                      "du lieu de lâcher (480506 pour 48° 05' 06\")."));
    // The boxes are checked in screen order, so the refusal and the focus go to the first bad box.
    if (auto m = checkCoordinateBox(typed.latitude, SiteBox::Latitude))
        return refusal(SiteBox::Latitude, *m);
    if (auto m = checkCoordinateBox(typed.east, SiteBox::East))
        return refusal(SiteBox::East, *m);
    if (auto m = checkCoordinateBox(typed.west, SiteBox::West))
        return refusal(SiteBox::West, *m);

    SiteEntry e;
    e.kind = SiteEntry::Ready;
    e.record.setSiteName(name);
    e.record.setLatitudeDms(latitude.value);
    const double east = coordinateBoxValue(typed.east);
    double west = coordinateBoxValue(typed.west);
    // Only one longitude is kept. East wins when both are non-zero, and the caller is told through
    // westDropped.
    if (east != 0 && west != 0) {
        west = 0;
        e.westDropped = true;
    }
    e.record.setLongitudeEastDms(east);
    e.record.setLongitudeWestDms(west);
    return e;
}

PrintOutcome printGeneralSites(const SiteList& sites, PrintSurface& surface) {
    if (sites.isEmpty())
        return {};
    surface.beginDocument(QStringLiteral("Lieux de lâcher"));
    // surface units are set to millimetres before positioning.
    surface.setScaleMillimetres(-5);
    surface.setFontName(QStringLiteral("COURIER New"));
    surface.setFontSize(12);
    surface.setBold(true);
    surface.setCurrentX(10);
    surface.setCurrentY(5);
    surface.printLine(QStringLiteral("Liste des LIEUX de LACHER du FICHIER GENERAL"));
    surface.printLine();
    surface.printLine(Space(29) + QStringLiteral("Latitudes   Longitudes "));
    surface.printLine(Space(40) + QStringLiteral("EST    OUEST"));
    surface.printLine();
    const QStringList items = sites.items();
    // The line's number right-aligned in 3, every digit kept from 1000 on.
    for (int i = 0; i < items.size(); ++i)
        surface.printLine(QString::number(i + 1).rightJustified(3) + u' ' + items.at(i));
    return surface.endDocument();
}

bool SiteListEditor::nameExists(const QString& typedName) const {
    return m_sites.indexOfName(typedName) >= 0;
}

SiteListEditor::StoreOutcome SiteListEditor::store(const TypedSite& typed, Dialogs& dialogs) {
    StoreOutcome out;
    const SiteEntry entry = readSiteBoxes(typed);
    switch (entry.kind) {
    case SiteEntry::NoName:
        // Storing with an empty name deletes a taken-out site: it is dropped rather than put back.
        if (m_takenOut) {
            m_takenOut.reset();
            m_modified = true;
        }
        return out;
    case SiteEntry::Refused:
        dialogs.inform(entry.message, siteMessageTitle(), MsgIcon::Exclamation);
        out.result = StoreResult::Refused;
        out.focus = entry.box;
        return out;
    case SiteEntry::Ready:
        break;
    }
    if (entry.westDropped)
        dialogs.inform(bothLongitudesWarning(), siteMessageTitle(), MsgIcon::Exclamation);
    // Vorel finds a site by its name: a second one of the same name is stored only when
    // the user says so.
    const QString name = trim(entry.record.siteName());
    // The duplicate test ignores case and spaces, and the question defaults to No.
    if (m_sites.indexOfName(name) >= 0 &&
        !dialogs.askYesNo(duplicateSiteQuestion(name), siteMessageTitle(), MsgAnswer::No)) {
        // Declining leaves the taken-out site out, so the boxes can still be edited.
        out.result = StoreResult::Declined;
        return out;
    }
    out.index = m_sites.insert(entry.record);
    out.result = StoreResult::Stored;
    // A stored entry replaces the taken-out site, which is dropped instead of being put back.
    m_takenOut.reset();
    m_modified = true;
    return out;
}

TypedSite SiteListEditor::takeOut(int index) {
    // Putting back first keeps at most one site out of the list.
    putBack(); // only one site is out at a time
    const ReleaseSiteRecord r = m_sites.takeAt(index);
    m_takenOut = r;
    // Taking out alone marks the list modified, even when the site is later stored unchanged.
    m_modified = true;
    return typedSiteOf(r);
}

void SiteListEditor::putBack() {
    if (!m_takenOut)
        return;
    // The site returns to its sorted place, which may differ from where it was taken from. The
    // modified flag is not touched.
    m_sites.insert(*m_takenOut);
    m_takenOut.reset();
}

bool SiteListEditor::settleTypedSite(const TypedSite& typed, Dialogs& dialogs,
                                     const std::function<bool()>& storeBoxes) const {
    if (!holdsTypedSite(typed, m_takenOut))
        return true;
    // storeBoxes is run only when the user chooses to save in that question.
    return dialogs.askToSave(typedSiteQuestion(typed), siteMessageTitle(), storeBoxes);
}

void SiteListEditor::save(const QString& generalSitesPath) {
    writeGeneralSites(generalSitesPath);
    markSaved();
}

void SiteListEditor::writeGeneralSites(const QString& generalSitesPath) {
    // A taken-out site is put back so the written file holds every site.
    putBack();
    m_sites.save(generalSitesPath);
}

QString siteListLockPath(const QString& generalSitesPath) {
    const QFileInfo list(generalSitesPath);
    // The lock sits beside the list in the same directory, under a fixed name.
    return list.dir().filePath(QStringLiteral(".distgen.lock"));
}

HeldLock holdSiteList(const QString& generalSitesPath, QString& refusal) {
    // The hold is returned in every state. Callers must check its state or the refusal text, which
    // is empty only when the lock is held.
    HeldLock hold = HeldLock::take(siteListLockPath(generalSitesPath));
    const QString list = QDir::toNativeSeparators(generalSitesPath);
    switch (hold.state()) {
    case HeldLock::State::Held:
        refusal.clear();
        break;
    case HeldLock::State::HeldElsewhere: {
        const LockOwner& owner = hold.owner();
        // A file that says nothing of its program still names itself.
        const QString where =
            owner.host.isEmpty()
                ? QStringLiteral("dans un autre programme (fichier %1)")
                      .arg(QDir::toNativeSeparators(hold.path()))
                : QStringLiteral("dans l'autre programme, %1, sur l'ordinateur « %2 »")
                      .arg(owner.shownProgram(), owner.host);
        refusal = QStringLiteral("La liste des lieux de lâcher (%1) est en cours de modification "
                                 "%2.\n"
                                 "Quittez-y la modification des lieux de lâcher, puis "
                                 "recommencez : rien n'a été enregistré ici.")
                      .arg(list, where);
        break;
    }
    case HeldLock::State::Failed:
        refusal = QStringLiteral("Impossible de réserver la liste des lieux de lâcher (%1) : %2. "
                                 "Rien n'a été enregistré.")
                      .arg(list, hold.failure());
        break;
    }
    return hold;
}

} // namespace vt
