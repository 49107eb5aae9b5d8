#pragma once
// A child process for the tests that kill a program at work: this test program again,
// running only one of its disabled tests, with a folder given through the environment.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

namespace vt::testing {

// Starts the child on `gtestFilter` with `variable` set to `value`, and waits until it
// prints "ready". Returns what went wrong (with what the child printed), empty when it is
// ready; `output` gets what it printed so far.
inline QString startReadyChild(QProcess& child, const char* gtestFilter, const char* variable,
                               const QString& value, QByteArray& output) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(gtestFilter),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForStarted(10000))
        return QStringLiteral("the child did not start");
    output.clear();
    while (!output.contains("ready")) {
        if (!child.waitForReadyRead(30000))
            return QStringLiteral("the child never got ready: ") + QString::fromLocal8Bit(output);
        output += child.readAllStandardOutput();
    }
    return {};
}

} // namespace vt::testing
