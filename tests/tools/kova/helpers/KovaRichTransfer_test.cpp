#include "base/core/CodePage.h"
#include "tests/kit/TestApplication.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRichTransfer.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace kova::helpers;

namespace {

class RichTransferTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
};

QTextCharFormat TransferFormatAt(const QTextEdit& edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QString PaneText(const QTextEdit& edit)
{
    return edit.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// A pane with "a", then the piece in the format, then "z".
void TypeInto(QTextEdit& edit, const QString& piece, const std::function<void(QTextCharFormat&)>& format)
{
    QTextCursor cursor(edit.document());
    cursor.insertText(QStringLiteral("a"), QTextCharFormat());
    QTextCharFormat formatted;
    if (format)
        format(formatted);
    cursor.insertText(piece, formatted);
    cursor.insertText(QStringLiteral("z"), QTextCharFormat());
}

TEST_F(RichTransferTest, CharacterFormatsPassFromPaneToPane)
{
    struct Case {
        const char* id;
        QString piece;
        std::function<void(QTextCharFormat&)> format;
        std::function<bool(const QTextCharFormat&)> holds;
    };
    const Case cases[] = {
        {"bold", "B", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
         [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {"italic", "I", [](QTextCharFormat& f) { f.setFontItalic(true); },
         [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"underline", "U", [](QTextCharFormat& f) { f.setFontUnderline(true); },
         [](const QTextCharFormat& f) { return f.fontUnderline(); }},
        {"strike", "S", [](QTextCharFormat& f) { f.setFontStrikeOut(true); },
         [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
        {"colour", "C", [](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); },
         [](const QTextCharFormat& f) { return f.foreground().color() == QColor(200, 0, 0); }},
        {"10 pt", "t", [](QTextCharFormat& f) { f.setFontPointSize(10); },
         [](const QTextCharFormat& f) { return f.fontPointSize() == 10; }},
        {"14 pt", "f", [](QTextCharFormat& f) { f.setFontPointSize(14); },
         [](const QTextCharFormat& f) { return f.fontPointSize() == 14; }},
        {"a link", "L",
         [](QTextCharFormat& f) {
             f.setAnchor(true);
             f.setAnchorHref(QStringLiteral("#123"));
         },
         [](const QTextCharFormat& f) { return f.isAnchor() && f.anchorHref() == QStringLiteral("#123"); }},
    };
    for (const Case& c : cases) {
        QTextEdit source, target;
        TypeInto(source, c.piece, c.format);
        CopyRichText(&source, &target);
        EXPECT_EQ(PaneText(target), u'a' + c.piece + u'z') << c.id;
        EXPECT_TRUE(c.holds(TransferFormatAt(target, 1))) << c.id;
        EXPECT_FALSE(c.holds(TransferFormatAt(target, 0))) << c.id << ": the text before keeps its own format";
        EXPECT_FALSE(c.holds(TransferFormatAt(target, 2))) << c.id << ": the text after keeps its own format";
    }
}

TEST_F(RichTransferTest, ParagraphsPassWithAlignmentsAndIndents)
{
    QTextEdit source, target;
    QTextCursor cursor(source.document());
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat format;
        format.setAlignment(alignments[i]);
        if (i == 3) {
            format.setLeftMargin(30);
            format.setRightMargin(20);
            format.setTextIndent(10);
        }
        cursor.setBlockFormat(format);
        cursor.insertText(QStringLiteral("bekezdés %1").arg(i));
    }
    CopyRichText(&source, &target);
    ASSERT_EQ(target.document()->blockCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(target.document()->findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  alignments[i])
            << i;
    const QTextBlockFormat indented = target.document()->findBlockByNumber(3).blockFormat();
    EXPECT_EQ(indented.leftMargin(), 30);
    EXPECT_EQ(indented.rightMargin(), 20);
    EXPECT_EQ(indented.textIndent(), 10);
}

TEST_F(RichTransferTest, TheCodePageTheEuroTabsAndLineBreaks)
{
    QTextEdit source, target;
    const QString text = QStringLiteral("őűŐŰ € a\tb") + QChar::LineSeparator + QStringLiteral("c");
    source.setPlainText(text);
    QByteArray rtf;
    ASSERT_EQ(GetRichRtf(&source, rtf), RichTransferDone);
    EXPECT_TRUE(rtf.contains("\\'f5\\'fb\\'d5\\'db")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\u8364")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\tab")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\line")) << rtf.constData();
    EXPECT_EQ(SetRichRtf(&target, rtf), RichTransferDone) << "a complete transfer answers 0";
    EXPECT_EQ(PaneText(target), text);

    // Another reader of RTF takes the same text from what a pane gives. Its
    // text output spells ő and ű in ASCII, its HTML output as character
    // references, so the HTML is read back. It takes an escaped character
    // that opens the text for a heading, so the text opens with a letter.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh)";
    const QString note = QStringLiteral("Jegyzet: Árvíztűrő őűŐŰ\tkész\nmásodik € sor, #123");
    source.setPlainText(note);
    GetRichRtf(&source, rtf);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(rtf);
    file.close();
    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), file.fileName()});
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    QTextDocument read;
    read.setHtml(QString::fromLatin1(process.readAllStandardOutput()));
    EXPECT_EQ(read.toPlainText().simplified(), note.simplified());
}

TEST_F(RichTransferTest, NoPaneAnswersWithItsCode)
{
    QTextEdit target;
    QByteArray rtf = "unchanged";
    EXPECT_EQ(GetRichRtf(nullptr, rtf), RichTransferNoWindow);
    EXPECT_EQ(rtf, QByteArray("unchanged"));
    EXPECT_EQ(SetRichRtf(nullptr, "{\\rtf1 x}"), RichTransferNoWindow);
    target.setPlainText(QStringLiteral("marad"));
    try {
        CopyRichText(nullptr, &target);
        FAIL() << "a copy without a source passed";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Error while writing to Source"));
    }
    EXPECT_EQ(target.toPlainText(), QStringLiteral("marad"));
}

TEST_F(RichTransferTest, StreamsInAndOutOfPanes)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("abcdef"));
    QTextCursor selection(edit.document());
    selection.setPosition(2);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    edit.setTextCursor(selection);
    QBuffer stream;
    stream.setData("{\\rtf1\\ansi \\b X\\b0 }");
    stream.open(QIODevice::ReadOnly);
    stream.seek(5);
    InsertRtfFromStream(&edit, stream);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("abXef")) << "in place of the selection, from the stream's start";
    EXPECT_EQ(TransferFormatAt(edit, 2).fontWeight(), QFont::Bold);

    QBuffer saved;
    saved.setData(QByteArray(5000, 'x'));
    SaveRichToStream(&edit, saved);
    EXPECT_EQ(saved.pos(), 0);
    EXPECT_TRUE(saved.data().startsWith("{\\rtf")) << "the old content is gone";
    QTextEdit loaded;
    LoadRichFromStream(&loaded, saved);
    EXPECT_EQ(loaded.toPlainText(), QStringLiteral("abXef"));
    EXPECT_EQ(TransferFormatAt(loaded, 2).fontWeight(), QFont::Bold);

    QBuffer plain;
    plain.setData(ToCp1250(QStringLiteral("régi jegyzet\r\nsor")));
    plain.open(QIODevice::ReadOnly);
    LoadRichFromStream(&loaded, plain);
    EXPECT_EQ(PaneText(loaded), QStringLiteral("régi jegyzet\nsor")) << "a blob that is no RTF shows as text";

    QBuffer damaged;
    damaged.setData("{\\rtf1 {{{{\\b vagott \\'zz \\bin999999 ");
    damaged.open(QIODevice::ReadOnly);
    LoadRichFromStream(&loaded, damaged);
    EXPECT_TRUE(PaneText(loaded).startsWith(QStringLiteral("vagott"))) << "the text read so far";
}

}  // namespace
