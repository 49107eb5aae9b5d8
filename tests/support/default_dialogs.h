#pragma once
// Dialogs that answer every box with its default button and every input from a list, and
// keep what was shown: for tests that follow a reading through whatever it asks.
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace vt::testing {

class DefaultDialogs : public Dialogs {
public:
    QStringList inputs;
    // A file whose size each message keeps, to show what it held when the message came.
    QString watched;
    struct Shown {
        MessageRequest request;
        qint64 watchedSize = -1;
    };
    QList<Shown> shown;

    MsgAnswer message(const MessageRequest& r) override {
        shown.append({r, watched.isEmpty() ? -1 : QFileInfo(watched).size()});
        return r.defaultButton;
    }
    QString input(const InputRequest&) override {
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool printerSetup() override { return false; }

    QString allTexts() const {
        QString out;
        for (const Shown& s : shown)
            out += s.request.text + u'\n';
        return out;
    }
};

} // namespace vt::testing
