#pragma once
// Tarvio's editor of the general release-site file distgen, which Vorel shares: sites
// are added, changed and deleted in a working list kept in name order, printed, and
// written back whole when the editor quits.
#include "fanciers/site_list.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace vt::tarvio {

class basedist : public QMainWindow {
    Q_OBJECT
public:
    basedist();

    const SiteList& sites() const { return m_editor.sites(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void buildSiteBoxes(QWidget* central, QVBoxLayout* root);
    void buildButtons(QWidget* central, QVBoxLayout* root);
    void buildList(QWidget* central, QVBoxLayout* root);
    void installKeys();
    void Form_Load();
    bool Text6_Enter();
    bool Text1_Enter();
    bool longitudeEnter(QLineEdit* box, SiteBox kind, QLineEdit* other);
    void Command1_Click();
    // The boxes stored as "Mémoriser" stores them; false (said) when refused or declined.
    bool storeTypedSite();
    // Before the editor is left: a site typed in the boxes is asked about (Oui stores it,
    // Non drops it); false when the user cancels or the site is refused.
    bool settleTypedSite();
    void Command3_Click();
    void List1_DblClick();
    void edit_Click();
    void conf_Click();
    void aide_Click();
    void quitte_Click();
    // Puts a taken-out site back and rewrites distgen; false when the write failed.
    bool saveGeneralSites();
    void leave();
    void refreshList();
    TypedSite typedSite() const;
    QLineEdit* box(SiteBox kind) const;

    // The list is this editor's while it is open (Vorel's editor cannot open meanwhile).
    HeldLock m_siteListHold;
    QString m_holdRefusal;
    SiteListEditor m_editor;
    bool m_leaving = false;

    QLineEdit *m_nameBox, *m_latitudeBox, *m_eastBox, *m_westBox;
    QLabel* m_duplicateWarning;
    QPushButton *m_storeButton, *m_changeButton;
    QListWidget* m_siteList;
    QAction* m_quit;
};

} // namespace vt::tarvio
