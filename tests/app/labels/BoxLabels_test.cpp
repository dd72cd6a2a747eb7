// The labels of a storage box's articles on a test company: the last
// incoming item of an article in the box, the box's listed articles and the
// label table the engine fills its sheets from.
#include "app/labels/BoxLabels.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/helpers/TextHelpers.h"
#include "base/labels/TfrmLabelerPreview.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MOZGAS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Fills the whole field with blanks before copying, so a shorter text is padded and no terminating
// zero is written: "C1" in an 8-byte field becomes C1 and six blanks. Text longer than N is cut to
// N bytes. N comes from the array type, so a plain pointer cannot be passed.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

constexpr uint16_t kReceipt = 1;  // raises stock
constexpr uint16_t kIssue = 2;    // lowers stock
constexpr int32_t kBox = 4;

// An item row: its voucher, fulfilment day, movement, quantity and box.
struct TItem {
    // The last two members have defaults, so a case lists only what differs: {"B1", 3, kReceipt,
    // 5} is an item of C1 in kBox. To name another article the box must be given too, because
    // aggregate values are positional.
    const char* number;
    uint8_t day;
    uint16_t movement;
    float quantity;
    int32_t box = kBox;
    const char* article = "C1";
};

class BoxLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();  // the preview the labels fill is a window
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"),
                             QStringLiteral("BIZTET.BDT"), QStringLiteral("MOZGAS.BDT"), QStringLiteral("MENNYI.BDT"),
                             QStringLiteral("BIZMIN.BDT")});
        // The switch is in the shared Sysr() object, so its former value is kept for TearDown;
        // otherwise the setting would reach tests run later in the same process.
        keptSerials_ = Sysr().bizmin;
        Sysr().bizmin = true;
        // C4 is the one article with stockKept 0. C6 is left out here and added by the test that
        // needs a sixth article.
        for (const auto& [code, name, stockKept] : {std::tuple{"C1", "Csavar", 1}, std::tuple{"C2", "Anya", 1},
                                                    std::tuple{"C3", "Alátét", 1}, std::tuple{"C4", "Szolgáltatás", 0},
                                                    std::tuple{"C5", "Rugó", 1}})
            Article(code, name, stockKept);
        // keszlet carries the direction of the movement, and an item comes in when direction times
        // quantity is positive. An issue of -2 therefore counts as incoming, -1 * -2 = 2. Code 99
        // is deliberately given no row, as a test relies on its lookup failing.
        for (const auto& [code, sign] : {std::pair{kReceipt, 1}, std::pair{kIssue, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            Put(movement.nev, "Mozgas");
            movement.keszlet = int8_t(sign);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        // The second box exists so that an item of the same article can lie elsewhere and be told
        // from the items of kBox.
        for (int32_t id : {kBox, kBox + 1}) {
            auto box = Zero<schema::LOKBOX_Record>();
            box.kod = id;
            Put(box.azon, id == kBox ? "A-01" : "A-02");
            // The names are converted to code page 1250 before they are stored. The temporary byte
            // array lives until the end of the full statement, so the pointer from constData() is
            // valid throughout Put.
            Put(box.nev, ToCp1250(id == kBox ? QStringLiteral("Első polc") : QStringLiteral("Második polc")).constData());
            Put(box.raktar, "FIZ1");
            box.csoport = -1;
            InsertRecord(man_.Lokbox(), box);
        }
        auto unit = Zero<schema::MENNYI_Record>();
        std::memset(&unit, ' ', sizeof unit);
        Put(unit.kod1, "db");
        Put(unit.nev, "darab");
        InsertRecord(man_.Mennyi(), unit);
    }
    void TearDown() override { Sysr().bizmin = keptSerials_; }

    void Article(const char* code, const char* name, int stockKept)
    {
        auto article = Zero<schema::CTORZS_Record>();
        // The blank fill overwrites the zeros in the whole record, numeric members included. kjel
        // must therefore be assigned after it, or it would hold a blank's byte value instead of 0
        // or 1.
        std::memset(&article, ' ', sizeof article);
        Put(article.ckod, code);
        Put(article.cnev, ToCp1250(QString::fromUtf8(name)).constData());
        Put(article.mee, "db");
        article.kjel = uint8_t(stockKept);
        InsertRecord(man_.Ctorzs(), article);
    }
    // Each item on a voucher of its own, fulfilled on its day of December 2026.
    void Items(std::initializer_list<TItem> items)
    {
        // Type and line number are the same for each row, so items are told apart by their voucher
        // number and day. A case that repeats both would give two rows with the same voucher data.
        for (const TItem& given : items) {
            auto item = Zero<schema::BIZTET_Record>();
            item.btip = 12;
            Put(item.bszam, given.number);
            // The two dates have different layouts: bdatum has three bytes with a two-digit year,
            // tdatum starts with a separate century byte. Day 9 is stored as 26, 12, 9 in the
            // first and 20, 26, 12, 9 in the second, and both must name the same day.
            item.bdatum[0] = 26;
            item.bdatum[1] = 12;
            item.bdatum[2] = given.day;
            item.sor = 1;
            item.tdatum[0] = 20;
            item.tdatum[1] = 26;
            item.tdatum[2] = 12;
            item.tdatum[3] = given.day;
            Put(item.ckod, given.article);
            Put(item.me, "db");
            item.kod = given.movement;
            item.menny = given.quantity;
            item.lokazon = given.box;
            InsertRecord(man_.Biztet(), item);
        }
    }
    void ClearItems()
    {
        schema::BIZTET_Record item{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Each delete removes the record that the preceding get-first positioned on, so the loop
        // ends when no first record is found. The assertion also prevents an endless loop: after a
        // failed delete the same record would be found again. It leaves only this helper, not the
        // calling test.
        while (man_.Biztet()->btrv(engine::op::kGetFirst, &item, 0, key))
            ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kDelete, &item, 0, key));
    }
    void Stock(const char* article, double quantity)
    {
        // The stock row is written independently of Items, so a test can give an article stock
        // without any incoming item, or an incoming item without stock.
        auto stock = Zero<schema::LOKCIK_Record>();
        stock.box = kBox;
        Put(stock.ckod, article);
        stock.menny = quantity;
        InsertRecord(man_.Lokcik(), stock);
    }
    // The voucher number of the article's last incoming item in the box, "" for none.
    QString LastIncoming(const char* article = "C1")
    {
        // The lookup is given the article code as a blank-padded 8-byte field without a
        // terminator, the form in which Put also stores it in the records.
        char code[8];
        Put(code, article);
        schema::BIZTET_Record item{};
        // A false return becomes a null QString, which compares equal to the empty text the cases
        // expect.
        if (!labels::LastIncomingItem(man_, kBox, code, item))
            return {};
        // The length is passed explicitly because bszam is blank padded and need not contain a
        // terminating zero.
        return QString::fromLatin1(item.bszam, 8).trimmed();
    }

    // Members are constructed in this order and destroyed in reverse, so the installation exists
    // before man_ and outlives it.
    TTestInstallation installation_;
    TTopMan man_;
    bool keptSerials_ = false;
};

// The fulfilment day decides first: B1 on day 9 wins over B5 on day 6 and B9 on day 3. Within the
// latest day the first item wins, so B3 is expected although B4 is of the same day. Items that go
// out, lie in another box or belong to an article keeping no stock are passed over, even when
// their day is later.
TEST_F(BoxLabelsTest, TheLastIncomingItemIsTheEarliestOfTheLatestFulfilmentDayInTheBox)
{
    struct TCase {
        const char* name;
        std::vector<TItem> items;
        const char* article;
        const char* expected;
    };
    const std::vector<TCase> cases = {
        // The voucher numbers run against the days: the key order of the
        // vouchers never decides.
        {"latest day", {{"B9", 3, kReceipt, 5}, {"B1", 9, kReceipt, 5}, {"B5", 6, kReceipt, 5}}, "C1", "B1"},
        {"first of the day", {{"B3", 9, kReceipt, 5}, {"B4", 9, kReceipt, 2}, {"B2", 3, kReceipt, 1}}, "C1", "B3"},
        {"an issue is no incoming item", {{"B1", 3, kReceipt, 5}, {"K1", 12, kIssue, 2}}, "C1", "B1"},
        {"a reversed issue comes in", {{"B1", 3, kReceipt, 5}, {"K1", 11, kIssue, -2}}, "C1", "K1"},
        {"a reversed receipt goes out", {{"B1", 3, kReceipt, 5}, {"B2", 11, kReceipt, -2}}, "C1", "B1"},
        {"only issues", {{"K1", 3, kIssue, 5}}, "C1", ""},
        {"another box", {{"B1", 3, kReceipt, 5}, {"B2", 9, kReceipt, 5, kBox + 1}}, "C1", "B1"},
        {"another article", {{"B1", 3, kReceipt, 5, kBox, "C2"}}, "C1", ""},
        {"an article keeping no stock", {{"B1", 3, kReceipt, 5, kBox, "C4"}}, "C4", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so rows left from the previous case could supply a later day
        // and change the answer.
        ClearItems();
        for (const TItem& item : c.items)
            Items({item});
        EXPECT_EQ(LastIncoming(c.article), QString::fromLatin1(c.expected));
    }
}

TEST_F(BoxLabelsTest, AnItemOfAnUnknownMovementOrArticleRaisesTheLookupsError)
{
    struct TCase {
        const char* name;
        TItem item;
        const char* article;
        const char* message;
    };
    // The voucher rows are inserted without any check of their codes, so the error can only arise
    // during the search. Movement 99 has no MOZGAS row and X9 no CTORZS row; each message must
    // contain the code that was not found.
    for (const TCase& c : {TCase{"movement", {"B1", 3, 99, 5}, "C1", "Nem található mozgáskód (99)"},
                           TCase{"article", {"B1", 3, kReceipt, 5, kBox, "X9"}, "X9", "X9"}}) {
        SCOPED_TRACE(c.name);
        ClearItems();
        Items({c.item});
        try {
            LastIncoming(c.article);
            // Reached only if the search returned normally. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const EBorvikaException& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.message))) << error.Message().toStdString();
        }
    }
}

TEST_F(BoxLabelsTest, TwoOfFiveArticlesGiveTwoLabelsInListOrderOneWithoutIncomingItemBlank)
{
    // The rows cover separate reasons: C3 has a row but quantity 0, C4 keeps no stock yet has a
    // quantity, and C5 has stock but no incoming item. Only the zero quantity keeps an article off
    // the list.
    for (const auto& [article, quantity] : {std::pair{"C1", 7.5}, std::pair{"C2", 3.0}, std::pair{"C3", 0.0},
                                            std::pair{"C4", 1.0}, std::pair{"C5", 2.0}, std::pair{"C6", 4.0}})
        Stock(article, quantity);
    Article("C6", "Szeg", 1);
    Items({{"B1", 3, kReceipt, 10}, {"B2", 5, kReceipt, 3, kBox, "C2"}, {"B3", 6, kReceipt, 2, kBox, "C6"}});
    auto serial = Zero<schema::BIZMIN_Record>();
    std::memset(&serial, ' ', sizeof serial);
    schema::BIZTET_Record firstItem{};
    char code[8];
    Put(code, "C1");
    // The stored item is read back so that the serial number record can take its leading bytes
    // from it and belong to exactly that voucher line.
    ASSERT_TRUE(labels::LastIncomingItem(man_, kBox, code, firstItem));
    // Both records must begin with the same 13-byte layout for this copy to link them; a change at
    // the start of either structure breaks the link. It comes after the blank fill, which would
    // otherwise erase it.
    std::memcpy(&serial, &firstItem, 13);
    // The earlier blank fill left a non-zero value here, so the zero has to be set explicitly.
    serial.komp = 0;
    Put(serial.charge, "GY-01");
    InsertRecord(man_.Bizmin(), serial);

    // The box's articles with stock, in key order: C3 holds nothing.
    const std::vector<schema::LOKCIK_Record> listed = labels::BoxArticles(man_, kBox);
    std::vector<QString> codes;
    for (const schema::LOKCIK_Record& stock : listed)
        codes.push_back(QString::fromLatin1(stock.ckod, 8).trimmed());
    // This has to stop the test on a mismatch, because positions 0, 1 and 3 of the list are used
    // below.
    ASSERT_EQ(codes, (std::vector<QString>{"C1", "C2", "C4", "C5", "C6"}));

    // C1 and C5, which never came into the box.
    labels::TBoxLabels labels(man_);
    labels.Fill({listed[0], listed[3]});
    // Two articles were passed, but only C1 has an incoming item and so a row. C5 still takes up a
    // label, which is why the table count and the label count differ.
    EXPECT_EQ(labels.Table().GetRecordCount(), 1);
    for (const char* name : {"BIZAZON", "BIZAZONHOSSZU", "CIKK_KOD", "CIKK_NEV", "CIKK_MENNYISEG", "CIKK_EGYSEG",
                             "CIKK_EGYSEGHOSSZU", "GYARISZAM", "LOK_ID", "LOK_NEV", "EGYEB"}) {
        TllWSField* field = labels.Labeler().Layout().Fields().Add(TllWSFieldStyle::wsfsInputCalculated);
        field->Id = QString::fromLatin1(name);
        // Each field asks for the column of its own name, for example "=CIKK_KOD". EGYEB is not
        // among the columns, so its text is expected to stay "=EGYEB".
        field->SetInputValue(u'=' + field->Id);
    }
    TfrmLabelerPreview preview;
    labels.Labeler().FillPreview(preview, 0, -1);
    // On the sheets each field id ends in # and the label's number counted from 0, so one map can
    // hold the fields of both labels without collisions.
    std::map<QString, QString> values;
    for (int sheet = 0; sheet < preview.PageCount(); ++sheet) {
        const TllWSFields& fields = preview.Page(sheet)->Fields();
        for (int i = 0; i < fields.Count(); ++i)
            values[fields.Items(i)->Id] = fields.Items(i)->InputValue();
    }
    // The quantity 7.5 is printed with the decimal sign of the default locale, so the expected
    // text is built from it instead of being fixed to a point or comma.
    const QString quantity = u'7' + QLocale().decimalPoint() + u'5';
    const std::map<QString, QString> expected = {
        {"BIZAZON#0", "B1"},
        {"BIZAZONHOSSZU#0", FormatVoucherId(12, "B1      ", Date3{26, 12, 3}).trimmed()},
        {"CIKK_KOD#0", "C1"},
        {"CIKK_NEV#0", "Csavar"},
        {"CIKK_MENNYISEG#0", quantity},
        {"CIKK_EGYSEG#0", "db"},
        {"CIKK_EGYSEGHOSSZU#0", "darab"},
        {"GYARISZAM#0", "GY-01"},
        {"LOK_ID#0", "A-01"},
        {"LOK_NEV#0", "Első polc"},
        {"EGYEB#0", "=EGYEB"},
        // The second label: its fields empty, a field of no data as designed.
        {"BIZAZON#1", ""},
        {"CIKK_KOD#1", ""},
        {"CIKK_NEV#1", ""},
        {"LOK_ID#1", ""},
        {"EGYEB#1", "=EGYEB"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(values[id], text) << id.toStdString();
    // count is used because values[id] would insert an empty entry for an absent id and could not
    // show that a third label is missing.
    EXPECT_EQ(values.count(QStringLiteral("CIKK_KOD#2")), 0u) << "two labels only";

    // A refill starts the numbers again.
    labels.Fill({listed[1]});
    // A new preview is used so that no sheet of the first fill can be read. If numbering had gone
    // on from the first fill, no CIKK_KOD#0 would be found, article would stay empty and the
    // comparison would fail.
    TfrmLabelerPreview again;
    labels.Labeler().FillPreview(again, 0, -1);
    const TllWSFields& fields = again.Page(0)->Fields();
    QString article;
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Items(i)->Id == u"CIKK_KOD#0")
            article = fields.Items(i)->InputValue();
    EXPECT_EQ(article, QStringLiteral("C2"));
}

} // namespace
