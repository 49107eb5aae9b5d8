/*
 * Prints, for one release site, the distance from that site to each listed fancier's loft. The
 * site's choice item and caption feed the print's heading. Each fancier read from the list lines
 * is checked before use, and every loft with a positive latitude gets one line: its name and the
 * distance in metres.
 */
#include "fanciers/distance_list.h"

#include "common/damage.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "fanciers/fancier_list.h"
#include "fanciers/fancier_prints.h"
#include "fanciers/geodesy.h"
#include "platform/print_surface.h"

namespace vt {

QString siteChoiceItem(const ReleaseSiteRecord& site) {
    // Padding before the cut gives every item exactly 22 characters: "LENS" becomes "LENS"
    // followed by 18 spaces.
    return Left(site.siteName() + Space(26), 22);
}

QString siteListCaption(const QString& choiceItem) {
    return QStringLiteral("lister la distance de ") + trim(choiceItem);
}

QString siteDistanceLine(const FancierRecord& f, const ReleaseSiteRecord& site) {
    const auto d = ComputeSiteDistance(
        PackedPoint{site.latitudeDms(), site.longitudeEastDms(), site.longitudeWestDms()},
        DmsToDecimalDegrees(f.latitudeDms()),
        loftLongitude(f.longitudeEastDms(), f.longitudeWestDms()));
    // A distance that cannot be computed (points exactly opposite) leaves the field blank.
    const QString metres = d ? strNumber(static_cast<long long>(*d)) : QString();
    // The metres are right-aligned in 8 characters, so 12345 prints as three spaces then 12345.
    return f.fancierName() + Right(Space(9) + metres, 8);
}

PrintOutcome printSiteDistanceList(const ReleaseSiteRecord& site, const QString& caption,
                                   const QStringList& listLines, const QString& clubName,
                                   PrintSurface& s) {
    const QList<FancierRecord> fanciers = readListedFanciers(listLines);
    s.beginDocument(QStringLiteral("Distances ") + trim(site.siteName()));
    s.setScaleMillimetres(-5);
    s.setFontName(QStringLiteral("COURIER New"));
    s.setFontSize(12);
    s.setBold(true);
    s.setUnderline(false);
    s.printLine();
    s.printLine(upperCase(Mid(caption, 8)));
    s.printLine(QStringLiteral("De la société de ") + clubName);
    s.printLine();
    // A loft's impossible coordinates read as 0 (a latitude of 0 prints no line) and are
    // noted.
    const QString path = resolvePath(session().FancierFilePath);
    for (int i = 0; i < fanciers.size(); ++i) {
        // fanciers and listLines are read as parallel: the i-th record belongs to the i-th line,
        // whose record number is used when naming a damaged loft.
        const FancierRecord f = checkedLoft(fanciers[i], path, recordNoOfLine(listLines[i]));
        if (f.latitudeDms() > 0)
            s.printLine(siteDistanceLine(f, site));
    }
    return s.endDocument();
}

} // namespace vt
