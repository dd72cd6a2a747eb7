#include "base/helpers/UserRegIni.h"

#include "base/core/TPrfStd.h"

#include "base/core/TPrfStdDialogs.h"
#include "platform/RegistryStore.h"

#include <QBuffer>

TUserRegIni::TUserRegIni()
{
    PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).CreateKey(UserRegKey);
}

QString TUserRegIni::ReadString(const QString& name, const QString& def) const
{
    std::lock_guard lock(mutex_);
    return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadString(UserRegKey, name).value_or(def);
}

bool TUserRegIni::WriteString(const QString& name, const QString& value)
{
    std::lock_guard lock(mutex_);
    return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).WriteString(UserRegKey, name, value);
}

std::optional<QByteArray> TUserRegIni::ReadBinary(const QString& name) const
{
    std::lock_guard lock(mutex_);
    const auto value = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(UserRegKey, name);
    if (!value || value->Type != RegistryStore::ValueType::Binary)
        return std::nullopt;
    return value->Data;
}

bool TUserRegIni::WriteBinary(const QString& name, const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).WriteBinary(UserRegKey, name, bytes);
}

TUserRegIni& UserRegIni()
{
    // Created once, under the guard of a function-local static.
    static TUserRegIni registry;
    return registry;
}

QString ReadUserRegString(const QString& name, const QString& def)
{
    return UserRegIni().ReadString(name, def);
}

void WriteUserRegString(const QString& name, const QString& value)
{
    UserRegIni().WriteString(name, value);
}

bool ReadUserRegStream(const QString& name, QBuffer& stream)
{
    const auto bytes = UserRegIni().ReadBinary(name);
    if (!bytes || bytes->isEmpty())
        return false;
    if (stream.isOpen())
        stream.close();
    stream.setData(*bytes);
    stream.open(QIODevice::ReadWrite);
    return true;
}

void WriteUserRegStream(const QString& name, QBuffer& stream)
{
    UserRegIni().WriteBinary(name, stream.data());
}
