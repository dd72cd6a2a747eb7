/*
 * Takes the mail password from the registry value when one is there and readable, else from the
 * login dialog. Both paths that write the value put the password through EncodeSecret first.
 */
#include "tools/kova/mail/KovaMailPassword.h"

#include "base/core/Exceptions.h"
#include "base/mail/TfrmLogin.h"
#include "base/params/ParamSecret.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/KovaTextRoutines.h"

namespace kova::mail {

namespace {

const QString StoredPasswordName = QStringLiteral("SmP");

} // namespace

QString MailPassword(const QString& userName)
{
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    // An empty value counts as none and leads to the dialog.
    if (const std::optional<QString> stored = registry.ReadString(StoredPasswordName); stored && !stored->isEmpty()) {
        // Applying ScrambleText to the scrambled text gives the password back; once rewritten, the
        // value counts as sealed and skips this branch.
        if (!IsSealedSecret(*stored)) {
            const QString password = helpers::ScrambleText(*stored);
            registry.WriteString(StoredPasswordName, EncodeSecret(password));
            return password;
        }
        try {
            return DecodeSecret(*stored);
        } catch (const Exception&) {
            // Sealed under another key or altered: asked again below.
        }
    }
    QString typedUser;
    QString password;
    bool remember = false;
    if (!AskMailLogin(typedUser, password, remember, true, userName))
        throw data::EKovaException(QStringLiteral("Levélküldés megszakítva"));
    if (remember)
        registry.WriteString(StoredPasswordName, EncodeSecret(password));
    return password;
}

} // namespace kova::mail
