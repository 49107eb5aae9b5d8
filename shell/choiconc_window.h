#pragma once
// The race chooser: a double-click on an offered race chooses it at the selected level
// (its base file is written and the race set up), a double-click on a chosen race removes
// it, "Quitter" hands the chosen races over. In export mode a double-click leads to the
// folder choice and "Mémoriser" exports the race.
#include "calendar.h"

#include "platform/window_registry.h"

#include <QMainWindow>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class choiconc : public QMainWindow, public vt::StateWindow {
    Q_OBJECT
public:
    choiconc();

    // Filled by the calendar chooser: caption, calendar number and file, the hidden keys
    // and the offered lines, and whether it opens for the export of one race (SubMode 12)
    // or for the choice of the basketing's races. Either way it opens on the race lists:
    // the folder controls of an export left half-way are put away.
    void fill(const QString& caption, int calendarNo, const QString& calendarPath,
              const vt::RaceChoiceLists& lists, bool exportMode);

    // The handlers, callable by tests as the clicks do.
    void chooseOffered(int row); // List2_DblClick
    void removeChosen(int row);  // List3_DblClick
    void exportChosen();         // Command1_Click, "Mémoriser"
    void quit();                 // menu_Click, "Quitter"
    void setExportFolder(const QString& folder);

    QStringList chosenLines() const;

    // The chosen races changed (a withdrawal): the chosen list follows the files.
    void stateChanged(vt::StateChange change) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Takes out of the chosen list every race that is no longer set up (withdrawn, or its
    // files gone), so that it is never handed over.
    void dropRacesNoLongerSetUp();
    int selectedLevel() const;
    void showExportPickers(bool shown);
    void browse();

    QGroupBox* m_levelFrame = nullptr;
    std::array<QRadioButton*, 4> m_levelButtons{};
    QListWidget *m_raceKeys = nullptr, *m_offeredRaces = nullptr, *m_chosenRaces = nullptr,
                *m_folderFiles = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton *m_browseButton = nullptr, *m_exportButton = nullptr;
    QLineEdit* m_exportFolder = nullptr;
    QAction *m_quit = nullptr, *m_help = nullptr;

    int m_calendarNo = 1;
    QString m_calendarPath;
    int m_exportCode = 0;
    bool m_exportMode = false;
    bool m_quitting = false;
};
