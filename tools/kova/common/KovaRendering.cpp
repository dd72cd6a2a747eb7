/*
 * Writes KOVA records as formatted text at the end of a QTextEdit's document. The history, message
 * and topic renderers share one shape: a TRenderScope makes the edit writable and quiet, a
 * TRenderEdit opens one edit block and supplies the cursor, and each row becomes a header line
 * followed by its note. TRenderFormats and TRenderNotes hold what would otherwise be rebuilt for
 * each row. The summary and the append helpers use a cursor of their own without that scope, so
 * they leave the edit's read-only and repaint state alone.
 */
#include "tools/kova/common/KovaRendering.h"

#include "base/core/CodePage.h"
#include "base/richtext/RichText.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/data/TKovaDM.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>

namespace kova::common {

namespace {

constexpr int kRenderSeparatorLength = 152;
constexpr double kRenderSmallSize = 8;
constexpr double kRenderTitleSize = 12;

// The edit writable and not repainting while it is written, read-only and
// repainting again on every way out.
class TRenderScope {
public:
    // Only the update state is remembered: an edit whose updates were already off stays off
    // afterwards, while read-only is set at the end whatever it was before.
    explicit TRenderScope(QTextEdit& edit) : edit_(edit), updates_(edit.updatesEnabled())
    {
        edit_.setReadOnly(false);
        edit_.setUpdatesEnabled(false);
    }
    ~TRenderScope()
    {
        edit_.setUpdatesEnabled(updates_);
        edit_.setReadOnly(true);
    }
    TRenderScope(const TRenderScope&) = delete;
    TRenderScope& operator=(const TRenderScope&) = delete;

private:
    QTextEdit& edit_;
    bool updates_;
};

// One edit for a whole rendering, written through one cursor kept at the
// document's end instead of a new cursor for each line: the document is told
// of its change (and laid out) once, not once per insert; ended on every way
// out.
class TRenderEdit {
public:
    explicit TRenderEdit(QTextEdit& edit) : cursor_(edit.document())
    {
        // Inserting moves the cursor past the new text, so this one positioning holds for the
        // whole rendering as long as nothing else is written behind it.
        cursor_.movePosition(QTextCursor::End);
        cursor_.beginEditBlock();
    }
    ~TRenderEdit() { cursor_.endEditBlock(); }
    TRenderEdit(const TRenderEdit&) = delete;
    TRenderEdit& operator=(const TRenderEdit&) = delete;

    QTextCursor& Cursor() { return cursor_; }

private:
    QTextCursor cursor_;
};

QTextCursor RenderEndOf(QTextEdit& edit)
{
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

void RenderNewLine(QTextCursor& cursor)
{
    // Both formats are passed explicitly because a plain insertBlock() would carry on those of the
    // block before, such as the small grey of a time.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

// The cursor at the document's end put on a line of its own (a block's
// length counts its separator).
void RenderOnLineStart(QTextCursor& cursor)
{
    // An empty block has length 1 and one holding "abc" has length 4, so a cursor already on an
    // empty line adds no further one.
    if (cursor.block().length() > 1)
        RenderNewLine(cursor);
}

// The end of the edit on a line of its own.
QTextCursor RenderLineStart(QTextEdit& edit)
{
    QTextCursor cursor = RenderEndOf(edit);
    RenderOnLineStart(cursor);
    return cursor;
}

QTextCharFormat RenderBold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

// Adds the link look on top of the format handed in, so a bold value stays bold. The href is what
// OpenRichLink later receives, a user's name or "#" and a number, not a web address. The colour is
// taken from the palette at the time of writing; text already written does not follow a later
// palette change.
QTextCharFormat RenderLink(const QTextEdit& edit, const QString& href, QTextCharFormat format = {})
{
    format.setAnchor(true);
    format.setAnchorHref(href);
    format.setFontUnderline(true);
    format.setForeground(edit.palette().link());
    return format;
}

QTextCharFormat RenderSmallGrey()
{
    QTextCharFormat format;
    format.setFontPointSize(kRenderSmallSize);
    format.setForeground(QColor(128, 128, 128));
    return format;
}

// The formats of a history's lines, made once a rendering: a user's link
// once a name, as histories name the same few users again and again.
class TRenderFormats {
public:
    explicit TRenderFormats(const QTextEdit& edit) : edit_(edit) {}

    // Handed over explicitly for the blanks between parts; without a format insertText would
    // continue the preceding one, and the blank after a link would become part of the link.
    const QTextCharFormat Plain;
    const QTextCharFormat Bold = RenderBold();
    const QTextCharFormat SmallGrey = RenderSmallGrey();

    // The text is at once the shown name, the href and the cache key, which is enough because the
    // format depends on nothing else that changes during a rendering. An empty text inserts
    // nothing.
    void InsertLink(QTextCursor& cursor, const QString& text)
    {
        if (text.isEmpty())
            return;
        auto link = links_.find(text);
        if (link == links_.end())
            link = links_.insert(text, RenderLink(edit_, text));
        cursor.insertText(text, *link);
    }

private:
    const QTextEdit& edit_;
    QHash<QString, QTextCharFormat> links_;
};

QString RenderUserName(data::TKovaCaches& caches, int userId)
{
    // An ID below 0 gives an empty name without asking the cache; InsertLink then writes nothing
    // for it.
    return userId < 0 ? QString() : caches.Users.GetUserName(userId);
}

// A note's text blob as the bytes the rich-text reader takes.
QByteArray RenderNoteBytes(const QByteArray& blob)
{
    return ToCp1250(data::TextOfBlob(blob));
}

// "user verb [responsible ]" of a history line; the responsible only when
// given.
void WriteWhoDid(QTextCursor& cursor, TRenderFormats& formats, const QString& user, const QString& verb,
                 const QString& responsible)
{
    // User A with verb V gives "A V ", and with responsible B "A V B ". The trailing blank parts
    // the line from the time the caller writes next.
    formats.InsertLink(cursor, user);
    cursor.insertText(QStringLiteral(" "), formats.Plain);
    cursor.insertText(verb, formats.Bold);
    cursor.insertText(QStringLiteral(" "), formats.Plain);
    if (!responsible.isEmpty()) {
        formats.InsertLink(cursor, responsible);
        cursor.insertText(QStringLiteral(" "), formats.Plain);
    }
}

void RenderClear(QTextEdit& edit)
{
    edit.document()->clear();
}

void RenderCaretToTop(QTextEdit& edit)
{
    edit.moveCursor(QTextCursor::Start);
}

// A label, its colon and blanks, a tab and the value in bold (a link when
// asked).
void AppendRichField(QTextCursor& cursor, const QTextEdit& edit, const QString& label, const QString& value,
                     bool link)
{
    // The label's line is written even when the value is empty; such a value takes the plain bold
    // branch, as there is nothing to link.
    cursor.insertText(label + QStringLiteral("\t"), QTextCharFormat());
    if (link && !value.isEmpty())
        cursor.insertText(value, RenderLink(edit, value, RenderBold()));
    else
        cursor.insertText(value, RenderBold());
    RenderNewLine(cursor);
}

// A history's notes appended one after the other through one reading
// document, made once a rendering rather than once a note; an empty note
// (most versions carry none) is not read at all.
class TRenderNotes {
public:
    explicit TRenderNotes(const QTextEdit& edit) { note_.setDefaultFont(edit.document()->defaultFont()); }

    void Append(QTextCursor& cursor, const QByteArray& rtf)
    {
        if (!rtf.isEmpty()) {
            RtfToDocument(rtf, note_);
            cursor.insertFragment(QTextDocumentFragment(&note_));
        }
        // The first new line ends the note's last line and the second leaves an empty one below
        // it. The cursor then stands on an empty block, so RenderOnLineStart adds nothing before
        // the next entry.
        RenderNewLine(cursor);
        RenderNewLine(cursor);
    }

private:
    QTextDocument note_;
};

} // namespace

void AppendRichStream(QTextEdit& edit, const QByteArray& rtf)
{
    // Unlike the separator line, the text is not forced onto a line of its own: it continues the
    // last line when that one is not empty.
    QTextCursor cursor = RenderEndOf(edit);
    TRenderNotes(edit).Append(cursor, rtf);
}

void AppendSeparatorLine(QTextEdit& edit)
{
    QTextCursor cursor = RenderLineStart(edit);
    cursor.insertText(QString(kRenderSeparatorLength, u'-'), QTextCharFormat());
    RenderNewLine(cursor);
}

void RenderReportHistory(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit, bool clear)
{
    // From row 0 with count -1 no row falls outside the window, so this is the whole history.
    RenderReportHistoryRows(dm, caches, reportId, edit, clear, 0, -1);
}

int RenderReportHistoryRows(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit, bool clear,
                            int first, int count)
{
    int rows = 0;
    {
        TRenderScope scope(edit);
        if (clear)
            RenderClear(edit);
        // Made after the clearing, so its cursor starts in the emptied document, and after the
        // scope, so it is destroyed first: the edit block ends while updates are still off, and
        // only then does the edit repaint. The same order holds when the query throws.
        TRenderEdit batch(edit);
        QTextCursor& cursor = batch.Cursor();
        TRenderFormats formats(edit);
        TRenderNotes notes(edit);
        data::KovaQueryPtr versions = data::TKovaReports(dm, caches).OpenReportHistory(reportId);
        versions->Open();
        // Modified, UserID, Notes, ActType, Priority, AssignID, DueDate, Minute
        for (; !versions->Eof(); versions->Next(), ++rows) {
            // Rows outside the window are stepped over instead of ending the loop, because the
            // result counts every version. With first 10 and count 5, rows 10 to 14 are written
            // and row 15 onwards only counted.
            if (rows < first || (count >= 0 && rows >= first + count))
                continue;
            const int kind = versions->Int(3);
            RenderOnLineStart(cursor);
            // Action kinds count from 1 and the verbs from 0, so kind 1 takes entry 0. A kind
            // outside the list gives an empty verb, as value() falls back to a default. The
            // responsible is looked up only for kinds that name one.
            WriteWhoDid(cursor, formats, RenderUserName(caches, versions->Int(1)),
                        data::ReportActionVerbs().value(kind - 1),
                        ActionNamesResponsible(kind) ? RenderUserName(caches, versions->Int(5)) : QString());
            // A negative minute count, -5 for instance, is shown as 0 minutes.
            const QString work = QStringLiteral("(Munkaidő: %1)")
                                     .arg(data::MinutesToTimeText(std::max(versions->Int(7), 0)));
            cursor.insertText(data::KovaDateTimeToFriendlyText(versions->DateTime(0)) + u' ' + work, formats.SmallGrey);
            RenderNewLine(cursor);
            notes.Append(cursor, RenderNoteBytes(versions->Blob(2)));
        }
        versions->Close();
    }
    // The inner block has closed by now, so the edit block is ended and the update state restored
    // before the caret moves. Without clear the caret is not sent to the top.
    if (clear)
        RenderCaretToTop(edit);
    return rows;
}

void RenderMessageHistory(data::TKovaDM& dm, data::TKovaCaches& caches, int messageId, QTextEdit& edit)
{
    {
        TRenderScope scope(edit);
        RenderClear(edit);
        TRenderEdit batch(edit);
        QTextCursor& cursor = batch.Cursor();
        TRenderFormats formats(edit);
        TRenderNotes notes(edit);
        data::KovaQueryPtr versions = data::TKovaMessages(dm, caches).OpenMessageVersions(messageId);
        versions->Open();
        // UserID, AssignID, Modified, Subject, Notes
        bool first = true;
        // This start value cannot mark the first row by itself, since a first version without a
        // responsible may carry -1 too; the separate flag does that.
        int previousAssign = -1;
        for (; !versions->Eof(); versions->Next()) {
            const int assign = versions->Int(1);
            const bool changed = first || assign != previousAssign;
            // Responsibles 7, 7, 9 take verbs 0, 1 and 4: created, edited, newly assigned. The
            // name follows the first and the third, but not the second.
            const QString verb = first     ? data::ReportActionVerbs().value(0)
                                 : changed ? data::ReportActionVerbs().value(4)
                                           : data::ReportActionVerbs().value(1);
            RenderOnLineStart(cursor);
            WriteWhoDid(cursor, formats, RenderUserName(caches, versions->Int(0)), verb,
                        changed ? RenderUserName(caches, assign) : QString());
            cursor.insertText(data::KovaDateTimeToFriendlyText(versions->DateTime(2)), formats.SmallGrey);
            RenderNewLine(cursor);
            // The note is column 4; the subject in column 3 is not written.
            notes.Append(cursor, RenderNoteBytes(versions->Blob(4)));
            first = false;
            previousAssign = assign;
        }
        versions->Close();
    }
    RenderCaretToTop(edit);
}

void RenderTopicItems(data::TKovaDM& dm, data::TKovaCaches& caches, int topicId, QTextEdit& edit)
{
    {
        TRenderScope scope(edit);
        RenderClear(edit);
        TRenderEdit batch(edit);
        QTextCursor& cursor = batch.Cursor();
        TRenderFormats formats(edit);
        TRenderNotes notes(edit);
        data::KovaQueryPtr items = data::TKovaTopics(dm).OpenTopicItems(topicId);
        items->Open();
        // UserID, Created, Notes, Subject
        for (; !items->Eof(); items->Next()) {
            RenderOnLineStart(cursor);
            // A contribution has no verb, so the name and its blank are written here without
            // WriteWhoDid. With no user name the line starts with the blank.
            formats.InsertLink(cursor, RenderUserName(caches, items->Int(0)));
            cursor.insertText(QStringLiteral(" "), formats.Plain);
            cursor.insertText(data::KovaDateTimeToFriendlyText(items->DateTime(1)), formats.SmallGrey);
            RenderNewLine(cursor);
            notes.Append(cursor, RenderNoteBytes(items->Blob(2)));
        }
        items->Close();
    }
    // Reached only when the query went through; if it throws, the scopes still restore the edit,
    // but the caret is not moved.
    RenderCaretToTop(edit);
}

void WriteReportSummary(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit)
{
    // Read before the first insertion, so the edit is unchanged when this read throws.
    const data::TReportRecord report = data::TKovaReports(dm, caches).GetReport(reportId);
    data::TKovaProjects projects(dm);
    // Starts on a fresh line below whatever the edit holds; nothing is cleared, so several
    // summaries can follow one another.
    QTextCursor cursor = RenderLineStart(edit);
    QTextCharFormat title = RenderBold();
    title.setFontPointSize(kRenderTitleSize);
    title.setForeground(edit.palette().highlight());
    cursor.insertText(report.Subject, title);
    RenderNewLine(cursor);
    // Event 42 becomes the link "#42", the form OpenRichLink recognises as an event.
    AppendRichField(cursor, edit, QStringLiteral("Azonosító:  "), QStringLiteral("#%1").arg(reportId), true);
    AppendRichField(cursor, edit, QStringLiteral("Projekt:     "), projects.GetProjectName(report.PrID), false);
    AppendRichField(cursor, edit, QStringLiteral("Terület:    "), projects.GetAreaName(report.AreaID), false);
    AppendRichField(cursor, edit, QStringLiteral("Felelős :    "), RenderUserName(caches, report.AssignID), true);
    AppendRichField(cursor, edit, QStringLiteral("Tulajdonos: "), RenderUserName(caches, report.OwnerID), true);
    AppendRichField(cursor, edit, QStringLiteral("Állapot:    "), ReportStatusText(report.Status), false);
    AppendRichField(cursor, edit, QStringLiteral("Típus:      "), caches.Types.GetReportTypeName(report.RepTypID),
                    false);
}

} // namespace kova::common
