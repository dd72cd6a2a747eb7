/*
 * Reads and writes raw bytes under the current user's registry root. A value of another type or
 * over the limit reads as missing, and an oversized write returns false.
 */
#include "base/report/RegistryBinary.h"

#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"

std::optional<QByteArray> ReadUserBinary(const QString& keyPath, const QString& name, int maxSize)
{
    const auto value = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(keyPath, name);
    if (!value || value->Type != RegistryStore::ValueType::Binary || value->Data.size() > maxSize)
        return std::nullopt;
    return value->Data;
}

bool WriteUserBinary(const QString& keyPath, const QString& name, const QByteArray& bytes)
{
    // The size is passed on as a quint16, which would turn 65536 into 0.
    if (bytes.size() > 65535)
        return false;
    return PrfStd().RegWriteBinary(TRegRoot::CurrentUser, keyPath, name, bytes.constData(), quint16(bytes.size()));
}
