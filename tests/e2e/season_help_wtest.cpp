// The help's first steps of a season ("Généralités") name the main window's menu items as
// the program shows them, in the order a season is set up.
#include "shell/depart_window.h"

#include "platform/help.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_registry.h"
#include "tests/support/club_fixture.h"
#include "tests/support/pending_events.h"

#include <QAction>
#include <QTextDocument>
#include <QtTest>

using namespace vt;

class SeasonHelpTest : public QObject {
    Q_OBJECT
private slots:
    void theFirstStepsNameTheMenuItemsInTheSeasonsOrder() {
        testing::ClubFixture club;
        club.writeSmallClub();
        club.configureSession();
        ScriptedDialogsScope asked;
        depart& main = windows().show<depart>();
        QTextDocument page;
        page.setHtml(helpPage(8));
        const QString text = page.toPlainText();
        // Club, release sites, the club's sites, calendar, stake sheets, fanciers, race
        // choice, entry sheets, recaps.
        qsizetype from = 0;
        for (const char* name : {"soc", "dot", "glocal", "cal", "enj", "noms", "chconc", "rec",
                                 "edrecaps"}) {
            auto* item = main.findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(item, name);
            const QString caption = QString(item->text()).remove(u'&');
            const qsizetype at = text.indexOf(caption, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" not named after the step before")
                                             .arg(caption)));
            from = at + caption.size();
        }
        windows().unloadAll();
        testing::processPending();
    }
};

QTEST_MAIN(SeasonHelpTest)
#include "season_help_wtest.moc"
