// The login data of the FTP transfer window: seven short strings (user,
// server, password, server folder, local folder, dial-up entry, file name)
// of at most 40 characters, each with its length byte, 287 bytes. The machine
// keeps them as "LoginParam" with the password field empty and the password
// sealed in "LoginSecret"; a record whose password was written plain is
// still read, and stored again sealed. A profile (".ftp") is the record
// under a fixed byte mask, its password field empty, then the sealed
// password.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

struct TFtpLogin {
    enum TField { User, Server, Password, ServerDir, LocalDir, DialEntry, FileName, FieldCount };
    std::array<QString, FieldCount> Fields;

    static constexpr int FieldLength = 40;
    static constexpr int RecordSize = FieldCount * (FieldLength + 1);

    // The record; withPassword false leaves the password field empty.
    QByteArray Record(bool withPassword) const;
    // False (nothing changed) for another size or a length byte above 40.
    bool SetRecord(const QByteArray& record);
};

// The key and the values of the machine's store.
QString FtpLoginKey();

// The stored login, an empty one when none is stored. A plain password is
// sealed and stored again at once.
TFtpLogin LoadFtpLogin();
bool StoreFtpLogin(const TFtpLogin& login);

// Raises EBorvikaException: "Hibás profil: <file>" for a file of another
// form, a read or write error with the file's name.
TFtpLogin ReadFtpProfile(const QString& fileName);
void WriteFtpProfile(const QString& fileName, const TFtpLogin& login);
