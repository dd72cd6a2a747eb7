#include "app/labels/LabelReads.h"

#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QByteArray>
#include <QLocale>

#include <charconv>

namespace labels {

namespace {

constexpr int kItemKeyLength = 13;

template <typename Number>
QString GeneralText(Number quantity)
{
    char text[400];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, quantity, std::chars_format::fixed);
    return QString::fromLatin1(text, end.ptr - text).replace(u'.', QLocale().decimalPoint());
}

} // namespace

bool ReadItemSerial(TTopMan& tables, const void* itemKey, schema::BIZMIN_Record& serial)
{
    if (!Sysr().bizmin)
        return false;
    uint8_t key[kItemKeyLength + 1] = {};
    std::memcpy(key, itemKey, kItemKeyLength);
    return ReadEqual(tables.Bizmin(), key, int(sizeof key), serial);
}

bool ReadBaseUnit(TTopMan& tables, const char (&code)[2], schema::MENNYI_Record& unit)
{
    const QByteArray key = QByteArray(code, 2) + QByteArray(10, ' ');
    return ReadEqual(tables.Mennyi(), key.constData(), int(key.size()), unit);
}

QString QuantityText(float quantity) { return GeneralText(quantity); }
QString QuantityText(double quantity) { return GeneralText(quantity); }

} // namespace labels
