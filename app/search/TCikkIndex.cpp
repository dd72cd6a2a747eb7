/*
 * Collects the words an article is found by and builds the row a search shows for it. Both jobs
 * use article_ as their buffer: the base class fills it before IndexCurrent runs, and GetListRow
 * overwrites it with the article found. The side files are joined by the 8-byte article code, the
 * technical text through BKieg and the partner names through BSzalit and BVevokx. A search does
 * without BKieg or BSzalit when they are not set, but indexing walks both line files.
 */
#include "app/search/TCikkIndex.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <array>
#include <cstring>

namespace {

constexpr int ArticleCodeWidth = 8;
constexpr int CikkIndexKeyBufferLength = 255;
// The fixed part of CTKIEG; its value area is of no use here.
constexpr int DescriptionRecordLength = sizeof(schema::CTKIEG_Record);

QString CikkIndexText(const char* bytes, int length)
{
    return TPrfStd::FromDbText(QByteArrayView(bytes, length)).trimmed();
}

}  // namespace

TCikkIndex::TCikkIndex(QObject* owner) : TCustomIndex(owner, &TTopMan::Cindex, ArticleCodeWidth) {}

void TCikkIndex::SetBCTorzs(TTopFile* file)
{
    SetMaster(file, &article_, sizeof article_);
}

const TCikkIndexRow& TCikkIndex::Row(const TIndexResult& result)
{
    // The bytes are viewed in place: the result must come from this class's GetListRow, and the
    // reference holds only as long as those bytes do.
    return *reinterpret_cast<const TCikkIndexRow*>(result.Row.constData());
}

bool TCikkIndex::ReadDescription(const char* code, char* text)
{
    if (BKieg() == nullptr)
        return false;
    std::array<uint8_t, DescriptionRecordLength> record{};
    std::array<uint8_t, CikkIndexKeyBufferLength> key{};
    std::memcpy(key.data(), code, ArticleCodeWidth);
    BKieg()->DataLen = DescriptionRecordLength;
    const bool savedErrorMsg = BKieg()->ErrorMsg;
    // An article need not have this record, so a miss raises no message and leaves text as it was.
    BKieg()->ErrorMsg = false;
    const bool found = BKieg()->btrv(engine::op::kGetEqual, record.data(), 0, key.data());
    BKieg()->ErrorMsg = savedErrorMsg;
    if (!found)
        return false;
    std::memcpy(text, record.data() + offsetof(schema::CTKIEG_Record, szoveg), sizeof schema::CTKIEG_Record::szoveg);
    return true;
}

bool TCikkIndex::GetListRow(const QString& code, QByteArray& row, QString& caption)
{
    // The row starts as zeros because ReadDescription writes nothing on a miss, and its answer is
    // not looked at here.
    row = QByteArray(sizeof(TCikkIndexRow), '\0');
    auto* item = reinterpret_cast<TCikkIndexRow*>(row.data());
    const QByteArray codeBytes = CodeBytes(code);
    std::memcpy(item->Code, codeBytes.constData(), ArticleCodeWidth);
    ReadDescription(item->Code, item->Description);

    TTopFile* articles = BCTorzs();
    std::array<uint8_t, CikkIndexKeyBufferLength> key{};
    std::memcpy(key.data(), item->Code, ArticleCodeWidth);
    articles->DataLen = sizeof article_;
    const bool savedErrorMsg = articles->ErrorMsg;
    articles->ErrorMsg = false;
    const bool found = articles->btrv(engine::op::kGetEqual, &article_, 0, key.data());
    articles->ErrorMsg = savedErrorMsg;
    if (!found)
        throw EBorvikaException(Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%s)")).replace(
            QStringLiteral("%s"), code.trimmed()));
    // IndexCurrent does not check stat, so the words of void articles are in the index too; this
    // is where such articles drop out of a search.
    if (article_.stat != 1)
        return false;
    std::memcpy(item->ForeignCode, article_.ikod, sizeof item->ForeignCode);
    caption = CikkIndexText(article_.cnev, sizeof article_.cnev);

    // Blanks go in first, so the two fields are filled even with no supplier file or no main
    // supplier line.
    std::memset(item->SupplierCode, ' ', sizeof item->SupplierCode);
    std::memset(item->SupplierName, ' ', sizeof item->SupplierName);
    if (BSzalit != nullptr) {
        schema::SZALIT_Record supplier{};
        std::array<uint8_t, CikkIndexKeyBufferLength> supplierKey{};
        std::memcpy(supplierKey.data(), item->Code, ArticleCodeWidth);
        supplierKey[ArticleCodeWidth] = 0;  // the main supplier
        BSzalit->DataLen = sizeof supplier;
        const bool savedSupplierMsg = BSzalit->ErrorMsg;
        BSzalit->ErrorMsg = false;
        if (BSzalit->btrv(engine::op::kGetEqual, &supplier, 0, supplierKey.data())) {
            std::memcpy(item->SupplierCode, supplier.szkod, sizeof item->SupplierCode);
            std::memcpy(item->SupplierName, supplier.sznev, sizeof item->SupplierName);
        }
        BSzalit->ErrorMsg = savedSupplierMsg;
    }
    return true;
}

void TCikkIndex::AddLineNames(TTopFile* file, const QString& code, const char* articleCode)
{
    // SZALIT and VEVOKX begin alike: article code, main flag, codes, name.
    static_assert(offsetof(schema::SZALIT_Record, sznev) == offsetof(schema::VEVOKX_Record, sznev));
    // The buffer takes the longer of the file's record and the struct, so that neither the read
    // nor the access to the name runs past its end.
    std::vector<uint8_t> line(static_cast<size_t>(std::max<int>(file->RecordLength(), sizeof(schema::VEVOKX_Record))));
    std::array<uint8_t, CikkIndexKeyBufferLength> key{};
    std::memcpy(key.data(), articleCode, ArticleCodeWidth);  // then the partner code as 6 zero bytes
    file->DataLen = static_cast<uint16_t>(line.size());
    // The walk begins at the article's first line and ends at the first line of another article:
    // with lines for A, A and B, indexing A adds two names.
    for (bool found = file->btrv(engine::op::kGetGreaterOrEqual, line.data(), 4, key.data());
         found && std::memcmp(line.data(), articleCode, ArticleCodeWidth) == 0;
         found = file->btrv(engine::op::kGetNext, line.data(), 4, key.data())) {
        // Lines of both files are read through SZALIT_Record, which works because the name starts
        // at the same offset in each, as asserted above.
        const auto* names = reinterpret_cast<const schema::SZALIT_Record*>(line.data());
        AddWords(code, CikkIndexText(names->sznev, sizeof names->sznev), false);
        file->DataLen = static_cast<uint16_t>(line.size());
    }
}

void TCikkIndex::IndexCurrent()
{
    // The code is not trimmed, since it is the key the words are stored under; AddWords trims it
    // where it is indexed as text.
    const QString code = TPrfStd::FromDbText(QByteArrayView(article_.ckod, ArticleCodeWidth));
    const QByteArray codeBytes(article_.ckod, ArticleCodeWidth);
    IndexKiegFields(code, CikkIndexText(article_.cnev, sizeof article_.cnev));
    char description[sizeof schema::CTKIEG_Record::szoveg];
    // The array is not initialised and holds a text only after a successful read.
    if (ReadDescription(codeBytes.constData(), description))
        AddWords(code, CikkIndexText(description, sizeof description), false);
    AddLineNames(BSzalit, code, codeBytes.constData());
    AddLineNames(BVevokx, code, codeBytes.constData());
}
