/*
 * Builds one installation on disk for a whole suite of article list tests and opens a fresh list
 * form on it for each test. SetUpTestSuite creates the tables, writes the list descriptions, fills
 * in the records and then builds the word index, in that order because each step reads or needs
 * what the earlier ones left. SetUp and TearDown renew only the form's surroundings, so records a
 * test adds stay visible to later tests of the suite. Tests call Open first and then read the grid
 * through RowOf and Number.
 */
#include "tests/app/picklists/articles/ArticleFixture.h"

#include "app/picklists/articles/TBorvikaCom.h"
#include "app/search/TCikkIndex.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"

#include <QComboBox>
#include <QTabBar>
#include "schema/records/AKESZL.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

TTestInstallation* ArticleListTest::installation_ = nullptr;

QByteArray ArticleCode(int i)
{
    // The zero padding makes the text order of the codes equal to their numeric order: 1 becomes
    // "00000001".
    return QByteArray::number(i).rightJustified(8, '0');
}

// The word changes with i modulo 4 and the number runs downwards, so sorting by name gives another
// order than sorting by code. Article 1 is "anya 03000" and article 3000 is "csavar 00001".
QByteArray ArticleName(int i)
{
    static const char* const words[] = {"csavar", "anya", "alatet", "szeg"};
    return QByteArray(words[i % 4]) + ' ' + QByteArray::number(kArticleCount + 1 - i).rightJustified(5, '0');
}

namespace {

// Spaces go into the numeric fields too, where a single byte then reads as 32. Any number that
// matters must be set after this call. It suits only plain structures that may be overwritten
// bytewise.
template <class T>
void Blank(T& record)
{
    std::memset(&record, ' ', sizeof record);
}

// Fills the field with spaces and copies at most size bytes, without a closing zero. "R1" in a
// field of 6 becomes "R1" and four spaces, and longer text is cut.
void Put(char* field, size_t size, const QByteArray& text)
{
    std::memset(field, ' ', size);
    std::memcpy(field, text.constData(), std::min(size, static_cast<size_t>(text.size())));
}

// Opens the table for this one record. A failed assertion leaves only this function, so the caller
// carries on with its next record while the test is already marked as failed.
template <class T>
void Insert(const QString& folder, const QString& name, T record)
{
    TTopFile file(folder, name, 0, nullptr);
    uint8_t key[255] = {};
    file.DataLen = sizeof record;
    ASSERT_TRUE(file.btrv(2, &record, 0, key)) << name.toStdString();
}

}  // namespace

Article MakeArticle(const QByteArray& code, const QByteArray& name, uint8_t kind)
{
    Article a;
    Blank(a);
    Put(a.ckod, 8, code);
    Put(a.cnev, 40, name);
    a.tip = 0;
    a.isz = kind;
    a.stat = 1;
    a.modosito = 0;
    a.afa = 27;
    a.ar = 100;
    a.torlendo = 0;
    a.alap = 1;
    Put(a.rkod, 6, "R1");
    return a;
}

// Writes the article table only. A test that searches by words has to call IndexArticles
// afterwards.
void InsertArticle(const Article& article)
{
    Insert(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), article);
}

void PutText(char* field, size_t size, const QByteArray& text)
{
    Put(field, size, text);
}

namespace {

void FillArticles(const TTestInstallation& installation)
{
    const QString company = installation.CompanyDir();
    TTopFile file(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    // One transaction and one open file serve all 3003 articles, the numbered ones and the three
    // groups, unlike Insert, which opens its table each time.
    ASSERT_TRUE(BeginTransaction());
    auto add = [&file](Article a) {
        uint8_t key[255] = {};
        file.DataLen = sizeof a;
        ASSERT_TRUE(file.btrv(2, &a, 0, key));
    };
    // The first few articles carry the special cases that tests refer to by number. Articles 5 and
    // 6 belong to G1 directly. Article 7 belongs to G3, which is itself placed under G1 below, and
    // G2 stays without members.
    for (int i = 1; i <= kArticleCount; ++i) {
        Article a = MakeArticle(ArticleCode(i), ArticleName(i), 5);
        if (i == 3)
            a.stat = 0;  // void
        if (i == 4)
            a.isz = 1;  // not kept in stock
        if (i == 5 || i == 6)
            Put(a.csop1, 8, "G1");
        if (i == 7)
            Put(a.csop2, 8, "G3");
        add(a);
    }
    add(MakeArticle("G1", "Gepek", 9));
    add(MakeArticle("G2", "Ures csoport", 9));
    Article sub = MakeArticle("G3", "Alcsoport", 9);
    Put(sub.csop1, 8, "G1");
    add(sub);
    ASSERT_TRUE(EndTransaction());

    // Article 1 totals 10 + 5 = 15 over both warehouses. If the record with code 3 were added by
    // mistake the sum would be 114, so the error would show. Article 2 covers a negative stock.
    auto stock = [&](const char* warehouse, int article, uint16_t code, float quantity) {
        schema::AKESZL_Record s{};
        Put(s.raktar, 6, warehouse);
        Put(s.cikk, 8, ArticleCode(article));
        s.kod = code;
        s.menny = quantity;
        Insert(company, QStringLiteral("AKESZL07.BDT"), s);
    };
    stock("R1", 1, 0, 10);
    stock("R2", 1, 0, 5);
    stock("R2", 1, 3, 99);  // a movement record, not a total
    stock("R1", 2, 0, -4);

    // Article 1 has 1.5 + 2.5 = 4 reserved in R1 and 7 in R2, together 11. Two holders in one
    // warehouse show whether reservations are summed.
    auto reserve = [&](const char* warehouse, int article, const char* holder, float quantity) {
        schema::FOGLAL_Record r{};
        Put(r.raktar, 6, warehouse);
        Put(r.cikk, 8, ArticleCode(article));
        Put(r.bszam, 8, holder);
        r.menny = quantity;
        Insert(company, QStringLiteral("FOGLAL.BDT"), r);
    };
    reserve("R1", 1, "A", 1.5F);
    reserve("R1", 1, "B", 2.5F);
    reserve("R2", 1, "C", 7);

    schema::SPECAR_Record prices{};
    Put(prices.cikk, 8, ArticleCode(1));
    // The prices run from 11 to 18, all different from each other and from the list price of 100,
    // so a displayed number tells which price was used.
    for (int p = 0; p < 8; ++p)
        prices.ar[p] = static_cast<float>(11 + p);
    Insert(company, QStringLiteral("SPECAR.BDT"), prices);

    schema::UGYFEL_Record partner{};
    Blank(partner);
    Put(partner.kod, 6, "SZ0001");
    Put(partner.nev, 40, "Szallito Kft");
    // Blank has left spaces in kapcs as well, so partner and warehouse records must both set it
    // explicitly.
    partner.kapcs = 0;
    Insert(company, QStringLiteral("UGYFEL07.BDT"), partner);
    for (const char* code : {"R1", "R2"}) {
        schema::UGYFEL_Record warehouse{};
        Blank(warehouse);
        Put(warehouse.kod, 6, code);
        Put(warehouse.nev, 40, QByteArray("Raktar ") + code);
        warehouse.kapcs = 32;
        Insert(company, QStringLiteral("UGYFEL07.BDT"), warehouse);
    }

    // Only article 1 gets a supplier. Its szallito field repeats the code of the partner inserted
    // above, which is how the supplier's name can be found.
    schema::SZALIT_Record supplier{};
    Blank(supplier);
    Put(supplier.cikk, 8, ArticleCode(1));
    supplier.fo = 0;
    Put(supplier.szkod, 15, "SZK-1");
    Put(supplier.sznev, 50, "Szallitoi csavar");
    Put(supplier.szallito, 6, "SZ0001");
    Insert(company, QStringLiteral("SZALIT07.BDT"), supplier);
}

void WriteListFiles(TTestInstallation& installation)
{
    // Column positions count from 1, as the price column's offsetof plus 1 shows. Stock and
    // reserved quantity lie directly behind the article record, four bytes apart, so their places
    // move with its size.
    const int stock = static_cast<int>(sizeof(Article)) + 1;
    WriteRecLeir(installation, QStringLiteral("Tétel törzs lista"),
                 {{1, QStringLiteral("Kód"), 1, 8, 'c'},
                  {2, QStringLiteral("Név"), 10, 40, 'c'},
                  {3, QStringLiteral("Készlet"), stock, 1, 'n', 2, false, 2, 70},
                  {4, QStringLiteral("Foglalt"), stock + 4, 1, 'n', 2, false, 2, 60},
                  {5, QStringLiteral("Ár"), static_cast<int>(offsetof(Article, ar)) + 1, 1, 'n', 2, false, 2}});
    WriteRecLeir(installation, QStringLiteral("Rövid cikklista"),
                 {{1, QStringLiteral("Kód"), 1, 8, 'c'}, {2, QStringLiteral("Név"), 10, 40, 'c'}});
    // The entries follow each other without line breaks, each 6 + 30 + 1 = 37 bytes long. Captions
    // are converted before padding because the width counts bytes: "Listavezérlő típus-kód
    // szerint" fills exactly 30 in Windows-1250 but would take 34 in UTF-8 and lose its end.
    QByteArray index;
    for (const char* caption : {"Cikkód szerint", "Név szerint", "Listavezérlő típus-kód szerint",
                                "Az első cikkcsoport szerint", "A második cikkcsoport szerint",
                                "A harmadik cikkcsoport szerint", "Vonalkód szerint", "Tétel típus szerint",
                                "Idegen azonosító szerint"})
        index += "CTORZS" + ToCp1250(QString::fromUtf8(caption)).leftJustified(30, ' ', true) + ' ';
    installation.WriteFile(installation.ProgramDir() + QStringLiteral("index.fil"), index);
}

}  // namespace

void ArticleListTest::SetUpTestSuite()
{
    TestApplication();
    installation_ = new TTestInstallation();
    InstallDictionary(*installation_);
    CreateCompanyTables(*installation_, QStringLiteral("07"),
                        {QStringLiteral("CTORZS.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("FOGLAL.BDT"),
                         QStringLiteral("SZALIT.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("AKESZL.BDT"),
                         QStringLiteral("CTKIEG.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("CINDEX.BDT"),
                         QStringLiteral("FIELDEF.BDT"), QStringLiteral("ENGTIP.BDT"), QStringLiteral("DEVIZA.BDT")});
    CreateRecordFile(installation_->ProgramDir(), QStringLiteral("USERSPER.DAT"));
    CreateRecordFile(installation_->ProgramDir(), QStringLiteral("USERSSTR.DAT"));
    WriteListFiles(*installation_);
    FillArticles(*installation_);
    IndexArticles();
}

void IndexArticles()
{
    // The index works on tables that belong to this manager. Being declared later, it is destroyed
    // first, while they still exist.
    TTopMan files;
    TCikkIndex index(nullptr);
    index.SetBCTorzs(files.Ctorzs());
    index.BSzalit = files.Szalit();
    index.BVevokx = files.Vevokx();
    index.SetBKieg(files.Ctkieg());
    ASSERT_TRUE(BeginTransaction());
    index.IndexAll();
    ASSERT_TRUE(EndTransaction());
}

void ArticleListTest::TearDownTestSuite()
{
    delete installation_;
    installation_ = nullptr;
}

void ArticleListTest::SetUp()
{
    // The message box answerer is created first and released last, so it is in place whenever a
    // form is opened or destroyed.
    boxes_ = std::make_unique<TMessageBoxAnswerer>();
    Sysr().statusz = false;
    topMan_ = std::make_unique<TTopMan>();
    owner_ = std::make_unique<QWidget>();
    // The filler lets a test tell an untouched caller record from one the list has written.
    std::memset(&callerRecord_, 'X', sizeof callerRecord_);
}

void ArticleListTest::TearDown()
{
    // The next test starts from the first tab and price type.
    for (TCikkLista* form : owner_->findChildren<TCikkLista*>()) {
        // The blockers keep the two resets below from setting off the form's own reactions to a
        // changed tab or price type.
        const QSignalBlocker tabs(form->KeszletTab);
        const QSignalBlocker prices(form->artipus);
        form->KeszletTab->setCurrentIndex(ctNormal);
        form->artipus->setCurrentIndex(atBazis);
    }
    // The forms are children of owner_ and were given *topMan_, so they must go before it. From
    // here on form_ may not be used until the next Open.
    owner_.reset();
    topMan_.reset();
    FreeBorvikaCom();
    boxes_.reset();
}

// The extension is passed on only together with withStock, and the plain list ignores it. A second
// call in one test leaves the earlier form under owner_, which is why TearDown goes through all of
// them.
void ArticleListTest::Open(bool withStock, TCtkiegx* extension)
{
    form_ = withStock ? TCikkLista::CreateWithStock(owner_.get(), *topMan_, topMan_->Ugyfel(), extension)
                      : new TCikkLista(owner_.get(), *topMan_);
    form_->Execute(&callerRecord_);
}

// Relies on column 1 being the article code, as WriteListFiles lays it out. Cells are trimmed, so
// the code is given without padding.
int ArticleListTest::RowOf(const QByteArray& code) const
{
    for (int row = 1; row <= form_->lista->RowCount(); ++row)
        if (form_->lista->RowValid(row) && form_->lista->CellText(row, 1).trimmed() == QString::fromLatin1(code))
            return row;
    return 0;
}

// Undoes the display format: "1 234,50" becomes 1234.5. Text that is no number, an empty cell
// included, also gives 0.
double ArticleListTest::Number(int row, int column) const
{
    QString text = form_->lista->CellText(row, column);
    text.remove(u' ').replace(u',', u'.');
    return text.toDouble();
}
