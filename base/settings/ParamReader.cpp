/*
 * Turns typed reads into ParamValue calls on the shared ParamTable, where the field's C++ type
 * picks the type letter and the size. A TLoadedTable must be alive during the reads, since its
 * constructor fills that table and its destructor frees it.
 */
#include "base/settings/ParamReader.h"

#include "base/core/CodePage.h"
#include "base/params/ParamTable.h"

#include <vector>

namespace param {

void Read(const QString& key, bool& field)
{
    std::uint8_t flag = field ? 1 : 0;
    if (ParamValue(key, &flag, 'a', 1))
        field = flag != 0;
}

void Read(const QString& key, std::uint8_t& field)
{
    ParamValue(key, &field, 'b', 1);
}

void Read(const QString& key, std::uint16_t& field)
{
    ParamValue(key, &field, 'w', 2);
}

void Read(const QString& key, std::int32_t& field)
{
    ParamValue(key, &field, 'l', 4);
}

void Read(const QString& key, float& field)
{
    ParamValue(key, &field, 'n', 4);
}

void Read(const QString& key, double& field)
{
    ParamValue(key, &field, 'd', 8);
}

void ReadFixed(const QString& key, QByteArray& field, int width)
{
    std::vector<char> bytes(std::size_t(width), ' ');
    if (ParamValue(key, bytes.data(), 'c', width))
        field = DosToCp1250(QByteArrayView(bytes.data(), width));
}

void ReadText(const QString& key, QString& field, int width)
{
    // Byte 0 holds the length and the characters follow it, hence the extra byte: a length of 3
    // takes bytes 1 to 3.
    std::vector<char> shortString(std::size_t(width) + 1, 0);
    if (ParamValue(key, shortString.data(), 's', width)) {
        const int length = std::uint8_t(shortString[0]);
        field = FromCp1250(DosToCp1250(QByteArrayView(shortString.data() + 1, length)));
    }
}

QString TextOf(const QString& key, int width)
{
    QString text;
    ReadText(key, text, width);
    return text;
}

TLoadedTable::TLoadedTable(const QString& folder, const QString& name)
{
    ParamTable = CreateParamTable(ParamTableSystemRecords);
    try {
        LoadParamTable(folder, name);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the table is freed here.
        ParamTable.reset();
        throw;
    }
}

TLoadedTable::~TLoadedTable()
{
    ParamTable.reset();
}

QByteArray Blanks(int width)
{
    return QByteArray(width, ' ');
}

} // namespace param
