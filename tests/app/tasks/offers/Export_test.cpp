// The project export and the acceptance certificate, read back from the
// .docx they write: its text as docx2txt shows it and its XML.
#include "app/tasks/export/ExportDialogs.h"
#include "app/tasks/export/PPExport.h"
#include "base/containers/TfrmMsg.h"
#include "base/containers/TfrmThread.h"
#include "base/records/RecordTransaction.h"
#include "base/controls/TXButton.h"
#include "base/report/TWordDocument.h"
#include "tests/app/tasks/window/TaskWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tasks;

namespace {

// Writes documents into a temporary folder and reads them back in three ways: as text through
// docx2txt, as the raw XML of the main part, and as whole bytes for files that must stay
// unchanged. ExportTest holds the project and the target path file_, which a test may change
// before it calls Export. CertificateTest builds on it and fills a template instead, into its own
// output_. The project name carries an ampersand and angle brackets, so XML escaping is tried
// along the way.
QString DocxText(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("docx2txt"), {file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives the part as stored, so escaped characters stay visible here, while DocxText shows them
// plain.
QByteArray DocumentXml(const QString& file)
{
    TWordDocument document;
    document.Open(file);
    return document.PartBytes(QStringLiteral("word/document.xml"));
}

// Keeps document order and repeats, so the result filtered for headings is the sequence of heading
// levels.
QStringList Styles(const QByteArray& xml)
{
    QStringList styles;
    const QRegularExpression style(QStringLiteral("<w:pStyle w:val=\"([^\"]+)\"/>"));
    for (auto match = style.globalMatch(QString::fromUtf8(xml)); match.hasNext();)
        styles << match.next().captured(1);
    return styles;
}

// The rows of each table.
std::vector<int> TableRows(const QByteArray& xml)
{
    std::vector<int> rows;
    // Each piece after the split at '<' begins with a tag name. The closing '>' in the patterns
    // below keeps w:tblPr and w:tblGrid from counting as tables.
    const QList<QByteArray> tables = xml.split('<');
    // Holds the index of the table being counted, not a number of rows; -1 means no table has been
    // met yet.
    int count = -1;
    for (const QByteArray& tag : tables) {
        if (tag.startsWith("w:tbl>")) {
            rows.push_back(0);
            count = int(rows.size()) - 1;
        } else if (tag.startsWith("w:tr>") && count >= 0) {
            ++rows[size_t(count)];
        }
    }
    return rows;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray Bytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

class ExportTest : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("projekt.docx"));
        tree_ = Project(QStringLiteral("Irodaház & <Társai>"));
    }

    // An empty taskIds exports the whole project. The heading is just the stem of the style name,
    // to which the exporter adds the level, as in Címsor2. The result is false when the export is
    // stopped or the save fails.
    bool Export(const std::vector<int32_t>& taskIds, bool description, bool notes,
                const QString& heading = QStringLiteral("Címsor"))
    {
        TKXRTExport exporter;
        exporter.ProjectID = tree_;
        exporter.Settings = {file_, QStringLiteral("Normál"), heading, description, notes};
        return exporter.ExportProject(taskIds);
    }

    QTemporaryDir dir_;
    QString file_;
    int32_t tree_ = 0;
};

TEST_F(ExportTest, AProjectWithoutLiveTasksGivesTheTitlePageAndAnEmptyContents)
{
    // The project's one task is marked deleted, so the document must have neither a table nor a
    // heading for it.
    const int32_t dropped = NewTask(tree_, -1, QStringLiteral("Elvetett"));
    PPCom().MarkTaskDeleted(dropped);
    ASSERT_TRUE(Export({}, true, false));
    const QString text = DocxText(file_);
    EXPECT_TRUE(text.contains(QStringLiteral("Irodaház & <Társai>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tartalomjegyzék")));
    EXPECT_FALSE(text.contains(QStringLiteral("Elvetett")));
    const QByteArray xml = DocumentXml(file_);
    // Quotes in XML text may be written plain or escaped, so both forms are accepted.
    EXPECT_TRUE(xml.contains("TOC \\o &quot;1-9&quot;") || xml.contains("TOC \\o \"1-9\"")) << xml.constData();
    EXPECT_TRUE(TableRows(xml).empty());
    EXPECT_TRUE(Styles(xml).filter(QStringLiteral("Címsor")).isEmpty());
    TWordDocument document;
    document.Open(file_);
    EXPECT_TRUE(document.PartBytes(QStringLiteral("word/footer1.xml")).contains("PAGE"));
    // This setting makes Word refresh the fields on opening, and the contents list is such a
    // field.
    EXPECT_TRUE(document.PartBytes(QStringLiteral("word/settings.xml")).contains("updateFields"));
}

TEST_F(ExportTest, HeadingLevelsFollowTheDepthOrTheSelection)
{
    std::vector<int32_t> chain;
    // Builds nine nested tasks. The heading level is depth + 2, so depth 0 gives Címsor2 and depth
    // 7 gives Címsor9; depth 8 would be 10 and is held at 9.
    for (int depth = 0; depth <= 8; ++depth)
        chain.push_back(NewTask(tree_, depth == 0 ? -1 : chain.back(), QStringLiteral("Szint %1").arg(depth)));
    ASSERT_TRUE(Export({}, false, false));
    EXPECT_EQ(Styles(DocumentXml(file_)).filter(QStringLiteral("Címsor")),
              (QStringList{QStringLiteral("Címsor2"), QStringLiteral("Címsor3"), QStringLiteral("Címsor4"),
                           QStringLiteral("Címsor5"), QStringLiteral("Címsor6"), QStringLiteral("Címsor7"),
                           QStringLiteral("Címsor8"), QStringLiteral("Címsor9"), QStringLiteral("Címsor9")}));
    // A selected task below an unselected one is exported at level 2.
    ASSERT_TRUE(Export({chain[4]}, false, false, QStringLiteral("Heading")));
    const QByteArray xml = DocumentXml(file_);
    // A single heading also shows that the tasks below the selected one are not exported with it.
    EXPECT_EQ(Styles(xml).filter(QStringLiteral("Heading")), QStringList{QStringLiteral("Heading2")});
    EXPECT_TRUE(DocxText(file_).contains(QStringLiteral("Szint 4")));
    EXPECT_FALSE(DocxText(file_).contains(QStringLiteral("Szint 3")));
}

TEST_F(ExportTest, TheTableGrowsByTheDescriptionAndNotes)
{
    const int32_t task = NewTask(tree_, -1, QStringLiteral("Alapozás"));
    Store(task, [](TPPNodeData& data) { data.Priority = 2; });
    PPCom().AddNote(task, QStringLiteral("Első & <fontos> feljegyzés"));
    struct TCase {
        bool description;
        bool notes;
        int rows;
    };
    // Three rows are fixed, and the description and the notes add two each: 3 + 2 + 2 = 7.
    for (const TCase& c : {TCase{false, false, 3}, TCase{false, true, 5}, TCase{true, false, 5}, TCase{true, true, 7}}) {
        SCOPED_TRACE(c.rows);
        ASSERT_TRUE(Export({}, c.description, c.notes));
        const QByteArray xml = DocumentXml(file_);
        EXPECT_EQ(TableRows(xml), std::vector<int>{c.rows});
        const QString text = DocxText(file_);
        EXPECT_EQ(text.contains(QStringLiteral("Első & <fontos> feljegyzés")), c.notes);
        EXPECT_EQ(text.contains(QStringLiteral("Feljegyzések")), c.notes);
        EXPECT_TRUE(text.contains(QStringLiteral("Magas")));
        // The inner search finds the last row; the outer one starts a byte before it and finds the
        // row ahead.
        if (c.notes) {
            // The notes are the table's last two rows.
            const QByteArray lastRows = xml.mid(xml.lastIndexOf("<w:tr>", xml.lastIndexOf("<w:tr>") - 1));
            EXPECT_TRUE(lastRows.contains("Feljegyzések") && lastRows.contains("Első &amp; &lt;fontos&gt;"));
        }
    }
}

TEST_F(ExportTest, AStopLeavesTheFormerFileByteForByte)
{
    {
        // The many tasks keep the export running long enough to be stopped midway. One transaction
        // covers the inserts and is committed before the export starts.
        TRecordTransaction transaction(true);
        for (int i = 1; i <= 20000; ++i)
            NewTask(tree_, -1, QStringLiteral("Feladat %1").arg(i));
        ASSERT_TRUE(transaction.Commit());
    }
    {
        // The scope closes the file before the export, so its bytes are on disk by then.
        QFile former(file_);
        ASSERT_TRUE(former.open(QIODevice::WriteOnly));
        former.write("a former document");
    }
    WhenModal<TfrmThread>([](TfrmThread* form) {
        const QDeadlineTimer deadline(60000);
        while (form->isVisible() && !deadline.hasExpired()) {
            const QString action = form->lbActionText->text();
            // "Feladat " is 8 characters, so mid(8) leaves the number. The test is at least 20,
            // not exactly 20, because the label may move on by several tasks between two looks.
            if (action.startsWith(QStringLiteral("Feladat ")) && action.mid(8).toInt() >= 20) {
                form->btnCancel->click();
                return;
            }
            // Pending events are handled here so that the form can go on living while the handler
            // loops.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    });
    EXPECT_FALSE(Export({}, true, true));
    EXPECT_EQ(Bytes(file_), QByteArray("a former document"));
    // The folder must hold the former file alone, with no partly written one beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("projekt.docx")});
}

TEST_F(ExportTest, AFailedSaveLeavesNoFile)
{
    NewTask(tree_, -1, QStringLiteral("Alapozás"));
    // The folder nincs does not exist, so the save has to fail; the last check shows that the
    // export does not create it either.
    file_ = dir_.filePath(QStringLiteral("nincs/projekt.docx"));
    QString shown;
    WhenModal<TfrmMsg>([&shown](TfrmMsg* message) {
        shown = message->Text();
        message->reject();
    });
    EXPECT_FALSE(Export({}, true, false));
    EXPECT_TRUE(shown.contains(QStringLiteral("projekt.docx"))) << shown.toStdString();
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ExportTest, OldFormatNamesAreRefusedNamingTheFile)
{
    file_ = dir_.filePath(QStringLiteral("projekt.doc"));
    EXPECT_TRUE(Raised([&] { Export({}, true, false); }).contains(QStringLiteral("projekt.doc")));
    // Here the template has the old format while the output name is valid, and still no output may
    // appear.
    TKXRTExport exporter;
    exporter.Settings.FileName = dir_.filePath(QStringLiteral("igazolas.docx"));
    exporter.TemplateName = dir_.filePath(QStringLiteral("sablon.doc"));
    EXPECT_TRUE(Raised([&] { exporter.ExportAcceptance(); }).contains(QStringLiteral("sablon.doc")));
    EXPECT_FALSE(QFile::exists(exporter.Settings.FileName));
}

TEST_F(ExportTest, TheEnglishLanguageChoosesEnglishStyles)
{
    TfrmPPExpt dialog(tree_, {}, {});
    dialog.cbLanguage->setCurrentIndex(1);
    // In Qt setCurrentIndex does not send activated, which is kept for a choice by the user, so
    // the test sends it.
    emit dialog.cbLanguage->activated(1);
    EXPECT_EQ(dialog.cbHeadingStyle->currentText(), QStringLiteral("Heading"));
    EXPECT_EQ(dialog.cbNormalStyle->currentText(), QStringLiteral("Normal"));
}

TEST_F(ExportTest, TheMenuExportsAndRemembersItsSettings)
{
    const int32_t task = NewTask(tree_, -1, QStringLiteral("Alapozás"));
    Node(task);
    WhenModal<TfrmPPExpt>([this](TfrmPPExpt* dialog) {
        dialog->edFileName->setText(file_);
        dialog->cbNotes->setChecked(true);
        dialog->btnOk->click();
    });
    // Answers the question whether to load the finished file. Like the dialog handler, it must be
    // in place before the trigger.
    boxes_.Answer(mrNo);
    Window().aExportProject->trigger();
    EXPECT_TRUE(DocxText(file_).contains(QStringLiteral("Alapozás")));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Kívánja betölteni az elkészült %1 állományt?").arg(file_));
    // A new dialog for the same project must come up with the values the first one was accepted
    // with.
    TfrmPPExpt again(tree_, {}, {});
    EXPECT_EQ(again.edFileName->text(), file_);
    EXPECT_TRUE(again.cbNotes->isChecked());
}

class CertificateTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        task_ = NewTask(tree_, -1, QStringLiteral("Átadás"));
        Store(task_, [](TPPNodeData& data) { data.Priority = 0; });
        output_ = dir_.filePath(QStringLiteral("igazolas.docx"));
    }

    // ProjectID is not set, so the project name expected in the certificate has to be found from
    // the task.
    bool Certificate(const QString& templateName)
    {
        TKXRTExport exporter;
        exporter.TaskID = task_;
        exporter.TemplateName = templateName;
        exporter.Settings.FileName = output_;
        return exporter.ExportAcceptance();
    }

    // A template of one table, rows × columns, without a "cegnev" field.
    QString PlainTemplate(int rows, int columns)
    {
        TWordDocument document;
        document.NewEmpty();
        document.DefineStyles(QStringLiteral("Normál"), QStringLiteral("Címsor"));
        const std::vector<TWordDocument::TRow> table(size_t(rows), TWordDocument::TRow(size_t(columns), TWordDocument::TCell{}));
        document.AppendTable(table, columns);
        // The size in the name keeps the templates apart and lets a test recognise the right one
        // in the message.
        const QString name = dir_.filePath(QStringLiteral("sablon%1x%2.docx").arg(rows).arg(columns));
        document.SaveAs(name);
        return name;
    }

    int32_t task_ = 0;
    QString output_;
};

TEST_F(CertificateTest, TheDemoTemplateGetsTheTaskAndTheProjectName)
{
    const QString demo = QStringLiteral(UGYV_DEMO_SEED "/../installation/Teljesitesigazolas.docx");
    const QByteArray before = Bytes(demo);
    ASSERT_TRUE(Certificate(demo));
    EXPECT_EQ(Bytes(demo), before) << "the template is copied";
    const QString text = DocxText(output_);
    EXPECT_TRUE(text.contains(QStringLiteral("#%1 - Átadás").arg(task_))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Alacsony")));
    EXPECT_TRUE(text.contains(QStringLiteral("Feladat:"))) << "the labels stay";
    TWordDocument filled;
    filled.Open(output_);
    QString company;
    ASSERT_TRUE(filled.GetFieldResult(QStringLiteral("cegnev"), company));
    EXPECT_EQ(company, QStringLiteral("Irodaház & <Társai>"));
}

TEST_F(CertificateTest, ATemplateWithoutTheFieldIsFilledButTheName)
{
    // Four rows by four columns is just enough: one row or one column fewer is refused in the next
    // test.
    ASSERT_TRUE(Certificate(PlainTemplate(4, 4)));
    const QString text = DocxText(output_);
    EXPECT_TRUE(text.contains(QStringLiteral("#%1 - Átadás").arg(task_))) << text.toStdString();
    // The field is the one place the project name goes, so without it the name must be absent.
    EXPECT_FALSE(text.contains(QStringLiteral("Irodaház")));
}

TEST_F(CertificateTest, ATooSmallFirstTableIsRefusedNamingTheTemplate)
{
    // Each size is one short in a single direction, so both limits are tried, and the refusal must
    // leave no output behind.
    for (auto [rows, columns] : {std::pair{3, 4}, std::pair{4, 3}}) {
        const QString name = PlainTemplate(rows, columns);
        EXPECT_TRUE(Raised([&] { Certificate(name); }).contains(QFileInfo(name).fileName())) << rows << columns;
        EXPECT_FALSE(QFile::exists(output_));
    }
}
