/*
 * The stake-sheet editor's window is a thin Qt view over a StakeSheetEditor, which holds the
 * sheet, the current cell, the captions and the focus. Every control, menu action and grid event
 * calls one editor method and then refresh(). refresh() copies the editor's state back into the
 * widgets: the names list, captions, grid cells and height, scroll position, label box and focus.
 * While refresh runs, m_syncing is set, so the name list's handler ignores anything it would
 * otherwise forward. Closing goes through the editor's mayClose, and quitting goes through the
 * window registry.
 */
#include "entries/enjeu_window.h"

#include "common/session.h"
#include "entries/stake_catalogue.h"
#include "platform/box_keys.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/window_registry.h"

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace vt {

namespace {

// The editor asks through whatever Dialogs the program has installed at the time.
class CurrentDialogs : public Dialogs {
public:
    // Each call looks up dialogs() afresh, so a Dialogs installed after the window opened is the
    // one used.
    MsgAnswer message(const MessageRequest& r) override { return dialogs().message(r); }
    QString input(const InputRequest& r) override { return dialogs().input(r); }
    QString chooseFolder(const QString& t, const QString& f) override {
        return dialogs().chooseFolder(t, f);
    }
    bool printerSetup() override { return dialogs().printerSetup(); }
};

// There are 1440 twips to an inch, so at 96 dpi 9000 twips give 600 pixels and 1440 twips give 96.
int twips(const QWidget* w, int t) { return t * w->logicalDpiY() / 1440; }

} // namespace

SheetGridWidget::SheetGridWidget(enjeu* owner) : QTableWidget(owner), m_owner(owner) {}

// A press runs the editor's click steps for the pressed cell (see StakeSheetEditor::click).
void SheetGridWidget::mousePressEvent(QMouseEvent* e) {
    // The base handler is never called, so Qt does not move the selection itself; the editor picks
    // the cell and refresh shows it. Editor rows count from 1 and grid rows from 0.
    const QModelIndex index = indexAt(e->position().toPoint());
    setFocus();
    if (index.isValid())
        m_owner->gridPressed(index.row() + 1, index.column());
}

void SheetGridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex index = indexAt(e->position().toPoint());
    if (index.isValid())
        m_owner->gridDoubleClicked(index.row() + 1);
}

// Every key goes to the window's gridKey, and the table's own key handling never runs.
void SheetGridWidget::keyPressEvent(QKeyEvent* e) { m_owner->gridKey(e); }

enjeu::enjeu(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("enjeu"));
    setWindowTitle(QStringLiteral("MEMORISATION des ENJEUX"));
    m_dialogs = std::make_unique<CurrentDialogs>();
    const Session& s = session();
    const QString namesPath = s.SheetNamesPath.isEmpty()
                                  ? QDir(s.DataFolder).filePath(QStringLiteral("fichenl.jeu"))
                                  : s.SheetNamesPath;
    m_editor = std::make_unique<StakeSheetEditor>(s.DataFolder, namesPath, *m_dialogs);

    buildMenus();
    // The names above, the catalogue on the left, the name box and the sheet on the right.
    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    buildNameBoxes(central);
    buildCatalogue(central);
    buildSheetGrid(central);
    layout->addWidget(m_sheetNames, 0, 0, 1, 2);
    layout->addWidget(m_labelCaption, 1, 1);
    layout->addWidget(m_labelBox, 2, 1);
    layout->addWidget(m_sheetGrid, 3, 1, Qt::AlignTop);
    layout->addWidget(m_catalogue, 1, 0, 4, 1);
    layout->setRowStretch(4, 1);
    setCentralWidget(central);
    connectControls();

    // The sheet is loaded only after every widget exists and is connected, so the first refresh
    // finds both the editor's state and the widgets it fills.
    m_editor->load();
    refresh();
    // The window is at least 9000 twips high, whatever its contents ask for.
    resize(sizeHint().width(), std::max(sizeHint().height(), twips(this, 9000)));
}

// Menus: Fichier, Inserer une mise, ?
void enjeu::buildMenus() {
    QMenu* fc = menuBar()->addMenu(QStringLiteral("Fichier"));
    fc->setObjectName(QStringLiteral("fc"));
    auto action = [this](QMenu* menu, const char* name, const QString& text) {
        // A null menu puts the action on the menu bar itself, as with "Inserer une mise".
        QAction* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_rename = action(fc, "modif", QStringLiteral("Modifier"));
    m_delete = action(fc, "supp", QStringLiteral("Supprimer"));
    m_save = action(fc, "memoj", QStringLiteral("Mémoriser "));
    fc->addSeparator()->setObjectName(QStringLiteral("xl"));
    m_newSheet = action(fc, "nouv", QStringLiteral("Nouveau dossier"));
    fc->addSeparator()->setObjectName(QStringLiteral("xk"));
    m_quit = action(fc, "quitte", QStringLiteral("Quitter"));
    m_insertLine = action(nullptr, "insere", QStringLiteral("Inserer une mise"));
    QMenu* aidee = menuBar()->addMenu(QStringLiteral("?"));
    aidee->setObjectName(QStringLiteral("aidee"));
    m_accountsHelp = action(aidee, "aide", QStringLiteral("Aide sur fichier comptes"));
    m_generalHelp = action(aidee, "aideg", QStringLiteral("Aide générale"));
}

// The list of the sheets' names, and the box that names the sheet being edited.
void enjeu::buildNameBoxes(QWidget* central) {
    m_sheetNames = new QComboBox(central);
    m_sheetNames->setObjectName(QStringLiteral("Combo1"));
    m_sheetNames->setMinimumWidth(twips(this, 3600));
    // Key presses reach eventFilter first, where a typed character asks for a name.
    m_sheetNames->installEventFilter(this);
    // The name box is hidden while a sheet is being edited; the controls stay in place.
    QSizePolicy keep = m_sheetNames->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_sheetNames->setSizePolicy(keep);
    m_labelCaption = new QLabel(QStringLiteral("Modifier la  dénomination"), central);
    m_labelCaption->setObjectName(QStringLiteral("Label1"));
    m_labelBox = new QLineEdit(central);
    m_labelBox->setObjectName(QStringLiteral("Text1"));
    m_labelBox->setMaxLength(14); // label 8, a space, code 5: the loaded form of a line
    m_labelBox->installEventFilter(this);
    refuseLongPastes(m_labelBox);
}

// The catalogue of stake types, taken into the sheet by a double-click.
void enjeu::buildCatalogue(QWidget* central) {
    m_catalogue = new QListWidget(central);
    m_catalogue->setObjectName(QStringLiteral("List1"));
    m_catalogue->setFont(QFont(QStringLiteral("Courier New"), 10));
    m_catalogue->setToolTip(QStringLiteral("Cliquez 2 fois pour afficher le jeu dans la grille"));
    for (const QString& t : StakeCatalogue::texts())
        m_catalogue->addItem(t);
    m_catalogue->setMinimumWidth(twips(this, 2600));
}

// The grid of the sheet being edited.
void enjeu::buildSheetGrid(QWidget* central) {
    // The grid is created with the window as owner for its callbacks, then moved into the central
    // widget for the layout.
    m_sheetGrid = new SheetGridWidget(this);
    m_sheetGrid->setParent(central);
    m_sheetGrid->setObjectName(QStringLiteral("Grid1"));
    m_sheetGrid->setColumnCount(4);
    m_sheetGrid->setHorizontalHeaderLabels(
        {QStringLiteral(" ENJEU "), QStringLiteral("VALEUR"), QString(), QString()});
    m_sheetGrid->verticalHeader()->hide();
    m_sheetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetGrid->setTabKeyNavigation(false);
    m_sheetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns 2 and 3 (count and amount) are one pixel wide: hidden, yet the arrow keys
    // still reach them.
    m_sheetGrid->horizontalHeader()->setMinimumSectionSize(1);
    m_sheetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sheetGrid->setColumnWidth(0, twips(this, 2000));
    m_sheetGrid->setColumnWidth(1, twips(this, 960));
    m_sheetGrid->setColumnWidth(2, 1);
    m_sheetGrid->setColumnWidth(3, 1);
    m_sheetGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is fixed at 2400 + 960 twips, plus 2 pixels and the vertical scroll bar's width,
    // and there is no horizontal scroll bar.
    m_sheetGrid->setFixedWidth(twips(this, 2400) + twips(this, 960) + 2 +
                               m_sheetGrid->verticalScrollBar()->sizeHint().width());
}

void enjeu::connectControls() {
    // activated is sent only for the user's picks, and the m_syncing test stops any pick made
    // while refresh rebuilds the list from reaching the editor.
    connect(m_sheetNames, &QComboBox::activated, this, [this](int index) {
        if (m_syncing)
            return;
        m_editor->selectSlot(index);
        refresh();
    });
    // textEdited is not sent by setText, so refresh's writes to the box do not come back here.
    connect(m_labelBox, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_editor->labelBoxEdited(t);
        refresh();
    });
    // A double-click or Enter on a stake type takes it into the sheet.
    connect(m_catalogue, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_editor->catalogueDoubleClick(m_catalogue->row(item));
        refresh();
    });
    // Each action runs its editor step and then refreshes; general help and Quitter do not
    // refresh.
    auto on = [this](QAction* a, auto&& f) {
        connect(a, &QAction::triggered, this, [this, f] {
            f();
            refresh();
        });
    };
    on(m_rename, [this] { m_editor->rename(); });
    on(m_delete, [this] { m_editor->deleteSheet(); });
    on(m_save, [this] { m_editor->save(); });
    on(m_newSheet, [this] { m_editor->newSheet(); });
    on(m_insertLine, [this] { m_editor->insertLine(); });
    on(m_accountsHelp, [this] { m_editor->showAccountsHelp(); });
    connect(m_generalHelp, &QAction::triggered, this, [] { showHelp(7); });
    connect(m_quit, &QAction::triggered, this, [this] { quit(); });
}

enjeu::~enjeu() = default;

void enjeu::quit() { windows().unload(this); }

bool enjeu::settlePendingWork() {
    // The window is refreshed whatever the editor answers, then that answer is returned.
    const bool settled = m_editor->settleUnsavedLines();
    refresh();
    return settled;
}

void enjeu::closeEvent(QCloseEvent* e) {
    // The close box does what "Quitter" does; while the sheet has unsaved edits the
    // user memorises first.
    if (!m_editor->mayClose()) {
        e->ignore();
        return;
    }
    e->accept();
    // The unload is queued, so it runs after this close event has finished.
    QMetaObject::invokeMethod(this, [this] { windows().unload(this); }, Qt::QueuedConnection);
}

void enjeu::refresh() {
    m_syncing = true;
    const StakeSheetEditor& ed = *m_editor;
    setWindowTitle(ed.caption());
    m_delete->setText(ed.deleteCaption());
    m_rename->setText(ed.renameCaption());
    m_save->setText(ed.saveCaption());
    m_delete->setVisible(ed.deleteVisible());
    m_save->setVisible(ed.saveVisible());
    m_quit->setEnabled(ed.quitEnabled());
    m_sheetNames->setVisible(ed.nameBoxVisible());

    const QStringList& names = ed.names();
    // The list is rebuilt only when its names differ, so a refresh does not clear and refill it
    // every time.
    bool same = m_sheetNames->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i)
        same = m_sheetNames->itemText(i) == names[i];
    if (!same) {
        m_sheetNames->clear();
        m_sheetNames->addItems(names);
    }
    // A slot past the last name shows no selection (-1).
    m_sheetNames->setCurrentIndex(ed.currentSlot() < names.size() ? ed.currentSlot() : -1);

    // Editor row 0 has no grid row, and editor row r shows as grid row r - 1, so the grid has
    // rows() - 1 rows.
    const int lineRows = ed.rows() - 1;
    m_sheetGrid->setRowCount(lineRows);
    for (int r = 0; r < lineRows; ++r)
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = m_sheetGrid->item(r, c);
            // Each cell's item is made once. Column 0 is only enabled, so it can be neither
            // selected nor edited, and it is drawn with the button colour.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c == 0) {
                    item->setFlags(Qt::ItemIsEnabled);
                    item->setBackground(palette().button());
                    item->setFont(QFont(QStringLiteral("Courier New"), 9));
                }
                m_sheetGrid->setItem(r, c, item);
            }
            const QString text = ed.cell(r + 1, c);
            if (item->text() != text)
                item->setText(text);
        }
    const int rowHeight = m_sheetGrid->horizontalHeader()->sizeHint().height();
    m_sheetGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Height rule: (rows + c) header heights, at most the screen height less 1300 twips.
    int height = (ed.rows() + ed.heightExtra()) * rowHeight;
    const int screenHeight = screen() ? screen()->availableGeometry().height() : 768;
    if (height + twips(this, 1300) > screenHeight)
        height = screenHeight - twips(this, 1300);
    // The grid starts below the menu and the sheet's boxes, and the catalogue's last row
    // lies under it: a long sheet gives up rows so that the window, title bar included,
    // stays on the screen.
    if (auto* boxes = qobject_cast<QGridLayout*>(centralWidget()->layout()); boxes && layout()) {
        // The layouts are activated first so that mapTo gives the grid's real position.
        layout()->activate();
        boxes->activate();
        const int room = screenHeight - style()->pixelMetric(QStyle::PM_TitleBarHeight) -
                         m_sheetGrid->mapTo(this, QPoint(0, 0)).y() - boxes->verticalSpacing() -
                         boxes->contentsMargins().bottom();
        // The grid never shrinks below five rows, even when less room is left.
        height = std::min(height, std::max(room, 5 * rowHeight));
    }
    m_sheetGrid->setFixedHeight(height);
    m_sheetGrid->setCurrentCell(ed.currentRow() - 1, ed.currentColumn());
    // The scroll bar is moved only when the editor's top row changes, so the user's own scrolling
    // survives other refreshes.
    if (ed.topRow() != m_shownTop) {
        m_shownTop = ed.topRow();
        m_sheetGrid->verticalScrollBar()->setValue(ed.topRow() - 1);
    }
    if (QTableWidgetItem* current = m_sheetGrid->item(ed.currentRow() - 1, ed.currentColumn()))
        m_sheetGrid->scrollToItem(current);
    if (m_labelBox->text() != ed.labelBoxText())
        m_labelBox->setText(ed.labelBoxText());
    m_syncing = false;
    applyFocus();
}

void enjeu::applyFocus() {
    switch (m_editor->takeFocus()) {
    case StakeSheetEditor::Focus::Grid: m_sheetGrid->setFocus(); break;
    case StakeSheetEditor::Focus::Catalogue: m_catalogue->setFocus(); break;
    case StakeSheetEditor::Focus::LabelBox: m_labelBox->setFocus(); break;
    // None leaves the focus where it is.
    case StakeSheetEditor::Focus::None: break;
    }
}

void enjeu::gridPressed(int row, int column) {
    m_editor->click(row, column);
    refresh();
}

void enjeu::gridDoubleClicked(int row) {
    m_editor->doubleClick(row);
    refresh();
}

void enjeu::gridKey(QKeyEvent* e) {
    StakeSheetEditor& ed = *m_editor;
    const int row = ed.currentRow(), col = ed.currentColumn();
    switch (e->key()) {
    // The keys keep the cell within rows 1 to rows() - 1 and columns 1 to 3, so column 0 is
    // reached only by a click; PageDown from row 5 with 12 rows stops at row 11.
    case Qt::Key_Up: ed.moveTo(std::max(1, row - 1), col); break;
    case Qt::Key_Down: ed.moveTo(std::min(ed.rows() - 1, row + 1), col); break;
    case Qt::Key_Left: ed.moveTo(row, std::max(1, col - 1)); break;
    case Qt::Key_Right: ed.moveTo(row, std::min(3, col + 1)); break;
    case Qt::Key_PageUp: ed.moveTo(std::max(1, row - 10), col); break;
    case Qt::Key_PageDown: ed.moveTo(std::min(ed.rows() - 1, row + 10), col); break;
    case Qt::Key_Escape:
        // Escape and Delete go to keyDown only, while Enter and Backspace go to keyDown and then
        // keyPress, each with its key code.
        ed.keyDown(27);
        break;
    case Qt::Key_Delete:
        ed.keyDown(46);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ed.keyDown(13);
        ed.keyPress(13);
        break;
    case Qt::Key_Backspace:
        ed.keyDown(8);
        ed.keyPress(8);
        break;
    default: {
        const QString text = e->text();
        ed.keyDown(0); // any other key: the label box shows the current line
        for (QChar c : text)
            ed.keyPress(c.unicode());
        break;
    }
    }
    refresh();
}

bool enjeu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Backtab pass through so the focus can leave the list, and any other character is
    // swallowed.
    if (watched == m_sheetNames && !key->text().isEmpty() && key->key() != Qt::Key_Tab &&
        key->key() != Qt::Key_Backtab) {
        // Any character typed in the name box asks a name for the slot shown.
        m_editor->nameCurrentSlot();
        refresh();
        return true;
    }
    if (watched == m_labelBox) {
        // These keys are kept from the line edit and given to the editor instead.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete) {
            m_editor->labelBoxKeyDown(key->key() == Qt::Key_Escape ? 27 : 46);
            refresh();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_editor->labelBoxEnter();
            refresh();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vt
