#include "app/exchange/ftp/FtpLogin.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/params/ParamSecret.h"
#include "platform/RegistryStore.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {

const QString SecretName = QStringLiteral("LoginSecret");

// The profile's reversible scramble: each byte under a mask of its position.
QByteArray Scrambled(QByteArray bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(quint8(bytes[i]) ^ quint8(0xA5 + 13 * i));
    return bytes;
}

[[noreturn]] void BadProfile(const QString& fileName)
{
    throw EBorvikaException(QStringLiteral("Hibás profil: ") + fileName);
}

} // namespace

QByteArray TFtpLogin::Record(bool withPassword) const
{
    QByteArray record(RecordSize, '\0');
    for (int field = 0; field < FieldCount; ++field) {
        if (field == Password && !withPassword)
            continue;
        const QByteArray text = ToCp1250(Fields[size_t(field)]).left(FieldLength);
        const int at = field * (FieldLength + 1);
        record[at] = char(text.size());
        std::memcpy(record.data() + at + 1, text.constData(), size_t(text.size()));
    }
    return record;
}

bool TFtpLogin::SetRecord(const QByteArray& record)
{
    if (record.size() != RecordSize)
        return false;
    std::array<QString, FieldCount> fields;
    for (int field = 0; field < FieldCount; ++field) {
        const int at = field * (FieldLength + 1);
        const int length = quint8(record[at]);
        if (length > FieldLength)
            return false;
        fields[size_t(field)] = FromCp1250(QByteArrayView(record.constData() + at + 1, length));
    }
    Fields = fields;
    return true;
}

QString FtpLoginKey()
{
    return QStringLiteral("SOFTWARE\\Borvika\\FTP\\1.9\\");
}

TFtpLogin LoadFtpLogin()
{
    TFtpLogin login;
    const RegistryStore store = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
    const auto record = store.ReadValue(FtpLoginKey(), QStringLiteral("LoginParam"));
    if (!record || !login.SetRecord(record->Data))
        return {};
    if (!login.Fields[TFtpLogin::Password].isEmpty()) {
        // Written plain before: kept from now on sealed only.
        StoreFtpLogin(login);
        return login;
    }
    const QString sealed = store.ReadString(FtpLoginKey(), SecretName).value_or(QString());
    if (IsSealedSecret(sealed)) {
        try {
            login.Fields[TFtpLogin::Password] = DecodeSecret(sealed);
        } catch (const EBorvikaException&) {
            // Sealed under another machine's key: the password is asked again.
        }
    }
    return login;
}

bool StoreFtpLogin(const TFtpLogin& login)
{
    RegistryStore store = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
    const QString& password = login.Fields[TFtpLogin::Password];
    return store.WriteString(FtpLoginKey(), SecretName, password.isEmpty() ? QString() : EncodeSecret(password)) &&
           store.WriteBinary(FtpLoginKey(), QStringLiteral("LoginParam"), login.Record(false));
}

TFtpLogin ReadFtpProfile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
    const QByteArray bytes = file.readAll();
    file.close();
    TFtpLogin login;
    if (bytes.size() < TFtpLogin::RecordSize || !login.SetRecord(Scrambled(bytes.left(TFtpLogin::RecordSize))))
        BadProfile(fileName);
    const QString sealed = QString::fromLatin1(bytes.mid(TFtpLogin::RecordSize));
    if (sealed.isEmpty()) {
        // A profile with its password plain is written again sealed.
        if (!login.Fields[TFtpLogin::Password].isEmpty())
            WriteFtpProfile(fileName, login);
        return login;
    }
    if (!IsSealedSecret(sealed) || !login.Fields[TFtpLogin::Password].isEmpty())
        BadProfile(fileName);
    try {
        login.Fields[TFtpLogin::Password] = DecodeSecret(sealed);
    } catch (const EBorvikaException&) {
        BadProfile(fileName);  // altered, or sealed under another key
    }
    return login;
}

void WriteFtpProfile(const QString& fileName, const TFtpLogin& login)
{
    const QString& password = login.Fields[TFtpLogin::Password];
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(Scrambled(login.Record(false)) + (password.isEmpty() ? QByteArray() : EncodeSecret(password).toLatin1())) < 0 ||
        !file.commit())
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
}
