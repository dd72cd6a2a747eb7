// "Munkalap készítése" as the module opens it: the grid from the template's
// activity fields, the sheet written into a copy of the template in the
// temporary folder and handed to the desktop, and a template it cannot read.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/base/report/DocxKit.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/module/KovaModule.h"
#include "tools/kova/worksheet/TfrmMunkalap.h"

#include <QAction>
#include <QDesktopServices>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

using namespace kova::worksheet;
using namespace Qt::StringLiterals;

// Records what the program hands to the desktop instead of opening it.
class TDesktopRecorder : public QObject {
    Q_OBJECT
public:
    QStringList Opened;
public slots:
    // The URL is stored as a local path, so tests can compare it with file names and open the file
    // directly.
    void open(const QUrl& url) { Opened << url.toLocalFile(); }
};

namespace {

// Builds a paragraph with a Word form check box, unticked by default. The name stands both on the
// bookmark and in the field's data, and the ID ties the bookmark's start to its end, so it has to
// differ between bookmarks. The name goes into the XML unescaped and must not contain markup
// characters.
QByteArray CheckBoxParagraph(const QString& name, int id)
{
    const QByteArray n = name.toUtf8();
    const QByteArray i = QByteArray::number(id);
    return "<w:p><w:bookmarkStart w:id=\"" + i + "\" w:name=\"" + n + "\"/>"
           "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"" + n + "\"/><w:enabled/>"
           "<w:checkBox><w:sizeAuto/><w:default w:val=\"0\"/></w:checkBox></w:ffData></w:fldChar></w:r>"
           "<w:r><w:instrText xml:space=\"preserve\"> FORMCHECKBOX </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:bookmarkEnd w:id=\"" + i + "\"/></w:p>";
}

class WorksheetTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::module::InstallKovaWindows(Com());
        // On Unix, Qt takes its temporary folder from TMPDIR, so the sheets land in temp_, where
        // the tests look for them and which is deleted with the fixture.
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        // Qt calls the handler by its slot's name, which is why the recorder is a QObject with a
        // public slot named open. From here on file URLs go to it and no desktop program starts.
        QDesktopServices::setUrlHandler(u"file"_s, &desktop_, "open");
    }
    void TearDown() override
    {
        // The handler points at desktop_, which is destroyed with the fixture, so it is taken off
        // first.
        QDesktopServices::unsetUrlHandler(u"file"_s);
        qunsetenv("TMPDIR");
        KovaWindowTest::TearDown();
    }

    // The template of the fields (and check boxes), named by the setting;
    // each field shows its own name without its digits.
    void UseTemplate(const QStringList& fields, const QStringList& checkBoxes = {})
    {
        QByteArray boxes;
        // The check boxes get the bookmark IDs 100, 101 and so on, in the order of the list.
        for (int i = 0; i < checkBoxes.size(); ++i)
            boxes += CheckBoxParagraph(checkBoxes[i], 100 + i);
        const QString bare = folder_.filePath(u"ures.docx"_s);
        wordtest::WriteDocx(bare, wordtest::DocumentXml(fields, boxes));
        // The bare document is opened again to give its fields a result, then saved under a second
        // name. Field Tev1 shows "tev1 érték", so a grid cell tells which field it was filled
        // from.
        TWordDocument document;
        document.Open(bare);
        for (const QString& field : fields)
            document.SetFieldResult(field, field.toLower() + u" érték"_s);
        const QString path = folder_.filePath(u"munkalap.docx"_s);
        document.SaveAs(path);
        Com().DM().Settings.MunkalapSablon = path;
    }

    // Templates live in folder_ and finished sheets in temp_. Keeping them apart means a file in
    // temp_ was not put there by UseTemplate.
    QTemporaryDir folder_;
    QTemporaryDir temp_;
    TDesktopRecorder desktop_;
};

// Turns the grid into one string per row. A cell without an item gives "-" and an item without
// text gives nothing, so "tev2 érték||" says that both empty cells do have items.
QStringList Rows(const QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : u"-"_s);
        rows << cells.join(u'|');
    }
    return rows;
}

TEST_F(WorksheetTest, TheGridHasARowPerActivityOfTheTemplate)
{
    // The first case lacks Menny2, and the second row's quantity stays empty. The second lists
    // Menny1 after Tev2, and it still belongs to row 1: the number decides, not the position. The
    // third has Tev2 but no Tev1, and the grid is a single blank row.
    const struct {
        QStringList fields;
        QStringList rows;
    } cases[] = {
        {{u"Tev1"_s, u"Menny1"_s, u"Me1"_s, u"Tev2"_s, u"Me2"_s},
         {u"tev1 érték|menny1 érték|me1 érték"_s, u"tev2 érték||"_s}},
        {{u"Tev1"_s, u"Tev2"_s, u"Menny1"_s}, {u"tev1 érték|menny1 érték|"_s, u"tev2 érték||"_s}},
        {{u"CegNev"_s, u"Tev2"_s}, {u"||"_s}},
    };
    for (const auto& c : cases) {
        UseTemplate(c.fields);
        // The window is a local, so it is destroyed at the end of each pass, before the next
        // template is written.
        TfrmMunkalap window(Com(), Owner());
        EXPECT_TRUE(window.TemplateReady());
        EXPECT_EQ(Rows(window.sgItems), c.rows) << c.fields.join(u',').toStdString();
        EXPECT_EQ(window.sgItems->currentColumn(), 1);
        EXPECT_FALSE(window.sgItems->item(0, 0)->flags() & Qt::ItemIsEditable) << "only the quantity is edited";
    }
}

TEST_F(WorksheetTest, ASheetIsWrittenSavedAsTheNextNumberAndOpened)
{
    UseTemplate({u"CegNev"_s, u"CegCim"_s, u"Munkavegzo"_s, u"EsemenySzam"_s, u"Munka"_s, u"Tev1"_s,
                 u"Menny1"_s, u"Tev2"_s},
                {u"JellegAltalanos"_s, u"JellegEgyedi"_s});
    QStringList made;
    for (int sheet = 0; sheet < 2; ++sheet) {
        WhenModal<TfrmMunkalap>([](TfrmMunkalap* window) {
            // The characters &, < and > have a meaning in XML, so the name comes back intact below
            // only if it was escaped when written.
            window->edCompany->setText(u"Kiss & Társa <Kft>"_s);
            window->edAddress->setText(u"1111 Budapest, Fő utca 1."_s);
            window->rbContract->setChecked(true);
            // The spaces around the text are there to be trimmed: the sheet is expected to hold it
            // without them, the quotation marks kept.
            window->Rich->setPlainText(u"  Szűrőcsere \"A\" épület  "_s);
            window->sgItems->item(0, 1)->setText(u"3"_s);
            window->findChild<QAction*>(u"aMake"_s)->trigger();
        });
        Com().Windows.ShowWorksheet(-1);
    }
    // Asserted, not just expected, since both entries are indexed below.
    ASSERT_EQ(desktop_.Opened.size(), 2);
    EXPECT_EQ(desktop_.Opened[0], QDir(temp_.path()).filePath(u"ml0001.docx"_s));
    EXPECT_EQ(desktop_.Opened[1], QDir(temp_.path()).filePath(u"ml0002.docx"_s));
    const QString text = wordtest::DocxText(desktop_.Opened[1]);
    EXPECT_EQ(wordtest::Shown(wordtest::ShownValue(text, u"CegNev"_s)), "Kiss & Társa <Kft>");
    EXPECT_EQ(wordtest::Shown(wordtest::ShownValue(text, u"Munkavegzo"_s)), "Felhasználó 1");
    // The window was opened with -1, without an event, and the sheet then shows number 0.
    EXPECT_EQ(wordtest::Shown(wordtest::ShownValue(text, u"EsemenySzam"_s)), "#0");
    EXPECT_EQ(wordtest::Shown(wordtest::ShownValue(text, u"Munka"_s)), "Szűrőcsere \"A\" épület");
    EXPECT_EQ(wordtest::Shown(wordtest::ShownValue(text, u"Menny1"_s)), "3");
    const QByteArray xml = wordtest::ReadPart(desktop_.Opened[1], "word/document.xml");
    // Word counts font sizes in half points, so 20 is 10 points.
    EXPECT_TRUE(xml.contains("w:sz w:val=\"20\"")) << "the work in 10 points";
    // Justified: the work's paragraph alone.
    EXPECT_EQ(xml.count("w:jc w:val=\"both\""), 1);
    const qsizetype work = xml.indexOf("w:name w:val=\"Munka\"");
    const qsizetype jc = xml.indexOf("w:jc w:val=\"both\"");
    EXPECT_LT(jc, work);
    // Looks backwards from the field's name for the start of its paragraph. The alignment has to
    // stand between the two, which places it in the same paragraph as the work.
    EXPECT_GT(jc, xml.lastIndexOf("<w:p>", work));
    const qsizetype general = xml.indexOf("JellegAltalanos");
    const qsizetype contract = xml.indexOf("JellegEgyedi");
    ASSERT_GT(general, 0);
    ASSERT_GT(contract, general);
    // The check boxes follow each other in the order given to UseTemplate, so the text from the
    // first name to the second belongs to the general box, and what follows to the contract box.
    // Only the latter may be ticked, as rbContract was chosen.
    EXPECT_TRUE(xml.mid(general, contract - general).contains("w:checked w:val=\"0\""));
    EXPECT_TRUE(xml.mid(contract).contains("w:checked w:val=\"1\""));
    // The template stays as it was.
    EXPECT_FALSE(wordtest::DocxText(Com().DM().Settings.MunkalapSablon).contains(u"Kiss"_s));
}

TEST_F(WorksheetTest, AnEventPrefillsTheSheetWithItsNumberAndPartner)
{
    UseTemplate({u"EsemenySzam"_s});
    const int project = AddProject(u"Alfa"_s);
    const int report = AddReport(project, AddArea(project, u"Terület"_s), u"Kazáncsere"_s);
    TfrmMunkalap window(Com(), Owner());
    window.LoadReport(report);
    // The number is the report's ID: with ID 7 the field reads "#7 - Kazáncsere".
    EXPECT_EQ(window.edReport->text(), u"#%1 - Kazáncsere"_s.arg(report));
    EXPECT_FALSE(window.Rich->isReadOnly());
}

TEST_F(WorksheetTest, ATemplateItCannotReadIsSaidAndNoWindowStays)
{
    const QString doc = folder_.filePath(u"munkalap.doc"_s);
    QFile old(doc);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 old binary document");
    old.close();
    // The first path exists but holds no docx, the second does not exist. Both have to end in the
    // same message, with the path in it.
    for (const QString& path : {doc, folder_.filePath(u"nincs.docx"_s)}) {
        Com().DM().Settings.MunkalapSablon = path;
        Com().Windows.ShowWorksheet(-1);
        EXPECT_EQ(Boxes().LastBox().Text, u"Hiba a(z) \"%1\" állomány betöltése közben"_s.arg(path));
        EXPECT_TRUE(Owner()->findChildren<TfrmMunkalap*>().isEmpty());
    }
    EXPECT_TRUE(desktop_.Opened.isEmpty());
}

}  // namespace

#include "Worksheet_test.moc"
