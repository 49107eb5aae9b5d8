/*
 * Shows a frameless full-screen window behind the start-up window, with a gradient background, a
 * centred title, a QUITTER control and a status-bar clock. Its children are placed by hand in
 * resizeEvent, not by a layout. A one-second timer refreshes the clock and, from the first second
 * after construction on, brings the start-up window back to the front when it has fallen behind
 * while this program is the active one; a press on the background does the same at once. Its quit
 * controls call endProgram directly, without the questions quitProgram asks.
 */
#include "plein_window.h"

#include "depart_window.h"
#include "program.h"
#include "splash_window.h"

#include "common/dates.h"
#include "platform/clock.h"
#include "platform/window_registry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace vt;

namespace {
QPixmap background(const QSize& size) {
    // An empty size gives a 16 by 16 pixmap instead, so there is always something to paint on.
    QPixmap pm(size.isEmpty() ? QSize(16, 16) : size);
    QPainter p(&pm);
    // Vertical gradient from light blue at the top to the logo's dark blue at the bottom.
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x9c, 0xc3, 0xe6));
    g.setColorAt(1, QColor(0x1f, 0x4e, 0x8c));
    p.fillRect(pm.rect(), g);
    return pm;
}
} // namespace

plein::plein() {
    setObjectName(QStringLiteral("plein"));
    // Its "QUITTER" ends the program: Esc never does.
    keepEscape(this);
    setWindowTitle(ProductName);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("Image2"));
    m_background->setScaledContents(true);
    // Presses pass through the background (and the title below), so they reach this window's
    // mousePressEvent.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_title = new QLabel(QStringLiteral("Vorel : traitement des mises en loge des pigeons"), this);
    m_title->setObjectName(QStringLiteral("Label2"));
    QFont big = m_title->font();
    big.setPointSize(20);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    // Gives the label its text's size, which resizeEvent uses to centre it.
    m_title->adjustSize();
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_quitIcon = new QLabel(this);
    m_quitIcon->setObjectName(QStringLiteral("Image1"));
    m_quitIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    m_quitIcon->setCursor(Qt::PointingHandCursor);
    m_quitLabel = new QLabel(QStringLiteral("QUITTER"), this);
    m_quitLabel->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_quitLabel->font();
    bold.setBold(true);
    bold.setPointSize(12);
    m_quitLabel->setFont(bold);
    m_quitLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_quitLabel->setCursor(Qt::PointingHandCursor);
    m_quitLabel->adjustSize();

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("SBStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setStyleSheet(QStringLiteral("background: #e8e8e8;"));
    m_clockPanel = new QLabel(m_statusBar);
    m_clockPanel->setObjectName(QStringLiteral("Panel1"));
    m_statusBar->addWidget(m_clockPanel, 1);

    // endProgram is called directly, with no askBeforeChange as quitProgram has.
    onClick(m_quitIcon, [] { endProgram(); });
    onClick(m_quitLabel, [] { endProgram(); });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &plein::tick);

    // The primary screen's geometry is set before the full-screen state; without a primary screen
    // only the state applies.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
    // The starting point that tick compares with 1000 milliseconds.
    m_started.start();
    m_clockPanel->setText(clockText(now()));
    m_clockTimer->start();
}

QString plein::clockPanelText() const { return m_clockPanel->text(); }

void plein::tick() {
    // Before the first 1000 milliseconds the start-up window is left where it is.
    if (m_started.elapsed() >= 1000 && splashIsBehind())
        raiseSplash();
    m_clockPanel->setText(clockText(now()));
}

bool plein::splashIsBehind() const {
    // The start-up window comes back in front when the background has the focus or the
    // start-up window is hidden, while Vorel is the program in use. It does not take the
    // screen and the keyboard back from another program every second (a second Vorel's
    // refusal, whatever the user types elsewhere): a program told it lost the focus may
    // still count as in use for a moment, with its start-up window as the active one.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive ||
        !windows().isLoaded<frmSplash>())
        return false;
    // Behind means this background is the active window, or the start-up window has been hidden.
    return QApplication::activeWindow() == this || !windows().window<frmSplash>().isVisible();
}

void plein::raiseSplash() {
    // Checked so that raising never creates the start-up window when it is not loaded.
    if (!windows().isLoaded<frmSplash>())
        return;
    frmSplash& splash = windows().window<frmSplash>();
    splash.setVisible(true);
    splash.raise();
    // raise puts it on top; activateWindow also gives it the keyboard.
    splash.activateWindow();
}

void plein::mousePressEvent(QMouseEvent* event) {
    raiseSplash();
    QWidget::mousePressEvent(event);
}

void plein::resizeEvent(QResizeEvent* event) {
    m_background->setGeometry(rect());
    m_background->setPixmap(background(size()));
    // On a 1920 by 1080 screen a 700 by 40 title goes to (1920 − 700) / 2 = 610 and (1080 − 40) /
    // 2 = 520.
    m_title->move((width() - m_title->width()) / 2, (height() - m_title->height()) / 2);
    const int barHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, height() - barHeight, width(), barHeight);
    // QUITTER sits 20 pixels from the right edge and 14 above the status bar; the 32-pixel icon
    // goes 40 pixels to its left, centred on the label's height.
    m_quitLabel->move(width() - m_quitLabel->width() - 20,
                      height() - barHeight - m_quitLabel->height() - 14);
    m_quitIcon->move(m_quitLabel->x() - 40, m_quitLabel->y() + (m_quitLabel->height() - 32) / 2);
    QWidget::resizeEvent(event);
}
