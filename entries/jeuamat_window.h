#pragma once
// jeuamat: the entry sheet of one fancier for the current basketing: his identity, club and
// loft, and on one tab per chosen race the pigeons he enters and what he stakes.
#include "common/fancier_slots.h"
#include "entries/entry_save.h"
#include "entries/race_grids.h"
#include "fanciers/geodesy.h"
#include "platform/window_registry.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QVBoxLayout;

namespace vt {

class RaceGridView;

// The main window's "Quitter" is enabled again when the sheet is left: the main window sets
// this; unset, nothing is done.
struct EntrySheetLinks {
    std::function<void()> enableMainQuit;
};
EntrySheetLinks& entrySheetLinks();

class jeuamat : public QMainWindow, public StateWindow {
    Q_OBJECT
public:
    // The load: opens the fancier of Session::CurrentFancierNo (below 1: a new fancier,
    // who claims a record), builds the race grids and opens the first race.
    jeuamat();

    int recordNo() const { return m_recordNo; }
    int clubNo() const { return m_clubNo; }
    const RaceGrids& grids() const { return m_grids; }
    int currentTab() const { return m_grids.currentTab(); }
    QTableWidget* grid(int tab) const;

    // Command1 / enreg: the save; true when saved (the sheet then closes).
    bool save();
    // quitte, and the close box: typed work is asked about first (Oui saves, Non drops it,
    // Annuler keeps the sheet open); then the main window's "Quitter" is enabled again and
    // the sheet closed.
    void quit();
    // The same without the question: the work was settled already, or the sheet must go.
    void leave();
    // Strip_Click and Label9_Click: open a race tab (a tab above the last opens the last).
    void selectRace(int tab);

    // Before the sheet is replaced or its races change under it: with typed work, asks
    // whether to save it (Oui saves, Non drops it, Annuler keeps the sheet as it is).
    // False when the sheet stays: the user cancelled, or the save was refused.
    bool askToSaveTypedWork();

    // A race set up copies a sheet into its own files; the sheet's counts are asked about
    // only when the race is a chosen one (a change of the chosen races).
    bool hasPendingWork(StateChange change) const override {
        return change != StateChange::RaceSetup && m_typed;
    }
    bool settlePendingWork() override { return askToSaveTypedWork(); }
    // The races or the season changed: the sheet closes, so that it never shows nor saves
    // the grids of a race state that is no longer the stored one.
    void stateChanged(StateChange change) override;
    // The fancier open here saved in the address editor: the boxes not typed in take what
    // is stored, a box typed here and saved otherwise there is asked about, so that the
    // sheet's save never writes the old identity back unasked. Deleted there: the sheet
    // closes (saying so when it held typed work).
    void fancierChanged(int recordNo, FancierChange change) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class RaceGridView;
    void buildControls();
    void buildIdentityBoxes(QWidget* central);
    void buildClubControls(QWidget* central);
    QGridLayout* identityForm();
    void buildRaceTabs(QWidget* central, QVBoxLayout* top);
    void buildMenu();
    void connectControls();
    void installBoxRules();
    void buildRaceGrids();
    void fitGridsToRows();
    void showRaceGrid(int tab);
    void refreshGrid(int tab);
    void applyOutcome(const GridKeyOutcome& outcome);
    void gridKey(GridKey key, QChar digit = {});
    void gridMoved(int row);
    void showLoftDistance();
    void clubPicked(int clubNo);
    bool boxAccepted(QLineEdit* box, FancierBox which);
    void longitudeEnter(QLineEdit* box, QLineEdit* other, FancierBox which);
    void enterGridFromBoxes();
    void focusBox(QLineEdit* box);
    void focusEntryBox(EntryBox box);
    EntryBoxes boxes() const;

    RaceGrids m_grids;
    int m_recordNo = 0;
    FancierClaim m_claim; // held from the load until the sheet is left
    QString m_nameAtOpen; // the name the record held at the load, trimmed
    QStringList m_boxesAtLoad; // the boxes as the stored fancier filled them
    int m_clubNo = 1;
    std::optional<PackedPoint> m_site;
    QList<std::optional<PackedPoint>> m_sites; // of each race, by tab
    bool m_syncing = false;
    bool m_closing = false;
    bool m_typed = false;

    QLineEdit *Text1, *Texte1, *Texte2, *Texte3, *Texte4, *Texte5, *Texte6, *Text4, *Text5,
        *Text6;
    QLabel *Label1, *Etiquette10, *Etiquette2, *Etiquette3, *Etiquette4, *Etiquette7,
        *Etiquette8, *Etiquette5, *Label6, *Label7;
    QLabel *Label3, *Label4, *Label8, *Label10;
    QListWidget* List1;
    QTabBar* Strip;
    QStackedWidget* m_stack;
    QList<QLabel*> Label9;        // 11 labels, race k at index k - 1
    QList<RaceGridView*> ggrid1;  // one per chosen race
    QPushButton* Command1;
    QAction *enreg, *quitte, *aide;
};

} // namespace vt
