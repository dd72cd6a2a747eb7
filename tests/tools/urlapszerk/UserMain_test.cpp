// The user-form editor driven as its user drives it: its commands, dialogs,
// mouse and close, on a test company's FIELDEF.BDT.
#include "base/controls/HotKeys.h"
#include "base/core/TPrgIni.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "tests/base/userfields/UserFieldsKit.h"
#include "tests/kit/WhenModal.h"
#include "tools/urlapszerk/TMezoProp.h"
#include "tools/urlapszerk/TUserMain.h"
#include "tools/urlapszerk/UserFormDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

namespace {

using namespace urlapszerk;

std::vector<QByteArray> StoredRecords()
{
    TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
    std::vector<QByteArray> records;
    TFieldDef def{};
    uint8_t key[255] = {};
    file.DataLen = sizeof def;
    for (bool ok = file.btrv(12, &def, 0, key); ok; ok = file.btrv(6, &def, 0, key)) {
        records.emplace_back(reinterpret_cast<const char*>(&def), sizeof def);
        file.DataLen = sizeof def;
    }
    return records;
}

class UserMainTest : public UserFieldsTest {
public:
    void SetUp() override
    {
        UserFieldsTest::SetUp();
        main_ = std::make_unique<TUserMain>();
        InstallHotKeyHook();  // as the program's start does: F10 is the "Rendben" button's key
        main_->resize(700, 500);
        main_->show();
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    void TearDown() override
    {
        if (main_->Modified())
            boxes_.Answer(mrYes);
        main_.reset();
    }
    // "Betöltés..." on the test company with the chooser's entry.
    void LoadForm(int choice)
    {
        boxes_.AnswerFolder(installation_.CompanyDir());
        WhenModal<TUserFormOpen>([choice](TUserFormOpen* chooser) {
            chooser->lbForms->setCurrentRow(choice);
            chooser->accept();
        });
        main_->Action("actLoad")->trigger();
        // The chooser took the activation; focus moves only in the active window.
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    TSuperIO* Field(const char* code) const
    {
        return main_->UfEdit->GetField(main_->UfEdit->IndexOfFieldCode(code));
    }
    void Current(TSuperIO* field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(main_->UfEdit->CurrentField(), field);
    }
    TMessageBoxAnswerer& Boxes() { return boxes_; }
    std::unique_ptr<TUserMain> main_;
};

TEST(FieldTypes, EveryIndexGivesItsLetterAndBack)
{
    const char letters[] = "dsrfycuzkmbpe";
    for (int index = 0; index < FieldTypeCount; ++index) {
        EXPECT_EQ(FieldTypeLetter(index), letters[index]) << index;
        EXPECT_EQ(FieldTypeIndex(letters[index]), index) << index;
    }
    EXPECT_EQ(FieldTypeCaption(FieldTypeIndex('x')), QStringLiteral("Numerikus"));
    EXPECT_EQ(FieldTypeLetter(13), ' ');
    EXPECT_EQ(FieldTypeLetter(-1), ' ');
}

TEST_F(UserMainTest, AtStartOnlyLoadAndSaveAreOffered)
{
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("Urlap szerkeszto"));
    for (const char* name : {"actLoad", "actSave"})
        EXPECT_TRUE(main_->Action(name)->isEnabled()) << name;
    for (const char* name : {"actNewField", "actProperties", "actOrder", "actCopyField", "actSnap", "actMove"})
        EXPECT_FALSE(main_->Action(name)->isEnabled()) << name;
}

TEST_F(UserMainTest, LoadingShowsTheTableFormAndACancelledChoiceLeavesNothing)
{
    ReplaceDefs("CTORZS", {{.Code = "SZN", .Sheet = "Egyéb", .Caption = "Szín"}});
    LoadForm(0);
    EXPECT_EQ(main_->Table(), QStringLiteral("CTORZS"));
    EXPECT_EQ(main_->UfEdit->GetFieldCount(), 1);
    EXPECT_FALSE(main_->Modified());
    EXPECT_TRUE(main_->Action("actNewField")->isEnabled());
    EXPECT_EQ(PrgIni().DataDir, installation_.CompanyDir());

    main_->Action("actNewField")->trigger();
    EXPECT_TRUE(main_->Modified());
    EXPECT_EQ(main_->findChild<QLabel*>(QStringLiteral("pnlModified"))->text(), QStringLiteral("Módosított"));

    boxes_.AnswerFolder(installation_.CompanyDir());
    WhenModal<TUserFormOpen>([](TUserFormOpen* chooser) { chooser->reject(); });
    main_->Action("actLoad")->trigger();
    EXPECT_EQ(main_->UfEdit->GetFieldCount(), 0);
    EXPECT_FALSE(main_->Modified());
    EXPECT_TRUE(main_->Table().isEmpty()) << "an empty form is never saved over the table";
}

TEST_F(UserMainTest, AnEmptyFormGetsAFirstPageAndAFieldMadeThroughThePropertiesIsSaved)
{
    WhenModal<TOneValueDialog>([](TOneValueDialog* dialog) {
        dialog->edValue->setText(QStringLiteral("Egyéb"));
        dialog->accept();
    });
    LoadForm(0);
    ASSERT_EQ(main_->UfEdit->count(), 1);
    EXPECT_EQ(main_->UfEdit->tabText(0), QStringLiteral("Egyéb"));

    main_->Action("actNewField")->trigger();
    main_->Action("actProperties")->trigger();
    TMezoProp* props = main_->MezoProp;
    ASSERT_TRUE(props->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(props));
    props->edCaption->setText(QStringLiteral("Szín"));
    // F10 as the user presses it: to the entry that has the focus.
    QTest::keyClick(props->focusWidget() ? props->focusWidget() : props, Qt::Key_F10);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Azonosítót kötelező megadni! (Szín)"));
    EXPECT_TRUE(props->isVisible());
    EXPECT_EQ(main_->UfEdit->CurrentField()->Caption(), QStringLiteral("Szín")) << "the caption stays applied";

    props->edCode->setText(QStringLiteral("SZN"));
    props->cbType->setCurrentIndex(FieldTypeIndex('e'));
    props->edMask->setText(QStringLiteral("AAA"));
    props->cbBold->setChecked(true);
    // F10 as the user presses it: to the entry that has the focus.
    QTest::keyClick(props->focusWidget() ? props->focusWidget() : props, Qt::Key_F10);
    EXPECT_FALSE(props->isVisible());
    main_->Action("actSave")->trigger();
    EXPECT_FALSE(main_->Modified());
    const std::vector<QByteArray> records = StoredRecords();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].mid(107, 4), "SZNe");
    EXPECT_EQ(records[0][134], 1);
    EXPECT_EQ(records[0].mid(135, 3), "AAA");
}

TEST_F(UserMainTest, ATextFormIsNeverSavedIntoTheFile)
{
    ReplaceDefs("CTORZS", {{.Code = "OLD"}});
    const std::vector<QByteArray> before = StoredRecords();
    main_->Action("actNewText")->trigger();
    main_->Action("actNewField")->trigger();
    SIODataOf(main_->UfEdit->CurrentField())->Azon = "TXT";
    main_->Action("actSave")->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Szöveges űrlap: mentse szövegként."));
    EXPECT_TRUE(main_->Modified());
    EXPECT_EQ(StoredRecords(), before);
}

TEST_F(UserMainTest, ACodeThePartnerFormHoldsRefusesTheSave)
{
    ReplaceDefs("UGYFEL", {{.Table = "UGYFEL", .Code = "UGY", .Sheet = "Partner"}});
    ReplaceDefs("CTORZS", {{.Code = "OLD"}});
    const std::vector<QByteArray> before = StoredRecords();
    LoadForm(0);
    SIODataOf(Field("OLD"))->Azon = "UGY";
    main_->Action("actSave")->trigger();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("UGYFEL"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("UGY"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(StoredRecords(), before);
}

TEST_F(UserMainTest, EveryChangeOfTheLayoutSetsTheModifiedFlag)
{
    ReplaceDefs("CTORZS", {
        {.Index = 0, .Code = "AAA", .Sheet = "Egyik", .Caption = "Első", .X = 23, .Y = 45},
        {.Index = 1, .Code = "BBB", .Sheet = "Egyik", .Caption = "Második", .TabOrder = 1, .Y = 80},
        {.Index = 2, .Code = "CCC", .Sheet = "Másik", .Caption = "Harmadik"},
    });
    const struct {
        const char* Name;
        std::function<void(UserMainTest&)> Act;
    } cases[] = {
        {"drag", [](UserMainTest& t) {
             TSuperIO* field = t.Field("AAA");
             QTest::mousePress(field, Qt::LeftButton, {}, QPoint(3, 3));
             QMouseEvent move(QEvent::MouseMove, QPointF(40, 2000), field->mapToGlobal(QPointF(40, 2000)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &move);
             QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(40, 2000));
             EXPECT_EQ(field->y(), 1000) << "a drag stops at the top the reader keeps";
             EXPECT_EQ(field->x() % 10, 0);
         }},
        {"snap", [](UserMainTest& t) {
             t.Current(t.Field("AAA"));
             t.main_->Action("actSnap")->trigger();
             EXPECT_EQ(t.Field("AAA")->pos(), QPoint(28, 50));
         }},
        {"order", [](UserMainTest& t) {
             WhenModal<TUserFormSor>([](TUserFormSor* order) {
                 EXPECT_EQ(order->lbFields->item(0)->text(), QStringLiteral("Első"));
                 order->lbFields->setCurrentRow(1);
                 order->MoveUp();
                 order->accept();
             });
             t.main_->Action("actOrder")->trigger();
             EXPECT_EQ(t.main_->UfEdit->FieldTabOrder(t.Field("BBB")), 0);
         }},
        {"rename page", [](UserMainTest& t) {
             WhenModal<TOneValueDialog>([](TOneValueDialog* dialog) {
                 dialog->edValue->setText(QStringLiteral("Új név"));
                 dialog->accept();
             });
             t.main_->Action("actRenamePage")->trigger();
             EXPECT_EQ(t.main_->UfEdit->tabText(0), QStringLiteral("Új név"));
         }},
        {"delete page", [](UserMainTest& t) {
             t.Boxes().Answer(mrYes);
             t.main_->Action("actDeletePage")->trigger();
             EXPECT_EQ(t.Boxes().LastBox().Text, QStringLiteral("Törölhető a lap és 2 mezője?"));
             EXPECT_EQ(t.main_->UfEdit->GetFieldCount(), 1);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        LoadForm(0);
        main_->UfEdit->setCurrentIndex(0);
        ASSERT_FALSE(main_->Modified());
        test.Act(*this);
        EXPECT_TRUE(main_->Modified());
        const size_t shown = boxes_.Boxes().size();
        boxes_.Answer(mrNo);
        main_->close();
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << "closing asks";
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Mentés nélkül kilép?"));
        EXPECT_TRUE(main_->isVisible()) << "No keeps the window";
    }
}

TEST_F(UserMainTest, AFieldMovedToAnotherPageKeepsItsMaskStyleAndNumber)
{
    ReplaceDefs("CTORZS", {
        {.Index = 0, .Code = "AAA", .Sheet = "Egyik"},
        {.Index = 1, .Code = "KOD", .Type = 'c', .Sheet = "Egyik", .Caption = "Cikk", .TabOrder = 1, .Mask = "999"},
        {.Index = 2, .Code = "CCC", .Sheet = "Másik"},
    });
    LoadForm(0);
    TSuperIO* field = Field("KOD");
    QFont font = field->CaptionLabel()->font();
    font.setBold(true);
    field->CaptionLabel()->setFont(font);
    Current(field);
    WhenModal<TOneValueDialog>([](TOneValueDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Mezo áthelyezés"));
        dialog->cbValue->setCurrentIndex(1);
        dialog->accept();
    });
    main_->Action("actMove")->trigger();
    EXPECT_TRUE(main_->Modified());
    TSuperIO* moved = Field("KOD");
    ASSERT_TRUE(moved);
    EXPECT_TRUE(main_->UfEdit->widget(1)->isAncestorOf(moved));
    EXPECT_EQ(FieldTag(moved), 1);
    EXPECT_EQ(moved->EditMask(), QStringLiteral("999"));
    EXPECT_TRUE(moved->DropDownEnabled());
    main_->Action("actSave")->trigger();
    const std::vector<QByteArray> records = StoredRecords();
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[1].mid(107, 3), "KOD");
    EXPECT_EQ(records[1].mid(114, 5), "M\xE1sik");
    EXPECT_EQ(records[1][134], 1);
    EXPECT_EQ(records[1].mid(135, 3), "999");
}

TEST_F(UserMainTest, ACopyIsCurrentAndAsksForItsOwnCode)
{
    ReplaceDefs("CTORZS", {{.Code = "AAA", .Caption = "Eredeti", .X = 20, .Y = 30}});
    LoadForm(0);
    Current(Field("AAA"));
    main_->Action("actCopyField")->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Azonosítót kötelező megadni! (Eredeti)"));
    TSuperIO* copy = main_->UfEdit->CurrentField();
    ASSERT_NE(copy, Field("AAA"));
    EXPECT_EQ(copy->Caption(), QStringLiteral("Eredeti"));
    EXPECT_EQ(copy->pos(), QPoint(30, 40));
    EXPECT_TRUE(main_->Modified());
    boxes_.Answer(mrOk);
    main_->Action("actSave")->trigger();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("üres"))) << "a copy without a code is not saved";
}

TEST_F(UserMainTest, ADamagedTextFormIsNamedAndTheRestImported)
{
    const QString file = installation_.CompanyDir() + QStringLiteral("form.umf");
    {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(FieldDefText({MakeFieldDef({.Table = "KXR", .Code = "JO1"})}));
        text.write("Filename=KXR     \r\nIndex=1\r\nMax=70000\r\nAzon=ROS\r\n\r\n");
    }
    main_->ImportTextFile(file);
    EXPECT_EQ(main_->UfEdit->GetFieldCount(), 1);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("(ROS)"))) << boxes_.LastBox().Text.toStdString();
}

}  // namespace

namespace {

TEST_F(UserMainTest, TheFieldAfterTheTwoHundredFiftySixthIsRefused)
{
    main_->Action("actNewText")->trigger();
    for (int i = 0; i < TUserForm::MaxFields; ++i)
        main_->Action("actNewField")->trigger();
    ASSERT_EQ(main_->UfEdit->GetFieldCount(), TUserForm::MaxFields);
    EXPECT_TRUE(boxes_.Boxes().empty());
    main_->Action("actNewField")->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Legfeljebb 256 mező lehet."));
    EXPECT_EQ(main_->UfEdit->GetFieldCount(), TUserForm::MaxFields);
}

}  // namespace

namespace {

Qt::CursorShape ShownCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST_F(UserMainTest, HoldingCtrlShowsTheDragShapeUntilItIsLetGoOrTheWindowLeft)
{
    ReplaceDefs("CTORZS", {{.Code = "AAA", .Sheet = "Egyik"}});
    LoadForm(0);
    QWidget* entry = QApplication::focusWidget();
    ASSERT_TRUE(entry && Field("AAA")->isAncestorOf(entry)) << "the first field has the focus";

    QTest::keyPress(entry, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ShownCursor(), Qt::DragMoveCursor);
    QTest::keyPress(entry, Qt::Key_Control, Qt::ControlModifier);  // the key repeats
    QTest::keyRelease(entry, Qt::Key_Control);
    EXPECT_EQ(ShownCursor(), Qt::ArrowCursor) << "one release ends it";

    // Focus on the page tabs: the key reaches the window.
    main_->UfEdit->tabBar()->setFocus();
    QTest::keyPress(main_->UfEdit->tabBar(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ShownCursor(), Qt::DragMoveCursor);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(ShownCursor(), Qt::ArrowCursor) << "a release in another window is never seen";
}

}  // namespace
