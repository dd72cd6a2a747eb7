/*
 * Turns a list entry into six-character warehouse codes. ReadWarehouseSet takes the code behind
 * the prefix or reads a file line by line, and hands each piece to Take, which normalises it and
 * files it under Codes or LeftOut.
 */
#include "app/stock/WarehouseSet.h"

#include "app/records/users/UserVisibility.h"
#include "schema/records/UGYFEL.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace stock {

namespace {

const QByteArray kSingle = "STOCK";

void Take(const QByteArray& line, const TRaktarJog& closed, TWarehouseSet& set)
{
    const QByteArray code = WarehouseLineCode(line);
    if (code.isEmpty())
        return;
    if (code.trimmed().isEmpty())
        set.BlankListed = true;
    // Codes holds accepted codes alone, so a refused one passes here again when repeated and needs
    // its own duplicate check below.
    if (std::find(set.Codes.begin(), set.Codes.end(), code) != set.Codes.end())
        return;
    schema::UGYFEL_Record partner{};
    std::memcpy(partner.kod, code.constData(), 6);
    if (!code.trimmed().isEmpty() && !IsWarehouseAllowed(closed, partner)) {
        if (!set.LeftOut.contains(QString::fromLatin1(code.trimmed())))
            set.LeftOut << QString::fromLatin1(code.trimmed());
        return;
    }
    set.Codes.push_back(code);
}

} // namespace

QByteArray WarehouseLineCode(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.compare("SPACE", Qt::CaseInsensitive) == 0)
        return QByteArray(6, ' ');
    // "AB" gets four blanks and "ABCDEFGH" becomes "ABCDEF", so codes compare equal at a fixed
    // width.
    return trimmed.left(6).leftJustified(6, ' ');
}

bool ReadWarehouseSet(const QString& entry, const QString& dataFolder, const TRaktarJog& closed,
                      TWarehouseSet& set)
{
    set = TWarehouseSet{};
    const QByteArray name = entry.toLatin1();
    if (name.startsWith(kSingle)) {
        Take(name.mid(kSingle.size(), 6), closed, set);
        return true;
    }
    QFile file(QDir(dataFolder).filePath(entry));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.readLine();  // the title
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // A failed read gives an empty line without necessarily reaching the end, so the loop
        // could go on forever without this check.
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            break;
        Take(line, closed, set);
    }
    return true;
}

} // namespace stock
