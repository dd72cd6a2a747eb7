#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/settings/transzpar/TTranszIOForm.h"
#include "app/settings/transzpar/TTranszParamForm.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

namespace op = engine::op;

template <size_t N>
void Put(char (&field)[N], const char* text)
{
    ledger::PutText(field, N, QString::fromUtf8(text));
}

// The window of the menu code TRANPAR over a company with a partner, a
// warehouse, an article and a movement code.
class TranszParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("TRANSZ.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"),
                             QStringLiteral("MOZGAS.BDT"), QStringLiteral("SZAMLA.BDT")});
        RegisterProgramFunctions();
        TTopMan man;
        for (const auto& [code, name] : {std::pair{"P0001", "Első Kft."}, std::pair{"R01", "Főraktár"}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            Put(partner.kod, code);
            Put(partner.nev, name);
            InsertRecord(man.Ugyfel(), partner);
        }
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, "C1");
        Put(article.cnev, "Csavar");
        InsertRecord(man.Ctorzs(), article);
        auto code = Zero<schema::MOZGAS_Record>();
        code.kod = 12;
        Put(code.nev, "Eladás");
        InsertRecord(man.Mozgas(), code);
    }

    TTranszParamForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("TRANPAR"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TTranszParamForm*>(factory(nullptr));
        form->show();
        return form;
    }

    std::vector<schema::TRANSZ_Record> Stored()
    {
        std::vector<schema::TRANSZ_Record> rows;
        TTopFile file(installation_.CompanyDir(), QStringLiteral("TRANSZ.BDT"), -2, nullptr);
        schema::TRANSZ_Record row{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(op::kGetFirst, &row, 0, key); more; more = file.btrv(op::kGetNext, &row, 0, key))
            rows.push_back(row);
        return rows;
    }

    // Types a row into the dialog when it comes up, leaving each field as
    // the keyboard does, and confirms it.
    static void TypeRow(int type, const char* partner, const char* article, const char* code, const char* warehouse,
                        int confirmations = 1)
    {
        WhenModal<TTranszIOForm>([=](TTranszIOForm* dialog) {
            dialog->Tipus->setCurrentIndex(type);
            const std::pair<TSuperIO*, const char*> fields[] = {
                {dialog->Partner, partner}, {dialog->Cikk, article}, {dialog->Mozgas, code}, {dialog->Raktar, warehouse}};
            for (const auto& [field, text] : fields) {
                field->Activate();
                field->SetText(QString::fromUtf8(text));
            }
            dialog->BtnRendben->setFocus();
            for (int i = 0; i < confirmations; ++i)
                dialog->BtnRendben->click();
        });
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(TranszParamTest, ANewRowIsStoredAndListedWithItsNames)
{
    QPointer<TTranszParamForm> form = Open();
    TypeRow(12, "P0001", "C1", "12", "R01");
    form->BtnUj->click();

    const std::vector<schema::TRANSZ_Record> rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].btip, 12);
    EXPECT_EQ(Unpacked(rows[0].kod), 12);
    EXPECT_EQ(QByteArray(rows[0].ugyf, 6), QByteArray("P0001 "));
    EXPECT_EQ(QByteArray(rows[0].ckod, 8), QByteArray("C1      "));
    EXPECT_EQ(QByteArray(rows[0].raktar, 6), QByteArray("R01   "));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&rows[0]) + 23, 14), QByteArray(14, '\0'));
    ASSERT_EQ(form->XLV->topLevelItemCount(), 1);
    const QTreeWidgetItem* item = form->XLV->topLevelItem(0);
    const QStringList shown{item->text(0), item->text(1), item->text(2), item->text(3),
                            item->text(4), item->text(5), item->text(6), item->text(7)};
    EXPECT_EQ(shown, (QStringList{"12", "12", "P0001", "Első Kft.", "C1", "Csavar", "R01", "Főraktár"}));
    form->close();
}

TEST_F(TranszParamTest, AModifiedRowIsRewrittenAndADeletedOneGoesAtOnce)
{
    QPointer<TTranszParamForm> form = Open();
    TypeRow(1, "P0001", "", "", "");
    form->BtnUj->click();
    TypeRow(2, "P0001", "C1", "12", "");
    form->BtnModos->click();
    std::vector<schema::TRANSZ_Record> rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].btip, 2);
    EXPECT_EQ(form->XLV->topLevelItem(0)->text(5), QStringLiteral("Csavar"));

    // Reopened, the window lists the stored row.
    form->close();
    form = Open();
    ASSERT_EQ(form->XLV->topLevelItemCount(), 1);
    form->XLV->setCurrentItem(nullptr);
    form->BtnTorles->click();  // no row selected: nothing
    EXPECT_EQ(Stored().size(), 1u);
    form->XLV->setCurrentItem(form->XLV->topLevelItem(0));
    form->BtnTorles->click();
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(form->XLV->topLevelItemCount(), 0);
    EXPECT_TRUE(answerer_.Boxes().empty());
    form->close();
}

TEST_F(TranszParamTest, AnUnknownCodeIsNamedAndItsFieldEmptied)
{
    QPointer<TTranszParamForm> form = Open();
    // A warehouse that is no partner, an unknown article and movement code.
    // The first "&Rendben" names them and empties their fields, the second
    // stores what is left.
    TypeRow(1, "P0001", "NINCS", "99", "XR9", 2);
    form->BtnUj->click();
    std::vector<QString> texts;
    for (const auto& box : answerer_.Boxes())
        texts.push_back(box.Text);
    EXPECT_EQ(texts, (std::vector<QString>{"A cikk hiányzik a törzsből (NINCS)", "A mozgáskód hiányzik a törzsből (99)",
                                           "A partner hiányzik a törzsből (XR9)"}));
    const std::vector<schema::TRANSZ_Record> rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(QByteArray(rows[0].ckod, 8), QByteArray(8, ' '));
    EXPECT_EQ(Unpacked(rows[0].kod), 0);
    EXPECT_EQ(QByteArray(rows[0].raktar, 6), QByteArray(6, ' '));
    form->close();
}

} // namespace
