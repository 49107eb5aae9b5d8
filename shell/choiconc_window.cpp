#include "choiconc_window.h"

#include "entries/recapam_window.h"

#include "depart_window.h"
#include "race_export.h"
#include "race_setup.h"

#include "common/errors.h"
#include "common/session.h"
#include "common/text.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"
#include "platform/help.h"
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

// Shows the recap window once the chosen races are handed over: an open one has just read
// its list again (it follows the chosen races), a new one reads it as it loads, so that it
// lists what the fanciers owe for the races just chosen.
void showRecapWindow() {
    windows().show<recapam>();
}

// True when `code` is one of the season's chosen races: the windows show and save it.
bool isChosenRace(int code) {
    return session().chosenRaces().contains(code);
}

QListWidget* makeList(QWidget* parent, const char* name, const QFont& font) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(font);
    return list;
}

} // namespace

choiconc::choiconc() {
    setObjectName(QStringLiteral("choiconc"));
    setWindowTitle(QStringLiteral("CLIQUEZ 2 FOIS SUR LE CONCOURS SOUHAITE"));
    markSeasonWindow(this);
    m_exportMode = session().SubMode == 12;
    m_quit = menuBar()->addAction(QStringLiteral("Quitter"));
    m_quit->setObjectName(QStringLiteral("menu"));
    m_help = menuBar()->addAction(QStringLiteral("?"));
    m_help->setObjectName(QStringLiteral("aide"));

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    m_levelFrame = new QGroupBox(central);
    m_levelFrame->setObjectName(QStringLiteral("Frame1"));
    auto* levels = new QVBoxLayout(m_levelFrame);
    for (int i = 0; i < 4; ++i) {
        m_levelButtons[i] = new QRadioButton(LevelNames[i], m_levelFrame);
        m_levelButtons[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        levels->addWidget(m_levelButtons[i]);
    }
    m_levelButtons[0]->setChecked(true);

    QFont fixed(QStringLiteral("Courier New"), 12);
    fixed.setBold(true);
    fixed.setStyleHint(QFont::Monospace);
    m_offeredRaces = makeList(central, "List2", fixed);
    m_offeredRaces->setToolTip(QStringLiteral(" CLIQUEZ 2 fois sur le CONCOURS SOUHAITE "));
    m_raceKeys = makeList(central, "List1", fixed);
    m_raceKeys->hide();
    m_chosenRaces = makeList(central, "List3", fixed);
    m_chosenRaces->setToolTip(QStringLiteral(" CLIQUEZ 2 fois sur le CONCOURS à SUPPRIMER"));
    m_messageLabel = new QLabel(central);
    m_messageLabel->setObjectName(QStringLiteral("Etiquette4"));

    m_browseButton = new QPushButton(QStringLiteral("Choisir le dossier..."), central);
    m_browseButton->setObjectName(QStringLiteral("Drive1"));
    m_exportFolder = new QLineEdit(central);
    m_exportFolder->setObjectName(QStringLiteral("Dir1"));
    m_exportFolder->setToolTip(QStringLiteral("CLIQUEZ 2 FOIS SUR LE DOSSIER SOUHAITE"));
    m_exportFolder->setReadOnly(true);
    m_folderFiles = makeList(central, "File1", QFont());
    m_exportButton = new QPushButton(QStringLiteral("Mémoriser"), central);
    m_exportButton->setObjectName(QStringLiteral("Command1"));

    grid->addWidget(m_levelFrame, 0, 0);
    grid->addWidget(m_offeredRaces, 0, 1);
    grid->addWidget(m_browseButton, 1, 0);
    grid->addWidget(m_exportFolder, 1, 1);
    grid->addWidget(m_folderFiles, 2, 1);
    grid->addWidget(m_exportButton, 2, 0);
    grid->addWidget(m_messageLabel, 3, 0, 1, 2);
    grid->addWidget(m_chosenRaces, 4, 0, 1, 2);
    showExportPickers(false);

    // A line is activated by a double-click or by Enter on the current line.
    connect(m_offeredRaces, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseOffered(m_offeredRaces->row(item)); });
    connect(m_chosenRaces, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { removeChosen(m_chosenRaces->row(item)); });
    connect(m_browseButton, &QPushButton::clicked, this, &choiconc::browse);
    connect(m_exportButton, &QPushButton::clicked, this, &choiconc::exportChosen);
    connect(m_quit, &QAction::triggered, this, &choiconc::quit);
    connect(m_help, &QAction::triggered, this, [this] { showHelp(m_exportMode ? 9 : 2); });
    resize(900, 600);
}

void choiconc::fill(const QString& caption, int calendarNo, const QString& calendarPath,
                    const RaceChoiceLists& lists, bool exportMode) {
    setWindowTitle(caption);
    m_exportMode = exportMode;
    m_calendarNo = calendarNo;
    m_calendarPath = calendarPath;
    m_raceKeys->clear();
    m_raceKeys->addItems(lists.keys);
    m_offeredRaces->clear();
    m_offeredRaces->addItems(lists.offered);
    // An export left with its folder controls shown is over: its race is not exported by
    // this opening's "Mémoriser".
    m_exportCode = 0;
    showExportPickers(false);
    dropRacesNoLongerSetUp();
    if (m_chosenRaces->count() > MaxChosenRaces - 1)
        m_offeredRaces->hide();
}

void choiconc::dropRacesNoLongerSetUp() {
    const QStringList lines = chosenLines();
    const QStringList kept = chosenLinesStillSetUp(lines, session().YearFolder);
    if (kept == lines)
        return;
    m_chosenRaces->clear();
    m_chosenRaces->addItems(kept);
    m_offeredRaces->setVisible(m_exportButton->isHidden());
    m_messageLabel->clear();
}

void choiconc::stateChanged(StateChange change) {
    if (change == StateChange::Races)
        dropRacesNoLongerSetUp();
}

bool choiconc::event(QEvent* event) {
    // Back from the calendar editor, where a chosen race may have been withdrawn.
    if (event->type() == QEvent::WindowActivate)
        dropRacesNoLongerSetUp();
    return QMainWindow::event(event);
}

QStringList choiconc::chosenLines() const {
    QStringList lines;
    for (int i = 0; i < m_chosenRaces->count(); ++i)
        lines.append(m_chosenRaces->item(i)->text());
    return lines;
}

int choiconc::selectedLevel() const {
    for (int i = 0; i < 4; ++i)
        if (m_levelButtons[i]->isChecked())
            return i;
    return 0;
}

void choiconc::showExportPickers(bool shown) {
    m_offeredRaces->setVisible(!shown);
    m_browseButton->setVisible(shown);
    m_exportFolder->setVisible(shown);
    m_exportButton->setVisible(shown);
    m_folderFiles->setVisible(shown && !m_exportFolder->text().isEmpty());
}

void choiconc::setExportFolder(const QString& folder) {
    m_exportFolder->setText(QDir::toNativeSeparators(folder));
    m_folderFiles->clear();
    m_folderFiles->addItems(QDir(folder).entryList(QDir::Files, QDir::Name));
    m_folderFiles->setVisible(m_exportFolder->isVisible());
}

void choiconc::browse() {
    const QString folder = dialogs().chooseFolder(
        QStringLiteral("Dossier de l'exportation"),
        m_exportFolder->text().isEmpty() ? session().StartDir : m_exportFolder->text());
    if (!folder.isEmpty())
        setExportFolder(folder);
}

void choiconc::chooseOffered(int row) {
    if (row < 0 || row >= m_raceKeys->count())
        return;
    dropRacesNoLongerSetUp();
    const int race = raceFromSortKey(m_raceKeys->item(row)->text());
    if (race == 0)
        return;
    const int level = selectedLevel();
    const int code = raceCode(level, race);
    if (isAlreadyChosen(chosenLines(), code)) {
        showAlreadyChosen(dialogs(), m_offeredRaces->item(row)->text());
        return;
    }
    if (m_exportMode) {
        m_exportCode = code;
        if (m_exportFolder->text().isEmpty())
            setExportFolder(session().StartDir);
        showExportPickers(true);
        return;
    }
    // The set-up copies a stored stake sheet: a sheet being edited is settled first.
    if (!askBeforeChange(StateChange::RaceSetup))
        return;
    // Setting up a chosen race again rewrites its files under the windows that show it:
    // their typed work is settled first, and they follow the new state afterwards.
    const bool chosen = isChosenRace(code);
    if (chosen && !askBeforeChange(StateChange::Races))
        return;
    CalendarRaceRecord record;
    try {
        DamageNotice damage(dialogs());
        record = readChosenRace(m_calendarPath, race);
    } catch (const Error& e) {
        MessageRequest m;
        m.text = e.message();
        m.icon = MsgIcon::Exclamation;
        dialogs().message(m);
        return;
    }
    m_messageLabel->setText(chosenRaceSummary(record));
    // The set-up writes the base file with the race's other files, once it has read them all.
    const RaceSetupResult r = setupRace(dialogs(), RaceSetupPaths::fromSession(session()), race,
                                        level, record, RaceBase::WithSetUp);
    if (chosen)
        tellAfterChange(StateChange::Races);
    if (!r.added)
        return;
    m_chosenRaces->addItem(r.chosenLine);
    if (m_chosenRaces->count() > MaxChosenRaces - 1) {
        m_offeredRaces->hide();
        m_messageLabel->setText(QStringLiteral("Vous ne pouvez choisir plus de 11 concours"));
    }
}

void choiconc::removeChosen(int row) {
    if (row < 0 || row >= m_chosenRaces->count())
        return;
    delete m_chosenRaces->takeItem(row);
    m_offeredRaces->show();
    m_messageLabel->clear();
}

void choiconc::exportChosen() {
    if (m_exportCode == 0)
        return;
    // The export writes what is stored: typed work on that race is settled first.
    if (isChosenRace(m_exportCode) && !askBeforeChange(StateChange::Races))
        return;
    const ExportResult r =
        exportRace(dialogs(), m_exportCode, session().YearFolder, session().FancierFilePath,
                   QDir::fromNativeSeparators(m_exportFolder->text()));
    showExportPickers(false);
    if (r.outcome == ExportOutcome::Written || r.outcome == ExportOutcome::Declined) {
        m_quitting = true;
        windows().unload<choiconc>();
    }
}

void choiconc::quit() {
    // Leaving the export hands no race over: the basketing stays as it was, with its chosen
    // races, its race menus and the recap window working on them. Races chosen here before
    // the chooser was turned to the export are handed over as in the choice of races.
    if (m_exportMode && m_chosenRaces->count() == 0) {
        m_quitting = true;
        windows().unload<choiconc>();
        return;
    }
    // The chosen races are replaced: typed work on the old ones is settled first (a cancel
    // keeps the chooser open), and the windows that showed them follow afterwards. A race
    // whose files went meanwhile is not handed over.
    if (!askBeforeChange(StateChange::Races))
        return;
    dropRacesNoLongerSetUp();
    const int n = storeChosenRaces(session(), chosenLines(), m_calendarNo);
    tellAfterChange(StateChange::Races);
    if (n > 0) {
        revealRaceMenus();
        showRecapWindow();
    } else {
        if (windows().isLoaded<depart>())
            windows().window<depart>().setRaceMenusVisible(false);
    }
    m_quitting = true;
    windows().unload<choiconc>();
}

void choiconc::closeEvent(QCloseEvent* event) {
    // A year change drops the races chosen here: they belong to the season being left, and
    // "Quitter" would store them and open that season's recap window.
    if (!m_quitting && !seasonChanging()) {
        event->ignore();
        quit();
        return;
    }
    QMainWindow::closeEvent(event);
}
