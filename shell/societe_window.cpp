/*
 * The club form: eight boxes (name, code, group number and five address fields) are filled from
 * record 1 of the club file. Typing or Enter marks the form modified. Leaving, through "Quitter"
 * or the close box, first checks the code, the group number and the characters. It then asks
 * whether to save if anything changed, refreshes the main window and unloads the form; a blank
 * name routes into quitProgram instead. The state-window hooks settle typed work when the program
 * ends or the season changes. m_leaving stops a second leave while the form is being unloaded.
 */
#include "societe_window.h"

#include "club.h"
#include "depart_window.h"
#include "program.h"

#include "common/errors.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "platform/box_keys.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/window_registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace vt;

namespace {

const QString FormCaption = QStringLiteral("gestion des sociétés");

QFont boxFont(double points) {
    QFont f;
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

societe::societe() {
    setObjectName(QStringLiteral("societe"));
    setWindowTitle(FormCaption);
    buildBoxes();
    buildMenu();
    const QList<QLineEdit*> ring = linkEnterRing();
    // The textChanged links are made only after loadClub, so filling the boxes from the file does
    // not count as a change.
    loadClub();
    for (QLineEdit* b : ring)
        connect(b, &QLineEdit::textChanged, this, [this] { m_modified = true; });
    // The name starts focused and selected, so typing replaces it.
    m_clubName->selectAll();
    m_clubName->setFocus();
    resize(680, 460);
}

void societe::buildBoxes() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    layout->addWidget(
        warning("Label3", QStringLiteral(" Vous ne pouvez pas utiliser le logiciel sans le NOM de la société")));
    m_clubName = box(
        "txt1",
        QStringLiteral("NOM DE LA SOCIETE (POUR OTER UNE SOCIETE EFFACEZ TOUS LES CARACTERES)"));
    layout->addWidget(m_clubName);
    layout->addWidget(warning("Label1", QStringLiteral("CODE SOCIETE OBLIGATOIRE")));
    m_clubCode = box("Txt2", QStringLiteral("Numéro de la SOCIETE"));
    layout->addWidget(m_clubCode);
    layout->addWidget(warning("Label2", QStringLiteral("Numéro du groupement")));
    m_groupNumber = box("Text1", QStringLiteral("Numéro du groupement"));
    m_groupNumber->setMaximumWidth(100);
    layout->addWidget(m_groupNumber, 0, Qt::AlignHCenter);

    auto* rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignRight);
    m_correspondent = box("Text2");
    m_address = box("Text3");
    m_addressComplement = box("Text4");
    m_postCode = box("Text5");
    m_postCode->setMaximumWidth(100);
    m_town = box("Text6");
    rows->addRow(caption("Label4", QStringLiteral("Nom du correspondant")), m_correspondent);
    rows->addRow(caption("Label5", QStringLiteral("Adresse")), m_address);
    rows->addRow(caption("Label6", QStringLiteral("Complément d'adresse")), m_addressComplement);
    rows->addRow(caption("Label7", QStringLiteral("Code postal")), m_postCode);
    rows->addRow(caption("Label8", QStringLiteral("Localité")), m_town);
    layout->addLayout(rows);
    layout->addStretch(1);
    // Each text box takes at most the width of its field in the club file.
    for (const auto& [b, width] : {std::pair{m_clubName, ClubRecord::ClubNameWidth},
                                   {m_clubCode, ClubRecord::ClubCodeWidth},
                                   {m_correspondent, ClubRecord::CorrespondentWidth},
                                   {m_address, ClubRecord::AddressLineWidth},
                                   {m_addressComplement, ClubRecord::AddressComplementWidth},
                                   {m_postCode, ClubRecord::PostCodeWidth},
                                   {m_town, ClubRecord::TownWidth}})
        b->setMaxLength(width);
}

void societe::buildMenu() {
    m_quit = menuBar()->addAction(QStringLiteral("Quitter"));
    m_quit->setObjectName(QStringLiteral("quitte"));
    // leave()'s result is not needed here: when it refuses, the form simply stays open.
    connect(m_quit, &QAction::triggered, this, [this] { leave(); });
    m_help = menuBar()->addAction(QStringLiteral("?"));
    m_help->setObjectName(QStringLiteral("aide"));
    connect(m_help, &QAction::triggered, this, [] { showHelp(3); });
}

// The Enter ring: name, code, group number, then the address from top to bottom.
QList<QLineEdit*> societe::linkEnterRing() {
    const QList<QLineEdit*> ring = {m_clubName, m_clubCode,          m_groupNumber, m_correspondent,
                                    m_address,  m_addressComplement, m_postCode,    m_town};
    for (int i = 0; i < ring.size(); ++i) {
        // The index wraps around, so Enter on the town box goes back to the name box.
        QLineEdit* next = ring[(i + 1) % ring.size()];
        QLineEdit* self = ring[i];
        // Enter marks the form modified. It returns false only for the group number box when its
        // value is refused, in which case groupNumberAccepted has already put the focus back on
        // it.
        installBoxKeys(self, next, [this, self] {
            m_modified = true;
            return self != m_groupNumber || groupNumberAccepted();
        });
        // Tab follows the same order as Enter.
        setTabOrder(self, next);
    }
    return ring;
}

// Record 1 of the club file (an empty file gives empty boxes).
void societe::loadClub() {
    try {
        RecordFile(session().ClubFilePath, ClubRecord::Size).create();
        const ClubTexts t = clubTexts(RecordFileOf<ClubRecord>(session().ClubFilePath).read(1));
        m_correspondent->setText(t.correspondent);
        m_address->setText(t.address);
        m_addressComplement->setText(t.complement);
        m_postCode->setText(t.postCode);
        m_town->setText(t.town);
        m_clubName->setText(t.name);
        m_clubCode->setText(t.code);
        m_groupNumber->setText(t.groupNumber);
    } catch (const Error& e) {
        // When creating or reading the club file fails, the message is shown and the boxes keep
        // whatever they held.
        dialogs().inform(e.message(), FormCaption, MsgIcon::Critical);
    }
}

QLineEdit* societe::box(const char* name, const QString& toolTip) {
    auto* b = new QLineEdit(centralWidget());
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(boxFont(9.75));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QLabel* societe::warning(const char* name, const QString& text) {
    auto* l = new QLabel(text, centralWidget());
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(boxFont(12));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    // White text on red, the same for each warning label.
    l->setStyleSheet(QStringLiteral("color: #FFFFFF; background-color: #FF0000;"));
    return l;
}

QLabel* societe::caption(const char* name, const QString& text) {
    auto* l = new QLabel(text, centralWidget());
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(boxFont(9.75));
    return l;
}

bool societe::groupNumberAccepted() {
    if (groupNumberFromText(m_groupNumber->text()))
        return true;
    dialogs().inform(groupNumberRefusedMessage(), FormCaption, MsgIcon::Exclamation);
    // The refused value is selected, so retyping replaces it.
    m_groupNumber->setFocus();
    m_groupNumber->selectAll();
    return false;
}

namespace {
const QString ClubSaveQuestion = QStringLiteral("      LA LISTE DES SOCIETES A ETE MODIFIEE\r"
                                                "DESIREZ-VOUS MEMORISER LES MODIFICATIONS ");
} // namespace

std::optional<ClubTexts> societe::acceptedTexts() {
    // A blank code is refused before the group number is checked, and focus goes to the code box.
    if (isBlank(m_clubCode->text())) {
        dialogs().inform(QStringLiteral("Le code société est obligatoire\r"), FormCaption,
                         MsgIcon::Information);
        m_clubCode->setFocus();
        return std::nullopt;
    }
    if (!groupNumberAccepted())
        return std::nullopt;
    ClubTexts t;
    t.name = m_clubName->text();
    t.code = m_clubCode->text();
    t.groupNumber = m_groupNumber->text();
    t.correspondent = m_correspondent->text();
    t.address = m_address->text();
    t.complement = m_addressComplement->text();
    t.postCode = m_postCode->text();
    t.town = m_town->text();
    // A character the club file cannot hold is refused before the question, in its box.
    if (const auto refusal = clubTextRefusal(t)) {
        dialogs().inform(refusal->message, FormCaption, MsgIcon::Exclamation);
        // refusal->box is used as an index into these seven boxes, so the order of its values must
        // match this order; the group number is not among them.
        QLineEdit* const boxes[] = {m_clubName,          m_clubCode, m_correspondent, m_address,
                                    m_addressComplement, m_postCode, m_town};
        QLineEdit* b = boxes[static_cast<int>(refusal->box)];
        b->setFocus();
        b->selectAll();
        return std::nullopt;
    }
    return t;
}

bool societe::store(const ClubTexts& t) {
    try {
        saveClub(session(), t);
    } catch (const Error& e) {
        dialogs().inform(e.message(), FormCaption, MsgIcon::Critical);
        return false;
    }
    return true;
}

void societe::finishLeaving() {
    Session& s = session();
    // The main window's caption is built from the session's first club name.
    s.ClubCaption = QStringLiteral(" La société de ") + s.ClubNames.value(1);
    depart& main = windows().window<depart>();
    main.memo();
    main.repaint();
    // m_leaving is set before the unload, so the closeEvent that the unload may trigger accepts
    // without asking again.
    m_leaving = true;
    windows().show<depart>();
    windows().unload(this);
}

bool societe::leave() {
    // A second call while the form is being unloaded reports success straight away.
    if (m_leaving)
        return true;
    // An empty name ends the program, as "Quitter" of the main window does: the windows
    // holding typed work are asked first, and a cancel keeps the form open.
    if (isBlank(m_clubName->text()))
        return quitProgram();
    const std::optional<ClubTexts> t = acceptedTexts();
    if (!t)
        return false;
    // The question is asked only after a change, with No as the default; No leaves without
    // storing, while a failed save keeps the form open.
    if (m_modified && dialogs().askYesNo(ClubSaveQuestion, FormCaption, MsgAnswer::No) &&
        !store(*t))
        return false;
    finishLeaving();
    return true;
}

bool societe::hasPendingWork(StateChange change) const {
    // Only a program end or a season change counts, and only for a modified form with a name that
    // is not already leaving.
    return (change == StateChange::ProgramEnd || change == StateChange::Season) && m_modified &&
           !m_leaving && !isBlank(m_clubName->text());
}

bool societe::settlePendingWork() {
    // When askToSave returns false, the form stays open and nothing is unloaded.
    if (!dialogs().askToSave(ClubSaveQuestion, FormCaption, [this] {
            const std::optional<ClubTexts> t = acceptedTexts();
            return t && store(*t);
        }))
        return false;
    finishLeaving();
    return true;
}

// The close box does what "Quitter" does.
void societe::closeEvent(QCloseEvent* event) {
    if (m_leaving || leave())
        event->accept();
    else
        event->ignore();
}
