// The next year's files: the templates laid down for 25, then the master
// data of 24 carried with what names it, the voucher tables left empty.
#include "app/yearend/rules/NewYear.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"
#include "schema/records/ALTNEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUNTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEX.h"
#include "schema/records/UGYFIN.h"
#include "schema/records/UGYKAP.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

namespace yearendtest {
namespace {

using namespace yearend;

// Reads a whole table in the order of key 0, from Get First through Get Next until a call returns
// false, so an empty table gives an empty vector. The tests index into the result and so rely on
// that order. The file must be open through a TTopMan, and the read moves its current position.
template <typename Record>
std::vector<Record> All(TTopFile* file)
{
    std::vector<Record> records;
    std::vector<uint8_t> buffer(20000);
    uint8_t key[engine::kMaxKeyLength] = {};
    // The length of the data buffer goes in with the call and the length of the record read comes
    // back in the same field. The buffer is larger than the record structs, and the memcpy below
    // takes just the struct's own size from it.
    file->DataLen = uint16_t(buffer.size());
    for (bool on = file->btrv(engine::op::kGetFirst, buffer.data(), 0, key); on;
         on = file->btrv(engine::op::kGetNext, buffer.data(), 0, key)) {
        Record record;
        std::memcpy(&record, buffer.data(), sizeof record);
        records.push_back(record);
        // Get Next would otherwise get the length of the last record as its limit, and a longer
        // record after a shorter one would not fit.
        file->DataLen = uint16_t(buffer.size());
    }
    return records;
}

// The tables whose files the later tests compare before and after a step. The names carry no year,
// which goes to CopyOfCompanyTables separately, so one list serves both 24 and 25. BIZFEJ is in it
// although its rows are not carried: it must stay as the template laid it.
const QStringList kCarried{QStringLiteral("SZAMLA.BDT"), QStringLiteral("MOZGAS.BDT"), QStringLiteral("UGYFEL.BDT"),
                           QStringLiteral("UGYFEX.BDT"), QStringLiteral("UGYFIN.BDT"), QStringLiteral("CTORZS.BDT"),
                           QStringLiteral("SZALIT.BDT"), QStringLiteral("ENGTIP.BDT"), QStringLiteral("UGYKAP.BDT"),
                           QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"), QStringLiteral("MUSZAM.BDT"),
                           QStringLiteral("MUNTET.BDT"), QStringLiteral("ALTNEV.BDT"), QStringLiteral("BIZFEJ.BDT")};

// Fills year 24 with master data in which rows to be carried stand beside rows that must go, so
// that a test needs no more than a choice and a call of NewYear. The numbers the tests expect all
// follow from SetUp; a row added there changes the counts below.
class NewYearTest : public YearEndTest {
protected:
    void SetUp() override
    {
        YearEndTest::SetUp();
        // The null directory gets an empty file for each table of the schema, because
        // LayNewYearTemplates takes the new year's files from there.
        for (const schema::TableDef& table : schema::AllTables())
            CreateRecordFile(installation_.NullDir(), QString::fromLatin1(table.name));
        // 3811 is the account the usual choice leaves out. The names, the posting code and the job
        // row that mention it below are there to be dropped with it, while those of 311 and 454
        // stay.
        AddAccount(current_, "311", 1, 5000);
        AddAccount(current_, "3811", 1, 700);
        AddAccount(current_, "454");
        Name(1, "311", 3);
        Name(1, "3811", 3);
        // Code 1 uses carried accounts alone. Code 2 debits 3811, so one dropped account is enough
        // to lose the whole code, even though its credit side 454 is carried.
        Code(1, "311", "454");
        Code(2, "3811", "454");
        // The rows are numbered 1, 2, 3 for 311, 3811, 454. With 3811 gone, 454 must move from 3
        // to 2 and the job's row count must fall from 3 to 2.
        Job("M1", {"311", "3811", "454"});
        // P1 stays and has extension 7. P2 is marked for deletion and has none, so what mentions
        // P2 below tests what goes with a dropped partner.
        Partner("P1", 0, 7);
        Partner("P2", 1, 0);
        // All 120 rows share the number 7 of P1's extension and differ in their keyword, "sor 0"
        // to "sor 119". A carry that took one row for an extension, or stopped part way through
        // them, would show in the count.
        for (int n = 0; n < 120; ++n) {
            schema::UGYFIN_Record row = Zero<schema::UGYFIN_Record>();
            Text(row.kulcsszo, 30, "sor " + QByteArray::number(n));
            row.jegyzet = 7;
            InsertRecord(current_.Ugyfin(), row);
        }
        // strcmp gives 0 for A3 alone, so A3 is the one article marked for deletion and the three
        // others are carried.
        for (const char* code : {"A1", "A2", "A3", "A4"})
            Article(code, std::strcmp(code, "A3") == 0);
        // Both partners get a supplier row and a discount row for the same carried article A2. The
        // partner is then the sole reason for a row to go, and one row of each table is left.
        for (const char* partner : {"P1", "P2"}) {
            schema::SZALIT_Record supplier = Zero<schema::SZALIT_Record>();
            Text(supplier.cikk, 8, "A2");
            supplier.fo = partner[1] == '1' ? 0 : 1;
            Text(supplier.szallito, 6, partner);
            InsertRecord(current_.Szalit(), supplier);
            schema::ENGTIP_Record discount = Zero<schema::ENGTIP_Record>();
            Text(discount.ugyf, 6, partner);
            Text(discount.cikk, 8, "A2");
            discount.stat = 1;
            InsertRecord(current_.Engtip(), discount);
        }
        // The kind decides whether the partner matters. Relation 1 of kind 1 names the dropped P2
        // and is still expected in the new year, while of the two of kind 3 the one naming P2 goes
        // and the one naming P1 stays.
        Relation(1, 1, "P2");
        Relation(3, 2, "P1");
        Relation(3, 3, "P2");
        // A1 is made of A2, A3 and A4, as items 1, 2 and 3. The dropped A3 stands in the middle,
        // so its loss leaves a gap that the carry has to close.
        schema::STRFEJ_Record bom = Zero<schema::STRFEJ_Record>();
        Text(bom.kod, 8, "A1");
        bom.stat = 1;
        bom.db = 3;
        InsertRecord(current_.Strfej(), bom);
        int line = 0;
        for (const char* component : {"A2", "A3", "A4"}) {
            schema::STRTET_Record item = Zero<schema::STRTET_Record>();
            Text(item.fkod, 8, "A1");
            item.sor = uint8_t(++line);
            Text(item.kod, 8, component);
            InsertRecord(current_.Strtet(), item);
        }
        // Without a voucher in 24 the check that the new voucher table is empty would prove
        // nothing.
        Post(current_, "V1", "311", "454", 100);
    }

    // Writes one name row for each language, ENG, GER and FRA in turn. A count above 3 would
    // repeat FRA, since the last branch takes whatever is left.
    void Name(uint8_t kind, const char* code, int languages)
    {
        for (int n = 0; n < languages; ++n) {
            schema::ALTNEV_Record name = Zero<schema::ALTNEV_Record>();
            name.tipus = kind;
            // The account's code bytes as the record holds them, zeros after.
            std::memcpy(name.kod, QByteArray(code).leftJustified(8, ' ').constData(), 8);
            std::memcpy(name.nyelv, n == 0 ? "ENG" : n == 1 ? "GER" : "FRA", 3);
            Text(name.nev, 40, ToCp1250(QStringLiteral("név ")) + code);
            InsertRecord(current_.Altnev(), name);
        }
    }
    // Inside the fixture this member hides the Code of the namespace that turns a record's field
    // into text, which is why the tests write yearendtest::Code in full.
    void Code(uint16_t code, const char* debit, const char* credit)
    {
        schema::MOZGAS_Record record = Zero<schema::MOZGAS_Record>();
        record.kod = code;
        Text(record.fk1, 8, debit);
        Text(record.fk2, 8, credit);
        Text(record.fk3, 8, "");
        Text(record.fk4, 8, "");
        record.ervenyes = 1;
        InsertRecord(current_.Mozgas(), record);
    }
    void Job(const char* code, std::initializer_list<const char*> accounts)
    {
        schema::MUSZAM_Record job = Zero<schema::MUSZAM_Record>();
        Text(job.kod, 12, code);
        job.stat = 1;
        // The count comes from the same list as the rows below, so header and rows agree in 24. It
        // is one byte, which limits a job to 255 accounts.
        job.tetdb = uint8_t(accounts.size());
        InsertRecord(current_.Muszam(), job);
        int line = 0;
        for (const char* account : accounts) {
            schema::MUNTET_Record row = Zero<schema::MUNTET_Record>();
            Text(row.muszam, 12, code);
            row.sor = uint8_t(++line);
            Text(row.fkv, 8, account);
            InsertRecord(current_.Muntet(), row);
        }
    }
    void Partner(const char* code, uint8_t deleted, uint16_t extension)
    {
        schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
        Text(partner.kod, 6, code);
        partner.ervenyes = 1;
        partner.torlendo = deleted;
        // A balance that the carry has to clear; with 0 here the test could not tell a cleared
        // balance from a copied one.
        partner.egyenleg[3] = 1234;
        partner.notesz = extension;
        InsertRecord(current_.Ugyfel(), partner);
        // Extension 0 means none: the partner keeps 0 in its link field and no extension record is
        // written.
        if (extension == 0)
            return;
        schema::UGYFEX_Record record = Zero<schema::UGYFEX_Record>();
        // The same number stands in the partner's notesz and in the rows of UGYFIN. It is the link
        // between the three tables, and it has to match after the carry too.
        record.jegyzet = extension;
        Text(record.ugyf, 6, code);
        InsertRecord(current_.Ugyfex(), record);
    }
    void Article(const char* code, bool deleted)
    {
        schema::CTORZS_Record article = Zero<schema::CTORZS_Record>();
        Text(article.ckod, 8, code);
        Text(article.cnev, 40, code);
        article.stat = 1;
        article.torlendo = deleted ? 1 : 0;
        InsertRecord(current_.Ctorzs(), article);
    }
    void Relation(int32_t kind, int32_t id, const char* partner)
    {
        schema::UGYKAP_Record relation = Zero<schema::UGYKAP_Record>();
        relation.kind = kind;
        relation.azon = id;
        Text(relation.ugyf, 6, partner);
        InsertRecord(current_.Ugykap(), relation);
    }
    // Builds year 25 from the start, in the order the rules need: next_ lets go of its files, the
    // templates are laid, then the master data is written into them. It can be called twice in a
    // test, the second call replacing what the first one built.
    void NewYear(const TNewYearChoice& choice)
    {
        // An open file of the new year stops the laying of the templates, so a handle left from an
        // earlier read would make the call throw.
        next_.CloseAll();
        LayNewYearTemplates(installation_.NullDir(), installation_.CompanyDir(), 25);
        CarryMasterData(current_, next_, choice);
    }
    // The choice most tests use: 311 and 454 are checked, 3811 is not. The field previousChart
    // keeps its default here; the test of the new chart is the one that sets it to false.
    TNewYearChoice PreviousChartWithout3811() const
    {
        TNewYearChoice choice;
        choice.accounts = {Account("311"), Account("454")};
        return choice;
    }
};

TEST_F(NewYearTest, ThePreviousChartCarriesTheCheckedAccountsAndWhatStillNamesThem)
{
    NewYear(PreviousChartWithout3811());
    const auto accounts = All<schema::SZAMLA_Record>(next_.Szamla());
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(yearendtest::Code(accounts[0].kod, 8), QStringLiteral("311"));
    EXPECT_EQ(Unpacked(accounts[0].egyenleg), 0.0);
    const auto codes = All<schema::MOZGAS_Record>(next_.Mozgas());
    // Code 2 went with 3811, so the one row left must be code 1.
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(Unpacked(codes[0].kod), 1);
    const auto names = All<schema::ALTNEV_Record>(next_.Altnev());
    // Six names were stored, three for each of two accounts; those of 311 are left.
    EXPECT_EQ(names.size(), 3u);
    const auto rows = All<schema::MUNTET_Record>(next_.Muntet());
    ASSERT_EQ(rows.size(), 2u);
    // 454 was row 3 of the job. It is now the second row, and its stored number must say so as
    // well as its position.
    EXPECT_EQ(yearendtest::Code(rows[1].fkv, 8), QStringLiteral("454"));
    EXPECT_EQ(Unpacked(rows[1].sor), 2);
    EXPECT_EQ(Unpacked(All<schema::MUSZAM_Record>(next_.Muszam()).at(0).tetdb), 2);
    EXPECT_TRUE(All<schema::BIZFEJ_Record>(next_.Bizfej()).empty());
}

TEST_F(NewYearTest, APartnerMarkedForDeletionGoesWithWhatNamesItAndAnExtensionKeepsAllItsRows)
{
    NewYear(PreviousChartWithout3811());
    const auto partners = All<schema::UGYFEL_Record>(next_.Ugyfel());
    ASSERT_EQ(partners.size(), 1u);
    EXPECT_EQ(yearendtest::Code(partners[0].kod, 6), QStringLiteral("P1"));
    EXPECT_EQ(Unpacked(partners[0].egyenleg[3]), 0.0);
    const auto extensions = All<schema::UGYFEX_Record>(next_.Ugyfex());
    ASSERT_EQ(extensions.size(), 1u);
    // The two are compared with each other and not with 7, so the carry may give the extension a
    // new number as long as the partner and, below, the 120 rows follow it.
    EXPECT_EQ(Unpacked(partners[0].notesz), Unpacked(extensions[0].jegyzet));
    EXPECT_EQ(yearendtest::Code(extensions[0].ugyf, 6), QStringLiteral("P1"));
    const auto rows = All<schema::UGYFIN_Record>(next_.Ugyfin());
    EXPECT_EQ(rows.size(), 120u);
    for (const auto& row : rows)
        EXPECT_EQ(Unpacked(row.jegyzet), Unpacked(extensions[0].jegyzet));
    const auto suppliers = All<schema::SZALIT_Record>(next_.Szalit());
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(yearendtest::Code(suppliers[0].szallito, 6), QStringLiteral("P1"));
    EXPECT_EQ(All<schema::ENGTIP_Record>(next_.Engtip()).size(), 1u);
    const auto relations = All<schema::UGYKAP_Record>(next_.Ugykap());
    ASSERT_EQ(relations.size(), 2u);
    // This is the relation of kind 1, kept in spite of its partner P2.
    EXPECT_EQ(Unpacked(relations[0].kind), 1);
    EXPECT_EQ(yearendtest::Code(relations[1].ugyf, 6), QStringLiteral("P1"));
}

TEST_F(NewYearTest, ABillOfMaterialsLosesTheItemOfADroppedComponentAndIsNumberedAgain)
{
    NewYear(PreviousChartWithout3811());
    // Four articles less the marked A3.
    EXPECT_EQ(All<schema::CTORZS_Record>(next_.Ctorzs()).size(), 3u);
    const auto items = All<schema::STRTET_Record>(next_.Strtet());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(yearendtest::Code(items[0].kod, 8), QStringLiteral("A2"));
    EXPECT_EQ(Unpacked(items[0].sor), 1);
    EXPECT_EQ(yearendtest::Code(items[1].kod, 8), QStringLiteral("A4"));
    // A4 had number 3 in the old year. Numbering again gives it 2, and the header's count below
    // falls from 3 to 2 with it.
    EXPECT_EQ(Unpacked(items[1].sor), 2);
    EXPECT_EQ(Unpacked(All<schema::STRFEJ_Record>(next_.Strfej()).at(0).db), 2);
}

TEST_F(NewYearTest, TheNewChartIsTheTemplatesExactlyWithoutNamesOfAccountsOrCodes)
{
    {
        // The template's default chart: one account, made as a file of
        // the company and laid into Null with its rows.
        TTopMan chart;
        // Year 99 is a scratch year: its chart file lies in the company's directory without
        // touching the files of 24 or 25.
        chart.Year = 99;
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("SZAMLA99.BDT"));
        schema::SZAMLA_Record account = Zero<schema::SZAMLA_Record>();
        Text(account.kod, 8, "999");
        account.stat = 1;
        InsertRecord(chart.Szamla(), account);
        // The file is let go before it is used as the source of a template, so that the inserted
        // row is in it and no handle of this test is still on it.
        chart.CloseAll();
        ASSERT_EQ(engine::CreateFromTemplate((installation_.CompanyDir() + QStringLiteral("SZAMLA99.BDT")).toStdString(),
                                             (installation_.NullDir() + QStringLiteral("SZAMLA.BDT")).toStdString(), true),
                  0);
    }
    TNewYearChoice choice;
    // With the template's chart the list of checked accounts has no part to play and stays empty.
    choice.previousChart = false;
    NewYear(choice);
    const auto accounts = All<schema::SZAMLA_Record>(next_.Szamla());
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(yearendtest::Code(accounts[0].kod, 8), QStringLiteral("999"));
    // The codes of 24 name accounts of the old chart, which the new one does not have, so none is
    // carried.
    EXPECT_TRUE(All<schema::MOZGAS_Record>(next_.Mozgas()).empty());
    // Kind 1 is the one SetUp gives to the names of accounts. The check is on the kinds, not on an
    // empty table, because names of other things may still be carried.
    for (const auto& name : All<schema::ALTNEV_Record>(next_.Altnev()))
        EXPECT_TRUE(name.tipus != 1 && name.tipus != 3);
}

TEST_F(NewYearTest, ARunAgainGivesTheSameNewYearAndCopiesTheSystemSettings)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("SYSTEM24.INI"), "[Rendszer]\r\n");
    NewYear(PreviousChartWithout3811());
    const TStoreCopy first = CopyOfCompanyTables(installation_, QStringLiteral("25"), kCarried);
    next_.CloseAll();
    NewYear(PreviousChartWithout3811());
    next_.CloseAll();
    // ChangedFiles names the tables that differ, so an empty text means that the second run gave
    // the same files byte for byte. Rows added to the first run's rows instead of replacing them
    // would show here.
    EXPECT_EQ(ChangedFiles(first, CopyOfCompanyTables(installation_, QStringLiteral("25"), kCarried)), QString());
    EXPECT_TRUE(QFile::exists(installation_.CompanyDir() + QStringLiteral("SYSTEM25.INI")));
}

TEST_F(NewYearTest, NamesCarriedAreTheStoredOnesWhateverLanguageTheManagerWindowShows)
{
    SetAltNamesFile(std::make_unique<TTopFile>(installation_.CompanyDir(), QStringLiteral("ALTNEV24.BDT"), 0, nullptr));
    SetDisplayChoice({QString(), QStringLiteral("ENG")});
    // Makes sure the display choice is in force: the account shows its English name in place of
    // the stored "Számla 311". Without this the test would pass even if the choice had no effect.
    ASSERT_EQ(current_.SzamlaName(QStringLiteral("311")), QStringLiteral("név 311"));
    NewYear(PreviousChartWithout3811());
    // Read back as stored, without the names the typed file would show.
    ClearDisplayChoice();
    const auto accounts = All<schema::SZAMLA_Record>(next_.Szamla());
    ASSERT_FALSE(accounts.empty());
    // The carried record must hold the name stored in 24. "név 311" here would mean that a name
    // meant for display had been written into the new year for good.
    EXPECT_EQ(yearendtest::Code(accounts[0].nev, 40), QStringLiteral("Számla 311"));
}

TEST_F(NewYearTest, ANewYearInUseIsNotLaidDownAgainAndNothingIsReplaced)
{
    NewYear(PreviousChartWithout3811());
    // The fixture's own handles are closed first, so that the one below is the sole reason for the
    // refusal.
    next_.CloseAll();
    const TStoreCopy built = CopyOfCompanyTables(installation_, QStringLiteral("25"), kCarried);
    // Another window holds the new year's voucher file open.
    TTopMan holder;
    holder.Year = 25;
    ASSERT_NE(holder.Bizfej(), nullptr);
    try {
        LayNewYearTemplates(installation_.NullDir(), installation_.CompanyDir(), 25);
        // Reached when no exception came. FAIL ends the test here, before the comparison below.
        FAIL() << "a file in use was replaced";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Valaki használja a rendszert"));
    }
    holder.CloseAll();
    // The list holds many tables besides the one in use. A run that replaced some files before it
    // met the open one would leave empty tables here, so the check for use has to come before the
    // first replacement.
    EXPECT_EQ(ChangedFiles(built, CopyOfCompanyTables(installation_, QStringLiteral("25"), kCarried)), QString());
}

TEST_F(NewYearTest, AFailedCarryLeavesBothYearsAsTheTemplatesLaidThem)
{
    // The steps of NewYear are written out here because a file has to vanish between the templates
    // and the carry.
    next_.CloseAll();
    LayNewYearTemplates(installation_.NullDir(), installation_.CompanyDir(), 25);
    // The job numbers come last: without their file the carry fails after
    // everything before it was written.
    ASSERT_EQ(engine::DeleteRecordFile((installation_.CompanyDir() + QStringLiteral("MUSZAM25.BDT")).toStdString()), 0);
    // MUSZAM25 no longer exists and is left out of the comparison of year 25. Year 24 still has
    // its file and is compared with the full list.
    QStringList others = kCarried;
    others.removeAll(QStringLiteral("MUSZAM.BDT"));
    const TStoreCopy laid = CopyOfCompanyTables(installation_, QStringLiteral("25"), others);
    const TStoreCopy current = CopyOfCompanyTables(installation_, QStringLiteral("24"), kCarried);
    // The kind of exception is left open; what counts is that the carry throws and that the writes
    // before it are taken back.
    EXPECT_ANY_THROW(CarryMasterData(current_, next_, PreviousChartWithout3811()));
    next_.CloseAll();
    EXPECT_EQ(ChangedFiles(laid, CopyOfCompanyTables(installation_, QStringLiteral("25"), others)), QString());
    EXPECT_EQ(ChangedFiles(current, CopyOfCompanyTables(installation_, QStringLiteral("24"), kCarried)), QString());
}

} // namespace
} // namespace yearendtest
