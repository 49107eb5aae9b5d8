#pragma once
// The club form: the club's name, code, group number and the sender address of the
// envelopes. "Quitter" saves when asked and returns to the main window.
#include "platform/window_registry.h"

#include <QList>
#include <QMainWindow>

#include <optional>

namespace vt {
struct ClubTexts;
}

class QAction;
class QLabel;
class QLineEdit;

class societe : public QMainWindow, public vt::StateWindow {
    Q_OBJECT
public:
    societe();

    // "Quitter": false when the form stays open (a missing code, a refused value, a
    // failed save, or an empty name whose end of the program was cancelled).
    bool leave();
    bool modified() const { return m_modified; }

    // The typed club is settled before the program ends or the season changes (Oui saves
    // it as "Quitter" would, Non drops it; either way the form closes). A form whose name
    // is empty holds nothing that can be stored.
    bool hasPendingWork(vt::StateChange change) const override;
    bool settlePendingWork() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBoxes();
    void buildMenu();
    // Enter and Tab go round the boxes; the boxes in their order.
    QList<QLineEdit*> linkEnterRing();
    void loadClub();
    QLineEdit* box(const char* name, const QString& toolTip = QString());
    QLabel* warning(const char* name, const QString& text);
    QLabel* caption(const char* name, const QString& text);
    bool groupNumberAccepted();
    // The boxes as a club record's texts once the code, the group number and the
    // characters pass; otherwise the refusal is shown and the box concerned has the focus.
    std::optional<vt::ClubTexts> acceptedTexts();
    // Writes the club; false (said) when the save failed.
    bool store(const vt::ClubTexts& texts);
    // Back to the main window: caption and season refreshed, the form unloaded.
    void finishLeaving();

    QLineEdit *m_clubName, *m_clubCode, *m_groupNumber, *m_correspondent, *m_address,
        *m_addressComplement, *m_postCode, *m_town;
    QAction *m_quit = nullptr, *m_help = nullptr;
    bool m_modified = false;
    bool m_leaving = false;
};
