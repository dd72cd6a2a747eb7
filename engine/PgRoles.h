// The roles of an installation on the server. The owner (the
// installation's administrator) owns the database, every folder's schema
// and table: only it creates, alters or drops anything, and only it writes
// the users, rights and menu tables and the file definitions. The
// workstation role, the one every workstation connects as, reaches only what
// the login window needs. After the program's own login a workstation
// connects as the user's login role (engine/PgPasswords.h), which the owner
// grants the records of exactly the folders the user's rights allow; the
// supervisor's login role acts as the owner. Login roles are made and given
// their passwords by a role of the setup's own that nobody logs in as,
// through its functions alone.
#pragma once

#include <string>
#include <vector>

namespace engine::pg {

struct InstallationRoles {
    std::string database;
    std::string owner;
    std::string workstation;
};

// Whether a name can be a role or database name of the setup: lower-case
// letters, digits and '_', not starting with a digit, at most 63 bytes.
bool PlainName(const std::string& name);
// The longest owner or workstation role name: the names of the roles made
// from them (kLoginsRoleSuffix, kUserLoginInfix and a user's id) stay
// within the server's 63 bytes.
constexpr size_t kLongestRoleName = 48;
constexpr const char* kLoginsRoleSuffix = "_logins";
constexpr const char* kUserLoginInfix = "_u";

// Makes the owner and workstation roles (logging in, no password: the
// administrator gives each one with ALTER ROLE ... PASSWORD, or lets the
// server authenticate them otherwise), the role that makes the users' login
// roles (never logging in), and the installation's database owned by the
// owner, which the workstation role and its members may connect to and no
// other role. Runs over
// `adminConninfo`, a role that may create roles and databases. `said` gets
// a line for each thing made; false with `error` when something could not
// be made, after what was made is taken back (`said` then empty).
bool SetUpInstallationRoles(const std::string& adminConninfo, const InstallationRoles& roles,
                            std::vector<std::string>& said, std::string& error);

// Whether the table of a record file is one only the owner writes.
bool OwnerOnlyTable(const std::string& name);
// What the workstation role, before anyone logged in, may do with a table
// of that name: nothing, read it, or read and write it.
enum class LoginWindowUse { None, Read, Write };
LoginWindowUse LoginWindowTable(const std::string& name);

// The schema holding what the setup made for the owner's own use.
constexpr const char* kSetupSchema = "#installation";

} // namespace engine::pg
