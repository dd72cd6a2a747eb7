// The job-number plug-in: loaded by the voucher window only from the
// program's plug-in folder, it decides on job numbers in place of the
// job-number master and looks articles up only through the program's
// callback (the test plug-in accepts a number beginning with "J" when the
// article P0001 is found).
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/VoucherPlugins.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/plugins/PluginLibrary.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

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

} // namespace
} // namespace entrytest
