// Our own workbook format. An input that starts with the file's signature is
// read as it stands; any other input is taken as the payload and given a
// valid header (length and SHA-1), so that the fuzzer reaches the payload's
// reader past the checksum. Every cell's value is shown and the workbook
// written and read again.
#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"

#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray kSignature("UGYVSHT\x1a", 8);

QByteArray WithHeader(const QByteArray& payload)
{
    const QByteArray packed = qCompress(payload);
    QByteArray image = kSignature;
    for (quint32 word : {quint32(1), quint32(packed.size())})
        for (int shift = 24; shift >= 0; shift -= 8)
            image.append(char((word >> shift) & 0xFF));
    return image + QCryptographicHash::hash(packed, QCryptographicHash::Sha1) + packed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    TF1Book6 book;
    try {
        book.ReadFromBlob(input.startsWith(kSignature) ? input : WithHeader(input));
    } catch (const EBorvikaException&) {
        return 0;
    }
    for (int s = 1; s <= book.NumSheets(); ++s) {
        const TSheetData& sheet = book.SheetData(s);
        for (int r = 0; r < int(sheet.Rows.size()); ++r)
            for (const TSheetCell& cell : sheet.Rows[r].Cells)
                (void)book.DisplayText(s - 1, r + 1, cell.Col);
    }
    TF1Book6 again;
    again.ReadFromBlob(book.WriteToBlob());
    return 0;
}
