#pragma once
// The address editor "ADRESSE": one fancier's identity and loft coordinates, written into
// both fanciers files at the record number it was opened on.
#include "fancier_editor.h"
#include "platform/window_registry.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

class adresse : public QWidget, public StateWindow {
    Q_OBJECT
public:
    // Opens the fancier of Session::CurrentFancierNo, or a new fancier below 1, whose
    // club is then Session::UrgentMail (the club chosen in the fanciers list).
    adresse();

    int recordNo() const { return m_edited.recordNo; }
    // True when the record could not be opened (the message was shown).
    bool loadFailed() const { return m_loadFailed; }
    // Any box changed since the load.
    bool isModified() const;
    // Before the editor is loaded with another fancier: asks whether to save changes.
    // False when the save was refused or failed (the editor then stays as it is).
    bool offerToSave();

    // "ENREGISTRER": true when the fancier was written (or deleted) and the other windows
    // told.
    bool save();

    // A year change closes the editor and the program's end loses it: changed boxes are
    // asked about first (Oui saves as "ENREGISTRER" does, Annuler stops the change), as
    // they are before "QUITTER" or the close box leaves them. A change of the chosen races
    // leaves the editor as it is.
    bool hasPendingWork(StateChange change) const override {
        return change != StateChange::Races && isModified();
    }
    bool settlePendingWork() override;
    // The fancier open here saved in an entry sheet: the boxes not changed here take what
    // is stored, a box changed on both sides is asked about. Deleted there: the editor
    // closes (saying so when it held changes).
    void fancierChanged(int recordNo, FancierChange change) override;

    QLineEdit* box(FancierBox b) const { return m_boxes[static_cast<int>(b)]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void installEnterKeys();
    bool loadFancier();
    void showLoadedFancier();
    FancierForm currentForm() const;
    QString savingQuestion() const;
    void moveTo(FancierBox b);
    bool boxTextAccepted(FancierBox b);
    bool longitudeEnter(FancierBox self, FancierBox other);
    void Commande1_Click();
    void Commande3_Click();

    EditedFancier m_edited;
    bool m_loadFailed = false;
    QLineEdit* m_boxes[FancierBoxCount] = {};
    QLabel* m_clubName = nullptr;
    QLabel* m_clubNumber = nullptr;
    QLabel* m_prompt = nullptr;      // " VEUILLEZ ENTRER TOUTES LES DONNEES "
    QLabel* m_nameHeading = nullptr; // "de " and the fancier's name
    QPushButton* m_saveButton = nullptr; // "ENREGISTRER"
    QPushButton* m_quitButton = nullptr; // "QUITTER"
};

} // namespace vt
