/*
 * Copies the converted owner name over a zeroed buffer; eight or more bytes leave no terminating
 * zero.
 */
#include "base/tables/OwnerName.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"

#include <algorithm>
#include <cstring>

void GetRecordFileOwnerName(char (&buffer)[OwnerNameLength])
{
    const QByteArray name = ToCp1250(RecordOwnerName());
    std::memset(buffer, 0, OwnerNameLength);
    std::memcpy(buffer, name.constData(), std::min<qsizetype>(name.size(), OwnerNameLength));
}
