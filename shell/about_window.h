#pragma once
// The About box: title, version, description and designer, the warning that names the
// club responsible for the program's use, and the system-information button.
#include <QWidget>

class QLabel;
class QPushButton;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    frmAbout();

    // "Infos système...": starts the system-information program, or says it cannot.
    void StartSysInfo();

private:
    QLabel *m_logo, *m_title, *m_version, *m_description, *m_disclaimer;
    QPushButton *m_okButton, *m_systemInfoButton;
};

namespace vt {
// "Avertissement : ce logiciel ne peut être utilisé que sous la responsabilité de " and
// the club caption.
QString aboutDisclaimer(const QString& clubCaption);
} // namespace vt
