/*
 * Builds and drives the program's main window: the logo, the status label with a hidden year box
 * under it, the quit controls, a progress bar, a status-bar clock and the Fichier and ? menus. The
 * constructor's order matters: controls first, then the menu actions, then their connections
 * (which use those actions), and memo last, once everything it refreshes exists. The status label
 * is shared with other windows through a writer and a reader handed to the registry; both hold a
 * QPointer, so they do nothing once this window is gone. A season change runs from startYearEntry
 * through the year box's key filter to yearEntered and openSeason. The close box, the Quitter item
 * and clicks on the quit icon or label all end in quitProgram, which may refuse to end.
 */
#include "depart_window.h"

#include "about_window.h"
#include "calend_window.h"
#include "chdate_window.h"
#include "entries/enjeu_window.h"
#include "entries/jeuamat_window.h"
#include "entries/recap_prints.h"
#include "entries/recapam_window.h"
#include "fanciers/basedist_window.h"
#include "fanciers/distance_window.h"
#include "fanciers/gnoms_window.h"
#include "platform/print_progress_window.h"
#include "platform/printing.h"
#include "season.h"
#include "societe_window.h"

#include "common/session.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/window_registry.h"
#include "program.h"

#include "common/dates.h"
#include "common/errors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace vt;

namespace {

// Turns a left-button release on one widget into a call of the stored action; its parent is that
// widget, so it is deleted along with it.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* w, std::function<void()> action)
        : QObject(w), m_action(std::move(action)) {
        // As an event filter it sees the widget's events before the widget does.
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_action();
            // Returning true consumes the release, so the widget does not also handle it; presses,
            // other buttons and other events pass through below.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

namespace vt {

void onClick(QWidget* widget, std::function<void()> action) {
    // The object is not leaked: the widget is its parent and deletes it.
    new ClickFilter(widget, std::move(action));
}

bool quitProgram() {
    // askBeforeChange may refuse; endProgram then does not run, and the false return tells the
    // caller the program goes on.
    if (!askBeforeChange(StateChange::ProgramEnd))
        return false;
    endProgram();
    return true;
}

void revealRaceMenus() {
    // Checked first so that changing the menus never creates the main window just for that.
    if (windows().isLoaded<depart>())
        windows().window<depart>().setRaceMenusVisible(true);
}

QPixmap vorelLogo() {
    // Drawn in code at 360 by 120 pixels: a rounded dark-blue panel, a white bird at the left
    // between x 30 and 130, then the product name and the application title from x 140.
    QPixmap pm(360, 120);
    // The transparent fill lets the rounded corners show what is behind the label.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 360, 120), 18, 18);
    // A pigeon in flight: two wings and a body.
    p.setBrush(Qt::white);
    QPainterPath bird;
    bird.moveTo(30, 70);
    // Each quadTo bends toward its control point: the two upper curves lift the wings to y 25 and
    // meet at x 80, and the last one closes the shape along a shallow belly.
    bird.quadTo(55, 25, 80, 62);
    bird.quadTo(105, 25, 130, 70);
    bird.quadTo(80, 58, 30, 70);
    p.drawPath(bird);
    // The pen is set only after the bird is drawn, so the bird has no outline.
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 34, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(140, 10, 210, 70), Qt::AlignVCenter | Qt::AlignLeft, ProductName);
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(140, 72, 215, 30), Qt::AlignVCenter | Qt::AlignLeft, ApplicationTitle);
    return pm;
}

} // namespace vt

depart::depart() {
    setObjectName(QStringLiteral("depart"));
    // Its "Quitter" ends the program: Esc never does.
    keepEscape(this);
    buildControls();
    buildMenus();
    connectMenus();
    // Fills the clock at once instead of after the timer's first second.
    refreshClock();
    setWindowTitle(session().ClubCaption);
    m_statusLabel->setVisible(true);
    // Other windows write their progress texts into Label1 through the registry.
    setMainStatusWriter([self = QPointer<depart>(this)](const QString& text) {
        // The QPointer is null once this window is destroyed, so a late write is dropped and a
        // late read gives an empty text.
        if (self)
            self->showStatus(text);
    });
    setMainStatusReader([self = QPointer<depart>(this)]() {
        return self ? self->status() : QString();
    });
    // Runs last, since it sets the title and the status label and may hide the race menus, all of
    // which must exist by now.
    memo();
}

void depart::buildControls() {
    buildCentre();
    buildStatusBar();
    // Both quit controls only ask quitProgram; whether the program ends is decided there.
    onClick(m_quitIcon, [] { quitProgram(); });
    onClick(m_quitLabel, [] { quitProgram(); });
    // These filters let a press on the logo or the status label hide the year box (see
    // eventFilter).
    m_picture->installEventFilter(this);
    m_statusLabel->installEventFilter(this);

    resize(900, 640);
    // 900 by 640 is the size the window returns to when it leaves the maximized state.
    setWindowState(Qt::WindowMaximized);
}

// The logo, the status label with the year box under it, "QUITTER" and the progress bar.
void depart::buildCentre() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("fond"));
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    m_picture = new QLabel(central);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setPixmap(vorelLogo());
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);

    m_statusLabel = new QLabel(central);
    m_statusLabel->setObjectName(QStringLiteral("Label1"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    QFont big = m_statusLabel->font();
    big.setPointSize(14);
    big.setBold(true);
    m_statusLabel->setFont(big);
    m_statusLabel->setWordWrap(true);
    layout->addWidget(m_statusLabel);

    // Hidden until startYearEntry shows it; its event filter handles Esc, Return and Enter.
    m_yearBox = new QLineEdit(central);
    m_yearBox->setObjectName(QStringLiteral("Text1"));
    m_yearBox->setFont(big);
    m_yearBox->setMaximumWidth(120);
    m_yearBox->setAlignment(Qt::AlignCenter);
    m_yearBox->hide();
    m_yearBox->installEventFilter(this);
    layout->addWidget(m_yearBox, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_quitIcon = new QLabel(central);
    m_quitIcon->setObjectName(QStringLiteral("Image1"));
    m_quitIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    m_quitIcon->setCursor(Qt::PointingHandCursor);
    bottom->addWidget(m_quitIcon);
    m_quitLabel = new QLabel(QStringLiteral("QUITTER"), central);
    m_quitLabel->setObjectName(QStringLiteral("Label2"));
    m_quitLabel->setCursor(Qt::PointingHandCursor);
    QFont bold = m_quitLabel->font();
    bold.setBold(true);
    m_quitLabel->setFont(bold);
    bottom->addWidget(m_quitLabel);
    layout->addLayout(bottom);

    // Capped at 200 pixels wide until a press on the window widens it (see mousePressEvent).
    m_progressBar = new QProgressBar(central);
    m_progressBar->setObjectName(QStringLiteral("PBAR"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setMaximumWidth(200);
    layout->addWidget(m_progressBar);
}

// The status bar and its clock, refreshed every second.
void depart::buildStatusBar() {
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("SBStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_clockPanel = new QLabel(m_statusBar);
    m_clockPanel->setObjectName(QStringLiteral("Panel1"));
    m_statusBar->addWidget(m_clockPanel, 1);
    setStatusBar(m_statusBar);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &depart::refreshClock);
    m_clockTimer->start();
}

void depart::buildMenus() {
    QMenuBar* bar = menuBar();
    // Each action gets the given object name, separators included, so every item can be found by
    // name.
    auto item = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    auto separator = [](QMenu* menu, QAction*& action, const char* name) {
        action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
    };

    m_fileMenu = bar->addMenu(QStringLiteral("Fichier"));
    m_fileMenu->setObjectName(QStringLiteral("ficht"));
    // Opening Fichier hides the year box, so a year entry in progress is abandoned when another
    // item is chosen.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &depart::hideYearEntry);
    item(m_fileMenu, m_changeYear, "annee", QStringLiteral("Changer l'année"));
    item(m_fileMenu, m_chooseRaces, "chconc", QStringLiteral("Choisir les CONCOURS"));
    separator(m_fileMenu, m_raceWorkSeparator, "c");
    item(m_fileMenu, m_processRecaps, "rec",
         QStringLiteral("Traitement des RODAVAZOVAR des Amateurs"));
    item(m_fileMenu, m_printRecaps, "edrecaps", QStringLiteral("Editer les récapitulatifs"));
    item(m_fileMenu, m_exportRace, "mfich", QStringLiteral("Mémorisation sur fichier"));
    separator(m_fileMenu, m_clubSeparator, "ddd");
    item(m_fileMenu, m_club, "soc", QStringLiteral("Gestion de la société"));
    item(m_fileMenu, m_fanciers, "noms", QStringLiteral("Gestion des Amateurs"));
    item(m_fileMenu, m_stakeSheets, "enj", QStringLiteral("Gestion des Enjeux"));
    item(m_fileMenu, m_calendars, "cal", QStringLiteral("Gestion des Calendriers"));
    item(m_fileMenu, m_localSites, "glocal",
         QStringLiteral("Gestion des Lieux de Lâcher (Fichier LOCAL)"));
    item(m_fileMenu, m_generalSites, "dot",
         QStringLiteral("Gestion des Lieux de Lâcher (Fichier GENERAL)"));
    separator(m_fileMenu, m_quitSeparator, "ss");
    item(m_fileMenu, m_quit, "quitte", QStringLiteral("Quitter"));

    m_helpMenu = bar->addMenu(QStringLiteral("?"));
    m_helpMenu->setObjectName(QStringLiteral("aa"));
    item(m_helpMenu, m_help, "aaide", QStringLiteral("Aide"));
    item(m_helpMenu, m_version, "vers", QStringLiteral("Version"));

    // The race menus stay hidden until races are chosen.
    setRaceMenusVisible(false);
}

// Every menu item is wired here, one block per item: an item whose window is not in the
// program stays disabled.
void depart::connectMenus() {
    connect(m_changeYear, &QAction::triggered, this, &depart::startYearEntry);

    // chconc opens the calendar chooser calend (race choice), then the race chooser choiconc.
    connect(m_chooseRaces, &QAction::triggered, this, [] {
        // calend is unloaded first so it opens afresh and reads the modes set here; mfich below
        // sets SubMode 12 instead of 2.
        windows().unload<calend>();
        session().SubMode = 2;
        session().ListMode = 2;
        windows().show<calend>();
    });

    // rec opens the recap window recapam.
    connect(m_processRecaps, &QAction::triggered, this,
            [] { markSeasonWindow(&windows().show<recapam>()); });
    // An entry sheet that is left gives the menu Quitter back.
    entrySheetLinks().enableMainQuit = [this] { m_quit->setEnabled(true); };

    // edrecaps runs PrintClubRecaps, with the progress window when it lasts; the status
    // label then says where the recaps went, or a message why they could not be printed
    // or after how many they were stopped.
    connect(m_printRecaps, &QAction::triggered, this, [this] {
        // The job gets setMainStatus, the registry writer this constructor points at the status
        // label, so printClubRecaps can show its progress there.
        printWithProgress(
            this, QStringLiteral("récapitulatifs"), QStringLiteral("imprimés"),
            [](PrintProgress& progress) {
                return printClubRecaps(dialogs(), printer(), session(), setMainStatus, progress);
            },
            TellPrinted::StatusWhenDone, [this](const QString& where) { showStatus(where); });
    });

    // mfich opens the calendar chooser calend (export of one race).
    connect(m_exportRace, &QAction::triggered, this, [] {
        windows().unload<calend>();
        session().SubMode = 12;
        session().ListMode = 2;
        windows().show<calend>();
    });

    connect(m_club, &QAction::triggered, this, [] { windows().show<societe>(); });

    // noms opens the fanciers list gnoms.
    connect(m_fanciers, &QAction::triggered, this,
            [] { markSeasonWindow(&windows().show<gnoms>()); });

    // enj hides rec and edrecaps, then opens the stake-sheet editor enjeu.
    connect(m_stakeSheets, &QAction::triggered, this, [this] {
        setRaceMenusVisible(false);
        windows().show<enjeu>();
    });

    // cal opens the calendar chooser calend, which leads to the calendar editor chdate
    // loaded afresh.
    connect(m_calendars, &QAction::triggered, this, [] {
        // chdate is unloaded and loaded again before calend opens, so the editor calend leads to
        // starts as a fresh instance; ListMode 1 differs from the 2 set by the race items.
        windows().unload<chdate>();
        windows().window<chdate>();
        windows().unload<calend>();
        session().ListMode = 1;
        windows().show<calend>();
    });

    // glocal opens the local release-site selector distance loaded afresh; one open with
    // changed ticks asks first whether to save them.
    connect(m_localSites, &QAction::triggered, this, [] {
        // ListMode is set before reopen, so it is in place when the selector opens.
        session().ListMode = 3;
        distance::reopen();
    });

    // dot opens the general release-site editor basedist loaded afresh; one open with
    // unsaved changes asks first whether to save them.
    connect(m_generalSites, &QAction::triggered, this, [] {
        session().ListMode = 3;
        basedist::reopen();
    });

    connect(m_quit, &QAction::triggered, this, [] { quitProgram(); });
    connect(m_help, &QAction::triggered, this, [] { showHelp(1); });
    connect(m_version, &QAction::triggered, this, [] { windows().show<frmAbout>(); });
}

void depart::memo() {
    // The year is kept to detect a season changed by the call; the race menus are then hidden, as
    // they follow a choice of races made in the previous season.
    const int before = session().SeasonYear;
    try {
        vt::memo(session());
    } catch (const Error& e) {
        // A failure is shown, and the caption and status label are still refreshed from what the
        // session holds.
        dialogs().inform(e.message(), session().ClubCaption, MsgIcon::Critical);
    }
    if (session().SeasonYear != before)
        setRaceMenusVisible(false);
    setWindowTitle(session().ClubCaption);
    refreshTitle();
    // repaint, unlike update, draws at once instead of waiting for the event loop.
    repaint();
}

void depart::refreshTitle() {
    // With no season open (year 0) the label is emptied instead of showing a title.
    showStatus(session().SeasonYear != 0 ? seasonTitle(session()) : QString());
    m_statusLabel->setVisible(true);
}

void depart::showStatus(const QString& text) {
    m_statusLabel->setText(text);
    // Drawn at once, so progress texts written during a long task show before control returns to
    // the event loop.
    m_statusLabel->repaint();
}

QString depart::status() const {
    return m_statusLabel->text();
}

void depart::setRaceMenusVisible(bool visible) {
    m_processRecaps->setVisible(visible);
    m_printRecaps->setVisible(visible);
}

bool depart::raceMenusVisible() const {
    // Both actions are always toggled together, so one stands for both.
    return m_processRecaps->isVisible();
}

QString depart::clockPanelText() const {
    return m_clockPanel->text();
}

QPixmap depart::logo() const {
    return m_picture->pixmap();
}

void depart::refreshClock() {
    m_clockPanel->setText(clockText(now()));
}

void depart::startYearEntry() {
    m_yearBox->show();
    showStatus(QStringLiteral(" Entrez l'année "));
    // The season's short year is put in and selected, so typing replaces it.
    m_yearBox->setText(session().YearShort);
    m_yearBox->selectAll();
    m_yearBox->setFocus();
}

void depart::hideYearEntry() {
    m_yearBox->hide();
}

void depart::yearEntered() {
    const QString typed = m_yearBox->text();
    // An empty box is ignored: Return does nothing and the box stays open.
    if (typed.isEmpty())
        return;
    const int year = yearFromTypedText(typed);
    // 0 marks a refused text; the box stays open, focused and selected for another try.
    if (year == 0) {
        dialogs().inform(yearRefusedMessage(), session().ClubCaption, MsgIcon::Exclamation);
        m_yearBox->setFocus();
        m_yearBox->selectAll();
        return;
    }
    // Focus moves on before the box is hidden, so it is not left on a hidden widget.
    focusNextChild();
    m_yearBox->hide();
    showStatus(QString());
    openSeason(year);
}

void depart::openSeason(int year) {
    // Typed work in the season's windows is settled before they close; a cancel keeps the
    // season as it is.
    if (!askBeforeChange(StateChange::Season) || !closeSeasonWindows()) {
        // Puts back the season title that yearEntered cleared, the season staying as it was.
        refreshTitle();
        return;
    }
    try {
        openYear(session(), year);
        // Hidden only when openYear succeeds; an exception leaves the menus as they were.
        setRaceMenusVisible(false);
    } catch (const Error& e) {
        dialogs().inform(e.message(), session().ClubCaption, MsgIcon::Critical);
    }
    refreshTitle();
}

bool depart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_yearBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc only empties the box, which stays open; consuming it keeps it from reaching the
        // window.
        if (key->key() == Qt::Key_Escape) {
            m_yearBox->clear();
            return true;
        }
        // Return and Enter are consumed so that nothing else acts on them after yearEntered.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            yearEntered();
            return true;
        }
    }
    // Presses on the logo or the label are not consumed: the box hides and the event goes on as
    // usual.
    if ((watched == m_picture || watched == m_statusLabel) &&
        event->type() == QEvent::MouseButtonPress)
        hideYearEntry();
    return QMainWindow::eventFilter(watched, event);
}

void depart::mousePressEvent(QMouseEvent* event) {
    hideYearEntry();
    // Lifts the 200-pixel cap, then sizes the bar to the window's width less 20: a window 1280
    // wide gives a bar 1260 wide.
    m_progressBar->setMaximumWidth(QWIDGETSIZE_MAX);
    m_progressBar->setFixedWidth(width() - 20);
    QMainWindow::mousePressEvent(event);
}

// The close box ends the program as "Quitter" does.
void depart::closeEvent(QCloseEvent* event) {
    // Ignored whatever quitProgram answers, so the window never closes by itself; the program
    // either ends or goes on.
    event->ignore();
    quitProgram();
}
