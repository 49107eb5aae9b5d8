#pragma once
// Small file systems of a test's own: RAM file systems mounted in a mount namespace that
// only this process and the programs it starts see, so that nothing of them reaches the
// machine and they go when the test ends, even killed. Root makes the namespace; another
// user gets one inside a user namespace where the system allows it.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace vt::testing {

// Gives this process mounts of its own. Called before any thread starts (a user namespace
// takes a process of one thread): at the start of main, or in a child process. Empty when
// done, else why it cannot be.
QString enterPrivateMounts();

// Mounts a RAM file system of `bytes` on the existing folder `where`, read-only when asked;
// empty when done, else why not.
QString mountRamDisk(const QString& where, qint64 bytes, bool readOnly = false);
// Makes the file system mounted on `where` read-only, or writable again.
QString remount(const QString& where, bool readOnly);
void unmount(const QString& where);

// True when this process may mount a RAM file system (after enterPrivateMounts); otherwise
// `why` says why not.
bool canMountRamDisks(QString& why);

// Writes the file at `path` until its file system has no room left.
void fillUp(const QString& path);
// Every file under the folder, hidden ones included, with its bytes: what a test compares
// before and after a write that the disk refused.
QMap<QString, QByteArray> filesUnder(const QString& folder);

// The exit code of a test program that cannot run where it is, reported as skipped.
constexpr int SkippedExitCode = 77;

// For the start of a test program's main: gives it mounts of its own where RAM file
// systems can be mounted; otherwise says why `unchecked` is not checked, and is false (the
// program then ends with SkippedExitCode).
bool enterPrivateMountsOrSay(const char* unchecked);

} // namespace vt::testing
