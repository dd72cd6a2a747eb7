#include "app/processes/rules/BoxBooks.h"

#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/PROTET.h"

#include <cstring>
#include <vector>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kBoxMainProject = 255;
constexpr uint8_t kBoxChildrenKey = 0;
constexpr uint8_t kBoxIdKey = 1;
constexpr uint8_t kBoxItemKindKey = 6;
constexpr int kBoxBooksNameLength = 80;
constexpr int kBoxBooksSeeRight = 3;
// Memo records are the longest of the items.
constexpr uint16_t kBoxBooksItemLength = vouchers::kMemoRecordLength;

void BeginBoxBooksWrite(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
}

bool StoredBox(TTopFile* profej, int32_t id, schema::PROFEJ_Record& box)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    return QuietOp(*profej, op::kGetEqual, &box, sizeof box, kBoxIdKey, key);
}

void SetDate4(uint8_t (&field)[4], int year, int month, int day)
{
    field[0] = uint8_t(year / 100);
    field[1] = uint8_t(year % 100);
    field[2] = uint8_t(month);
    field[3] = uint8_t(day);
}

// The first item filed in the box (key 6 from the box's id); false for none.
bool FirstBoxItem(TTopFile* protet, int32_t box, std::vector<uint8_t>& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    if (!QuietOp(*protet, op::kGetGreaterOrEqual, record.data(), kBoxBooksItemLength, kBoxItemKindKey, key))
        return false;
    return reinterpret_cast<const schema::PROTET_Record*>(record.data())->folyamat == box;
}

bool HasChildBox(TTopFile* profej, int32_t box)
{
    schema::PROFEJ_Record child{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    return QuietOp(*profej, op::kGetGreaterOrEqual, &child, sizeof child, kBoxChildrenKey, key)
        && child.szulo == box;
}

std::vector<schema::PROFEJ_Record> ChildBoxes(TTopFile* profej, int32_t box)
{
    std::vector<schema::PROFEJ_Record> children;
    schema::PROFEJ_Record child{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    for (bool more = QuietOp(*profej, op::kGetGreaterOrEqual, &child, sizeof child, kBoxChildrenKey, key);
         more && child.szulo == box;
         more = QuietOp(*profej, op::kGetNext, &child, sizeof child, kBoxChildrenKey, key))
        children.push_back(child);
    return children;
}

void TakeTemplate(schema::PROFEJ_Record& box, const schema::PROFEJ_Record& source)
{
    std::memcpy(box.jogok, source.jogok, sizeof box.jogok);
    box.ertesit = source.ertesit;
    box.mail = source.mail;
    box.tipus = source.tipus;
    box.verzio = source.verzio;
    box.autoszam = source.autoszam;
    std::memcpy(box.mailuser, source.mailuser, sizeof box.mailuser);
    std::memcpy(box.mailpasw, source.mailpasw, sizeof box.mailpasw);
    std::memcpy(box.celkonyvtar, source.celkonyvtar, sizeof box.celkonyvtar);
    box.lezart = source.lezart;
}

QString BoxBooksName(const schema::PROFEJ_Record& box)
{
    return FromCp1250(QByteArray(reinterpret_cast<const char*>(box.nev + 1), box.nev[0]));
}

void CopyChildren(TTopFile* profej, TTopFile* protet, int32_t original, const schema::PROFEJ_Record& copy,
                  const TBoxMaking& making)
{
    for (const schema::PROFEJ_Record& child : ChildBoxes(profej, original)) {
        TNewBox spec;
        spec.kind = child.allapot;
        spec.name = BoxBooksName(child);
        spec.parent = &copy;
        spec.templateBox = &child;
        spec.numbering = child.autoszam;
        const schema::PROFEJ_Record made = AddBox(profej, protet, spec, making);
        CopyChildren(profej, protet, child.azon, made, making);
    }
}

} // namespace

int32_t YearBookId(int year, int voucherType, int subBook, const TBookSwitches& switches)
{
    int32_t id = int32_t(year) * 1000000 + voucherType;
    if (switches.manual)
        id += 100 * subBook;
    return id;
}

QString YearBooksRefusal(const TBookSwitches& switches, bool manual)
{
    if (switches.automatic && switches.manual)
        return Tr(QStringLiteral("rsIktatParanError=Iktatókönyv paraméterezési hiba, az automatikus és a kézi "
                                 "iktatás is be van kapcsolva!"));
    if (!manual && !switches.automatic)
        return Tr(QStringLiteral("rsNoAutoIktat=Az automatikus iktatás nincs bekapcsolva! (SYSTEM.INI/autoiktat)"));
    if (manual && !switches.manual)
        return Tr(QStringLiteral("rsNoKeziIktat=Az kézi iktatás nincs bekapcsolva! (SYSTEM.INI/iktatv)"));
    return QString();
}

QString YearProjectName(int year) { return QStringLiteral("Iktatás %1").arg(year, 4, 10, QLatin1Char('0')); }

schema::PROFEJ_Record AddBox(TTopFile* profej, TTopFile* protet, const TNewBox& spec, const TBoxMaking& making)
{
    TRecordTransaction transaction(true);
    BeginBoxBooksWrite(transaction);
    const bool mainProject = spec.kind == kBoxMainProject || !spec.parent;
    const bool book = making.registryBooks && spec.kind != kBoxMainProject;
    schema::PROFEJ_Record box{};
    box.azon = book ? YearBookId(making.year, spec.voucherType, spec.subBook, making.switches)
                    : vouchers::NewAzon(profej);
    box.allapot = mainProject ? 0 : spec.kind;
    const QByteArray name = ToCp1250(spec.name).left(kBoxBooksNameLength);
    box.nev[0] = uint8_t(name.size());
    std::memcpy(box.nev + 1, name.constData(), size_t(name.size()));
    // A box the user makes files no voucher until its conditions are set.
    box.lezart = 1;
    if (making.registryBooks)
        for (int32_t& rights : box.jogok)
            rights |= 1 << kBoxBooksSeeRight;
    if (book) {
        schema::PROFEJ_Record stored{};
        if (StoredBox(profej, box.azon, stored))
            throw EBorvikaException(Tr(QStringLiteral("rsIktatExists=Az iktatókönyv már létezik (%d)"))
                                        .replace(QStringLiteral("%d"), QString::number(box.azon)));
        box.autoszam = spec.numbering;
        box.btip = uint8_t(making.switches.manual ? 0 : spec.voucherType);
        SetDate4(box.bdatumtol, making.year, 1, 2);
        SetDate4(box.bdatumig, making.year, 12, 31);
        std::memset(box.ugyf, ' ', sizeof box.ugyf);
        std::memset(box.raktar, ' ', sizeof box.raktar);
        std::memset(box.ckod, ' ', sizeof box.ckod);
        std::memset(box.muszam, ' ', sizeof box.muszam);
        box.lezart = 0;
    }
    if (!mainProject) {
        box.szulo = spec.parent->azon;
        std::memcpy(box.jogok, spec.parent->jogok, sizeof box.jogok);
    }
    if (spec.templateBox)
        TakeTemplate(box, *spec.templateBox);
    uint8_t key[engine::kMaxKeyLength] = {};
    schema::PROFEJ_Record written = box;
    if (!QuietOp(*profej, op::kInsert, &written, sizeof written, kBoxIdKey, key))
        throw ETranException(profej->StatusText());
    if (book) {
        // Items left under the id by a book removed earlier do not belong to
        // the new one.
        std::vector<uint8_t> record(kBoxBooksItemLength);
        while (FirstBoxItem(protet, box.azon, record))
            if (!QuietOp(*protet, op::kDelete, record.data(), kBoxBooksItemLength, kBoxItemKindKey, key))
                throw ETranException(protet->StatusText());
    }
    transaction.Commit();
    return box;
}

schema::PROFEJ_Record CopyStructure(TTopFile* profej, TTopFile* protet, const schema::PROFEJ_Record& top,
                                    const TBoxMaking& making)
{
    TNewBox spec;
    spec.kind = kBoxMainProject;
    spec.name = BoxBooksName(top);
    const schema::PROFEJ_Record copy = AddBox(profej, protet, spec, making);
    CopyChildren(profej, protet, top.azon, copy, making);
    return copy;
}

QString BoxFolderPath(QByteArrayView field, const QString& dataFolder)
{
    // A zero-filled field ends at its first zero.
    QByteArray bytes = field.toByteArray();
    if (const qsizetype end = bytes.indexOf('\0'); end >= 0)
        bytes.truncate(end);
    QString folder = FromCp1250(bytes).trimmed();
    if (folder.isEmpty())
        return QString();
    folder.replace(u'\\', u'/');
    const bool absolute = folder.startsWith(u'/') || (folder.size() > 1 && folder[1] == u':');
    if (!absolute)
        folder.prepend(dataFolder.endsWith(u'/') || dataFolder.isEmpty() ? dataFolder : dataFolder + u'/');
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

TBoxDelete DeleteBox(TTopFile* profej, TTopFile* protet, int32_t id)
{
    TRecordTransaction transaction(true);
    BeginBoxBooksWrite(transaction);
    schema::PROFEJ_Record box{};
    if (!StoredBox(profej, id, box))
        return TBoxDelete::Missing;
    std::vector<uint8_t> item(kBoxBooksItemLength);
    if (FirstBoxItem(protet, id, item) || HasChildBox(profej, id))
        return TBoxDelete::Refused;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    if (!QuietOp(*profej, op::kGetEqual, &box, sizeof box, kBoxIdKey, key)
        || !QuietOp(*profej, op::kDelete, &box, sizeof box, kBoxIdKey, key))
        throw ETranException(profej->StatusText());
    transaction.Commit();
    return TBoxDelete::Deleted;
}

} // namespace processes
