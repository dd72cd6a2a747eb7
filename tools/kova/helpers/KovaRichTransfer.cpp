#include "tools/kova/helpers/KovaRichTransfer.h"

#include "base/helpers/UpdateSuspender.h"
#include "base/richtext/RichText.h"
#include "tools/kova/data/EKovaException.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace kova::helpers {

namespace {

QByteArray WholeStream(QIODevice& stream)
{
    stream.seek(0);
    return stream.readAll();
}

}  // namespace

void InsertRtfFromStream(QTextEdit* edit, QIODevice& stream)
{
    QTextDocument inserted;
    RtfToDocument(WholeStream(stream), inserted);
    edit->textCursor().insertFragment(QTextDocumentFragment(&inserted));
}

int GetRichRtf(const QTextEdit* edit, QByteArray& rtf)
{
    if (!edit)
        return RichTransferNoWindow;
    rtf = DocumentToRtf(*edit->document());
    return RichTransferDone;
}

int SetRichRtf(QTextEdit* edit, QByteArrayView rtf)
{
    if (!edit)
        return RichTransferNoWindow;
    RtfToDocument(rtf, *edit->document());
    return RichTransferDone;
}

void CopyRichText(const QTextEdit* source, QTextEdit* target)
{
    QByteArray rtf;
    if (GetRichRtf(source, rtf) != RichTransferDone)
        throw data::EKovaException(QStringLiteral("Error while writing to Source"));
    SetRichRtf(target, rtf);
}

void LoadRichFromStream(QTextEdit* edit, QIODevice& stream)
{
    const QByteArray content = WholeStream(stream);
    const TUpdateSuspender suspended(edit);
    RtfToDocument(content, *edit->document());
}

void SaveRichToStream(const QTextEdit* edit, QBuffer& stream)
{
    if (!stream.isOpen())
        stream.open(QIODevice::ReadWrite);
    stream.buffer().clear();
    stream.seek(0);
    stream.write(DocumentToRtf(*edit->document()));
    stream.seek(0);
}

}  // namespace kova::helpers
