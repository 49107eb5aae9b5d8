/*
 * A main window lets the user tick which general release sites make up the club's local file. The
 * constructor builds the list and menus, loads the choice from the general and local site files,
 * then fills the list and sizes the window to the screen. Select all, clear all and a save of the
 * general sites in another window all change m_choice first and then rebuild the whole list
 * through fillList. A tick made by the user goes the other way, from the item into m_choice.
 * Quitter closes the window only when the save of the local file succeeded.
 */
#include "distance_window.h"

#include "common/errors.h"
#include "common/session.h"
#include "fanciers/site_windows.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printing.h"
#include "platform/window_registry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vt {

namespace {

// Converts twips (1440 per inch) to pixels at the widget's horizontal logical DPI, with integer
// division: at 96 DPI, 300 twips give 300*96/1440 = 20 pixels.
int twipsToPixels(const QWidget* w, int twips) {
    return twips * w->logicalDpiX() / 1440;
}

void showError(const QString& text) {
    dialogs().inform(text, siteMessageTitle(), MsgIcon::Critical);
}

} // namespace

distance::distance() {
    setObjectName(QStringLiteral("distance"));
    setWindowTitle(QStringLiteral("gestion des lieux de lâcher"));
    buildList();
    buildMenus();
    // The m_filling guard keeps fillList's own setCheckState calls from being recorded as ticks,
    // so only a change made while the list is not being rebuilt reaches the choice.
    connect(Listlieux, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            m_choice.setTicked(Listlieux->row(item), item->checkState() == Qt::Checked);
    });
    connect(&siteFiles(), &SiteFiles::generalSitesSaved, this, &distance::generalSitesSaved);

    // A damaged site is named once for this opening; its coordinates read as 0.
    DamageNotice damage(dialogs());
    // When the load throws, the error is shown and m_choice keeps the value it was constructed
    // with, so the list is filled from that.
    try {
        m_choice = LocalSiteChoice::load(session().GeneralSitesPath, session().LocalSitesPath);
    } catch (const Error& e) {
        showError(e.message());
    }
    fillList();
    fitToScreen();
}

// The general sites in columns, each with its tick, under the label that says what they are.
void distance::buildList() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setBold(true);

    Listlieux = new QListWidget(central);
    Listlieux->setObjectName(QStringLiteral("Listlieux"));
    Listlieux->setFont(fixed);
    Listlieux->setToolTip(
        QStringLiteral("Cliquez sur un lieu pour l'ajouter dans la liste de droite"));
    // Items run down in columns and wrap into further columns as the width allows; uniform item
    // sizes and the fixed bold font keep those columns aligned.
    Listlieux->setFlow(QListView::TopToBottom);
    Listlieux->setWrapping(true);
    Listlieux->setResizeMode(QListView::Adjust);
    Listlieux->setUniformItemSizes(true);

    Label5 = new QLabel(QStringLiteral(" Votre fichier local est constitué par les lieux cochés. "),
                        central);
    Label5->setObjectName(QStringLiteral("Label5"));

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(Label5);
    layout->addWidget(Listlieux, 1);
}

void distance::buildMenus() {
    QMenu* ed = menuBar()->addMenu(QStringLiteral("Editions"));
    ed->setObjectName(QStringLiteral("ed"));
    exportAction = ed->addAction(QStringLiteral("Exporter la liste des lieux de lâcher"));
    exportAction->setObjectName(QStringLiteral("export"));
    ed->addSeparator();
    lsoc = ed->addAction(QStringLiteral("Liste des Lieux de Lâcher du fichier local"));
    lsoc->setObjectName(QStringLiteral("lsoc"));
    ed->addSeparator();
    cfimp = ed->addAction(QStringLiteral("Configuration de l'Imprimante....."));
    cfimp->setObjectName(QStringLiteral("cfimp"));
    QMenu* sl = menuBar()->addMenu(QStringLiteral("Selection"));
    sl->setObjectName(QStringLiteral("sl"));
    tsel = sl->addAction(QStringLiteral("Sélectionner tous les lieux"));
    tsel->setObjectName(QStringLiteral("tsel"));
    osel = sl->addAction(QStringLiteral("Oter toutes les sélections"));
    osel->setObjectName(QStringLiteral("osel"));
    quitte = menuBar()->addAction(QStringLiteral("Quitter"));
    quitte->setObjectName(QStringLiteral("quitte"));
    aide = menuBar()->addAction(QStringLiteral("?"));
    aide->setObjectName(QStringLiteral("aide"));

    connect(lsoc, &QAction::triggered, this, &distance::printLocalSites);
    connect(cfimp, &QAction::triggered, this, [] { dialogs().printerSetup(); });
    connect(tsel, &QAction::triggered, this, &distance::selectAllSites);
    connect(osel, &QAction::triggered, this, &distance::clearAllSites);
    // A failed save has already shown its error and leaves the window open.
    connect(quitte, &QAction::triggered, this, [this] {
        if (save())
            close();
    });
    connect(aide, &QAction::triggered, this, [] { showHelp(5); });
}

// The list takes the screen, less 300 twips across and the label and 1000 twips down.
void distance::fitToScreen() {
    // Without a primary screen the window keeps its size; the 300 by 200 pixel minimum applies
    // when the screen is small.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->availableSize();
        resize(qMax(300, s.width() - twipsToPixels(this, 300)),
               qMax(200, s.height() - (Label5->sizeHint().height() + twipsToPixels(this, 1000))));
    }
}

namespace {
const QString SaveQuestion = QStringLiteral("Enregistrer les lieux cochés ?");
} // namespace

// reopen and settlePendingWork both go through the shared site-window helpers with the same
// question about saving the ticked sites.
void distance::reopen() {
    reopenSiteWindow<distance>(SaveQuestion);
}

bool distance::settlePendingWork() {
    return settleSiteChanges<distance>(SaveQuestion);
}

// m_filling stays raised for the whole rebuild so the itemChanged handler ignores the check states
// set here; the first row becomes current whenever there is one.
void distance::fillList() {
    m_filling = true;
    Listlieux->clear();
    for (int i = 0; i < m_choice.size(); ++i) {
        auto* item = new QListWidgetItem(m_choice.itemText(i), Listlieux);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_choice.isTicked(i) ? Qt::Checked : Qt::Unchecked);
    }
    if (Listlieux->count() > 0)
        Listlieux->setCurrentRow(0);
    m_filling = false;
}

// Follows a save of the general sites made in another window: the choice takes the new list and
// every row is rebuilt from it.
void distance::generalSitesSaved(const QList<ReleaseSiteRecord>& sites) {
    m_choice.replaceGeneralSites(sites);
    fillList();
}

void distance::selectAllSites() {
    m_choice.selectAll();
    fillList();
}

void distance::clearAllSites() {
    m_choice.clearAll();
    fillList();
}

void distance::printLocalSites() {
    // Said in a message over the window, as every other print does.
    tellWherePrinted(m_choice.print(printer()), windowTitle());
}

// m_closing is raised only once the local file is written, and closeEvent hands it to
// closeSiteWindow.
bool distance::save() {
    try {
        m_choice.save(session().LocalSitesPath);
    } catch (const Error& e) {
        showError(e.message());
        return false;
    }
    m_closing = true;
    return true;
}

void distance::closeEvent(QCloseEvent* event) {
    closeSiteWindow(this, event, m_closing);
}

} // namespace vt
