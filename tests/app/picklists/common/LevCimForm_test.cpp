#include "app/picklists/common/TLevCimForm.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QTest>

#include <cstring>

namespace {

using PostalCode = schema::IRSZAM_Record;

class LevCimFormTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        WriteRecLeir(Installation(), QStringLiteral("irszamlista"),
                     {{1, QStringLiteral("Irsz"), 1, 4, 'c'}, {2, QStringLiteral("Város"), 5, 25, 'c'}});
        CreateRecordFile(Installation().ProgramDir(), QStringLiteral("IRSZAM.BDT"));
        postalCodes_ = std::make_unique<TTopFile>(QStringLiteral("program"), QStringLiteral("IRSZAM.BDT"), 0, nullptr);
        for (const auto& [code, town] : {std::pair{"1051", "Budapest"}, std::pair{"6720", "Szeged"},
                                         std::pair{"8245", "Pecsely"}, std::pair{"8245", "Vaszoly"}}) {
            PostalCode row;
            std::memset(&row, ' ', sizeof row);
            std::memcpy(row.irsz, code, 4);
            std::memcpy(row.varos, town, std::strlen(town));
            uint8_t key[255] = {};
            postalCodes_->DataLen = sizeof row;
            ASSERT_TRUE(postalCodes_->btrv(2, &row, 0, key));
        }
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("UGYFEL07.BDT"));
        file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);

        std::memset(&address_, ' ', sizeof address_);
        std::memcpy(address_.kod, "\xFE" "00001", 6);
        address_.irsz = 0;
        address_.kapcs = 0;
        address_.ervenyes = 1;
        form_ = std::make_unique<TLevCimForm>();
        form_->SetIrszamFile(postalCodes_.get())->SetLevCimFile(file_.get());
    }
    void TearDown() override
    {
        form_.reset();
        postalCodes_.reset();
        ListTest::TearDown();
    }
    void ShowActive()
    {
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    Partner Stored()
    {
        Partner stored{};
        uint8_t key[255] = {};
        std::memcpy(key, address_.kod, 6);
        file_->DataLen = sizeof stored;
        EXPECT_TRUE(file_->btrv(5, &stored, 0, key));
        return stored;
    }
    static QByteArray Text(const char* field, int length) { return QByteArray(field, length).trimmed(); }
    bool InStreet() const
    {
        QWidget* focus = form_->focusWidget();
        return focus != nullptr && (focus == form_->utca || form_->utca->isAncestorOf(focus));
    }

    std::unique_ptr<TTopFile> postalCodes_;
    std::unique_ptr<TLevCimForm> form_;
    Partner address_{};
};

TEST_F(LevCimFormTest, TheFirstSaveInsertsTheAddressAndTheSecondUpdatesIt)
{
    form_->SetPartner(address_);
    form_->show();
    form_->Nev->SetText(QStringLiteral("Kovács Péter"));
    form_->iranyitoszam->SetText(QStringLiteral("1051"));
    form_->varos->SetText(QStringLiteral("Budapest"));
    form_->utca->SetText(QStringLiteral("Fő utca 1."));
    form_->BtnRendben->click();
    EXPECT_FALSE(form_->isVisible());
    ASSERT_EQ(file_->RecordCount(), 1);
    Partner stored = Stored();
    EXPECT_EQ(PrfStd().FromDbText(QByteArrayView(stored.nev, 40)), "Kovács Péter");
    EXPECT_EQ(Unpacked(stored.irsz), 1051);
    EXPECT_EQ(Text(stored.varos, 30), "Budapest");
    EXPECT_EQ(PrfStd().FromDbText(QByteArrayView(stored.utca, 30)), "Fő utca 1.");
    EXPECT_EQ(stored.ervenyes, 1);  // the rest of the record is the caller's

    form_->SetPartner(stored);
    EXPECT_EQ(form_->utca->Text(), "Fő utca 1.");
    form_->show();
    form_->iranyitoszam->SetText(QStringLiteral("6720"));
    form_->varos->SetText(QStringLiteral("Szeged"));
    form_->utca->SetText(QStringLiteral("Kárász utca 5."));
    form_->BtnRendben->click();
    ASSERT_EQ(file_->RecordCount(), 1);
    stored = Stored();
    EXPECT_EQ(Unpacked(stored.irsz), 6720);
    EXPECT_EQ(Text(stored.varos, 30), "Szeged");
    EXPECT_EQ(PrfStd().FromDbText(QByteArrayView(stored.utca, 30)), "Kárász utca 5.");
    EXPECT_EQ(PrfStd().FromDbText(QByteArrayView(stored.nev, 40)), "Kovács Péter");
}

TEST_F(LevCimFormTest, LeavingAKnownPostalCodeFillsTheTownAndGoesToTheStreet)
{
    form_->SetPartner(address_);
    ShowActive();
    form_->iranyitoszam->Activate();
    QTest::keyClicks(form_->iranyitoszam->Edit(), QStringLiteral("6720"));
    QTest::keyClick(form_->iranyitoszam->Edit(), Qt::Key_Return);
    EXPECT_EQ(form_->varos->Text(), "Szeged");
    EXPECT_TRUE(InStreet());

    // An unknown code keeps the town and the usual next field.
    form_->varos->SetText(QStringLiteral("Kisfalu"));
    form_->iranyitoszam->Activate();
    QTest::keyClicks(form_->iranyitoszam->Edit(), QStringLiteral("9999"));
    QTest::keyClick(form_->iranyitoszam->Edit(), Qt::Key_Return);
    EXPECT_EQ(form_->varos->Text(), "Kisfalu");
    EXPECT_FALSE(InStreet());
}

TEST_F(LevCimFormTest, ACodeOfTwoSettlementsOffersTheListAndTakesNeitherInSilence)
{
    form_->SetPartner(address_);
    ShowActive();
    form_->varos->SetText(QStringLiteral("Kisfalu"));
    form_->iranyitoszam->Activate();
    QTest::keyClicks(form_->iranyitoszam->Edit(), QStringLiteral("8245"));
    QTest::keyClick(form_->iranyitoszam->Edit(), Qt::Key_Return);
    EXPECT_EQ(form_->varos->Text(), "Kisfalu");
    TIrszamLista* list = form_->IrszamLista();
    ASSERT_TRUE(list->isVisible());
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::activeWindow() == list; }));
    EXPECT_EQ(list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed(), QStringLiteral("8245"));
    QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
    list->BtnRendben->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }));
    EXPECT_EQ(form_->iranyitoszam->Text().trimmed(), "8245");
    EXPECT_EQ(form_->varos->Text(), "Vaszoly");
}

TEST_F(LevCimFormTest, TheListButtonServesThePostalCodeAndTownFieldsOnly)
{
    form_->SetPartner(address_);
    ShowActive();
    EXPECT_FALSE(form_->BtnLista->isEnabled());
    form_->varos->Activate();
    EXPECT_TRUE(form_->BtnLista->isEnabled());
    form_->utca->Activate();
    EXPECT_FALSE(form_->BtnLista->isEnabled());
    form_->Lista();  // asked from the street: no list
    EXPECT_FALSE(form_->IrszamLista()->isVisible());
    form_->iranyitoszam->Activate();
    EXPECT_TRUE(form_->BtnLista->isEnabled());
}

TEST_F(LevCimFormTest, AChoiceInThePostalCodeListFillsCodeAndTown)
{
    form_->SetPartner(address_);
    ShowActive();
    form_->varos->Activate();
    form_->BtnLista->click();
    TIrszamLista* list = form_->IrszamLista();
    ASSERT_TRUE(list->isVisible());
    // The list is a window of its own: this form is left for it.
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::activeWindow() == list; }));
    QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
    list->BtnRendben->click();
    EXPECT_FALSE(list->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }));
    EXPECT_EQ(form_->iranyitoszam->Text().trimmed(), "6720");
    EXPECT_EQ(form_->varos->Text(), "Szeged");
    EXPECT_TRUE(InStreet());
    EXPECT_EQ(list->lista->ExitCode, 0);
}

}  // namespace
