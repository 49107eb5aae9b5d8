// The QPainter surface writing PDF files: texts where they were asked, in millimetres,
// in the font that answers for the asked name; one file per run (a document outside a
// run is a run by itself), none when nothing was drawn; the status text says where the
// file went and how many pages it holds.
#include "platform/printing.h"
#include "platform/qt_print_surface.h"
#include "tests/support/pdf_content.h"
#include "tests/support/pdf_pages.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// pdftotext reports boxes in points, and there are 72 points to the inch and 25.4 mm to the inch;
// dividing by this ratio (about 2.835) turns points into millimetres, and multiplying by it turns
// millimetres into pixels of a 72 dpi render.
constexpr double PointsPerMm = 72 / 25.4;
// Surface coordinates start at the printable area's corner, but coordinates read back from the
// file start at the paper's corner, so every expected position adds this margin; it matches A4's 8
// mm surplus over the 202 by 289 mm surface, split evenly on both sides.
constexpr double MarginMm = 4;

struct PdfWord {
    double xMin, yMin, xMax, yMax; // mm from the page's top-left corner
    QString text;
};

// Waits at most 30 seconds and returns only standard output; the exit code and standard error are
// ignored, so a tool that is missing or fails gives an empty or partial string and the caller's
// checks fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Words of every page, in order, read back with pdftotext -bbox.
QList<QList<PdfWord>> readWords(const QString& pdf) {
    // With "-" as the output name, pdftotext writes its XHTML to standard output, where each
    // page's words sit between one "<page " tag and the next.
    const QString xhtml = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<QList<PdfWord>> pages;
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // The text before the first "<page " is the document header and holds no words, so the loop
    // starts at chunk 1, and each later chunk is one page.
    const QStringList chunks = xhtml.split(pageRe);
    for (int i = 1; i < chunks.size(); ++i) {
        QList<PdfWord> words;
        auto it = wordRe.globalMatch(chunks[i]);
        while (it.hasNext()) {
            const auto m = it.next();
            // All four box edges go from points to millimetres here, so callers compare directly
            // against MarginMm plus surface millimetres.
            words.append({m.captured(1).toDouble() / PointsPerMm,
                          m.captured(2).toDouble() / PointsPerMm,
                          m.captured(3).toDouble() / PointsPerMm,
                          m.captured(4).toDouble() / PointsPerMm, m.captured(5)});
        }
        pages.append(words);
    }
    return pages;
}

// Returns the first word whose text matches exactly; when none matches, it returns -1 coordinates,
// so the position checks fail on numbers instead of indexing an empty result.
PdfWord findWord(const QList<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words) {
        if (w.text == text)
            return w;
    }
    return {-1, -1, -1, -1, QString()};
}

} // namespace

class QtPrintSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh temporary directory, and the PDF folder points at "impressions"
    // inside it, so file counts and names never see files from another test.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        vt::setPdfFolder(folder->filePath(QStringLiteral("impressions")));
    }
    // Clears the folder setting so the next test or the program's default does not keep a path
    // into a directory this test's successor replaces.
    void cleanup() { vt::setPdfFolder(QString()); }

    void textStandsAtItsMillimetrePositionInLiberationMono() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginDocument(QStringLiteral("Distances"));
        // A4 paper is 210 by 297 mm, and the checks below add 4 mm on each side, so the printable
        // area is 210 − 8 = 202 mm wide and 297 − 8 = 289 mm high.
        QCOMPARE(s.scaleWidth(), 202.0);
        QCOMPARE(s.scaleHeight(), 289.0);
        // Both values are the monospaced font's cell in millimetres, and the checks below derive
        // every expected position from them.
        QVERIFY(std::abs(s.columnWidth() - 2.54) < 0.01);
        QVERIFY(std::abs(s.lineHeight() - 4.796) < 0.01);
        // After this call X 20 still lands 20 mm from the printable left edge, while Y 30 lands 35
        // mm below the printable top, as the DUPONT checks below expect.
        s.setScaleMillimetres(-5);
        s.setCurrentX(20);
        s.setCurrentY(30);
        s.print(QStringLiteral("DUPONT"));
        // Printing advances currentX by one column per character: 20 + 6 × 2.54 = 35.24 mm, so
        // this is read before endLine moves back to column 0.
        const double afterX = s.currentX();
        s.endLine();
        // On the new line, nextZone moves to the next zone start; the check below expects 35.56
        // mm, which is 14 columns of 2.54 mm, past the 15.24 mm DUPONT took on the line above.
        s.nextZone();
        s.print(QStringLiteral("480506"));
        s.endLine();
        // Two endLine calls after the first line put GRAS at 35 + 2 × 4.796 = 44.59 mm, back at
        // column 0.
        s.setBold(true);
        s.print(QStringLiteral("GRAS"));
        s.endLine();
        s.setBold(false);
        // The file must embed LiberationSerif for this name, which is the font answering for
        // "Times New Roman" in the check below.
        s.setFontName(QStringLiteral("Times New Roman"));
        s.print(QStringLiteral("Destinataire"));
        // Without beginRun, this document is a run by itself, so endDocument writes the file and
        // reports its path and page count.
        const vt::PrintOutcome outcome = s.endDocument();
        const QString& status = outcome.message;

        const QString pdf = s.lastPdfPath();
        QCOMPARE(outcome.file, pdf);
        QCOMPARE(outcome.pages, 1);
        QVERIFY(QFileInfo::exists(pdf));
        // The file goes under the configured folder, and its name starts with the document title
        // followed by a space; the rest of the name is not checked.
        QVERIFY(pdf.startsWith(folder->filePath(QStringLiteral("impressions"))));
        QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Distances ")));
        QVERIFY2(status.contains(QDir::toNativeSeparators(pdf)), qPrintable(status));
        QVERIFY(std::abs(afterX - (20 + 6 * 2.54)) < 0.05);

        const auto pages = readWords(pdf);
        QCOMPARE(pages.size(), 1);
        const PdfWord name = findWord(pages[0], QStringLiteral("DUPONT"));
        QVERIFY2(std::abs(name.xMin - (MarginMm + 20)) < 0.5, qPrintable(QString::number(name.xMin)));
        QVERIFY2(std::abs(name.yMin - (MarginMm + 35)) < 0.5, qPrintable(QString::number(name.yMin)));
        QVERIFY(std::abs(name.xMax - (MarginMm + 20 + 6 * 2.54)) < 0.5);
        const PdfWord coord = findWord(pages[0], QStringLiteral("480506"));
        QVERIFY2(std::abs(coord.xMin - (MarginMm + 35.56)) < 0.5, qPrintable(QString::number(coord.xMin)));
        QVERIFY(std::abs(coord.yMin - (MarginMm + 35 + 4.796)) < 0.5);
        const PdfWord bold = findWord(pages[0], QStringLiteral("GRAS"));
        QVERIFY(std::abs(bold.xMin - MarginMm) < 0.5);
        QVERIFY(std::abs(bold.yMin - (MarginMm + 35 + 2 * 4.796)) < 0.5);

        // pdffonts lists the fonts the file uses; the plain "LiberationMono" check also matches
        // the bold name, so the bold face is checked separately.
        const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("LiberationMono-Bold")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSerif")), qPrintable(fonts));
    }

    void overflowAndLandscapePagesAndNoBlankLastPage() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginDocument(QStringLiteral("Carnet"));
        s.setOrientation(vt::Orientation::Landscape);
        // In landscape the surface's dimensions swap: 297 − 8 = 289 wide and 210 − 8 = 202 high.
        QCOMPARE(s.scaleWidth(), 289.0);
        QCOMPARE(s.scaleHeight(), 202.0);
        s.setCurrentX(100);
        // pdfinfo must report one page, so neither this overflow break on a page with nothing
        // drawn nor the trailing newPage may leave a blank page.
        s.setCurrentY(200); // the line would pass the bottom: next page, same column
        s.print(QStringLiteral("COLONNE"));
        s.endLine();
        s.setFontSize(10);
        s.setUnderline(true);
        // 140 columns at any font size run far past the printable width, so the pixel scan below
        // can see where the underline stops.
        s.print(QString(140, QLatin1Char(' '))); // a rule, cut at the right edge
        s.newPage();
        s.endDocument();
        const QString pdf = s.lastPdfPath();
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        // 841.89 by 595.276 points is A4 landscape (297 by 210 mm); some producers round it to 842
        // by 595, so both forms are accepted.
        QVERIFY2(info.contains(QStringLiteral("841.89 x 595.276")) ||
                     info.contains(QStringLiteral("842 x 595")),
                 qPrintable(info));
        const auto pages = readWords(pdf);
        const PdfWord w = findWord(pages[0], QStringLiteral("COLONNE"));
        QVERIFY(std::abs(w.xMin - (MarginMm + 100)) < 0.5);
        QVERIFY(std::abs(w.yMin - MarginMm) < 0.5);

        // The underlined spaces draw a rule across the printable width, not into the
        // right margin (rendered at 1 pixel a point).
        const QString png = folder->filePath(QStringLiteral("page"));
        // At -r 72 one pixel is one point, and -singlefile writes the output name with ".png"
        // added, which is the name the image is loaded from.
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                         QStringLiteral("72"), QStringLiteral("-singlefile"), pdf, png});
        const QImage page(png + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        // A pixel counts as dark when its grey level is below mid-scale; millimetres turn into
        // pixel columns through PointsPerMm.
        auto dark = [&page](double xMm, int y) {
            return qGray(page.pixel(int(xMm * PointsPerMm), y)) < 128;
        };
        int ruleRows = 0;
        for (int y = 0; y < page.height(); ++y) {
            // Only the rule is dark at both 50 and 250 mm, since COLONNE starts at 104 mm; on each
            // rule row, the pixel 1 mm inside the printable right edge (293 mm from the paper
            // edge) must be dark, and the one 1.5 mm past it must be light.
            if (dark(50, y) && dark(250, y)) {
                ++ruleRows;
                QVERIFY2(dark(289 + MarginMm - 1, y) && !dark(289 + MarginMm + 1.5, y),
                         qPrintable(QString::number(y)));
            }
        }
        // Requiring at least one rule row keeps the scan from passing when the rule was never
        // drawn.
        QVERIFY(ruleRows > 0);
    }

    // A line longer than the printable width is cut in the file at the page's right edge,
    // the margin's start (a reader draws what the file says, however long the string);
    // a line that fits is not cut.
    void aLinePastThePrintableWidthIsCutAtItsRightEdge() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginDocument(QStringLiteral("Carnet"));
        // 105 characters at 2.54 mm is about 266.7 mm, well past the 202 mm width, which the next
        // check confirms.
        const QString longLine = QStringLiteral("DEBUT") + QString(100, QLatin1Char('W'));
        QVERIFY(s.columnWidth() * longLine.size() > s.scaleWidth());
        // The expected clip edge is in points from the paper's left: (202 + 4) × 2.835 ≈ 583.9.
        const double edge = (s.scaleWidth() + MarginMm) * PointsPerMm;
        s.print(longLine);
        s.endLine();
        s.print(QStringLiteral("COURTE"));
        s.endLine();
        s.endDocument();

        QFile file(s.lastPdfPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const QList<vt::testing::PdfShownText> texts =
            vt::testing::pdfShownTextsOfFile(file.readAll(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(texts.size(), 2);
        // The full string stays in the file; only the clip rectangle limits what is shown.
        QCOMPARE(texts[0].text, longLine);
        QVERIFY(!texts[0].clip.isNull());
        QVERIFY2(std::abs(texts[0].clip.right() - edge) < 0.01,
                 qPrintable(QString::number(texts[0].clip.right())));
        QVERIFY(texts[0].clip.left() <= texts[0].x);
        // The clip must reach from the text's start and cover one font size above and below the
        // baseline, so it cuts only horizontally.
        QVERIFY(texts[0].clip.top() <= texts[0].y - texts[0].size &&
                texts[0].clip.bottom() >= texts[0].y + texts[0].size);
        QCOMPARE(texts[1].text, QStringLiteral("COURTE"));
        // A text with a null clip was drawn unclipped.
        QVERIFY2(texts[1].clip.isNull(), "a line that fits is cut");
    }

    void aDocumentWithNothingDrawnWritesNoFile() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginDocument(QStringLiteral("Vide"));
        // printLine with no text and a page break count as nothing drawn, so endDocument reports
        // nothing and writes no file.
        s.printLine();
        s.newPage();
        QVERIFY(s.endDocument().nothing());
        QVERIFY(s.lastPdfPath().isEmpty());
        QVERIFY(QDir(vt::pdfFolder()).entryList(QDir::Files).isEmpty());
    }

    // One surface ends two documents of the same title outside any run, and each must write its
    // own file, so their names must differ after the common title prefix.
    void everyDocumentGetsItsOwnFile() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        for (int i = 0; i < 2; ++i) {
            s.beginDocument(QStringLiteral("Etiquettes"));
            s.print(QStringLiteral("X"));
            QVERIFY(!s.endDocument().file.isEmpty());
        }
        QCOMPARE(QDir(vt::pdfFolder()).entryList(QDir::Files).size(), 2);
    }

    // The documents of a run follow one another in one file, each on its own paper; the
    // file takes its name only once it is whole.
    void aRunIsOneFileWithEveryDocumentOnItsOwnPages() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginRun(QStringLiteral("Feuilles de distance"));
        s.beginDocument(QStringLiteral("Distances A"));
        s.print(QStringLiteral("PREMIER"));
        // Inside a run, endDocument's message names the document and counts its own pages instead
        // of naming a file, since the file is not yet written.
        QCOMPARE(s.endDocument().message, QStringLiteral("Impression « Distances A » : 1 page"));
        s.beginDocument(QStringLiteral("Carnet B"));
        s.setOrientation(vt::Orientation::Landscape);
        s.print(QStringLiteral("SECOND"));
        s.newPage();
        s.print(QStringLiteral("SUITE"));
        s.endDocument();
        // An empty document adds no page, which is why the run totals 3 pages: one for the first
        // document and two for the landscape one.
        s.beginDocument(QStringLiteral("Vide")); // draws nothing: no page
        s.endDocument();
        // Nothing is visible in the folder until endRun, because the file only gets its name once
        // it is whole.
        QVERIFY(QDir(vt::pdfFolder()).entryList(QDir::Files).isEmpty()); // not before the end
        const vt::PrintOutcome outcome = s.endRun();
        const QString pdf = s.lastPdfPath();
        QCOMPARE(outcome.status, vt::PrintOutcome::Status::Done);
        QCOMPARE(outcome.file, pdf);
        QCOMPARE(outcome.pages, 3);
        QCOMPARE(outcome.message, QStringLiteral("Impression enregistrée dans %1 : 3 pages")
                                      .arg(QDir::toNativeSeparators(pdf)));
        QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Feuilles de distance ")));
        // Hidden files are counted too, so no leftover of the unfinished file may remain beside
        // the finished one.
        QCOMPARE(QDir(vt::pdfFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        const QStringList pages = vt::testing::pdfPageTexts(pdf);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains(QStringLiteral("PREMIER")));
        QVERIFY(pages[1].contains(QStringLiteral("SECOND")));
        QVERIFY(pages[2].contains(QStringLiteral("SUITE")));
        const QList<QSizeF> sizes = vt::testing::pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), 3);
        // Each document keeps its own paper: the first page is portrait, and both pages of the
        // landscape document are checked with true.
        QVERIFY(vt::testing::isA4(sizes[0], false));
        QVERIFY(vt::testing::isA4(sizes[1], true));
        QVERIFY(vt::testing::isA4(sizes[2], true));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // The file's Creator entry must be the application name.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+%1\\n")
                                                      .arg(QCoreApplication::applicationName()))),
                 qPrintable(info));
    }

    // A run that an error stops leaves no file, neither under its name nor half-written.
    void anAbandonedRunLeavesNoFile() {
        {
            vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
            try {
                // PrintRun is a scope around the run; the exception leaves a document open and the
                // run unfinished when the scope ends during unwinding.
                vt::PrintRun run(s, QStringLiteral("Feuilles de distance"));
                s.beginDocument(QStringLiteral("Distances A"));
                s.print(QStringLiteral("PREMIER"));
                s.endDocument();
                s.beginDocument(QStringLiteral("Distances B"));
                s.print(QStringLiteral("SECOND"));
                throw std::runtime_error("lecture impossible");
            } catch (const std::runtime_error&) {
            }
            QVERIFY(s.lastPdfPath().isEmpty());
        }
        // The check runs after the surface itself is destroyed, and hidden files are counted, so
        // neither a named file nor a partly written one may survive.
        QVERIFY(QDir(vt::pdfFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A finished print is readable by whom a file the user makes beside it is: it takes
    // that file's permissions, whatever the file-creation mask, not the unfinished file's.
    void aPrintTakesThePermissionsOfTheUsersFiles_data() {
        // Each row sets a different umask; a worked case: mask 022 gives 0666 & ~022 = 0644, and
        // mask 077 gives 0600.
        QTest::addColumn<int>("mask");
        QTest::newRow("022") << 022;
        QTest::newRow("002") << 002;
        QTest::newRow("077") << 077;
        QTest::newRow("027") << 027;
    }
    void aPrintTakesThePermissionsOfTheUsersFiles() {
        QFETCH(int, mask);
        // The umask is set before the print and before the beside file are created, and it is
        // restored only after both, so both see the same mask.
        const mode_t old = ::umask(mode_t(mask));
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginDocument(QStringLiteral("Liste des noms"));
        s.print(QStringLiteral("X"));
        const vt::PrintOutcome outcome = s.endDocument();
        QFile beside(QDir(vt::pdfFolder()).filePath(QStringLiteral("noms.txt")));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        ::umask(old);
        QCOMPARE(outcome.status, vt::PrintOutcome::Status::Done);
        struct stat pdf {}, made {};
        QCOMPARE(::stat(QFile::encodeName(outcome.file).constData(), &pdf), 0);
        QCOMPARE(::stat(QFile::encodeName(beside.fileName()).constData(), &made), 0);
        // The print must match the user's own new file bit for bit, and both must equal 0666 less
        // the mask.
        QCOMPARE(pdf.st_mode & 07777, made.st_mode & 07777);
        QCOMPARE(pdf.st_mode & 07777, mode_t(0666 & ~mask));
    }

    void aFolderThatCannotBeWrittenIsSaid() {
        QFile blocker(folder->filePath(QStringLiteral("fichier")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A plain file stands where the folder should be, so no PDF can be written under it and
        // endDocument must report a failure with no file.
        vt::setPdfFolder(blocker.fileName()); // a file, not a folder
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        s.beginDocument(QStringLiteral("Enveloppes"));
        s.print(QStringLiteral("X"));
        const vt::PrintOutcome outcome = s.endDocument();
        QVERIFY(outcome.failed());
        QVERIFY(outcome.file.isEmpty());
        QVERIFY2(outcome.message.startsWith(QStringLiteral("Impression impossible")),
                 qPrintable(outcome.message));
    }

    void theProgramsPrinterWritesPdfWithoutAnInstalledPrinter() {
        // With an installed default printer, vt::printer() may not be a PDF surface, so the test
        // only runs without one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a printer is installed on this machine");
        vt::PrintSurface& p = vt::printer();
        QVERIFY(dynamic_cast<vt::QtPrintSurface*>(&p));
        p.beginDocument(QStringLiteral("Liste"));
        p.printLine(QStringLiteral("nom"));
        const QString status = p.endDocument().message;
        QVERIFY2(status.contains(QStringLiteral(".pdf")), qPrintable(status));
        {
            // While the recorder scope lives, vt::printer() goes to the recorder, which gets the
            // one document; once the scope ends, vt::printer() must again be the same object as
            // before.
            vt::RecordingPrinterScope recorder;
            vt::printer().print(QStringLiteral("enregistré"));
            vt::printer().endDocument();
            QCOMPARE(recorder->documents().size(), 1);
        }
        QCOMPARE(&vt::printer(), &p);
    }

    void printerSetupShowsWhereTheFilesGoAndKeepsTheFolderChosen() {
        vt::QtPrintSurface s(vt::QtPrintSurface::Target::Pdf);
        QString shown;
        const QString chosen = folder->filePath(QStringLiteral("ailleurs/sortie.pdf"));
        // A zero-delay timer fires inside the modal dialog's event loop, so it can inspect and
        // accept the dialog that runPrinterSetup opens.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = dialog->printer()->outputFileName();
            // The line edit that shows the proposed output file is found by its text, then
            // replaced as if the user had typed another path.
            for (auto* box : dialog->findChildren<QLineEdit*>()) {
                if (box->text() == shown)
                    box->setText(chosen); // as the user types another file
            }
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QVERIFY(s.runPrinterSetup());
        // The proposed file is Impression.pdf inside the current PDF folder.
        QCOMPARE(shown, QDir(folder->filePath(QStringLiteral("impressions")))
                            .filePath(QStringLiteral("Impression.pdf")));
        // Accepting changes the PDF folder to the chosen file's directory; the file name itself is
        // not kept.
        QCOMPARE(vt::pdfFolder(), folder->filePath(QStringLiteral("ailleurs")));

        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        // Rejecting the dialog makes runPrinterSetup return false.
        QVERIFY(!s.runPrinterSetup());
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

QTEST_MAIN(QtPrintSurfaceTest)
#include "qt_print_surface_wtest.moc"
