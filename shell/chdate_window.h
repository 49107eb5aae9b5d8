#pragma once
// The calendar editor: the user picks a line of the race list, a local release site, a
// month, a day and a category, and stores the race with "MEMORISER"; "ANNULER" withdraws
// the race of the selected line; the menu changes the calendar's year and prints it.
#include <QMainWindow>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class chdate : public QMainWindow {
    Q_OBJECT
public:
    chdate();

    // Filled by the calendar chooser: caption, the calendar file, its folder and year,
    // the race lines and the local release sites (25 characters each).
    void fill(const QString& caption, const QString& calendarPath, const QString& folder,
              int year, const QStringList& raceLines, const QStringList& siteNames);

    // The handlers, callable by tests as the clicks do.
    void pickLine(int index);       // List1_Click
    void chooseCategory(int index); // Option1_Click
    void chooseMonth(int row);      // Lst2_Click
    void store();                   // Commande1_Click, "MEMORISER"
    void withdraw();                // Command3_Click, "ANNULER"
    void startYearEntry();          // ann_Click
    void printCalendarList();       // imp_Click
    void quit();                    // quitte_Click

    int calendarPosition() const { return m_position; }
    QString summary() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void connectControls();
    void showRaceSummary();
    bool yearEntered();
    void setDays(int month);
    QStringList raceLines() const;
    void clearSelections();

    QListWidget *m_raceList = nullptr, *m_siteList = nullptr, *m_monthList = nullptr,
                *m_dayList = nullptr;
    QGroupBox* m_categoryFrame = nullptr;
    std::array<QRadioButton*, 4> m_categoryButtons{};
    QLabel *m_positionLabel = nullptr, *m_summaryLabel = nullptr;
    QLineEdit* m_yearBox = nullptr;
    QPushButton *m_storeButton = nullptr, *m_withdrawButton = nullptr;
    QAction *m_changeYear = nullptr, *m_print = nullptr, *m_quit = nullptr, *m_help = nullptr;

    // The editor's own calendar, folder and year, and what the user has picked.
    QString m_calendarPath, m_folder;
    int m_year = 0;
    int m_position = 0;
    int m_listPosition = -1;
    // True when the line of m_listPosition was picked by the user; the line "MEMORISER"
    // moves to is only shown, and "ANNULER" never withdraws a race the user did not pick.
    bool m_linePicked = false;
    int m_category = 0;
    QString m_rememberedDay;
    QString m_raceName, m_raceDateText;
    bool m_quitting = false;
};
