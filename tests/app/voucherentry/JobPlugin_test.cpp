// The plug-ins of the voucher window, loaded only from the program's
// plug-in folder: the job-number plug-in decides on job numbers in place of
// the job-number master and looks articles up only through the program's
// callback (the test plug-in accepts a number beginning with "J" when the
// article P0001 is found); "Korventa" proposes a new voucher's partner.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/VoucherPlugins.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/plugins/PluginLibrary.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <sys/stat.h>

namespace entrytest {
namespace {

class JobPluginTest : public EntryTest {
protected:
    // The refusal shown after the first boxes.
    bool RefusalSince(size_t first) const
    {
        for (size_t i = first; i < boxes_.Boxes().size(); ++i)
            if (boxes_.Boxes()[i].Text.contains(QStringLiteral("A munkaszám hiányzik a törzsből")))
                return true;
        return false;
    }
    void Place(const QString& folder)
    {
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), folder + QStringLiteral("Dalmesz.so")));
    }
};

TEST_F(JobPluginTest, TheHeadersJobNumberIsThePluginsToDecideOnlyFromThePluginFolder)
{
    const struct {
        const char* plugin;  // where the library lies
        const char* typed;
        bool accepted;
    } cases[] = {
        {"", "M2026001", true},      // no plug-in: the job-number master decides
        {"", "J1", false},
        {"data", "J1", false},       // one in the company data folder is not loaded
        {"data", "M2026001", true},
        {"plugins", "J1", true},     // the plug-in accepts, its article found through the callback
        {"plugins", "M2026001", false},
        {"plugins", " X", true},     // a number beginning with a blank passes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.typed);
        QFile::remove(PluginFolder() + QStringLiteral("Dalmesz.so"));
        QFile::remove(PrgIni().DataDir + QStringLiteral("Dalmesz.so"));
        const QString where = QString::fromLatin1(c.plugin);
        if (where == QStringLiteral("plugins"))
            Place(PluginFolder());
        else if (where == QStringLiteral("data"))
            Place(PrgIni().DataDir);
        TBizfejForm* form = Open(1);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Plugins()->HasJobCheck(), where == QStringLiteral("plugins"));
        const size_t first = boxes_.Boxes().size();
        form->mszamkod->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form->MunkaszamTeszt(), c.accepted);
        EXPECT_EQ(RefusalSince(first), !c.accepted) << Boxes();
        delete form_.data();
    }
}

TEST_F(JobPluginTest, ARowsJobNumberNeedsThePluginsYesAndTheHeadersJobNumber)
{
    Place(PluginFolder());
    const struct {
        const char* header;
        const char* row;
        bool accepted, told;
    } cases[] = {
        {"J1", "J1", true, false},
        {"J1", "X1", false, true},
        {"", "J1", true, true},  // told, but kept: only the plug-in refuses
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header) + "/" + c.row);
        TFkv32Tet* items = NewItems(1, QStringLiteral("JP000001"));
        ASSERT_NE(items, nullptr);
        const size_t first = boxes_.Boxes().size();
        form_->mszamkod->setText(QString::fromLatin1(c.header));
        items->tetelek->SetCellText(TFkv32Tet::cMuszam, 1, QString::fromLatin1(c.row));
        EXPECT_EQ(items->muszamtest(1), c.accepted);
        EXPECT_EQ(RefusalSince(first), c.told) << Boxes();
        delete form_.data();
    }
}

TEST_F(JobPluginTest, APluginFolderOthersCanWriteLoadsNothingAndTheOpeningSaysWhy)
{
    Place(PluginFolder());
    const QString folder = QDir::cleanPath(PluginFolder());
    for (const mode_t mode : {mode_t(0777), mode_t(0755)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), mode), 0);
        const size_t first = boxes_.Boxes().size();
        TBizfejForm* form = Open(1);
        ASSERT_TRUE(form);
        const bool refused = mode == 0777;
        EXPECT_EQ(form->Plugins()->HasJobCheck(), !refused);
        bool told = false;
        for (size_t i = first; i < boxes_.Boxes().size(); ++i)
            told = told || boxes_.Boxes()[i].Text == QStringLiteral("A program nem indítja el és nem tölti be: ")
                                                          + PluginFolder() + QStringLiteral("Dalmesz.so (") + folder
                                                          + QStringLiteral(" másnak is írható)");
        EXPECT_EQ(told, refused) << Boxes();
        delete form_.data();
    }
}

// "Korventa" proposes the partner and the warehouse of a new voucher: the
// test plug-in answers with the text the company's "partnerkod.txt" holds.
TEST_F(JobPluginTest, ANewVoucherTakesThePartnerAndWarehouseThePluginProposes)
{
    QDir().mkpath(PluginFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), PluginFolder() + QStringLiteral("Korventa.so")));
    const struct {
        const char* answer;  // null: no file, no answer
        const char* partner;
        const char* warehouse;
    } cases[] = {
        {"V00002/R00002", "V00002", "R00002"},
        {"R00003", "", "R00003"},  // no "/": all of it is the warehouse
        {nullptr, "KEPT", "KEPT"},  // no answer: the fields as they were
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "none");
        QFile::remove(PrgIni().DataDir + QStringLiteral("partnerkod.txt"));
        if (c.answer) {
            QFile file(PrgIni().DataDir + QStringLiteral("partnerkod.txt"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(c.answer) + "\n");
        }
        TBizfejForm* form = Open(1);
        ASSERT_TRUE(form);
        form->ugyf->setText(QStringLiteral("KEPT"));
        form->kulso_rakt->setText(QStringLiteral("KEPT"));
        Put(form->Header.ugyf, "KEPT");
        form->LoadPartnerKod();
        EXPECT_EQ(form->ugyf->text(), QString::fromLatin1(c.partner));
        EXPECT_EQ(form->kulso_rakt->text(), QString::fromLatin1(c.warehouse));
        EXPECT_EQ(FieldText(form->Header.ugyf), QString::fromLatin1(c.partner));
        delete form_.data();
    }
}

TEST_F(JobPluginTest, TheProposalFillsTheHeaderWhenNewEntryBegins)
{
    QDir().mkpath(PluginFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), PluginFolder() + QStringLiteral("Korventa.so")));
    QFile file(PrgIni().DataDir + QStringLiteral("partnerkod.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("V00001/R00001\n");
    file.close();
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    form->BtnUj->click();
    EXPECT_EQ(form->EditMode, 1);
    EXPECT_EQ(form->ugyf->text(), QStringLiteral("V00001"));
    EXPECT_EQ(form->kulso_rakt->text(), QStringLiteral("R00001"));
    EXPECT_EQ(FieldText(form->Header.kulso_rakt), QStringLiteral("R00001"));
}

} // namespace
} // namespace entrytest
