// The code pick over the partner list: the list opens at the field's code,
// its choice is taken when the owner window is activated again and goes
// into the field that opened it (or to the window's callback), nothing on a
// cancelled list or into a field gone meanwhile; the table opens the pick
// of the field left last.
#include "app/picklists/codepick/TCodePick.h"

#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/tables/TTopMan.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <cstring>

namespace {

using picklists::TCodePick;
using picklists::TCodePickTable;

constexpr int kCount = 6;

class CodePickTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), kCount);
        for (const char* table : {"UINDEX07.BDT", "UTKIEG07.BDT", "TELEPH07.BDT", "UGYFEX07.BDT", "FIELDEF.BDT"})
            CreateRecordFile(Installation().CompanyDir(), QString::fromLatin1(table));
        man_ = std::make_unique<TTopMan>();
        // Every partner valid, so that the list shows them all.
        TTopFile& partners = *man_->Ugyfel();
        for (int i = 1; i <= kCount; ++i) {
            Partner p{};
            uint8_t key[255] = {};
            std::memcpy(key, PartnerCode(i).constData(), 6);
            partners.DataLen = sizeof p;
            ASSERT_TRUE(partners.btrv(5, &p, 0, key));
            p.ervenyes = 1;
            partners.DataLen = sizeof p;
            ASSERT_TRUE(partners.btrv(3, &p, 0, key));
        }
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle(QStringLiteral("Ablak"));
        auto* layout = new QVBoxLayout(window_.get());
        for (const char* name : {"tolugyf", "igugyf"}) {
            auto* field = new TSuperIO(window_.get());
            field->setObjectName(QString::fromLatin1(name));
            field->SetMaxLength(6);
            layout->addWidget(field);
            fields_.push_back(field);
        }
        window_->show();
        ActivateWindow();
    }
    void TearDown() override
    {
        window_.reset();
        man_.reset();
        ListTest::TearDown();
    }

    void ActivateWindow()
    {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // The owner window active again, as when the list is left.
    void Reactivate()
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window_.get(), &activate);
        QCoreApplication::processEvents();
    }
    // The partner list shown over the window, if any.
    TUgyfLis* ShownList() const
    {
        for (TUgyfLis* list : window_->findChildren<TUgyfLis*>())
            if (list->isVisible())
                return list;
        return nullptr;
    }
    // The window's focus widget, active or not.
    bool Focused(TSuperIO* field) const
    {
        return window_->focusWidget() == field || window_->focusWidget() == field->Edit();
    }
    QString Highlighted(TUgyfLis& list) const { return list.lista->CellText(list.lista->HighlightedRow(), 1); }

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<QWidget> window_;
    std::vector<TSuperIO*> fields_;
};

TEST_F(CodePickTest, TheChoiceGoesIntoTheFieldThatOpenedItOnlyWhenTheWindowIsActiveAgain)
{
    struct Case {
        const char* typed;
        const char* highlighted;  // the first partner not below the typed code
    };
    // Blank, the list opens at its top the first time, and where it was left later.
    const std::vector<Case> cases = {
        {"", "000001"}, {"000004", "000004"}, {"00000", "000001"}, {"000006", "000006"}, {"", "000006"}};
    TCodePick* pick = TCodePick::Partners(window_.get(), *man_);
    TSuperIO* field = fields_[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText(QString::fromLatin1(c.typed));
        pick->Open(field);
        TUgyfLis* list = ShownList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Highlighted(*list), QString::fromLatin1(c.highlighted));
        list->BtnRendben->click();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(field->Text(), QString::fromLatin1(c.typed)) << "nothing before the window is active";
        fields_[0]->setFocus();
        Reactivate();
        EXPECT_EQ(field->Text(), QString::fromLatin1(c.highlighted));
        EXPECT_EQ(fields_[0]->Text(), QString()) << "the other field keeps its text";
        EXPECT_TRUE(QTest::qWaitFor([&] { return Focused(field); })) << "the field gets the focus";
        // Taken once: a later activation leaves a changed field alone.
        field->SetText(QStringLiteral("X"));
        Reactivate();
        EXPECT_EQ(field->Text(), QStringLiteral("X"));
    }
}

TEST_F(CodePickTest, ACancelledListTakesNothing)
{
    TCodePick* pick = TCodePick::Partners(window_.get(), *man_);
    TSuperIO* field = fields_[0];
    for (const char* leave : {"Pardon", "Esc"}) {
        SCOPED_TRACE(leave);
        field->SetText(QStringLiteral("000002"));
        pick->Open(field);
        TUgyfLis* list = ShownList();
        ASSERT_NE(list, nullptr);
        if (QByteArray(leave) == "Esc")
            QTest::keyClick(list->lista->Grid(), Qt::Key_Escape);
        else
            list->BtnPardon->click();
        EXPECT_FALSE(list->isVisible());
        Reactivate();
        EXPECT_EQ(field->Text(), QStringLiteral("000002"));
    }
}

TEST_F(CodePickTest, TheCallbackTakesTheChosenRecordInsteadOfTheField)
{
    TCodePick* pick = TCodePick::Partners(window_.get(), *man_);
    QByteArray chosenName;
    pick->SetOnChosen([&](const QByteArray& record) {
        Partner partner;
        std::memcpy(&partner, record.constData(), sizeof partner);
        chosenName = QByteArray(partner.nev, 7);
    });
    // From a field, which keeps its text and gets the focus, and for no field.
    TSuperIO* field = fields_[0];
    field->SetText(QStringLiteral("000003"));
    pick->Open(field);
    ASSERT_NE(ShownList(), nullptr);
    ShownList()->BtnRendben->click();
    fields_[1]->setFocus();
    Reactivate();
    EXPECT_EQ(chosenName, PartnerName(3, kCount));
    EXPECT_EQ(field->Text(), QStringLiteral("000003"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused(field); }));

    pick->OpenAt(QStringLiteral("000005"));
    ASSERT_NE(ShownList(), nullptr);
    ShownList()->BtnRendben->click();
    Reactivate();
    EXPECT_EQ(chosenName, PartnerName(5, kCount));
    EXPECT_EQ(field->Text(), QStringLiteral("000003"));
}

TEST_F(CodePickTest, TheTableOpensThePickOfTheFieldLeftLast)
{
    TCodePick* fromPick = TCodePick::Partners(window_.get(), *man_);
    TCodePick* toPick = TCodePick::Partners(window_.get(), *man_);
    const TCodePickTable table{{fields_[0], fromPick}, {fields_[1], toPick}};
    fields_[0]->SetText(QStringLiteral("000002"));
    fields_[1]->SetText(QStringLiteral("000005"));

    SIOLastName() = QStringLiteral("valami");
    EXPECT_FALSE(table.OpenForLastField());
    EXPECT_EQ(ShownList(), nullptr) << "no list for a field of no pick";

    // The field entered last is the one the user left for "&Lista".
    fields_[0]->Activate();
    fields_[1]->Activate();
    ASSERT_EQ(SIOLastName(), fields_[1]->objectName());
    ASSERT_TRUE(table.OpenForLastField());
    TUgyfLis* list = ShownList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Highlighted(*list), QStringLiteral("000005"));
    QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
    list->BtnRendben->click();
    Reactivate();
    EXPECT_EQ(fields_[1]->Text(), QStringLiteral("000006"));
    EXPECT_EQ(fields_[0]->Text(), QStringLiteral("000002"));
}

TEST_F(CodePickTest, AWindowClosedWithItsListOpenTakesNothingAndLeavesNoList)
{
    // The field gone while its list is open: the choice lands nowhere, nor
    // reaches the window's callback, which would write beside the field.
    TCodePick* pick = TCodePick::Partners(window_.get(), *man_);
    int chosen = 0;
    pick->SetOnChosen([&](const QByteArray&) { ++chosen; });
    auto* field = new TSuperIO(window_.get());
    field->setObjectName(QStringLiteral("Partner"));
    pick->Open(field);
    TUgyfLis* list = ShownList();
    ASSERT_NE(list, nullptr);
    delete field;
    list->BtnRendben->click();
    Reactivate();
    EXPECT_EQ(chosen, 0);

    // The window closed and gone with its list open: the list and the pick go with it.
    fields_[0]->SetText(QStringLiteral("000001"));
    pick->Open(fields_[0]);
    QPointer<TUgyfLis> open = ShownList();
    ASSERT_FALSE(open.isNull());
    QPointer<TCodePick> gone = pick;
    window_->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> window = window_.release();
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(open.isNull());
    EXPECT_TRUE(gone.isNull());
}

} // namespace
