// No print leaves the program without events for more than 0.2 s: each print that shows
// its progress is started from its menu item on a generated club, as a user starts it, and
// a timer that fires whenever events are handled records the longest interval without any.
//
// The interval is counted in the processor time of the program's thread, not on the wall
// clock: it is the work done between two turns of the event loop, which is what the prints'
// progress calls bound. A busy machine stretches the wall clock (the progress window then
// handles events sooner in that work), never that work; so the bound holds under load and
// fails, whatever the load, on a print that handles no events for that long.
//
// The clubs are large enough for every print but the recap sheets to run more than twice
// the bound here (a test fails, saying so, where a print ends before the bound and so proves
// nothing): a print whose progress calls are gone fails. The recap sheets (eleven races'
// sheets, whatever the club) run well under the bound whole; their progress and "Annuler"
// are tested by bench_recap_prints_progress_wtest.
#include "bench_folder.h"

#include "entries/recap_store.h"
#include "entries/recapam_window.h"
#include "fanciers/gnoms_window.h"
#include "platform/print_progress_window.h"
#include "platform/printing.h"
#include "platform/qt_print_surface.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/depart_window.h"
#include "tests/support/pending_events.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <functional>
#include <memory>

using namespace vt;

namespace {

constexpr double BoundMs = 200;

// The processor time of this thread, in ms.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Measure {
    double runMs = 0, longestGapMs = 0;         // processor time
    qint64 wallRunMs = 0, wallLongestGapMs = 0; // the wall clock, for information
    bool progressShown = false;
};

// Runs `start` (which returns once the print has ended) with a timer that fires at every
// turn of the event loop.
Measure measure(const std::function<void()>& start) {
    Measure m;
    QElapsedTimer wall, wallSinceEvents;
    double began = 0, lastEvents = 0;
    auto gap = [&] {
        const double now = threadCpuMs();
        m.longestGapMs = std::max(m.longestGapMs, now - lastEvents);
        m.wallLongestGapMs = std::max(m.wallLongestGapMs, wallSinceEvents.restart());
        lastEvents = now;
    };
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        gap();
        if (auto* w = dynamic_cast<PrintProgressWindow*>(QApplication::activeModalWidget()))
            m.progressShown = m.progressShown || w->isVisible();
    });
    QCoreApplication::processEvents();
    wall.start();
    wallSinceEvents.start();
    began = lastEvents = threadCpuMs();
    tick.start();
    start();
    gap(); // the time from the last events to the end of the run counts too
    tick.stop();
    m.runMs = threadCpuMs() - began;
    m.wallRunMs = wall.elapsed();
    return m;
}

QAction* action(QWidget& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class PrintGapsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // A large club for the prints whose time grows with the club; a small one, with its
    // recaps stored, for the recap sheets (a large club's race totals pass the 16-bit
    // counts that "Mémoriser la Récap" keeps).
    bench::BenchFolder large, small;
    std::unique_ptr<PrintSurface> previousPrinter;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        bench::FolderSize size;
        size.fanciers = 20000;
        size.sites = 10;
        large = bench::writeBenchFolder(dir.filePath(QStringLiteral("large")), size);
        size.fanciers = 300;
        small = bench::writeBenchFolder(dir.filePath(QStringLiteral("small")), size);
        bench::configureBenchSession(small);
        ScriptedDialogsScope asked;
        asked->answer(MsgAnswer::Yes);
        QVERIFY(storeRaceRecaps(*asked, session()));
        setPdfFolder(dir.filePath(QStringLiteral("impressions")));
        previousPrinter = setPrinter(std::make_unique<QtPrintSurface>(QtPrintSurface::Target::Pdf));
    }
    void cleanupTestCase() {
        setPrinter(std::move(previousPrinter));
        setPdfFolder(QString());
    }
    void cleanup() {
        windows().unloadAll();
        testing::processPending();
        QDir(dir.filePath(QStringLiteral("impressions"))).removeRecursively();
    }

    // Each print opens its club and its window first (that is not the print), then gives
    // its menu item; `lasting`: the print runs more than twice the bound on its club.
    void noPrintLeavesTheProgramWithoutEventsForMoreThanTheBound_data() {
        QTest::addColumn<std::function<QAction*()>>("open");
        QTest::addColumn<bool>("lasting");
        const bench::BenchFolder* big = &large;
        const bench::BenchFolder* recaps = &small;
        // The first `selected` fanciers of the list selected (all of them: 0).
        auto fanciersItem = [big](const char* name, int selected) {
            return std::function<QAction*()>([big, name, selected] {
                bench::configureBenchSession(*big);
                gnoms& g = windows().show<gnoms>();
                auto* list = g.findChild<QListWidget*>(QStringLiteral("List1"));
                // As a user selects them, by a click and a shift-click.
                const int last = selected == 0 ? list->count() - 1 : selected - 1;
                list->selectionModel()->select(
                    QItemSelection(list->model()->index(0, 0), list->model()->index(last, 0)),
                    QItemSelectionModel::Select);
                return action(g, name);
            });
        };
        QTest::newRow("feuilles de distance") << fanciersItem("amdist", 3000) << true;
        QTest::newRow("enveloppes") << fanciersItem("envel1", 6000) << true;
        QTest::newRow("étiquettes") << fanciersItem("etiqu", 0) << true;
        QTest::newRow("récapitulatifs") << std::function<QAction*()>([recaps] {
            bench::configureBenchSession(*recaps);
            return windows().show<recapam>().listerAction();
        }) << false;
        QTest::newRow("Editer les récapitulatifs") << std::function<QAction*()>([recaps] {
            bench::configureBenchSession(*recaps);
            return action(windows().show<depart>(), "edrecaps");
        }) << false;
        QTest::newRow("totaux par concours") << std::function<QAction*()>([big] {
            bench::configureBenchSession(*big);
            return windows().show<recapam>().listmtsAction();
        }) << true;
        // The detail draws each race's pages for every fancier: the small club is enough.
        QTest::newRow("détail par amateur") << std::function<QAction*()>([recaps] {
            bench::configureBenchSession(*recaps);
            return windows().show<recapam>().listdetAction();
        }) << true;
    }
    void noPrintLeavesTheProgramWithoutEventsForMoreThanTheBound() {
        QFETCH(std::function<QAction*()>, open);
        QFETCH(bool, lasting);
        // Yes to every question (the booklet form, the labels), to the closing message too.
        ScriptedDialogsScope answers;
        for (int i = 0; i < 4; ++i)
            answers->answer(MsgAnswer::Yes);
        QAction* item = open();
        QVERIFY(item);
        const Measure m = measure([item] { item->trigger(); });
        const QString figures =
            QStringLiteral("processor time: run %1 ms, longest without events %2 ms; wall clock: "
                           "run %3 ms, longest without events %4 ms; progress window %5")
                .arg(m.runMs, 0, 'f', 0)
                .arg(m.longestGapMs, 0, 'f', 0)
                .arg(m.wallRunMs)
                .arg(m.wallLongestGapMs)
                .arg(m.progressShown ? QStringLiteral("shown") : QStringLiteral("not shown"));
        qInfo("%s", qPrintable(figures));
        QVERIFY2(!QDir(dir.filePath(QStringLiteral("impressions")))
                      .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                      .isEmpty(),
                 "nothing printed");
        // A print that ends before the bound proves nothing about its progress calls.
        if (lasting)
            QVERIFY2(m.runMs > BoundMs, qPrintable(QStringLiteral("too short to tell: ") + figures));
        QVERIFY2(m.longestGapMs < BoundMs, qPrintable(figures));
    }
};

QTEST_MAIN(PrintGapsTest)
#include "print_gaps_wtest.moc"
