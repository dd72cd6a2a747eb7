/*
 * Converts scanner bytes to text and looks up a scanned code in the article file before the
 * supplier lines.
 */
#include "app/vouchers/ReaderData.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "schema/records/SZALIT.h"

namespace vouchers {

QString ReaderDataToText(const QByteArray& data)
{
    QByteArray text = data;
    text.replace("\r\n", "\t");
    // A closing CR LF is a TAB by now and goes here too: A CR LF B CR LF gives A TAB B. The
    // unsigned cast keeps bytes above 127 from counting as control characters.
    if (!text.isEmpty() && uint8_t(text.back()) < 32)
        text.chop(1);
    return FromCp1250(text);
}

bool FindArticleByBarCode(const QString& code, TTopFile* ctorzs, TTopFile* szalit, schema::CTORZS_Record& article)
{
    const QByteArray bytes = ToCp1250(code.trimmed());
    if (bytes.isEmpty())
        return false;
    if (ops::ReadEqual(ctorzs, 6, ops::FixedCode(bytes, 20).constData(), 20, article))
        return true;
    schema::SZALIT_Record line{};
    return ops::ReadEqual(szalit, 6, ops::FixedCode(bytes, 30).constData(), 30, line)
           && ops::ReadEqual(ctorzs, 0, line.cikk, 8, article);
}

} // namespace vouchers
