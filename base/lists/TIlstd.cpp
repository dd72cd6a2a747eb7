/*
 * Serves the moves of TLstd from an in-memory table: requests and records both pass through Buffer
 * in imem() calls, and the status is turned into the codes GetRec() expects. Keres() asks for a
 * text, and SearchText() writes it into Buffer as a key, finds the record and shows the page from
 * it. Without ImemFile the reads fail and the searches do nothing.
 */
#include "base/lists/TIlstd.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/KeySearch.h"
#include "base/memory/TImemFile.h"

#include <QTableView>

#include <cstring>
#include <vector>

TIlstd::TIlstd(QWidget* parent) : TLstd(parent) {}

int TIlstd::RecordLength() const
{
    return ImemFile != nullptr ? ImemFile->RecLen() : TLstd::RecordLength();
}

int TIlstd::GetMaxRecords()
{
    return ImemFile != nullptr ? ImemFile->RecNum() : 0;
}

uint8_t TIlstd::GetRecDat(int mode, int32_t)
{
    if (ImemFile == nullptr || Buffer == nullptr)
        return 255;
    // A descending list walks the table backwards: fmNext takes imemGetPrevious and fmFirst takes
    // imemGetLast.
    static constexpr int kAscending[] = {imemGetNext, imemGetPrevious, imemGetFirst, imemGetLast};
    static constexpr int kDescending[] = {imemGetPrevious, imemGetNext, imemGetLast, imemGetFirst};
    if (mode < fmNext || mode > fmLast)
        return 255;
    const uint8_t status = ImemFile->imem((Ascending ? kAscending : kDescending)[mode], Buffer);
    if (status == imemOk)
        return 0;
    return status == imemEndOfFile ? 2 : 255;
}

int32_t TIlstd::GetPos()
{
    return ImemFile != nullptr ? ImemFile->Position() : 0;
}

bool TIlstd::GetDirect(int32_t& pos)
{
    if (ImemFile == nullptr || Buffer == nullptr || ImemFile->RecLen() < 4)
        return false;
    // The position goes in through the first four bytes of Buffer, hence the minimum record length
    // of 4, and the record replaces it.
    std::memcpy(Buffer, &pos, sizeof pos);
    return ImemFile->imem(imemGetDirect, Buffer) == imemOk;
}

void TIlstd::Rendben(QObject* sender)
{
    TLstd::Rendben(sender);
    // An OK on an empty row leaves the earlier choice in place.
    if (RowValid(HighlightedRow()))
        ChosenPos = RowPosition(HighlightedRow());
}

bool TIlstd::SearchText(const QString& text)
{
    if (ImemFile == nullptr || Buffer == nullptr || ImemFile->RecNum() == 0)
        return false;
    // The key field starts the record and ends with the table's key; a short
    // string's length byte stands before the key's characters.
    const int fieldBytes = ImemFile->KeyPos - 1 + ImemFile->KeyLength;
    auto* field = static_cast<uint8_t*>(Buffer);
    // Clears what the last record left, so a short text is not followed by old characters.
    std::memset(field, 0, size_t(fieldBytes));
    const QByteArray typed = ToCp1250(text);
    // With KeyPos 2 and KeyLength 30 the field has 31 bytes, of which type 's' leaves 30 for
    // characters.
    const int capacity = KeyType == 's' ? fieldBytes - 1 : fieldBytes;
    TPrfStdFields::ConvertField(typed.constData(), int(typed.size()), 'c', field, capacity, KeyType, 0,
                                TPrfStdFields::NoCodeMode);
    uint8_t status = ImemFile->imem(imemGetLessOrEqual, Buffer);
    // Below every key the first record stands for it.
    if (status != imemOk)
        status = ImemFile->imem(imemGetFirst, Buffer);
    if (status != imemOk)
        return false;
    // The page shows from the record, highlighted; a short table fills the
    // page with the records before it.
    CurrentPos = GetPos();
    ShowFrom(CurrentPos, fmBuffer);
    return true;
}

void TIlstd::Keres(QWidget* form, QChar ch)
{
    if (ImemFile == nullptr || Buffer == nullptr)
        return;
    int result = mrCancel;
    QString text;
    {
        TKeresWin window({QStringLiteral("Keresett adat:")}, false, ch.isNull() ? QString() : QString(ch), form);
        if (form != nullptr)
            window.move(form->geometry().topLeft() + QPoint(20, 20));
        result = ShowModalScripted(&window);
        text = window.Values().value(0);
    }
    if (result == mrOk)
        SearchText(text);
    Grid()->setFocus();
}
