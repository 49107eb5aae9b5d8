// Locks on a disk that cannot take them, full or read-only: Vorel's start and both
// programs' site editors say why in French and name the lock file, and nothing under the
// club changes. A lock left by a program that was killed (a second real process, holding
// it through the program's own code) is never taken for a running program's: on a full
// disk it goes and its room takes the new one; on a read-only one it cannot go, and the
// message says so. The club lies on a small RAM file system in a mount
// namespace of the test's own; where none can be had the test reports itself skipped.
#include "calculator/basedist_window.h"
#include "calculator/depart_window.h"
#include "calculator/tarvio_texts.h"
#include "common/held_lock.h"
#include "common/session.h"
#include "common/system_errors.h"
#include "fanciers/basedist_window.h"
#include "fanciers/site_list.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "shell/splash_window.h"
#include "shell/startup.h"
#include "tests/support/club_fixture.h"
#include "tests/support/private_mounts.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace vt;
using namespace vt::testing;

namespace {

// The child mode: takes the lock file named by the variable, says so, and waits to be killed.
constexpr const char* HolderVariable = "VT_LOCK_HOLDER";

int holdUntilKilled(const QString& lockPath) {
    const HeldLock hold = HeldLock::take(lockPath);
    std::printf("%s\n", hold.held() ? "held" : "not held");
    std::fflush(stdout);
    if (!hold.held())
        return 1;
    for (;;)
        ::pause();
}

enum class Where { Start, VorelSites, TarvioSites };

} // namespace

class LockFullDiskTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    std::unique_ptr<ClubFixture> fx;

    QString lockPath(Where where) const {
        return where == Where::Start ? dataFolderLockPath(fx->dataFolder())
                                     : siteListLockPath(QDir(fx->startDir()).filePath("distgen"));
    }
    // A second process takes the lock with the program's code, and is killed holding it.
    void leaveKilledHoldersLock(const QString& lock) {
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(HolderVariable), lock);
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readAllStandardOutput(), QByteArray("held\n"));
        holder.kill();
        QVERIFY(holder.waitForFinished(30000));
        QVERIFY(QFile::exists(lock));
    }
    // Tries the way in; true when it opened (or started).
    bool tryWay(Where where) {
        switch (where) {
        case Where::Start:
            return startVorel(fx->startDir());
        case Where::VorelSites:
            fx->configureSession();
            basedist::reopen();
            return windows().isLoaded<basedist>();
        case Where::TarvioSites: {
            tarvio::setStartDirectory(fx->startDir());
            tarvio::depart& main = windows().show<tarvio::depart>();
            main.findChild<QAction*>(QStringLiteral("GPS"))->trigger();
            return windows().isLoaded<tarvio::basedist>();
        }
        }
        return false;
    }

private slots:
    void init() {
        const QString why = mountRamDisk(m_mountPoint.path(), 512 * 1024);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        m_mounted = true;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_mountPoint.path()));
        fx = std::make_unique<ClubFixture>(2005);
        qputenv("TMPDIR", oldTemp);
        QVERIFY(fx->startDir().startsWith(m_mountPoint.path()));
        fx->writeSmallClub();
    }
    void cleanup() {
        windows().unloadAll();
        releaseDataFolder();
        if (m_mounted) {
            remount(m_mountPoint.path(), false);
            fx.reset();
            unmount(m_mountPoint.path());
        }
        m_mounted = false;
    }

    void aLockThatCannotBeMadeSaysWhyAndNamesItsFile_data() {
        QTest::addColumn<int>("where");
        QTest::addColumn<bool>("killedHolder");
        QTest::addColumn<bool>("readOnly");
        const std::pair<const char*, Where> ways[] = {{"start", Where::Start},
                                                      {"Vorel's site editor", Where::VorelSites},
                                                      {"Tarvio's site editor", Where::TarvioSites}};
        for (const auto& [name, where] : ways)
            for (bool killed : {false, true})
                for (bool readOnly : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(QString::fromUtf8(name),
                                                      killed ? "killed holder's lock" : "no lock",
                                                      readOnly ? "read-only" : "full")))
                        << int(where) << killed << readOnly;
    }
    void aLockThatCannotBeMadeSaysWhyAndNamesItsFile() {
        QFETCH(int, where);
        QFETCH(bool, killedHolder);
        QFETCH(bool, readOnly);
        const Where way = Where(where);
        const QString lock = lockPath(way);
        if (killedHolder)
            leaveKilledHoldersLock(lock);
        if (readOnly)
            QCOMPARE(remount(m_mountPoint.path(), true), QString());
        else
            fillUp(QDir(m_mountPoint.path()).filePath(QStringLiteral("filler")));
        const QMap<QString, QByteArray> before = filesUnder(fx->startDir());
        ScriptedDialogsScope dialogs;
        if (killedHolder && !readOnly) {
            // The killed holder's lock goes, and the room it held takes this program's.
            QVERIFY(tryWay(way));
            QCOMPARE(dialogs->messages().size(), 0);
            QVERIFY(readBytes(lock).startsWith(
                QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
            return;
        }
        dialogs->answer(MsgAnswer::Ok);
        QVERIFY(!tryWay(way));
        QCOMPARE(dialogs->messages().size(), 1);
        const QString told = dialogs->messages().at(0).text;
        QVERIFY2(told.contains(QDir::toNativeSeparators(lock)), qPrintable(told));
        QVERIFY2(told.contains(systemErrorText(readOnly ? EROFS : ENOSPC)), qPrintable(told));
        for (const char* wrong : {"déjà utilisé", "en cours de modification", "inconnue", "« ? »"})
            QVERIFY2(!told.contains(QString::fromUtf8(wrong)), qPrintable(told));
        QCOMPARE(filesUnder(fx->startDir()), before);
    }
};

int main(int argc, char** argv) {
    if (const QByteArray lock = qgetenv(HolderVariable); !lock.isEmpty()) {
        QCoreApplication app(argc, argv);
        return holdUntilKilled(QFile::decodeName(lock));
    }
    // Before the application starts any thread.
    if (!enterPrivateMountsOrSay("locks on a full or read-only disk are not checked"))
        return SkippedExitCode;
    QApplication app(argc, argv);
    LockFullDiskTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "lock_full_disk_wtest.moc"
