#include "held_lock.h"

#include "system_errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

// A program writes its whole record the moment it has made the lock file: a record still
// empty or cut after this long was left by a program that stopped there (a power cut).
constexpr qint64 UnwrittenRecordMs = 2000;
// How long a start waits for a lock file that another program is making this moment.
constexpr int MakingWaitMs = 3000;
constexpr int RetryMs = 100;
constexpr int MaxTurns = 100;

// A lock file this program holds: open, with the system's lock on it for as long as the
// program runs (the system drops it when the program ends, killed or not).
struct Shared {
    int fd = -1;
    int holders = 0;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives up a lock file this program holds. The file goes only if it is still this
// program's: one removed by hand and made again by another program stays.
void giveUp(const QString& path, int fd) {
    const QByteArray name = QFile::encodeName(path);
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(held, named))
        ::unlink(name.constData());
    ::close(fd);
}

// The lock files this program holds, by absolute path; those still held when the program
// ends go with it.
struct HeldFiles : std::map<QString, Shared> {
    ~HeldFiles() {
        for (const auto& [path, shared] : *this)
            giveUp(path, shared.fd);
    }
};

HeldFiles& heldHere() {
    static HeldFiles held;
    return held;
}

QString keyOf(const QString& lockPath) { return QFileInfo(lockPath).absoluteFilePath(); }

// The file name of the program a process runs; empty when the system does not say.
QString processName(qint64 pid) {
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), target.data(), target.size());
    if (n <= 0)
        return QString();
    target.truncate(n);
    if (target.endsWith(" (deleted)"))
        target.chop(10);
    return QFileInfo(QFile::decodeName(target)).fileName();
}

// The record a lock file holds, one line each: the holding process's number, its program,
// its computer, then that computer's and that boot's identities. A program reading the
// file with Qt's lock files finds the same record.
QByteArray ownRecord() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + processName(pid).toUtf8() + '\n' +
           thisHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

struct LockRecord {
    bool whole = false; // number, program and computer there, each line ended
    LockOwner owner;
    QByteArray hostId, bootId;
};

LockRecord readRecord(int fd) {
    QByteArray bytes;
    char buffer[512];
    ssize_t n;
    while (bytes.size() < 4096 && (n = ::pread(fd, buffer, sizeof buffer, bytes.size())) > 0)
        bytes.append(buffer, n);
    LockRecord r;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // what follows the last line's end is no whole line
    if (lines.size() < 3)
        return r;
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0)
        return r;
    r.whole = true;
    r.owner = {QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2]), pid};
    if (lines.size() > 3)
        r.hostId = lines[3];
    if (lines.size() > 4)
        r.bootId = lines[4];
    return r;
}

bool madeOnThisComputer(const LockRecord& r) {
    const QByteArray hostId = QSysInfo::machineUniqueId();
    if (!r.hostId.isEmpty() && !hostId.isEmpty())
        return r.hostId == hostId;
    return r.owner.host.isEmpty() || r.owner.host == thisHostName();
}

// For a file whose system lock tells nothing (a file system without locks): the process
// that wrote the record runs, since this computer started, the program it named.
bool writerRuns(const LockRecord& r) {
    if (!r.bootId.isEmpty() && r.bootId != QSysInfo::bootUniqueId())
        return false;
    if (::kill(pid_t(r.owner.pid), 0) == -1 && errno == ESRCH)
        return false;
    const QString running = processName(r.owner.pid);
    return running.isEmpty() || r.owner.program.isEmpty() ||
           running == QFileInfo(r.owner.program).fileName();
}

qint64 ageMs(const struct stat& st) {
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return qAbs(QDateTime::currentMSecsSinceEpoch() - modified);
}

// What a lock file found in place is.
enum class Found { Held, Stale, Making, Gone };

struct Look {
    Found found = Found::Gone;
    LockOwner owner;
    int error = 0; // why a stale file could not be removed
};

// Looks at the lock file in place and removes it when no live program holds it. A program
// that holds one keeps the system's lock on it; one that died (killed, or a power cut)
// holds none, and its file goes whatever it says, empty or cut included.
Look lookAt(const QByteArray& path) {
    Look look;
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) // another account's lock file
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Gone in the meantime: made again. One this account cannot even read tells
        // nothing of its program, which may run.
        look.found = errno == ENOENT ? Found::Gone : Found::Held;
        return look;
    }
    struct stat held {};
    ::fstat(fd, &held);
    const LockRecord record = readRecord(fd);
    look.owner = record.owner;
    const bool systemLock = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool lockedByOther = !systemLock && errno == EWOULDBLOCK;
    if (!record.whole) {
        // Empty or cut: a live program is making it this moment, or none ever will finish it.
        look.found = lockedByOther || ageMs(held) < UnwrittenRecordMs ? Found::Making
                                                                     : Found::Stale;
    } else if (lockedByOther) {
        look.found = Found::Held;
    } else if (!madeOnThisComputer(record)) {
        // A program on another computer may be running without its lock reaching here.
        look.found = Found::Held;
    } else {
        look.found = systemLock || !writerRuns(record) ? Found::Stale : Found::Held;
    }
    if (look.found == Found::Stale) {
        // Removed while this program holds its system lock, and only if the name still
        // gives that file: another program may have removed it and made its own.
        struct stat named {};
        if (::stat(path.constData(), &named) == 0 && sameFile(held, named) &&
            ::unlink(path.constData()) != 0 && errno != ENOENT)
            look.error = errno;
    }
    ::close(fd);
    return look;
}

// Makes the lock file with this program's record; 0, or why it could not be made. EEXIST:
// another file has the name.
int makeLockFile(const QByteArray& path, int& fdOut) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    // The system's lock first, so that nobody takes the file for a dead program's while
    // its record is being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const QByteArray record = ownRecord();
    qint64 done = 0;
    while (done < record.size()) {
        const ssize_t n = ::write(fd, record.constData() + done, record.size() - done);
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::unlink(path.constData());
            ::close(fd);
            return error;
        }
        done += n;
    }
    ::fdatasync(fd);
    fdOut = fd;
    return 0;
}

QString cannotMake(const QString& path, int error) {
    return QStringLiteral("le fichier %1 ne peut pas être créé.\n%2")
        .arg(QDir::toNativeSeparators(path), systemErrorText(error));
}

} // namespace

QString LockOwner::shownProgram() const {
    if (program.isEmpty())
        return QStringLiteral("un autre programme");
    return program.left(1).toUpper() + program.mid(1);
}

QString thisHostName() { return QSysInfo::machineHostName(); }

HeldLock::~HeldLock() { release(); }

HeldLock::HeldLock(HeldLock&& other) noexcept
    : m_state(other.m_state), m_path(std::move(other.m_path)), m_owner(std::move(other.m_owner)),
      m_failure(std::move(other.m_failure)) {
    other.m_state = State::Failed;
}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
    if (this != &other) {
        release();
        m_state = other.m_state;
        m_path = std::move(other.m_path);
        m_owner = std::move(other.m_owner);
        m_failure = std::move(other.m_failure);
        other.m_state = State::Failed;
    }
    return *this;
}

HeldLock HeldLock::take(const QString& lockPath) {
    HeldLock out;
    out.m_path = keyOf(lockPath);
    Shared& shared = heldHere()[out.m_path];
    if (shared.holders > 0) {
        ++shared.holders;
        out.m_state = State::Held;
        return out;
    }
    heldHere().erase(out.m_path);
    const QByteArray path = QFile::encodeName(out.m_path);
    QDeadlineTimer making(MakingWaitMs);
    // Each turn either makes the file, says why not, or finds one that goes or is being
    // made; a name that keeps coming back counts as held.
    for (int turn = 0;; ++turn) {
        int fd = -1;
        const int error = makeLockFile(path, fd);
        if (error == 0) {
            heldHere()[out.m_path] = {fd, 1};
            out.m_state = State::Held;
            return out;
        }
        if (error != EEXIST) {
            out.m_failure = cannotMake(out.m_path, error);
            return out;
        }
        const Look look = lookAt(path);
        if (look.error != 0) {
            out.m_failure = QStringLiteral("le fichier %1, laissé par un programme arrêté, ne "
                                           "peut pas être supprimé.\n%2")
                                .arg(QDir::toNativeSeparators(out.m_path),
                                     systemErrorText(look.error));
            return out;
        }
        if (look.found == Found::Held || turn == MaxTurns ||
            (look.found == Found::Making && making.hasExpired())) {
            out.m_state = State::HeldElsewhere;
            out.m_owner = look.owner;
            return out;
        }
        if (look.found == Found::Making)
            QThread::msleep(RetryMs);
    }
}

void HeldLock::release() {
    if (m_state != State::Held)
        return;
    m_state = State::Failed;
    auto it = heldHere().find(m_path);
    if (it == heldHere().end())
        return;
    if (--it->second.holders > 0)
        return;
    giveUp(m_path, it->second.fd);
    heldHere().erase(it);
}

} // namespace vt
