/*
 * Builds the names window: a monospaced list of fancier lines (List1) allowing several selected
 * lines, a club list (List2) shown in its place when a club must be picked, a hidden site list
 * (List3) and menus whose actions are kept by object name in m_actions. m_mode and m_chosenClub
 * decide what LoadFancierList reads. A double-click in the club list sets the club, then prints or
 * reloads. A fancier saved or deleted elsewhere reaches fancierChanged, which replaces or removes
 * that one line in sorted place instead of reloading everything. Closing the window unloads it
 * from the window registry on the next event-loop turn.
 */
#include "gnoms_window.h"

#include "adresse_window.h"
#include "distance_window.h"
#include "fancier_changes.h"


#include "common/errors.h"
#include "common/session.h"
#include "common/sorting.h"
#include "common/text.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vt {

namespace {

QFont courier() {
    // The Monospace style hint lets Qt fall back to another fixed-pitch font when this family is
    // missing. The list lines are laid out in columns and only line up with equal-width
    // characters.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    return f;
}

QListWidget* makeList(QWidget* parent, const QString& name, const QString& tip) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(courier());
    // An empty tip leaves the list without a tooltip, as List3 is made.
    if (!tip.isEmpty())
        list->setToolTip(tip);
    return list;
}

} // namespace

gnoms::gnoms() {
    setObjectName(QStringLiteral("gnoms"));
    setWindowTitle(QStringLiteral("GESTION des NOMS"));

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    List1 = makeList(central, QStringLiteral("List1"),
                     QStringLiteral("Cliquez 2 fois pour MODIFIER les DONNEES de l'AMATEUR"));
    // Extended selection allows Shift and Ctrl ranges, so selectedLines and the selection menus
    // can act on many fanciers at once.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List2 = makeList(central, QStringLiteral("List2"),
                     QStringLiteral("Cliquez 2 fois sur la SOCIETE à EDITER"));
    List3 = makeList(central, QStringLiteral("List3"), QString());
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    layout->addWidget(List1, 1);
    layout->addWidget(List2);
    layout->addWidget(List3);
    layout->addWidget(Image1);
    setCentralWidget(central);
    const QFontMetrics fm(List1->font());
    // The width is measured in 'M' characters, the widest glyph, so a full list line plus a little
    // margin shows without cutting.
    List1->setMinimumWidth(fm.horizontalAdvance(QString(FancierListItemLength + 4, u'M')));
    // The club lines (26 characters) and the site names (22) are read whole.
    const int scrollBar = List2->verticalScrollBar()->sizeHint().width();
    // The vertical scroll bar's width is added because the bar takes its room from the text area.
    List2->setMinimumWidth(fm.horizontalAdvance(QString(26 + 2, u'M')) + scrollBar);
    List3->setMinimumWidth(fm.horizontalAdvance(QString(22 + 2, u'M')) + scrollBar);
    // List3 starts hidden.
    List3->hide();

    // Must run before the m_actions lookups below. QHash::operator[] on a name not yet registered
    // would insert a null pointer, and the call through it would dereference null.
    buildMenus();
    connect(List1, &QListWidget::itemSelectionChanged, this, &gnoms::List1_Click);
    // A double-click or Enter on the current line opens it.
    connect(List1, &QListWidget::itemActivated, this, &gnoms::List1_DblClick);
    connect(List2, &QListWidget::itemActivated, this, &gnoms::List2_DblClick);

    const Session& s = session();
    // Start state: the club list is filled but hidden, and the per-club distance item and lst1
    // stay hidden until a club is chosen.
    m_actions["socdist"]->setVisible(false);
    List2->clear();
    List2->hide();
    m_actions["lst1"]->setVisible(false);
    List2->addItems(clubListLines());
    // With a single club there is nothing to choose: the Affichage menu and the per-club print are
    // hidden, and socdist is named at once after ClubNames[1]. When ClubNames has no index 1, an
    // empty name is used.
    if (s.ClubCount == 1) {
        m_actions["af"]->setVisible(false);
        m_actions["lstsoc"]->setVisible(false);
        m_actions["socdist"]->setText(QStringLiteral("La société de ") +
                                      (s.ClubNames.size() > 1 ? s.ClubNames[1] : QString()));
        m_actions["socdist"]->setVisible(true);
    }
    // The mode is set before loading because LoadFancierList returns at once in ListMode::None.
    m_mode = ListMode::All;
    // The main window's status label tells the user to wait while the list loads, then
    // gets its text back.
    const QString savedStatus = mainStatus();
    // The status text is saved first so it can be restored once loading ends.
    setMainStatus(QStringLiteral(" VEUILLEZ PATIENTER CHARGEMENT EN COURS "));
    LoadFancierList();
    setMainStatus(savedStatus);
    markSeasonWindow(this);
}

QAction* gnoms::addItem(QWidget* menu, const QString& name, const QString& caption) {
    // The menu is the action's parent and so owns it. Registering under the object name lets any
    // code find it later. QHash::insert replaces an earlier action of the same name.
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    menu->addAction(action);
    m_actions.insert(name, action);
    return action;
}

void gnoms::buildMenus() {
    QMenuBar* bar = menuBar();
    // Each submenu's own menu action is registered too, so whole menus such as "dst" and "af" can
    // be hidden or shown like single items.
    auto submenu = [this](QWidget* parent, const QString& name, const QString& caption) {
        auto* menu = new QMenu(caption, parent);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        parent->addAction(menu->menuAction());
        m_actions.insert(name, menu->menuAction());
        return menu;
    };

    QMenu* ed = submenu(bar, QStringLiteral("ed"), QStringLiteral("Edition"));
    addItem(ed, QStringLiteral("lst"), QStringLiteral("Edition de tous les Noms"));
    connect(addItem(ed, QStringLiteral("lstsoc"), QStringLiteral("Edition des noms d'une société")),
            &QAction::triggered, this, [this] { showClubList(ListMode::ChooseClubToPrint); });
    QMenu* edv = submenu(ed, QStringLiteral("edv"), QStringLiteral("Edition d'enveloppes"));
    QMenu* plu = submenu(edv, QStringLiteral("plu"), QStringLiteral("Courrier Urgent"));
    addItem(plu, QStringLiteral("envel1"), QStringLiteral("Enveloppe 220 X 110"));
    addItem(plu, QStringLiteral("envel2"), QStringLiteral("Enveloppe 230 X 160 "));
    QMenu* plnu = submenu(edv, QStringLiteral("plnu"), QStringLiteral("Courrier non Urgent"));
    addItem(plnu, QStringLiteral("envel1n"), QStringLiteral("Enveloppe 220 X 110"));
    addItem(plnu, QStringLiteral("envel2n"), QStringLiteral("Enveloppe 230 X 160"));
    addItem(ed, QStringLiteral("etiqu"), QStringLiteral("Edition d'Etiquettes"));
    // Separators get registered names and empty captions like any other item.
    addItem(ed, QStringLiteral("z"), QString())->setSeparator(true);
    connect(addItem(ed, QStringLiteral("cfimp"), QStringLiteral("Configuration de l'Imprimante....")),
            &QAction::triggered, this, [] { dialogs().printerSetup(); });

    QMenu* dst = submenu(bar, QStringLiteral("dst"), QStringLiteral("Distances"));
    addItem(dst, QStringLiteral("socdist"), QStringLiteral("La société"));
    addItem(dst, QStringLiteral("amdist"), QStringLiteral("Les amateurs sélectionnés"));
    addItem(dst, QStringLiteral("ssr"), QString())->setSeparator(true);
    QMenu* ld = submenu(dst, QStringLiteral("ld"), QStringLiteral("Lister une distance"));
    addItem(ld, QStringLiteral("chdist"), QStringLiteral("Choix de la distance"));
    addItem(ld, QStringLiteral("lst1"), QString());

    QMenu* sl = submenu(bar, QStringLiteral("sl"), QStringLiteral("Sélection"));
    // These two items act directly on List1's own selection slots.
    connect(addItem(sl, QStringLiteral("seloter"), QStringLiteral("Oter toutes les sélections")),
            &QAction::triggered, List1, &QListWidget::clearSelection);
    connect(addItem(sl, QStringLiteral("seltout"), QStringLiteral("TOUT Sélectionner")),
            &QAction::triggered, List1, &QListWidget::selectAll);

    QMenu* af = submenu(bar, QStringLiteral("af"), QStringLiteral("Affichage"));
    connect(addItem(af, QStringLiteral("tous"), QStringLiteral("Afficher tous les noms")),
            &QAction::triggered, this, &gnoms::tous_Click);
    connect(addItem(af, QStringLiteral("une"), QStringLiteral("Afficher les noms d'une société")),
            &QAction::triggered, this, [this] { showClubList(ListMode::OneClub); });

    connect(addItem(bar, QStringLiteral("nouv"), QStringLiteral("Nouveau")), &QAction::triggered,
            this, &gnoms::nouv_Click);
    // The local release-site selector, hidden in this menu (the main window offers it).
    QAction* lx = addItem(bar, QStringLiteral("lx"), QStringLiteral("Lieux pour distances"));
    lx->setVisible(false);
    // The item stays connected while hidden, so showing it is enough to make it work.
    connect(lx, &QAction::triggered, this, [] { distance::reopen(); });
    connect(addItem(bar, QStringLiteral("quitte"), QStringLiteral("Quitter")),
            &QAction::triggered, this, &QWidget::close);
    connect(addItem(bar, QStringLiteral("aide"), QStringLiteral("?")), &QAction::triggered, this,
            [] { showHelp(6); });
    QAction* memo = addItem(bar, QStringLiteral("MEMNOUV"), QStringLiteral("MEMO"));
    memo->setVisible(false);
    connect(memo, &QAction::triggered, this, &gnoms::MEMNOUV_Click);

    // Runs last, once every named action above exists.
    wirePrints();
}

QStringList gnoms::lines() const {
    QStringList out;
    // The texts come in display order, which is the sorted order kept by putLine.
    for (int i = 0; i < List1->count(); ++i)
        out.append(List1->item(i)->text());
    return out;
}

QStringList gnoms::selectedLines() const {
    QStringList out;
    // Rows are walked in order because QListWidget::selectedItems does not promise list order.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            out.append(List1->item(i)->text());
    return out;
}

void gnoms::LoadFancierList() {
    // With no mode chosen yet, the list is left as it is.
    if (m_mode == ListMode::None)
        return;
    // The list stands almost the height of the screen (1100 twips left for the rest).
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // 1100 twips become pixels through the DPI. At 96 dpi, 1100 * 96 / 1440 = 73 by integer
        // division, so 1080 available pixels with a 22-pixel menu bar give 985. Never less than
        // 100.
        const int height = screen->availableGeometry().height() - 1100 * logicalDpiY() / 1440 -
                           menuBar()->sizeHint().height();
        List1->setMinimumHeight(std::max(100, height));
    }
    // The list stays hidden while it is emptied and refilled.
    List1->hide();
    List1->clear();
    DamageNotice damage(dialogs());
    const FancierListLoad load = loadFancierList(m_mode, m_chosenClub);
    // The damage notice is told once loading ends, before any lines are shown.
    damage.tell();
    // Lines read before an error are still shown; the error follows in a critical message.
    List1->addItems(load.lines);
    List1->show();
    if (!load.error.isEmpty())
        dialogs().inform(load.error, windowTitle(), MsgIcon::Critical);
}

bool gnoms::hasLine(int recordNo) const {
    // A linear scan by the record number read back out of each line's text.
    for (int i = 0; i < List1->count(); ++i)
        if (recordNoOfLine(List1->item(i)->text()) == recordNo)
            return true;
    return false;
}

void gnoms::removeLine(int recordNo) {
    // The walk goes backwards so that taking out row i does not shift a row still to be checked.
    // Every line with that number goes, not just the first. takeItem hands over the item, which is
    // then deleted.
    for (int i = List1->count() - 1; i >= 0; --i)
        if (recordNoOfLine(List1->item(i)->text()) == recordNo)
            delete List1->takeItem(i);
}

void gnoms::putLine(const QString& line) {
    // The old line is taken out first, so a fancier whose name changed moves to his new sorted
    // place rather than being listed twice.
    removeLine(recordNoOfLine(line));
    int low = 0, high = List1->count();
    // A binary search that relies on the list already being sorted by listTextLess. Equal lines
    // stay before the new one. For [A, C, E] and D: mid 1 (C) is not after D, so low = 2; mid 2
    // (E) is after D, so high = 2. D goes to row 2, giving [A, C, D, E].
    while (low < high) { // the first line that sorts after the new one
        const int mid = (low + high) / 2;
        if (listTextLess(line, List1->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    List1->insertItem(low, line);
}

void gnoms::fancierChanged(int recordNo, FancierChange change) {
    std::optional<QString> line;
    if (change == FancierChange::Saved) {
        try {
            // An empty result means the fancier no longer belongs to the current mode or club, so
            // his line is removed below.
            line = fancierListLineOf(recordNo, m_mode, m_chosenClub);
        } catch (const Error& e) {
            dialogs().inform(e.message(), windowTitle(), MsgIcon::Critical);
            // On a read error the list keeps its old line for this fancier.
            return;
        }
    }
    if (line)
        putLine(*line);
    else
        removeLine(recordNo);
}

void gnoms::showClubList(ListMode mode) {
    List2->show();
    // The mode is set now, but only takes effect when a club is double-clicked in List2.
    m_mode = mode;
    List2->setFocus();
    List1->hide();
}

void gnoms::List1_Click() {
    // amdist is only ever shown here, never hidden again when the selection empties.
    if (!List1->selectedItems().isEmpty())
        m_actions["amdist"]->setVisible(true);
}

void gnoms::List1_DblClick(QListWidgetItem* item) {
    if (item)
        openEditor(recordNoOfLine(item->text()));
}

void gnoms::nouv_Click() {
    // No current row, and record number 0, make the editor open on a new fancier.
    List1->setCurrentRow(-1);
    openEditor(0);
}

void gnoms::openEditor(int recordNo) {
    // An editor holding unsaved changes is asked first; when offerToSave returns false, that
    // editor stays and nothing opens.
    if (windows().isLoaded<adresse>() && !windows().window<adresse>().offerToSave())
        return;
    // Any previous editor is unloaded so a fresh one is built from the session values set next.
    windows().unload<adresse>();
    Session& s = session();
    s.CurrentFancierNo = recordNo;
    s.UrgentMail = m_chosenClub;
    // The session's record number and club are set before the editor is shown.
    adresse& editor = windows().show<adresse>();
    if (editor.loadFailed())
        windows().unload<adresse>();
}

void gnoms::List2_DblClick(QListWidgetItem* item) {
    if (!item)
        return;
    // The club number is read from the line; a number outside ClubNames gives an empty name in the
    // socdist caption.
    const int club = clubNoOfLine(item->text());
    const Session& s = session();
    const QString name = club >= 0 && club < s.ClubNames.size() ? s.ClubNames[club] : QString();
    m_actions["socdist"]->setText(QStringLiteral("La société de ") + name);
    m_chosenClub = club;
    List1->show();
    List2->hide();
    m_actions["dst"]->setVisible(true);
    m_actions["socdist"]->setVisible(true);
    m_actions["amdist"]->setVisible(true);
    // The chosen mode decides what follows. A print choice prints that club while List1 shows its
    // previous lines; OneClub reloads List1 for the club; any other mode only switches back to
    // List1.
    if (m_mode == ListMode::ChooseClubToPrint)
        printNamesListOf(club);
    if (m_mode == ListMode::OneClub)
        LoadFancierList();
}

void gnoms::tous_Click() {
    List2->hide();
    m_actions["lst1"]->setVisible(false);
    m_actions["socdist"]->setVisible(false);
    // The list is reloaded only when it did not already show every name; otherwise it was just
    // hidden by showClubList and is shown again.
    if (m_mode != ListMode::All) {
        m_mode = ListMode::All;
        LoadFancierList();
    } else {
        List1->show();
    }
}

void gnoms::closeEvent(QCloseEvent* event) {
    // The close is accepted at once, but unloading waits for the next event-loop turn so the
    // window is not destroyed inside its own event handler.
    event->accept();
    QPointer<gnoms> self(this);
    QTimer::singleShot(0, [self] {
        // QPointer turns null if the window was deleted in the meantime, so unload is never given
        // a dangling pointer.
        if (self)
            windows().unload(self.data());
    });
}

void gnoms::MEMNOUV_Click() {
    try {
        // All lines go to the memo file. A write error is shown in a message rather than passed
        // on.
        writeMemoFile(lines());
    } catch (const Error& e) {
        dialogs().inform(e.message(), windowTitle(), MsgIcon::Critical);
    }
}

} // namespace vt
