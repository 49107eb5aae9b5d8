// "Nouvel Amateur" saved on a disk that fills up in the middle of the new record: the
// club's folder lies on a small RAM file system that the test fills. The save says the
// disk is full, names noms.vba, and leaves every file of the club as it was, byte for
// byte (no fragment of the record at the end of noms.vba). The file system is mounted in a
// mount namespace of the test's own (a user namespace where the test does not run as
// root); where none can be had, the test reports itself skipped.
#include "common/record_file.h"
#include "common/session.h"
#include "entries/jeuamat_window.h"
#include "entries/recapam_window.h"
#include "entry_test_support.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/depart_window.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"
#include "tests/support/private_mounts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vt;
using namespace vt::testing;

class FullDiskAddTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;

private slots:
    void init() {
        const QString why = mountRamDisk(m_mountPoint.path(), 512 * 1024);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        m_mounted = true;
    }
    void cleanup() {
        windows().unloadAll();
        processPending();
        setClockForTests({});
        if (m_mounted)
            unmount(m_mountPoint.path());
        m_mounted = false;
    }

    // The hook that makes writes fail in other tests says what a disk that is really full
    // makes the program say, for the same file.
    void theWriteFailureHookSaysWhatAFullDiskSays() {
        const QString file = QDir(m_mountPoint.path()).filePath(QStringLiteral("noms.vba"));
        fillUp(QDir(m_mountPoint.path()).filePath(QStringLiteral("filler")));
        const auto messageOf = [&file] {
            try {
                writeWholeFile(file, QByteArray(3197, 'x'));
            } catch (const FileError& e) {
                return e.message();
            }
            return QString();
        };
        const QString full = messageOf();
        RecordFile::writeFailureForTests = [](const QString&) { return true; };
        const QString hooked = messageOf();
        RecordFile::writeFailureForTests = nullptr;
        QVERIFY(!full.isEmpty());
        QCOMPARE(hooked, full);
    }

    // The disk fills before "Nouvel Amateur" (the new record is added to the season's
    // noms.vba as the sheet opens: every file stays as it was), or before "Enregistrer"
    // (the new record is added to the master noms.vba: that file stays as it was).
    void aNewFancierOnAFullDiskLeavesNomsVbaAsItWas_data() {
        QTest::addColumn<bool>("fullBeforeOpening");
        QTest::newRow("full before Nouvel Amateur") << true;
        QTest::newRow("full before Enregistrer") << false;
    }
    void aNewFancierOnAFullDiskLeavesNomsVbaAsItWas() {
        QFETCH(bool, fullBeforeOpening);
        setClockForTests([] { return QDateTime(QDate(2005, 5, 10), QTime(9, 0)); });
        // The club's folder on the small file system.
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_mountPoint.path()));
        auto fx = std::make_unique<ClubFixture>(2005);
        qputenv("TMPDIR", oldTemp);
        QVERIFY(fx->startDir().startsWith(m_mountPoint.path()));
        fx->writeSmallClub(); // three fanciers: each noms.vba ends inside a page
        fx->configureSession();
        ScriptedDialogsScope dialogs;
        windows().show<depart>();
        processPending();
        writeRaceFiles(fx->yearFolder(), {101, "ORLEANS", 475413, 15435, 0, SimpleSheet, 3});
        ClubFixture::chooseRaces(session(), {101});
        const QString filler = QDir(m_mountPoint.path()).filePath(QStringLiteral("filler"));

        QMap<QString, QByteArray> before = filesUnder(fx->startDir());
        recapam& recap = windows().show<recapam>();
        dialogs->answer(MsgAnswer::Ok); // the message
        if (fullBeforeOpening) {
            fillUp(filler);
            recap.findChild<QAction*>(QStringLiteral("nouv"))->trigger();
            processPending();
        } else {
            recap.findChild<QAction*>(QStringLiteral("nouv"))->trigger();
            processPending();
            jeuamat& sheet = windows().window<jeuamat>();
            auto* name = sheet.findChild<QLineEdit*>(QStringLiteral("Text1"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("DURAND Luc"));
            before = filesUnder(fx->startDir());
            fillUp(filler);
            QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            processPending();
        }
        QCOMPARE(dialogs->messages().size(), 1);
        const QString told = dialogs->messages().at(0).text;
        QVERIFY2(told.contains(QStringLiteral("noms.vba")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Aucun espace disponible sur le disque")),
                 qPrintable(told));

        const QMap<QString, QByteArray> after = filesUnder(fx->startDir());
        QCOMPARE(after.keys(), before.keys());
        const QStringList checked = fullBeforeOpening ? before.keys()
                                                      : QStringList{fx->path("noms.vba")};
        for (const QString& file : checked)
            QVERIFY2(after.value(file) == before.value(file),
                     qPrintable(QStringLiteral("%1: %2 bytes, %3 before")
                                    .arg(file)
                                    .arg(after.value(file).size())
                                    .arg(before.value(file).size())));
        windows().unloadAll();
        processPending();
        fx.reset();
        QFile::remove(filler);
    }
};

int main(int argc, char** argv) {
    // Before the application starts any thread.
    if (!enterPrivateMountsOrSay("the full-disk add is not checked"))
        return SkippedExitCode;
    QApplication app(argc, argv);
    FullDiskAddTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "full_disk_add_wtest.moc"
