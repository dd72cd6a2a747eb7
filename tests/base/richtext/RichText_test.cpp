/*
 * Checks the reading and writing of RTF against QTextDocument. One group of tests feeds
 * handwritten snippets, plain text and damaged input to RtfToDocument through Read, then looks at
 * the text and at the formats of single characters. The other, on RoundTripTest, builds a document
 * with a cursor, writes it with DocumentToRtf and reads the result into a second document to
 * compare the two. The last test gives the written RTF to the external program unrtf, so that
 * reader and writer cannot merely agree with each other.
 */
#include "base/core/CodePage.h"
#include "base/richtext/RichText.h"
#include "tests/kit/TestApplication.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The text as the document holds it (line breaks and non-breaking spaces
// kept), paragraphs ending in "\n".
QString Text(const QTextDocument& document)
{
    // toRawText() is used because toPlainText() would turn line separators into "\n" and
    // non-breaking spaces into blanks, and the tests could no longer tell these apart from
    // paragraph ends and plain spaces.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The format of the character at the position of the document's text.
QTextCharFormat FormatAt(const QTextDocument& document, int position)
{
    // A cursor wants a document it may change; here it only reads, so the const is cast away.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // charFormat() describes the character before the cursor, hence the step of one: position 0
    // puts the cursor at 1 and gives the format of the first character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QTextDocument& Read(QTextDocument& document, const QByteArray& rtf)
{
    RtfToDocument(rtf, document);
    return document;
}

// The reference is bound when the fixture is constructed, so the application is there before a
// test body runs, and before the documents that the derived fixture holds as members.
class RichTextTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
};

TEST_F(RichTextTest, SnippetsGiveTheirTextAndFormats)
{
    // The entry before the first semicolon is empty and has index 0, the automatic colour. Red is
    // therefore 1 and blue 2.
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
        // Left null where the text alone decides; the loop asks before calling, since an empty
        // std::function throws when called.
        std::function<bool(const QTextDocument&)> holds;
    };
    const Case cases[] = {
        {"bold until switched off", "{\\rtf1\\ansi a\\b b\\b0 c}", "abc",
         [](const QTextDocument& d) {
             return !FormatAt(d, 0).font().bold() && FormatAt(d, 1).font().bold() && !FormatAt(d, 2).font().bold();
         }},
        {"a group's format ends with it", "{\\rtf1 {\\i x}y}", "xy",
         [](const QTextDocument& d) { return FormatAt(d, 0).fontItalic() && !FormatAt(d, 1).fontItalic(); }},
        {"underline, ulnone", "{\\rtf1 \\ul u\\ulnone n}", "un",
         [](const QTextDocument& d) { return FormatAt(d, 0).fontUnderline() && !FormatAt(d, 1).fontUnderline(); }},
        {"strike", "{\\rtf1 \\strike s}", "s", [](const QTextDocument& d) { return FormatAt(d, 0).fontStrikeOut(); }},
        {"size in half points", "{\\rtf1 \\fs28 t}", "t",
         [](const QTextDocument& d) { return FormatAt(d, 0).fontPointSize() == 14; }},
        {"colour and highlight from the table", "{\\rtf1" + colours + "\\cf1\\highlight2 c\\cf0 d}", "cd",
         [](const QTextDocument& d) {
             // After \cf0 the property itself must be missing: black set explicitly would not
             // count as automatic.
             return FormatAt(d, 0).foreground().color() == QColor(Qt::red)
                    && FormatAt(d, 0).background().color() == QColor(Qt::blue)
                    && !FormatAt(d, 1).hasProperty(QTextFormat::ForegroundBrush);
         }},
        {"a colour past the table is automatic", "{\\rtf1" + colours + "\\cf9 c}", "c",
         [](const QTextDocument& d) { return !FormatAt(d, 0).hasProperty(QTextFormat::ForegroundBrush); }},
        {"font from the table", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fmodern Courier New;}}\\f1 m}", "m",
         [](const QTextDocument& d) { return FormatAt(d, 0).fontFamilies().toStringList() == QStringList{"Courier New"}; }},
        {"paragraph, line break, tab", "{\\rtf1 a\\par b\\line c\\tab d}", QString("a\nb") + QChar::LineSeparator + "c\td",
         [](const QTextDocument& d) { return d.blockCount() == 2; }},
        {"a paragraph keeps the alignment it ends with", "{\\rtf1 \\qc a\\par\\pard\\qr b\\par\\qj c\\par\\pard d}", "a\nb\nc\nd",
         [](const QTextDocument& d) {
             // The alignment in force at \par belongs to the paragraph that ends there. The third
             // paragraph goes from right to justified without a \pard between them, and the last
             // is back at the left because \pard resets it.
             return d.findBlockByNumber(0).blockFormat().alignment() == Qt::AlignHCenter
                    && d.findBlockByNumber(1).blockFormat().alignment() == Qt::AlignRight
                    && d.findBlockByNumber(2).blockFormat().alignment() == Qt::AlignJustify
                    && d.findBlockByNumber(3).blockFormat().alignment() == Qt::AlignLeft;
         }},
        {"indents in twips", "{\\rtf1 \\li720\\ri360\\fi-360 a}", "a",
         [](const QTextDocument& d) {
             // There are 1440 twips to an inch and 96 pixels, so 15 twips to a pixel: 720 gives
             // 48, 360 gives 24 and -360 gives -24.
             const QTextBlockFormat f = d.begin().blockFormat();
             return f.leftMargin() == 48 && f.rightMargin() == 24 && f.textIndent() == -24;
         }},
        {"code page bytes", "{\\rtf1\\ansi\\ansicpg1250 \\'f5\\'fb\\'d5\\'db}", "őűŐŰ", nullptr},
        {"unicode with its fallback skipped", "{\\rtf1 \\u8364?x\\uc2\\u8364\\'80\\'80y\\uc0\\u-10179\\u-8704 z}",
         QString::fromUtf8("€x€y😀z"), nullptr},
        {"escaped braces and backslash", "{\\rtf1 \\{a\\}\\\\}", "{a}\\", nullptr},
        {"hyperlink field", "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://x.hu/\"}}{\\fldrslt{\\ul link}}} after}",
         "link after",
         [](const QTextDocument& d) {
             // In "link after" position 0 is the l of the link and position 5 the a of "after",
             // which must no longer belong to the anchor.
             return FormatAt(d, 0).anchorHref() == "http://x.hu/" && FormatAt(d, 0).fontUnderline()
                    && !FormatAt(d, 5).isAnchor();
         }},
        {"a link inside the document", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\\\l \"bm\"}{\\fldrslt here}}}", "here",
         [](const QTextDocument& d) { return FormatAt(d, 0).anchorHref() == "#bm"; }},
        {"a field's result inside a skipped part stays skipped",
         "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\*\\unknown{\\fldrslt hidden}}{\\fldrslt shown}}}", "shown",
         nullptr},
        {"a field other than a link is its result", "{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}", "3",
         [](const QTextDocument& d) { return !FormatAt(d, 0).isAnchor(); }},
        {"pictures and optional destinations skipped",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title t}}a{\\pict\\pngblip 89504e47}{\\*\\generator w;}b}", "ab",
         nullptr},
        {"plain resets, pard keeps characters", "{\\rtf1 \\b\\i a\\plain b\\b\\pard c}", "abc",
         [](const QTextDocument& d) {
             // \plain clears both bold and italic for b. For c, \b comes before \pard, which
             // resets the paragraph only and so leaves it bold.
             return FormatAt(d, 0).font().bold() && !FormatAt(d, 1).font().bold() && !FormatAt(d, 1).fontItalic()
                    && FormatAt(d, 2).font().bold();
         }},
        {"typographic symbols", "{\\rtf1 \\ldblquote a\\rdblquote\\~\\endash}",
         QString(QChar(0x201C)) + u'a' + QChar(0x201D) + QChar(0xA0) + QChar(0x2013), nullptr},
        {"what follows the closing brace is left", "{\\rtf1 a}b", "a", nullptr},
    };
    // Every case reads into a new document, and the checks are EXPECTs, so a failing snippet does
    // not keep the rest from running.
    for (const Case& c : cases) {
        QTextDocument document;
        Read(document, c.rtf);
        EXPECT_EQ(Text(document), c.text) << c.name;
        if (c.holds) {
            EXPECT_TRUE(c.holds(document)) << c.name;
        }
    }
}

TEST_F(RichTextTest, APlainBlobIsWindows1250Text)
{
    QTextDocument document;
    // A blob that does not begin as RTF is taken as it is: the brace and backslash further on stay
    // text, and CR LF makes one paragraph end.
    Read(document, ToCp1250(u"árvíztűrő\r\n{\\rtf in the middle}"));
    EXPECT_EQ(Text(document), QStringLiteral("árvíztűrő\n{\\rtf in the middle}"));
    // Line breaks and blanks may stand before the opening group, but not other text.
    EXPECT_FALSE(IsRtf("plain {\\rtf1}"));
    EXPECT_TRUE(IsRtf("\r\n {\\rtf1}"));
}

TEST_F(RichTextTest, DamagedInputGivesTheTextReadSoFar)
{
    // A reader that called itself for each group could run out of stack here. The contents of the
    // deep groups are dropped, yet their braces must still be counted, or the " z" after them
    // would be lost or misplaced.
    const QByteArray deep = "{\\rtf1 x" + QByteArray(100000, '{') + "y" + QByteArray(100000, '}') + " z}";
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    // In the \bin3 case the three bytes }{} are data, so the brace after them closes the group and
    // b is read as text. In the hex case only the \' is dropped: zz stays, which gives "azzb". The
    // lone surrogates vanish together with their ? fallbacks.
    const Case cases[] = {
        {"unterminated groups", "{\\rtf1 a{\\b b{\\i c", "abc"},
        {"closing braces past the document", "{\\rtf1 a}}}}b", "a"},
        {"100 000 nested groups: the deep contents left out", deep, "x z"},
        {"binary data past the end", "{\\rtf1 a\\bin999999999 {}}", "a"},
        {"binary data with braces in it passed over", "{\\rtf1 a{\\*\\x\\bin3 }{}}b}", "ab"},
        {"not a hex byte", "{\\rtf1 a\\'zzb\\'", "azzb"},
        {"huge numbers", "{\\rtf1 \\fs99999999999999999999\\li-99999999999999\\u99999999 a\\uc-5\\cf99999999999 b}", "ab"},
        {"a cut control word", "{\\rtf1 a\\", "a"},
        {"a word longer than any", "{\\rtf1 a\\" + QByteArray(5000, 'q') + " b}", "ab"},
        {"a lone surrogate dropped", "{\\rtf1 a\\u-10179?b\\u-8704?c}", "abc"},
        {"a field instruction cut short", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x", ""},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        Read(document, c.rtf);
        EXPECT_EQ(Text(document), c.text) << c.name;
    }
}

// A document made by the edit's own cursor, written and read back.
class RoundTripTest : public RichTextTest {
protected:
    // The default is an empty format passed on purpose: insertText() without one would carry on
    // with the format of the text before the cursor.
    void Insert(const QString& text, const QTextCharFormat& format = {}) { cursor_.insertText(text, format); }
    QByteArray Written() { return DocumentToRtf(document_); }
    // Reads into a second document, so that document_ stays as built and the two can be compared.
    void ReadBack() { RtfToDocument(Written(), back_); }

    QTextDocument document_;
    // Must be declared after document_, since members are constructed in the order of their
    // declaration and the cursor attaches itself to the document.
    QTextCursor cursor_{&document_};
    QTextDocument back_;
};

TEST_F(RoundTripTest, CharacterFormatsComeBack)
{
    struct Case {
        const char* name;
        // Sets one property on an otherwise empty format, so a property that turns up uninvited
        // also shows.
        std::function<void(QTextCharFormat&)> set;
    };
    const Case cases[] = {
        {"bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }},
        {"italic", [](QTextCharFormat& f) { f.setFontItalic(true); }},
        {"underline", [](QTextCharFormat& f) { f.setFontUnderline(true); }},
        {"strike", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }},
        {"colour", [](QTextCharFormat& f) { f.setForeground(QColor(0x12, 0x80, 0xFE)); }},
        {"highlight", [](QTextCharFormat& f) { f.setBackground(QColor(Qt::yellow)); }},
        {"10 pt", [](QTextCharFormat& f) { f.setFontPointSize(10); }},
        {"14 pt", [](QTextCharFormat& f) { f.setFontPointSize(14); }},
        {"font", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Courier New")}); }},
        {"link", [](QTextCharFormat& f) {
             f.setAnchor(true);
             f.setAnchorHref(QStringLiteral("#123"));
         }},
    };
    for (const Case& c : cases) {
        // Only document_ is cleared. back_ is used again as it is, so the exact text expected
        // below also requires RtfToDocument to replace what the document held.
        document_.clear();
        QTextCharFormat format;
        c.set(format);
        Insert(QStringLiteral("előtte "));
        Insert(QStringLiteral("formázott"), format);
        Insert(QStringLiteral(" utána"));
        ReadBack();
        EXPECT_EQ(Text(back_), QStringLiteral("előtte formázott utána")) << c.name;
        const QTextCharFormat before = FormatAt(back_, 0);
        // "előtte " takes positions 0 to 6 and "formázott" 7 to 15, so 8 lies inside the formatted
        // word and 20 in " utána", which begins at 16.
        const QTextCharFormat formatted = FormatAt(back_, 8);
        const QTextCharFormat after = FormatAt(back_, 20);
        // Each property is compared with the format that was inserted, not with a fixed value. In
        // the bold case, for instance, this also demands that the text did not come back italic.
        EXPECT_EQ(formatted.font().bold(), format.font().bold()) << c.name;
        EXPECT_EQ(formatted.fontItalic(), format.fontItalic()) << c.name;
        EXPECT_EQ(formatted.fontUnderline(), format.fontUnderline()) << c.name;
        EXPECT_EQ(formatted.fontStrikeOut(), format.fontStrikeOut()) << c.name;
        // An unset size reads as 0, so apart from the two size cases this expects that no size is
        // set on the way.
        EXPECT_EQ(formatted.fontPointSize(), format.fontPointSize()) << c.name;
        EXPECT_EQ(formatted.foreground(), format.foreground()) << c.name;
        EXPECT_EQ(formatted.background(), format.background()) << c.name;
        EXPECT_EQ(formatted.anchorHref(), format.anchorHref()) << c.name;
        // Compared only where the case chose a font; for the others the test leaves open which
        // family comes back.
        if (format.hasProperty(QTextFormat::FontFamilies)) {
            EXPECT_EQ(formatted.fontFamilies(), format.fontFamilies()) << c.name;
        }
        // Both neighbours are looked at: one shows a format that starts too early, the other one
        // that is not switched off.
        for (const QTextCharFormat& plain : {before, after}) {
            EXPECT_FALSE(plain.font().bold() || plain.fontItalic() || plain.fontUnderline() || plain.fontStrikeOut()
                         || plain.isAnchor() || plain.hasProperty(QTextFormat::ForegroundBrush)
                         || plain.hasProperty(QTextFormat::BackgroundBrush) || plain.fontPointSize() > 0)
                << c.name << ": the format stays on its own text";
        }
    }
}

TEST_F(RoundTripTest, ParagraphsComeBackWithAlignmentsAndIndents)
{
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // Paragraph 0 has zero margins, and paragraph 3 has 30 on the left, 15 on the right and an
    // indent of -12. At 15 twips to a pixel these are 450, 225 and -180, whole numbers, so the
    // exact comparison below can hold.
    for (int n = 0; n < 4; ++n) {
        QTextBlockFormat format;
        format.setAlignment(alignments[n]);
        format.setLeftMargin(n * 10);
        format.setRightMargin(n * 5);
        format.setTextIndent(-n * 4);
        // An empty document already has one paragraph. The first round formats that one; inserting
        // there too would give five blocks instead of four.
        if (n > 0)
            cursor_.insertBlock(format);
        else
            cursor_.setBlockFormat(format);
        Insert(QStringLiteral("bekezdés %1").arg(n));
    }
    ReadBack();
    ASSERT_EQ(back_.blockCount(), 4);
    for (int n = 0; n < 4; ++n) {
        const QTextBlock block = back_.findBlockByNumber(n);
        EXPECT_EQ(block.text(), QStringLiteral("bekezdés %1").arg(n));
        EXPECT_EQ(block.blockFormat().alignment(), alignments[n]) << n;
        EXPECT_EQ(block.blockFormat().leftMargin(), n * 10) << n;
        EXPECT_EQ(block.blockFormat().rightMargin(), n * 5) << n;
        EXPECT_EQ(block.blockFormat().textIndent(), -n * 4) << n;
    }
}

TEST_F(RoundTripTest, BulletedParagraphsComeBackInTheirLists)
{
    // plain, two bullets, plain, one bullet: two lists.
    const bool bulleted[] = {false, true, true, false, true};
    for (int n = 0; n < 5; ++n) {
        // The block format is given explicitly so that the new paragraph does not inherit the list
        // of the one before it; each paragraph joins a list only through the lines below.
        if (n > 0)
            cursor_.insertBlock(QTextBlockFormat());
        // A bullet after a plain paragraph opens a new list, and one after a bullet joins its
        // list: paragraph 1 creates the first, 2 is added to it, and 4 creates the second.
        if (bulleted[n] && (n == 0 || !bulleted[n - 1]))
            cursor_.createList(QTextListFormat::ListDisc);
        else if (bulleted[n])
            document_.findBlockByNumber(n - 1).textList()->add(cursor_.block());
        Insert(QStringLiteral("pont %1").arg(n));
    }
    ReadBack();
    ASSERT_EQ(back_.blockCount(), 5);
    EXPECT_EQ(Text(back_), QStringLiteral("pont 0\npont 1\npont 2\npont 3\npont 4")) << "no bullet as text";
    for (int n = 0; n < 5; ++n) {
        const QTextList* list = back_.findBlockByNumber(n).textList();
        EXPECT_EQ(list != nullptr, bulleted[n]) << n;
        if (list != nullptr) {
            EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc) << n;
        }
    }
    // The list objects themselves are compared: neighbouring bullets must share one, while the
    // plain paragraph 3 must keep those around it apart.
    EXPECT_EQ(back_.findBlockByNumber(1).textList(), back_.findBlockByNumber(2).textList());
    EXPECT_NE(back_.findBlockByNumber(2).textList(), back_.findBlockByNumber(4).textList());
}

TEST_F(RichTextTest, AnotherWritersBulletsAreReadAndNumberingIsPlainText)
{
    QTextDocument bullets;
    // The \pntext group is a ready-made bullet for readers that do not know \pn, so its characters
    // must not reach the text. The second paragraph has no \pn group of its own and stays in the
    // list, because no \pard came in between.
    Read(bullets, "{\\rtf1\\ansi {\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                  "\\fi-360\\li720 alma\\par{\\pntext\\f1\\'B7\\tab}barack\\par\\pard k\\'f6rte}");
    EXPECT_EQ(Text(bullets), QStringLiteral("alma\nbarack\nkörte"));
    // Has to be an ASSERT: with no lists at all, the comparison after it would find two null
    // pointers equal and pass.
    ASSERT_NE(bullets.findBlockByNumber(0).textList(), nullptr);
    EXPECT_EQ(bullets.findBlockByNumber(1).textList(), bullets.findBlockByNumber(0).textList());
    EXPECT_EQ(bullets.findBlockByNumber(2).textList(), nullptr) << "\\pard ends the bullets";

    QTextDocument numbered;
    // Decimal numbering in \pn makes no list here, and the "." set as the text after the number
    // must not show up either.
    Read(numbered, "{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}egy}");
    EXPECT_EQ(Text(numbered), QStringLiteral("egy"));
    EXPECT_EQ(numbered.firstBlock().textList(), nullptr);
}

TEST_F(RoundTripTest, TextIsWrittenInTheCodePageWithUnicodeBeyondIt)
{
    // Brings together what needs different treatment: letters of the code page, €, RTF's own
    // special characters, a tab, a line separator and a character outside the code page.
    const QString text = QStringLiteral("őűŐŰ € {x}\\ a\tb") + QChar::LineSeparator + QStringLiteral("c 中");
    Insert(text);
    const QByteArray rtf = Written();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    EXPECT_TRUE(rtf.contains("\\'f5\\'fb\\'d5\\'db")) << rtf.constData();
    // € is code point 8364 and byte 80 in Windows-1250, and both are written. For 中, code point
    // 20013, the code page has no byte, so a question mark stands as the fallback.
    EXPECT_TRUE(rtf.contains("\\u8364\\'80")) << "€ with its code-page byte for older readers";
    EXPECT_TRUE(rtf.contains("\\u20013?")) << "a character the code page lacks";
    EXPECT_TRUE(rtf.contains("\\{x\\}\\\\"));
    EXPECT_TRUE(rtf.contains("\\tab ") && rtf.contains("\\line "));
    // char may be signed, in which case a byte of 0x80 or more would be negative and pass the
    // comparison; the cast prevents that.
    for (const char c : rtf)
        ASSERT_LT(uchar(c), 0x80) << "RTF is written in seven bits";
    ReadBack();
    EXPECT_EQ(Text(back_), text);
}

TEST_F(RoundTripTest, AnEmptyDocumentStaysEmpty)
{
    ReadBack();
    EXPECT_TRUE(back_.isEmpty());
    // An empty QTextDocument still has one block, so a count of 2 would mean that a paragraph end
    // was read as the start of another.
    EXPECT_EQ(back_.blockCount(), 1);
}

// Another program's reader takes what we write to the same words: written
// RTF is no dialect of our own reader. Its text output gives characters as
// Latin-1 bytes, so the text stays within Latin-1.
TEST_F(RoundTripTest, AnotherReaderTakesTheSameText)
{
    // An empty path means that the program was not found; the test is then skipped rather than
    // failed.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh)";
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Three properties on one run, so the other reader meets several control words in a row just
    // before the text.
    QTextCharFormat coloured;
    coloured.setForeground(QColor(Qt::red));
    coloured.setFontPointSize(14);
    coloured.setFontItalic(true);
    // Braces here and a backslash below: left unescaped, they would open a group or start a
    // control word in the other reader.
    Insert(QStringLiteral("Kedves {Partner}, "));
    Insert(QStringLiteral("a számla"), bold);
    Insert(QStringLiteral(" rendezve\\"), coloured);
    Insert(QStringLiteral("\tösszeg") + QChar::LineSeparator + QStringLiteral("100 Ft"));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    cursor_.insertBlock(centred);
    Insert(QStringLiteral("üdvözlettel"));
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("level.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Written());
    // Closing writes out what is still buffered, which has to happen before the other process
    // opens the file.
    file.close();
    QProcess process;
    process.start(unrtf, {QStringLiteral("--text"), file.fileName()});
    // Waits ten seconds at most; a program that fails to start or does not finish gives false and
    // ends the test here.
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    // Its text follows a header ending in a line of dashes.
    const QString output = QString::fromLatin1(process.readAllStandardOutput());
    // Matches 17 dashes and the line feed, 18 characters, which is the step added below. In a
    // longer line of dashes the match still falls on its end, because the line feed must follow.
    const qsizetype body = output.indexOf(QLatin1String("-----------------\n"));
    ASSERT_GE(body, 0) << output.toStdString();
    // simplified() turns each run of white space into one blank on both sides, so tabs, line
    // breaks and paragraph ends may be laid out differently, but the words and their order may
    // not.
    EXPECT_EQ(output.mid(body + 18).simplified(), Text(document_).simplified());
}

} // namespace
