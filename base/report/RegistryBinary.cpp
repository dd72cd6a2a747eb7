#include "base/report/RegistryBinary.h"

#include "base/core/TPrfStd.h"

std::optional<QByteArray> ReadUserBinary(const QString& keyPath, const QString& name, int maxSize)
{
    QByteArray buffer(maxSize, '\0');
    const auto fits = [&](int size) {
        return PrfStd().RegReadBinary(TRegRoot::CurrentUser, keyPath, name, buffer.data(), quint16(size));
    };
    if (maxSize < 0 || maxSize > 65535 || !fits(maxSize))
        return std::nullopt;
    // The smallest buffer that still takes the value is its size.
    int low = 0;
    int high = maxSize;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (fits(mid))
            high = mid;
        else
            low = mid + 1;
    }
    fits(maxSize);
    buffer.truncate(low);
    return buffer;
}

bool WriteUserBinary(const QString& keyPath, const QString& name, const QByteArray& bytes)
{
    if (bytes.size() > 65535)
        return false;
    return PrfStd().RegWriteBinary(TRegRoot::CurrentUser, keyPath, name, bytes.constData(), quint16(bytes.size()));
}
