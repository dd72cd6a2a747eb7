// The two roles of an installation on the server. The owner (the
// installation's administrator) owns the database, every folder's schema
// and table: only it creates, alters or drops anything, and only it writes
// the users, rights and menu tables and the file definitions. The
// workstation role, the one every workstation connects as, reads and
// writes records and nothing else.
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

// Makes both roles (logging in, no password: the administrator gives each
// one with ALTER ROLE ... PASSWORD, or lets the server authenticate them
// otherwise) and the installation's database owned by the owner, which
// the workstation role may connect to and no other role. Runs over
// `adminConninfo`, a role that may create roles and databases. `said` gets
// a line for each thing made; false with `error` when something could not
// be made, after what was made is taken back (`said` then empty).
bool SetUpInstallationRoles(const std::string& adminConninfo, const InstallationRoles& roles,
                            std::vector<std::string>& said, std::string& error);

// Whether the table of a record file is one only the owner writes.
bool OwnerOnlyTable(const std::string& name);

// The schema holding what the setup made for the owner's own use.
constexpr const char* kSetupSchema = "#installation";

} // namespace engine::pg
