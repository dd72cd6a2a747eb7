// The container store, structure totals and costs, and event records.
#include "app/records/term/TTerm.h"

#include "app/records/term/BomWalk.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTEND.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Pads with blanks and writes no terminator; text may be at most width characters long.
void TermPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class TTermTest : public ::testing::Test {
protected:
    // Every table the helpers and TTerm use has to exist before TTerm is constructed. The term_
    // made here sees a container store that is still empty, so tests that add containers construct
    // a TTerm of their own afterwards.
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("KONTENER.BDT"), QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"),
                             QStringLiteral("STRTER.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("CTORZS.BDT"),
                             QStringLiteral("EXTEND.BDT"), QStringLiteral("BIZFEJ.BDT")});
        term_ = std::make_unique<TTerm>();
    }

    // Writes a container record by its byte layout: number at 0, name in 1 to 50, group at 51,
    // icon from 151 to the end. The record length varies with the icon, so DataLen must carry the
    // real size for the insert.
    void AddContainer(uint8_t number, const char* name, uint8_t group, const QByteArray& icon)
    {
        QByteArray record(151, '\0');
        record[0] = char(number);
        std::memset(record.data() + 1, ' ', 50);
        std::memcpy(record.data() + 1, name, std::strlen(name));
        record[51] = char(group);
        record += icon;
        TTopFile* file = man_.Kontener();
        uint8_t key[255] = {};
        // DataLen has 16 bits, which limits a record to 65535 bytes; the largest one used here is
        // 151 + 56000 = 56151.
        file->DataLen = uint16_t(record.size());
        ASSERT_TRUE(file->btrv(engine::op::kInsert, record.data(), 0, key)) << file->Status;
    }

    // Encodes a small icon with Qt at run time, so the store gets bytes that Qt can read back.
    static QByteArray IconBytes()
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "ICO");
        return bytes;
    }

    // lines is what the header claims, not what is stored. Tests set it higher than the number of
    // lines added to make gaps. The header is returned because AddLine takes the structure's key
    // from it.
    schema::STRFEJ_Record AddStructure(const char* code, uint8_t variant, uint8_t lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        TermPut(header.kod, 8, code);
        header.varia = variant;
        TermPut(header.nev, 20, code);
        header.db = lines;
        InsertRecord(man_.Strfej(), header);
        return header;
    }
    // A variant of 0 marks a plain article; any other variant names the structure of a
    // sub-assembly. A divisor of 0 divides nothing: 1 x 4 with divisor 0 costs 4.
    void AddLine(const schema::STRFEJ_Record& header, uint8_t line, const char* component, uint8_t variant,
                 float quantity, float price, uint16_t divisor, double column1)
    {
        auto row = Zero<schema::STRTET_Record>();
        // Nine bytes are the 8 of kod and the variant right behind it. The copy relies on varia
        // following kod without a gap.
        std::memcpy(row.fkod, header.kod, 9);
        row.sor = line;
        TermPut(row.kod, 8, component);
        row.varia = variant;
        row.norma = quantity;
        row.ar = price;
        row.oszto = divisor;
        row.term1 = column1;
        InsertRecord(man_.Strtet(), row);
    }
    // priceKind -1 sums bare quantities, 0 takes the article's price and higher kinds the special
    // prices. column picks the characteristic to be summed.
    double Total(const schema::STRFEJ_Record& header, int priceKind, int column)
    {
        return term_->StructureTotal(man_.Strfej(), man_.Strtet(), priceKind, column, header, man_.Specar(),
                                    man_.Ctorzs(), man_.Strter());
    }

    // Declared first and so destroyed last: the files opened through man_ and term_ are let go
    // before their directory.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    // Constructed before SetUp creates the tables, so its accessors may be called only after that.
    TTopMan man_;
    std::unique_ptr<TTerm> term_;
};

TEST_F(TTermTest, ContainersByGroupAndTheirIcons)
{
    AddContainer(1, "DOBOZ", 0, IconBytes());
    AddContainer(2, "ZSAK", 2, QByteArray());
    AddContainer(3, "RAKLAP", 2, QByteArray(300, '\x7f'));  // damaged icon bytes
    AddContainer(4, "HORDO", 1, QByteArray(56000, '\0'));   // larger than an icon may be
    TTerm term;  // opened after the records were written
    // Names keep their padding to 50 characters; an unknown number gives an empty text.
    EXPECT_EQ(term.ContainerName(1), QStringLiteral("DOBOZ").leftJustified(50));
    EXPECT_EQ(term.ContainerName(9), QString());
    // Kind 0 lists every group and kind n lists group n - 1, so kind 3 shows group 2 and kind 1
    // shows group 0.
    const struct {
        int kind;
        QStringList names;
    } cases[] = {{0, {"DOBOZ", "ZSAK", "RAKLAP", "HORDO"}}, {3, {"ZSAK", "RAKLAP"}}, {1, {"DOBOZ"}}, {5, {}}};
    for (const auto& c : cases) {
        QListWidget view;
        term.FillIconList(view, c.kind);
        QStringList names;
        for (int n = 0; n < view.count(); ++n)
            names << view.item(n)->text();
        // Containers with a missing, damaged or oversized icon stay in the list; they only lose
        // their picture.
        EXPECT_EQ(names, c.names) << c.kind;
        for (int n = 0; n < view.count(); ++n)
            EXPECT_EQ(view.item(n)->icon().isNull(), view.item(n)->text() != QStringLiteral("DOBOZ"))
                << view.item(n)->text().toStdString();
    }
    QListWidget view;
    term.FillIconList(view, 0);
    // Each item carries its container number, which need not match its row: row 3 holds container
    // 4.
    EXPECT_EQ(view.item(3)->data(Qt::UserRole).toInt(), 4);
}

TEST_F(TTermTest, TheIconsFollowTheContainersWithTheirNumbers)
{
    AddContainer(1, "DOBOZ", 0, IconBytes());  // the icon from offset 151
    AddContainer(2, "ZSAK", 2, QByteArray());
    AddContainer(5, "RAKLAP", 2, IconBytes());
    TTerm term;
    // Starts with one icon in the list, so the size check below proves that old entries are
    // removed.
    QList<QIcon> images{QIcon()};
    std::vector<TTableIcon> names;
    term.LoadTableIcons(images, &names, 0);
    ASSERT_EQ(images.size(), 3) << "cleared first";
    EXPECT_FALSE(images[0].isNull());
    // A container without an icon still takes a place with a null icon. Otherwise the positions in
    // images and names would drift apart.
    EXPECT_TRUE(images[1].isNull());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].Name, QStringLiteral("RAKLAP"));
    // Turns a container number into a position: number 5 is third, so index 2. An unknown number
    // gives -1, never a usable index.
    EXPECT_EQ(ImageIndexOfId(names, 5), 2);
    EXPECT_EQ(ImageIndexOfId(names, 9), -1);
    // The list of names is optional.
    term.LoadTableIcons(images, nullptr, 3);
    EXPECT_EQ(images.size(), 2) << "group 2 alone";
}

TEST_F(TTermTest, AnEmptyStoreGivesAnEmptyList)
{
    QListWidget view;
    term_->FillIconList(view, 0);
    EXPECT_EQ(view.count(), 0);
}

TEST_F(TTermTest, StructureCostAndTotals)
{
    auto specar = Zero<schema::SPECAR_Record>();
    TermPut(specar.cikk, 8, "ANYAG1");
    // Price kind n reads ar[n - 1], so this is the price of kind 3.
    specar.ar[2] = 10;
    InsertRecord(man_.Specar(), specar);
    auto article = Zero<schema::CTORZS_Record>();
    TermPut(article.ckod, 8, "ANYAG1");
    article.ar = 7;
    InsertRecord(man_.Ctorzs(), article);
    const auto product = AddStructure("TERMEK", 1, 3);
    AddLine(product, 1, "ANYAG1", 0, 2, 10, 4, 2);  // 2 x 10 / 4 = 5
    AddLine(product, 2, "RESZ", 1, 3, 0, 0, 0.5);   // a sub-assembly
    // line 3 is missing and skipped
    const auto part = AddStructure("RESZ", 1, 1);
    AddLine(part, 1, "ANYAG1", 0, 1, 4, 0, 3);       // 1 x 4
    // Kind 0 takes the price stored in each line: 5 for the first, and 3 pieces of RESZ at 4 each,
    // 17 in all.
    EXPECT_DOUBLE_EQ(term_->StructureCost(man_.Strfej(), man_.Strtet(), 0, product, man_.Specar()), 5 + 3 * 4);
    // Kind 3 replaces the line prices with the special price 10, while norm and divisor still
    // apply: 5 + 30 = 35.
    EXPECT_DOUBLE_EQ(term_->StructureCost(man_.Strfej(), man_.Strtet(), 3, product, man_.Specar()),
                     2 * 10 / 4.0 + 3 * 10);
    // A total multiplies the column value by the price and leaves norm and divisor of these plain
    // lines aside: 2 x 10 = 20. The sub-assembly's 0.5 multiplies the total of its own structure,
    // 3 x 10, giving 15.
    EXPECT_DOUBLE_EQ(Total(product, 3, 1), 2 * 10 + 0.5 * 3 * 10);
    EXPECT_DOUBLE_EQ(Total(product, 0, 1), 2 * 7 + 0.5 * 3 * 7);
    EXPECT_DOUBLE_EQ(Total(product, -1, 1), 2 + 0.5 * 3);
    // Column 2 from the column values; a line without one counts 0.
    auto value = Zero<schema::STRTER_Record>();
    // The value's key is the structure's code and variant together, nine bytes as in AddLine, then
    // line and characteristic.
    std::memcpy(value.fkod, product.kod, 9);
    value.sor = 1;
    value.jellemzo = 2;
    value.jertek = 4;
    InsertRecord(man_.Strter(), value);
    EXPECT_DOUBLE_EQ(Total(product, -1, 2), 4);
}

TEST_F(TTermTest, AnArticlesValueIsTheTotalOfItsStructureOfTheVariantGiven)
{
    for (const char* code : {"ANYAG1", "TERMEK"}) {
        auto article = Zero<schema::CTORZS_Record>();
        TermPut(article.ckod, 8, code);
        article.ar = 7;
        InsertRecord(man_.Ctorzs(), article);
    }
    const auto product = AddStructure("TERMEK", 2, 1);
    AddLine(product, 1, "ANYAG1", 0, 1, 0, 0, 3);
    const auto orphan = AddStructure("RESZ", 1, 1);  // a structure whose article is gone
    AddLine(orphan, 1, "ANYAG1", 0, 1, 0, 0, 3);
    // The variant comes as text and may have blanks around it. 258 cut to a byte would be 2 and
    // find the existing structure, so the range has to be checked before narrowing. Without the
    // article the value is 0 even though the structure exists, as with RESZ.
    const struct {
        const char* article;
        const char* variant;
        int priceKind;
        double value;
    } cases[] = {
        {"TERMEK", "2", 0, 3 * 7}, {"TERMEK", " 2 ", -1, 3}, {"TERMEK", "1", 0, 0}, {"TERMEK", "x", 0, 0},
        {"TERMEK", "258", 0, 0},  // no byte of a variant: never variant 2
        {"RESZ", "1", 0, 0},      {"NINCS", "1", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ArticleContainerValue(man_, c.article, QString::fromLatin1(c.variant), c.priceKind, 1), c.value)
            << c.article << " " << c.variant;
}

TEST_F(TTermTest, APriceColumnBeyondZeroReadsTheSpecialPricesEvenWithTheArticleFile)
{
    auto specar = Zero<schema::SPECAR_Record>();
    TermPut(specar.cikk, 8, "ANYAG1");
    specar.ar[2] = 10;
    InsertRecord(man_.Specar(), specar);
    auto article = Zero<schema::CTORZS_Record>();
    TermPut(article.ckod, 8, "ANYAG1");
    article.ar = 7;
    InsertRecord(man_.Ctorzs(), article);
    // The code is passed as the full eight characters with its blanks, the way it stands in the
    // records.
    EXPECT_DOUBLE_EQ(ArticlePriceColumn(man_.Ctorzs(), man_.Specar(), "ANYAG1  ", 3), 10);
    EXPECT_DOUBLE_EQ(ArticlePriceColumn(man_.Ctorzs(), man_.Specar(), "ANYAG1  ", 0), 7);
    // Kind 0 needs the article file; without it the price is 0, and the special price is no
    // substitute.
    EXPECT_DOUBLE_EQ(ArticlePriceColumn(nullptr, man_.Specar(), "ANYAG1  ", 0), 0);
    EXPECT_DOUBLE_EQ(ArticlePriceColumn(man_.Ctorzs(), man_.Specar(), "NINCS   ", 3), 0);
    EXPECT_DOUBLE_EQ(ArticlePriceColumn(man_.Ctorzs(), man_.Specar(), "ANYAG1  ", 9), 0);
}

// KOR1 holds KOR2, which holds KOR1 again. The missing structure in the first line of KOR2 must
// not end the walk, or the circle in its second line would go unseen.
TEST_F(TTermTest, AStructureContainingItselfStopsWithAMessage)
{
    const auto product = AddStructure("KOR1", 1, 1);
    AddLine(product, 1, "KOR2", 1, 1, 0, 0, 1);
    const auto inner = AddStructure("KOR2", 1, 2);
    AddLine(inner, 1, "NINCS", 5, 1, 0, 0, 1);  // its structure is missing: nothing
    AddLine(inner, 2, "KOR1", 1, 1, 0, 0, 1);
    // Totals and costs are both tried, since each has to stop at the circle by itself instead of
    // recursing without end.
    for (int kind : {0, 1}) {
        try {
            if (kind == 0)
                Total(product, -1, 1);
            else
                term_->StructureCost(man_.Strfej(), man_.Strtet(), 0, product, man_.Specar());
            // Reached only when nothing was thrown. The test then fails and names which of the two
            // calls it was.
            FAIL() << kind;
        } catch (const EBorvikaException& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("KOR1"))) << error.Message().toStdString();
        }
    }
}

TEST_F(TTermTest, TheTotalsWalkTheLinesThatExistAndCountASubAssemblyByItsDivisorToo)
{
    auto article = Zero<schema::CTORZS_Record>();
    TermPut(article.ckod, 8, "ANYAG1");
    article.ar = 7;
    InsertRecord(man_.Ctorzs(), article);
    // The header claims three lines and the walk must get as far as number 3: 1 x 2 + 1 x 3 = 5.
    // Stopping at the gap would give 2.
    const auto gapped = AddStructure("HEZAG", 1, 3);  // line 2 is missing
    AddLine(gapped, 1, "ANYAG1", 0, 1, 2, 1, 1);
    AddLine(gapped, 3, "ANYAG1", 0, 1, 3, 1, 1);
    const auto plain = AddStructure("SIMA", 1, 1);
    AddLine(plain, 1, "ANYAG1", 0, 2, 10, 4, 3);  // 2 x 10 / 4
    const auto part = AddStructure("RESZ", 1, 1);
    AddLine(part, 1, "ANYAG1", 0, 1, 10, 1, 1);  // value 10
    const auto assembled = AddStructure("SZERELT", 1, 1);
    // Half a unit of a part worth 10 costs 5; without the divisor it would be 20.
    AddLine(assembled, 1, "RESZ", 1, 2, 0, 4, 1);  // 2 / 4 units of RESZ
    auto stored = Zero<schema::STRTER_Record>();  // another value of characteristic 1
    std::memcpy(stored.fkod, plain.kod, 9);
    stored.sor = 1;
    stored.jellemzo = 1;
    stored.jertek = 7;
    InsertRecord(man_.Strter(), stored);
    // For characteristic 1 the line's own term1, here 3, wins over the stored 7. Characteristic 2
    // has no such field and no record here, so it counts 0. No special prices are stored in this
    // test, so kind 3 costs 0.
    const struct {
        const char* what;
        const schema::STRFEJ_Record& header;
        bool cost;
        int priceKind;
        int column;
        double expected;
    } cases[] = {
        {"lines 1 and 3", gapped, true, 0, 0, 5},
        {"norm over divisor", plain, true, 0, 0, 5},
        {"sub-assembly over divisor", assembled, true, 0, 0, 5},
        {"characteristic 2 without a record", plain, false, -1, 2, 0},
        {"term1 before its record", plain, false, -1, 1, 3},
        {"price kind 3 without special prices", plain, true, 3, 0, 0},
    };
    for (const auto& c : cases) {
        // StructureCost takes its price kind as a byte, so the kind -1 is used only in the rows
        // that go through Total.
        const double value = c.cost ? term_->StructureCost(man_.Strfej(), man_.Strtet(), uint8_t(c.priceKind),
                                                           c.header, man_.Specar())
                                    : Total(c.header, c.priceKind, c.column);
        EXPECT_DOUBLE_EQ(value, c.expected) << c.what;
    }
}

TEST_F(TTermTest, TheLowestFreeVariantAndTheTakenOnes)
{
    for (uint8_t variant : {1, 2, 4})
        AddStructure("TERMEK", variant, 0);
    EXPECT_EQ(LowestFreeVariant(man_.Strfej(), "TERMEK"), 3);
    EXPECT_EQ(LowestFreeVariant(man_.Strfej(), "MASIK"), 1);
    // 256 and -1 do not fit a byte and must come back as not taken, not as the variants 0 and 255
    // they would wrap to.
    const struct {
        int variant;
        bool taken;
    } cases[] = {{0, false}, {1, true}, {3, false}, {4, true}, {256, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(VariantTaken(man_.Strfej(), "TERMEK", c.variant), c.taken) << c.variant;
    // The counter is an int: a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int variant = 1; variant <= 255; ++variant)
        AddStructure("TELE", uint8_t(variant), 0);
    // 0 is free to mean "none left" because numbering starts at 1.
    EXPECT_EQ(LowestFreeVariant(man_.Strfej(), "TELE"), 0) << "all 255 taken";
}

// A holds B, and B holds C in variant 2, so A contains C through B. A structure also counts as
// containing itself. The variant is part of the key: B in variant 2 is not found in A.
TEST_F(TTermTest, TheWalkSeesWhatABillOfMaterialsHolds)
{
    const auto outer = AddStructure("A", 1, 1);
    AddLine(outer, 1, "B", 1, 1, 0, 1, 1);
    const auto inner = AddStructure("B", 1, 2);
    AddLine(inner, 1, "C", 2, 1, 0, 1, 1);
    AddLine(inner, 2, "B", 1, 1, 0, 1, 1);  // old data holding itself: the walk still ends
    TBomWalk walk(man_.Strfej(), man_.Strtet());
    const struct {
        const char* outer;
        uint8_t outerVariant;
        const char* inner;
        uint8_t innerVariant;
        bool contains;
    } cases[] = {{"A", 1, "B", 1, true}, {"A", 1, "C", 2, true}, {"A", 1, "A", 1, true},
                 {"B", 1, "A", 1, false}, {"C", 2, "A", 1, false}, {"A", 1, "B", 2, false}};
    // BomKey expects the code padded to eight characters, hence leftJustified; the padded
    // temporaries last until the whole comparison is done.
    for (const auto& c : cases)
        EXPECT_EQ(walk.Contains(BomKey(QByteArray(c.outer).leftJustified(8).constData(), c.outerVariant),
                                BomKey(QByteArray(c.inner).leftJustified(8).constData(), c.innerVariant)),
                  c.contains)
            << c.outer << " " << c.inner;
    EXPECT_EQ(walk.Lines(inner).size(), 2u);
    EXPECT_EQ(SelfContainmentMessage(BomKey(inner)), QStringLiteral("A termékszerkezet önmagát tartalmazza: B"));
}

TEST_F(TTermTest, EventsAreNumberedAndKeepTheirText)
{
    // A precondition: the working year lies before the current one. The event is then dated to the
    // last day of the working year, which is why bdatum is expected as 7, 12, 31.
    ASSERT_LT(PrgIni().YearShort(), TPrfStdDates::Today3.Year);
    PrgIni().UserNumber = 3;
    // 2500 characters are more than the notes record keeps, and the -1 with an empty number means
    // that this event answers no other.
    ASSERT_TRUE(term_->WriteEvent(2, QString(2500, u'x'), 0, QString(), -1, man_.Extend(), man_.Bizfej(), 0, 5,
                                 "VEVO1"));
    const schema::BIZFEJ_Record first = term_->LastEvent;
    EXPECT_EQ(QByteArray(first.bszam, 8), QByteArray("00000001"));
    EXPECT_EQ(first.btip, 99);
    EXPECT_EQ(first.etip, 1);
    EXPECT_EQ(first.muser, 3);
    EXPECT_EQ(first.iktszam, 5);
    EXPECT_EQ(QByteArray(first.ugyf, 6), QByteArray("VEVO1 "));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first.bdatum), 3), QByteArray("\x07\x0c\x1f", 3));
    // The notes record: the event's key and the first 2000 characters.
    QByteArray notes(4096, '\0');
    uint8_t key[255] = {};
    // The notes are found by the event's extazon, whose four bytes are the whole search key.
    std::memcpy(key, &first.extazon, 4);
    TTopFile* extend = man_.Extend();
    // DataLen goes in as the size of the buffer and comes back as the length of the record read,
    // so it has to be set before the call.
    extend->DataLen = uint16_t(notes.size());
    ASSERT_TRUE(extend->btrv(engine::op::kGetEqual, notes.data(), 0, key));
    // 4 bytes of extazon and the first 12 bytes of the event stand before the text, 16 in all; the
    // text is cut to 2000.
    EXPECT_EQ(int(extend->DataLen), 16 + 2000);
    EXPECT_EQ(QByteArray(notes.constData() + 4, 12), QByteArray(reinterpret_cast<const char*>(&first), 12));
    int32_t date = 0;
    // The three date bytes go into the low end of a zeroed integer, so the top byte stays 0.
    std::memcpy(&date, first.bdatum, 3);
    ASSERT_TRUE(term_->WriteEvent(3, QStringLiteral("válasz"), date, QStringLiteral("00000001"), 99, man_.Extend(),
                                 man_.Bizfej(), 1, 5, "VEVO1"));
    const schema::BIZFEJ_Record reply = term_->LastEvent;
    EXPECT_EQ(QByteArray(reply.bszam, 8), QByteArray("00000002"));
    // The reply keeps type, number and date of the event it answers. hdatum has four bytes, 20
    // ahead of the 7, 12, 31 passed in.
    EXPECT_EQ(reply.htip, 99);
    EXPECT_EQ(QByteArray(reply.hszam, 8), QByteArray("00000001"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(reply.hdatum), 4), QByteArray("\x14\x07\x0c\x1f", 4));
    // Each event has its own notes; a shared number would mix their texts.
    EXPECT_NE(Unpacked(reply.extazon), Unpacked(first.extazon));
}

TEST_F(TTermTest, AFailedEventInsertWritesNeither)
{
    // The header file is opened read-only, so inserting the event must fail while the notes file
    // itself could still be written.
    TTopFile headers(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), engine::openmode::kReadOnly, nullptr);
    EXPECT_FALSE(term_->WriteEvent(1, QStringLiteral("szöveg"), 0, QString(), -1, man_.Extend(), &headers, 0, 0, ""));
    EXPECT_FALSE(boxes_.Boxes().empty());  // the record file said why
    // Notes without their event could not be reached from any event, so a failed event must leave
    // no notes record behind either.
    EXPECT_EQ(man_.Extend()->RecordCount(), 0);
    EXPECT_EQ(man_.Bizfej()->RecordCount(), 0);
}

} // namespace
