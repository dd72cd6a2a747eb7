// The demo's site data exchange by the window of TRANSZ, as a user runs it:
// the demo company packs its vouchers by the demo's list and rules, and the
// client site "TELEP" receives them with their note and stock effect.
#include "app/exchangewindows/sites/TDataTransz.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <cstring>
#include <map>

namespace {

namespace op = engine::op;

class SiteTransferDemo : public ::testing::Test {
protected:
    // RootDir is read only after OpenDemoCompany has set up the installation, and the functions
    // are registered before Open looks for TRANSZ.
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        RegisterProgramFunctions();
        ftp_ = PrgIni().RootDir + QStringLiteral("ftp/");
        QDir().mkpath(ftp_);
    }
    // The dictionary cache is shared by the whole program, so it is emptied before another test
    // sets up its own installation.
    void TearDown() override { dict::ClearCache(); }

    // Opens the window for whichever site PrgIni().DataDir names at the time and loads that
    // folder's "atvitel.dat". The same steps therefore serve the sender and the receiver.
    TDataTransz* Open()
    {
        auto* form = qobject_cast<TDataTransz*>(FunctionFactory(QStringLiteral("TRANSZ"))(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        form->NaploAblak->setChecked(false);  // no zip log waiting for a reader
        const QList<QListWidgetItem*> lists = form->ParamFile->findItems(QStringLiteral("atvitel.dat"), Qt::MatchExactly);
        EXPECT_EQ(lists.size(), 1);
        // value(0) gives a null item when the list was not found, where an index would go out of
        // range.
        form->ParamFile->setCurrentItem(lists.value(0));
        form->ParamFileDblClick();
        return form;
    }

    // The company's vouchers by number with their status and note id.
    std::map<QByteArray, std::pair<int, int32_t>> Vouchers()
    {
        std::map<QByteArray, std::pair<int, int32_t>> found;
        TTopMan man;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        // Get First, then Get Next until a call fails; a file without records gives an empty map.
        // The map is keyed by the number alone, so the demo's numbers must not repeat across
        // voucher types.
        for (bool more = man.Bizfej()->btrv(op::kGetFirst, &header, 0, key); more;
             more = man.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            found[QByteArray(header.bszam, 8)] = {header.stat, header.extazon};
        return found;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString ftp_;
};

TEST_F(SiteTransferDemo, TheClientSiteReceivesTheCentralSitesVouchersWithTheirNote)
{
    TDataTransz* central = Open();
    EXPECT_EQ(central->ListFolder(), PrgIni().DataDir) << "the lists start in the company's folder";
    central->SetPackageFolder(ftp_);
    ASSERT_EQ(central->XLParam->topLevelItemCount(), 2) << "the demo's two rules";
    central->XLParam->selectAll();
    central->BtnAktivBe->click();
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString() << " "
                                        << boxes_.LastBox().Caption.toStdString();
    ASSERT_TRUE(QFile::exists(ftp_ + QStringLiteral("Data.zip")));
    central->close();
    // Taken while DataDir still points at the central site, and kept for the comparison at the
    // end.
    const auto sent = Vouchers();
    // The number fills all eight bytes of the field, so it is found without padding.
    ASSERT_EQ(sent.at("SZ000950").first, 11) << "packed";
    ASSERT_EQ(sent.at("ST000950").first, 11) << "its article matches the storno rule";

    // From here on Open and Vouchers work on the client site. Vouchers creates its table manager
    // at every call, so none is left over from the central folder.
    PrgIni().DataDir = PrgIni().RootDir + QStringLiteral("TELEP/");
    ASSERT_TRUE(Vouchers().empty()) << "the client site starts without vouchers";
    TDataTransz* client = Open();
    ASSERT_NE(client->ZipFile->currentItem(), nullptr) << "the package packed is the one chosen here too";
    EXPECT_EQ(client->PackagePath(), ftp_ + QStringLiteral("Data.zip"));
    // BtnAktivBe packed on the central site; this button unpacks the chosen package into the
    // current company.
    client->BtnActivKi->click();
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString() << " "
                                        << boxes_.LastBox().Caption.toStdString();
    client->close();
    const auto received = Vouchers();
    ASSERT_EQ(received.count("SZ000950"), 1u);
    EXPECT_EQ(received.at("SZ000950").first, 11) << "received, not to be packed onward";
    EXPECT_NE(received.at("SZ000950").second, 0) << "with its note";
    ASSERT_EQ(received.count("ST000950"), 1u);
    // Statuses 10 to 19 count as packed. A sent voucher with status 1 or 21 is subtracted from the
    // total, one with 11 is not, and the rest must equal what the client site holds.
    EXPECT_EQ(received.size(), sent.size() - std::count_if(sent.begin(), sent.end(), [](const auto& v) {
                                   return v.second.first < 10 || v.second.first >= 20;
                               }))
        << "every voucher the central site packed, nothing else";
}

} // namespace
