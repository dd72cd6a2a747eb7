// The users file (USERSNAM.DAT in the program folder). It opens under its
// own owner name, which the engine requires for every access, and never
// stores a password: a password written into the record's password field is
// kept as an argon2id hash in the record's reserved bytes, and the field
// itself holds a mark that says "the stored hash stands". A record read and
// written back unchanged keeps its password; a new text in the field
// replaces it. Passwords are checked with CheckPassword.
#pragma once

#include "base/records/TTopFile.h"

#include "base/core/TPrfStdDates.h"
#include "engine/PgPasswords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TTopUsersNam : public TTopFile {
public:
    static constexpr int kPasswordOffset = 25;
    static constexpr int kPasswordLength = 20;

    explicit TTopUsersNam(QObject* owner = nullptr);
    TTopUsersNam(const QString& path, const QString& fileName, int openMode, QObject* owner);

    bool Open(const QString& path, const QString& fileName, const QString& ownerName,
              int openMode) override;
    bool btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf) override;

    // True when the record read from the file holds the hash of this password;
    // blanks around the password do not count. A record without the mark
    // (written before passwords were hashed, or edited past this class)
    // refuses every password, the text in its field included; written back
    // unchanged, that text becomes its hash.
    static bool CheckPassword(const void* record, const QString& password);
    // True when the password field holds the mark of a stored hash.
    static bool HoldsStoredPassword(const void* record);

    enum class OwnChange { Changed, WrongPassword, NeedsAdministrator, Failed };
    // The logged-in user changes their own password: `record` as read from
    // this open file, the current password and the new one. On a server
    // installation with two roles the server checks the current password
    // against the user's verifier and writes the record itself; without a
    // verifier that stands (the password not given on the owner's paths
    // since the installation moved there) only the owner role's session
    // writes it, and the workstation role's needs the administrator.
    // Failed leaves the engine's status in Status, told by the caller.
    OwnChange ChangeOwnPassword(void* record, const QString& current, const QString& password);
    // The logged-in user sets the out-of-office date of their own `record`
    // (read from this open file, its date field already set). On a server
    // installation with two roles the server writes it after checking the
    // session's proof (StartSession); without one that stands it is
    // written as any record, which only the owner role may. Changed, or
    // Failed with the engine's status in Status, told by the caller.
    OwnChange SetOwnOutOfOffice(const void* record);

    // The login of user `id` with `password`, checked already: on a server
    // installation with two roles the proof of the password for the
    // user's verifier is made once and kept in this process's memory for
    // the session (never written); otherwise any proof kept is dropped.
    // Where the users have login roles on the server, the session then
    // connects as the user's own role. `record` is the user's, as read from
    // the users file in `folder`. Empty, or why the server did not take the
    // login (the login fails).
    static QString StartSession(const QString& folder, const void* record, const QString& password);
    static void ForgetSessionProof();

private:
    std::string EnginePath() const;
    // Whether the file keeps a verifier of each password on the server.
    bool KeepsVerifiers() const;
    // The record with the new password as typed, written as any record.
    OwnChange WriteOwnPassword(std::vector<uint8_t> typed);
    OwnChange ChangeOnServer(int32_t id, const QString& current, const std::vector<uint8_t>& typed);
    // Writes the verifier of the password `record` has just been given.
    bool WriteVerifier(const uint8_t* stored, const QByteArray& password);
    // The first verifier and login role of a user who has none, in a
    // session of the owner's; false elsewhere.
    static bool GiveFirstVerifier(const std::string& path, const uint8_t* record, const QString& password,
                                  std::array<uint8_t, engine::kVerifierKeyLength>& key);
    // The user's login role takes the password of the new verifier key.
    int16_t GiveOwnLogin(int32_t id, const std::array<uint8_t, engine::kVerifierKeyLength>& key);
};

// What a user without a verifier on a server installation of two roles is
// told when changing their own password.
QString OwnPasswordNeedsAdministratorText();

// The argon2id cost of new password hashes (the default is libsodium's
// interactive level), kept within the bounds a check accepts; each hash
// keeps the cost it was made with, and a record asking for more than the
// bounds refuses every password without hashing.
void SetPasswordHashCost(uint32_t ops, uint32_t memoryKiB);

// Owner names of the users file: settings of the installation, the same for
// every program that shares it. A file still under the previous name is
// moved to the current one when it opens.
QString& UsersFileOwnerName();
QString& PreviousUsersFileOwnerName();

// The out-of-office value of a record (a count of 100-ns units since 1601,
// UTC) as a local date-time; 0 for 0 and for values no date can hold.
TDateTime OutOfOfficeDate(int64_t fileTime);
// The reverse; 0 for the date 0.
int64_t OutOfOfficeFileTime(TDateTime date);
