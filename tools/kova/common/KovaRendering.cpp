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

// One edit for a whole rendering: the document is told of its change (and
// laid out) once, not once per insert; ended on every way out.
class TRenderEdit {
public:
    explicit TRenderEdit(QTextEdit& edit) : cursor_(edit.document()) { cursor_.beginEditBlock(); }
    ~TRenderEdit() { cursor_.endEditBlock(); }
    TRenderEdit(const TRenderEdit&) = delete;
    TRenderEdit& operator=(const TRenderEdit&) = delete;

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
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

// The end of the edit on a line of its own.
QTextCursor RenderLineStart(QTextEdit& edit)
{
    QTextCursor cursor = RenderEndOf(edit);
    if (!cursor.block().text().isEmpty())
        RenderNewLine(cursor);
    return cursor;
}

QTextCharFormat RenderBold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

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

void RenderInsertLink(QTextCursor& cursor, const QTextEdit& edit, const QString& text)
{
    if (!text.isEmpty())
        cursor.insertText(text, RenderLink(edit, text));
}

QString RenderUserName(data::TKovaCaches& caches, int userId)
{
    return userId < 0 ? QString() : caches.Users.GetUserName(userId);
}

// A note's text blob as the bytes the rich-text reader takes.
QByteArray RenderNoteBytes(const QByteArray& blob)
{
    return ToCp1250(data::TextOfBlob(blob));
}

// "user verb [responsible ]" of a history line; the responsible only when
// given.
void WriteWhoDid(QTextCursor& cursor, const QTextEdit& edit, const QString& user, const QString& verb,
                 const QString& responsible)
{
    RenderInsertLink(cursor, edit, user);
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(verb, RenderBold());
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    if (!responsible.isEmpty()) {
        RenderInsertLink(cursor, edit, responsible);
        cursor.insertText(QStringLiteral(" "), QTextCharFormat());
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
    explicit TRenderNotes(QTextEdit& edit) : edit_(edit) { note_.setDefaultFont(edit.document()->defaultFont()); }

    void Append(const QByteArray& rtf)
    {
        QTextCursor cursor = RenderEndOf(edit_);
        if (!rtf.isEmpty()) {
            RtfToDocument(rtf, note_);
            cursor.insertFragment(QTextDocumentFragment(&note_));
        }
        RenderNewLine(cursor);
        RenderNewLine(cursor);
    }

private:
    QTextEdit& edit_;
    QTextDocument note_;
};

} // namespace

void AppendRichStream(QTextEdit& edit, const QByteArray& rtf)
{
    TRenderNotes(edit).Append(rtf);
}

void AppendSeparatorLine(QTextEdit& edit)
{
    QTextCursor cursor = RenderLineStart(edit);
    cursor.insertText(QString(kRenderSeparatorLength, u'-'), QTextCharFormat());
    RenderNewLine(cursor);
}

void RenderReportHistory(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit, bool clear)
{
    {
        TRenderScope scope(edit);
        if (clear)
            RenderClear(edit);
        TRenderEdit batch(edit);
        TRenderNotes notes(edit);
        data::KovaQueryPtr versions = data::TKovaReports(dm, caches).OpenReportHistory(reportId);
        versions->Open();
        // Modified, UserID, Notes, ActType, Priority, AssignID, DueDate, Minute
        for (; !versions->Eof(); versions->Next()) {
            const int kind = versions->Int(3);
            QTextCursor cursor = RenderLineStart(edit);
            WriteWhoDid(cursor, edit, RenderUserName(caches, versions->Int(1)),
                        data::ReportActionVerbs().value(kind - 1),
                        ActionNamesResponsible(kind) ? RenderUserName(caches, versions->Int(5)) : QString());
            const QString work = QStringLiteral("(Munkaidő: %1)")
                                     .arg(data::MinutesToTimeText(std::max(versions->Int(7), 0)));
            cursor.insertText(data::KovaDateTimeToFriendlyText(versions->DateTime(0)) + u' ' + work, RenderSmallGrey());
            RenderNewLine(cursor);
            notes.Append(RenderNoteBytes(versions->Blob(2)));
        }
        versions->Close();
    }
    if (clear)
        RenderCaretToTop(edit);
}

void RenderMessageHistory(data::TKovaDM& dm, data::TKovaCaches& caches, int messageId, QTextEdit& edit)
{
    {
        TRenderScope scope(edit);
        RenderClear(edit);
        TRenderEdit batch(edit);
        TRenderNotes notes(edit);
        data::KovaQueryPtr versions = data::TKovaMessages(dm, caches).OpenMessageVersions(messageId);
        versions->Open();
        // UserID, AssignID, Modified, Subject, Notes
        bool first = true;
        int previousAssign = -1;
        for (; !versions->Eof(); versions->Next()) {
            const int assign = versions->Int(1);
            const bool changed = first || assign != previousAssign;
            const QString verb = first     ? data::ReportActionVerbs().value(0)
                                 : changed ? data::ReportActionVerbs().value(4)
                                           : data::ReportActionVerbs().value(1);
            QTextCursor cursor = RenderLineStart(edit);
            WriteWhoDid(cursor, edit, RenderUserName(caches, versions->Int(0)), verb,
                        changed ? RenderUserName(caches, assign) : QString());
            cursor.insertText(data::KovaDateTimeToFriendlyText(versions->DateTime(2)), RenderSmallGrey());
            RenderNewLine(cursor);
            notes.Append(RenderNoteBytes(versions->Blob(4)));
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
        TRenderNotes notes(edit);
        data::KovaQueryPtr items = data::TKovaTopics(dm).OpenTopicItems(topicId);
        items->Open();
        // UserID, Created, Notes, Subject
        for (; !items->Eof(); items->Next()) {
            QTextCursor cursor = RenderLineStart(edit);
            RenderInsertLink(cursor, edit, RenderUserName(caches, items->Int(0)));
            cursor.insertText(QStringLiteral(" "), QTextCharFormat());
            cursor.insertText(data::KovaDateTimeToFriendlyText(items->DateTime(1)), RenderSmallGrey());
            RenderNewLine(cursor);
            notes.Append(RenderNoteBytes(items->Blob(2)));
        }
        items->Close();
    }
    RenderCaretToTop(edit);
}

void WriteReportSummary(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit)
{
    const data::TReportRecord report = data::TKovaReports(dm, caches).GetReport(reportId);
    data::TKovaProjects projects(dm);
    QTextCursor cursor = RenderLineStart(edit);
    QTextCharFormat title = RenderBold();
    title.setFontPointSize(kRenderTitleSize);
    title.setForeground(edit.palette().highlight());
    cursor.insertText(report.Subject, title);
    RenderNewLine(cursor);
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
