// The EDI message of a voucher from its partner's mask: the item group
// repeated for every item, each field form, fill, zero flag and separators,
// the extension from the mask's file name, and the refusals.
#include "app/exchange/edi/TEdi.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EDIMSK.h"
#include "schema/records/EDIUSE.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Builds EDI messages from masks and records written into real tables. SetUp creates the tables
// listed here and one partner, and fills a voucher header that is kept in memory and passed
// straight to BuildMessage. Use ties a partner and voucher type to a mask number, Mask stores the
// mask's fields, and Item adds voucher lines that take their key from the header. Build then runs
// a new TEdi and returns the message lines as text. The header must therefore be final before Item
// is called, and Item in turn updates its item count.
const QStringList kTables = {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("BIZTET.BDT"),
                             QStringLiteral("SZALIT.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("PROTET.BDT"),
                             QStringLiteral("UTKIEG.BDT"), QStringLiteral("FIELDEF.BDT"), QStringLiteral("EDIMSK.BDT"),
                             QStringLiteral("EDIUSE.BDT")};

// A record text as stored: Windows-1250, blank-padded.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    // Converted first, so that width and padding count stored bytes: ő is two bytes in UTF-8 but
    // one in Windows-1250. Text longer than the field is cut, and a full field has no terminator.
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

// One field of a mask line.
struct TField {
    uint16_t line;
    const char* tag;
    const char* expression;
    uint8_t width = 0;
    char fill = ' ';
    uint8_t separator = 1;
    uint8_t zero = 0;
    uint8_t decimals = 0;
};

class EdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        // Must match the year given to CreateCompanyTables above, so that the table manager finds
        // the tables just made.
        PrgIni().YearText = QStringLiteral("07");
        header_ = Zero<schema::BIZFEJ_Record>();
        header_.btip = 1;
        Put(header_.bszam, "AB12");
        // The date is stored as year without century, month and day; the bytes 7, 3, 15 are
        // written to a message as 20070315.
        header_.bdatum[0] = 7;
        header_.bdatum[1] = 3;
        header_.bdatum[2] = 15;
        Put(header_.ugyf, "V00001");
        Put(header_.hszam, "");
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, "V00001");
        Put(partner.nev, "Vevő Kft.");
        Put(partner.utca, "Fő utca 1.");
        partner.irsz = 6000;
        // The fraction is there to show the rounding: with no decimals this is written as
        // 5990001235.
        partner.ediazon = 5990001234.6;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // A message is found in two steps: partner and voucher type lead to this record, and its mask
    // number leads to the EDIMSK lines. The mask need not exist, which the last test makes use of.
    void Use(const char* partner, uint8_t type, uint16_t mask)
    {
        auto use = Zero<schema::EDIUSE_Record>();
        Put(use.ugyf, partner);
        use.btip = type;
        use.fajta = 1;
        use.maszk = mask;
        InsertRecord(Open(QStringLiteral("adat"), QStringLiteral("EDIUSE.BDT")), use);
    }

    void Mask(uint16_t mask, const char* fileName, std::initializer_list<TField> fields)
    {
        TTopFile* file = Open(QStringLiteral("program"), QStringLiteral("EDIMSK.BDT"));
        uint8_t position = 0;
        uint16_t line = 0xFFFF;
        for (const TField& f : fields) {
            position = f.line == line ? uint8_t(position + 1) : 0;
            line = f.line;
            auto r = Zero<schema::EDIMSK_Record>();
            r.maszk = mask;
            r.sor = f.line;
            r.poz = position;
            Put(r.szegmens, f.tag);
            Put(r.fajlnev, fileName);
            Put(r.kifejezes, f.expression);
            r.hossz = f.width;
            r.tolto = f.fill;
            r.elvalaszto = f.separator;
            r.nullaz = f.zero;
            r.tizedes = f.decimals;
            InsertRecord(file, r);
        }
    }

    void Item(uint8_t line, const char* article, float quantity, double value, const char* unit = "db")
    {
        auto item = Zero<schema::BIZTET_Record>();
        // The first 12 bytes are laid out alike in both records and tie the item to its voucher. A
        // change to the header after this does not reach items already stored.
        std::memcpy(&item, &header_, 12);
        item.sor = line;
        Put(item.ckod, article);
        Put(item.me, unit);
        item.menny = quantity;
        item.ertek = value;
        item.tdatum[0] = 20;
        item.tdatum[1] = 7;
        item.tdatum[2] = 3;
        item.tdatum[3] = 16;
        InsertRecord(man_.Biztet(), item);
        header_.tetdb = line;
    }

    void Article(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, "Cikk");
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }

    QStringList Build(QString* extension = nullptr)
    {
        // A new object for every message, so nothing is carried over from the one before.
        exchange::TEdi edi(man_);
        QList<QByteArray> lines;
        QString ext;
        EXPECT_TRUE(edi.BuildMessage(header_, lines, ext));
        if (extension)
            *extension = ext;
        QStringList texts;
        for (const QByteArray& line : lines)
            texts << FromCp1250(line);
        return texts;
    }

    TTopFile* Open(const QString& folder, const QString& name)
    {
        // Held by pointer, so the address returned stays good when the vector grows; the files
        // stay open until the fixture goes.
        files_.push_back(std::make_unique<TTopFile>(folder, name, 0, nullptr));
        return files_.back().get();
    }

    TTestInstallation installation_;
    TTopMan man_;
    schema::BIZFEJ_Record header_{};
    std::vector<std::unique_ptr<TTopFile>> files_;
};

// Three items and the group on line 5: the lines before it once, the group
// three times with its own item each; a number wider than its width whole.
TEST_F(EdiTest, TheItemGroupRepeatsForEveryItem)
{
    Use("V00001", 1, 7);
    Mask(7, "RENDELES.ORD",
         {{1, "UNH", "@num"}, {1, "UNH", "ORDERS"},
          {2, "BGM", "BIZFEJ(bszam)", 10, '_'},
          {5, "LIN", "@num"}, {5, "LIN", "BIZTET(ertek)", 6, ' ', 2, 0, 2},
          {6, "QTY", "BIZTET(meny)", 0, ' ', 0, 0, 1}, {6, "QTY", "@ar", 8, '0', 1, 0, 2},
          {9, "UNT", "BIZTET(mee)"}});
    // The values aim at the edges: 1234567.50 is longer than its width of 6 and is not cut; @ar is
    // value over quantity, so 10 / 4 gives 2.50, filled to 00002.50; a quantity of 0 gives a price
    // of 0 and no division.
    Item(1, "C1", 2, 1234567.5);
    Item(2, "C2", 4, 10);
    Item(3, "C3", 0, 3, "kg");
    QString extension;
    // Outside the group @num is 000000, inside it is the item's number. The value of item 2 has
    // three blanks before it: two from the separator and one that fills 10.00 to six places.
    EXPECT_EQ(Build(&extension), (QStringList{u"UNH 000000 ORDERS"_qs, u"BGM ______AB12"_qs,
                                              u"LIN 000001  1234567.50"_qs, u"QTY 2.0 617283.75"_qs, u"UNT db"_qs,
                                              u"LIN 000002   10.00"_qs, u"QTY 4.0 00002.50"_qs, u"UNT db"_qs,
                                              u"LIN 000003    3.00"_qs, u"QTY 0.0 00000.00"_qs, u"UNT kg"_qs}));
    EXPECT_EQ(extension, u"ORD"_qs);
}

// One field a case, on a line "X" before any item group.
TEST_F(EdiTest, EachFieldFormGivesItsValue)
{
    struct TCase {
        TField field;
        const char* line;
    } cases[] = {
        {{1, "X", "@"}, "X 000000"},
        {{1, "X", "@nu"}, "X 000000"},
        {{1, "X", "@numx"}, "X @numx"},
        {{1, "X", "@user"}, "X "},
        {{1, "X", "abc", 0, '*'}, "X abc"},
        {{1, "X", "abc", 6, '*'}, "X ***abc"},
        {{1, "X", "abcdefgh", 3, '*'}, "X abcdefgh"},
        {{1, "X", "abc", 0, ' ', 0}, "X abc"},
        {{1, "X", "abc", 0, ' ', 3}, "X   abc"},
        {{1, "X", "a b", 5, ' ', 1, 1}, "X 00a0b"},
        {{1, "X", "abc", 5, '\0'}, "X   abc"},
        {{1, "X", "BIZFEJ(bszam)"}, "X AB12"},
        {{1, "X", "BIZFEJ(bdatum)"}, "X 20070315"},
        {{1, "X", "BIZFEJ(hszam)", 3, '-'}, "X ---"},
        {{1, "X", "BIZFEJ(iktat)"}, "X 0"},
        {{1, "X", "BIZFEJ(nincs)"}, "X BIZFEJ(nincs)"},
        {{1, "X", "UGYFEL(nev)"}, "X Vevő Kft."},
        {{1, "X", "UGYFEL(cim)"}, "X Fő utca 1."},
        {{1, "X", "UGYFEL(irsz)"}, "X 6000"},
        {{1, "X", "UGYFEL(ediazon)"}, "X 5990001235"},
        {{1, "X", "UGYFEL/nev)"}, "X Vevő Kft."},
        {{1, "X", "BIZTET(meny)"}, "X BIZTET(meny)"},
        {{1, "X", "@ar"}, "X @ar"},
    };
    uint16_t mask = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field.expression);
        // Each case gets its own voucher type and mask number. The records of earlier cases stay
        // in the tables, and a shared number would mix their fields into this message.
        header_.btip = uint8_t(mask);
        Use("V00001", header_.btip, mask);
        Mask(mask, "A.EDI", {c.field});
        EXPECT_EQ(Build(), QStringList{QString::fromUtf8(c.line)});
        ++mask;
    }
}

// A partner that is not on file, an article not on file or without its
// supplier and customer records: the expression is written as it stands.
TEST_F(EdiTest, ARecordNotFoundWritesTheExpression)
{
    Article("C1");
    Article("C2");
    auto supplier = Zero<schema::SZALIT_Record>();
    Put(supplier.cikk, "C1");
    Put(supplier.szallito, "V00001");
    Put(supplier.szkod, "SZ-1");
    InsertRecord(man_.Szalit(), supplier);
    auto customer = Zero<schema::VEVOKX_Record>();
    // The names in a mask differ from those in the record: vkod reads szkod, vnev reads sznev and
    // ar reads direct, here 12.5 written with two decimals.
    Put(customer.cikk, "C1");
    Put(customer.vevo, "V00001");
    Put(customer.szkod, "VK-1");
    Put(customer.sznev, "Vevői név");
    customer.direct = 12.5f;
    InsertRecord(man_.Vevokx(), customer);
    Use("V00001", 1, 3);
    // No BIZTET field is used, yet the line repeats for each item: fields of the article's
    // supplier and customer records make a group as well.
    Mask(3, "EDI", {{4, "LIN", "SZALIT(szkod)"}, {4, "LIN", "VEVOKX(vkod)"}, {4, "LIN", "VEVOKX(vnev)"},
                    {4, "LIN", "VEVOKX(ar)", 0, ' ', 1, 0, 2}});
    // C1 has everything, C2 is an article without the two extra records, and C9 is not on file at
    // all. The last two give the same result.
    Item(1, "C1", 1, 1);
    Item(2, "C2", 1, 1);
    Item(3, "C9", 1, 1);
    QString extension;
    EXPECT_EQ(Build(&extension),
              (QStringList{u"LIN SZ-1 VK-1 Vevői név 12.50"_qs, u"LIN SZALIT(szkod) VEVOKX(vkod) VEVOKX(vnev) VEVOKX(ar)"_qs,
                           u"LIN SZALIT(szkod) VEVOKX(vkod) VEVOKX(vnev) VEVOKX(ar)"_qs}));
    EXPECT_EQ(extension, u"EDI"_qs) << "a name without a dot gives its first three characters";

    Put(header_.ugyf, "V00002");
    // The item count in the header is still 3 from above, but this mask has no item field, so one
    // line is expected and no item is looked up.
    Mask(4, "A.B", {{1, "NAD", "UGYFEL(nev)"}});
    header_.btip = 2;
    Use("V00002", 2, 4);
    EXPECT_EQ(Build(), QStringList{u"NAD UGYFEL(nev)"_qs});
}

TEST_F(EdiTest, NoMaskGivesNoLinesAndAMissingItemNoMessage)
{
    exchange::TEdi edi(man_);
    // The lines start with a marker: a refusal must leave them as they are, while the extension is
    // cleared.
    QList<QByteArray> lines{"marad"};
    QString extension = u"X"_qs;
    EXPECT_FALSE(edi.BuildMessage(header_, lines, extension)) << "no partner setting";
    EXPECT_EQ(lines, QList<QByteArray>{"marad"});
    EXPECT_TRUE(extension.isEmpty());
    Use("V00001", 1, 9);
    EXPECT_FALSE(edi.BuildMessage(header_, lines, extension)) << "a setting naming no mask";

    // The voucher counts three items, the second is not on file: the group
    // ends with the message, not with the first item's values again.
    Mask(9, "A.EDI", {{1, "LIN", "@num"}, {2, "QTY", "BIZTET(meny)"}});
    Item(1, "C1", 1, 1);
    Item(3, "C3", 1, 1);
    try {
        // Item 2 is the first that cannot be found, and the exception has to name it. The line
        // after this one is reached only if nothing was thrown, and then fails the test.
        edi.BuildMessage(header_, lines, extension);
        ADD_FAILURE() << "built";
    } catch (const EBorvikaException& e) {
        EXPECT_TRUE(e.Message().contains(u"2. tétele"_qs)) << e.Message().toStdString();
    }
}

} // namespace
