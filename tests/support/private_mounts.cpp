/*
 * Gives a test process a mount namespace of its own, then mounts, remounts and detaches RAM file
 * systems inside it; each step returns an empty text on success, else why it failed.
 * enterPrivateMounts must come first. canMountRamDisks then proves that a mount works on a
 * temporary folder, and enterPrivateMountsOrSay joins the two and prints a SKIP line when either
 * fails. fillUp and filesUnder let a test exhaust such a disk and compare its files before and
 * after.
 */
#include "tests/support/private_mounts.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vt::testing {

namespace {

// Reads errno as the failed call left it, so it is called right after that call, before anything
// else can change it.
QString systemText() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool writeProc(const char* path, const QByteArray& text) {
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

QString enterPrivateMounts() {
    // The ids are read before unshare because, inside a new user namespace, they stay unmapped
    // until uid_map and gid_map are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        // Without the right to mount, a user namespace of this process's own gives it.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no mount namespace can be made here (%1)").arg(systemText());
        // setgroups is denied first, since an unprivileged process may not write gid_map
        // otherwise. Each map makes the outer user root (0) inside, one id wide.
        if (!writeProc("/proc/self/setgroups", "deny") ||
            !writeProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1\n") ||
            !writeProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1\n"))
            return QStringLiteral("the user namespace cannot map this user");
    }
    // Mounts made here must not reach the machine's namespace through shared mounts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("the mounts cannot be made private (%1)").arg(systemText());
    return QString();
}

QString mountRamDisk(const QString& where, qint64 bytes, bool readOnly) {
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs",
                readOnly ? MS_RDONLY : 0, options.constData()) != 0)
        return QStringLiteral("a RAM file system cannot be mounted (%1)").arg(systemText());
    return QString();
}

QString remount(const QString& where, bool readOnly) {
    if (::mount(nullptr, QFile::encodeName(where).constData(), nullptr,
                MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) != 0)
        return QStringLiteral("the RAM file system cannot be remounted (%1)").arg(systemText());
    return QString();
}

void unmount(const QString& where) {
    ::umount2(QFile::encodeName(where).constData(), MNT_DETACH);
}

bool canMountRamDisks(QString& why) {
    QTemporaryDir probe;
    // 64 KiB is enough to prove a mount. The probe folder is removed when `probe` goes out of
    // scope, after the unmount.
    why = mountRamDisk(probe.path(), 64 * 1024);
    if (!why.isEmpty())
        return false;
    unmount(probe.path());
    return true;
}

void fillUp(const QString& path) {
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("cannot write %s", qPrintable(path));
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks, then single bytes, so the room left after the last full block is
    // used too. Unbuffered makes each write hit the file system, so the first refused write ends
    // the loop.
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) == 1) {
    }
}

QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // A file that cannot be read maps to "?", so it still appears in the comparison.
        out.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return out;
}

bool enterPrivateMountsOrSay(const char* unchecked) {
    QString why = enterPrivateMounts();
    // The mount probe runs only once the namespace exists, so `why` holds the first failure.
    if (why.isEmpty() && canMountRamDisks(why))
        return true;
    std::printf("SKIP: %s: %s\n", qPrintable(why), unchecked);
    std::fflush(stdout);
    return false;
}

} // namespace vt::testing
