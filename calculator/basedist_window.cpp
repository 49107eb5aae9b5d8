/*
 * Runs the editor of the release-site list: four boxes for a site's name, latitude, east and west
 * longitude, two buttons, and a list that is shown only on demand. Enter in each box checks that
 * box and moves the focus on; "Mémoriser" passes the typed site to SiteListEditor, which stores,
 * refuses or declines it. Activating a list line takes that site out of the editor into the boxes
 * and hides "Quitter" until a store or a save ends it. The hold on the file is taken before the
 * list is read and is released only in leave(). Quitting or closing first settles the typed site
 * and then writes the list back whole.
 */
#include "basedist_window.h"

#include "depart_window.h"
#include "plein_window.h"
#include "tarvio_texts.h"

#include "common/errors.h"
#include "common/text.h"
#include "platform/box_keys.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/window_registry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt::tarvio {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* textBox(QWidget* parent, const QString& name) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

// Selecting the whole text lets the next key typed replace a refused or newly reached value.
void focusAndSelect(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

} // namespace

basedist::basedist() {
    setObjectName(QStringLiteral("basedist"));
    setWindowTitle(QString());
    // Form_Load fills the list widget and reads the boxes, so the controls must exist first.
    buildControls();
    Form_Load();
}

void basedist::buildControls() {
    buildMenu();
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* root = new QVBoxLayout(central);
    buildSiteBoxes(central, root);
    buildButtons(central, root);
    buildList(central, root);
    root->addStretch();
    installKeys();
    resize(760, 480);
}

void basedist::buildMenu() {
    QMenu* ed = menuBar()->addMenu(QStringLiteral("Edition"));
    ed->setObjectName(QStringLiteral("ed"));
    QAction* edit = ed->addAction(QStringLiteral("Editer la liste des lieux de lâcher"));
    edit->setObjectName(QStringLiteral("edit"));
    connect(edit, &QAction::triggered, this, &basedist::edit_Click);
    ed->addSeparator();
    QAction* conf = ed->addAction(QStringLiteral("Configuration de l'imprimante..."));
    conf->setObjectName(QStringLiteral("conf"));
    connect(conf, &QAction::triggered, this, &basedist::conf_Click);
    // Kept as a member because it is hidden while a site is taken out, and shown again by a store
    // or a save.
    m_quit = menuBar()->addAction(QStringLiteral("Quitter"));
    m_quit->setObjectName(QStringLiteral("quitte"));
    connect(m_quit, &QAction::triggered, this, &basedist::quitte_Click);
    QAction* aide = menuBar()->addAction(QStringLiteral("?"));
    aide->setObjectName(QStringLiteral("aide"));
    connect(aide, &QAction::triggered, this, &basedist::aide_Click);
}

// The four boxes of a site under their heads, and the duplicate-name message below them.
void basedist::buildSiteBoxes(QWidget* central, QVBoxLayout* root) {
    auto* grid = new QGridLayout;
    m_nameBox = textBox(central, QStringLiteral("Text6"));
    m_nameBox->setToolTip(QStringLiteral(
        "Oter le texte de cette case et presser Mémoriser pour supprimer le lieu de lâcher"));
    m_nameBox->setMinimumWidth(260);
    m_nameBox->setMaxLength(25); // the width of a site name in distgen
    m_latitudeBox = textBox(central, QStringLiteral("Text1"));
    m_eastBox = textBox(central, QStringLiteral("Text2"));
    m_westBox = textBox(central, QStringLiteral("Text7"));
    grid->addWidget(label(central, QStringLiteral("Label1"), QStringLiteral("Nom du LIEU de LACHER")), 0, 0);
    grid->addWidget(label(central, QStringLiteral("Label2"), QStringLiteral("LATITUDE")), 0, 1);
    grid->addWidget(label(central, QStringLiteral("Label4"), QStringLiteral("Longitude EST")), 0, 2);
    grid->addWidget(label(central, QStringLiteral("Label3"), QStringLiteral("Longitude OUEST")), 0, 3);
    grid->addWidget(m_nameBox, 1, 0);
    grid->addWidget(m_latitudeBox, 1, 1);
    grid->addWidget(m_eastBox, 1, 2);
    grid->addWidget(m_westBox, 1, 3);
    root->addLayout(grid);

    // Starts hidden; Text6_Enter shows it for a name already in the list, and eventFilter hides it
    // at the next key pressed in the name box.
    m_duplicateWarning = label(central, QStringLiteral("Label7"), duplicateSiteText());
    m_duplicateWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_duplicateWarning->hide();
    root->addWidget(m_duplicateWarning);
}

void basedist::buildButtons(QWidget* central, QVBoxLayout* root) {
    auto* buttons = new QHBoxLayout;
    m_storeButton = new QPushButton(QStringLiteral("Mémoriser"), central);
    m_storeButton->setObjectName(QStringLiteral("Command1"));
    connect(m_storeButton, &QPushButton::clicked, this, &basedist::Command1_Click);
    m_changeButton = new QPushButton(QStringLiteral("Modifier"), central);
    m_changeButton->setObjectName(QStringLiteral("Command3"));
    connect(m_changeButton, &QPushButton::clicked, this, &basedist::Command3_Click);
    buttons->addWidget(m_storeButton);
    buttons->addWidget(m_changeButton);
    buttons->addStretch();
    root->addLayout(buttons);
}

void basedist::buildList(QWidget* central, QVBoxLayout* root) {
    m_siteList = new QListWidget(central);
    m_siteList->setObjectName(QStringLiteral("List1"));
    // A fixed-pitch font gives every character of a list line the same width.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setBold(true);
    m_siteList->setFont(fixed);
    m_siteList->setToolTip(QStringLiteral("Cliquez sur le lieu de lâcher à modifier"));
    m_siteList->setMinimumHeight(220);
    // A double-click or Enter on the current line edits the site.
    connect(m_siteList, &QListWidget::itemActivated, this, &basedist::List1_DblClick);
    root->addWidget(m_siteList);
}

void basedist::installKeys() {
    // Enter moves on as each box decides; Esc or Del clears the box.
    installBoxKeys(m_nameBox, nullptr, [this] { return Text6_Enter(); });
    installBoxKeys(m_latitudeBox, nullptr, [this] { return Text1_Enter(); });
    installBoxKeys(m_eastBox, nullptr,
                   [this] { return longitudeEnter(m_eastBox, SiteBox::East, m_westBox); });
    installBoxKeys(m_westBox, nullptr,
                   [this] { return longitudeEnter(m_westBox, SiteBox::West, m_eastBox); });
    // Installed last so that it sees every key first: a key in the name box hides the
    // duplicate message.
    m_nameBox->installEventFilter(this);
}

void basedist::Form_Load() {
    // Hidden until "Modifier" shows it; a click on the window or the activation of a line hides it
    // again.
    m_siteList->hide();
    // A refused hold still lets the editor open. The refusal text is kept for saveGeneralSites,
    // which shows it and writes nothing.
    m_siteListHold = holdSiteList(generalSitesPath(), m_holdRefusal);
    // A damaged site is named once for this opening; its coordinates read as 0, so a
    // save writes 0 in their place.
    DamageNotice damage(dialogs());
    try {
        // When loading throws, m_editor keeps the value it already had and the list is filled from
        // that.
        m_editor = SiteListEditor(SiteList::load(generalSitesPath()));
    } catch (const Error& e) {
        dialogs().inform(e.message(), siteMessageTitle(), MsgIcon::Exclamation);
    }
    refreshList();
}

void basedist::refreshList() {
    m_siteList->clear();
    m_siteList->addItems(m_editor.sites().items());
}

TypedSite basedist::typedSite() const {
    return {m_nameBox->text(), m_latitudeBox->text(), m_eastBox->text(), m_westBox->text()};
}

QLineEdit* basedist::box(SiteBox kind) const {
    switch (kind) {
    case SiteBox::Name: return m_nameBox;
    case SiteBox::Latitude: return m_latitudeBox;
    case SiteBox::East: return m_eastBox;
    case SiteBox::West: return m_westBox;
    }
    // Reached only by a value outside the four cases; it falls back to the name box.
    return m_nameBox;
}

bool basedist::eventFilter(QObject* watched, QEvent* event) {
    // The base filter's result is returned, so the key still reaches the box after the message is
    // hidden.
    if (watched == m_nameBox && event->type() == QEvent::KeyPress)
        m_duplicateWarning->hide();
    return QMainWindow::eventFilter(watched, event);
}

bool basedist::Text6_Enter() {
    // A blank name keeps the focus in the name box. Every branch returns false to installBoxKeys.
    if (isBlank(m_nameBox->text())) {
        focusAndSelect(m_nameBox);
        return false;
    }
    if (m_editor.nameExists(m_nameBox->text())) {
        m_duplicateWarning->show();
        focusAndSelect(m_nameBox);
        return false;
    }
    focusAndSelect(m_latitudeBox);
    return false;
}

bool basedist::Text1_Enter() {
    // A refusal text means the box was rejected. An accepted box is rewritten in normalised form
    // before the focus moves to the east box.
    if (const auto refusal = checkCoordinateBox(m_latitudeBox->text(), SiteBox::Latitude)) {
        dialogs().inform(*refusal, siteMessageTitle(), MsgIcon::Exclamation);
        focusAndSelect(m_latitudeBox);
        return false;
    }
    m_latitudeBox->setText(normaliseCoordinateBox(m_latitudeBox->text()));
    focusAndSelect(m_eastBox);
    return false;
}

bool basedist::longitudeEnter(QLineEdit* longitude, SiteBox kind, QLineEdit* other) {
    if (const auto refusal = checkCoordinateBox(longitude->text(), kind)) {
        dialogs().inform(*refusal, siteMessageTitle(), MsgIcon::Exclamation);
        focusAndSelect(longitude);
        return false;
    }
    // A longitude above 0 is taken as the one given, and the focus goes to "Mémoriser". At 0 the
    // focus moves to the other longitude box, so with both at 0, Enter passes the focus back and
    // forth between the two boxes.
    if (coordinateBoxValue(longitude->text()) > 0) {
        longitude->setText(normaliseCoordinateBox(longitude->text()));
        m_storeButton->setFocus();
    } else {
        focusAndSelect(other);
    }
    return false;
}

void basedist::Command1_Click() { storeTypedSite(); }

bool basedist::settleTypedSite() {
    // Without the hold nothing will be written, so a typed site is not asked about and leaving
    // goes on.
    return !m_siteListHold.held() ||
           m_editor.settleTypedSite(typedSite(), dialogs(), [this] { return storeTypedSite(); });
}

bool basedist::storeTypedSite() {
    // A site taken out and stored again, or deleted by an empty name, is no longer out.
    const auto out = m_editor.store(typedSite(), dialogs());
    // Refused puts the focus on the box that out.focus names, and Declined on the name box; both
    // return false. Stored clears the boxes and refreshes the list. Stored and NothingStored both
    // show "Quitter" and "Modifier" again and return true.
    switch (out.result) {
    case SiteListEditor::StoreResult::Refused:
        focusAndSelect(box(out.focus));
        return false;
    case SiteListEditor::StoreResult::Declined:
        focusAndSelect(m_nameBox);
        return false;
    case SiteListEditor::StoreResult::Stored:
        for (QLineEdit* b : {m_nameBox, m_latitudeBox, m_eastBox, m_westBox})
            b->clear();
        refreshList();
        break;
    case SiteListEditor::StoreResult::NothingStored:
        break;
    }
    m_quit->setVisible(true);
    m_changeButton->show();
    m_nameBox->setFocus();
    return true;
}

void basedist::Command3_Click() {
    // With an empty list, "Modifier" does nothing, so the list is never opened empty.
    if (m_editor.sites().isEmpty())
        return;
    m_siteList->show();
    m_changeButton->hide();
}

void basedist::List1_DblClick() {
    const int row = m_siteList->currentRow();
    // A current row outside the editor's list is ignored.
    if (row < 0 || row >= m_editor.sites().size())
        return;
    m_siteList->hide();
    // The list is refreshed after takeOut so that it shows what the editor now holds. "Quitter"
    // stays hidden until the site is stored again or putBack runs at save.
    const TypedSite shown = m_editor.takeOut(row);
    m_nameBox->setText(shown.name);
    m_latitudeBox->setText(shown.latitude);
    m_eastBox->setText(shown.east);
    m_westBox->setText(shown.west);
    refreshList();
    m_quit->setVisible(false);
    focusAndSelect(m_nameBox);
}

void basedist::mousePressEvent(QMouseEvent* event) {
    // Any click on the window outside its child controls closes the list.
    m_siteList->hide();
    QMainWindow::mousePressEvent(event);
}

void basedist::edit_Click() {
    if (m_editor.sites().isEmpty())
        return;
    try {
        // Three outcomes. A failure gets a critical message. A PDF file gets a plain message
        // saying where it was written. A successful print shows nothing.
        const PrintOutcome where = m_editor.print(printer());
        // Without a printer the list goes to a PDF file; the editor has no status line
        // to say where, so a message does, as it does when the list cannot be printed.
        if (where.failed())
            dialogs().inform(where.message, siteMessageTitle(), MsgIcon::Critical);
        else if (!where.file.isEmpty())
            dialogs().inform(where.message, siteMessageTitle());
    } catch (const Error& e) {
        dialogs().inform(e.message(), siteMessageTitle(), MsgIcon::Exclamation);
    }
}

void basedist::conf_Click() { showPrinterSetup(this); }

void basedist::aide_Click() {
    dialogs().inform(siteEditorHelpText(), siteMessageTitle(), MsgIcon::None);
}

bool basedist::saveGeneralSites() {
    if (!m_siteListHold.held()) {
        // Another program had the list when this editor opened: nothing is written over
        // its work.
        dialogs().inform(m_holdRefusal, siteMessageTitle(), MsgIcon::Exclamation);
        // Returns true so that quitting still leaves, without writing over the list.
        return true;
    }
    // A site still taken out is put back before the save; otherwise the write would leave it out
    // of the file.
    if (m_editor.hasTakenOut()) {
        m_editor.putBack();
        refreshList();
        m_quit->setVisible(true);
    }
    try {
        m_editor.save(generalSitesPath());
    } catch (const Error& e) {
        dialogs().inform(e.message(), siteMessageTitle(), MsgIcon::Critical);
        return false;
    }
    return true;
}

void basedist::leave() {
    // Set before anything is unloaded, so a close event that arrives during leave() is accepted
    // without settling or saving a second time.
    m_leaving = true;
    hide();
    windows().unload<plein>();
    // The main window shows the list as the editor left it.
    windows().window<depart>().reloadSites();
    windows().show<depart>();
    // The hold lasts until depart has reread the list, and is released before this window is
    // unloaded last.
    m_siteListHold.release();
    windows().unload<basedist>();
}

void basedist::quitte_Click() {
    // Saves only after the typed site is settled, and leaves only when both succeed.
    if (settleTypedSite() && saveGeneralSites())
        leave();
}

void basedist::closeEvent(QCloseEvent* event) {
    // The close box does what "Quitter" does; a failed write keeps the editor open.
    if (m_leaving) {
        event->accept();
        return;
    }
    // If either step fails, the close is ignored and the editor stays open with its boxes as they
    // were.
    if (!settleTypedSite() || !saveGeneralSites()) {
        event->ignore();
        return;
    }
    event->accept();
    leave();
}

} // namespace vt::tarvio
