// A company of business year 07 with the tables the cost engine reads, its
// settings files ("kontener.ini", PARAM) and builders of vouchers, partners,
// articles and cost links. Incoming movement codes 10 and 12, outgoing 20;
// the opening code is 1 (incoming too).
#pragma once

#include "app/costs/TKltg.h"
#include "base/core/TSysr.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace costtest {

// Fills a fixed-width field of a record, without a closing zero: "CIKK1" in 8 bytes becomes CIKK1
// and three blanks. The text may be at most width bytes long, as its own length decides how much
// is copied.
inline void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// A day of 2007.
struct Day {
    int month;
    int day;
};

// The voucher a header refers to.
struct TRef {
    uint8_t type = 0;
    // Null means that the header refers to nothing; AddHeader then ignores the type and the day.
    const char* number = nullptr;
    Day day{};
};

// Public, so that the cases of a table can build their vouchers.
class CostTest : public ::testing::Test {
public:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("BIZDEV.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"),
                             QStringLiteral("SPECAR.BDT"), QStringLiteral("SZALIT.BDT"), QStringLiteral("BIZKAP.BDT"),
                             QStringLiteral("ONKLTG.BDT"), QStringLiteral("KONTENER.BDT"),
                             QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"), QStringLiteral("STRTER.BDT"),
                             QStringLiteral("EXTEND.BDT")});
        // Kesz() is shared by the whole process, so it is saved before the first change here and
        // put back in TearDown.
        savedKesz_ = Kesz();
        Kesz().nyito = 1;
        Kesz().elabemod = 0;
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        // These lists decide which movement codes the engine counts as incoming and outgoing. A
        // row with a code outside them, such as 21, can be stored without moving the stock.
        WriteKontener({"[DEFAULT ELABE]", "kontirbe=1, 10, 12 |bevét", "kontirki=20", "[END]"});
        WriteParam({"x=1"});
        AddArticle("CIKK1");
        AddPartner("SZALL1");
        AddPartner("VEVO1");
    }
    void TearDown() override
    {
        // Also takes back what a test changed itself, such as an elabemod of 2, before the next
        // test begins.
        Kesz() = savedKesz_;
        FreeParamIni();
    }

    void WriteKontener(std::initializer_list<const char*> lines) { WriteLines("kontener.ini", lines); }
    void WriteParam(std::initializer_list<const char*> lines) { WriteLines("PARAM.INI", lines); }
    // Ends each line with CR LF and puts the file in the company's directory. The bytes go out as
    // they stand in the source, with no change of encoding.
    void WriteLines(const char* name, std::initializer_list<const char*> lines)
    {
        QByteArray bytes;
        for (const char* line : lines)
            bytes += QByteArray(line) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + QString::fromLatin1(name), bytes);
    }

    // The engine over the fixture's table manager.
    costs::TKltg& Engine()
    {
        // Made at the first call and kept for the rest of the test, so several runs in one test
        // share one engine and whatever state it holds. It works on man_, the manager through
        // which the records are inserted.
        if (!engine_) {
            engine_ = std::make_unique<costs::TKltg>();
            engine_->SetTopMan(&man_);
        }
        return *engine_;
    }

    // The returned record is the one handed to the insert; a later change to it reaches the file
    // only through an update.
    schema::CTORZS_Record AddArticle(const char* code, uint8_t container = 0)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.mee, 2, "db");
        Put(article.rkod, 6, "");
        article.stat = 1;
        article.ertkep = container;
        InsertRecord(man_.Ctorzs(), article);
        return article;
    }
    // Reads the article as it is stored now. The result of the read is not passed on, so a caller
    // who is unsure whether the code exists must check for itself, as the set-up that adds CIKK2
    // does.
    schema::CTORZS_Record Article(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
        return article;
    }

    // kind bits at 95 (32 a warehouse), further bits at 310 (1 stock held
    // for others).
    void AddPartner(const char* code, uint8_t kinds = 0, uint8_t furtherKinds = 0)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, code);
        partner.kapcs = kinds;
        partner.kapcs2 = furtherKinds;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // A header of 2007 (the number blank-padded), optionally referring to
    // another voucher.
    schema::BIZFEJ_Record AddHeader(uint8_t type, const char* number, Day day, const char* partner = "SZALL1",
                                    uint8_t qualification = 0, TRef ref = {}, uint8_t lines = 0, uint8_t stat = 1)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        Put(header.bszam, 8, number);
        // The voucher's day is stored twice, in bdatum with 3 bytes and in tdatum with 4, where
        // the century comes first.
        SetDate3(header.bdatum, day);
        SetDate4(header.tdatum, day);
        Put(header.ugyf, 6, partner);
        Put(header.hszam, 8, "");
        Put(header.kulso_rakt, 6, "");
        header.TelepKod = ' ';
        header.etip = qualification;
        header.stat = stat;
        // The line count is taken from the caller; AddRow does not raise it, so it has to agree
        // with the rows added later.
        header.tetdb = lines;
        // Without a reference htip and hdatum stay zero and hszam stays blank.
        if (ref.number) {
            header.htip = ref.type;
            Put(header.hszam, 8, ref.number);
            SetDate4(header.hdatum, ref.day);
        }
        InsertRecord(man_.Bizfej(), header);
        return header;
    }

    // A row of the voucher (header fields copied) with its fulfilment date.
    schema::BIZTET_Record AddRow(const schema::BIZFEJ_Record& header, uint8_t line, const char* article, uint16_t code,
                                 float quantity, double amount, float valuation = 0, uint8_t kind = 2)
    {
        auto row = Zero<schema::BIZTET_Record>();
        // Header and item begin with the same 12 bytes of type, number and day, and the copy
        // relies on that. With the line number after them they make the 13 bytes by which the
        // tests find an item again, so two rows of a voucher need different lines.
        std::memcpy(&row, &header, 12);
        row.sor = line;
        std::memcpy(row.tdatum, header.tdatum, 4);
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = code;
        Put(row.ckod, 8, article);
        Put(row.me, 2, "db");
        Put(row.muszam, 12, "");
        row.menny = quantity;
        row.ertek = amount;
        // The unit cost is 0 unless the caller gives one, so a cost found there after a run was
        // written by the run.
        row.ertar = valuation;
        row.stat = header.stat;
        row.etip = header.etip;
        row.tettip = kind;
        InsertRecord(man_.Biztet(), row);
        return row;
    }

    // A voucher of one row of article_: receipts move code 10, issues 20.
    schema::BIZTET_Record Receipt(const char* number, Day day, float quantity, double amount,
                                  const char* partner = "SZALL1", uint8_t type = 2, uint8_t qualification = 0)
    {
        return AddRow(AddHeader(type, number, day, partner, qualification, {}, 1), 1, article_, 10, quantity, amount);
    }
    schema::BIZTET_Record Issue(const char* number, Day day, float quantity, const char* partner = "VEVO1",
                                uint8_t type = 1, uint8_t qualification = 0, float valuation = 0)
    {
        // The selling amount is 1000 a piece, well away from the unit costs the tests expect, so
        // an amount taken for a cost would show.
        return AddRow(AddHeader(type, number, day, partner, qualification, {}, 1), 1, article_, 20, quantity,
                      quantity * 1000.0, valuation);
    }

    // A cost link of the cost item's row to the goods voucher (line 0: all).
    void AddLink(const schema::BIZTET_Record& costItem, const schema::BIZFEJ_Record& goods, uint8_t line,
                 const char* basis)
    {
        auto link = Zero<schema::BIZKAP_Record>();
        link.tipus = 1;
        // The cost item is named by its 13-byte key, line included. The goods voucher gives 12
        // bytes, and its line goes separately into celsor.
        std::memcpy(link.tetel, &costItem, 13);
        std::memcpy(link.cel, &goods, 12);
        link.celsor = line;
        Put(link.alap, 3, basis);
        InsertRecord(man_.Bizkap(), link);
    }

    // The year is counted from 2000, so March 2 becomes 7, 3, 2. The parameter is a reference to
    // an array of 3, so a field of another size does not compile.
    static void SetDate3(uint8_t (&field)[3], Day day)
    {
        field[0] = 7;
        field[1] = uint8_t(day.month);
        field[2] = uint8_t(day.day);
    }
    static void SetDate4(uint8_t (&field)[4], Day day)
    {
        field[0] = 20;
        // The last three bytes are treated as a 3-byte date, which gives 20, 7, 3, 2 for March 2.
        SetDate3(reinterpret_cast<uint8_t(&)[3]>(field[1]), day);
    }

    // Collects the four results that CalcFifoCost hands back through its first four arguments.
    struct TFifo {
        double cost = 0, quantity = 0, stockValue = 0, stockQuantity = 0;
    };
    // Values article_ from the start of 2007 to endDate, with the article read from the file at
    // the time of the call, so changes stored before it count.
    TFifo Fifo(const QString& endDate = QStringLiteral("2007.12.31"))
    {
        const char* code = article_;
        TFifo result;
        Engine().CalcFifoCost(result.cost, result.quantity, result.stockValue, result.stockQuantity, Article(code),
                              Engine().Kinds(), endDate, QString(), QString(), QStringLiteral("2007.01.01"));
        return result;
    }

    // Members are destroyed from the last to the first: the engine goes before the man_ it points
    // to, and man_ before the installation whose files it opened.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    Tkesz savedKesz_;
    std::unique_ptr<costs::TKltg> engine_;
    // Receipt, Issue and Fifo all use this code, so a test that works on another article sets it
    // once, before building its vouchers.
    const char* article_ = "CIKK1";
};

} // namespace costtest
