// The INTRASTAT export: its settings, the input check, the summing by key
// and the CSV files byte for byte.
#include "app/tax/rules/IntrastatExport.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace tax;

namespace {

TIntrastatHead Head(const QString& folder)
{
    TIntrastatHead head;
    head.taxBase = "12345676";
    head.euPrefix = "HU";
    head.name = "Kiss Anna";
    head.email = "kiss@pelda.hu";
    head.phone = "06-1-234-5678";
    head.folder = folder;
    head.year = 2007;
    head.month = 3;
    head.today = "2007.04.10.";
    return head;
}

TIntrastatLine Line(const char* product, const char* country, double weight, double value)
{
    TIntrastatLine line;
    line.product = product;
    line.transaction = "11";
    line.terms = "EXW";
    line.mode = "3";
    line.state = "DE";
    line.country = country;
    line.weight = weight;
    line.quantity = weight;
    line.value = value;
    return line;
}

} // namespace

TEST(IntrastatTest, SettingsSections)
{
    QStringList errors;
    const TIntrastatSettings settings = ParseIntrastatIni(
        {"[ORSZAGKODOK]", "DE=Németország", "at=Ausztria", "Rossz", "[UGYLETKODOK]", "11", "x", "[KIVETELEK]",
         "99500000"},
        errors);
    EXPECT_EQ(settings.countries, QStringList({"DE", "AT"}));
    EXPECT_EQ(settings.transactions, QStringList({"11"}));
    EXPECT_EQ(settings.exceptions, QStringList({"99500000"}));
    EXPECT_EQ(errors, QStringList({"Rossz", "x"}));
}

TEST(IntrastatTest, InputCheck)
{
    QTemporaryDir folder;
    struct TCase {
        const char* name;
        std::function<void(TIntrastatHead&)> change;
        QString error;
    };
    const TCase cases[] = {
        {"complete", [](TIntrastatHead&) {}, QString()},
        {"no tax number", [](TIntrastatHead& h) { h.taxBase.clear(); },
         "A cégadatok karbantartásánál nincs megadva az adószám vagy az EU adószám (törzsszám)!"},
        {"no e-mail", [](TIntrastatHead& h) { h.email = " "; }, "A \"EMail\" mező kitöltése kötelező!"},
        {"no telephone", [](TIntrastatHead& h) { h.phone.clear(); }, "A \"Telefon\" mező kitöltése kötelező!"},
        {"semicolon", [](TIntrastatHead& h) { h.remark = "a;b"; },
         "A \"Megjegyzés\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl kódlapján kívüli betűt!"},
        {"line break", [](TIntrastatHead& h) { h.fax = "1\n2"; },
         "A \"Fax\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl kódlapján kívüli betűt!"},
        {"outside the code page", [](TIntrastatHead& h) { h.name = QStringLiteral("Kiss \u20ac\u4e2d"); },
         "A \"Neve\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl kódlapján kívüli betűt!"},
        {"missing folder", [&](TIntrastatHead& h) { h.folder = folder.path() + "/nincs"; },
         "Nem létező export útvonal: " + folder.path() + "/nincs"},
    };
    for (const TCase& c : cases) {
        TIntrastatHead head = Head(folder.path());
        c.change(head);
        EXPECT_EQ(IntrastatInputError(head), c.error) << c.name;
    }
}

TEST(IntrastatTest, LinesSummedByKey)
{
    const std::vector<TIntrastatLine> summed =
        SumLines({Line("84713000", "DE", 1, 100), Line("84713000", "CN", 2, 200), Line("84713000", "DE", 3, 300)});
    ASSERT_EQ(summed.size(), 2u);
    EXPECT_EQ(summed[0].country, QByteArray("CN"));
    EXPECT_DOUBLE_EQ(summed[1].weight, 4);
    EXPECT_DOUBLE_EQ(summed[1].value, 400);
}

TEST(IntrastatTest, CsvByteForByte)
{
    const TIntrastatHead head = Head("/tmp");
    EXPECT_EQ(IntrastatCsv(head, "2011", {}),
              QByteArray("02;12345676;12345676;Kiss Anna;kiss@pelda.hu;06-1-234-5678;;2007.04.10.;2011;2007;03;0;\r\n"));
    EXPECT_EQ(IntrastatFileName(head, "2013"), QStringLiteral("/tmp/2013200703" "12345676.csv"));
    const QByteArray file = IntrastatCsv(
        head, "2013", {Line("84713000", "DE", 12.2, 1500.5), Line("99500000", "", 0.4, 1501.5)});
    EXPECT_EQ(file, QByteArray("02;12345676;12345676;Kiss Anna;kiss@pelda.hu;06-1-234-5678;;2007.04.10.;2013;2007;03;2;\r\n"
                               "0001;84713000;11;EXW;3;DE;DE;0000000013;0000000013;000000001500;\r\n"
                               "0002;99500000;11;EXW;3;DE;;0000000001;0000000001;000000001502;\r\n"));
}
