// Mail messages (what the mail receiver takes from a POP3 mailbox, written by
// anyone): the input is the message as received. It is taken apart with its
// attachments, its bytes are read as header words and as quoted-printable
// text, and every attachment name is made a plain file name, which must
// stay one: no folder, never "." or "..", never empty.
#include "base/mail/HeaderWords.h"
#include "base/mail/MimeMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

void RequirePlain(const QString& name)
{
    const QString plain = PlainAttachmentName(name);
    Require(!plain.isEmpty() && plain != u"." && plain != u"..", "a plain name is a file name");
    Require(!plain.contains(u'/') && !plain.contains(u'\\'), "a plain name names no folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    const TMimeMessage message = ParseMimeMessage(raw);
    for (const TMimeAttachment& attachment : message.Attachments)
        RequirePlain(attachment.Name);
    RequirePlain(DecodeHeaderWords(raw));
    DecodeQuotedPrintable(raw);
    return 0;
}
