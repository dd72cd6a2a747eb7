/*
 * Turns voucher headers into index words and found codes back into headers, with the 12-byte
 * voucher key linking the two. For indexing, the base class reads a header into header_, the
 * buffer SetbBizFej hands over, and IndexCurrent draws the words from it. In a search, GetListRow
 * reads into a record of its own and keeps just the key as the row, from which GetListItem reads
 * the header again for display. SetbBizFej must come before any of this, and OpenBfkieg before
 * indexing if user-defined fields are to be taken in.
 */
#include "app/search/TBizonylatIndex.h"

#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <array>
#include <cstring>

namespace {

constexpr int KeyBufferLength = 255;
constexpr int NumberLength = 8;

template <size_t N>
QString Text(const char (&bytes)[N])
{
    return TPrfStd::FromDbText(QByteArrayView(bytes, N)).trimmed();
}

}  // namespace

TBizonylatIndex::TBizonylatIndex(QObject* owner) : TCustomIndex(owner, &TTopMan::Bindex, KeyLength)
{
    profej_ = TableManager().Profej();
    protet_ = TableManager().Protet();
}

void TBizonylatIndex::SetbBizFej(TTopFile* file)
{
    SetMaster(file, &header_, sizeof header_);
}

void TBizonylatIndex::OpenBfkieg()
{
    // The mode has to be set before Bfkieg() is called, and it stays set on this index's table
    // manager.
    TableManager().OpenMode = engine::openmode::kReadOnly;
    SetBKieg(TableManager().Bfkieg());
}

QString TBizonylatIndex::FormatVoucherKey(const uint8_t* key)
{
    return QString::number(key[0]) + u'-' + FromCp1250(TPrfStd::DbToAnsi(QByteArrayView(key + 1, NumberLength))) + u'-'
        + QStringLiteral("%1.%2.%3").arg(key[9]).arg(key[10]).arg(key[11]);
}

QByteArray TBizonylatIndex::ParseVoucherKey(const QString& text)
{
    QByteArray key(KeyLength, ' ');
    if (text.isEmpty())
        return key;
    // The date follows the last "-": a number may hold one itself.
    const qsizetype typeEnd = text.indexOf(u'-');
    const qsizetype dateStart = text.lastIndexOf(u'-');
    // In "3-AB-12-15.3.7" the first dash is at 1 and the last at 7: the type is 3, the number
    // "AB-12" filled up to 8 bytes, and the date bytes are 15, 3 and 7.
    key[0] = static_cast<char>(text.left(typeEnd).toInt());
    const QString number = typeEnd >= 0 && dateStart > typeEnd ? text.mid(typeEnd + 1, dateStart - typeEnd - 1)
                                                              : QString();
    std::memcpy(key.data() + 1, TPrfStd::AnsiToDb(ToCp1250(number)).leftJustified(NumberLength, ' ', true).constData(),
                NumberLength);
    // Without a second dash the list is empty; value() then gives an empty string, which toInt
    // makes 0.
    const QStringList date = dateStart > typeEnd ? text.mid(dateStart + 1).split(u'.') : QStringList();
    for (int i = 0; i < 3; ++i)
        key[9 + i] = static_cast<char>(date.value(i).toInt());
    return key;
}

QByteArray TBizonylatIndex::CodeBytes(const QString& code) const
{
    // The type and the date are raw bytes in the key, so the base class's padding of the text
    // would not produce it.
    return ParseVoucherKey(code);
}

QString TBizonylatIndex::CodeText(const uint8_t* code) const
{
    return FormatVoucherKey(code);
}

bool TBizonylatIndex::ReadHeader(const QByteArray& key, schema::BIZFEJ_Record& header)
{
    TTopFile* headers = bBizFej();
    std::array<uint8_t, KeyBufferLength> keyBuffer{};
    std::memcpy(keyBuffer.data(), key.constData(), KeyLength);
    headers->DataLen = sizeof header;
    // The file's own message is off for this one read; the caller learns of a miss from the
    // result.
    const bool savedErrorMsg = headers->ErrorMsg;
    headers->ErrorMsg = false;
    const bool found = headers->btrv(engine::op::kGetEqual, &header, 0, keyBuffer.data());
    headers->ErrorMsg = savedErrorMsg;
    return found;
}

bool TBizonylatIndex::GetListRow(const QString& code, QByteArray& row, QString& caption)
{
    schema::BIZFEJ_Record header{};
    if (!ReadHeader(ParseVoucherKey(code), header))
        throw EBorvikaException(Tr(QStringLiteral("rsBizfejError=Bizonylat fej olvasás hiba")));
    // The row is the header's first 12 bytes, its key: GetListItem hands it to ReadHeader, and
    // FindAllTerms compares it.
    row = QByteArray(reinterpret_cast<const char*>(&header), KeyLength);
    caption = TPrfStd::FromDbText(QByteArrayView(header.bszam, NumberLength));
    return true;
}

void TBizonylatIndex::IndexKiegFields(const QString& code, const QString& /*text*/)
{
    // The words come from header_, not from a read by code, so the voucher of that code must be
    // standing in the buffer.
    AddWords(code, Text(header_.bszam), false);
    AddExtensionFields(code, QByteArray(reinterpret_cast<const char*>(&header_), KeyLength));
}

void TBizonylatIndex::IndexCurrent()
{
    const QString code = FormatVoucherKey(reinterpret_cast<const uint8_t*>(&header_));
    AddWords(code, Text(header_.bszam), false);
    Date3 date{header_.bdatum[0], header_.bdatum[1], header_.bdatum[2]};
    // Dots are kept so that they do not split the date into its numbers.
    AddWords(code, PrgIni().CenturyText() + TPrfStd::Datum3ToStr(date), true);
    PackedDate referenced;
    std::memcpy(&referenced, header_.hdatum, sizeof referenced);
    // An all-zero date stands for no referenced voucher and is not indexed.
    if (referenced.Century != 0 || referenced.Year != 0 || referenced.Month != 0 || referenced.Day != 0)
        AddWords(code, TPrfStd::DatumToStr(referenced), true);
    IndexKiegFields(code, QString());
    AddWords(code, Text(header_.ugyf), false);
    AddWords(code, Text(header_.hszam), false);
    AddWords(code, Text(header_.LBszam), false);
    QString processText;
    vouchers::GetVoucherProcessText(protet_, header_, profej_, processText);
    AddWords(code, processText, false);
}

void TBizonylatIndex::GetListItem(int index, TXListDataItem& item)
{
    item = {};
    if (index < 0 || index >= Results().size())
        return;
    schema::BIZFEJ_Record header{};
    if (!ReadHeader(Results()[index].Row, header))
        return;
    int32_t position = 0;
    // The position is that of the record just read, so it must be taken before another call moves
    // the file.
    bBizFej()->GetPosition(position);
    Date3 date{header.bdatum[0], header.bdatum[1], header.bdatum[2]};
    item.Caption = QString::number(header.btip);
    item.SubItems = TXListView::JoinSubItems({TPrfStd::FromDbText(QByteArrayView(header.bszam, NumberLength)),
                                              TPrfStd::CenturyText(header.bdatum[0]) + TPrfStd::Datum3ToStr(date),
                                              TPrfStd::FromDbText(QByteArrayView(header.ugyf, sizeof header.ugyf)),
                                              TPrfStd::MoneyToStr(header.ertek, 2)});
    item.Data = QByteArray(reinterpret_cast<const char*>(&position), sizeof position);
}

int32_t TBizonylatIndex::ItemPosition(const TXListDataItem& item)
{
    int32_t position = 0;
    // An item without the 4 data bytes, such as the blank one GetListItem leaves on a miss, gives
    // 0.
    if (item.Data.size() == sizeof position)
        std::memcpy(&position, item.Data.constData(), sizeof position);
    return position;
}
