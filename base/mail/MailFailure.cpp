/*
 * Turns a failed reply into a number and a reason for the user, looking at the fault first and at
 * the server's code second.
 */
#include "base/mail/MailFailure.h"

#include "base/mail/MailConnection.h"

TMailFailureText MailFailureText(const TMailReply& reply)
{
    switch (reply.Fault) {
    case TMailFault::UnknownHost:
        return {11001, QStringLiteral("Hibás a megadott levelezőszerver neve.")};
    case TMailFault::Refused:
        return {10061, QStringLiteral("Hibás a levelezőszerver beállítása (név, port), vagy nem támogatja az SMTP "
                                      "protokollt")};
    case TMailFault::Lost:
        return {10053, QStringLiteral("Megszűnt a hálózati kapcsolata.")};
    default:
        break;
    }
    // Code 0 means no answer came and turns into -1; Fault Other with code 451 gives {451, empty
    // reason}.
    const int code = reply.ServerCode != 0 ? reply.ServerCode : -1;
    if (reply.Fault == TMailFault::LoginRefused || code == 535 || code == 550 || code == 553)
        return {code, QStringLiteral("A megadott felhasználónév-jelszó érvénytelen")};
    return {code, QString()};
}
