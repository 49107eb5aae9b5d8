#pragma once
// The main window: the menu that leads to every other window, the status label that
// names the club and the season (other windows write their progress texts into it), the
// year entry and the status-bar clock.
#include <QMainWindow>
#include <QPixmap>

// setMainStatus, markSeasonWindow and seasonChanging, which callers of the main window use.
#include "platform/window_registry.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTimer;

class depart : public QMainWindow {
    Q_OBJECT
public:
    depart();

    // Sets the paths and, on the first run, opens the season of today's year; run again
    // (after the club form's save) it keeps the open season. Refreshes the caption and
    // the status label.
    void memo();

    // The status label Label1.
    void showStatus(const QString& text);
    QString status() const;

    // Shows or hides the race menus rec and edrecaps together.
    void setRaceMenusVisible(bool visible);
    bool raceMenusVisible() const;

    // "Changer l'année": the year box opens with the season's two digits selected.
    void startYearEntry();

    // The text of the first status-bar panel.
    QString clockPanelText() const;
    QPixmap logo() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildCentre();
    void buildStatusBar();
    void buildMenus();
    void connectMenus();
    void refreshClock();
    void yearEntered();
    void hideYearEntry();
    void openSeason(int year);
    void refreshTitle();

    QLabel* m_picture = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLineEdit* m_yearBox = nullptr;
    QLabel* m_quitIcon = nullptr;
    QLabel* m_quitLabel = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_clockPanel = nullptr;
    QTimer* m_clockTimer = nullptr;
    QProgressBar* m_progressBar = nullptr;

    // "Fichier": the season, the races, the club's files, the end of the program.
    QMenu* m_fileMenu = nullptr;
    QAction *m_changeYear = nullptr, *m_chooseRaces = nullptr;
    QAction* m_raceWorkSeparator = nullptr;
    QAction *m_processRecaps = nullptr, *m_printRecaps = nullptr, *m_exportRace = nullptr;
    QAction* m_clubSeparator = nullptr;
    QAction *m_club = nullptr, *m_fanciers = nullptr, *m_stakeSheets = nullptr,
            *m_calendars = nullptr, *m_localSites = nullptr, *m_generalSites = nullptr;
    QAction* m_quitSeparator = nullptr;
    QAction* m_quit = nullptr;
    // "?": the help and the program's version.
    QMenu* m_helpMenu = nullptr;
    QAction *m_help = nullptr, *m_version = nullptr;
};

namespace vt {

// Shows the main window's menus rec and edrecaps (once races have been chosen).
void revealRaceMenus();
// The program's end as the user asks for it, from the main window or from the club form:
// every window holding typed work not yet stored asks first, one after the other, whether
// to save it; false, and the program goes on, when one is cancelled or its save fails.
bool quitProgram();
// Runs `action` when the widget is clicked with the left button.
void onClick(QWidget* widget, std::function<void()> action);
// The program's logo.
QPixmap vorelLogo();

} // namespace vt
