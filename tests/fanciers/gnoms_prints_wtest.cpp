// The prints of the fanciers window driven from its menus: each item's questions with
// their texts and default buttons, what reaches the printer, and what the list looks
// like afterwards; one distance sheet written as a PDF and read back.
#include "fanciers/gnoms_window.h"

#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "fanciers/distance_sheets.h"
#include "fanciers/fancier_prints.h"
#include "platform/clock.h"
#include "platform/print_progress_window.h"
#include "platform/printing.h"
#include "platform/qt_print_surface.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/pdf_printer_scope.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vt;
using vt::testing::ClubFixture;
using vt::testing::isA4;
using vt::testing::pdfPageSizes;
using vt::testing::pdfPageTexts;
using vt::testing::PdfPrinterScope;
using vt::testing::SiteSpec;

// Test class for the prints started from the fanciers window's menus. For each test, init writes a
// new small club, points the session at it and shows the window, and cleanup unloads the windows
// before the fixture goes. The helpers below look up children of that window by object name, and
// findChild gives null when no child has the name.
class GnomsPrintsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClubFixture> club;

    // The registry gives back the instance that init showed, so every lookup below searches the
    // same window.
    gnoms& window() { return windows().window<gnoms>(); }
    QListWidget* list(const char* name) {
        return window().findChild<QListWidget*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) {
        return window().findChild<QAction*>(QString::fromLatin1(name));
    }
    // Adds the row to List1's selection without clearing it, so two calls leave two lines
    // selected.
    void select(int row) { list("List1")->item(row)->setSelected(true); }
    // Pending events are processed first so the list has laid out its items; the click lands on
    // the centre of the row's rectangle in the viewport, as a user's click would.
    static void click(QListWidget* l, int row) {
        QCoreApplication::processEvents();
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // Order matters here: the club files are written and the session configured before the window
    // is shown, because showing it loads the list from those files.
    void init() {
        club = std::make_unique<ClubFixture>();
        club->writeSmallClub();
        club->configureSession();
        windows().show<gnoms>();
    }
    // Teardown runs in the reverse order of init: the windows first, then the fixture.
    void cleanup() {
        windows().unloadAll();
        club.reset();
    }

    // Two Ok answers are queued, one for the closing message of each print: first the whole-file
    // list from lst, then one club's list reached through lstsoc.
    void namesListsOfTheWholeFileAndOfAClub() {
        RecordingPrinterScope printed;
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        // All nine print items must be enabled once the small club is loaded; the item's name is
        // the failure text.
        for (const char* item : {"lst", "envel1", "envel2", "envel1n", "envel2n", "etiqu",
                                 "socdist", "amdist", "chdist"})
            QVERIFY2(action(item)->isEnabled(), item);
        action("lst")->trigger();
        // The page has four lines: the title, indented by 14 spaces, and three lines after it, the
        // first of them starting with the first fancier in sort order.
        QStringList page = RecordingSurface::pageLines(printed->pages().at(0));
        QCOMPARE(page.size(), 4);
        QCOMPARE(page.at(0), Space(14) + QStringLiteral("Liste des NOMS Fichier complet"));
        QVERIFY(page.at(1).startsWith(QStringLiteral("DUPONT Jean")));
        // Said once, over the fanciers window.
        QCOMPARE(asked->messages().size(), 1);
        QCOMPARE(asked->messages().at(0).text, QStringLiteral("Impression « Liste des noms » : 1 page"));
        QCOMPARE(asked->messages().at(0).title, window().windowTitle());

        // lstsoc swaps List1 for the club list List2, and the double-click on the club's row
        // prints it. After that List1 is shown again.
        action("lstsoc")->trigger(); // hidden with one club, still reachable
        QVERIFY(list("List2")->isVisible());
        QVERIFY(!list("List1")->isVisible());
        click(list("List2"), 0);
        QTest::mouseDClick(list("List2")->viewport(), Qt::LeftButton, {},
                           list("List2")->visualItemRect(list("List2")->item(0)).center());
        // documents() accumulates over the scope, so a count of 2 means the club list came out as
        // a second document; pages() then holds that document's page, as its title shows.
        QCOMPARE(printed->documents().size(), 2);
        page = RecordingSurface::pageLines(printed->pages().at(0));
        QCOMPARE(page.at(0), Space(14) + QStringLiteral("Liste des NOMS Société de LES AILES LILLOISES"));
        QCOMPARE(page.size(), 4);
        QVERIFY(list("List1")->isVisible());
    }

    // Envelopes print one page per selected line and clear the selection afterwards. envel2 adds a
    // letter mark and the sender to its pages; envel1n prints neither.
    void envelopesOfTheSelectionThenNoneSelected() {
        RecordingPrinterScope printed;
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        select(0);
        select(2);
        action("envel2")->trigger();
        // Rows 0 and 2 are selected, so there are two pages.
        QCOMPARE(printed->pages().size(), 2);
        QVERIFY(printed->allText().contains(QStringLiteral("     LETTRE  ")));
        QVERIFY(printed->allText().contains(QStringLiteral("Jean MARTIN"))); // the sender
        QVERIFY(window().selectedLines().isEmpty());

        // A single selected line gives a single page, and the first text on it sits at y 105.
        select(1);
        action("envel1n")->trigger();
        QCOMPARE(printed->documents().size(), 2);
        QCOMPARE(printed->pages().size(), 1);
        QVERIFY(!printed->allText().contains(QStringLiteral("LETTRE")));
        QCOMPARE(printed->pages().at(0).texts.at(0).y, 105.0);
    }

    // "Enveloppe 220 X 110" prints the complement of the address whatever it begins with.
    void theSmallEnvelopeCarriesTheWholeAddress() {
        // Each pass rewrites every record of the season file with the same complement, so the
        // selected line carries it. One value starts with a digit and the other with a space.
        RecordFileOf<FancierRecord> season(club->yearPath("noms.vba"));
        for (const QString& complement :
             {QStringLiteral("12 bis"), QStringLiteral(" LES TILLEULS")}) {
            for (int n = 1; n <= season.count(); ++n) {
                FancierRecord f = season.read(n);
                f.setAddressComplement(complement);
                season.write(n, f);
            }
            // The scopes are inside the loop, so each pass records its prints and queues its
            // answer afresh.
            RecordingPrinterScope printed;
            ScriptedDialogsScope asked;
            asked->answer(MsgAnswer::Ok);
            select(0);
            action("envel1n")->trigger();
            QCOMPARE(printed->pages().size(), 1);
            bool found = false;
            for (const RecordedText& t : printed->pages().at(0).texts)
                found |= t.text == complement.trimmed() && t.x == 60;
            QVERIFY2(found, qPrintable(printed->allText()));
        }
    }

    // Three answers are queued. The first trigger is answered No at the label prompt. The second
    // is answered Yes and prints, and Ok closes its closing message.
    void labelsAskToLoadTheSheetsFirst() {
        RecordingPrinterScope printed;
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::No).answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        select(0);
        select(1);
        action("etiqu")->trigger();
        // After No nothing reaches the printer, so the refusal stops the run before any document
        // is made.
        QVERIFY(printed->documents().isEmpty());
        const MessageRequest prompt = asked->messages().at(0);
        QCOMPARE(prompt.text, QStringLiteral("Veuillez mettre des étiquettes 35 X 70 dans l'imprimante\n"
                                             "la face à imprimer en dessous.\n"));
        QCOMPARE(prompt.title, QStringLiteral("impression des étiquettes"));
        // The prompt's default is No, so pressing Enter at it does not start printing.
        QCOMPARE(prompt.defaultButton, MsgAnswer::No);
        action("etiqu")->trigger();
        QCOMPARE(printed->documents().size(), 1);
        QCOMPARE(printed->pages().at(0).orientation, Orientation::Portrait);
        QVERIFY(printed->allText().contains(QStringLiteral("    59000          LILLE")));
        // Unlike the envelopes and the distance lists, labels leave the selection as it was.
        QCOMPARE(window().selectedLines().size(), 2); // the selection stays
    }

    // Yes at the booklet question gives landscape sheets, one document for each of the club's
    // three fanciers.
    void distanceSheetsOfTheClubAsBooklets() {
        RecordingPrinterScope printed;
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        action("socdist")->trigger();
        QCOMPARE(printed->documents().size(), 3);
        QCOMPARE(printed->pages().at(0).orientation, Orientation::Landscape);
        const QList<MessageRequest> m = asked->messages();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).text, QStringLiteral("Désirez-vous imprimer en forme de Carnet"));
        QCOMPARE(m.at(0).title, QStringLiteral("Forme de l'édition"));
        QCOMPARE(m.at(0).defaultButton, MsgAnswer::Yes);
        // The closing message gives, in order, the sheets printed, those without coordinates and
        // those that failed, then the page count.
        QCOMPARE(m.at(1).text,
                 QStringLiteral("L'impression sélectionnée est mémorisée vous pouvez retravailler \n"
                                "Feuilles imprimées : 3\nSans coordonnées : 0\nEn échec : 0\n"
                                "Impression « Feuilles de distance » : 3 pages"));
        // One run for the three sheets.
        QCOMPARE(printed->runs().size(), 1);
        // The three documents share one print run rather than one run each.
        QCOMPARE(printed->runs().at(0).documentCount, 3);
        QVERIFY(list("List1")->isVisible());
        QVERIFY(!list("List2")->isVisible());
    }

    // With no line selected, amdist returns before asking anything. With a line selected, No at
    // the layout question gives a portrait list sheet, and the selection is cleared afterwards.
    void distanceSheetsOfTheSelectionAsLists() {
        RecordingPrinterScope printed;
        ScriptedDialogsScope asked;
        action("amdist")->trigger(); // nothing selected: no question, no message
        QVERIFY(asked->asked().isEmpty());
        asked->answer(MsgAnswer::No).answer(MsgAnswer::Ok);
        select(1);
        action("amdist")->trigger();
        QCOMPARE(printed->documents().size(), 1);
        QCOMPARE(printed->pages().at(0).orientation, Orientation::Portrait);
        QVERIFY(printed->allText().contains(QStringLiteral("LISTE DE DISTANCES édité le ")));
        QVERIFY(printed->allText().contains(QStringLiteral("LEFEBVRE André")));
        QVERIFY(window().selectedLines().isEmpty());
        // at(0) is the layout question of the second trigger, because the first trigger asked
        // nothing; at(1) is the closing message.
        QVERIFY(asked->messages().at(1).text.contains(QStringLiteral("Feuilles imprimées : 1")));
    }

    // chdist shows the site list List3. Clicking a site hides the list and shows lst1 with that
    // site's name in its caption, and lst1 prints the club's distances to that site.
    void distanceListOfOneChosenSite() {
        RecordingPrinterScope printed;
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::Ok);
        QVERIFY(!action("lst1")->isVisible());
        action("chdist")->trigger();
        QListWidget* sites = list("List3");
        QVERIFY(sites->isVisible());
        QCOMPARE(sites->count(), 4);
        // Site names are padded to a fixed width: 7 letters plus 15 spaces make 22 characters, the
        // width the next check measures.
        QCOMPARE(sites->item(2)->text(), QStringLiteral("ORLEANS") + Space(15));
        // A whole 22-character line can be read without scrolling.
        window().centralWidget()->layout()->activate();
        QVERIFY(sites->viewport()->width() >=
                sites->fontMetrics().horizontalAdvance(QString(22, u'M')));
        click(sites, 2);
        QVERIFY(!sites->isVisible());
        QVERIFY(action("lst1")->isVisible());
        QCOMPARE(visibleCaption(action("lst1")->text()),
                 QStringLiteral("lister la distance de ORLEANS"));
        // A second chdist shows the same four sites; the list is then hidden by hand before
        // printing.
        action("chdist")->trigger(); // the same list, not read again
        QCOMPARE(sites->count(), 4);
        sites->hide();

        action("lst1")->trigger();
        const QList<RecordedText>& texts = printed->pages().at(0).texts;
        // There are five texts: the site title, the club line, then three lines each starting with
        // a fancier name, here 31 characters long.
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.at(0).text, QStringLiteral("LA DISTANCE DE ORLEANS"));
        QCOMPARE(texts.at(1).text, QStringLiteral("De la société de LES AILES LILLOISES"));
        QVERIFY(texts.at(2).text.startsWith(QStringLiteral("DUPONT Jean")));
        QCOMPARE(texts.at(2).text.size(), 31);
    }


    // Without a printer each command's run is one PDF: the list sheets of the three
    // fanciers one after the other in portrait, then the two envelopes in landscape, each
    // file named for its run and said in the message over the window.
    void oneFilePerRunWithEachDocumentInOrderOnItsOwnPaper() {
        // PdfPrinterScope turns each command's run into a PDF. The clock is fixed while the two
        // commands run so the file names carry a known time, then the real clock is restored.
        PdfPrinterScope pdf;
        setClockForTests([] { return QDateTime(QDate(2026, 5, 4), QTime(10, 15)); });
        ScriptedDialogsScope asked;
        // No at the booklet question makes portrait list sheets, and the two Ok answers close the
        // closing message of each run.
        asked->answer(MsgAnswer::No).answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        const QStringList names = {QStringLiteral("DUPONT Jean"), QStringLiteral("LEFEBVRE André"),
                                   QStringLiteral("MARTIN Paul")};
        // The rows are checked in sort order first, because the sheets and the envelopes are later
        // compared with names by index.
        for (int row = 0; row < 3; ++row)
            QVERIFY(list("List1")->item(row)->text().startsWith(names[row]));
        action("socdist")->trigger();
        select(0);
        select(2);
        action("envel1")->trigger();
        setClockForTests({});

        QCOMPARE(pdf.files(), QStringList({QStringLiteral("Enveloppes 2026-05-04 10h15.pdf"),
                                           QStringLiteral("Feuilles de distance 2026-05-04 10h15.pdf")}));
        const QString sheets = pdf.path(QStringLiteral("Feuilles de distance 2026-05-04 10h15.pdf"));
        const QString envelopes = pdf.path(QStringLiteral("Enveloppes 2026-05-04 10h15.pdf"));
        const QList<MessageRequest> m = asked->messages();
        // The sheet message ends with the native path and the page count. The envelope message is
        // only that line, shown under the window's title.
        QVERIFY2(m.at(1).text.endsWith(QStringLiteral("Impression enregistrée dans %1 : 3 pages")
                                           .arg(QDir::toNativeSeparators(sheets))),
                 qPrintable(m.at(1).text));
        QCOMPARE(m.at(2).text, QStringLiteral("Impression enregistrée dans %1 : 2 pages")
                                   .arg(QDir::toNativeSeparators(envelopes)));
        QCOMPARE(m.at(2).title, window().windowTitle());

        const QStringList sheetPages = pdfPageTexts(sheets);
        QCOMPARE(sheetPages.size(), 3);
        const QList<QSizeF> sheetSizes = pdfPageSizes(sheets);
        QCOMPARE(sheetSizes.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(sheetPages[i].contains(QStringLiteral("LISTE DE DISTANCES")), qPrintable(sheetPages[i]));
            QVERIFY2(sheetPages[i].contains(names[i]), qPrintable(sheetPages[i]));
            // isA4 is called with false for the portrait sheets and with true for the envelopes
            // below.
            QVERIFY(isA4(sheetSizes[i], false));
        }
        const QStringList envelopePages = pdfPageTexts(envelopes);
        QCOMPARE(envelopePages.size(), 2);
        QVERIFY(envelopePages[0].contains(names[0]));
        QVERIFY(envelopePages[1].contains(names[2]));
        for (const QSizeF& size : pdfPageSizes(envelopes))
            QVERIFY(isA4(size, true));
    }

    // A run of 200 sheets that lasts shows how far it is; "Annuler" stops it after the
    // sheet being printed, the closing message says how many were printed, and the file
    // holds exactly those.
    void aLongRunShowsItsProgressAndStopsOnAnnuler() {
        // Fanciers 4 to 200 are added with names zero-padded to three digits, and the window is
        // reloaded so the list shows all 200.
        for (int n = 4; n <= 200; ++n)
            club->addFancier({QStringLiteral("AMATEUR %1").arg(n, 3, 10, QLatin1Char('0')),
                              QStringLiteral("LILLE"), 503812, 30350, 0,
                              QStringLiteral("3 rue Nationale"), QStringLiteral("59000"),
                              QStringLiteral("1234567")});
        windows().unloadAll();
        windows().show<gnoms>();
        QCOMPARE(list("List1")->count(), 200);
        PdfPrinterScope pdf;
        // Every reading of the clock is 10 ms later: the run passes half a second at its
        // 50th sheet or so, whatever the speed of the machine.
        QDateTime clock(QDate(2026, 5, 4), QTime(10, 15));
        // Each reading of the clock advances the captured time by 10 ms and returns the new value.
        setClockForTests([&clock] { return clock = clock.addMSecs(10); });
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        // shownAt stays -1 until the progress window is first seen; at that moment it takes the
        // printed count and the label text, and Annuler is pressed.
        int shownAt = -1;
        QString shownText;
        // A zero-interval timer fires whenever events are processed, so it can see the modal
        // progress window while the run is still in trigger().
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            auto* progress = dynamic_cast<PrintProgressWindow*>(QApplication::activeModalWidget());
            // Only the first visible sighting acts, so Annuler is pressed once.
            if (!progress || !progress->isVisible() || shownAt >= 0)
                return;
            shownAt = progress->printed();
            shownText = progress->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QCOMPARE(progress->windowTitle(), QStringLiteral("Impression en cours"));
            QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("Annuler")),
                              Qt::LeftButton);
        });
        watch.start();
        action("socdist")->trigger();
        watch.stop();
        setClockForTests({});

        // The window must appear after at least one sheet and before the last.
        QVERIFY2(shownAt > 0 && shownAt < 200, qPrintable(QString::number(shownAt)));
        QCOMPARE(shownText, QStringLiteral("%1 feuilles sur 200").arg(shownAt));
        const QString text = asked->messages().at(1).text;
        static const QRegularExpression stopped(
            QStringLiteral("^Impression arrêtée : (\\d+) feuilles imprimées sur 200\n"));
        const auto match = stopped.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // The count in the stop message must equal the count shown when Annuler was pressed, so no
        // further sheet is printed after the click.
        const int printed = match.captured(1).toInt();
        // The sheets done when "Annuler" was pressed are all there is.
        QCOMPARE(printed, shownAt);
        QVERIFY(text.contains(QStringLiteral("Feuilles imprimées : %1\n").arg(printed)));
        QCOMPARE(pdf.files().size(), 1);
        const QString file = pdf.path(pdf.files().at(0));
        QVERIFY(text.endsWith(QStringLiteral("Impression enregistrée dans %1 : %2 pages")
                                  .arg(QDir::toNativeSeparators(file))
                                  .arg(printed)));
        const QStringList pages = pdfPageTexts(file);
        QCOMPARE(pages.size(), printed);
        // The last page contains the first 11 characters, trimmed, of the row with the same index,
        // so the sheets follow the list order.
        QVERIFY(pages.last().contains(list("List1")->item(printed - 1)->text().left(11).trimmed()));
        // Once the run is over, no modal window is left open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A short run shows no window.

    // One list sheet through the PDF printer, read back; then a PDF that cannot be
    // written counts its sheet as failed and the next one is still printed.
    void distanceSheetAsPdfReadBack() {
        // PDFs go to a temporary folder; the folder is set back to an empty path at the end.
        QTemporaryDir out;
        setPdfFolder(out.path());
        // Record 4 is given latitude 480506.25 and east longitude 20506, which print as
        // 48°05'06,25 and 02°05'06 EST in the checked text.
        club->addFancier({QStringLiteral("DUPONT Michel"), QStringLiteral("LILLE"), 480506.25,
                          20506, 0, QStringLiteral("3 rue Nationale"), QStringLiteral("59000"),
                          QStringLiteral("1234567")});
        QtPrintSurface pdf(QtPrintSurface::Target::Pdf);
        // printDistanceSheets is called directly with record numbers, a layout and the surface,
        // without going through the window.
        DistanceSheetRun run = printDistanceSheets({4}, SheetLayout::Booklet, pdf);
        QCOMPARE(run.printed, 1);
        const QString file = pdf.lastPdfPath();
        QVERIFY(QFile::exists(file));
        QProcess p;
        // pdftotext with -layout writes the text to standard output and keeps the columns, so the
        // regex can match a table cell between bars.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Coordonnées GPS : 48°05'06,25 - 02°05'06 EST")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("FÉDÉRATION COLOMBOPHILE 1ère REGION")));
        static const QRegularExpression cell(QStringLiteral("ARRAS\\s+\\|\\s+\\d+ \\|"));
        QVERIFY2(text.contains(cell), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Licence N° : 1234567")));

        // A plain file named fichier makes the folder fichier/impressions impossible to create, so
        // both sheets fail; the run goes on past the first failure.
        QFile blocker(out.filePath(QStringLiteral("fichier")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        setPdfFolder(out.filePath(QStringLiteral("fichier/impressions")));
        run = printDistanceSheets({4, 1}, SheetLayout::List, pdf);
        QCOMPARE(run.failed, 2);
        // With the writable folder back, the same two sheets print.
        setPdfFolder(out.path());
        run = printDistanceSheets({4, 1}, SheetLayout::List, pdf);
        QCOMPARE(run.printed, 2);
        setPdfFolder(QString());
    }
};

QTEST_MAIN(GnomsPrintsTest)
#include "gnoms_prints_wtest.moc"
