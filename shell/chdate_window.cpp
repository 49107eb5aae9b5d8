/*
 * Runs the calendar editor window. calend fills it with one calendar's numbered lines and the
 * local release sites; the user picks a line, then a site, a month, a day and a category, and
 * stores them as that race. pickLine reads the line's record and preselects its site, month, day
 * and category. store checks the entry and writes it, rebuilds the list and moves on to the next
 * line. withdraw removes a race through withdrawRace and takes it out of the chosen races, telling
 * the other windows. The year entry reopens calend on another year's folder, and quitting or the
 * close box resets calend and unloads this window.
 */
#include "chdate_window.h"

#include "calend_window.h"
#include "calendar.h"
#include "depart_window.h"
#include "race_withdrawal.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "platform/box_keys.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/list_keys.h"
#include "platform/printing.h"
#include "platform/window_registry.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vt;

namespace {

QListWidget* makeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// The row of the line the user picked, or -1: a list given the focus makes a row current
// without selecting it, and that row was never picked.
int selectedRow(const QListWidget* list) {
    return list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
}

// Shows the error's text with an exclamation icon and no title of its own.
void showError(const Error& e) {
    MessageRequest m;
    m.text = e.message();
    m.icon = MsgIcon::Exclamation;
    dialogs().message(m);
}

} // namespace

chdate::chdate() {
    setObjectName(QStringLiteral("chdate"));
    setWindowTitle(QStringLiteral("CHOIX du CONCOURS"));
    // The season's year and folder hold only until fill replaces them with those of the calendar
    // being edited.
    m_year = session().SeasonYear;
    m_folder = session().YearFolder;
    // It works on the calendars of the season open when it loads: a year change closes it
    // with the season's other windows.
    markSeasonWindow(this);

    // Menus and controls must exist before connectControls, which connects their pointers.
    buildMenus();
    buildControls();
    connectControls();
    resize(1100, 560);
}

void chdate::buildMenus() {
    QMenu* ff = menuBar()->addMenu(QStringLiteral("Fichier"));
    ff->setObjectName(QStringLiteral("ff"));
    m_changeYear = ff->addAction(QStringLiteral("Année"));
    m_changeYear->setObjectName(QStringLiteral("ann"));
    m_print = ff->addAction(QStringLiteral("Imprimer"));
    m_print->setObjectName(QStringLiteral("imp"));
    m_quit = menuBar()->addAction(QStringLiteral("Quitter"));
    m_quit->setObjectName(QStringLiteral("quitte"));
    m_help = menuBar()->addAction(QStringLiteral("?"));
    m_help->setObjectName(QStringLiteral("aide"));
}

void chdate::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    m_raceList = makeList(central, "List1");
    // A fixed-pitch font keeps the columns of the race lines lined up under one another.
    QFont fixed(QStringLiteral("Courier New"), 10);
    fixed.setStyleHint(QFont::Monospace);
    m_raceList->setFont(fixed);
    m_raceList->setMinimumWidth(440);
    m_siteList = makeList(central, "lst1");
    m_monthList = makeList(central, "Lst2");
    m_dayList = makeList(central, "lst3");
    m_dayList->setMaximumWidth(60);
    m_categoryFrame = new QGroupBox(QStringLiteral("CHOISSISSEZ LA CATEGORIE"), central);
    m_categoryFrame->setObjectName(QStringLiteral("Cadre1"));
    auto* cats = new QVBoxLayout(m_categoryFrame);
    for (int i = 0; i < 4; ++i) {
        m_categoryButtons[i] = new QRadioButton(CategoryNames[i], m_categoryFrame);
        m_categoryButtons[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        cats->addWidget(m_categoryButtons[i]);
        connect(m_categoryButtons[i], &QRadioButton::clicked, this,
                [this, i] { chooseCategory(i); });
    }
    // Category 0 is checked at the start, as it is for a line whose record has no valid category.
    m_categoryButtons[0]->setChecked(true);
    m_positionLabel = new QLabel(central);
    m_positionLabel->setObjectName(QStringLiteral("Label1"));
    m_summaryLabel = new QLabel(central);
    m_summaryLabel->setObjectName(QStringLiteral("Etiquette4"));
    m_summaryLabel->setMinimumWidth(400);
    m_yearBox = new QLineEdit(central);
    m_yearBox->setObjectName(QStringLiteral("Text1"));
    // Four characters at most, though startYearEntry proposes the year's last two digits.
    m_yearBox->setMaxLength(4);
    m_yearBox->setMaximumWidth(60);
    m_yearBox->hide();
    m_storeButton = new QPushButton(QStringLiteral("MEMORISER"), central);
    m_storeButton->setObjectName(QStringLiteral("Commande1"));
    m_withdrawButton = new QPushButton(QStringLiteral("ANNULER"), central);
    m_withdrawButton->setObjectName(QStringLiteral("Command3"));

    grid->addWidget(m_raceList, 0, 0, 3, 1);
    grid->addWidget(m_siteList, 0, 1, 3, 1);
    grid->addWidget(m_monthList, 0, 2, 3, 1);
    grid->addWidget(m_dayList, 0, 3, 3, 1);
    grid->addWidget(m_categoryFrame, 0, 4);
    grid->addWidget(m_storeButton, 1, 4);
    grid->addWidget(m_withdrawButton, 2, 4);
    grid->addWidget(m_positionLabel, 3, 0);
    grid->addWidget(m_summaryLabel, 3, 1, 1, 3);
    grid->addWidget(m_yearBox, 3, 4);
}

void chdate::connectControls() {
    onListClick(m_raceList, [this](int row) { pickLine(row); });
    // A site or day click only refreshes the summary; a month click also rebuilds the day list for
    // that month.
    onListClick(m_siteList, [this](int) { showRaceSummary(); });
    onListClick(m_monthList, [this](int row) { chooseMonth(row); });
    onListClick(m_dayList, [this](int) { showRaceSummary(); });
    connect(m_storeButton, &QPushButton::clicked, this, &chdate::store);
    connect(m_withdrawButton, &QPushButton::clicked, this, &chdate::withdraw);
    connect(m_changeYear, &QAction::triggered, this, &chdate::startYearEntry);
    connect(m_print, &QAction::triggered, this, &chdate::printCalendarList);
    connect(m_quit, &QAction::triggered, this, &chdate::quit);
    connect(m_help, &QAction::triggered, this, [] { showHelp(6); });
    // The year box stays hidden until "Année"; yearEntered handles what is typed in it.
    installBoxKeys(m_yearBox, nullptr, [this] { return yearEntered(); });
}

void chdate::fill(const QString& caption, const QString& calendarPath, const QString& folder,
                  int year, const QStringList& raceLines, const QStringList& siteNames) {
    setWindowTitle(caption);
    m_calendarPath = calendarPath;
    m_folder = folder;
    m_year = year;
    // A new fill starts with no line picked.
    m_position = 0;
    // With m_listPosition at -1, applyStoredLine changes nothing and reports no next line.
    m_listPosition = -1;
    m_linePicked = false;
    m_raceList->clear();
    m_raceList->addItems(raceLines);
    m_siteList->clear();
    m_siteList->addItems(siteNames);
    m_monthList->clear();
    m_monthList->addItems(calendarMonthNames());
    m_dayList->clear();
    // Before any month is chosen, the day list offers 31 days.
    m_dayList->addItems(calendarDayLines(0, m_year));
    m_positionLabel->clear();
    m_summaryLabel->clear();
}

QString chdate::summary() const {
    return m_summaryLabel->text();
}

QStringList chdate::raceLines() const {
    QStringList lines;
    for (int i = 0; i < m_raceList->count(); ++i)
        lines.append(m_raceList->item(i)->text());
    return lines;
}

void chdate::chooseCategory(int index) {
    m_category = index;
    m_categoryButtons[index]->setChecked(true);
    // Uses the site and date texts from the last showRaceSummary, so picking a category leaves
    // them as they were.
    m_summaryLabel->setText(m_raceName + u' ' + m_raceDateText + u' ' + CategoryNames[index]);
}

void chdate::showRaceSummary() {
    m_raceName.clear();
    m_raceDateText.clear();
    // The last day the user selected is remembered, so the date can still be shown after the day
    // list is rebuilt without a selection.
    if (QListWidgetItem* day = m_dayList->currentItem(); day && day->isSelected())
        m_rememberedDay = day->text();
    // With no current month, currentRow is -1 and month is 0, so no date is built.
    const int month = m_monthList->currentRow() + 1;
    if (!m_rememberedDay.isEmpty() && month >= 1 && m_monthList->currentItem()->isSelected()) {
        // A remembered day that the month lacks, such as 31 in June, gives an invalid date and an
        // empty date text.
        const QDate date(m_year, month, int(val(m_rememberedDay)));
        if (date.isValid())
            m_raceDateText = frenchDate(date, QStringLiteral("dd mmmm yyyy"));
    }
    if (QListWidgetItem* site = m_siteList->currentItem(); site && site->isSelected())
        m_raceName = trim(site->text());
    m_summaryLabel->setText(m_raceName + u' ' + m_raceDateText + u' ' + CategoryNames[m_category]);
}

void chdate::setDays(int month) {
    // The chosen day carries over only if the new month has it: day 31 chosen, then April, leaves
    // no day selected.
    const int selected = selectedRow(m_dayList);
    const QStringList days = calendarDayLines(month, m_year);
    m_dayList->clear();
    m_dayList->addItems(days);
    if (selected >= 0 && selected < days.size())
        m_dayList->setCurrentRow(selected);
}

void chdate::chooseMonth(int row) {
    if (row >= 0 && row < m_monthList->count())
        m_monthList->setCurrentRow(row);
    // row + 1 is the month number, because calendarMonthNames puts month m on row m - 1.
    setDays(row + 1);
    showRaceSummary();
}

void chdate::clearSelections() {
    // With no selection and no current row, selectedRow gives -1 for each list, so store refuses
    // until site, month and day are chosen again.
    for (QListWidget* list : {m_siteList, m_monthList, m_dayList}) {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

void chdate::pickLine(int index) {
    if (index < 0 || index >= m_raceList->count())
        return;
    const QString line = m_raceList->item(index)->text();
    const int position = calendarLineRace(line);
    CalendarRaceRecord record;
    try {
        // A line that does not start with a number gives position 0 and an empty record, which has
        // category 0.
        if (position >= 1)
            record = RecordFileOf<CalendarRaceRecord>(m_calendarPath).read(position);
    } catch (const Error& e) {
        // The calendar went since the editor opened: nothing is picked.
        showError(e);
        return;
    }
    m_raceList->setCurrentRow(index);
    m_listPosition = index;
    m_linePicked = true;
    m_position = position;
    chooseCategory(calendarCategory(record));
    m_positionLabel->setText(QStringLiteral(" POSITION de la MEMORISATION ") +
                             QString::number(m_position));
    // The summary set by chooseCategory is dropped: the final summary comes from the line itself.
    m_summaryLabel->clear();
    // The selections of the previous race never carry over to this one.
    clearSelections();
    // Month 0 resets the day list to 31 days before the line's own month is chosen.
    setDays(0);
    // A free line such as "006" has no columns to read, so nothing is preselected.
    if (line.size() < 4)
        return;
    // The long-date column written by CalendarRaceLine; a free or undated line gives an invalid
    // date and leaves the month unchosen.
    const QDate date = parseLongDate(Mid(line, 21, 18));
    if (date.isValid())
        chooseMonth(date.month() - 1);
    const int site = matchSiteLine(
        [this] {
            QStringList names;
            for (int i = 0; i < m_siteList->count(); ++i)
                names.append(m_siteList->item(i)->text());
            return names;
        }(),
        Mid(line, 5, 15));
    if (site >= 0) {
        m_siteList->setCurrentRow(site);
        showRaceSummary();
    }
    // The day is set after the month, so the day list already holds that month's days.
    if (date.isValid() && date.day() <= m_dayList->count()) {
        m_dayList->setCurrentRow(date.day() - 1);
        showRaceSummary();
    }
    // The summary ends as the line's text after its number, replacing the texts built while
    // preselecting.
    m_summaryLabel->setText(Mid(line, 4));
}

void chdate::store() {
    if (m_position == 0) {
        // Nothing would be stored: the user is told how to pick the race's line.
        MessageRequest m;
        m.text = QStringLiteral("Choisissez d'abord dans la liste la ligne du concours à "
                                "mémoriser (un clic, ou les flèches puis Espace).");
        m.title = windowTitle();
        m.icon = MsgIcon::Exclamation;
        dialogs().message(m);
        return;
    }
    CalendarEntry entry;
    entry.position = m_position;
    const int site = selectedRow(m_siteList);
    // Row 0 of the site list is record 1 of the sites file; no selected site gives record 0, which
    // storeCalendarRace refuses.
    entry.siteRecord = site + 1;
    entry.siteText = site >= 0 ? m_siteList->item(site)->text() : QString();
    entry.month = selectedRow(m_monthList) + 1;
    const int day = selectedRow(m_dayList);
    // A day line such as " 05" reads as 5.
    entry.day = day >= 0 ? int(val(m_dayList->item(day)->text())) : 0;
    entry.year = m_year;
    entry.category = m_category;
    // A site name longer than the calendar's 15 characters is stored only when the user
    // agrees to the shorter name.
    if (const QString q = calendarSiteCutQuestion(entry);
        !q.isEmpty() && !dialogs().askYesNo(q, windowTitle(), MsgAnswer::Yes))
        return;
    CalendarRaceRecord stored;
    try {
        DamageNotice damage(dialogs());
        stored = storeCalendarRace(m_calendarPath, resolvePath(session().LocalSitesPath), entry);
    } catch (const Error& e) {
        showError(e);
        return;
    }
    // Rebuilding the list loses the current row, so it is set again right after.
    QStringList lines = raceLines();
    const int next = applyStoredLine(lines, m_listPosition, CalendarRaceLine(m_position, stored));
    m_raceList->clear();
    m_raceList->addItems(lines);
    m_raceList->setCurrentRow(m_listPosition);
    // The next line is shown for the next "MEMORISER", not picked.
    if (next >= 0) {
        // pickLine moves m_position and m_listPosition to the next line; clearing m_linePicked
        // keeps withdraw from acting on it until the user picks it.
        pickLine(next);
        m_linePicked = false;
    }
    // m_listPosition is now the next line when there was one, so the summary shows that line from
    // its site onward.
    const QString line = m_raceList->item(m_listPosition)->text();
    m_summaryLabel->setText(line.size() > 4 ? Mid(line, 5) : QString());
    // An empty summary means a free line: the selections pickLine may have left are cleared.
    if (m_summaryLabel->text().isEmpty())
        clearSelections();
}

void chdate::withdraw() {
    const int row = selectedRow(m_raceList);
    // Acts only on the selected line that was itself picked, not on one merely shown after a
    // store.
    if (row < 0 || !m_linePicked || row != m_listPosition)
        return;
    // A chosen race whose files the withdrawal deletes leaves the chosen races: the windows
    // that hold typed work on it are asked first, and the others follow afterwards.
    const QList<int> chosen = chosenRacesAt(session(), m_folder, row + 1);
    try {
        const WithdrawalResult r = withdrawRace(
            dialogs(), m_calendarPath, m_folder, row + 1, m_raceList->item(row)->text(),
            [&chosen] { return chosen.isEmpty() || askBeforeChange(StateChange::Races); });
        // The record is empty on either answer, so the line shows a free position.
        if (r.done)
            m_raceList->item(row)->setText(r.freeLine);
        if (r.confirmed && !chosen.isEmpty()) {
            leaveChosenRaces(session(), chosen);
            tellAfterChange(StateChange::Races);
            // The race menus are hidden only when no chosen race remains, and only in an already
            // loaded depart window, since window<depart>() would create it.
            if (session().chosenRaces().isEmpty() && windows().isLoaded<depart>())
                windows().window<depart>().setRaceMenusVisible(false);
        }
    } catch (const Error& e) {
        showError(e);
    }
}

void chdate::startYearEntry() {
    m_yearBox->show();
    m_summaryLabel->setText(QStringLiteral(" Entrez l'année "));
    // The year's last two digits are proposed and selected, so typing replaces them: 2005 shows
    // "05".
    m_yearBox->setText(Right(QString::number(m_year), 2));
    m_yearBox->selectAll();
    m_yearBox->setFocus();
}

bool chdate::yearEntered() {
    // An empty box returns false with no message.
    if (m_yearBox->text().isEmpty())
        return false;
    const int year = yearFromTypedText(m_yearBox->text());
    // yearFromTypedText gives 0 for text it cannot read as a year; the box stays open for another
    // try.
    if (year == 0) {
        MessageRequest m;
        m.text = QStringLiteral("Tapez l'année en chiffres, par exemple 05.");
        m.icon = MsgIcon::Exclamation;
        dialogs().message(m);
        return false;
    }
    m_yearBox->hide();
    m_summaryLabel->clear();
    // The year's folder is the year's number under the data folder, created by ensureFolder if it
    // is missing.
    const QString folder = QDir(session().DataFolder).filePath(QString::number(year));
    try {
        ensureFolder(folder);
    } catch (const Error& e) {
        showError(e);
        return false;
    }
    // The chooser opens the chosen year's calendar; this editor takes that folder and
    // year when the chooser fills it again. It leads back here whatever mode another menu
    // has left since the editor was opened.
    windows().unload<calend>();
    calend& chooser = windows().window<calend>();
    // Set after construction, because the constructor takes its mode from Session::ListMode.
    chooser.setListMode(1);
    chooser.setCalendarFolder(folder, year);
    chooser.selectNeutral();
    windows().show<calend>();
    return true;
}

void chdate::printCalendarList() {
    // An empty list prints nothing.
    if (m_raceList->count() == 0)
        return;
    // Said over this window, where the user is.
    tellWherePrinted(printCalendar(printer(), windowTitle(), raceLines()), windowTitle());
}

void chdate::quit() {
    // The chooser is reset and hidden but stays loaded; isLoaded keeps this from creating one.
    if (windows().isLoaded<calend>()) {
        calend& chooser = windows().window<calend>();
        chooser.selectNeutral();
        chooser.hide();
    }
    // The flag stops closeEvent from running quit a second time for a window that has already
    // quit.
    m_quitting = true;
    windows().unload<chdate>();
    if (windows().isLoaded<depart>())
        windows().window<depart>().update();
}

// The close box does what "Quitter" does, and the window closes.
void chdate::closeEvent(QCloseEvent* event) {
    if (!m_quitting)
        quit();
    // The event goes on to QMainWindow whether the window was quitting already or not, so it is
    // never refused.
    QMainWindow::closeEvent(event);
}
