// The document alone: filled, saved and read back again, with the fields,
// line breaks and namespaces as a word processor expects them.
#include "base/report/TWordDocument.h"

#include "base/core/Exceptions.h"
#include "tests/base/report/DocxKit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace wordtest {
namespace {

// Text form fields of the kinds a template holds: plain names and names with markers.
const QStringList kFields = {QStringLiteral("ugyfelnev"),     QStringLiteral("bszam"),       QStringLiteral("cikknev_t1"),
                             QStringLiteral("userdata_mABC"), QStringLiteral("szumertek_p"), QStringLiteral("noteszlap")};

// Each test gets a directory of its own that goes away with the fixture, so the fixed file names
// used below cannot clash between tests.
class WordReportTest : public ::testing::Test {
protected:
    // Writes the template afresh before each test, with kFields in their order; the first test
    // later expects the same names back in that order.
    void SetUp() override
    {
        templateFile_ = dir_.filePath(QStringLiteral("sablon.docx"));
        WriteTemplate(templateFile_, kFields, true);
    }

    QTemporaryDir dir_;
    QString templateFile_;
};

// The user's saved copy is read back and written again: each round keeps the
// package well-formed (a namespace declared twice is refused by every reader).
TEST_F(WordReportTest, ADocumentSavedAgainStaysWellFormed)
{
    // Each round opens what the round before it saved: sablon.docx gives kor1.docx, that gives
    // kor2.docx, and that kor3.docx. A fault that saving adds to the package would therefore pile
    // up or stop the next Open.
    QString file = templateFile_;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        TWordDocument document;
        ASSERT_NO_THROW(document.Open(file));
        // The value differs in each round, so the SZ/3 read at the end can only come from the
        // third save.
        ASSERT_TRUE(document.SetFieldResult(QStringLiteral("bszam"), QStringLiteral("SZ/%1").arg(round)));
        file = dir_.filePath(QStringLiteral("kor%1.docx").arg(round));
        document.SaveAs(file);
    }
    TWordDocument last;
    ASSERT_NO_THROW(last.Open(file));
    QString value;
    ASSERT_TRUE(last.GetFieldResult(QStringLiteral("bszam"), value));
    EXPECT_EQ(value, QStringLiteral("SZ/3"));
    // The lists are compared in order, so three saves may neither lose, double nor move a field.
    EXPECT_EQ(last.TextFields(), kFields);
    // Each prefix is declared once on the root, and the body keeps its own.
    QXmlStreamReader xml(ReadPart(file, "word/document.xml"));
    // The reader must stand on the root here, as namespaceDeclarations() gives only those of the
    // current element.
    ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
    QStringList prefixes;
    for (const QXmlStreamNamespaceDeclaration& declaration : xml.namespaceDeclarations())
        prefixes << declaration.prefix().toString();
    // removeDuplicates() returns how many entries it took out, so 0 means that the prefixes were
    // all different.
    EXPECT_EQ(prefixes.removeDuplicates(), 0) << prefixes.join(u' ').toStdString();
    EXPECT_EQ(xml.qualifiedName().toString(), QStringLiteral("w:document"));
}

// A field whose result holds another field: changing one of them saves,
// changing both is the damaged document's message and writes nothing.
TEST_F(WordReportTest, AFieldInsideAnothersResultIsKeptOrRefusedAsDamaged)
{
    // Gives the runs of one text field: begin with its name, instruction, separator, result and
    // end. The result is put in as markup, not as text, so a whole second field can be passed
    // there.
    const auto field = [](const QByteArray& name, const QByteArray& result) {
        return "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"" + name +
               "\"/><w:textInput/></w:ffData></w:fldChar></w:r>"
               "<w:r><w:instrText xml:space=\"preserve\"> FORMTEXT </w:instrText></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + result +
               "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    };
    // The result of kulso is the run "elotte " followed by the complete field belso, whose own
    // result is "bent". Replacing the result of kulso thus covers belso as well.
    const QByteArray body =
        "<w:p>" + field("kulso", "<w:r><w:t>elotte </w:t></w:r>" + field("belso", "<w:r><w:t>bent</w:t></w:r>")) +
        "</w:p>";
    const QString nested = dir_.filePath(QStringLiteral("beagyazott.docx"));
    WriteDocx(nested,
              "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
                  "</w:body></w:document>");
    struct Case {
        const char* name;
        QStringList changed;
        bool refused;
    };
    // With one name changed there is one stretch to replace; with both, the stretch of belso lies
    // inside that of kulso, and the two replacements overlap.
    const Case cases[] = {
        {"the inner one", {QStringLiteral("belso")}, false},
        {"the outer one", {QStringLiteral("kulso")}, false},
        {"both", {QStringLiteral("kulso"), QStringLiteral("belso")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWordDocument document;
        ASSERT_NO_THROW(document.Open(nested));
        // Setting succeeds in the refused case too: the conflict must come to light in SaveAs, not
        // here.
        for (const QString& name : c.changed)
            ASSERT_TRUE(document.SetFieldResult(name, name.toUpper()));
        const QString saved = dir_.filePath(QStringLiteral("mentett.docx"));
        // The cases share one output name. Without the removal, the file saved by an earlier case
        // would make the check that nothing was written fail.
        QFile::remove(saved);
        if (c.refused) {
            // ADD_FAILURE is reached only when SaveAs returns normally. The message has to name
            // the document that was opened, not the target of the save.
            try {
                document.SaveAs(saved);
                ADD_FAILURE() << "saved";
            } catch (const EBorvikaException& error) {
                EXPECT_TRUE(error.Message().startsWith(QStringLiteral("A(z) beagyazott.docx dokumentum sérült")))
                    << error.Message().toStdString();
            }
            // Neither the target nor a file beside it with .part added to its name may remain
            // after the refusal.
            EXPECT_FALSE(QFile::exists(saved));
            EXPECT_FALSE(QFile::exists(saved + QStringLiteral(".part")));
            continue;
        }
        ASSERT_NO_THROW(document.SaveAs(saved));
        TWordDocument back;
        ASSERT_NO_THROW(back.Open(saved));
        // Only the changed fields are looked up again; what becomes of belso when kulso alone is
        // replaced is left open.
        for (const QString& name : c.changed) {
            QString value;
            ASSERT_TRUE(back.GetFieldResult(name, value)) << name.toStdString();
            EXPECT_EQ(value, name.toUpper());
        }
    }
}

// A line break typed as CR LF or as a lone CR is one break, as LF is.
// A field written in its own size and justified: its run carries the size
// at the size's place among its properties, its paragraph one alignment at
// the alignment's place, whatever properties the paragraph had.
TEST_F(WordReportTest, ASizedJustifiedFieldKeepsThePropertiesInTheirOrder)
{
    const QByteArray field = FieldParagraph(QStringLiteral("munka"), 7);
    const struct {
        const char* name;
        QByteArray paragraphProperties;  // put after the paragraph's start
    } cases[] = {
        {"none", {}},
        {"spacing", "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>"},
        {"its own centring", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>"},
        {"a mark's run properties", "<w:pPr><w:spacing w:after=\"0\"/><w:rPr><w:b/></w:rPr></w:pPr>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray paragraph = field;
        // The paragraph has to begin with the bare five-character tag, without attributes, or the
        // insertion would split it. In the first case the array is empty and nothing is inserted.
        paragraph.insert(5, c.paragraphProperties);  // after "<w:p>"
        const QString source = dir_.filePath(QStringLiteral("forras.docx"));
        WriteDocx(source, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                          "<w:body>" + paragraph + "<w:sectPr/></w:body></w:document>");
        TWordDocument document;
        document.Open(source);
        // Asks for 10 points and justified text. The value holds &, < and >, which must be escaped
        // in the XML and still read back as typed.
        ASSERT_TRUE(document.SetFieldResult(QStringLiteral("munka"), QStringLiteral("Kiss & Társa <Kft>"), 10, true));
        const QString saved = dir_.filePath(QStringLiteral("kesz.docx"));
        document.SaveAs(saved);
        const QByteArray xml = ReadPart(saved, "word/document.xml");
        // One alignment in total: the centred case must have its own replaced, not a second one
        // added beside it.
        EXPECT_EQ(xml.count("w:jc "), 1);
        EXPECT_TRUE(xml.contains("<w:jc w:val=\"both\"/>"));
        // Only the last case has these run properties of the paragraph mark; in the others indexOf
        // gives -1 and the order check is left out. Where they are present, the alignment must
        // stand before them.
        const qsizetype marks = xml.indexOf("<w:rPr><w:b/></w:rPr></w:pPr>");
        if (marks >= 0) {
            EXPECT_LT(xml.indexOf("w:jc"), marks);
        }
        // WordprocessingML counts sizes in half points, so 10 points become 20. The match runs on
        // into the text element, so the properties must stand directly before it in the run.
        EXPECT_TRUE(xml.contains("<w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr><w:t")) << xml.toStdString();
        EXPECT_EQ(Shown(ShownValue(DocxText(saved), QStringLiteral("munka"))), "Kiss & Társa <Kft>");
    }
}

// The document holds the text field nev and the check box jelleg, so each kind can be told from
// the other: nev is no check box, and setting it as one returns false.
TEST_F(WordReportTest, CheckBoxesAreSetAndAnUnknownOneIsRefused)
{
    const QByteArray box = "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"jelleg\"/>"
                           "<w:checkBox><w:sizeAuto/><w:default w:val=\"0\"/><w:checked w:val=\"1\"/></w:checkBox>"
                           "</w:ffData></w:fldChar></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    const QString source = dir_.filePath(QStringLiteral("doboz.docx"));
    WriteDocx(source, DocumentXml({QStringLiteral("nev")}, box));
    // The source has the box checked while its default is 0. The false round must turn 1 into 0;
    // the true round opens the source again and must leave a single element with 1.
    for (bool checked : {false, true}) {
        TWordDocument document;
        document.Open(source);
        EXPECT_EQ(document.CheckBoxes(), QStringList{QStringLiteral("jelleg")});
        EXPECT_FALSE(document.SetCheckBox(QStringLiteral("nev"), true));
        ASSERT_TRUE(document.SetCheckBox(QStringLiteral("jelleg"), checked));
        const QString saved = dir_.filePath(QStringLiteral("doboz_kesz.docx"));
        document.SaveAs(saved);
        const QByteArray xml = ReadPart(saved, "word/document.xml");
        EXPECT_EQ(xml.count("w:checked"), 1);
        // The match includes the closing tag, so the state must remain the last child, after the
        // size and the default.
        EXPECT_TRUE(xml.contains(checked ? "<w:checked w:val=\"1\"/></w:checkBox>" : "<w:checked w:val=\"0\"/></w:checkBox>"));
    }
}

TEST_F(WordReportTest, EveryKindOfLineBreakInAValueIsOneBreak)
{
    TWordDocument document;
    ASSERT_NO_THROW(document.Open(templateFile_));
    // Three breaks, each of another kind. CR LF must be taken as a pair, or the value would come
    // back with four breaks and an empty line after "egy".
    ASSERT_TRUE(document.SetFieldResult(QStringLiteral("bszam"), QStringLiteral("egy\r\nketto\rharom\nnegy")));
    const QString saved = dir_.filePath(QStringLiteral("sorok.docx"));
    document.SaveAs(saved);
    TWordDocument back;
    ASSERT_NO_THROW(back.Open(saved));
    QString value;
    ASSERT_TRUE(back.GetFieldResult(QStringLiteral("bszam"), value));
    EXPECT_EQ(value, QStringLiteral("egy\nketto\nharom\nnegy"));
    EXPECT_EQ(ReadPart(saved, "word/document.xml").count("<w:br/>"), 3);
}

} // namespace
} // namespace wordtest
