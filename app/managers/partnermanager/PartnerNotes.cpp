/*
 * Fetches one notes record by id and cuts it into display lines, and sorts a selected piece of
 * text into something to dial, mail, browse or open. The two functions share no state; the caller
 * feeds text shown from the first into the second.
 */
#include "app/managers/partnermanager/PartnerNotes.h"

#include "app/records/notes/NotePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEX.h"

#include <QRegularExpression>

#include <cstring>

namespace partnermanager {

QStringList ReadPartnerNotes(TTopFile& notesFile, uint16_t notesId)
{
    if (notesId == 0)
        return {};
    QByteArray record(NotesRecordLimit, '\0');
    // The id fills the first two bytes of the key in memory order; the rest stays zero.
    uint8_t key[255] = {};
    std::memcpy(key, &notesId, sizeof notesId);
    const bool reported = notesFile.ErrorMsg;
    // Error display is off for this one read, since a missing record is an ordinary case; the
    // caller's setting comes back right after.
    notesFile.ErrorMsg = false;
    notesFile.DataLen = uint16_t(record.size());
    notesFile.btrv(engine::op::kGetEqual, record.data(), 0, key);
    notesFile.ErrorMsg = reported;
    if (notesFile.Status != 0 && notesFile.Status != engine::status::kDataBufferTooShort)
        return {};
    const int length = std::min<int>(notesFile.DataLen, NotesRecordLimit);
    constexpr int fixed = sizeof(schema::UGYFEX_Record);
    if (length <= fixed)
        return {};
    QStringList lines;
    for (const notes::TNoteLine& line : notes::NoteTextOf(QByteArrayView(record).sliced(fixed, length - fixed), {}))
        lines << line.text;
    return lines;
}

// The order of the tests decides: "Telefon:" wins over "@", and "@" over http. "Telefon: 12 34;
// home" gives Dial with "12 34".
TNotesTarget NotesSelectionTarget(const QString& selection)
{
    const QString text = selection.trimmed();
    if (text.isEmpty())
        return {};
    if (text.contains(QLatin1String("Telefon:"))) {
        const qsizetype colon = text.indexOf(u':');
        const QString number = text.mid(colon + 1).section(u';', 0, 0).trimmed();
        return number.isEmpty() ? TNotesTarget{} : TNotesTarget{TNotesTarget::Dial, number};
    }
    if (text.contains(u'@')) {
        static const QRegularExpression address(QStringLiteral("^(mailto:)?([^@\\s:;,<>]+@[^@\\s:;,<>]+\\.[^@\\s:;,<>]+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s;,<>]+")), Qt::SkipEmptyParts))
            if (const QRegularExpressionMatch match = address.match(word); match.hasMatch())
                return {TNotesTarget::Mail, QStringLiteral("mailto:") + match.captured(2)};
        // A file name may hold an "@" too.
        return {TNotesTarget::Document, text};
    }
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        // Text after the first white space is not part of the address.
        const QString url = text.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
        return {TNotesTarget::Web, url};
    }
    return {TNotesTarget::Document, text};
}

} // namespace partnermanager
