// A failed mail request as the mail windows tell it: the code of the
// failure and, for the causes a user can mend, the likely reason.
#pragma once

#include <QString>

struct TMailReply;

struct TMailFailureText {
    int Code = 0;
    QString Reason;  // empty for a cause without one
};

// Unknown host 11001, refused 10061, lost 10053; a refused login or sender
// (535, 550, 553) the server's code with the user-name reason; another
// failure the server's code, or -1 without one.
TMailFailureText MailFailureText(const TMailReply& reply);
