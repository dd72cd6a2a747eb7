// The window of the menu code TRANSZ over a company with a voucher and a
// transfer rule: a list loaded and packed, the settings kept in the user's
// value "DataTransz" with the ranges new at every showing, and a list that
// names a file outside the company refused before anything is written.
#include "app/exchangewindows/sites/TDataTransz.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/AccessKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/UserRegIni.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/TRANSZ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace exchange;

namespace {

// The tables of the company "07"; SetUp creates each of them a second time in the installation's
// null folder.
const QStringList kTables = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("TRANSZ.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")};

class DataTransz : public ::testing::Test {
protected:
    // Builds the smallest company that can be packed: one voucher of type 1 with one item, one
    // rule for that type, one article and a list file naming three tables. The functions must be
    // registered here because Open finds the window through them.
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        for (const QString& table : kTables)
            CreateRecordFile(installation_.NullDir(), table);
        RegisterProgramFunctions();
        // Today is a global, so the real value is kept for TearDown. The fixed day 2007.03.15 is
        // what the checks expect as the end of the ranges and as the day of the last transfer.
        today_ = TPrfStdDates::Today;
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        // Local to SetUp, so this manager is gone before a test opens the window on the same
        // files.
        TTopMan man;
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        std::memcpy(header.bszam, "#0000001", 8);
        header.bdatum[0] = 7, header.bdatum[1] = 3, header.bdatum[2] = 1;
        // Four bytes in hexadecimal, 20, 7, 3, 1, meaning 2007.03.01. This is the posting date the
        // type's range is compared with in the packing test.
        std::memcpy(header.kdatum, "\x14\x07\x03\x01", 4);
        // Packing turns this 1 into 11; the tests read it back to tell a marked voucher from an
        // untouched one.
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // An item begins with its voucher's key: one byte of type, eight of number and three of
        // date make the 12 bytes copied. The header must be filled in before this line.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        InsertRecord(man.Biztet(), item);
        auto rule = Zero<schema::TRANSZ_Record>();
        rule.btip = 1;
        // Partner and article are blanks, not the zeros Zero leaves. With this rule selected the
        // voucher is packed although it has no partner set.
        std::memset(rule.ugyf, ' ', sizeof rule.ugyf);
        std::memset(rule.ckod, ' ', sizeof rule.ckod);
        InsertRecord(man.Transz(), rule);
        auto article = Zero<schema::CTORZS_Record>();
        std::memcpy(article.ckod, "CIKK01  ", 8);
        std::memcpy(article.cnev, "Csavar", 6);
        // 2007.03.10, the change date the window is expected to show after packing.
        article.moddat[0] = 7, article.moddat[1] = 3, article.moddat[2] = 10;
        InsertRecord(man.Ctorzs(), article);
        // Both folders end in a slash, because file names are appended to them directly and the
        // window's own folder texts are compared with them.
        lists_ = installation_.RootDir() + QStringLiteral("listak/");
        ftp_ = installation_.RootDir() + QStringLiteral("ftp/");
        QDir().mkpath(lists_);
        QDir().mkpath(ftp_);
        QFile list(lists_ + QStringLiteral("atvitel.dat"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // Besides plain lines the list holds one with blanks around the path and an empty last
        // line. The packing test runs it without a message, so both must be tolerated by whoever
        // reads the list.
        list.write("adat\\ctorzs[ev].bdt\r\nadat\\bizfej[ev].bdt\r\n  adat\\biztet[ev].bdt  \r\n\r\n");
    }

    void TearDown() override { TPrfStdDates::Today = today_; }

    // Opens the window through the factory registered for the menu code, so the cast also checks
    // that TRANSZ leads to this window type. There is no parent; each test closes what it opened.
    TDataTransz* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("TRANSZ"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TDataTransz*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        return form;
    }

    // The list's folder and the package's, each opened from the root's
    // entry of its folder list as a user does: by Enter on the row.
    void ChooseFolders(TDataTransz& form)
    {
        // The same two steps for both folder lists: Enter on the root's row, then Enter on the
        // child that appears.
        for (auto [folders, child] : {std::pair{form.ParamDir, QStringLiteral("listak")},
                                      std::pair{form.FtpDir, QStringLiteral("ftp")}}) {
            const QString root = installation_.RootDir();
            const QList<QListWidgetItem*> rows = folders->findItems(QStringLiteral("*"), Qt::MatchWildcard);
            // The root is recognised by the path stored under Qt::UserRole, not by the text of its
            // row.
            const auto at = std::find_if(rows.begin(), rows.end(), [&](const QListWidgetItem* row) {
                return row->data(Qt::UserRole).toString() == root;
            });
            // A failed ASSERT ends this helper alone, and the calling test goes on to its next
            // line.
            ASSERT_NE(at, rows.end()) << "the company's path passes the root";
            folders->setCurrentItem(*at);
            QTest::keyClick(folders, Qt::Key_Return);
            // Enter on the root refills the list, so the child is searched for afresh and the rows
            // gathered before are not used again. It is matched by the end of its text, which may
            // have something in front of the name.
            const QList<QListWidgetItem*> children = folders->findItems(child, Qt::MatchEndsWith);
            ASSERT_EQ(children.size(), 1) << child.toStdString();
            folders->setCurrentItem(children[0]);
            QTest::keyClick(folders, Qt::Key_Return);
        }
        EXPECT_EQ(form.ListFolder(), lists_);
        EXPECT_EQ(form.PackageFolder(), ftp_);
    }

    TTestInstallation installation_;
    // Answers the message boxes and keeps them, so that a test can count them and read the last
    // one instead of waiting for a user.
    TMessageBoxAnswerer boxes_;
    QString lists_, ftp_;
    PackedDate today_;
};

TEST_F(DataTransz, AListLoadedFromItsFileIsPackedAndTheSettingsAreKept)
{
    TDataTransz* form = Open();
    EXPECT_EQ(form->objectName(), QStringLiteral("DataTransz"));
    EXPECT_EQ(form->PageControl->tabText(form->PageControl->currentIndex()), QStringLiteral("Á&tvitel adatbázis"));
    // One row for each voucher type, the row's index being the type: row 1, set further down, is
    // the type of the stored voucher.
    ASSERT_EQ(form->XLBizLis->topLevelItemCount(), kVoucherTypes);
    ASSERT_EQ(form->XLParam->topLevelItemCount(), 1) << "the rule of TRANSZ";
    for (int type = 0; type < kVoucherTypes; ++type) {
        const QTreeWidgetItem* row = form->XLBizLis->topLevelItem(type);
        EXPECT_EQ(row->checkState(0), Qt::Checked) << "no stored settings: every type";
        // Without stored settings a range runs from the first day of the year to the fixed Today.
        EXPECT_EQ(row->text(1), QStringLiteral("2007.01.01"));
        EXPECT_EQ(row->text(2), QStringLiteral("2007.03.15"));
        EXPECT_EQ(row->text(3), QStringLiteral("1"));
    }
    EXPECT_TRUE(form->NaploAblak->isChecked());
    // Changed from its default, so that finding it unchecked in the second window proves it was
    // stored.
    form->NaploAblak->setChecked(false);
    ChooseFolders(*form);
    ASSERT_EQ(form->ParamFile->count(), 1);
    form->ParamFile->setCurrentRow(0);
    // The slot is called directly and works on the current row, which therefore has to be set
    // before.
    form->ParamFileDblClick();
    EXPECT_TRUE(form->Memo->toPlainText().contains(QStringLiteral("adat\\biztet[ev].bdt")));

    // A type row set through "&Rendben": the rule is selected, the voucher's
    // posting date is the 1st of March.
    form->XLParam->topLevelItem(0)->setSelected(true);
    // "&Rendben" applies the two dates to the selected rows, so the selection is cleared first to
    // leave row 1 alone in it.
    form->XLBizLis->clearSelection();
    form->XLBizLis->topLevelItem(1)->setSelected(true);
    // Both ends are the same day, and the voucher posted on it is still packed: the range includes
    // its limits.
    form->DatumTol->setDate(QDate(2007, 3, 1));
    form->DatumIg->setDate(QDate(2007, 3, 1));
    form->BtnRendben1->click();
    EXPECT_EQ(form->XLBizLis->topLevelItem(1)->text(1), QStringLiteral("2007.03.01"));
    EXPECT_EQ(form->XLBizLis->topLevelItem(1)->text(2), QStringLiteral("2007.03.01"));
    // Emptied so that the date found after the run can only have come from the run.
    form->UtolsoAtvitel->clear();
    form->BtnAktivBe->click();
    EXPECT_TRUE(boxes_.Boxes().empty()) << (boxes_.Boxes().empty() ? "" : boxes_.LastBox().Text.toStdString());
    EXPECT_TRUE(QFile::exists(ftp_ + QStringLiteral("Data.zip")));
    EXPECT_EQ(form->UtolsoAtvitel->text(), QStringLiteral("2007.03.15"));
    // What the worker showed last, handed to the window's thread.
    EXPECT_EQ(form->AtvittAdat->text(), QStringLiteral("#0000001"));
    EXPECT_EQ(form->Modositas->text(), QStringLiteral("2007.03.10")) << "the article's change date";
    EXPECT_TRUE(form->StatusBar->text().isEmpty()) << "cleared at the end";
    ASSERT_NE(form->ZipFile->currentItem(), nullptr);
    EXPECT_EQ(form->ZipFile->currentItem()->text(), QStringLiteral("Data.zip")) << "the package written is chosen";
    // After a successful run the list shows its files in the working folder instead of under
    // "adat\", with "[ev]" still unreplaced.
    EXPECT_TRUE(form->Memo->toPlainText().startsWith(form->WorkDir() + QStringLiteral("ctorzs[ev].bdt")))
        << form->Memo->toPlainText().toStdString();
    {
        // A manager of its own reads the mark back from the file, and the block closes it before
        // the window is closed.
        TTopMan man;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key));
        EXPECT_EQ(header.stat, 11) << "packed and marked";
    }
    form->close();

    // Read after the window is closed. The value must have exactly the size of the settings
    // record.
    const std::optional<QByteArray> stored = UserRegIni().ReadBinary(QStringLiteral("DataTransz"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), TDataTranszSettings::kSize);
    // The second window shows what was kept and what was not: the check box, the last day and the
    // package path return, but row 1 starts at 2007.01.01 again and not at the 2007.03.01 set
    // above.
    TDataTransz* again = Open();
    EXPECT_FALSE(again->NaploAblak->isChecked());
    EXPECT_EQ(again->UtolsoAtvitel->text(), QStringLiteral("2007.03.15"));
    EXPECT_EQ(again->PackagePath(), ftp_ + QStringLiteral("Data.zip"));
    EXPECT_EQ(again->XLBizLis->topLevelItem(1)->text(1), QStringLiteral("2007.01.01"))
        << "the ranges start anew at every showing";
    again->close();
}

TEST_F(DataTransz, AListNamingAFileOutsideTheCompanyIsRefusedWithItsLine)
{
    TDataTransz* form = Open();
    ChooseFolders(*form);
    struct Case {
        const char* Line;
    };
    // Three ways to be refused: a path that climbs out with "..", the prefix "adat" in capitals,
    // and an absolute path.
    const Case cases[] = {{"adat\\..\\..\\etc\\passwd"}, {"ADAT\\bizfej[ev].bdt"}, {"/tmp/bizfej07.bdt"}};
    for (const Case& c : cases) {
        // The list is typed into the memo, whose text is what gets packed. The bad line stands
        // last after two good ones, so the whole list has to be checked before the first file is
        // written.
        form->Memo->setPlainText(QStringLiteral("adat\\bizfej[ev].bdt\nadat\\biztet[ev].bdt\n")
                                 + QString::fromUtf8(c.Line));
        // The boxes add up over the cases, so each one is measured against the count before its
        // own click.
        const size_t shown = boxes_.Boxes().size();
        form->BtnAktivBe->click();
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << c.Line;
        EXPECT_EQ(boxes_.LastBox().Text,
                  QStringLiteral("Hibás sor az átviteli listában: ") + QString::fromUtf8(c.Line));
        // The package folder starts empty, so a Data.zip found here would come from one of these
        // runs.
        EXPECT_FALSE(QFile::exists(ftp_ + QStringLiteral("Data.zip"))) << c.Line;
    }
    form->close();
}

TEST_F(DataTransz, APackageThatCannotBeWrittenKeepsTheLastTransferDayAndSaysWhy)
{
    TDataTransz* form = Open();
    form->NaploAblak->setChecked(false);
    ChooseFolders(*form);
    form->ParamFile->setCurrentRow(0);
    form->ParamFileDblClick();
    form->XLParam->selectAll();
    // A day other than Today's 2007.03.15, so that a date wrongly renewed by the failed run would
    // show.
    form->UtolsoAtvitel->setText(QStringLiteral("2007.03.01"));
    // The package's folder is a plain file now: nothing can be written there.
    ASSERT_TRUE(QDir(ftp_).removeRecursively());
    // Without its last slash the path names the folder itself, so a file can take its place once
    // the folder is removed. This must come after ChooseFolders, which needs the real folder to
    // select it.
    QFile blocker(ftp_.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    form->BtnAktivBe->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_FALSE(boxes_.LastBox().Text.isEmpty());
    EXPECT_EQ(form->UtolsoAtvitel->text(), QStringLiteral("2007.03.01"));
    // The paths in the memo are replaced by a successful run; after a failure the list must still
    // be usable as loaded.
    EXPECT_TRUE(form->Memo->toPlainText().startsWith(QStringLiteral("adat\\ctorzs[ev].bdt"))) << "the list as it was";
    TTopMan man;
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key));
    // The voucher lies inside the default range, and all rules were selected, so it was due for
    // packing: its status stays 1 because the package failed.
    EXPECT_EQ(header.stat, 1) << "not marked";
    form->close();
}

TEST_F(DataTransz, EachLetterOpensOneControlOnEveryPageAndTab)
{
    TDataTransz* form = Open();
    EXPECT_EQ(AccessKeyOf(form->BtnPardon->text()), u'D') << "Alt+P is the list's save";
    EXPECT_EQ(AccessKeyOf(form->XButton2->text()), u'P');
    // Only the first page is walked tab by tab; the others are visited once.
    for (int page = 0; page < form->PageControl->count(); ++page)
        for (int tab = 0; tab < (page == 0 ? form->TabControl->count() : 1); ++tab) {
            form->PageControl->setCurrentIndex(page);
            form->TabControl->setCurrentIndex(tab);
            // Collected anew for every page and tab: a letter may return on another page but not
            // twice on the one shown. The captions are kept so that a failure names the controls
            // that compete.
            QMap<QChar, QStringList> uses;
            for (const TAccessKey& key : AccessKeysOf(form))
                uses[key.Letter] << key.Caption;
            for (auto it = uses.cbegin(); it != uses.cend(); ++it)
                EXPECT_EQ(it.value().size(), 1) << it.value().join(u',').toStdString();
            // An empty map would pass the check above, so the close button's letter is required as
            // well.
            EXPECT_TRUE(uses.contains(u'D')) << "the window's close on page " << page << " tab " << tab;
        }
    form->close();
}

} // namespace
