#include "adresse_window.h"

#include "fancier_changes.h"


#include "common/errors.h"
#include "common/damage.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/session.h"
#include "common/text.h"
#include "platform/box_keys.h"
#include "platform/damage_notice.h"
#include "platform/dialogs.h"
#include "platform/window_registry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vt {

namespace {

struct BoxSpec {
    FancierBox box;
    const char* name;
    const char* labelName;
    const char* caption;
};

// In the order Enter walks through them.
const BoxSpec boxSpecs[FancierBoxCount] = {
    {FancierBox::Name, "Text1", "Label1", "  NOM et Prénom "},
    {FancierBox::Address, "Texte2", "Etiquette2", " ADRESSE "},
    {FancierBox::Complement, "Texte3", "Etiquette3", " COMPLEMENT d'ADRESSE "},
    {FancierBox::Town, "Texte4", "Etiquette4", " VILLE "},
    {FancierBox::PostCode, "Texte5", "Etiquette7", " CODE POSTAL "},
    {FancierBox::Telephone, "Texte6", "Etiquette8", " TELEPHONE "},
    {FancierBox::Latitude, "Text3", "Etiquette6", " LATITUDE "},
    {FancierBox::East, "Text4", "Label6", " LONGITUDE EST "},
    {FancierBox::West, "Text5", "Label7", " LONGITUDE OUEST "},
    {FancierBox::Licence, "Texte1", "Etiquette10", "  NUMERO de LICENCE "},
};

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

adresse::adresse() {
    setObjectName(QStringLiteral("adresse"));
    setWindowTitle(QStringLiteral("ADRESSE"));
    setWindowFlag(Qt::Window);
    buildControls();
    installEnterKeys();
    markSeasonWindow(this); // a year change closes the editor as "QUITTER" does
    if (loadFancier())
        showLoadedFancier();
}

// The two headings, a labelled box per field in the order Enter walks, the club and the
// two buttons.
void adresse::buildControls() {
    auto* grid = new QGridLayout(this);
    m_prompt = makeLabel(this, QStringLiteral("Etiquette1"),
                         QStringLiteral(" VEUILLEZ ENTRER TOUTES LES DONNEES "));
    m_nameHeading = makeLabel(this, QStringLiteral("Etiquette9"), QString());
    grid->addWidget(m_prompt, 0, 0, 1, 2);
    grid->addWidget(m_nameHeading, 1, 0, 1, 2);
    int row = 2;
    for (const BoxSpec& spec : boxSpecs) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        if (const int width = fancierBoxWidth(spec.box); width > 0) {
            edit->setMaxLength(width);
            // Wide enough to read a full field in capitals without scrolling it.
            edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(width, u'N')) +
                                  16);
        }
        m_boxes[static_cast<int>(spec.box)] = edit;
        grid->addWidget(makeLabel(this, QString::fromLatin1(spec.labelName),
                                  QString::fromUtf8(spec.caption)),
                        row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    m_clubName = makeLabel(this, QStringLiteral("Label3"), QString());
    m_clubNumber = makeLabel(this, QStringLiteral("Label4"), QString());
    grid->addWidget(m_clubName, row, 0);
    grid->addWidget(m_clubNumber, row, 1);
    ++row;
    m_saveButton = new QPushButton(QStringLiteral("ENREGISTRER"), this);
    m_saveButton->setObjectName(QStringLiteral("Commande1"));
    m_quitButton = new QPushButton(QStringLiteral("QUITTER"), this);
    m_quitButton->setObjectName(QStringLiteral("Commande3"));
    grid->addWidget(m_saveButton, row, 0);
    grid->addWidget(m_quitButton, row, 1);
    connect(m_saveButton, &QPushButton::clicked, this, &adresse::Commande1_Click);
    connect(m_quitButton, &QPushButton::clicked, this, &adresse::Commande3_Click);
}

// Enter moves on through the boxes; a text that cannot be stored keeps the focus.
void adresse::installEnterKeys() {
    for (int i = 0; i < FancierBoxCount; ++i) {
        const FancierBox b = boxSpecs[i].box;
        QLineEdit* edit = box(b);
        switch (b) {
        case FancierBox::Name:
            installBoxKeys(edit, box(FancierBox::Address), [this] {
                if (!boxTextAccepted(FancierBox::Name))
                    return false;
                m_nameHeading->setText(QStringLiteral("de ") + box(FancierBox::Name)->text());
                return true;
            });
            break;
        case FancierBox::Latitude:
            installBoxKeys(edit, box(FancierBox::East),
                           [this] { return boxTextAccepted(FancierBox::Latitude); });
            break;
        case FancierBox::East:
            installBoxKeys(edit, nullptr,
                           [this] { return longitudeEnter(FancierBox::East, FancierBox::West); });
            break;
        case FancierBox::West:
            installBoxKeys(edit, nullptr,
                           [this] { return longitudeEnter(FancierBox::West, FancierBox::East); });
            break;
        case FancierBox::Licence:
            installBoxKeys(edit, m_saveButton,
                           [this] { return boxTextAccepted(FancierBox::Licence); });
            break;
        default:
            installBoxKeys(edit, box(boxSpecs[i + 1].box), [this, b] { return boxTextAccepted(b); });
            break;
        }
    }
}

// False when the record could not be read: the message was shown and the boxes stay empty.
bool adresse::loadFancier() {
    try {
        const Session& s = session();
        // A season file cut in the middle of a record is named before a new fancier's
        // record is written over its cut end.
        DamageNotice damage(dialogs());
        checkWholeRecords(RecordFileOf<FancierRecord>(s.FancierFilePath));
        damage.tell();
        m_edited = openFancier(s.CurrentFancierNo, s.UrgentMail);
        damage.tell(); // the coordinates it shows
    } catch (const Error& e) {
        m_loadFailed = true;
        dialogs().inform(e.message(), windowTitle(), MsgIcon::Critical);
        return false;
    }
    return true;
}

void adresse::showLoadedFancier() {
    m_nameHeading->setText(QStringLiteral("de ") + m_edited.nameAtLoad);
    m_clubName->setText(m_edited.clubName);
    m_clubNumber->setText(QString::number(m_edited.clubNo));
    for (int i = 0; i < FancierBoxCount; ++i)
        m_boxes[i]->setText(m_edited.form.text[i]);
    box(FancierBox::Name)->setFocus();
    box(FancierBox::Name)->selectAll();
}

FancierForm adresse::currentForm() const {
    FancierForm f;
    for (int i = 0; i < FancierBoxCount; ++i)
        f.text[i] = m_boxes[i]->text();
    return f;
}

bool adresse::isModified() const { return !m_loadFailed && !(currentForm() == m_edited.form); }

void adresse::moveTo(FancierBox b) {
    box(b)->setFocus();
    box(b)->selectAll();
}

// Enter leaves a box only with a text the save would store, as in the entry sheet.
bool adresse::boxTextAccepted(FancierBox b) {
    const QString refusal = fancierBoxRefusal(b, box(b)->text());
    if (refusal.isEmpty())
        return true;
    dialogs().inform(refusal, windowTitle(), MsgIcon::Exclamation);
    return false;
}

// A loft keeps one longitude: a value typed in one box empties the other and the focus
// goes to the licence; with none, Enter goes to the other longitude box.
bool adresse::longitudeEnter(FancierBox self, FancierBox other) {
    // A value the save would refuse keeps the focus before it empties the other box.
    if (!boxTextAccepted(self))
        return false;
    if (parseTyped(box(self)->text()).value == 0) {
        moveTo(other);
    } else {
        box(other)->clear();
        moveTo(FancierBox::Licence);
    }
    return true;
}

QString adresse::savingQuestion() const {
    return QStringLiteral("Les données de %1 ont été modifiées. Les enregistrer ?")
        .arg(m_edited.nameAtLoad.isEmpty() ? QStringLiteral("ce nouvel amateur")
                                           : m_edited.nameAtLoad);
}

bool adresse::offerToSave() {
    if (!isModified())
        return true;
    const bool yes = dialogs().askYesNo(savingQuestion(), windowTitle(), MsgAnswer::Yes);
    return !yes || save();
}

bool adresse::settlePendingWork() {
    return !isModified() ||
           dialogs().askToSave(savingQuestion(), windowTitle(), [this] { return save(); });
}

namespace {

QStringList formTexts(const FancierForm& form) {
    return QStringList(std::begin(form.text), std::end(form.text));
}

} // namespace

void adresse::fancierChanged(int recordNo, FancierChange change) {
    if (m_loadFailed || recordNo != m_edited.recordNo)
        return;
    if (change == FancierChange::Deleted) {
        if (isModified()) {
            raise();
            activateWindow();
            dialogs().inform(deletedElsewhereNotice(m_edited.nameAtLoad), windowTitle(),
                             MsgIcon::Exclamation);
        }
        windows().unload(this);
        return;
    }
    EditedFancier stored;
    try {
        DamageNotice damage(dialogs());
        stored = openFancier(recordNo, m_edited.clubNo);
    } catch (const Error& e) {
        dialogs().inform(e.message(), windowTitle(), MsgIcon::Critical);
        return;
    }
    const FollowedBoxes followed = followStoredBoxes(
        formTexts(m_edited.form), formTexts(currentForm()), formTexts(stored.form));
    bool keepTyping = true;
    if (!followed.conflicts.isEmpty()) {
        raise();
        activateWindow();
        keepTyping = dialogs().askYesNo(keepTypingQuestion(stored.nameAtLoad, followed.conflicts),
                                        windowTitle(), MsgAnswer::Yes);
    }
    const QStringList texts = followed.settled(keepTyping);
    for (int i = 0; i < FancierBoxCount; ++i)
        if (m_boxes[i]->text() != texts[i])
            m_boxes[i]->setText(texts[i]);
    // From now on the boxes are compared with, and the save checks, what is stored now.
    m_edited.form = stored.form;
    m_edited.nameAtLoad = stored.nameAtLoad;
    m_edited.clubNo = stored.clubNo;
    m_edited.clubName = stored.clubName;
    m_clubName->setText(m_edited.clubName);
    m_clubNumber->setText(QString::number(m_edited.clubNo));
    if (box(FancierBox::Name)->text() == stored.nameAtLoad)
        m_nameHeading->setText(QStringLiteral("de ") + stored.nameAtLoad);
}

bool adresse::save() {
    if (m_loadFailed)
        return false;
    const FancierSave out = saveFancier(m_edited, currentForm(), dialogs());
    switch (out.outcome) {
    case FancierSave::Refused:
        moveTo(out.focus);
        return false;
    case FancierSave::Failed:
        return false;
    case FancierSave::Saved:
    case FancierSave::Deleted:
        // The fanciers list, the recap list and an entry sheet open on him follow.
        tellFancierChanged(m_edited.recordNo,
                           out.outcome == FancierSave::Saved ? FancierChange::Saved
                                                             : FancierChange::Deleted,
                           this);
        break;
    }
    // Saved: the boxes now hold what the files hold.
    m_edited.form = currentForm();
    return true;
}

void adresse::Commande1_Click() {
    if (save())
        close();
}

void adresse::Commande3_Click() { close(); }

void adresse::hideEvent(QHideEvent* event) {
    // Unloading hides the editor before deleting it later: from now on the record claimed
    // for a new fancier may be claimed again.
    if (!event->spontaneous())
        m_edited.claim.release();
    QWidget::hideEvent(event);
}

void adresse::closeEvent(QCloseEvent* event) {
    // "QUITTER" and the close box: changed boxes are asked about first (Oui saves as
    // "ENREGISTRER" does, Non drops them, Annuler or a refused save keeps the editor open).
    // A year change has asked already, before it closes the season's windows. The window is
    // unloaded once its own handlers have returned.
    if (!seasonChanging() && !settlePendingWork()) {
        event->ignore();
        return;
    }
    event->accept();
    QPointer<adresse> self(this);
    QTimer::singleShot(0, [self] {
        if (self)
            windows().unload(self.data());
    });
}

} // namespace vt
