/*
 * Swaps the name in each master-data record just read for its translation, when one is found. The
 * base class does the read, then the layout tells which bytes form the code to look up and where
 * the name goes. Operations other than reads pass through unchanged. The classes differ only in
 * the constants given to the macro at the end.
 */
#include "base/tables/TTopNamed.h"

#include "base/core/TPrfStd.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "base/tables/TypedFileOpen.h"

#include <algorithm>
#include <cstring>

TTopNamed::TTopNamed(QObject* owner, const Layout& layout, const char* fileName, bool date)
    : TTopFile(owner), layout_(layout)
{
    FileName = QString::fromLatin1(fileName);
    FilePath = QStringLiteral("adat");
    Date = date;
}

bool TTopNamed::Open(const QString& path, const QString& fileName, const QString& /*ownerName*/,
                     int openMode)
{
    return TTopFile::Open(path, fileName, QString(), openMode);
}

bool TTopNamed::btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    const bool ok = TTopFile::btrv(op, dataBuf, keyNum, keyBuf);
    // An end of file keeps its status, so that stepping loops end.
    if (Status != 0 || !IsReadOperation(op) || !AltNamesFileOpen())
        return ok;
    // Runs before the choice and the lookup, so it also fires for reads that end up keeping their
    // own name.
    if (OnAltEvent)
        OnAltEvent(static_cast<uint8_t>(op & 0xFF));
    const auto choice = DisplayChoice();
    if (!choice)
        return ok;
    // Handled as exactly three bytes with an explicit length, so no terminator is needed.
    char language[3];
    PrfStd().StrToField(choice->Language, language, 3);
    auto* record = static_cast<uint8_t*>(dataBuf);
    const QByteArray name = LookupAltName(layout_.kind, record + layout_.codeOffset,
                                          layout_.codeLength, QByteArray(language, 3));
    // Without a translation the record keeps the name it was read with.
    if (name.isEmpty())
        return ok;
    uint8_t* target = record + layout_.nameOffset;
    // With padding, a 5-byte name in a 20-byte field gets 15 blanks after it, so nothing of the
    // old name remains. The other branch copies the looked-up bytes untrimmed, up to nameLength.
    if (layout_.blankPadName) {
        std::memset(target, ' ', layout_.nameLength);
        const QByteArray text = name.trimmed();
        std::memcpy(target, text.constData(), std::min<qsizetype>(text.size(), layout_.nameLength));
    } else {
        std::memcpy(target, name.constData(), std::min<qsizetype>(name.size(), layout_.nameLength));
    }
    return ok;
}

// The header undefines its own macro of this name, which lets this one take the layout as well.
// The arguments from kind to pad follow the order of the Layout fields, since they initialise it
// by position.
#define UGYV_NAMED_FILE(Class, kind, codeOffset, codeLength, nameOffset, nameLength, pad, file, date) \
    Class::Class(QObject* owner)                                                                 \
        : TTopNamed(owner, Layout{kind, codeOffset, codeLength, nameOffset, nameLength, pad}, file, date) \
    {                                                                                            \
    }                                                                                            \
    Class::Class(const QString& path, const QString& fileName, int openMode, QObject* owner)     \
        : Class(owner)                                                                           \
    {                                                                                            \
        OpenTypedFile(*this, path, fileName, openMode);                                          \
    }

// Here the code is bytes 0 to 7 and the name bytes 8 to 47. The two need not touch: in TTopMennyi
// the code ends at byte 1 and the name starts at 12, and the bytes between are left alone.
UGYV_NAMED_FILE(TTopSzamla, 1, 0, 8, 8, 40, false, "SZAMLA.BDT", true)
UGYV_NAMED_FILE(TTopCtorzs, 2, 0, 8, 9, 40, false, "CTORZS.BDT", true)
UGYV_NAMED_FILE(TTopMozgas, 3, 0, 2, 2, 40, false, "MOZGAS.BDT", true)
// The structure code is 8 bytes and the variant byte after it.
UGYV_NAMED_FILE(TTopStrFej, 4, 0, 9, 9, 20, true, "StrFej.BDT", true)
UGYV_NAMED_FILE(TTopMuszam, 5, 0, 12, 12, 40, false, "Muszam.BDT", true)
UGYV_NAMED_FILE(TTopMennyi, 7, 0, 2, 12, 20, false, "MENNYI.BDT", false)

#undef UGYV_NAMED_FILE
