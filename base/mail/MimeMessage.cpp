/*
 * Reads and writes mail messages through gmime, with no state of its own beyond the library's
 * one-time start. Reading parses the raw bytes into an object tree, takes the header texts from it
 * and walks its parts to collect those with a file name. Writing goes the other way: a
 * multipart/mixed tree is filled with the body and the files, then written through a memory stream
 * into one byte array. A separate helper reduces a sender's attachment name to a bare file name.
 */
#include "base/mail/MimeMessage.h"

#include "base/core/TPrfStd.h"
#include "base/mail/GMime.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

void InitMime()
{
    // Both entry points come through here, so callers need no start-up step; threads arriving
    // together wait until the one call has finished.
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

namespace {

QString Text(const char* utf8)
{
    // gmime gives null for a header the message lacks; it becomes a null QString.
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QString Addresses(InternetAddressList* list)
{
    if (!list || internet_address_list_length(list) == 0)
        return {};
    // The string is newly allocated by gmime, so it is copied into the QString before g_free
    // releases it.
    char* text = internet_address_list_to_string(list, nullptr, FALSE);
    const QString addresses = Text(text);
    g_free(text);
    return addresses;
}

QByteArray Bytes(GMimeStream* memory)
{
    // The array still belongs to the stream; the returned QByteArray is a copy and outlives it.
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

// Runs once per part met by the walk in ParseMimeMessage, whose attachment list arrives as target.
void CollectAttachment(GMimeObject*, GMimeObject* part, gpointer target)
{
    // Multipart containers and attached whole messages are not GMimePart objects and are passed
    // over.
    if (!GMIME_IS_PART(part))
        return;
    const char* name = g_mime_part_get_filename(GMIME_PART(part));
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
    // A part without a file name, as a text body usually is, does not count as an attachment.
    if (!name || !*name || !content)
        return;
    auto memory = MimeOwned(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, memory.get());  // by the part's transfer encoding
    static_cast<QList<TMimeAttachment>*>(target)->append({QString::fromUtf8(name), Bytes(memory.get())});
}

} // namespace

TMimeMessage ParseMimeMessage(const QByteArray& raw)
{
    InitMime();
    TMimeMessage message;
    auto stream = MimeOwned(g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size())));
    auto parser = MimeOwned(g_mime_parser_new_with_stream(stream.get()));
    GMimeMessage* parsed = g_mime_parser_construct_message(parser.get(), nullptr);
    // Input that gives no message leaves every field empty; the caller gets no other sign of it.
    if (!parsed)
        return message;
    auto owned = MimeOwned(parsed);
    message.From = Addresses(g_mime_message_get_from(parsed));
    message.To = Addresses(g_mime_message_get_to(parsed));
    message.Subject = Text(g_mime_message_get_subject(parsed));
    message.Date = Text(g_mime_object_get_header(GMIME_OBJECT(parsed), "Date")).trimmed();
    g_mime_message_foreach(parsed, &CollectAttachment, &message.Attachments);
    return message;
}

namespace {

void AddAddresses(InternetAddressList* list, const QString& text)
{
    // Text that does not parse gives null and adds nothing to the list. Appending takes its own
    // references to the addresses, so the parsed list is released here.
    if (InternetAddressList* parsed = internet_address_list_parse(nullptr, text.toUtf8().constData())) {
        internet_address_list_append(list, parsed);
        g_object_unref(parsed);
    }
}

GMimeDataWrapper* Content(const QByteArray& bytes)
{
    auto stream = MimeOwned(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    return g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT);
}

} // namespace

// On failure message keeps its former value, since it is assigned at the very end; unreadable is
// set on failure alone.
bool BuildMimeMessage(const TMimeOutgoing& mail, QByteArray& message, QString& unreadable)
{
    InitMime();
    auto built = MimeOwned(g_mime_message_new(TRUE));
    AddAddresses(g_mime_message_get_from(built.get()), mail.From);
    AddAddresses(g_mime_message_get_to(built.get()), mail.To);
    g_mime_message_set_subject(built.get(), mail.Subject.toUtf8().constData(), "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(built.get(), now);
    g_date_time_unref(now);

    auto mixed = MimeOwned(g_mime_multipart_new_with_subtype("mixed"));
    // The body always in UTF-8, as the windows wrote it.
    auto body = MimeOwned(g_mime_part_new_with_type("text", mail.Html ? "html" : "plain"));
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(body.get()), "charset", "utf-8");
    // Lines are joined, not ended, by CRLF: {"a", "b"} becomes "a\r\nb".
    auto text = MimeOwned(Content(mail.Body.join(u"\r\n"_qs).toUtf8()));
    g_mime_part_set_content(body.get(), text.get());
    // Base64 turns the UTF-8 text into short ASCII lines, so neither accents nor very long lines
    // depend on the server's limits.
    g_mime_part_set_content_encoding(body.get(), GMIME_CONTENT_ENCODING_BASE64);
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(body.get()));
    for (const QString& path : mail.Files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            unreadable = path;
            return false;
        }
        auto part = MimeOwned(g_mime_part_new_with_type("application", "octet-stream"));
        auto content = MimeOwned(Content(file.readAll()));
        g_mime_part_set_content(part.get(), content.get());
        g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
        // The recipient sees the bare name: "/home/x/a.pdf" goes out as "a.pdf".
        g_mime_part_set_filename(part.get(), QFileInfo(path).fileName().toUtf8().constData());
        g_mime_multipart_add(mixed.get(), GMIME_OBJECT(part.get()));
    }
    g_mime_message_set_mime_part(built.get(), GMIME_OBJECT(mixed.get()));

    // Cloning null copies the library's defaults, so the CRLF setting stays with this one message.
    GMimeFormatOptions* format = g_mime_format_options_clone(nullptr);
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    auto memory = MimeOwned(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(built.get()), format, memory.get());
    g_mime_format_options_free(format);
    message = Bytes(memory.get());
    return true;
}

QString PlainAttachmentName(const QString& name)
{
    QString plain = name;
    // With one kind of separator, section() finds the part after the last of either: of
    // "..\a/b.txt", "b.txt" goes on to SafeFileName.
    plain.replace(u'\\', u'/');
    plain = PrfStd().SafeFileName(plain.section(u'/', -1).trimmed());
    for (QChar& c : plain)
        if (c.unicode() < 32)
            c = u'_';
    // Dots are stripped last, after the replacements above: ".profile" becomes "profile", and a
    // name of nothing but dots ends as "melleklet".
    while (plain.startsWith(u'.'))
        plain.remove(0, 1);
    return plain.isEmpty() ? QStringLiteral("melleklet") : plain;
}
