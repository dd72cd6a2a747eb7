#include "app/picklists/common/TUserListForm.h"
#include "app/picklists/common/TopSL.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/grids/PickListProtocol.h"
#include "base/userfields/TSIOData.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The partner list as the partner library would give it: a form with its
// own filter handler, which counts its calls.
struct FakePartnerForms {
    int OwnFilterCalls = 0;
    int ShownPartners = 0;
    QPointer<QDialog> LastForm;

    TPickListHandle Make()
    {
        auto* form = new QDialog;
        form->setObjectName(QStringLiteral("PartnerLista"));
        form->setWindowTitle(QStringLiteral("Ügyfelek"));
        form->resize(520, 360);
        auto* box = new QComboBox(form);
        box->setGeometry(10, 310, 150, 24);
        auto* ok = new TBtnRendben(form);
        ok->setDefault(true);  // Enter chooses
        ok->setGeometry(170, 310, 90, 25);
        auto* cancel = new TBtnPardon(form);
        cancel->setGeometry(270, 310, 90, 25);
        auto* list = new TBlstd(form);
        list->setObjectName(QStringLiteral("lista"));
        list->setGeometry(0, 0, 520, 300);
        list->RecLeir.Name = QStringLiteral("Ügyfél");
        list->FileName = QStringLiteral("UGYFEL.BDT");
        list->BoxSorrend = box;
        list->ButtonRendben = ok;
        list->ButtonPardon = cancel;
        list->FilterOptions = TLstd::foFilter;
        list->OnLsFilter = [this](TLstd*, uint8_t) {
            ++OwnFilterCalls;
            return true;
        };
        list->Loaded();
        LastForm = form;
        return {form, list, [this](const void*) { ++ShownPartners; }};
    }
};

// A calling window: a partner field whose drop-down opens the list.
class CallerWindow : public QWidget {
public:
    CallerWindow()
    {
        setWindowTitle(QStringLiteral("Számla"));
        auto* layout = new QVBoxLayout(this);
        field = new TSuperIO(this);
        field->SetEditEnabled(true);
        field->SetDropDownEnabled(true);
        field->SetMaxLength(6);
        layout->addWidget(field);
        pickList = new TUgyfelSegedLista(this);
        pickList->OnExecuted = [this](TLstd*) {
            field->SetText(QString::fromLatin1(pickList->Record(), 6));
        };
        field->OnDropDownClick = [this](TCustomSuperIO*) {
            pickList->Execute(this);
            return false;
        };
    }
    TSuperIO* field;
    TUgyfelSegedLista* pickList;
};

class PickListComponentTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        InstallHotKeyHook();
        FillPartners(Installation(), kCount);
        RegisterPickListForm(TPickListKind::Partner, [this] { return forms_.Make(); });
        file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        caller_ = std::make_unique<CallerWindow>();
        caller_->pickList->TopFile = file_.get();
        caller_->field->SetText(QStringLiteral("ELOTTE"));
        caller_->show();
    }
    void TearDown() override
    {
        caller_.reset();
        RegisterPickListForm(TPickListKind::Partner, {});
        RemoveHotKeyHook();
        ListTest::TearDown();
    }

    TBlstd* List() const { return caller_->pickList->List(); }
    QWidget* Form() const { return caller_->pickList->ListForm(); }
    void Open()
    {
        caller_->field->ButtonClick();
        ASSERT_TRUE(Form()->isVisible());
    }
    void DoubleClickRow(int row)
    {
        const QRect cell = List()->Grid()->visualRect(List()->Grid()->Model()->index(row - 1, 0));
        QTest::mouseDClick(List()->Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    static constexpr int kCount = 12;
    FakePartnerForms forms_;
    std::unique_ptr<CallerWindow> caller_;
};

TEST_F(PickListComponentTest, DoubleClickFillsTheFieldAndKeepsTheListOpen)
{
    Open();
    QTest::keyClick(List()->Grid(), Qt::Key_Down);
    QTest::keyClick(List()->Grid(), Qt::Key_Down);
    DoubleClickRow(3);
    EXPECT_EQ(List()->ExitCode, plChosenByClick);
    EXPECT_EQ(caller_->field->Text().toLatin1(), PartnerCode(3));
    EXPECT_TRUE(Form()->isVisible());
    EXPECT_EQ(List()->CurrentPos, List()->RowPosition(3));
}

TEST_F(PickListComponentTest, OkButtonFillsTheFieldClosesTheListAndShowsTheCaller)
{
    Open();
    caller_->hide();
    QTest::keyClick(List()->Grid(), Qt::Key_Down);
    List()->ButtonRendben->click();
    EXPECT_EQ(List()->ExitCode, plChosen);
    EXPECT_EQ(caller_->field->Text().toLatin1(), PartnerCode(2));
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_TRUE(caller_->isVisible());
}

TEST_F(PickListComponentTest, EnterChoosesAsTheOkButton)
{
    Open();
    Form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(List()->ExitCode, plChosen);
    EXPECT_EQ(caller_->field->Text().toLatin1(), PartnerCode(1));
    EXPECT_FALSE(Form()->isVisible());
}

TEST_F(PickListComponentTest, EscapeLeavesTheFieldUnchanged)
{
    Open();
    Form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(List()->ExitCode, plClosed);
    EXPECT_EQ(caller_->field->Text(), "ELOTTE");
    EXPECT_FALSE(Form()->isVisible());
}

TEST_F(PickListComponentTest, TheFormStaysAndReopensOnTheLastChoice)
{
    Open();
    QWidget* first = Form();
    QTest::keyClick(List()->Grid(), Qt::Key_Down);
    QTest::keyClick(List()->Grid(), Qt::Key_Down);
    List()->ButtonRendben->click();
    const int32_t chosen = List()->CurrentPos;
    Open();
    EXPECT_EQ(Form(), first);
    EXPECT_EQ(List()->CurrentPos, chosen);
    EXPECT_EQ(List()->CellText(List()->HighlightedRow(), 1).toLatin1(), PartnerCode(3));
}

TEST_F(PickListComponentTest, FilterGoesToTheComponentHandlerOrTheFormsOwn)
{
    Open();
    EXPECT_GT(forms_.OwnFilterCalls, 0);
    EXPECT_GT(forms_.ShownPartners, 0);  // the partner list shows each row's partner

    forms_.OwnFilterCalls = 0;
    int componentCalls = 0;
    caller_->pickList->OnFilter = [&](uint8_t lsFun) {
        ++componentCalls;
        return lsFun == TLstd::lsData;
    };
    List()->RefreshData();
    EXPECT_GT(componentCalls, 0);
    EXPECT_EQ(forms_.OwnFilterCalls, 0);
}

TEST_F(PickListComponentTest, WithoutTopFileTheOwnManagersTableIsListed)
{
    caller_->pickList->TopFile = nullptr;
    Open();
    EXPECT_EQ(List()->RecordFile(), caller_->pickList->TopMan().Ugyfel());
    EXPECT_EQ(List()->CellText(1, 1).toLatin1(), PartnerCode(1));
}

TEST_F(PickListComponentTest, AKindWithoutAFormIsAClearError)
{
    RegisterPickListForm(TPickListKind::Article, {});
    EXPECT_THROW(TCikkSegedLista component, EBorvikaException);
}

// The list buttons of user-defined fields.
class TopSLListButtonForm : public TUserListForm {
public:
    using TUserListForm::ListButtonClick;
};

class UserListButtonTest : public PickListComponentTest {
protected:
    void SetUp() override
    {
        PickListComponentTest::SetUp();
        owned_ = std::make_unique<TopSLListButtonForm>();
    }
    void TearDown() override
    {
        owned_.reset();
        PickListComponentTest::TearDown();
    }
    TSuperIO* Field(char type)
    {
        auto* field = new TSuperIO(owned_.get());
        field->SetEditEnabled(true);
        field->SetCaption(QStringLiteral("Mappa"));
        auto* data = new TSIOData(field);
        data->Tip = type;
        field->SetText(QStringLiteral("ELOTTE"));
        return field;
    }
    std::unique_ptr<TopSLListButtonForm> owned_;
    TopSLListButtonForm& UserForm() { return *owned_; }
};

TEST_F(UserListButtonTest, APartnerFieldTakesTheChosenCode)
{
    TSuperIO* field = Field('u');
    WhenModal<QDialog>([this](QDialog*) {
        TBlstd* list = UserForm().PickList('u')->List();
        QTest::keyClick(list->Grid(), Qt::Key_Down);
        const QRect cell = list->Grid()->visualRect(list->Grid()->Model()->index(1, 0));
        QTest::mouseDClick(list->Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    });
    EXPECT_TRUE(UserForm().ListButtonClick(field));
    EXPECT_EQ(field->Text().toLatin1(), PartnerCode(2));
    EXPECT_FALSE(UserForm().PickList('u')->ListForm()->isVisible());
    EXPECT_EQ(UserForm().PickList('u'), UserForm().PickList('u'));  // made once
}

TEST_F(UserListButtonTest, LeavingTheListWithoutAChoicePutsNothing)
{
    TSuperIO* field = Field('u');
    WhenModal<QDialog>([this](QDialog*) { UserForm().PickList('u')->List()->ButtonPardon->click(); });
    EXPECT_TRUE(UserForm().ListButtonClick(field));
    EXPECT_EQ(field->Text(), "ELOTTE");
}

TEST_F(UserListButtonTest, AFolderFieldTakesTheChosenFolder)
{
    TSuperIO* field = Field('p');
    Boxes().AnswerFolder(QStringLiteral("/tmp/dokumentumok"));
    EXPECT_TRUE(UserForm().ListButtonClick(field));
    EXPECT_EQ(field->Text(), "/tmp/dokumentumok");
    EXPECT_TRUE(UserForm().ListButtonClick(field));  // cancelled: kept
    EXPECT_EQ(field->Text(), "/tmp/dokumentumok");
}

TEST_F(UserListButtonTest, AListNotBoundIsSaidAndTheFieldKept)
{
    RegisterPickListForm(TPickListKind::Article, {});
    TSuperIO* field = Field('c');
    EXPECT_TRUE(UserForm().ListButtonClick(field));
    EXPECT_EQ(field->Text(), "ELOTTE");
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Type, mtError);
}

}  // namespace
