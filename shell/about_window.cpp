/*
 * Builds the About box as a plain widget that the window registry loads. The constructor lays out
 * the logo, title, version, description and designer in a grid, puts two sunken lines under them
 * and the club warning beside the buttons, and wires OK, Escape and "Infos système...". OK unloads
 * the window through the registry, so the next show builds it again and reads the session's club
 * caption afresh. The logo comes from the depart window only when that window is already loaded.
 */
#include "about_window.h"

#include "depart_window.h"
#include "program.h"

#include "common/session.h"
#include "platform/dialogs.h"
#include "platform/system_info.h"
#include "platform/window_keys.h"
#include "platform/window_registry.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vt;

namespace vt {
// The caption is appended as given, without trimming, so any spaces it carries show in the label.
QString aboutDisclaimer(const QString& clubCaption) {
    return QStringLiteral(
               "Avertissement : ce logiciel ne peut être utilisé que sous la responsabilité de ") +
           clubCaption;
}
} // namespace vt

namespace {
// Each line gets its own object name, because describeControls copies it into the accessible
// description.
QFrame* separatorLine(QWidget* parent, const char* name) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("À propos de ") + ProductName);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("Image1"));
    // isLoaded is checked first because window<depart>() would otherwise create the departure
    // window just to borrow its logo.
    m_logo->setPixmap(windows().isLoaded<depart>() ? windows().window<depart>().logo()
                                                   : vorelLogo());
    m_title = new QLabel(ApplicationTitle, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_version = new QLabel(versionText(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_description =
        new QLabel(ProgramComments + QStringLiteral("\n\n\n Concepteur : ") + DesignerName, this);
    m_description->setObjectName(QStringLiteral("lblDescription"));
    m_description->setWordWrap(true);
    // The caption is read once, here: a change to it shows only after the window is unloaded and
    // built again.
    m_disclaimer = new QLabel(aboutDisclaimer(session().ClubCaption), this);
    m_disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    m_disclaimer->setWordWrap(true);
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    m_systemInfoButton = new QPushButton(QStringLiteral("&Infos système..."), this);
    m_systemInfoButton->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_logo, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(m_version, 1, 1);
    grid->addWidget(m_description, 2, 1);
    // Both lines span the two grid columns, below the logo column and the text column.
    grid->addWidget(separatorLine(this, "Line1_0"), 3, 0, 1, 2);
    grid->addWidget(separatorLine(this, "Line1_1"), 4, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_disclaimer, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_systemInfoButton);
    bottom->addLayout(buttons);
    grid->addLayout(bottom, 5, 0, 1, 2);

    // unload hides and forgets the window at once and deletes it later, which is what lets this
    // handler unload its own window.
    connect(m_okButton, &QPushButton::clicked, this, [this] { windows().unload(this); });
    pressOnEscape(this, [this] { m_okButton->click(); });
    connect(m_systemInfoButton, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    resize(640, 340);
}

// The qualified name reaches the free function in namespace vt; unqualified, it would call this
// member again.
void frmAbout::StartSysInfo() { vt::StartSysInfo(dialogs()); }
