// The source documentation commands as the main window's "Delphi doc" menu
// runs them, over a small Pascal project the tests write: the dialogs
// answered as a user answers them, the tree read back from the topic file.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/FailingInserts.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/chooser/TfrmLinks.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/pasdoc/KbaPasDoc.h"
#include "tools/kbas/pasdoc/TfrmPas.h"
#include "tools/kbas/pasdoc/TfrmReg.h"
#include "tools/kbas/sidelists/KbaSideLists.h"
#include "tools/kbas/structure/KbaStructure.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kbas;

namespace {


// The project: App.dpr naming Main.pas, its options file pointing at the
// library folder, where MyUnit uses Deep.
const std::pair<const char*, const char*> kProject[] = {
    {"proj/App.dpr",
     "program App;\r\n\r\nuses\r\n  Forms,\r\n  Main in 'Main.pas' {Form1};\r\n\r\n{$R *.res}\r\n\r\n"
     "begin\r\n  Application.Run;\r\nend.\r\n"},
    {"proj/App.dof", "[Directories]\r\nOutputDir=\r\nSearchPath=..\\lib\r\n"},
    {"proj/Main.pas",
     "unit Main;\r\n\r\ninterface\r\n\r\nuses Windows, Forms, MyUnit;\r\n\r\ntype\r\n"
     "  TPoint3 = record x, y, z: Double; end;\r\n"
     "  TForm1 = class(TForm)\r\n  private\r\n    FCount: Integer;\r\n  public\r\n    procedure Run;\r\n"
     "    function Total: Integer;\r\n  end;\r\n"
     "  TShape = class\r\n  private\r\n    FSize: Double;\r\n  public\r\n    procedure Draw;\r\n  end;\r\n\r\n"
     "const\r\n  Max = 10;\r\n\r\nvar\r\n  Form1: TForm1;\r\n\r\n"
     "function Sum(a, b: Integer): Integer;\r\n\r\n"
     "implementation\r\n\r\nprocedure Hidden;\r\nbegin\r\nend;\r\n\r\nend.\r\n"},
    {"lib/myunit.pas", "unit MyUnit;\r\ninterface\r\nuses SysUtils, Deep;\r\nprocedure Hello;\r\nimplementation\r\nend.\r\n"},
    {"lib/Deep.pas", "unit Deep;\r\ninterface\r\nconst Level = 3;\r\nimplementation\r\nend.\r\n"},
    {"proj/Lib.dpr", "library Lib;\r\nuses Main in 'Main.pas';\r\nbegin\r\nend.\r\n"},
    {"proj/Quiet.pas", "unit Quiet;\r\n{ no LIBRARY here, says the comment }\r\ninterface\r\nconst A = 1;\r\nimplementation\r\nend.\r\n"},
    {"proj/NoDof.dpr", "program NoDof;\r\nbegin\r\nend.\r\n"},
    {"proj/Haunt.dpr", "program Haunt;\r\nuses Ghost in 'Ghost.pas';\r\nbegin\r\nend.\r\n"},
    {"proj/Haunt.dof", "[Directories]\r\nSearchPath=\r\n"},
    {"proj/Ghost.pas", "unit Ghost;\r\ninterface\r\nuses Phantom;\r\nimplementation\r\nend.\r\n"},
    {"elsewhere/phantom.pas", "unit Phantom;\r\ninterface\r\nvar Seen: Boolean;\r\nimplementation\r\nend.\r\n"},
};

// The documented topic of the fixture: the first of its family.
const QByteArray kTopId("D0000000", 8);

// The other workstation: deletes the topic the first one documents into.
int DeleteTheDocumentedTopic()
{
    // Set before any file is opened, because the first workstation holds the same files open while
    // this task deletes.
    engine::SetBusyTimeout(30000);
    TestApplication();
    // Comes before the files are opened, as this task has no fixture to set up the knowledge base
    // for it.
    UseKnowledgeBaseDictionary();
    TKbaFiles files;
    // The users are opened from the program folder, the topics and the rest from the database's
    // own folder under the root.
    files.OpenUsers(PrgIni().ProgramDir);
    files.OpenDatabase(PrgIni().RootDir + QStringLiteral("Help/"));
    // The result is handed back as an exit code, zero for success, and the test that runs the task
    // compares it with zero.
    return DeleteTopicTree(files, kTopId) ? 0 : 1;
}

// gtest runs an environment's SetUp before the first test, so the task is known by its name before
// any test asks for it. AddGlobalTestEnvironment takes ownership, so the object is not deleted
// here.
class PasDocWorkstationTasks : public ::testing::Environment {
public:
    void SetUp() override { otherworkstation::Register("kbas-delete-documented", [] { return DeleteTheDocumentedTopic(); }); }
};

::testing::Environment* const kPasDocTasks = ::testing::AddGlobalTestEnvironment(new PasDocWorkstationTasks);

// Sets the fields through a list of pointers. A field not named in the list keeps its default, so
// a new option has to be added here as well as to the table in Options.
TDocOptions AllOn()
{
    TDocOptions options;
    for (bool* field : {&options.Units, &options.SystemUnits, &options.Types, &options.Consts, &options.Vars,
                        &options.Procedures, &options.Classes, &options.Privates, &options.Protecteds, &options.Publics,
                        &options.Publisheds, &options.OtherUnits})
        *field = true;
    return options;
}

// Each test gets an empty topic to document into and its own copy of the Pascal sources on disk.
// The order within a test is fixed: log in, queue the answers for the dialogs, run the command,
// then read the tree back from the topic file and not from the window.
class PasDoc : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        TUserRecord editor = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                      0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, editor));
        // All rights but bit 2: 0xFFFFFFFF & ~2 = 0xFFFFFFFD.
        // WithoutTheStructureRightNothingIsMade relies on this user being refused.
        TUserRecord reader = MakeUser(QString(), QStringLiteral("Kovács"), QStringLiteral("titok"),
                                      QStringLiteral("k@x.hu"), 0xFFFFFFFFu & ~2u);
        ASSERT_TRUE(InsertNewUser(*files.Users, reader));
        TTopicHead top = NewTopicHead(TopLevelParent(), QStringLiteral("Források"), QByteArray(editor.UserId, 6), 0,
                                      QDateTime::currentDateTime());
        // The insert gives the topic its id within the family D, so the id is read from the record
        // afterwards. In a fresh database it is D0000000, the one the other workstation's task
        // deletes.
        ASSERT_TRUE(InsertNewTopic(*files.Topics, top, u'D'));
        topId_ = IdBytes(top.TopicId);
        sources_ = kbas_.RootDir() + QStringLiteral("src/");
        for (const auto& [name, text] : kProject) {
            const QString path = sources_ + QString::fromLatin1(name);
            // The names carry folders such as proj/ and lib/, which have to exist before the file
            // can be opened for writing.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        // The list is separated by semicolons. The blank after the separator and the spelling
        // "Demo" are deliberate: DEMO must still be recognised.
        PrfStd().RegistryStoreOf(TRegRoot::LocalMachine)
            .WriteString(QString::fromUtf8(kProgramKey), QStringLiteral("DelphiDocUsers"), QStringLiteral("admin; Demo"));
    }

    std::unique_ptr<TfrmMain> LogIn(const QString& name = QStringLiteral("DEMO"), const QString& password = QStringLiteral("demo"))
    {
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        EXPECT_TRUE(window->Started());
        // The commands document below the selected topic, so every window starts with the
        // fixture's topic selected.
        window->JumpTo(topId_);
        return window;
    }
    QString Source(const char* name) const { return sources_ + QString::fromLatin1(name); }
    // The open dialog answered with these files.
    void Choose(const QStringList& names)
    {
        QStringList paths;
        // Each path is put in quotes and the paths are joined by blanks, the form in which a file
        // dialog takes several names in one line.
        for (const QString& name : names)
            paths << u'"' + sources_ + name + u'"';
        WhenModal<QFileDialog>([paths](QFileDialog* dialog) {
            dialog->selectFile(paths.join(u' '));
            // QFileDialog declares accept as protected while QDialog has it public. The call
            // through the base class compiles and still reaches the override.
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    // The options dialog answered with these options.
    static void Options(const TDocOptions& options)
    {
        WhenModal<TfrmReg>([options](TfrmReg* dialog) {
            // Pairs each box with the option it must end up with, so one loop can set all the
            // dependent ones.
            const std::pair<QCheckBox*, bool> boxes[] = {
                {dialog->cbUnits, options.Units},       {dialog->cbSystemUnits, options.SystemUnits},
                {dialog->cbTypes, options.Types},       {dialog->cbConsts, options.Consts},
                {dialog->cbVars, options.Vars},         {dialog->cbProcedures, options.Procedures},
                {dialog->cbClasses, options.Classes},   {dialog->cbPrivates, options.Privates},
                {dialog->cbProtecteds, options.Protecteds}, {dialog->cbPublics, options.Publics},
                {dialog->cbPublisheds, options.Publisheds}, {dialog->cbOtherUnits, options.OtherUnits},
            };
            // The dependent boxes first: they are ticked while enabled.
            dialog->cbUnits->setChecked(true);
            // With both master boxes ticked, all boxes that hang on them are enabled and can take
            // their values in the loop.
            dialog->cbClasses->setChecked(true);
            for (const auto& [box, on] : boxes)
                if (box != dialog->cbUnits && box != dialog->cbClasses)
                    box->setChecked(on);
            // The master boxes get their real values last. Set earlier, an unticked one would have
            // disabled its dependants before they could be ticked.
            dialog->cbUnits->setChecked(options.Units);
            dialog->cbClasses->setChecked(options.Classes);
            dialog->btnOk->click();
        });
    }
    static void Run(TfrmMain& window, const char* action)
    {
        // Found and enabled are asserted before the trigger, so a missing or disabled item fails
        // here under its own name. A failed ASSERT leaves just this function; the calling test
        // goes on.
        QAction* item = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
    }
    // The subtree below the topic, one line a topic: its path from below
    // the topic, its icon, "c" for a comment.
    static QStringList Outline(TfrmMain& window, const QByteArray& id, const QString& prefix = QString())
    {
        QStringList lines;
        std::vector<TTopicHead> children = ReadChildren(*window.Files().Topics, id, true);
        // The children are put in the order they have in the tree, since the expected lists are
        // compared line by line.
        SortByOrder(children);
        for (const TTopicHead& child : children) {
            const QString path = prefix + FieldText(child.Caption, sizeof child.Caption);
            lines << path + u' ' + QString::number(child.Icon) + (IsComment(child) ? QStringLiteral(" c") : QString());
            // Goes depth first, with the caption added to the prefix. MyUnit in the folder Units
            // thus gives "App/Main/Units/MyUnit 36 c", directly after the line of its folder.
            lines += Outline(window, IdBytes(child.TopicId), path + u'/');
        }
        return lines;
    }
    static QByteArray Find(TfrmMain& window, const QByteArray& from, const QString& path)
    {
        // Walks down one caption at a time, matching the spelling exactly, and gives an empty id
        // as soon as a step is not found. An empty path still splits into one empty caption and
        // finds nothing, so callers treat the starting topic itself separately.
        QByteArray id = from;
        for (const QString& caption : path.split(u'/')) {
            const std::vector<TTopicHead> children = ReadChildren(*window.Files().Topics, id, true);
            const auto found = std::find_if(children.begin(), children.end(), [&](const TTopicHead& head) {
                return FieldText(head.Caption, sizeof head.Caption) == caption;
            });
            if (found == children.end())
                return {};
            id = IdBytes(found->TopicId);
        }
        return id;
    }
    static QString PlainOf(TfrmMain& window, const QByteArray& id)
    {
        // A topic that cannot be read and one without text both give an empty string. Where the
        // difference matters, a test reads the topic as well.
        TTopicText topic;
        if (!ReadTopicText(*window.Files().Topics, id, topic))
            return {};
        // The stored rich text goes through a document, so the comparisons see its words and line
        // ends but none of its formatting.
        QTextDocument document;
        RtfToDocument(topic.Text, document);
        return document.toPlainText();
    }
    // Lists just the folders directly under Kbafiles. An empty result therefore means that no copy
    // of a source was left behind.
    QStringList AttachmentFolders() const
    {
        return QDir(kbas_.HelpDir() + QStringLiteral("Kbafiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    // Not constant over a test: the edge cases delete this topic and set the id anew for every
    // row.
    QByteArray topId_;
    QString sources_;
};

TEST_F(PasDoc, TheMenuShowsToTheListedUsersOnly)
{
    const struct {
        const char* name;
        const char* password;
        bool shown;
    } cases[] = {{"DEMO", "demo", true}, {"Kovács", "titok", false}};
    for (const auto& c : cases) {
        const std::unique_ptr<TfrmMain> window = LogIn(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        auto* tools = window->findChild<QMenu*>(QStringLiteral("mnuTools"));
        auto* doc = window->findChild<QMenu*>(QStringLiteral("mDelphiDoc"));
        ASSERT_NE(doc, nullptr);
        // The menu is never opened in a test. The signal is emitted by hand because the item is
        // shown or hidden when the menu is about to appear.
        emit tools->aboutToShow();
        EXPECT_EQ(doc->menuAction()->isVisible(), c.shown) << c.name;
    }
}

TEST_F(PasDoc, TheAdvancedRunBuildsOneTopicPerNameWithTheSourcesAttached)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TDocOptions options = AllOn();
    // With system units off, Windows and Forms are left out and MyUnit stands directly under
    // Units. With the option on, the first edge case expects two folders there instead.
    options.SystemUnits = false;
    Options(options);
    // Both answers are queued before the command, since it runs the dialogs itself and returns
    // when everything is written.
    Choose({QStringLiteral("proj/App.dpr")});
    Run(*window, "mCreateDoc");

    // Protected and Published have no folder, as neither class has such members, and Hidden is
    // missing because it stands after "implementation". MyUnit is found over the search path in
    // App.dof, and Deep in turn over the uses of MyUnit. Under Other units the caption is the
    // file's spelling, myunit, while Units keeps the one from the source.
    EXPECT_EQ(Outline(*window, topId_), (QStringList{
        u"App 39"_qs,
        u"App/Main 40"_qs,
        u"App/Main/Units 41"_qs,
        u"App/Main/Units/MyUnit 36 c"_qs,
        u"App/Main/Types 41"_qs,
        u"App/Main/Types/TPoint3 37 c"_qs,
        u"App/Main/Consts 41"_qs,
        u"App/Main/Consts/Max 38 c"_qs,
        u"App/Main/Vars 41"_qs,
        u"App/Main/Vars/Form1 38 c"_qs,
        u"App/Main/Classes 41"_qs,
        u"App/Main/Classes/TForm1 33"_qs,
        u"App/Main/Classes/TForm1/Private 41"_qs,
        u"App/Main/Classes/TForm1/Private/FCount 38 c"_qs,
        u"App/Main/Classes/TForm1/Public 41"_qs,
        u"App/Main/Classes/TForm1/Public/Run 34 c"_qs,
        u"App/Main/Classes/TForm1/Public/Total 35 c"_qs,
        u"App/Main/Classes/TShape 33"_qs,
        u"App/Main/Classes/TShape/Private 41"_qs,
        u"App/Main/Classes/TShape/Private/FSize 38 c"_qs,
        u"App/Main/Classes/TShape/Public 41"_qs,
        u"App/Main/Classes/TShape/Public/Draw 34 c"_qs,
        u"App/Main/Procedures 41"_qs,
        u"App/Main/Procedures/Sum 35 c"_qs,
        u"App/Other units 39"_qs,
        u"App/Other units/myunit 40"_qs,
        u"App/Other units/myunit/Units 41"_qs,
        u"App/Other units/myunit/Units/Deep 36 c"_qs,
        u"App/Other units/myunit/Procedures 41"_qs,
        u"App/Other units/myunit/Procedures/Hello 34 c"_qs,
        u"App/Other units/Deep 40"_qs,
        u"App/Other units/Deep/Consts 41"_qs,
        u"App/Other units/Deep/Consts/Level 38 c"_qs,
    }));
    // The sources copied into the run's folder and attached.
    EXPECT_EQ(AttachmentFolders(), QStringList{u"App0000"_qs});
    // The attached names are kept in lower case, whereas the folder and the copies on disk keep
    // their own spelling: app0000/app.dpr refers to a file in App0000.
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Find(*window, topId_, u"App"_qs)),
              QStringList{u"app0000/app.dpr"_qs});
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Find(*window, topId_, u"App/Other units/Deep"_qs)),
              QStringList{u"app0000/deep.pas"_qs});
    EXPECT_TRUE(QFile::exists(kbas_.HelpDir() + u"Kbafiles/App0000/Main.pas"_qs));
    // The options kept, one byte each.
    const auto stored = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(QString::fromUtf8(kProgramKey), u"SystemUnits"_qs);
    // Fatal, because the value is dereferenced on the next line.
    ASSERT_TRUE(stored);
    // An option switched off is stored as a zero byte and not left out, so the registry holds the
    // user's choice.
    EXPECT_EQ(stored->Data, QByteArray(1, 0));
    EXPECT_EQ(PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(QString::fromUtf8(kProgramKey), u"OtherUnits"_qs)->Data,
              QByteArray(1, 1));
    // A complete run ends without a message and leaves the selection where it was, although many
    // topics were made below it.
    EXPECT_EQ(window->SelectedId(), topId_);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The runs' edge cases: each line the outline must hold, and the lines it
// must not.
TEST_F(PasDoc, TheAdvancedRunsEdgeCases)
{
    // Starts from all options on and lets the row change one, so every row shows the effect of a
    // single option.
    const auto with = [](auto change) {
        TDocOptions options = AllOn();
        change(options);
        return options;
    };
    // The outline's lines are compared whole, icon number included. Quiet.pas has the word
    // "library" just in a comment and is skipped all the same, and neither skipped file brings up
    // a box. A missing options file does, and its box names the full path.
    const struct {
        const char* name;
        TDocOptions options;
        QStringList files;
        std::vector<int> answers;  // of the boxes, in order
        QStringList holds;
        QStringList lacks;
        QStringList boxes;  // the texts of the boxes shown
    } cases[] = {
        {"system units in their own folders", AllOn(), {u"proj/Main.pas"_qs}, {},
         {u"Main/Units/System units/Windows 36 c"_qs, u"Main/Units/System units/Forms 36 c"_qs,
          u"Main/Units/Custom units/MyUnit 36 c"_qs},
         {u"Main/Units/MyUnit 36 c"_qs}, {}},
        {"no visibility folder without its option", with([](TDocOptions& o) { o.Privates = false; }),
         {u"proj/Main.pas"_qs}, {}, {u"Main/Classes/TForm1/Public/Run 34 c"_qs},
         {u"Main/Classes/TForm1/Private 41"_qs}, {}},
        {"other units need the units", with([](TDocOptions& o) { o.Units = false; }), {u"proj/App.dpr"_qs}, {},
         {u"App/Main 40"_qs}, {u"App/Other units 39"_qs, u"App/Main/Units 41"_qs}, {}},
        {"a project without its options file is skipped", AllOn(), {u"proj/NoDof.dpr"_qs}, {},
         {}, {u"NoDof 39"_qs}, {u"Not found DOF file: "_qs + Source("proj/NoDof.dof")}},
        {"a file naming a library anywhere is skipped", AllOn(), {u"proj/Lib.dpr"_qs, u"proj/Quiet.pas"_qs}, {},
         {}, {u"Lib 39"_qs, u"Quiet 40"_qs}, {}},
        {"a unit not found and not located is left out", AllOn(), {u"proj/Haunt.dpr"_qs}, {mrNo},
         {u"Haunt/Ghost/Units/Custom units/Phantom 36 c"_qs}, {u"Haunt/Other units 39"_qs},
         {u"Not found: phantom.pas\nDo you want to locate it?"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TfrmMain> window = LogIn();
        // The boxes add up over the rows, so those of this row are the ones after this count.
        const size_t shown = boxes_.Boxes().size();
        // The replies are queued before the command runs, because the questions come up in the
        // middle of it. Rows without a question queue none.
        for (const int answer : c.answers)
            boxes_.Answer(answer);
        Options(c.options);
        Choose(c.files);
        // Called directly and not through the menu, since the menu path is already covered by the
        // test above.
        window->CreateDelphiDocAdv();
        const QStringList outline = Outline(*window, topId_);
        for (const QString& line : c.holds)
            EXPECT_TRUE(outline.contains(line)) << qPrintable(line) << "\n" << qPrintable(outline.join(u'\n'));
        for (const QString& line : c.lacks)
            EXPECT_FALSE(outline.contains(line)) << qPrintable(line);
        QStringList texts;
        for (size_t i = shown; i < boxes_.Boxes().size(); ++i)
            texts << boxes_.Boxes()[i].Text;
        EXPECT_EQ(texts, c.boxes);
        // Each case starts on an empty topic again.
        ASSERT_TRUE(DeleteTopicTree(window->Files(), topId_));
        TTopicHead top = NewTopicHead(TopLevelParent(), u"Források"_qs, "000001", 0, QDateTime::currentDateTime());
        ASSERT_TRUE(InsertNewTopic(*window->Files().Topics, top, u'D'));
        // The new topic's id is taken from the insert and not assumed to be the old one.
        topId_ = IdBytes(top.TopicId);
    }
}

TEST_F(PasDoc, AUnitLocatedByTheUserIsDocumentedBelowOtherUnits)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    // Answers the question whether to locate the unit. The run then opens a second file dialog,
    // which the refusing row of the edge cases never reaches.
    boxes_.Answer(mrYes);
    Options(AllOn());
    const QString project = Source("proj/Haunt.dpr");
    const QString located = Source("elsewhere/phantom.pas");
    // The answer for the second dialog is queued from inside the first. Both have the same type,
    // so queued together they could not be told apart by it.
    WhenModal<QFileDialog>([project, located](QFileDialog* dialog) {
        // The second open dialog, for the unit not found, after this one.
        WhenModal<QFileDialog>([located](QFileDialog* locate) {
            locate->selectFile(located);
            static_cast<QDialog*>(locate)->accept();
        });
        dialog->selectFile(project);
        static_cast<QDialog*>(dialog)->accept();
    });
    window->CreateDelphiDocAdv();
    const QStringList outline = Outline(*window, topId_);
    EXPECT_TRUE(outline.contains(u"Haunt/Other units 39"_qs)) << qPrintable(outline.join(u'\n'));
    // Phantom lies outside the project and its search path, yet it is read like any found unit.
    // Its caption follows the file name, phantom.pas, and not the spelling in the source.
    EXPECT_TRUE(outline.contains(u"Haunt/Other units/phantom/Vars/Seen 38 c"_qs));
    EXPECT_EQ(boxes_.LastBox().Text, u"Not found: phantom.pas\nDo you want to locate it?"_qs);
}

TEST_F(PasDoc, ASecondRunAttachesInTheNextFolder)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    for (int run = 0; run < 2; ++run) {
        Options(AllOn());
        Choose({u"proj/App.dpr"_qs});
        window->CreateDelphiDocAdv();
    }
    // The number behind the project's name counts up, so the second run does not overwrite the
    // copies of the first.
    EXPECT_EQ(AttachmentFolders(), (QStringList{u"App0000"_qs, u"App0001"_qs}));
    std::vector<TTopicHead> projects = ReadChildren(*window->Files().Topics, topId_, true);
    SortByOrder(projects);
    // Both runs made a topic called App. Find would stop at the first match, so the second one is
    // taken by its position.
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, IdBytes(projects[1].TopicId)),
              QStringList{u"app0001/app.dpr"_qs});
}

TEST_F(PasDoc, AFailedWriteMakesNothingNamesTheSourceAndTakesItsCopiesBack)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    // Swapped in after the login and before the command, so the window works normally until the
    // run starts inserting its topics.
    window->Files().Topics = std::make_unique<TFailingInserts>(kbas_.HelpDir(), QStringLiteral("KBADAT.BDT"), 4);
    Options(AllOn());
    Choose({u"proj/App.dpr"_qs});
    window->CreateDelphiDocAdv();
    // The inserts that had succeeded before the failure are gone too: the tree of a run is written
    // whole or not at all.
    EXPECT_TRUE(Outline(*window, topId_).isEmpty());
    ASSERT_FALSE(boxes_.Boxes().empty());
    // The box names the source being written when the insert failed, not the project that was
    // chosen.
    EXPECT_TRUE(boxes_.LastBox().Text.contains(u"Main.pas"_qs)) << qPrintable(boxes_.LastBox().Text);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(u"nem változott"_qs));
    // The copies are plain files outside the database. They do not vanish with the undone topics
    // and have to be removed separately.
    EXPECT_TRUE(AttachmentFolders().isEmpty());
    // No mark was left for the other user.
    TUserRecord reader{};
    ASSERT_TRUE(FindUserByName(*window->Files().Users, u"Kovács"_qs, reader));
    // New topics are marked unread for other users. Marks left from an undone run would point at
    // topics that do not exist.
    EXPECT_TRUE(TopicsOfUser(*window->Files().Marks, QByteArray(reader.UserId, 6)).isEmpty());
}

TEST_F(PasDoc, ATopicAnotherWorkstationDeletedMeanwhileTakesNoDocumentation)
{
    // The other workstation knows the fixed id alone. If the fixture's topic had another one, the
    // task would delete something else and the test would prove nothing.
    ASSERT_EQ(topId_, kTopId);
    const std::unique_ptr<TfrmMain> window = LogIn();
    Options(AllOn());
    const QString path = Source("proj/App.dpr");
    // The file dialog is the one moment at which the command has started but written nothing, so
    // the deletion is placed there.
    WhenModal<QFileDialog>([path](QFileDialog* dialog) {
        // Deleted while the sources are chosen.
        EXPECT_EQ(otherworkstation::Run("kbas-delete-documented"), 0);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    window->CreateDelphiDocAdv();
    TTopicHead head{};
    // The run must not bring the deleted topic back, nor hang its own topics below an id that is
    // gone, which the empty outline shows.
    EXPECT_FALSE(ReadTopicHead(*window->Files().Topics, kTopId, head));
    EXPECT_TRUE(Outline(*window, kTopId).isEmpty());
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(u"nem változott"_qs));
    // The refusal also leaves no folder with copied sources.
    EXPECT_TRUE(AttachmentFolders().isEmpty());
}

TEST_F(PasDoc, ASectionPastTheTopicsLimitIsSaidAndNothingIsMade)
{
    QByteArray unit = "unit Big;\r\ninterface\r\nconst\r\n";
    // The lines add up to 123,780 bytes: 13 fixed characters in each of the 6000, and the 22,890
    // digits of the numbers twice. All of it belongs into one topic, Consts.
    for (int i = 0; i < 6000; ++i)
        unit += "  Value" + QByteArray::number(i) + " = " + QByteArray::number(i) + ";\r\n";
    unit += "implementation\r\nend.\r\n";
    QFile file(Source("proj/Big.pas"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(unit);
    // Closed so that the text is on disk before the command reads the file.
    file.close();
    const std::unique_ptr<TfrmMain> window = LogIn();
    // Main.pas would fit and comes first, so the failure strikes when part of the work is already
    // done.
    Choose({u"proj/Main.pas"_qs, u"proj/Big.pas"_qs});
    Run(*window, "mCreateProject");
    EXPECT_TRUE(Outline(*window, topId_).isEmpty()) << "Main.pas neither: one transaction";
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Túl nagy szöveg! A(z) "_qs)) << qPrintable(boxes_.LastBox().Text);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(u"Big.pas dokumentációja nem írható"_qs));
}

TEST_F(PasDoc, WithoutTheStructureRightNothingIsMade)
{
    const std::unique_ptr<TfrmMain> window = LogIn(u"Kovács"_qs, u"titok"_qs);
    // The user is not on the list for the menu either, so the methods are called directly. No
    // dialog is answered, because the refusal has to come before the first one opens.
    window->CreateDelphiDocAdv();
    window->CreateDelphiDocStd();
    // One box for each of the two commands, so neither relies on the other's check.
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[0].Text, u"A téma-szerkezet nem módosítható."_qs);
    EXPECT_TRUE(Outline(*window, topId_).isEmpty());
}

TEST_F(PasDoc, ThePlainRunWritesTheInterfaceSectionsIntoComments)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    // The options file is chosen along with the project, yet it gets no topic of its own.
    Choose({u"proj/App.dpr"_qs, u"proj/App.dof"_qs});
    Run(*window, "mCreateProject");
    // Unlike the advanced run, this one makes one comment per section and not one topic per name.
    // It keeps the file endings in the captions and does not follow MyUnit into the library
    // folder.
    EXPECT_EQ(Outline(*window, topId_), (QStringList{
        u"App.dpr 0"_qs,
        u"App.dpr/Main.pas 0"_qs,
        u"App.dpr/Main.pas/Types 0 c"_qs,
        u"App.dpr/Main.pas/Consts 0 c"_qs,
        u"App.dpr/Main.pas/Vars 0 c"_qs,
        u"App.dpr/Main.pas/Procedures & Functions 0 c"_qs,
        u"App.dpr/Main.pas/Uses 0 c"_qs,
    }));
    const QString project = PlainOf(*window, Find(*window, topId_, u"App.dpr"_qs));
    EXPECT_TRUE(project.startsWith(u"App\n\nFilename:        App.dpr\nPath:            "_qs)) << qPrintable(project);
    EXPECT_TRUE(project.contains(u"\nDocumented by DEMO\n\n\nProject source:\n\nprogram App;\n"_qs));
    const QString uses = PlainOf(*window, Find(*window, topId_, u"App.dpr/Main.pas/Uses"_qs));
    // Lower case, in two groups, with the order of the source kept in each: Windows, Forms and
    // MyUnit become windows and forms above, myunit below.
    EXPECT_EQ(uses, u"Uses\n\nSystem units:\nwindows\nforms\n\nUser units:\nmyunit"_qs);
    const QString routines = PlainOf(*window, Find(*window, topId_, u"App.dpr/Main.pas/Procedures & Functions"_qs));
    EXPECT_TRUE(routines.contains(u"function Sum"_qs)) << qPrintable(routines);
    // The procedure stands after "implementation", where the section text ends.
    EXPECT_FALSE(routines.contains(u"Hidden"_qs));
}

TEST_F(PasDoc, SynchronizingCarriesTheTextsOfTheSameCaptions)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    // Two runs over the same project give two trees with the same captions. The first plays the
    // older one with texts written by hand, the second the fresh one that is to receive them.
    for (int run = 0; run < 2; ++run) {
        Options(AllOn());
        Choose({u"proj/App.dpr"_qs});
        window->CreateDelphiDocAdv();
    }
    std::vector<TTopicHead> projects = ReadChildren(*window->Files().Topics, topId_, true);
    SortByOrder(projects);
    ASSERT_EQ(projects.size(), 2u);
    const QByteArray old = IdBytes(projects[0].TopicId);
    const QByteArray fresh = IdBytes(projects[1].TopicId);
    TTopFile& topics = *window->Files().Topics;
    // The paths are relative to the project's topic, and the empty one means that topic itself.
    // They cover the root, a class, a leaf deep in Other units and a unit that is moved
    // afterwards.
    const struct {
        const char* path;
        const char* text;
    } written[] = {
        {"", "A program."},
        {"Main/Classes/TForm1", "Az ablak."},
        {"Other units/Deep/Consts/Level", "A mélység."},
        {"Other units/myunit", "A saját egység."},
    };
    for (const auto& w : written) {
        const QByteArray id = *w.path ? Find(*window, old, QString::fromUtf8(w.path)) : old;
        ASSERT_FALSE(id.isEmpty()) << w.path;
        // The texts are stored as plain code page 1250 bytes, so the later check for rich text
        // shows that the carrying itself converts them.
        ASSERT_EQ(WriteTopicText(topics, id, ToCp1250(QString::fromUtf8(w.text)), true), TTextSave::Saved);
    }
    // Moved out of "Other units" in the new tree: the old side's folder is
    // looked through, so it still finds its text.
    ASSERT_EQ(MoveTopic(topics, Find(*window, fresh, u"Other units/myunit"_qs), fresh), TStructureOutcome::Done);
    // Renamed in the new tree: it keeps its own (empty) text.
    ASSERT_TRUE(RenameTopic(topics, Find(*window, fresh, u"Main/Procedures"_qs), u"Routines"_qs));
    // Sum has a text in the old tree, but its folder is called Routines in the new one. Topics are
    // matched by their captions on the way down, so this text must stay behind.
    ASSERT_EQ(WriteTopicText(topics, Find(*window, old, u"Main/Procedures/Sum"_qs), "Összeg", true), TTextSave::Saved);

    // The selected topic is the one that receives the texts; the chooser then names the one they
    // are taken from.
    window->JumpTo(fresh);
    WhenModal<TfrmLinks>([old](TfrmLinks* chooser) {
        EXPECT_FALSE(chooser->btnAdd->isEnabled());
        chooser->SelectTopic(old);
        chooser->btnok->click();
    });
    Run(*window, "mSync");
    for (const auto& w : written) {
        QString path = QString::fromUtf8(w.path);
        // In the new tree this unit was moved up next to Main, so it is looked for there, while
        // the old tree still has it under Other units.
        if (path == u"Other units/myunit")
            path = u"myunit"_qs;
        const QByteArray id = *w.path ? Find(*window, fresh, path) : fresh;
        EXPECT_EQ(PlainOf(*window, id), QString::fromUtf8(w.text)) << w.path;
        TTopicText topic;
        ASSERT_TRUE(ReadTopicText(topics, id, topic));
        EXPECT_TRUE(IsRtf(topic.Text)) << "carried as rich text";
    }
    // Finding an empty text proves little unless the topic exists; the rename above was asserted
    // for that reason.
    EXPECT_EQ(PlainOf(*window, Find(*window, fresh, u"Main/Routines/Sum"_qs)), QString());
    EXPECT_EQ(window->SelectedId(), fresh);

    // The old tree deleted while the chooser is open: named, nothing carried.
    ASSERT_EQ(WriteTopicText(topics, fresh, ToCp1250(u"Új"_qs), true), TTextSave::Saved);
    TKbaFiles* files = &window->Files();
    WhenModal<TfrmLinks>([old, files](TfrmLinks* chooser) {
        chooser->SelectTopic(old);
        // The deletion comes between the choice and the OK button, so the chooser hands back an id
        // that was valid when it was picked.
        ASSERT_TRUE(DeleteTopicTree(*files, old));
        chooser->btnok->click();
    });
    window->SyncDelphiDoc();
    EXPECT_EQ(boxes_.LastBox().Text, u"Nem található téma: App"_qs);
    // The text written just before is still there, so the failed search emptied nothing.
    EXPECT_EQ(PlainOf(*window, fresh), u"Új"_qs);
}

TEST_F(PasDoc, TheTemplateReplacesAnEditableText)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    auto* doc = window->findChild<QMenu*>(QStringLiteral("mDelphiDoc"));
    auto* insert = window->findChild<QAction*>(QStringLiteral("mInsTemplate"));
    // The item is enabled or disabled as the menu opens, so the signal is emitted again after
    // every change of the text's state.
    emit doc->aboutToShow();
    EXPECT_FALSE(insert->isEnabled()) << "read-only text";
    // The command switches the read-only state, which is on when a topic has just been opened.
    Run(*window, "mnuReadOnly");
    emit doc->aboutToShow();
    ASSERT_TRUE(insert->isEnabled());
    insert->trigger();
    // The whole text is replaced and not added to, and the topic's caption becomes its first line.
    EXPECT_EQ(window->reText->toPlainText(),
              u"Források\n\n<Syntax>\n\n<Description>\n\nParaméterek\n<Desc>\n\nVisszatérési érték\n<Desc>\n\nPélda\n<Desc>"_qs);
    // Stored when the topic is left.
    window->JumpTo(topId_);
    EXPECT_TRUE(PlainOf(*window, topId_).startsWith(u"Források\n\n<Syntax>"_qs));
}

// Topics below a unit have no attachment of their own, so the search climbs to the nearest parent
// that has one. Total sits four levels below Main and opens main.pas, and its caption becomes the
// text to look for.
TEST_F(PasDoc, QuickViewShowsTheNearestSourceAndTheName)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    Options(AllOn());
    Choose({u"proj/App.dpr"_qs});
    window->CreateDelphiDocAdv();
    const QByteArray app = Find(*window, topId_, u"App"_qs);
    const struct {
        const char* path;
        const char* file;      // the viewer's caption
        const char* selected;  // the text selected in it
    } cases[] = {
        {"", "app.dpr", ""},
        {"Main/Classes/TForm1/Public/Total", "main.pas", "Total"},
        {"Main/Classes", "main.pas", ""},
        {"Other units/Deep/Consts/Level", "deep.pas", "Level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The empty path stands for the project's topic, which Find cannot reach, so its id is
        // used directly.
        window->JumpTo(*c.path ? Find(*window, app, QString::fromUtf8(c.path)) : app);
        auto* tree = window->findChild<QMenu*>(QStringLiteral("pmTree"));
        // Whether the item is visible is settled as the context menu is about to open, so this
        // must come before the check.
        emit tree->aboutToShow();
        QAction* quick = window->findChild<QAction*>(QStringLiteral("pmQuickView"));
        ASSERT_TRUE(quick->isVisible());
        quick->trigger();
        auto* viewer = window->findChild<TfrmPas*>();
        ASSERT_NE(viewer, nullptr);
        // Compared in lower case, because this test is about which file is shown and not about its
        // spelling.
        EXPECT_EQ(viewer->windowTitle().toLower(), QString::fromLatin1(c.file));
        // Folders and the project itself select nothing: their captions, such as Classes, are no
        // names from the source.
        EXPECT_EQ(viewer->mmSource->textCursor().selectedText(), QString::fromLatin1(c.selected));
        EXPECT_TRUE(viewer->isVisible());
    }
    // "Preview" of the attachment the list shows.
    window->JumpTo(Find(*window, app, u"Main"_qs));
    QAction* preview = window->findChild<QAction*>(QStringLiteral("pmPreview"));
    // One attachment and no more, so item 0 is certainly the unit's source.
    ASSERT_EQ(window->lvFiles->topLevelItemCount(), 1);
    window->lvFiles->setCurrentItem(window->lvFiles->topLevelItem(0));
    preview->trigger();
    // The last quick view had deep.pas open. The viewer found through the window now shows the
    // other file.
    EXPECT_EQ(window->findChild<TfrmPas*>()->windowTitle(), u"Main.pas"_qs);
    EXPECT_TRUE(window->findChild<TfrmPas*>()->mmSource->toPlainText().startsWith(u"unit Main;\n"_qs));
    // A topic of its own hides the item.
    window->JumpTo(topId_);
    emit window->findChild<QMenu*>(QStringLiteral("pmTree"))->aboutToShow();
    // Neither this topic nor anything above it has a source attached, so there is nothing to show.
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("pmQuickView"))->isVisible());
}

TEST_F(PasDoc, TheViewerStaysOnTopUntilToggledAndSavesItsLines)
{
    TfrmPas viewer;
    EXPECT_TRUE(viewer.StaysOnTop());
    // A file that cannot be opened leaves the viewer usable under the title Untitled, with no
    // exception and no box to answer.
    viewer.ShowSource(u"/nowhere/x.pas"_qs, QString());
    EXPECT_EQ(viewer.windowTitle(), u"Untitled"_qs);
    // Qt hides a window when its flags change, so the viewer has to show itself again after each
    // toggle.
    viewer.tbStayOnTop->trigger();
    EXPECT_FALSE(viewer.StaysOnTop());
    EXPECT_TRUE(viewer.isVisible()) << "shown again after the flag's change";
    viewer.tbStayOnTop->trigger();
    EXPECT_TRUE(viewer.StaysOnTop());
    EXPECT_TRUE(viewer.tbStayOnTop->isChecked());

    // The search ignores the case: "FUNCTION sum" selects "function Sum" as the source spells it.
    viewer.ShowSource(Source("proj/Main.pas"), u"FUNCTION sum"_qs);
    EXPECT_EQ(viewer.windowTitle(), u"Main.pas"_qs);
    EXPECT_EQ(viewer.mmSource->textCursor().selectedText(), u"function Sum"_qs);
    const QString copy = Source("proj/Copy.pas");
    viewer.SaveFile(copy);
    QFile saved(copy);
    // Opened without the text flag, so the line ends are read as they are and the comparison
    // covers every byte, the last CR LF included.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile original(Source("proj/Main.pas"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original.readAll()) << "the lines, CR LF between them";
}

TEST_F(PasDoc, TheOptionsDialogTiesTheDependentBoxes)
{
    // The dialog is built from options that are all off and is never shown. The dependent boxes
    // must therefore start disabled, not just after the first click.
    TfrmReg dialog(TDocOptions{});
    EXPECT_FALSE(dialog.cbSystemUnits->isEnabled());
    for (QCheckBox* box : {dialog.cbPrivates, dialog.cbProtecteds, dialog.cbPublics, dialog.cbPublisheds})
        EXPECT_FALSE(box->isEnabled());
    dialog.cbUnits->setChecked(true);
    dialog.cbClasses->setChecked(true);
    EXPECT_TRUE(dialog.cbSystemUnits->isEnabled());
    EXPECT_TRUE(dialog.cbPublisheds->isEnabled());
    // A value missing reads as off; stored ones as written.
    EXPECT_FALSE(ReadDocOptions().Units);
    TDocOptions options;
    options.Classes = true;
    options.Publisheds = true;
    WriteDocOptions(options);
    const TDocOptions read = ReadDocOptions();
    EXPECT_TRUE(read.Classes && read.Publisheds);
    // Checks the options left off as well, so a value written under the wrong name would be
    // noticed.
    EXPECT_FALSE(read.Units || read.Privates || read.OtherUnits);
}

} // namespace
