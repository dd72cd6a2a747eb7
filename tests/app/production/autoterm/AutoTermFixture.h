// The automatic production over the program-made demo company: articles,
// bills of materials and special prices of a test's own, the KESZLET keys
// of the run set and put back, and the print forms of a committed run
// counted and closed.
#pragma once

#include "app/print/TGSzamlaForm.h"
#include "app/production/autoterm/TAutoTerm05.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Fills the field with spaces first and then copies at most width bytes, so a short text is
// padded, a long one is cut and no closing zero is written. With width 8, "P1" becomes P1 and six
// spaces. The bytes go in as given, with no code page conversion.
inline void PutText(char* field, int width, const QByteArray& text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text.constData(), size_t(std::min<qsizetype>(text.size(), width)));
}

// The defaults describe a plain line of one piece with divisor 1 and no sub-assembly, so a test
// need only give the article. Line numbers are not part of it, since AddBom hands them out.
struct TBomLineSpec {
    QByteArray article;
    uint8_t variant = 0;  // a sub-assembly's
    float norma = 1;
    uint16_t oszto = 1;
    uint8_t indexa = 0;
};

class AutoTermFixture : public ::testing::Test {
protected:
    // The demo is made once; each test works on a copy of its company.
    static void SetUpTestSuite()
    {
        TestApplication();
        installation_ = new TTestInstallation;
        OpenDemoCompany(*installation_);
        // Kept because the constructor points DataDir at a copy: the source of each copy and the
        // folder the destructor returns to are both read from here.
        demoData_ = PrgIni().DataDir;
    }
    static void TearDownTestSuite()
    {
        delete installation_;
        installation_ = nullptr;
    }

    AutoTermFixture()
    {
        // Static, so the number goes on rising from test to test: T1/, T2/ and so on. Each copy
        // needs a new folder, because QFile::copy refuses a file that already exists and
        // CopyFolder would then fail.
        static int copies = 0;
        const QString data = PrgIni().RootDir + QStringLiteral("T%1/").arg(++copies);
        CopyFolder(demoData_, data);
        PrgIni().DataDir = data;
        dict::ClearCache();
        // Made only after DataDir points at the copy and the cache is emptied, so the tables are
        // opened for the copy and not for the shared demo.
        man_ = std::make_unique<TTopMan>();
        LoadSystemParameters(Sysr());
        Kesz().Load();
        // Taken after Load and before the keys below are overwritten. Kesz() outlives the test,
        // and the destructor puts this state back.
        savedKesz_ = Kesz();
        Kesz().osszerak = 12;
        Kesz().szetszed = 13;
        Kesz().osszerakar = 0;
        Kesz().szetszedar = 0;
        Kesz().termtipus = 2;
        Kesz().osszerakpr = QByteArray(8, ' ');
        Kesz().szetszedpr = QByteArray(8, ' ');
        // A modal form keeps the test's own code waiting in a nested event loop. The timer still
        // fires in that loop, so the form can be closed from there. Other modal windows fail the
        // cast and are left to the test. A form still active at the next timeout would be counted
        // again.
        printCloser_.setInterval(5);
        QObject::connect(&printCloser_, &QTimer::timeout, [this] {
            if (auto* form = dynamic_cast<TGSzamlaForm*>(QApplication::activeModalWidget())) {
                ++printForms_;
                form->close();
            }
        });
        printCloser_.start();
    }
    // The tables are released while DataDir still names their folder; only then does the path go
    // back and the cache get emptied. Sysr() stays as the test left it until the next constructor
    // loads it.
    ~AutoTermFixture() override
    {
        Kesz() = savedKesz_;
        man_.reset();
        PrgIni().DataDir = demoData_;
        dict::ClearCache();
    }

    void AddArticle(const QByteArray& code, float price, uint8_t charge = 0, uint8_t lokacio = 0)
    {
        auto article = Zero<schema::CTORZS_Record>();
        PutText(article.ckod, 8, code);
        PutText(article.cnev, 40, "Teszt " + code);
        PutText(article.mee, 2, "db");
        PutText(article.csop1, 8, "");
        PutText(article.csop2, 8, "");
        PutText(article.csop3, 8, "");
        PutText(article.rkod, 6, "R00001");
        article.isz = 5;
        article.stat = 1;
        article.kjel = 1;
        article.afa = 27;
        article.ar = price;
        article.charge = charge;
        article.lokacio = lokacio;
        InsertRecord(man_->Ctorzs(), article);
    }
    void AddStock(const QByteArray& warehouse, const QByteArray& article, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        PutText(stock.raktar, 6, warehouse);
        PutText(stock.cikk, 8, article);
        stock.menny = quantity;
        InsertRecord(man_->Akeszl(), stock);
    }
    // Prices fill the record from its first place, those after the eighth are dropped and places
    // not given stay 0: {10, 20} sets ar[0] to 10 and ar[1] to 20.
    void AddSpecialPrices(const QByteArray& code, std::vector<float> prices)
    {
        auto record = Zero<schema::SPECAR_Record>();
        PutText(record.cikk, 8, code);
        for (size_t n = 0; n < prices.size() && n < 8; ++n)
            record.ar[n] = prices[n];
        InsertRecord(man_->Specar(), record);
    }
    void AddBom(const QByteArray& product, uint8_t variant, const std::vector<TBomLineSpec>& lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        PutText(header.kod, 8, product);
        header.varia = variant;
        PutText(header.nev, 20, "Változat " + QByteArray::number(variant));
        header.stat = 1;
        header.db = uint8_t(lines.size());
        InsertRecord(man_->Strfej(), header);
        uint8_t n = 0;
        for (const TBomLineSpec& spec : lines) {
            auto line = Zero<schema::STRTET_Record>();
            PutText(line.fkod, 8, product);
            line.fvaria = variant;
            // Counted up before use, so the first line is 1; the header's db holds the count of
            // the same lines.
            line.sor = ++n;
            PutText(line.kod, 8, spec.article);
            line.varia = spec.variant;
            line.norma = spec.norma;
            line.oszto = spec.oszto;
            line.indexa = spec.indexa;
            InsertRecord(man_->Strtet(), line);
        }
    }

    // A receipt note (type 13) of the serials of the article into R00001.
    void ReceiveSerialsIntoStock(const QByteArray& article, const std::vector<QByteArray>& ids)
    {
        // A serial stands for one piece, so it is received as a batch of quantity 1; two serials
        // make an item of quantity 2.
        std::vector<std::pair<QByteArray, double>> pieces;
        for (const QByteArray& id : ids)
            pieces.emplace_back(id, 1);
        ReceiveIntoStock(article, pieces);
    }
    // The same for batches of these quantities.
    void ReceiveIntoStock(const QByteArray& article, const std::vector<std::pair<QByteArray, double>>& ids)
    {
        vouchers::TTetelSave saver;
        saver.Settings.autoNumbering = true;
        saver.BindTables(man_.get());
        // Must live until SaveNew returns: the saver holds a pointer to it, and the item refers to
        // its batches by a handle made in it.
        vouchers::TSideLists sides;
        saver.SideLists = &sides;
        auto items = std::make_unique<vouchers::TItems>();
        vouchers::ClearItems(*items);
        vouchers::TItemImage& item = (*items)[0];
        item.kod = 13;
        std::memset(item.muszam, ' ', 12);
        std::memset(item.deviza, ' ', 3);
        std::memset(item.szoveg, ' ', 40);
        PutText(item.ckod, 8, article);
        PutText(item.me, 2, "db");
        const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sides);
        for (const auto& [id, quantity] : ids) {
            char charge[15];
            PutText(charge, 15, id);
            companion.AddCharge(charge, quantity);
            // The item carries the sum of its batches, so both agree: batches of 2 and 3 give 5.
            item.menny = float(item.menny + quantity);
        }
        item.sideList = companion.Handle();
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(saver.Settings, header, true);
        header.btip = 13;
        header.stat = 1;
        PutText(header.ugyf, 6, "V00001");
        PutText(header.kulso_rakt, 6, "R00001");
        vouchers::AssignNextVoucherNumber(saver.Settings, man_->Bizfej(), header);
        vouchers::THeader copy = header;
        int32_t position = 0;
        bool stopped = false;
        // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
        // the failure.
        ASSERT_TRUE(saver.SaveNew(position, copy, 1, true, false, 0, stopped, *items, 1, header));
    }

    // Copies the files of one folder and no subfolders. The target must end with a slash, because
    // the file name is appended to it directly.
    static void CopyFolder(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QFile::copy(entry.filePath(), to + entry.fileName())) << entry.filePath().toStdString();
    }

    static inline TTestInstallation* installation_ = nullptr;
    static inline QString demoData_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TTopMan> man_;
    Tkesz savedKesz_;
    QTimer printCloser_;
    int printForms_ = 0;
};
