/*
 * Keeps the program's one print surface and the folder for PDF files, and tells the user where a
 * print went. printer() builds a QtPrintSurface on first use and registers a post routine that
 * drops it before the application ends, but only if a Qt surface is still installed. setPrinter
 * swaps in another surface and hands back the previous one, which RecordingPrinterScope restores
 * in its destructor.
 */
#include "platform/printing.h"

#include "common/session.h"
#include "platform/dialogs.h"
#include "platform/qt_print_surface.h"

#include <QCoreApplication>
#include <QDir>

namespace vt {

namespace {
std::unique_ptr<PrintSurface>& current() {
    static std::unique_ptr<PrintSurface> surface;
    return surface;
}
QString& chosenPdfFolder() {
    static QString folder;
    return folder;
}
} // namespace

PrintSurface& printer() {
    auto& s = current();
    if (!s) {
        s = std::make_unique<QtPrintSurface>();
        // The printer and its fonts go before the application does.
        qAddPostRoutine([] {
            if (dynamic_cast<QtPrintSurface*>(current().get()))
                current().reset();
        });
    }
    return *s;
}

std::unique_ptr<PrintSurface> setPrinter(std::unique_ptr<PrintSurface> surface) {
    // The caller gets the old surface, null when printer() was never called.
    std::swap(surface, current());
    return surface;
}

void setPdfFolder(const QString& folder) { chosenPdfFolder() = folder; }

QString pdfFolder() {
    if (!chosenPdfFolder().isEmpty())
        return chosenPdfFolder();
    // Without a chosen folder or StartDir, the current folder is used.
    const QString start = session().StartDir.isEmpty() ? QDir::currentPath() : session().StartDir;
    return QDir(start).filePath(QStringLiteral("impressions"));
}

void tellWherePrinted(const PrintOutcome& outcome, const QString& title, const QString& stopped) {
    const QString& where = outcome.message;
    // With both texts, e.g. "Arrêté" and "Fichier X", they join on a newline; when either is
    // empty, the other stands alone.
    const QString text = stopped.isEmpty() || where.isEmpty() ? stopped + where
                                                              : stopped + u'\n' + where;
    if (text.isEmpty())
        return;
    dialogs().inform(text, title, outcome.failed() ? MsgIcon::Critical : MsgIcon::Information);
}

bool showPrinterSetup(QWidget* parent) {
    auto* qt = dynamic_cast<QtPrintSurface*>(&printer());
    // A test surface needs no set-up, so it counts as accepted.
    if (!qt)
        return true;
    if (!qt->hasPrinterToSetUp()) {
        // Qt's dialog would offer a file no print writes and an "Imprimer" that prints
        // nothing: the user is told where the prints go instead.
        dialogs().inform(
            QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\n"
                           "Chaque impression est enregistrée dans un fichier PDF du dossier :\n%1")
                .arg(QDir::toNativeSeparators(pdfFolder())),
            QStringLiteral("Configuration de l'imprimante"));
        return false;
    }
    return qt->runPrinterSetup(parent);
}

} // namespace vt

namespace vt {

RecordingPrinterScope::RecordingPrinterScope() {
    auto s = std::make_unique<RecordingSurface>();
    // The pointer is kept before the move; it stays valid while printer() owns the surface.
    m_surface = s.get();
    m_previous = setPrinter(std::move(s));
}

RecordingPrinterScope::~RecordingPrinterScope() { setPrinter(std::move(m_previous)); }

} // namespace vt
