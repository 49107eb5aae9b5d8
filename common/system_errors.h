#pragma once
// The system's reasons for a failed file operation, as the program's messages give them:
// in French, whatever the system's own language. Every message that passes on a reason
// from the system takes it from here.
#include <QFileDevice>
#include <QString>

namespace vt {

// The reason for an errno value ("Aucun espace disponible sur le disque" for ENOSPC).
QString systemErrorText(int errnum);

// The reason for a Qt file object's last error: the system's text it holds, in French.
// A text that no system error gives (one of Qt's own) is kept as it stands.
QString fileErrorText(const QFileDevice& file);

} // namespace vt
