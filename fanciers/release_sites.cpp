/*
 * Holds the rules of two release-site editors without any window. GeneralSiteEditor saves the
 * general list, then rewrites the matching records of the local file with the new general ones,
 * then announces the save through the shared siteFiles() emitter. LocalSiteChoice keeps a tick for
 * each non-blank general site, ticked when the local file holds that trimmed name. It rebuilds the
 * local file from the ticked sites, prints them, and can take a fresh general list while keeping
 * its ticks by name.
 */
#include "release_sites.h"

#include "common/damage.h"
#include "common/record_file.h"
#include "common/text.h"
#include "platform/print_surface.h"

#include <QHash>

#include <utility>

namespace vt {

namespace {
// The width of a local-choice item's name.
constexpr int LocalItemWidth = 22;
} // namespace

SiteFiles& siteFiles() {
    // A function-local static, built on first use, so every caller connects to and emits from the
    // same object.
    static SiteFiles instance;
    return instance;
}

// ---- general editor ----------------------------------------------------------------

GeneralSiteEditor GeneralSiteEditor::load(const QString& generalSitesPath) {
    // SiteList::load creates the general file when missing before reading it.
    return GeneralSiteEditor(SiteList::load(generalSitesPath));
}

void GeneralSiteEditor::save(const QString& generalSitesPath, const QString& localSitesPath) {
    // A site taken out into the boxes is put back first, so it is not lost from the save.
    putBack();
    RecordFileOf<ReleaseSiteRecord> local(localSitesPath);
    local.create();
    // The local file is read before the general one is written, so a failure here leaves both
    // files untouched.
    const QList<ReleaseSiteRecord> localSites = local.readAll();
    // Each general site updates the first local record of its name. The local names are
    // read once: a season's list and the general one may each hold hundreds of sites.
    QHash<QString, int> firstOfName;
    // Walking from last to first, each insert of a name overwrites a later index, so the 1-based
    // number of the first record wins. Names at indices 0 and 3 give 4, then 1. Matching is on the
    // exact stored name, with no trimming or case folding.
    for (int j = int(localSites.size()) - 1; j >= 0; --j)
        firstOfName.insert(localSites.at(j).siteName(), j + 1); // the first one stays
    QList<std::pair<int, ReleaseSiteRecord>> updates;
    for (const ReleaseSiteRecord& site : sites().records())
        if (const auto it = firstOfName.constFind(site.siteName()); it != firstOfName.cend())
            updates.append({it.value(), site});
    writeGeneralSites(generalSitesPath);
    // The local copies of the sites are changed together, in one rewrite of the local file.
    if (!updates.isEmpty()) {
        try {
            // All matched local records are replaced in one call. On failure the general file is
            // already written, so the thrown message adds that note.
            local.writeRecords(updates);
        } catch (const Error& e) {
            WrittenFiles written;
            written.add(generalSitesPath);
            throw FileError(e.message() + written.note());
        }
    }
    // Marked saved only after both files are written, and the signal follows, so listeners never
    // hear of a failed save.
    markSaved();
    emit siteFiles().generalSitesSaved(sites().records());
}

// ---- local choice ------------------------------------------------------------------

LocalSiteChoice LocalSiteChoice::load(const QString& generalSitesPath,
                                      const QString& localSitesPath) {
    // The general list's impossible coordinates read as 0 and are noted: a ticked site is
    // copied into the local file, and must not carry them there.
    RecordFileOf<ReleaseSiteRecord>(generalSitesPath).create();
    // Both files are created when missing, so a first run reads two empty lists.
    RecordFileOf<ReleaseSiteRecord> local(localSitesPath);
    local.create();
    return LocalSiteChoice(readCheckedSites(generalSitesPath), local.readAll());
}

LocalSiteChoice::LocalSiteChoice(const QList<ReleaseSiteRecord>& general,
                                 const QList<ReleaseSiteRecord>& local) {
    QStringList localNames;
    for (const ReleaseSiteRecord& r : local)
        localNames.append(trim(r.siteName()));
    setSites(general, localNames);
}

void LocalSiteChoice::setSites(const QList<ReleaseSiteRecord>& general,
                               const QStringList& tickedNames) {
    m_sites.clear();
    m_ticked.clear();
    // Blank-named general sites are skipped, so indices here differ from record positions in the
    // general file. m_sites and m_ticked always grow together and stay index-aligned.
    for (const ReleaseSiteRecord& r : general) {
        const QString name = trim(r.siteName());
        if (name.isEmpty())
            continue;
        m_sites.append(r);
        // QStringList::contains is case-sensitive by default, so "Orly" does not tick "ORLY".
        // m_modified is left as it was.
        m_ticked.append(tickedNames.contains(name));
    }
}

QString LocalSiteChoice::itemText(int index) const {
    return padRight(m_sites.at(index).siteName(), LocalItemWidth);
}

void LocalSiteChoice::setTicked(int index, bool ticked) {
    // Only a real change marks the choice modified, so selectAll on an all-ticked list leaves it
    // unmodified.
    if (m_ticked.at(index) != ticked) {
        m_ticked[index] = ticked;
        m_modified = true;
    }
}

void LocalSiteChoice::selectAll() {
    for (int i = 0; i < size(); ++i)
        setTicked(i, true);
}

void LocalSiteChoice::clearAll() {
    for (int i = 0; i < size(); ++i)
        setTicked(i, false);
}

QList<ReleaseSiteRecord> LocalSiteChoice::tickedSites() const {
    // Sites come in item order, not in the local file's old order.
    QList<ReleaseSiteRecord> out;
    for (int i = 0; i < size(); ++i)
        if (m_ticked.at(i))
            out.append(m_sites.at(i));
    return out;
}

void LocalSiteChoice::replaceGeneralSites(const QList<ReleaseSiteRecord>& general) {
    // The ticked names are captured before setSites clears the ticks. A ticked site missing from
    // the new general list loses its tick with no mark of modification.
    QStringList tickedNames;
    for (const ReleaseSiteRecord& r : tickedSites())
        tickedNames.append(trim(r.siteName()));
    setSites(general, tickedNames);
}

void LocalSiteChoice::save(const QString& localSitesPath) {
    // The modified flag is cleared only if the rewrite returns; when it throws, the choice stays
    // modified.
    RecordFileOf<ReleaseSiteRecord>(localSitesPath).rewrite(tickedSites());
    m_modified = false;
}

PrintOutcome LocalSiteChoice::print(PrintSurface& surface) const {
    // With no items no document is begun at all. With items but none ticked, only the heading is
    // printed.
    if (m_sites.isEmpty())
        return {};
    surface.beginDocument(QStringLiteral("Lieux de lâcher du fichier local"));
    surface.setFontName(QStringLiteral("COURIER New"));
    surface.setFontSize(12);
    surface.setBold(true);
    surface.setCurrentX(1);
    surface.setCurrentY(1);
    surface.printLine(QStringLiteral("Liste des LIEUX de LACHER du fichier local"));
    surface.printLine();
    for (int i = 0; i < size(); ++i)
        if (m_ticked.at(i))
            surface.printLine(itemText(i));
    return surface.endDocument();
}

} // namespace vt
