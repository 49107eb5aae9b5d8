// "Configuration de l'imprimante" on a computer without a printer, from each window's menu
// item: no printer dialog (its output file and "Imprimer" would print nothing), but a
// message that says where the prints go, the folder of the PDF files.
#include "calculator/basedist_window.h"
#include "entries/recapam_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/distance_window.h"
#include "fanciers/gnoms_window.h"

#include "common/session.h"
#include "platform/printing.h"
#include "platform/qt_print_surface.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt;
using namespace vt::testing;

namespace {

// Scripted answers and a record of every question, with the printer set-up of the program
// (the Qt dialogs' own path) instead of a scripted one.
class ProgramPrinterSetup : public ScriptedDialogs {
public:
    bool printerSetup() override { return showPrinterSetup(QApplication::activeWindow()); }
};

} // namespace

class PrinterSetupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClubFixture> club;
    ProgramPrinterSetup* asked = nullptr;
    std::unique_ptr<Dialogs> previousDialogs;
    std::unique_ptr<PrintSurface> previousPrinter;

private slots:
    void init() {
        club = std::make_unique<ClubFixture>();
        club->writeSmallClub();
        club->configureSession();
        setPdfFolder(QString()); // impressions beside the data
        // The program's own printer, as on a computer that has none.
        previousPrinter = setPrinter(std::make_unique<QtPrintSurface>(QtPrintSurface::Target::Pdf));
        auto dialogs = std::make_unique<ProgramPrinterSetup>();
        asked = dialogs.get();
        previousDialogs = setDialogs(std::move(dialogs));
    }
    void cleanup() {
        windows().unloadAll();
        processPending();
        QCOMPARE(asked->pendingAnswers(), 0);
        setDialogs(std::move(previousDialogs));
        setPrinter(std::move(previousPrinter));
        club.reset();
    }

    void eachMenuItemSaysWhereThePrintsGo_data() {
        QTest::addColumn<std::function<QWidget*()>>("open");
        QTest::addColumn<QString>("item");
        QTest::newRow("Gestion des Amateurs")
            << std::function<QWidget*()>([] { return &windows().show<gnoms>(); })
            << QStringLiteral("cfimp");
        QTest::newRow("lieux de lâcher du fichier local")
            << std::function<QWidget*()>([] { return &windows().show<distance>(); })
            << QStringLiteral("cfimp");
        QTest::newRow("lieux de lâcher du fichier général")
            << std::function<QWidget*()>([] { return &windows().show<basedist>(); })
            << QStringLiteral("conf");
        QTest::newRow("récapitulatifs")
            << std::function<QWidget*()>([] { return &windows().show<recapam>(); })
            << QStringLiteral("confimpr");
        QTest::newRow("Tarvio's release sites")
            << std::function<QWidget*()>([] { return &windows().show<tarvio::basedist>(); })
            << QStringLiteral("conf");
    }
    void eachMenuItemSaysWhereThePrintsGo() {
        QFETCH(std::function<QWidget*()>, open);
        QFETCH(QString, item);
        QWidget* window = open();
        QVERIFY(window);
        auto* action = window->findChild<QAction*>(item);
        QVERIFY(action);
        const int before = int(asked->asked().size());
        asked->answer(MsgAnswer::Ok);
        bool dialogShown = false;
        QTimer::singleShot(0, [&] {
            // Whatever opens modally is not a message of the scripted dialogs: close it.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        action->trigger();
        processPending();
        QVERIFY(!dialogShown);

        QCOMPARE(asked->asked().size(), before + 1);
        const AskedQuestion& q = asked->asked().last();
        QCOMPARE(q.kind, AskedQuestion::Message);
        QCOMPARE(q.message.title, QStringLiteral("Configuration de l'imprimante"));
        QCOMPARE(q.message.icon, MsgIcon::Information);
        QCOMPARE(q.message.buttons, MsgButtons::Ok);
        const QString folder =
            QDir::toNativeSeparators(QDir(club->startDir()).filePath(QStringLiteral("impressions")));
        QVERIFY2(q.message.text.startsWith(QStringLiteral("Aucune imprimante n'est installée")),
                 qPrintable(q.message.text));
        QVERIFY2(q.message.text.endsWith(QLatin1Char('\n') + folder), qPrintable(q.message.text));
    }
};

QTEST_MAIN(PrinterSetupTest)
#include "printer_setup_wtest.moc"
