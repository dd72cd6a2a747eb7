// The note panes' RTF, moved between the panes (QTextEdit), the stored blobs
// and the clipboard through base/richtext. Notes stay RTF as stored; a blob
// that is no RTF shows as its text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QBuffer;
class QIODevice;
class QTextEdit;

namespace kova::helpers {

// Results of GetRichRtf and SetRichRtf.
inline constexpr int RichTransferDone = 0;
inline constexpr int RichTransferNoWindow = 87;

// The stream's whole content, from its start, in place of the selection.
void InsertRtfFromStream(QTextEdit* edit, QIODevice& stream);
// The whole content as RTF; RichTransferNoWindow without a pane.
int GetRichRtf(const QTextEdit* edit, QByteArray& rtf);
// The RTF becomes the whole content; RichTransferDone once it is in.
int SetRichRtf(QTextEdit* edit, QByteArrayView rtf);
// The source's content becomes the target's; without a source raises
// EKovaException "Error while writing to Source".
void CopyRichText(const QTextEdit* source, QTextEdit* target);
// The stream's content, from its start, becomes the pane's.
void LoadRichFromStream(QTextEdit* edit, QIODevice& stream);
// The stream holds the pane's RTF alone, rewound.
void SaveRichToStream(const QTextEdit* edit, QBuffer& stream);

}  // namespace kova::helpers
