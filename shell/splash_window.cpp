/*
 * Starts the program. startVorel reserves the data folder, then looks at the start-up window. When
 * that window is built, it shows the full-screen background, centres itself and runs startUp,
 * recording a Road. Club shows the start-up window, FirstRun opens the club form instead, and
 * Failed unloads every window and shows the error. suite then leads from the start-up window to
 * the main window.
 */
#include "splash_window.h"

#include "depart_window.h"
#include "plein_window.h"
#include "program.h"
#include "societe_window.h"
#include "startup.h"

#include "common/errors.h"
#include "common/session.h"
#include "platform/dialogs.h"
#include "platform/window_keys.h"
#include "platform/window_registry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace vt;

namespace vt {

QString splashVersionText() {
    return QStringLiteral("Version GPS ") + programVersion();
}

bool startVorel(const QString& startDir) {
    // One Vorel at a time on a data folder: a second one says who holds it and ends
    // before it reads or writes anything there.
    if (const QString refusal = holdDataFolder(startDir); !refusal.isEmpty()) {
        dialogs().inform(refusal, ProductName, MsgIcon::Critical);
        return false;
    }
    session().StartDir = startDir;
    // road() reports what the start-up window's constructor found when it ran startUp.
    frmSplash& splash = windows().window<frmSplash>();
    switch (splash.road()) {
    case frmSplash::Road::Club:
        windows().show<frmSplash>();
        return true;
    case frmSplash::Road::FirstRun:
        // On a first run, the club form replaces both start-up windows.
        windows().show<societe>();
        windows().unload<plein>();
        windows().unload<frmSplash>();
        return true;
    case frmSplash::Road::Failed:
        break;
    }
    // The message is copied out before unloadAll removes the window that holds it.
    const QString message = splash.failure();
    windows().unloadAll();
    dialogs().inform(message, ProductName, MsgIcon::Critical);
    return false;
}

} // namespace vt

frmSplash::frmSplash() {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(ProductName);
    // A frameless dialog, with no title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setPixmap(vorelLogo());
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setCursor(Qt::PointingHandCursor);
    m_clubName = new QLabel(this);
    m_clubName->setObjectName(QStringLiteral("lblClubName"));
    m_clubName->setAlignment(Qt::AlignCenter);
    QFont big = m_clubName->font();
    big.setPointSize(16);
    big.setBold(true);
    m_clubName->setFont(big);
    m_version = new QLabel(splashVersionText(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    m_continueLabel = new QLabel(QStringLiteral("SUITE"), this);
    m_continueLabel->setObjectName(QStringLiteral("Label1"));
    m_continueLabel->setAlignment(Qt::AlignCenter);
    m_continueLabel->setFont(big);
    m_continueLabel->setCursor(Qt::PointingHandCursor);
    m_continueLabel->setStyleSheet(
        QStringLiteral("color: #1f4e8c; border: 2px solid #1f4e8c; padding: 6px;"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_logo);
    layout->addWidget(m_clubName);
    layout->addWidget(m_version);
    layout->addWidget(m_continueLabel, 0, Qt::AlignHCenter);
    setStyleSheet(QStringLiteral("frmSplash { background: white; border: 2px solid #1f4e8c; }"));
    setAttribute(Qt::WA_StyledBackground);
    resize(460, 320);

    // A click on either the picture or "SUITE" goes on.
    onClick(m_logo, [this] { suite(); });
    onClick(m_continueLabel, [this] { suite(); });
    // From the keyboard: Tab reaches "SUITE", Enter or Space presses it; Esc goes on too,
    // since the start-up window has nothing else to leave to.
    pressWithKeys(m_continueLabel, [this] { suite(); });
    pressOnEscape(this, [this] { suite(); });

    // The start-up road.
    windows().show<plein>();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        // The window is centred on the primary screen when it fits; for example, a 1920-pixel-wide
        // screen and a width of 460 give x = 730. Otherwise it keeps its position.
        move(r.width() > width() ? (r.width() - width()) / 2 : x(),
             r.height() > height() ? (r.height() - height()) / 2 : y());
    }
    try {
        // true from startUp (a club was read) gives Club and false gives FirstRun; an Error gives
        // Failed and keeps its message, which startVorel shows.
        m_road = startUp(session(), session().StartDir) ? Road::Club : Road::FirstRun;
        m_clubName->setText(session().ClubNames.value(1));
    } catch (const Error& e) {
        m_road = Road::Failed;
        m_failure = e.message();
    }
}

void frmSplash::suite() {
    // The main window is shown before both start-up windows are unloaded.
    windows().show<depart>();
    windows().unload(this);
    windows().unload<plein>();
}
