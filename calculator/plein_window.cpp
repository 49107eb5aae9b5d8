/*
 * Builds the full-screen, frameless background window. A label covering everything above the
 * status bar shows a painted sky, a title is centred over it, and a panel in the status bar shows
 * the clock, refreshed every second by a timer. resizeEvent lays these children out by hand and
 * repaints the picture at its new size. A mouse release on the picture is caught by an event
 * filter on the label and brings forward either the basedist window or the start-up window.
 */
#include "plein_window.h"

#include "basedist_window.h"
#include "frmsplash_window.h"
#include "tarvio_texts.h"

#include "common/dates.h"
#include "platform/clock.h"
#include "platform/window_registry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace vt::tarvio {

namespace {

// Dusk over the loft: a sky from night blue to the glow of the horizon.
QPixmap backgroundPicture(const QSize& size) {
    // An empty size falls back to 800×600, so the painter always has a surface; the size is empty,
    // for example, when the window is no taller than the status bar.
    QPixmap pixmap(size.isEmpty() ? QSize(800, 600) : size);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(12, 24, 64));
    sky.setColorAt(0.7, QColor(70, 90, 160));
    sky.setColorAt(1, QColor(240, 160, 80));
    p.fillRect(pixmap.rect(), sky);
    return pixmap;
}

} // namespace

plein::plein() {
    setObjectName(QStringLiteral("plein"));
    // It stands behind the other windows: Esc never closes it.
    keepEscape(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(programTitle());

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("Image2"));
    m_background->setScaledContents(true);
    // QLabel has no click signal, so eventFilter turns a mouse release on this label into
    // Image2_Click.
    m_background->installEventFilter(this);

    m_title = new QLabel(backgroundInformationText(), this);
    m_title->setObjectName(QStringLiteral("Label2"));
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold;"));
    // Sizes the label to its text, so the width and height used by resizeEvent to centre it are
    // those of the text.
    m_title->adjustSize();

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_clockPanel = new QLabel(m_statusBar);
    m_clockPanel->setObjectName(QStringLiteral("Panel1"));
    // A stretch of 1 lets the clock panel take the whole width of the bar.
    m_statusBar->addWidget(m_clockPanel, 1);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &plein::Timer1_Timer);
    m_clockTimer->start();

    // Without a primary screen, the window takes a 1024×768 rectangle instead.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1024, 768);
    setGeometry(screen);
    // Runs the timer's handler once here, so the panel shows the time at once rather than staying
    // blank for the first second.
    Timer1_Timer();
}

void plein::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar is placed by hand rather than by a layout, so its height comes from sizeHint. For a
    // window 768 tall with a hint of 22, the picture takes rows 0–745 and the bar starts at 746.
    const int barHeight = m_statusBar->sizeHint().height();
    m_background->setGeometry(0, 0, width(), height() - barHeight);
    // The gradient is painted again at each resize, so it always matches the label's current size.
    m_background->setPixmap(backgroundPicture(m_background->size()));
    m_statusBar->setGeometry(0, height() - barHeight, width(), barHeight);
    m_title->move((width() - m_title->width()) / 2, (height() - m_title->height()) / 2);
}

QString plein::clockPanelText() const { return m_clockPanel->text(); }

void plein::Timer1_Timer() { m_clockPanel->setText(clockText(vt::now())); }

bool plein::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_background && event->type() == QEvent::MouseButtonRelease) {
        Image2_Click();
        // Returning true consumes the release, so the label does no further handling of it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void plein::Image2_Click() {
    // The basedist window is brought forward only when it is already loaded and visible, so a
    // click never loads it. Checking isLoaded first means window<basedist>() is only asked for a
    // loaded window.
    if (windows().isLoaded<basedist>() && windows().window<basedist>().isVisible())
        windows().show<basedist>();
    else
        windows().show<frmSplash>();
}

} // namespace vt::tarvio
