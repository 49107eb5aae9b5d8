#pragma once
// Lock files that keep two programs from writing the same files at once. A program holds
// its data folder for as long as it runs, and the release-site list while one of its site
// editors is open. The file holds the program's record (process, program, computer) and
// the system's lock on it for as long as the program runs: a lock file that no live
// program holds never stops another, be it left by a program killed or by a power cut
// (empty or cut). One left on a shared drive by a program that died on another computer
// cannot be told from a running one: it holds until it is removed.
// Inside one program the same lock file is shared: taking it again while it is held there
// succeeds, and the file is released when its last holder ends.
#include <QString>

#include <memory>

namespace vt {

// Who holds a lock file, as the file says.
struct LockOwner {
    QString program; // the holding program's name ("Vorel", "Tarvio")
    QString host;    // the computer it runs on
    qint64 pid = 0;

    // The program's name as the user knows it ("vorel" gives "Vorel"), or "un autre
    // programme" when the file does not say.
    QString shownProgram() const;
};

class HeldLock {
public:
    enum class State { Held, HeldElsewhere, Failed };

    HeldLock() = default;
    ~HeldLock();
    HeldLock(HeldLock&& other) noexcept;
    HeldLock& operator=(HeldLock&& other) noexcept;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Takes the lock file at `lockPath`, removing one that no live program holds; waits
    // only, a few seconds at most, for a file another program is making that moment.
    static HeldLock take(const QString& lockPath);

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    // For HeldElsewhere: the program holding it (fields empty when the file says nothing).
    const LockOwner& owner() const { return m_owner; }
    // For Failed: why the lock could not be taken, naming the file, then the system's
    // reason in French ("… ne peut pas être créé.\nAucun espace disponible sur le disque").
    const QString& failure() const { return m_failure; }
    const QString& path() const { return m_path; }

    // Gives up this hold now (the file goes when no other holder in the program is left).
    void release();

private:
    State m_state = State::Failed;
    QString m_path;
    LockOwner m_owner;
    QString m_failure;
};

// The name of this computer, as a lock file written here gives it.
QString thisHostName();

} // namespace vt
