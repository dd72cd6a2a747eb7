// Passwords an older users file still holds as text: such a record logs
// nobody in until it is converted, once, by the supervisor. The users editor
// opened by the supervisor and "ugyvitel --convert-passwords" both convert
// through HashClearPasswords.
#pragma once

#include <QString>
#include <QStringList>

class TTopUsersNam;

struct TClearPasswords {
    QStringList Converted;        // logon names whose text is now a hash
    QStringList WithoutPassword;  // logon names whose text was empty: still refused
};

// Writes back every user record of the open file whose password field holds
// a text instead of the mark of a hash, so that the text becomes its hash;
// an empty text is left as it is (it would become a login without a
// password). One transaction: a read or write the file refuses raises
// Exception with the file and the engine's status, and nothing is converted.
TClearPasswords HashClearPasswords(TTopUsersNam& users);

// Raises the same Exception when this user may not write the file, found by
// a write given up at once: nothing changes either way. An empty file
// passes.
void CheckUsersFileWritable(TTopUsersNam& users);

// The texts that name the users of each list, the names following them.
QString ClearPasswordsHashedText();
QString UsersWithoutPasswordText();
