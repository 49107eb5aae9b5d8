#pragma once
// Tarvio's start-up window: it records where distgen lies, puts the background window
// behind itself and opens the main window on a click.
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace vt::tarvio {

// The program's logo (the About box shows it too).
QPixmap tarvioLogo();

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    QPixmap logo() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const QFont& arial);
    void centreOnScreen();
    // The version, product, warning and company texts, and the window shown among them.
    void showTexts();
    void openMainWindow();
    QLabel* m_logo;
    QLabel* m_productLogo;
    QLabel* m_continueLabel;
    QLabel *m_product, *m_version, *m_warning, *m_company;
};

} // namespace vt::tarvio
