// KOVA's windows driven by command files through the program's own road: the
// demo as the program makes it, the KOVA module the program installs, the
// menu code KOVA01 through the dispatcher, and the dialogs a command file
// opens stepping its next lines (ShowModalScripted).
#include "app/kova/KovaFunctions.h"
#include "app/kova/KovaServices.h"
#include "app/kxr/TKxr.h"
#include "app/menu/TFomenuUv01.h"
#include "app/menu/TOfferedEntries.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tests/tools/kova/mainwindow/KovaDemoMaker.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"
#include "tools/kova/module/KovaModule.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using kovatest::Scalar;

namespace {

class KovaCommandFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        root_ = installation_.RootDir() + QStringLiteral("Demo/");
        ASSERT_TRUE(MakeKovaDemo(root_));
        PrgIni().ProgramDir = root_ + QStringLiteral("Program/");
        PrgIni().DataDir = root_ + QStringLiteral("DEMO/");
        PrgIni().YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
        // The demo user, as the demo's login gives.
        PrgIni().UserNumber = 1;
        kova::data::TKovaDM& dm = kova::common::KovaCom().DM();
        dm.Connect(false);
        dm.SetInstallationRoot(root_);
        RegisterKovaFunctions();
        kova::module::InstallKovaModule();
        offered_.Add(1, 0, QStringLiteral("KOVA01"));
        dispatcher_.OfferedEntries = &offered_;
        kxr_.Services.LoggedIn = [] { return true; };
        kxr_.Services.FunctionOffered = [](const QString&) { return true; };
        kxr_.Services.OpenFunction = [this](const QString& code) {
            return dispatcher_.RunFunction(code, QString(), QString());
        };
        kxr_.Services.MainWindow = [this] { return &owner_; };
        SetScriptStepper(&kxr_);
    }
    void TearDown() override
    {
        SetScriptStepper(nullptr);
        // KOVA01 takes the windows it owns along; the module's working
        // window stays, as in the program.
        delete Main();
        kova::common::KovaCom().DM().Connect(false);
        kova::RegisterKovaCom(nullptr);
    }

    // Runs the lines as one command file; the interpreter's error, if any.
    std::string Run(const QStringList& lines)
    {
        const QString file = installation_.WriteFile(PrgIni().ProgramDir + QStringLiteral("kova.kxr"),
                                                     ToCp1250(lines.join(QStringLiteral("\r\n"))));
        try {
            kxr_.Run(file, QString(), nullptr, false);
        } catch (const Exception& error) {
            return error.Message().toStdString();
        }
        return {};
    }

    kova::mainwindow::TfrmKovaMain* Main()
    {
        return qobject_cast<kova::mainwindow::TfrmKovaMain*>(dispatcher_.Instance(QStringLiteral("TfrmKovaMain")).data());
    }
    static QWidget* Window(const QString& name)
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == name && window->isVisible())
                return window;
        return nullptr;
    }
    kova::data::TKovaDM& DM() { return kova::common::KovaCom().DM(); }
    std::string Boxes() const
    {
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }

    bool application_ = (TestApplication(), true);
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString root_;
    QWidget owner_;
    TFomenuUv01 dispatcher_{&owner_};
    TOfferedEntries offered_;
    TKxr kxr_;
};

} // namespace

// KOVA01, a view chosen in the tree, then "Azonosító szerinti keresés..."
// with an ID typed: the event's view opens.
TEST_F(KovaCommandFileTest, OpensKOVA01SelectsAViewAndGoesToAnID)
{
    EXPECT_EQ(Run({"formcreate KOVA01", "frmKovaMain.TreeView.select 'Általános'", "frmKovaMain.aGoID.click",
                   "frmGoID.cbID.text '1'", "frmGoID.btnOk.click"}),
              "");
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->windowTitle(), QStringLiteral("KOVA - Általános"));
    QWidget* view = Window(QStringLiteral("frmReport"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Esemény - Új lista a havi forgalomról (#1)"));
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}

// The event view: its header mode, the editor on its files' page, the area's
// files and subscriptions, the move dialog left by "Mégsem", then its way out.
TEST_F(KovaCommandFileTest, DrivesTheEventViewAndItsWindows)
{
    const int area = Scalar(DM(), QStringLiteral("SELECT AreaID FROM kova.REPORTS WHERE ID = 1"));
    EXPECT_EQ(Run({"formcreate KOVA01", "frmKovaMain.aGoID.click", "frmGoID.cbID.text '1'", "frmGoID.btnOk.click",
                   "frmReport.aCompressed.click", "frmReport.aFiles.click", "frmNewReport.aExit.click",
                   "frmReport.aAreaFiles.click", "frmObjFiles.close", "frmReport.aAreaNotifies.click",
                   "frmNotifies.close", "frmReport.aMoveReport.click",
                   "frmKovaMove.btnCancel.click", "frmReport.aExit.click"}),
              "");
    EXPECT_EQ(Window(QStringLiteral("frmReport")), nullptr);
    // The closed view goes with the next turn of the event loop, its header mode kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger(QStringLiteral("Compressed")), 1);
    EXPECT_EQ(Scalar(DM(), QStringLiteral("SELECT AreaID FROM kova.REPORTS WHERE ID = 1")), area);
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}

// "Feladatlistám..." of KOVA01: the event list by its views, a marker's
// filter button, its column dialog reset and taken, a refresh, its way out;
// what it keeps stays for its next opening.
TEST_F(KovaCommandFileTest, DrivesTheEventListItsFilterButtonsAndItsColumns)
{
    EXPECT_EQ(Run({"formcreate KOVA01", "frmKovaMain.aShowMyReports.click", "frmReportList.aViewMyReports.click",
                   "frmReportList.btnBlue.click", "frmReportList.aColumns.click", "frmColsCustom.btnDefault.click",
                   "frmColsCustom.btnOk.click", "frmReportList.aRefresh.click", "frmReportList.aExit.click"}),
              "");
    EXPECT_EQ(Window(QStringLiteral("frmReportList")), nullptr);
    // Its state is written when it goes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmReportList"))
            delete window;
    // The blue marker (2) filtered, in view 13 of the personal mode.
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger(QStringLiteral("ShowFilterFlagsList")), 1 << 2);
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger(QStringLiteral("ReportListView1")), 13);
    EXPECT_EQ(Boxes(), "Biztos, hogy vissza kívánja állítani az alapértelmezett nézetet?");
}

// "Üzeneteim..." of the event list: the message list by its views, a
// comment on a message of the demo user's by F2, its columns, its way out.
TEST_F(KovaCommandFileTest, DrivesTheMessageListAndAMessagesAction)
{
    const QString versions = QStringLiteral("SELECT COUNT(*) FROM kova.MSGTRACK t JOIN kova.MESSAGE m ON m.ID = t.ID "
                                            "WHERE m.Status = 0 AND t.Subject = 'Oktatási anyag előkészítése'");
    const int before = Scalar(DM(), versions);
    EXPECT_EQ(Run({"formcreate KOVA01", "frmKovaMain.aShowMyReports.click", "frmReportList.aMyMessages.click",
                   "frmMsgList.miView0.click", "frmMsgList.miView1.click",
                   "frmMsgList.vtMessages.select 'Oktatási anyag előkészítése'", "frmMsgList.aEdit.click",
                   "frmMsgAction.reText.text 'A vázlat kész.'", "frmMsgAction.btnOk.click",
                   "frmMsgList.miDefaultColumns.click", "frmMsgList.aExit.click", "frmReportList.aExit.click"}),
              "");
    EXPECT_EQ(Scalar(DM(), versions), before + 1);
    EXPECT_EQ(Window(QStringLiteral("frmMsgList")), nullptr);
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}

// The editor of an event from its view: "Értesítések kezelése...", a new
// reminder, the event's own subscriptions, then its way out; the
// templates' window of KOVA01 and its way out.
TEST_F(KovaCommandFileTest, DrivesTheEventEditorItsNotificationsReminderAndTheTemplates)
{
    const QString reminders = QStringLiteral("SELECT COUNT(*) FROM kova.REMINDER WHERE RpID = 1");
    const int before = Scalar(DM(), reminders);
    EXPECT_EQ(Run({"formcreate KOVA01", "frmKovaMain.aGoID.click", "frmGoID.cbID.text '1'", "frmGoID.btnOk.click",
                   "frmReport.aModify.click", "frmNewReport.aManageNotifies.click", "frmNotify.rbView1.checked 1",
                   "frmNotify.close", "frmNewReport.aNewReminder.click", "frmReminder.edSubject.text 'Visszahívás'",
                   "frmReminder.edTime.text '00:30'",
                   "frmReminder.btnOk.click", "frmNewReport.aReportNotifies.click", "frmNotifies.close",
                   "frmNewReport.aExit.click", "frmReport.aExit.click", "frmKovaMain.mTemplates.click",
                   "frmReportTemp.btnPardon.click"}),
              "");
    EXPECT_EQ(Scalar(DM(), reminders), before + 1);
    EXPECT_EQ(Window(QStringLiteral("frmNewReport")), nullptr);
    EXPECT_EQ(Window(QStringLiteral("frmReportTemp")), nullptr);
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}
