/*
 * Fetches one note page by its number with an exact key read and cuts the length-prefixed strings
 * in it into trimmed lines, which stay in the object until the next load.
 */
#include "app/search/TNote.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <array>
#include <cstring>

bool TNote::LoadNote(uint16_t noteNumber, QStringList* target)
{
    Lines.clear();
    if (noteNumber > 0 && TableManager != nullptr) {
        TTopFile* pages = TableManager->Ugyfex();
        std::array<uint8_t, PageSize> page{};
        std::array<uint8_t, 255> key{};
        std::memcpy(key.data(), &noteNumber, sizeof noteNumber);
        pages->DataLen = PageSize;
        // A number without a page is a normal answer, so the file's own error message is off for
        // this one read.
        const bool savedErrorMsg = pages->ErrorMsg;
        pages->ErrorMsg = false;
        const bool found = pages->btrv(engine::op::kGetEqual, page.data(), 0, key.data());
        pages->ErrorMsg = savedErrorMsg;
        if (found) {
            const int end = std::min<int>(pages->DataLen, PageSize);
            // A length byte that runs past the page takes what is there.
            for (int at = TextOffset; at < end;) {
                const int length = std::min<int>(page[static_cast<size_t>(at)], end - at - 1);
                Lines << TPrfStd::FromDbText(QByteArrayView(page.data() + at + 1, length)).trimmed();
                // With a length of 5 at offset 8, the text fills 9 to 13 and the next length is at
                // 14.
                at += 1 + length;
            }
        }
    }
    if (target != nullptr)
        *target = Lines;
    return !Lines.isEmpty();
}
