/*
 * Supplies the CRM tests with a company to work on and short ways to fill it. SetUp installs the
 * dictionary and creates the tables; the helpers then write types, fields and values through one
 * shared manager and return the new ids, which later records refer to. Container goes past the
 * manager and inserts icon records straight through the engine, with bytes that IconFile can build
 * in memory.
 */
#include "tests/app/crm/CrmFixture.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace crmtest {

namespace {

void PutLe(QByteArray& bytes, int offset, quint32 value, int width)
{
    // The low byte goes first: 40 in four bytes is 40, 0, 0, 0. The array must already reach past
    // offset + width.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray IconFile(const QList<int>& sizes)
{
    QList<QByteArray> images;
    for (const int size : sizes) {
        // A mask row holds one bit a pixel, padded to 4 bytes: 16 pixels give 47 / 32 * 4 = 4
        // bytes, 48 pixels give 79 / 32 * 4 = 8.
        const int maskRow = (size + 31) / 32 * 4;
        QByteArray image(40 + size * size * 4 + maskRow * size, '\0');
        PutLe(image, 0, 40, 4);
        PutLe(image, 4, quint32(size), 4);
        // The height counts the colour rows and the mask rows together, hence twice the size.
        PutLe(image, 8, quint32(2 * size), 4);
        PutLe(image, 12, 1, 2);
        PutLe(image, 14, 32, 2);
        for (int p = 0; p < size * size; ++p)
            PutLe(image, 40 + 4 * p, 0xFF0000FFu, 4);  // opaque blue
        images.append(image);
    }
    QByteArray file(6 + 16 * int(sizes.size()), '\0');
    PutLe(file, 2, 1, 2);
    PutLe(file, 4, quint32(sizes.size()), 2);
    for (int i = 0; i < sizes.size(); ++i) {
        const int entry = 6 + 16 * i;
        file[entry] = char(sizes[i]);
        file[entry + 1] = char(sizes[i]);
        PutLe(file, entry + 4, 1, 2);
        PutLe(file, entry + 6, 32, 2);
        PutLe(file, entry + 8, quint32(images[i].size()), 4);
        // The image begins where the file ends at this moment, so the offset must be written
        // before the append.
        PutLe(file, entry + 12, quint32(file.size()), 4);
        file.append(images[i]);
    }
    return file;
}

} // namespace crmtest

void CrmTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"));
}

int32_t CrmTest::Tipus(const QString& name, int32_t fajta, int32_t ikon, const QString& command)
{
    TCRMTipusStr type;
    type.nev = name;
    type.fajta = fajta;
    type.ikon = ikon;
    type.vegrehajt = command;
    const int32_t id = Manager().AddTipus(type);
    EXPECT_GT(id, 0) << name.toStdString();
    return id;
}

int32_t CrmTest::Mezo(const QString& name, int32_t tipus, int32_t owner, bool duplicable, const QString& header)
{
    TCRMMezoStr field;
    field.nev = name;
    field.tipus = tipus;
    field.owner = owner;
    field.duplikalhato = duplicable ? 1 : 0;
    field.fejlec = header;
    const int32_t id = Manager().AddMezo(field);
    EXPECT_GT(id, 0) << name.toStdString();
    return id;
}

int32_t CrmTest::Adat(const QByteArray& partner, int32_t mezo, int32_t tulaj, const QString& value)
{
    TCRMAdatStr rec;
    rec.ugyf = partner;
    rec.mezo = mezo;
    rec.tulaj = tulaj;
    rec.ertek = value;
    const int32_t id = Manager().AddAdat(rec);
    EXPECT_GT(id, 0) << value.toStdString();
    return id;
}

void CrmTest::Container(uint8_t id, uint8_t kind, const QByteArray& icon)
{
    QByteArray record(151, '\0');
    record[0] = char(id);
    std::memset(record.data() + 1, ' ', 50);
    record[51] = char(kind);
    record += icon;
    TTopFile* file = files_.Kontener();
    uint8_t key[255] = {};
    // The length is 16 bits wide, so header and icon together must stay under 65536 bytes.
    file->DataLen = uint16_t(record.size());
    ASSERT_TRUE(file->btrv(engine::op::kInsert, record.data(), 0, key)) << file->Status;
}

TCRMMenedzser& CrmTest::Manager()
{
    if (!manager_)
        manager_ = std::make_unique<TCRMMenedzser>();
    return *manager_;
}
