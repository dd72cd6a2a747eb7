#include "app/frames/managerwindow/ManagerSettings.h"

#include "base/helpers/UserRegIni.h"

#include <QtEndian>

namespace {

constexpr int kPageFeed = 16;
constexpr int kBackgroundList = 17;
constexpr int kUnused = 18;
constexpr int kBackgroundSupplierList = 20;
constexpr int kModules = 21;
constexpr int kVoucherTypeState = 34;

} // namespace

QByteArray TManagerSettings::Encode() const
{
    QByteArray bytes(Size, '\0');
    char* data = bytes.data();
    qToLittleEndian(Top, data);
    qToLittleEndian(Left, data + 4);
    qToLittleEndian(LanguageIndex, data + 8);
    qToLittleEndian(CurrencyIndex, data + 12);
    data[kPageFeed] = PageFeed ? 1 : 0;
    data[kBackgroundList] = BackgroundList ? 1 : 0;
    data[kUnused] = 0;
    data[kBackgroundSupplierList] = BackgroundSupplierList ? 1 : 0;
    for (int i = 0; i < ModuleCount; ++i)
        data[kModules + i] = Modules[i] ? 1 : 0;
    data[kVoucherTypeState] = static_cast<char>(VoucherTypeState);
    return bytes;
}

std::optional<TManagerSettings> TManagerSettings::Decode(const QByteArray& bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    const char* data = bytes.constData();
    TManagerSettings settings;
    settings.Top = qFromLittleEndian<qint32>(data);
    settings.Left = qFromLittleEndian<qint32>(data + 4);
    settings.LanguageIndex = qFromLittleEndian<qint32>(data + 8);
    settings.CurrencyIndex = qFromLittleEndian<qint32>(data + 12);
    settings.PageFeed = data[kPageFeed] == 1;
    settings.BackgroundList = data[kBackgroundList] == 1;
    settings.BackgroundSupplierList = data[kBackgroundSupplierList] == 1;
    for (int i = 0; i < ModuleCount; ++i)
        settings.Modules[i] = data[kModules + i] == 1;
    settings.VoucherTypeState = static_cast<quint8>(data[kVoucherTypeState]);
    return settings;
}

TManagerSettings StoredManagerSettings()
{
    const std::optional<QByteArray> stored = UserRegIni().ReadBinary(QStringLiteral("ManagerForm"));
    return stored ? TManagerSettings::Decode(*stored).value_or(TManagerSettings{}) : TManagerSettings{};
}
