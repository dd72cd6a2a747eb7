/*
 * Reads a version's bytes and shows them as plain or rich text, chosen by the ending of the
 * document's name alone, not by the content.
 */
#include "base/sfsview/TfrmSFSViewText.h"

#include "base/richtext/RichText.h"

#include <QTextEdit>
#include <QVBoxLayout>

TfrmSFSViewText::TfrmSFSViewText(QWidget* owner)
    : TfrmSFSView(owner, QStringLiteral("frmSFSViewText"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    View = new QTextEdit(this);
    View->setObjectName(QStringLiteral("View"));
    View->setReadOnly(true);
    View->setFrameShape(QFrame::NoFrame);
    View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(View);
}

void TfrmSFSViewText::ShowItem(const QString&, const QString& folder, const QString& name, TDateTime date)
{
    // Cleared before the store is checked, so that without a store no earlier document stays on
    // view.
    View->clear();
    if (!Store)
        return;
    const QByteArray bytes = ExtractVersion(folder, name, date);
    // Plain text shows RTF as it is; rich text shows a blob without RTF as text.
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        // The case of the ending is ignored, so "NOTE.TXT" is plain too.
        View->setAcceptRichText(false);
        View->setPlainText(PlainText(bytes));
    } else {
        View->setAcceptRichText(true);
        RtfToDocument(bytes, *View->document());
    }
    show();
}
