/*
 * Checks the functions of designed lists against records small enough to add up by hand. Most
 * tests write master records and voucher items, set the fields of the engine's Effective that a
 * cell would supply, and call a function by name with CallFunction. Effective outlives a call, so
 * the tests clear it before each new set of parameters. Results come back as text: they are
 * compared as they stand where the form matters, and through StrToNum where the number alone does.
 * Other tests go through a cell's text, a command file, or tables first created without some of
 * their keys.
 */
#include "tests/app/designedlists/DesignFixture.h"

#include "app/kxr/TKxr.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "app/designedlists/engine/DesignText.h"
#include "base/tables/LaterKeys.h"
#include "base/tables/TTopMan.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <array>
#include <cstring>
#include <tuple>

using namespace designedlists;

// Kind 9 marks an article as a group. C1 sorts before G1, yet First answers G1, so the walk must
// pass over plain articles. Next finds nothing after the last group, nor after a code that is no
// group.
TEST_F(DesignTest, ArticleGroupsAreReadInCodeOrder)
{
    AddArticle("G1", "Első csoport", 9);
    AddArticle("G2", "Második csoport", 9);
    AddArticle("C1", "Cikk", 0, "G1");
    // The code comes back filled with blanks to its eight characters, while the name comes back
    // without trailing blanks.
    struct TCase {
        const char* text;
        const char* result;
    } cases[] = {
        {"CikkCsoportFirst(Kod)", "G1      "},
        {"CikkCsoportFirst(nev)", "Első csoport"},
        {"CikkCsoportFirst(Egyeb)", ""},
        {"CikkCsoportNext(G1;Kod)", "G2      "},
        {"CikkCsoportNext(G2;Kod)", ""},
        {"CikkCsoportNext(NINCS;Kod)", ""},
    };
    // Each text is cut into a name and its arguments: "CikkCsoportNext(G1;Kod)" gives
    // CikkCsoportNext with "G1" and "Kod", once chopped(1) has dropped the closing bracket.
    for (const TCase& c : cases)
        EXPECT_EQ(engine_->CallFunction(QString::fromUtf8(c.text).section(u'(', 0, 0),
                                        QString::fromUtf8(c.text).section(u'(', 1).chopped(1).split(u';')),
                  QString::fromUtf8(c.result))
            << c.text;
}

// Account 3 is of kind 0, a collecting account; 311, 312 and 466 are of kind 1, analytic ones that
// items are posted to. Each item differs from the others in date, job or partner, so each filter
// picks a different sum.
TEST_F(DesignTest, AccountBalancesSumTheDebitsLessTheCreditsOfTheFilteredItems)
{
    AddAccount("3", 0);
    AddAccount("311", 1);
    AddAccount("312", 1);
    AddAccount("466", 1);
    AddPartner("P1", "Első partner");
    AddItem({.number = "1", .debit = "311", .credit = "466", .amount = 1000, .month = 2, .day = 1, .partner = "P1",
             .job = "1234"});
    AddItem({.number = "2", .debit = "311", .credit = "466", .amount = 500, .month = 3, .day = 1, .job = "1299"});
    AddItem({.number = "3", .debit = "466", .credit = "311", .amount = 200, .month = 4, .day = 1, .job = "5500"});
    AddItem({.number = "4", .debit = "312", .credit = "466", .amount = 70, .month = 5, .day = 1, .partner = "P1"});
    AddItem({.number = "5", .debit = "311", .credit = "466", .amount = 9, .month = 12, .day = 31});
    // For 311 the year gives 1000 + 500 + 9 - 200 = 1309, and April 30 cuts off the 9 of December.
    // "31" takes in 312 as well, adding its 70 for 1379. "12*" matches jobs 1234 and 1299, 1000 +
    // 500. Partner P1 has 1000 on 311 and 70 on 312. With no analytic account under "9" the answer
    // is an empty text, not a zero.
    struct TCase {
        const char* name;
        const char* fkv;
        const char* job;
        const char* partner;
        int toMonth, toDay;
        const char* result;
    } cases[] = {
        {"one account", "311", "", "", 12, 31, "1309"},
        {"up to a day", "311", "", "", 4, 30, "1300"},
        {"a collecting account's analytic ones", "31", "", "", 12, 31, "1379"},
        {"the job-number pattern", "311", "12*", "", 12, 31, "1500"},
        {"a partner", "3", "", "P1", 12, 31, "1070"},
        {"no analytic account", "9", "", "", 12, 31, ""},
        {"only a collecting account", "3 ", "", "", 12, 31, "1379"},
    };
    for (const TCase& c : cases) {
        // A filter left from the case before would narrow this one, so all fields are cleared
        // before the four codes and two dates are set.
        engine_->Effective = {};
        engine_->Effective.Fkv = QString::fromLatin1(c.fkv);
        engine_->Effective.Munkaszam = QString::fromLatin1(c.job);
        engine_->Effective.Partner = QString::fromLatin1(c.partner);
        engine_->Effective.DatumTol = Day(1, 1);
        engine_->Effective.DatumIg = Day(c.toMonth, c.toDay);
        EXPECT_EQ(engine_->CallFunction(QStringLiteral("SzamlaEgyenleg"), {}), QString::fromLatin1(c.result)) << c.name;
    }

    // A code that would end its quoted literal never reaches the filter.
    for (const char* job : {"12' or (1=1", "'"}) {
        engine_->Effective = {};
        engine_->Effective.Fkv = QStringLiteral("311");
        engine_->Effective.Munkaszam = QString::fromLatin1(job);
        EXPECT_THROW(engine_->CallFunction(QStringLiteral("SzamlaEgyenleg"), {}), EBorvikaException) << job;
    }

    // Without a start day: the business year from its first day.
    engine_->Effective = {};
    // Both dates stay at zero here, and the sum still takes in every item of 311, the one of
    // December 31 included.
    engine_->Effective.Fkv = QStringLiteral("311");
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("SzamlaEgyenleg"), {}), QStringLiteral("1309"));

    // The listed accounts of the general text, each as SzamlaEgyenleg.
    engine_->Effective = {};
    engine_->Effective.DatumTol = Day(1, 1);
    engine_->Effective.DatumIg = Day(12, 31);
    // The blank after the comma belongs to the case: the list must still name 312, for 1309 + 70 =
    // 1379.
    engine_->Effective.Altalanos = QStringLiteral("311, 312");
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("SzamlaEgyenlegP"), {}), QStringLiteral("1379"));
}

// Two dates work together here. The posting date decides whether an item is walked at all, and the
// days from fulfilment to end that lie inside the list decide how much of its amount counts.
TEST_F(DesignTest, ATimeProportionalShareCountsOnlyTheDaysInsideTheList)
{
    AddAccount("391", 1);
    // Each item is worth 100 a day over its period of 40 days, March 1 to April 10.
    const TItem periods[] = {
        {.number = "1", .debit = "391", .amount = 4000, .month = 1, .day = 15, .fulfilledMonth = 3, .fulfilledDay = 1,
         .endMonth = 4, .endDay = 10},
        {.number = "2", .debit = "391", .amount = 4000, .month = 3, .day = 5, .fulfilledMonth = 3, .fulfilledDay = 1,
         .endMonth = 4, .endDay = 10},
        {.number = "3", .debit = "391", .amount = 4000, .month = 5, .day = 5, .fulfilledMonth = 3, .fulfilledDay = 1,
         .endMonth = 4, .endDay = 10},
    };
    for (const TItem& item : periods)
        AddItem(item);
    // From March 1 to March 11 only the item posted on March 5 is walked, and 10 of its 40 days
    // count: 4000 * 10 / 40 = 1000. Over the whole year all three items are walked with their full
    // periods, 3 * 4000 = 12000.
    struct TCase {
        const char* name;
        int fromMonth, fromDay, toMonth, toDay;
        const char* result;
    } cases[] = {
        // Only the item posted in January is walked; its period has not begun.
        {"a list before the period", 1, 1, 1, 31, "0"},
        {"ten days of the period", 3, 1, 3, 11, "1000"},
        // Only the item posted in May: its period has ended.
        {"a list after the period", 5, 1, 5, 31, "0"},
        {"the whole period inside", 1, 1, 12, 31, "12000"},
    };
    for (const TCase& c : cases) {
        engine_->Effective = {};
        engine_->Effective.Fkv = QStringLiteral("391");
        engine_->Effective.DatumTol = Day(c.fromMonth, c.fromDay);
        engine_->Effective.DatumIg = Day(c.toMonth, c.toDay);
        EXPECT_EQ(engine_->CallFunction(QStringLiteral("IdoaranyosSzamlaEgyenleg"), {}), QString::fromLatin1(c.result))
            << c.name;
    }
}

// A later kind of record overrides an earlier one, but only if its record is found. Movement 77 is
// never added, so the partner's name stands; once the partner is unknown as well, the article's
// name is what remains.
TEST_F(DesignTest, NameIsTheLastOfArticlePartnerAccountAndMovementThatExists)
{
    AddArticle("C1", "Cikk neve");
    AddPartner("P1", "Partner neve");
    engine_->Effective = {};
    engine_->Effective.Cikk = QStringLiteral("C1");
    engine_->Effective.Partner = QStringLiteral("P1");
    engine_->Effective.Mozgaskod = 77;
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("Nev"), {}), QStringLiteral("Partner neve"));
    engine_->Effective.Partner = QStringLiteral("NINCS");
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("Nev"), {}), QStringLiteral("Cikk neve"));
}

// Items 1 and 2 are the ones to be counted. Item 3 differs from them in movement code and item 4
// in voucher type, and their 999 and 9 would show at once in a sum that let them in.
TEST_F(DesignTest, SoldQuantitiesAndValuesByMovementCode)
{
    // An empty PARAM.INI is put in the company's directory, so the call meets a settings file that
    // sets nothing.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
    AddArticle("C1", "Cikk");
    AddItem({.type = 1, .number = "1", .amount = 300, .month = 2, .day = 1, .article = "C1", .movement = 11,
             .quantity = 3});
    AddItem({.type = 1, .number = "2", .amount = 200, .month = 3, .day = 1, .article = "C1", .movement = 11,
             .quantity = 2});
    AddItem({.type = 1, .number = "3", .amount = 999, .month = 3, .day = 1, .article = "C1", .movement = 12,
             .quantity = 9});
    AddItem({.type = 2, .number = "4", .amount = 999, .month = 3, .day = 1, .article = "C1", .movement = 11,
             .quantity = 9});
    engine_->Effective = {};
    engine_->Effective.Cikk = QStringLiteral("C1");
    engine_->Effective.Mozgaskod = 11;
    engine_->Effective.DatumTol = Day(1, 1);
    engine_->Effective.DatumIg = Day(12, 31);
    // With -1 as the last argument the quantities are summed, 3 + 2 = 5; with 0 there the call
    // below sums the amounts, 300 + 200 = 500.
    const QString quantities = engine_->CallFunction(QStringLiteral("EladottErtek_Mozgas"), {"1", "1", "0", "0", "-1"});
    EXPECT_EQ(TPrfStdNumbers::StrToNum(quantities), 5);
    // The third argument is 1 in this call. AddItem gave the items no fulfilment date of their
    // own, so theirs equals the posting date and the same two items are counted.
    const QString byFulfilment = engine_->CallFunction(QStringLiteral("EladottErtek_Mozgas"), {"1", "1", "1", "0", "0"});
    EXPECT_EQ(TPrfStdNumbers::StrToNum(byFulfilment), 500);
    engine_->Effective.DatumIg = Day(2, 28);
    // The period now ends on February 28, which leaves item 1 alone. The expected 300 is its
    // amount, not its quantity of 3.
    const QString untilFebruary = engine_->CallFunction(QStringLiteral("EladottMennyiseg_Mozgas"), {"1", "1", "0", "0"});
    EXPECT_EQ(TPrfStdNumbers::StrToNum(untilFebruary), 300);
}

// The same balance is asked for in two ways: by a cell, whose account comes from its entry in
// Cells and whose dates come from the template, and by a command file that passes all of them as
// arguments.
TEST_F(DesignTest, ACommandFileReachesTheSameFunctionAsACell)
{
    AddAccount("311", 1);
    AddItem({.number = "1", .debit = "311", .credit = "466", .amount = 1234, .month = 2, .day = 1});
    TCellData cell;
    cell.Row = 1;
    cell.Col = 1;
    cell.Fkv = QStringLiteral("311");
    // Cells is keyed by row and column, and Evaluate defaults to 1, 1; under another key the
    // evaluated cell would not find account 311.
    engine_->Cells[{1, 1}] = cell;
    const QString inCell = Evaluate(QStringLiteral("SzamlaEgyenleg"));
    // An evaluated cell gives the number with two decimals, where CallFunction gave plain digits
    // in the balance test.
    EXPECT_EQ(inCell, QStringLiteral("1234,00"));

    TKxr kxr;
    kxr.Services.LoggedIn = [] { return true; };
    // The file is written in code page 1250. Its arguments go by position, so the empty ones
    // between the semicolons must stay for 311 to be read as the account.
    const QString file = installation_.WriteFile(
        installation_.ProgramDir() + QStringLiteral("egyenleg.kxr"),
        ToCp1250(QStringLiteral("%A%='%SzamlaEgyenleg(2007.01.01;2007.12.31;;;;311;0;)%'")));
    kxr.Run(file, QString(), nullptr, false);
    // Both texts are turned into numbers first, so a difference in how the two ways write 1234
    // doesn't count.
    EXPECT_EQ(TPrfStdNumbers::StrToNum(kxr.GetVariable(QStringLiteral("%A%"))), TPrfStdNumbers::StrToNum(inCell));
}

namespace {

// A customer invoice of one row on the receivable account, due on the day.
void AddInvoice(TTopMan& man, const char* number, const char* partner, int month, int day, double amount)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 1;
    PutDbText(header.bszam, QString::fromLatin1(number));
    const uint8_t date[3] = {7, uint8_t(month), uint8_t(day)};
    std::memcpy(header.bdatum, date, 3);
    // kdatum and fdatum take the century in front of the three bytes of bdatum, so February 1 is
    // 7, 2, 1 in one and 20, 7, 2, 1 in the others.
    header.kdatum[0] = header.fdatum[0] = 20;
    std::memcpy(header.kdatum + 1, date, 3);
    std::memcpy(header.fdatum + 1, date, 3);
    PutDbText(header.ugyf, QString::fromLatin1(partner));
    header.ertek = amount;
    header.stat = 1;
    header.tetdb = 1;
    InsertRecord(man.Bizfej(), header);
    auto row = Zero<schema::BIZTET_Record>();
    // The first 12 bytes are taken over from the header as one block. They give the row its
    // voucher type, number and date, which nothing below sets, so this copy must come before the
    // row's own fields are filled.
    std::memcpy(&row, &header, 12);
    row.sor = 1;
    PutDbText(row.fk1, QStringLiteral("311"));
    PutDbText(row.fk2, QStringLiteral("911"));
    std::memcpy(row.kdatum, header.kdatum, 4);
    row.ertek = amount;
    row.stat = 1;
    InsertRecord(man.Biztet(), row);
}

} // namespace

// GY is flagged 0x02 as a collecting partner and P1 names it as its collector, so asking for GY
// must find the invoice of P1.
TEST_F(DesignTest, OverdueInvoicesByPartnerAndWithoutThePartner)
{
    // The settings name the accounts that count as receivable and payable, 311 and 454. AddInvoice
    // posts to 311, so the supplier function has nothing to sum.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n[Szállító folyószámla]\r\n1=454\r\n")));
    AddPartner("GY", "Gyűjtő", 0x02);
    AddPartner("P1", "Tag partner", 0, "GY");
    AddPartner("P2", "Másik partner");
    AddInvoice(dm_->Man(), "1", "P1", 2, 1, 1000);
    AddInvoice(dm_->Man(), "2", "P2", 2, 10, 300);
    AddInvoice(dm_->Man(), "3", "P2", 6, 1, 50);  // due after the day asked
    // On March 1 the invoices of February 1 and 10 are overdue, 1000 + 300. The Kizaro function
    // leaves out the partner it is given, so P1 leaves 300, while no partner leaves out nothing.
    // With 30 days of grace neither counts yet, since the older one fell due 28 days before.
    struct TCase {
        const char* function;
        const char* partner;
        const char* grace;
        double result;
    } cases[] = {
        {"LejartBizonylatVevo", "", "", 1300},
        {"LejartBizonylatVevoKizaro", "", "", 1300},
        {"LejartBizonylatVevo", "P1", "", 1000},
        {"LejartBizonylatVevoKizaro", "P1", "", 300},
        {"LejartBizonylatVevo", "GY", "", 1000},
        {"LejartBizonylatVevo", "", "30", 0},
        {"LejartBizonylatSzallito", "", "", 0},
    };
    for (const TCase& c : cases) {
        engine_->Effective = {};
        engine_->Effective.Partner = QString::fromLatin1(c.partner);
        engine_->Effective.Altalanos = QString::fromLatin1(c.grace);
        engine_->Effective.DatumIg = Day(3, 1);
        EXPECT_EQ(TPrfStdNumbers::StrToNum(engine_->CallFunction(QString::fromLatin1(c.function), {})), c.result)
            << c.function << " " << c.partner << " " << c.grace;
    }
    EXPECT_TRUE(boxes_.Boxes().empty()) << "reading the open items says nothing";
}

// Partner holds the warehouse code for this function, and the general text holds the price type.
// The 50 pieces in R2 must not be counted.
TEST_F(DesignTest, StockValueOfAWarehouseAtThePriceTypeOfTheGeneralText)
{
    AddArticle("G1", "Csoport", 9);
    AddArticle("C1", "Első", 0, "G1");
    AddArticle("C2", "Második");
    // AddArticle sets no price, so each article is read back and changed in place. The read by key
    // has to come first, because an update changes the record the file is positioned on.
    for (auto [code, price] : {std::pair{"C1", 10.0f}, std::pair{"C2", 100.0f}}) {
        auto article = Zero<schema::CTORZS_Record>();
        TTopFile* ctorzs = dm_->Man().Ctorzs();
        uint8_t key[engine::kMaxKeyLength] = {};
        PutDbText(reinterpret_cast<char*>(key), 8, QString::fromLatin1(code));
        // The record length is set before the read, so that the whole article fits the buffer and
        // is then written back whole.
        ctorzs->DataLen = sizeof article;
        ASSERT_TRUE(ctorzs->btrv(engine::op::kGetEqual, &article, 0, key));
        article.ar = price;
        ASSERT_TRUE(ctorzs->btrv(engine::op::kUpdate, &article, 0, key));
    }
    auto special = Zero<schema::SPECAR_Record>();
    PutDbText(special.cikk, QStringLiteral("C1"));
    // The array counts from zero, so index 5 is price 6; the other prices of C1 stay zero.
    special.ar[5] = 7;  // price 6 only
    InsertRecord(dm_->Man().Specar(), special);
    for (auto [warehouse, code, quantity] : {std::tuple{"R1", "C1", 2.0f}, std::tuple{"R1", "C2", 3.0f},
                                             std::tuple{"R2", "C2", 50.0f}}) {
        auto stock = Zero<schema::AKESZL_Record>();
        PutDbText(stock.raktar, QString::fromLatin1(warehouse));
        PutDbText(stock.cikk, QString::fromLatin1(code));
        stock.menny = quantity;
        InsertRecord(dm_->Man().Akeszl(), stock);
    }
    // Warehouse R1 holds 2 of C1 at 10 and 3 of C2 at 100, which makes 20 + 300 = 320. Under price
    // type 5 the special price 7 is used for C1, 2 * 7 = 14. C2 has no special price record, and
    // its own price doesn't step in for type 3.
    struct TCase {
        const char* article;
        const char* priceType;
        double result;
    } cases[] = {
        {"", "0", 320},   // the articles' own prices
        {"G1", "0", 20},  // the group's article alone
        {"C2", "0", 300},
        {"C1", "5", 14},  // price 5 is empty: price 6 stands in
        {"C2", "3", 0},   // no special prices
    };
    for (const TCase& c : cases) {
        engine_->Effective = {};
        engine_->Effective.Partner = QStringLiteral("R1");
        engine_->Effective.Cikk = QString::fromLatin1(c.article);
        engine_->Effective.Altalanos = QString::fromLatin1(c.priceType);
        EXPECT_EQ(TPrfStdNumbers::StrToNum(engine_->CallFunction(QStringLiteral("Keszletertek"), {})), c.result)
            << c.article << " " << c.priceType;
    }
}

// The interval is named in two ways. Outside script mode the general text is the address of a cell
// in the book that holds it; in script mode it is the interval itself.
TEST_F(DesignTest, AgedReceivablesFallInTheIntervalTheGeneralTextNames)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n")));
    AddPartner("P1", "Partner");
    AddInvoice(dm_->Man(), "1", "P1", 2, 1, 1000);  // 29 days overdue on March 1
    // Row 1 and column 5 make cell E1, and row 2 makes E2. The single invoice falls in 1-60, so E2
    // must give 0.
    book_.SetEntry(1, 5, QStringLiteral("1-60"));
    book_.SetEntry(2, 5, QStringLiteral("61-90"));
    struct TCase {
        bool script;
        const char* general;
        double result;
    } cases[] = {
        {false, "E1", 1000},
        {false, "E2", 0},
        {true, "1-60", 1000},
    };
    for (const TCase& c : cases) {
        // The mode is not part of Effective, so clearing that doesn't reset it, and each case sets
        // it anew.
        engine_->ScriptMode = c.script;
        engine_->Effective = {};
        engine_->Effective.Fkv = QStringLiteral("311");
        engine_->Effective.Partner = QStringLiteral("P1");
        engine_->Effective.Altalanos = QString::fromLatin1(c.general);
        engine_->Effective.DatumTol = Day(3, 1);
        engine_->Effective.DatumIg = Day(3, 1);
        EXPECT_EQ(TPrfStdNumbers::StrToNum(engine_->CallFunction(QStringLiteral("KorositottKintlevosegKonyvel"), {})),
                  c.result)
            << c.general;
    }
}

// The value is built from movements, not from stock records: each quantity is taken with the sign
// of its movement code and multiplied by the article's price.
TEST_F(DesignTest, StockValueUntilADayFollowsTheMovementsOfTheStockKeptArticles)
{
    AddArticle("C1", "Cikk");
    AddArticle("SZ", "Szolgáltatás");
    {
        auto article = Zero<schema::CTORZS_Record>();
        TTopFile* ctorzs = dm_->Man().Ctorzs();
        uint8_t key[engine::kMaxKeyLength] = {};
        PutDbText(reinterpret_cast<char*>(key), 8, QStringLiteral("C1"));
        ctorzs->DataLen = sizeof article;
        ASSERT_TRUE(ctorzs->btrv(engine::op::kGetEqual, &article, 0, key));
        article.ar = 10;
        // This flag marks C1 as kept in stock. SZ keeps the zero it was created with, and so its
        // movement counts for nothing.
        article.kjel = 1;
        ASSERT_TRUE(ctorzs->btrv(engine::op::kUpdate, &article, 0, key));
    }
    AddPartner("SZ1", "Szállító");
    // Flag 0x20 marks the partner as an external warehouse, which keeps voucher 4 out of the sum.
    AddPartner("KR", "Külső raktár", 0x20);
    // Code 11 brings goods in (1) and code 12 takes them out (-1).
    for (auto [code, direction] : {std::pair{uint16_t(11), int8_t(1)}, std::pair{uint16_t(12), int8_t(-1)}}) {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        movement.keszlet = direction;
        InsertRecord(dm_->Man().Mozgas(), movement);
    }
    // Up to June 30 two moves remain: 5 in and 2 out at a price of 10, 50 - 20 = 30. Each of the
    // others is shut out by one reason alone, so a broken condition shows as a different sum.
    struct TMove {
        uint8_t type;
        const char* number;
        int month;
        const char* partner;
        const char* article;
        uint16_t movement;
        float quantity;
    } moves[] = {
        {2, "1", 2, "SZ1", "C1", 11, 5},  // +50
        {1, "2", 3, "SZ1", "C1", 12, 2},  // -20
        {2, "3", 3, "SZ1", "SZ", 11, 9},  // not kept in stock
        {2, "4", 4, "KR", "C1", 11, 7},   // an external warehouse's
        {2, "5", 8, "SZ1", "C1", 11, 1},  // after the day
        {3, "6", 3, "SZ1", "C1", 11, 4},  // a voucher type left out
    };
    for (const TMove& move : moves) {
        // The partner is written to the header and not to the item, so the external warehouse can
        // be told from the header alone. The header and the item meet by type, number and date,
        // which must be the same in both.
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = move.type;
        PutDbText(header.bszam, QString::fromLatin1(move.number));
        const uint8_t date[3] = {7, uint8_t(move.month), 1};
        std::memcpy(header.bdatum, date, 3);
        PutDbText(header.ugyf, QString::fromLatin1(move.partner));
        PutDbText(header.kulso_rakt, QString());
        header.stat = 1;
        InsertRecord(dm_->Man().Bizfej(), header);
        AddItem({.type = move.type, .number = move.number, .month = move.month, .day = 1, .article = move.article,
                 .movement = move.movement, .quantity = move.quantity});
    }
    engine_->Effective = {};
    engine_->Effective.DatumIg = Day(6, 30);
    engine_->Effective.Altalanos = QStringLiteral("0");
    EXPECT_EQ(TPrfStdNumbers::StrToNum(engine_->CallFunction(QStringLiteral("KeszletertekIg"), {})), 30);
    // Asked for alone, the article not kept in stock gives 0 although it has a movement before the
    // day.
    engine_->Effective.Cikk = QStringLiteral("SZ");
    EXPECT_EQ(TPrfStdNumbers::StrToNum(engine_->CallFunction(QStringLiteral("KeszletertekIg"), {})), 0);
}

// Missing records raise no exception. The unit price answers a formatted zero, while the others
// answer an empty text.
TEST_F(DesignTest, FunctionsWithoutTheirRecordsAnswerEmptyOrZero)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
    engine_->Effective = {};
    engine_->Effective.Cikk = QStringLiteral("NINCS");
    engine_->Effective.Partner = QStringLiteral("NINCS");
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("Egysegar"), {}), QStringLiteral("0,00"));
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("Elabe"), {}), QString());
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("EladottErtek_Mozgas"), {"1", "1", "0", "0", "0"}), QString());
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("Nev"), {}), QString());
}

// A company whose article and item files were made before the group key of
// CTORZS and the walks' keys of BIZTET: they gain them when it opens.
TEST_F(DesignTest, FilesMadeBeforeTheWalksKeysGainThemAndTheFunctionsReadThrough)
{
    // The store is let go before the files are replaced, since the tables it works on are about to
    // be deleted and created anew.
    dm_.reset();
    engine_.reset();
    struct TEarlier {
        const char* table;
        const char* file;
        std::vector<size_t> keys;
    } earlier[] = {{"CTORZS.BDT", "CTORZS07.BDT", {2}}, {"BIZTET.BDT", "BIZTET07.BDT", {5, 6}}};
    // Each table is created again from its present definition less the keys named above, which
    // leaves a file with the right records but without those keys.
    for (const TEarlier& e : earlier) {
        const schema::TableDef* table = schema::FindTable(e.table);
        ASSERT_NE(table, nullptr);
        engine::FileSpec spec = table->fileSpec;
        // The segments are emptied and the key itself stays in the list, so the keys after it keep
        // their numbers.
        for (size_t key : e.keys)
            spec.keys[key].segments.clear();
        const std::vector<uint8_t> definition = engine::EncodeFileSpec(spec);
        const QString path = installation_.CompanyDir() + QString::fromLatin1(e.file);
        ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
        QByteArray name = QFile::encodeName(path);
        // The create call is told that the name buffer is 255 bytes long, so the buffer is widened
        // to match.
        name.resize(255);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        uint32_t length = uint32_t(definition.size());
        ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), const_cast<uint8_t*>(definition.data()), &length,
                          name.data(), 255, 0),
                  0);
    }
    // The keys are added while no store has the files open. The names are sorted because the order
    // in which the files are handled is not what is tested.
    QStringList changed = AddLaterKeys(installation_.CompanyDir());
    changed.sort();
    EXPECT_EQ(changed, (QStringList{QStringLiteral("BIZTET07.BDT"), QStringLiteral("CTORZS07.BDT")}));

    // The new engine gets neither a book nor template dates; the two functions called below need
    // no cell, and Effective carries their period.
    dm_ = std::make_unique<TDM>();
    engine_ = std::make_unique<TDesignCom>();
    engine_->SetDataModule(dm_.get());
    AddArticle("G1", "Csoport", 9);
    AddArticle("C1", "Cikk");
    AddItem({.type = 1, .number = "1", .amount = 300, .month = 2, .day = 1, .article = "C1", .movement = 11,
             .quantity = 3});
    engine_->Effective = {};
    engine_->Effective.Cikk = QStringLiteral("C1");
    engine_->Effective.Mozgaskod = 11;
    engine_->Effective.DatumTol = Day(1, 1);
    engine_->Effective.DatumIg = Day(12, 31);
    // The group walk reads CTORZS and the sold quantity, 3, reads BIZTET, so each of the two
    // rebuilt files is read once through a function.
    EXPECT_EQ(engine_->CallFunction(QStringLiteral("CikkCsoportFirst"), {QStringLiteral("Kod")}), QStringLiteral("G1      "));
    EXPECT_EQ(TPrfStdNumbers::StrToNum(
                  engine_->CallFunction(QStringLiteral("EladottErtek_Mozgas"), {"1", "1", "0", "0", "-1"})),
              3);
}
