/*
 * Provides what the index tests share: builders for article, partner and voucher records, direct
 * writes into the company files, and the fixture that creates the tables and the indexes. A test
 * first stores its records and field definitions, then calls Articles, Partners or Vouchers, which
 * connects a new index to the files of files_ and builds it whole. Later changes to the files
 * reach that index only when it is told to reindex.
 */
#include "tests/app/search/IndexFixture.h"

#include "base/core/CodePage.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>

#include <cstring>

namespace {

}  // namespace

void Put(char* field, size_t size, const QString& text)
{
    // The text is converted before it is measured, because an accented letter is one byte in
    // CP1250. Longer text is cut at the field's end without notice, and an empty text leaves
    // blanks only.
    const QByteArray bytes = ToCp1250(text);
    std::memset(field, ' ', size);
    std::memcpy(field, bytes.constData(), std::min(size, static_cast<size_t>(bytes.size())));
}

schema::CTORZS_Record MakeArticle(const QString& code, const QString& name)
{
    schema::CTORZS_Record a;
    // The blanks also fill the fields that are not text, so one whose value matters has to be set
    // afterwards, as stat is here.
    std::memset(&a, ' ', sizeof a);
    Put(a.ckod, code);
    Put(a.cnev, name);
    Put(a.ikod, QStringLiteral("I-") + code);
    a.stat = 1;
    return a;
}

schema::UGYFEL_Record MakePartner(const QString& code, const QString& name)
{
    schema::UGYFEL_Record p;
    std::memset(&p, ' ', sizeof p);
    Put(p.kod, code);
    Put(p.nev, name);
    // Both flags need a value of their own, since the fill has left blank characters in them.
    p.ervenyes = 1;
    p.notesz = 0;
    return p;
}

schema::BIZFEJ_Record MakeVoucher(uint8_t type, const QString& number, uint8_t year, uint8_t month, uint8_t day)
{
    schema::BIZFEJ_Record v{};
    v.btip = type;
    Put(v.bszam, number);
    // The year is stored as given, without its century: 8 stands for 2008.
    v.bdatum[0] = year;
    v.bdatum[1] = month;
    v.bdatum[2] = day;
    Put(v.ugyf, QStringLiteral("P00001"));
    // The record starts zeroed, so unused text fields are put as empty text to hold blanks instead
    // of zero bytes.
    Put(v.hszam, QString());
    Put(v.LBszam, QString());
    v.ertek = 1234.5;
    return v;
}

void InsertBytes(const QString& fileName, const QByteArray& record)
{
    TTopFile file(QStringLiteral("adat"), fileName, 0, nullptr);
    QByteArray bytes = record;
    uint8_t key[255] = {};
    file.DataLen = static_cast<uint16_t>(bytes.size());
    // A failed assertion leaves only this helper. The test is marked as failed but runs on.
    ASSERT_TRUE(file.btrv(engine::op::kInsert, bytes.data(), 0, key)) << fileName.toStdString();
}

void Update(const QString& fileName, const QByteArray& record, int keyLength)
{
    TTopFile file(QStringLiteral("adat"), fileName, 0, nullptr);
    QByteArray bytes = record;
    QByteArray stored(bytes.size(), '\0');
    uint8_t key[255] = {};
    // Key 0 is taken from the front of the new record, so the key fields must be unchanged, or the
    // old record is not found.
    std::memcpy(key, bytes.constData(), static_cast<size_t>(keyLength));
    file.DataLen = static_cast<uint16_t>(stored.size());
    // The read makes the old record the current one, which the update then replaces. It goes into
    // a buffer of its own so that the new contents are not overwritten.
    ASSERT_TRUE(file.btrv(engine::op::kGetEqual, stored.data(), 0, key));
    file.DataLen = static_cast<uint16_t>(bytes.size());
    ASSERT_TRUE(file.btrv(engine::op::kUpdate, bytes.data(), 0, key)) << file.Status;
}

void IndexTest::SetUp()
{
    TestApplication();
    installation_ = std::make_unique<TTestInstallation>();
    InstallDictionary(*installation_);
    // The business year becomes part of most file names: the tests write to CTORZS07.BDT, but to
    // FIELDEF.BDT, PROFEJ.BDT and PROTET.BDT without it.
    CreateCompanyTables(*installation_, QStringLiteral("07"),
                        {QStringLiteral("CTORZS.BDT"), QStringLiteral("CTKIEG.BDT"), QStringLiteral("SZALIT.BDT"),
                         QStringLiteral("VEVOKX.BDT"), QStringLiteral("CINDEX.BDT"), QStringLiteral("UGYFEL.BDT"),
                         QStringLiteral("UTKIEG.BDT"), QStringLiteral("TELEPH.BDT"), QStringLiteral("UGYFEX.BDT"),
                         QStringLiteral("UINDEX.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BFKIEG.BDT"),
                         QStringLiteral("BINDEX.BDT"), QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"),
                         QStringLiteral("FIELDEF.BDT")});
    boxes_ = std::make_unique<TMessageBoxAnswerer>();
    files_ = std::make_unique<TTopMan>();
}

void IndexTest::TearDown()
{
    // The indexes go first because they work on tables handed out by files_, and the installation
    // goes last because the files lie in it.
    articles_.reset();
    partners_.reset();
    vouchers_.reset();
    files_.reset();
    boxes_.reset();
    installation_.reset();
}

void IndexTest::DefineField(const char* table, int index, const char* code, char type, int max)
{
    TFieldDef def{};
    std::memcpy(def.Filename, UserTableField(QString::fromLatin1(table)).constData(), sizeof def.Filename);
    def.Index = static_cast<uint8_t>(index);
    def.Max = static_cast<uint16_t>(max);
    std::memset(def.Azon, ' ', sizeof def.Azon);
    std::memcpy(def.Azon, code, std::min(std::strlen(code), sizeof def.Azon));
    def.Tip = type;
    std::memset(def.Sheet, ' ', sizeof def.Sheet);
    std::memset(def.Mask, ' ', sizeof def.Mask);
    Insert(QStringLiteral("FIELDEF.BDT"), def);
}

void IndexTest::SetExtensionValue(const QString& fileName, const QByteArray& key, int field, const QByteArray& stored)
{
    TTopFile file(QStringLiteral("adat"), fileName, 0, nullptr);
    TCtkiegx values(&file, nullptr);
    values.ReadRecord(key.constData());
    // The key is written into the buffer so that a record that did not exist yet gets one. Reading
    // first keeps the values already stored, so several fields of one record can be set in
    // separate calls.
    std::memcpy(values.Buffer(), key.constData(), static_cast<size_t>(values.KeyLength()));
    values.SetFieldValue(stored, field);
    ASSERT_TRUE(values.Post());
}

TCikkIndex& IndexTest::Articles()
{
    // Each call replaces the previous index, so a reference returned earlier is no longer valid.
    // The tables must be connected before IndexAll reads them.
    articles_ = std::make_unique<TCikkIndex>(nullptr);
    articles_->SetBCTorzs(files_->Ctorzs());
    articles_->BSzalit = files_->Szalit();
    articles_->BVevokx = files_->Vevokx();
    articles_->SetBKieg(files_->Ctkieg());
    articles_->IndexAll();
    return *articles_;
}

TPartnerIndex& IndexTest::Partners()
{
    partners_ = std::make_unique<TPartnerIndex>(nullptr);
    partners_->SetBUgyfel(files_->Ugyfel());
    partners_->OpenUtkieg();
    partners_->OpenTeleph();
    partners_->IndexAll();
    return *partners_;
}

TBizonylatIndex& IndexTest::Vouchers()
{
    vouchers_ = std::make_unique<TBizonylatIndex>(nullptr);
    vouchers_->SetbBizFej(files_->Bizfej());
    vouchers_->OpenBfkieg();
    vouchers_->IndexAll();
    return *vouchers_;
}

QStringList IndexTest::Codes(const TCustomIndex& index, int width)
{
    QStringList codes;
    for (const TIndexResult& result : index.Results())
        codes << FromCp1250(result.Row.left(width)).trimmed();
    return codes;
}
