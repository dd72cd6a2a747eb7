// "Bejelentkezés": the mailbox login the mail readers and senders ask for.
#pragma once

#include <QString>

// Empties userName and password, then asks them with defaultUser offered
// (the focus on the password then). True on "&Rendben" with the answers
// filled in; the remember box is enabled only with allowRemember.
bool AskMailLogin(QString& userName, QString& password, bool& rememberPassword, bool allowRemember,
                  const QString& defaultUser);
