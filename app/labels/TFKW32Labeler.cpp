#include "app/labels/TFKW32Labeler.h"

#include "app/labels/LabelReads.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/TextHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MENNYI.h"

#include <cstring>

using labels::QuantityText;
using labels::ReadEqual;
using labels::Text;

namespace {

constexpr int kVoucherKeyLength = 12;
constexpr int kItemKeyLength = 13;

} // namespace

TFKW32Labeler::TFKW32Labeler(TTopMan* tables)
    : ownTables_(tables ? nullptr : std::make_unique<TTopMan>()), tables_(tables ? *tables : *ownTables_)
{
    labeler_.OnLabelCount = [this](TCustomLabeler*, int& count) { count = LabelCount(); };
    labeler_.OnLabelValue = [this](TCustomLabeler*, TLabelerIEvents events, TLabelerOEvents&, const QString& field,
                                   QString& value) { LabelValue(events, field, value); };
}

TFKW32Labeler::~TFKW32Labeler() = default;

void TFKW32Labeler::LoadHeader(const schema::BIZFEJ_Record& header)
{
    TTopFile* headers = tables_.Bizfej();
    schema::BIZFEJ_Record stored{};
    if (!ReadEqual(headers, &header, kVoucherKeyLength, stored))
        throw EBorvikaException(headers->StatusText());
    header_ = stored;
    counter_ = 0;
}

int TFKW32Labeler::LabelCount() const
{
    return Text(header_.bszam).isEmpty() ? 0 : header_.tetdb;
}

void TFKW32Labeler::LabelValue(TLabelerIEvents events, const QString& field, QString& value)
{
    if (field.isEmpty()) {
        if (events & ieFirstData)
            counter_ = 0;
        if (events & ieNewLabel)
            ReadRow(++counter_);
        return;
    }
    FieldValue(field, value);
}

void TFKW32Labeler::ReadRow(int line)
{
    uint8_t key[kItemKeyLength];
    std::memcpy(key, &header_, kVoucherKeyLength);
    key[kVoucherKeyLength] = uint8_t(line);
    TTopFile* rows = tables_.Biztet();
    rowFound_ = ReadEqual(rows, key, kItemKeyLength, row_);
    if (!rowFound_) {
        if (!rows->StatusReported)
            rows->ReportError();
        return;
    }
    ReadArticle();
    ReadSerial();
    ReadUnit();
    ReadBox();
}

void TFKW32Labeler::ReadArticle()
{
    const QByteArray code(row_.ckod, sizeof row_.ckod);
    if (code == articleCode_)
        return;
    articleCode_ = code;
    articleName_ = tables_.CtorzsName(Text(row_.ckod));
}

void TFKW32Labeler::ReadSerial()
{
    const QByteArray key(reinterpret_cast<const char*>(&row_), kItemKeyLength);
    if (key == itemKey_)
        return;
    itemKey_ = key;
    serial_.clear();
    schema::BIZMIN_Record batch{};
    if (labels::ReadItemSerial(tables_, key.constData(), batch))
        serial_ = Text(batch.charge);
}

void TFKW32Labeler::ReadUnit()
{
    const QByteArray code(row_.me, sizeof row_.me);
    if (code == unitCode_)
        return;
    unitCode_ = code;
    unitName_.clear();
    schema::MENNYI_Record unit{};
    if (labels::ReadBaseUnit(tables_, row_.me, unit))
        unitName_ = Text(unit.nev);
}

void TFKW32Labeler::ReadBox()
{
    if (row_.lokazon == boxCode_)
        return;
    boxCode_ = row_.lokazon;
    boxId_.clear();
    boxName_.clear();
    schema::LOKBOX_Record box{};
    if (boxCode_ != 0 && ReadEqual(tables_.Lokbox(), &boxCode_, int(sizeof boxCode_), box)) {
        boxId_ = Text(box.azon);
        boxName_ = Text(box.nev);
    }
}

QString TFKW32Labeler::VoucherIdText() const
{
    Date3 date;
    std::memcpy(&date, header_.bdatum, sizeof date);
    return FormatVoucherId(header_.btip, header_.bszam, date).trimmed();
}

bool TFKW32Labeler::FieldValue(const QString& field, QString& value)
{
    if (!rowFound_)
        return false;
    if (field == u"BIZAZON")
        value = Text(header_.bszam);
    else if (field == u"BIZAZONHOSSZU")
        value = VoucherIdText();
    else if (field == u"CIKK_KOD")
        value = Text(row_.ckod);
    else if (field == u"CIKK_NEV")
        value = articleName_;
    else if (field == u"CIKK_MENNYISEG")
        value = QuantityText(row_.menny);
    else if (field == u"CIKK_EGYSEG")
        value = Text(row_.me);
    else if (field == u"CIKK_EGYSEGHOSSZU")
        value = unitName_;
    else if (field == u"GYARISZAM")
        value = serial_;
    else if (field == u"LOK_ID")
        value = boxId_;
    else if (field == u"LOK_NEV")
        value = boxName_;
    else
        return false;
    return true;
}
