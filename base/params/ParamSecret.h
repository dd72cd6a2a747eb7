// Secrets in parameter files (passwords of mail accounts and the like). A
// secret is sealed with libsodium's secretbox under a key that lives outside
// the data folders: the file named by the UGYVITEL_SECRET_KEY_FILE setting
// of the environment, else "ugyvitel/secret.key" in the user's configuration
// folder. The key file is made (readable by its owner only) by the first
// seal; workstations that share a company copy it. The stored form is
// "$S1$" and 176 upper-case hexadecimal digits, whatever the
// secret's length, so that it fits a parameter value and hides the length.
#pragma once

#include <QString>

// Longest secret, in Windows-1250 characters, that a sealed value holds.
constexpr int SecretMaxLength = 47;

// Starts libsodium once per process; raises EBorvikaException when it cannot.
// Every user of libsodium calls it first.
void InitSodium();

// The file that holds the key.
QString SecretKeyFileName();

// The sealed text of the secret. A longer secret than SecretMaxLength, or a
// key file that cannot be made or read, raises EBorvikaException.
QString EncodeSecret(const QString& secret);

// True when the text has the sealed form (not whether it opens).
bool IsSealedSecret(const QString& text);

// The secret of a sealed text. A text that is not a sealed value, was sealed
// under another key or was altered raises EBorvikaException.
QString DecodeSecret(const QString& sealed);
