// The event editor through the services' openers: what a save writes, the
// checks that stop it, a save failing at its last write, EnsureSaved, the
// closing question and the quick close.
#include "tests/tools/kova/editor/EditorFixture.h"

#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/editor/TfrmNewReport.h"
#include "tools/kova/pickers/TfrmNewLink.h"
#include "tests/kit/WhenModal.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTreeWidget>
#include <QTest>
#include <QTextEdit>

#include <limits>

using kova::data::EKovaException;
using kova::editor::TfrmNewReport;

namespace {

QString SaveError(TfrmNewReport* editor)
{
    try {
        editor->Save();
    } catch (const EKovaException& error) {
        return error.Message();
    }
    return QString();
}

} // namespace

class TfrmNewReportTest : public KovaEditorTest {
protected:
    int Count(const QString& sql, const std::vector<int>& values) { return Int(sql, values); }
};

TEST_F(TfrmNewReportTest, ANewEventIsStoredWithItsVersionFlagReadMarkFieldsAndSubscriptions)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    EXPECT_EQ(editor->windowTitle(), "Új esemény");
    FillNew(editor, QStringLiteral("Kazán"), 2);
    editor->findChild<QTextEdit*>(QStringLiteral("Rich"))->setPlainText(QStringLiteral("Reggel óta áll"));
    editor->findChild<QLineEdit*>(QStringLiteral("edWorkTime"))->setText(QStringLiteral("01:15"));
    ASSERT_TRUE(editor->SaveEnabled());

    const int report = editor->Save();

    EXPECT_FALSE(editor->IsNewMode());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->windowTitle(), "Kazán");
    kova::data::KovaQueryPtr row = com_->DM().GetQuery(
        "SELECT PrID, AreaID, VerID, OwnerID, RepTypID, FormID, FmVer, Status, MsgID, AssignID, TaskID, DocID, Subject "
        "FROM kova.REPORTS WHERE ID = ?");
    row->BindInt(1, report);
    row->Open();
    ASSERT_FALSE(row->Eof());
    const std::vector<int> expected{project_, workshop_, 1, 1, type_, form_, 0, 0, -1, 2, -1, -1};
    for (int column = 0; column < int(expected.size()); ++column)
        EXPECT_EQ(row->Int(column), expected[column]) << "column " << column;
    EXPECT_EQ(row->Text(12), "Kazán");
    row->Close();

    const TVersionRow version = Version(report, 1);
    EXPECT_EQ(version.ActType, 1);
    EXPECT_EQ(version.Minute, 75);
    EXPECT_EQ(version.AssignID, 2);
    EXPECT_TRUE(version.Notes.contains(QStringLiteral("Reggel")));
    // The empty due date is the empty date, never a day.
    kova::data::KovaQueryPtr due = com_->DM().GetQuery("SELECT DueDate FROM kova.RPTRACK WHERE RpID = ?");
    due->BindInt(1, report);
    due->Open();
    EXPECT_TRUE(kova::data::IsNoListDate(due->DateTime(0)));
    due->Close();

    EXPECT_EQ(Count("SELECT FlagType FROM kova.FLAGS WHERE RpID = ? AND UserID = 1", {report}), -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.SHREPORT WHERE RpID = ? AND VerID = 1 AND UserID = 1", {report}), 1);
    // One value row per field but the label, each in its column.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {report}), 7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {report, fields_[7]}), 0);
    EXPECT_EQ(Count("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {report, fields_[2]}), 12);
    EXPECT_EQ(Count("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {report, fields_[6]}), 1);
    kova::data::KovaQueryPtr values =
        com_->DM().GetQuery("SELECT ValStr, ValFloat, ValBlob FROM kova.RPFIELDS WHERE RpID = ? AND FieldID IN (?, ?, ?) "
                            "ORDER BY FieldID");
    values->BindInt(1, report);
    values->BindInt(2, fields_[0]);
    values->BindInt(3, fields_[1]);
    values->BindInt(4, fields_[3]);
    values->Open();
    EXPECT_EQ(values->Text(0), "Nem indul");
    values->Next();
    EXPECT_EQ(kova::data::TextOfBlob(values->Blob(2)), "Első sor\nMásodik sor");
    values->Next();
    EXPECT_DOUBLE_EQ(values->Double(1), 2.5);
    values->Close();

    // The responsible hears of everything, and so does the owner.
    const int every = std::numeric_limits<int>::max();
    EXPECT_EQ(Count("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 2", {report}), every);
    EXPECT_EQ(Count("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 1", {report}), every);
    // The subscriptions show once stored.
    EXPECT_EQ(editor->findChild<QTreeWidget*>(QStringLiteral("lvNotify"))->topLevelItemCount(), 2);
}

TEST_F(TfrmNewReportTest, LaterSavesAreModificationsAndTheTaskAndDocumentGoInAtTheFirstSaveOnly)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Gép"), 2);
    editor->SetTaskID(5);
    editor->SetDocID(6);
    const int report = editor->Save();
    editor->SetTaskID(7);
    editor->SetDocID(8);
    struct Case {
        const char* what;
        int assign;
        int kind;
    } cases[] = {{"the same responsible", 2, 8}, {"another responsible", 3, 9}, {"the new one kept", 3, 8}};
    int expectedVersion = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseAssign(editor, c.assign);
        editor->Save();
        ++expectedVersion;
        EXPECT_EQ(Count("SELECT VerID FROM kova.REPORTS WHERE ID = ?", {report}), expectedVersion);
        EXPECT_EQ(Version(report, expectedVersion).ActType, c.kind);
        EXPECT_EQ(Count("SELECT AssignID FROM kova.REPORTS WHERE ID = ?", {report}), c.assign);
    }
    EXPECT_EQ(Count("SELECT TaskID FROM kova.REPORTS WHERE ID = ?", {report}), 5);
    EXPECT_EQ(Count("SELECT DocID FROM kova.REPORTS WHERE ID = ?", {report}), 6);
    // The values were updated in place, not added.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {report}), 7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.FLAGS WHERE RpID = ?", {report}), 1);
}

// An event loaded into an editor that shows another of the same form keeps
// the controls: the fields it holds values of show them, the others their
// defaults, and its save adds their rows without touching the other event's.
TEST_F(TfrmNewReportTest, AnotherEventOfTheSameFormShowsItsOwnValuesAndItsMissingFieldsAtTheirDefaults)
{
    TfrmNewReport* first = OpenNew(project_, workshop_);
    FillNew(first, QStringLiteral("Gép"), 2);
    const int firstReport = first->Save();
    TfrmNewReport* second = OpenNew(project_, workshop_);
    FillNew(second, QStringLiteral("Kazán"), 2);
    SetField(second, fields_[0], QStringLiteral("Zörög"));
    const int secondReport = second->Save();
    Exec("DELETE FROM kova.RPFIELDS WHERE RpID = ? AND FieldID IN (?, ?)", {secondReport, fields_[2], fields_[6]});

    first->LoadReport(secondReport);

    EXPECT_EQ(FieldText(first, fields_[0]), "Zörög");
    EXPECT_EQ(FieldText(first, fields_[2]), "") << "the default, not the first event's 12";
    EXPECT_EQ(FieldText(first, fields_[6]), "Kicsi") << "the list's first item, not the first event's";
    EXPECT_EQ(FieldText(first, fields_[5]), "08:30");
    SetField(first, fields_[2], QStringLiteral("7"));
    first->Save();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {secondReport}), 7);
    EXPECT_EQ(Count("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {secondReport, fields_[2]}), 7);
    EXPECT_EQ(Count("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {firstReport, fields_[2]}), 12);
    EXPECT_EQ(Count("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {firstReport, fields_[6]}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {firstReport}), 7);
}

TEST_F(TfrmNewReportTest, AnEventFromAMessageClosesTheMessage)
{
    kova::data::TKovaMessages messages(com_->DM(), com_->Caches());
    const int message = messages.InsertMessage(-1, project_, 1);
    kova::common::TKovaNewReport values;
    values.ProjectID = project_;
    values.AreaID = workshop_;
    values.SourceMessageID = message;
    TfrmNewReport* editor = NewestEditor([&] { com_->Windows.ShowNewReportEditor(values); });
    FillNew(editor, QStringLiteral("Üzenetből"), 1);
    const int report = editor->Save();
    EXPECT_EQ(Count("SELECT Status FROM kova.MESSAGE WHERE ID = ?", {message}), kova::data::MessageClosed);
    EXPECT_EQ(Count("SELECT MsgID FROM kova.REPORTS WHERE ID = ?", {report}), message);
}

TEST_F(TfrmNewReportTest, TheChecksBeforeTheSaveStopItWithTheirTexts)
{
    struct Case {
        const char* what;
        std::function<void(TfrmNewReport*)> spoil;
        const char* text;
    } cases[] = {
        {"a required text empty", [&](TfrmNewReport* e) { SetField(e, fields_[0], QString()); },
         "Az űrlap kötelezően kitöltendő mezőt tartalmaz (Leírás).\rA mentéshez adjon értéket a mezőnek"},
        {"a required time of 00:00", [&](TfrmNewReport* e) { SetField(e, fields_[5], QStringLiteral("00:00")); },
         "Az űrlap kötelezően kitöltendő mezőt tartalmaz (Időpont).\rA mentéshez adjon értéket a mezőnek"},
        {"an inactive project",
         [&](TfrmNewReport*) { Exec("UPDATE kova.PROJECTS SET Status = 2 WHERE ID = ?", {project_}); },
         "A kiválasztott projekt nem aktív, nem vehető fel hozzá esemény"},
        {"an inactive area",
         [&](TfrmNewReport*) { Exec("UPDATE kova.AREAS SET Status = 2 WHERE ID = ?", {workshop_}); },
         "A kiválasztott terület nem aktív, nem vehető fel hozzá esemény"},
    };
    const int reportsBefore = Count("SELECT COUNT(*) FROM kova.REPORTS", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmNewReport* editor = OpenNew(project_, workshop_);
        FillNew(editor, QStringLiteral("Ellenőrzött"), 2);
        c.spoil(editor);
        EXPECT_EQ(SaveError(editor), QString::fromUtf8(c.text));
        EXPECT_TRUE(editor->IsNewMode());
        EXPECT_EQ(editor->ReportID(), -1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.REPORTS", {}), reportsBefore);
        Exec("UPDATE kova.PROJECTS SET Status = 0 WHERE ID = ?", {project_});
        Exec("UPDATE kova.AREAS SET Status = 0 WHERE ID = ?", {workshop_});
        delete editor;
    }
}

TEST_F(TfrmNewReportTest, ASaveFailingAtItsLastValueLeavesTheStoreAsItWasAndTheRetryStoresEveryField)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Félbemaradt"), 2);
    // The seventh value's ID taken beforehand: the save's last insert fails.
    const int lastId = Count("SELECT LastID FROM kova.KOVAIDS WHERE TableName = 'RPFIELDS'", {});
    Exec("INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt, ValStr, ValFloat) VALUES (?, 0, 0, 0, '', 0)",
         {lastId + 7});
    const QStringList before = StoreExport();

    EXPECT_THROW(editor->Save(), kova::data::EKovaDatabaseError);

    EXPECT_EQ(StoreExport(), before);
    EXPECT_FALSE(com_->DM().InTransaction());
    EXPECT_TRUE(editor->IsNewMode());
    EXPECT_EQ(editor->ReportID(), -1);

    Exec("DELETE FROM kova.RPFIELDS WHERE ID = ?", {lastId + 7});
    const int report = editor->Save();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {report}), 7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ?", {report}), 1);
    // The next save updates the rows it stored.
    SetField(editor, fields_[2], QStringLiteral("13"));
    editor->Save();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {report}), 7);
    EXPECT_EQ(Count("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {report, fields_[2]}), 13);
}

TEST_F(TfrmNewReportTest, EnsureSavedFromANewLinkStoresAnEmptyFirstVersionWithoutSubscriptions)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Hivatkozó"), 2);
    editor->findChild<QTextEdit*>(QStringLiteral("Rich"))->setPlainText(QStringLiteral("Majd a végén"));
    QString pickerCaption;
    WhenModal<kova::pickers::TfrmNewLink>([&](kova::pickers::TfrmNewLink* picker) {
        pickerCaption = picker->windowTitle();
        picker->reject();
    });
    boxes_.Answer(mrYes);
    Trigger(editor, "aNewLink");
    EXPECT_EQ(boxes_.Boxes().front().Text,
              "Ehhez a funkcióhoz először el kell menteni az eseményt.\r\rKívánja folytatni?");
    EXPECT_EQ(pickerCaption, "Hivatkozások - A-B");
    const int report = editor->ReportID();
    ASSERT_GE(report, 0);
    EXPECT_TRUE(Version(report, 1).Notes.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kova.RPNOTIFY WHERE RpID = ?", {report}), 0);

    Trigger(editor, "aSaveAndClose");
    const TVersionRow second = Version(report, 2);
    EXPECT_EQ(second.ActType, 8);
    EXPECT_TRUE(second.Notes.contains(QStringLiteral("Majd a")));
    QCoreApplication::processEvents();
}

TEST_F(TfrmNewReportTest, EnsureSavedWithoutTheNeededDataTellsWhatIsMissing)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    editor->SetSubject(QStringLiteral("Félkész"));
    Trigger(editor, "aNewReminder");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith("  - Tárgy \r  - Projekt/Terület\r  - Felelős\r  - Típus"));
    EXPECT_EQ(editor->ReportID(), -1);
}

TEST_F(TfrmNewReportTest, AFormFieldChangedAsksOnCloseTheSubjectAloneNot)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Zárandó"), 2);
    const int report = editor->Save();
    delete editor;

    struct Case {
        const char* what;
        std::function<void(TfrmNewReport*)> change;
        bool asked;
    } cases[] = {
        {"the subject", [](TfrmNewReport* e) { e->SetSubject(QStringLiteral("Más tárgy")); }, false},
        {"a form field",
         [&](TfrmNewReport* e) {
             auto* edit = qobject_cast<QLineEdit*>(kova::common::FindFormFieldControl(
                 e->findChild<QScrollArea*>(QStringLiteral("sbForm")), fields_[2]));
             QTest::keyClicks(edit, QStringLiteral("4"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmNewReport* loaded = OpenEdit(report);
        EXPECT_EQ(loaded->windowTitle(), "Zárandó");
        EXPECT_FALSE(loaded->IsModified());
        c.change(loaded);
        const size_t boxesBefore = boxes_.Boxes().size();
        boxes_.Answer(mrCancel);
        loaded->close();
        EXPECT_EQ(boxes_.Boxes().size(), boxesBefore + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_EQ(boxes_.LastBox().Text, "Menti a változásokat kilépés előtt?");
            EXPECT_TRUE(loaded->isVisible());
            delete loaded;
        }
        QCoreApplication::processEvents();
    }
}

TEST_F(TfrmNewReportTest, QuickCloseOnlyForTheOwnerAsResponsibleAndItClosesTheEvent)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Gyors"), 2);
    EXPECT_FALSE(editor->QuickCloseEnabled()) << "another responsible";
    ChooseAssign(editor, 1);
    EXPECT_TRUE(editor->QuickCloseEnabled());
    Trigger(editor, "aQuickClose");
    const int report = Count("SELECT MAX(ID) FROM kova.REPORTS", {});
    EXPECT_EQ(Count("SELECT Status FROM kova.REPORTS WHERE ID = ?", {report}), kova::data::ReportClosed);
    EXPECT_EQ(Version(report, 2).ActType, 6);

    // Loaded by its owner, but another one's responsibility.
    const int other = NewReport(QStringLiteral("Másé"), 2);
    TfrmNewReport* loaded = OpenEdit(other);
    EXPECT_FALSE(loaded->QuickCloseEnabled());
    QCoreApplication::processEvents();
}
