// Passwords of the users file on a server installation with two roles.
// Every workstation reads the users records (it checks logins with them),
// so a record's hash proves nothing about who knows the password. The
// server keeps a verifier per user where only the owner reads it: the
// digest of the key of a second argon2id hash of the password, under a
// salt of its own, bound to the hash the record held when it was made. A
// user changes their own password through the owner's function, which
// takes that key as the proof of the old password and writes only the
// password of the user's record and the new verifier; another function
// takes the same proof for the record's out-of-office date. The salt and cost
// of a verifier are anyone's to read; its digest is not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where a users record keeps its password: the field holding the mark of
// a stored hash, and the hash area (format, cost, salt, hash).
constexpr int kUserIdOffset = 0;
constexpr int kUserKindOffset = 4;
constexpr int kPasswordFieldOffset = 25;
constexpr int kPasswordFieldLength = 20;
constexpr int kPasswordHashOffset = 275;
constexpr int kPasswordHashLength = 57;
// The out-of-office date, the one other field a user changes in their own
// record.
constexpr int kOutOfOfficeOffset = 267;
constexpr int kOutOfOfficeLength = 8;
// The mark in the field: the first bytes, the rest zero.
constexpr std::array<uint8_t, 3> kStoredPasswordMark = {0x01, 0x02, 0x03};

constexpr int kVerifierSaltLength = 16;
constexpr int kVerifierKeyLength = 32;

struct VerifierSalt {
    std::array<uint8_t, kVerifierSaltLength> salt{};
    uint32_t ops = 0;
    uint32_t memoryKiB = 0;
};

// A verifier as the owner writes it: its salt and cost, the digest
// (SHA-256) of its key, and the hash area of the record it belongs to.
struct PasswordVerifier {
    VerifierSalt salt;
    std::array<uint8_t, 32> digest{};
    std::array<uint8_t, kPasswordHashLength> recordHash{};
};

enum class OwnRecordChange { Changed, WrongPassword, NoVerifier };

// Whether the users file at `usersFile` lies on a server installation that
// keeps verifiers (set up with its two roles); false on the embedded store
// and on a server installation of one role.
int16_t KeepsPasswordVerifiers(const std::string& usersFile, bool& keeps);

// The salt and cost of user `id`'s verifier; 4 when the user has none.
int16_t ReadVerifierSalt(const std::string& usersFile, int32_t id, VerifierSalt& salt);

// Makes or replaces user `id`'s verifier: the owner's paths that give a
// user a password. Under the workstation role 94.
int16_t WriteVerifier(const std::string& usersFile, int32_t id, const PasswordVerifier& verifier);

// The user's own change: `proof` is the key of the current verifier (made
// from the password the user typed); `newHash` the record's new hash area
// and `next` the new verifier bound to it. `outcome` tells whether the
// server took it; a verifier that no longer belongs to the record (its
// password set past the owner's paths) counts as none.
int16_t ChangeOwnPassword(const std::string& usersFile, int32_t id,
                          const std::array<uint8_t, kVerifierKeyLength>& proof, const PasswordVerifier& next,
                          OwnRecordChange& outcome);

// Sets the out-of-office date (`until`, the field's bytes) of user `id`'s
// own record after the server has checked `proof` as above.
int16_t SetOwnOutOfOffice(const std::string& usersFile, int32_t id,
                          const std::array<uint8_t, kVerifierKeyLength>& proof,
                          const std::array<uint8_t, kOutOfOfficeLength>& until, OwnRecordChange& outcome);

// Users' login roles (engine/PgRoles.h). After the program's login a
// workstation connects as the user's own role, whose password is derived
// from the user's password (the caller derives it; the server is given only
// its SCRAM verifier). The owner grants each role the records of the folders
// the user's rights allow.

// Whether the users file lies on a server installation whose users log in
// with roles of their own; false on the embedded store and on a setup made
// before them.
int16_t KeepsUserLogins(const std::string& usersFile, bool& keeps);

// Whether the folder of `file` lies on such a server and this process's
// session there is still the workstation role's: nobody logged in yet, so
// no company's records can be read.
bool AwaitsUserLogin(const std::string& file);

enum class ServerLogin { Unchanged, Switched, NoLogin, Refused };

// After the program's login of user `id`: connects as that user's login
// role with `password` (null when there is none to derive it from: the user
// has no verifier). Unchanged on the embedded store, on an older setup, and
// in a session of the owner's own (the administrator's setting names the
// owner role); NoLogin when the user has no login role or no password for
// it; Refused with the server's words in `error` when it refuses the role.
int16_t LogInAsUser(const std::string& usersFile, int32_t id, const std::string* password, ServerLogin& outcome,
                    std::string& error);

// Gives user `id` a login role with this password, or closes the role
// (null: the user is deleted). The owner's paths that give a password; 94
// under any other role.
int16_t SetUserLogin(const std::string& usersFile, int32_t id, const std::string* password);

// The session's own login role takes this password (its user changed their
// own); `changed` false when the session is no login role's.
int16_t SetOwnLogin(const std::string& usersFile, const std::string& password, bool& changed);

// The users that have a login role, and the installation's folders.
int16_t ListUserLogins(const std::string& usersFile, std::vector<int32_t>& ids);
int16_t ListServerFolders(const std::string& usersFile, std::vector<std::string>& folders);

// User `id`'s login role reaches the records of exactly these folders from
// now on, and of the tables made in them later. The owner's alone (94).
int16_t GrantUserFolders(const std::string& usersFile, int32_t id, const std::vector<std::string>& folders);

} // namespace engine
