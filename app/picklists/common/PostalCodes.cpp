/*
 * Looks up a postal code by its padded key and collects the town of each following record while
 * the code stays the same.
 */
#include "app/picklists/common/PostalCodes.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/IRSZAM.h"

#include <array>
#include <cstring>

QStringList TownsOfPostalCode(TTopFile& postalCodes, const QString& code)
{
    constexpr int kCodeLength = sizeof schema::IRSZAM_Record::irsz;
    const QByteArray typed = PrfStd().ToDbText(code.trimmed());
    if (typed.isEmpty() || typed.size() > kCodeLength)
        return {};
    // The key field has a fixed width, so a shorter code is filled with blanks; an empty or longer
    // one was turned away above.
    std::array<uint8_t, engine::kMaxKeyLength> key{};
    std::memcpy(key.data(), typed.leftJustified(kCodeLength, ' ').constData(), kCodeLength);
    QStringList towns;
    schema::IRSZAM_Record found{};
    // The end of the file or a missing code is no error to show.
    const bool errorBox = postalCodes.ErrorMsg;
    postalCodes.ErrorMsg = false;
    for (uint16_t op = engine::op::kGetEqual;; op = engine::op::kGetNext) {
        // Set before each read, as a Btrieve call takes the buffer size and returns the record
        // length in the same parameter.
        postalCodes.DataLen = sizeof found;
        if (!postalCodes.btrv(op, &found, 0, key.data()) || postalCodes.Status != 0
            || std::memcmp(found.irsz, typed.leftJustified(kCodeLength, ' ').constData(), kCodeLength) != 0)
            break;
        towns << PrfStd().FromDbText(QByteArrayView(found.varos, sizeof found.varos)).trimmed();
    }
    // The caller's setting is put back on the single way out of the loop.
    postalCodes.ErrorMsg = errorBox;
    return towns;
}
