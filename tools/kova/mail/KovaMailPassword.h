// The mail login's password of the KOVA mail window, kept in the module's
// registry key as "SmP", sealed (EncodeSecret): never in the clear.
#pragma once

#include <QString>

namespace kova::mail {

// The stored password; else the login dialog (the user name offered), which
// stores it sealed when the user asks so. A value stored the old way
// (scrambled) is read once and stored sealed. Cancelling raises
// "Levélküldés megszakítva".
QString MailPassword(const QString& userName);

} // namespace kova::mail
