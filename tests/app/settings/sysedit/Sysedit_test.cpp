/*
 * Tests the parameter file window of the menu code SYSEDIT and the plain text editor it can open.
 * The fixture writes parameter files to a temporary company folder and a list of names to the
 * program folder; the window then shows the listed files that exist and opens the selected one in
 * an editor chosen by its path. LastEditor gives the tests that editor. The Kiértékel tests add
 * users and a denied key to see whose values are shown. The last fixture drives the text editor
 * alone and compares the files it writes byte by byte.
 */
#include "app/settings/iniedit/TIniEditForm.h"
#include "app/settings/paramtree/TParamForm.h"
#include "app/settings/sysedit/TSyseditForm.h"

#include "app/frames/functions/Openers.h"
#include "app/kxr/editor/TKxrEditForm.h"
#include "app/records/users/UserRestrictions.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TUsersList.h"
#include "app/users/TfrmSlUsersNam.h"
#include "base/containers/PlainControls.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so a test that
// cares about the difference asks QFile::exists as well.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Rendszer paraméterezés" of the menu code SYSEDIT over a company of the
// year 07 whose parameter files lie in its data folder.
class SyseditTest : public ::testing::Test {
protected:
    // The derived fixture calls this first and builds on the tables and files made here. The
    // contents are minimal: a test that needs other values writes the file again.
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                             QStringLiteral("USERSPER.DAT")});
        const QString data = installation_.CompanyDir();
        installation_.WriteParameterFile(data, QStringLiteral("SYSTEM.INI"), {QStringLiteral("kpartiz=2")});
        installation_.WriteParameterFile(data, QStringLiteral("KESZLET.INI"), {QStringLiteral("nyitó=1")});
        // ERT.INI has to exist although no test reads its value: reloading the parameters fails as
        // a whole when it is missing, which the Alkalmaz test makes use of.
        installation_.WriteParameterFile(data, QStringLiteral("ERT.INI"), {QStringLiteral("x=1")});
        installation_.WriteParameterFile(data, QStringLiteral("PARAM.INI"), {QStringLiteral("x=1")});
    }

    // One file name per line, without a folder. Tests that open the window call this first, so
    // that the list is in place when the window starts.
    void WriteFileList(const QByteArray& lines)
    {
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("SYSFILE.DAT"), lines);
    }

    // The caller owns the window: tests delete it at their end or let its Pardon button close and
    // free it.
    TSyseditForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("SYSEDIT"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TSyseditForm*>(factory(nullptr));
        form->show();
        return form;
    }

    // Keeps the order of the rows, so a comparison also checks the order in which the window lists
    // the files.
    static QStringList Listed(TSyseditForm* form)
    {
        QStringList paths;
        for (int i = 0; i < form->Files->topLevelItemCount(); ++i)
            paths << form->Files->ItemPath(form->Files->topLevelItem(i));
        return paths;
    }

    // Needs the full path exactly as listed. The assertion catches a path that is not in the list,
    // where the loop would leave the earlier selection standing.
    static void Select(TSyseditForm* form, const QString& path)
    {
        for (int i = 0; i < form->Files->topLevelItemCount(); ++i)
            if (form->Files->ItemPath(form->Files->topLevelItem(i)) == path)
                form->Files->setCurrentItem(form->Files->topLevelItem(i));
        ASSERT_EQ(form->Files->GetSelectedPath(), path);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// The choice rests on the path alone, and none of these files has to exist. A name can outweigh
// its extension: SYSTEM.TAB opens in the parameter tree while MERLEG.TAB opens as a report table.
// Case does not matter, and a year after the name is accepted for system24.ini but turns
// KESZLET25.INI into plain text.
TEST_F(SyseditTest, EachFileOpensInTheEditorOfItsPath)
{
    const struct {
        const char* Path;
        TSettingsEditor Editor;
    } cases[] = {
        {"/a/DEMO/KESZLET.INI", TSettingsEditor::ParamTree},
        {"/a/DEMO/KESZLET25.INI", TSettingsEditor::Text},
        {"/a/DEMO/system24.ini", TSettingsEditor::ParamTree},
        {"/a/DEMO/PARAM.INI", TSettingsEditor::ParamTree},
        {"/a/DEMO/ERT.INI", TSettingsEditor::ParamTree},
        {"/a/DEMO/TERM.INI", TSettingsEditor::ParamTree},
        {"/a/DEMO/MERLEG.TAB", TSettingsEditor::ReportTable},
        {"/a/DEMO/SYSTEM.TAB", TSettingsEditor::ParamTree},
        {"/a/Program/START.KXR", TSettingsEditor::Script},
        {"/a/Program/PALWIN.INI", TSettingsEditor::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsEditorOf(QString::fromLatin1(c.Path)), c.Editor) << c.Path;
}

TEST_F(SyseditTest, TheListTakesTheProgramFolderFileThenTheDataFolderFileAndSkipsTheRest)
{
    // The same name in both folders shows the order of search: the program folder's copy is listed
    // and the other one is left out.
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("MERLEG.TAB"), "x\r\n");
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("MERLEG.TAB"), "y\r\n");
    // Four lines give two rows. The lower-case system.ini finds SYSTEM.INI and is listed as
    // spelled on disk, NINCS.TXT exists in neither folder, and the last line is blank.
    WriteFileList("system.ini\r\nMERLEG.TAB\r\nNINCS.TXT\r\n\r\n");
    QPointer<TSyseditForm> form = Open();
    EXPECT_EQ(Listed(form), QStringList({installation_.CompanyDir() + QStringLiteral("SYSTEM.INI"),
                                         installation_.ProgramDir() + QStringLiteral("MERLEG.TAB")}))
        << Listed(form).join(u' ').toStdString();
    EXPECT_EQ(form->Files->GetSelectedPath(), installation_.CompanyDir() + QStringLiteral("SYSTEM.INI"));
    // Evaluating has a meaning for parameter files, so the button follows the selection: enabled
    // on SYSTEM.INI, disabled on the report table.
    EXPECT_TRUE(form->BtnKiertekel->isEnabled());
    Select(form, installation_.ProgramDir() + QStringLiteral("MERLEG.TAB"));
    EXPECT_FALSE(form->BtnKiertekel->isEnabled());
    form->BtnPardon1->click();
    // The window frees itself through a deferred delete, which has to be sent by hand as no event
    // loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(SyseditTest, AParameterFileOfAnotherYearWarnsWithItsPathAndCancelOpensNothing)
{
    // The company works in year 07, so the 06 in the name marks the file as belonging to another
    // year.
    const QString other = installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("SYSTEM06.INI"),
                                                           {QStringLiteral("kpartiz=1")});
    WriteFileList("SYSTEM.INI\r\n");
    QPointer<TSyseditForm> form = Open();
    // The row is put in directly, so the test depends on the question asked at opening and not on
    // how the list was filled.
    form->Files->clear();
    form->Files->AddFile(other, false);
    form->Files->setCurrentItem(form->Files->topLevelItem(0));

    // The answer is set before the click because the box is asked and answered within it.
    boxes_.Answer(mrCancel);
    form->BtnRendben->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Figyelem! Nem a tárgyévhez tartozó paraméter állomány! (%1)").arg(other));
    EXPECT_EQ(boxes_.LastBox().Type, mtWarning);
    EXPECT_EQ(boxes_.LastBox().ButtonCaptions.size(), 2);
    EXPECT_EQ(boxes_.LastBox().DefaultButtonCaption, boxes_.LastBox().ButtonCaptions.last());
    // Still null, since no editor was opened before and Cancel has to stop ahead of creating one.
    EXPECT_EQ(form->LastEditor(), nullptr);

    boxes_.Answer(mrOk);
    form->BtnRendben->click();
    auto* editor = qobject_cast<TParamForm*>(form->LastEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FilePath(), other);

    // The file of the year opens without a question.
    form->Files->clear();
    form->Files->AddFile(installation_.CompanyDir() + QStringLiteral("SYSTEM.INI"), false);
    form->Files->setCurrentItem(form->Files->topLevelItem(0));
    form->BtnRendben->click();
    // Two boxes in all, one for Cancel and one for OK: the third press added none.
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    // A second file gets an editor of its own instead of taking over the one already open.
    EXPECT_NE(form->LastEditor(), editor);
    delete form;
}

TEST_F(SyseditTest, ACommandFileOpensInTheCommandFileEditorBesideTheList)
{
    const QString script = installation_.ProgramDir() + QStringLiteral("NAPI.KXR");
    // Written in code page 1250, so the accented letter in the memo proves that the editor decoded
    // it. The final line break ends the line and does not show as an empty one.
    installation_.WriteFile(script, ToCp1250(QStringLiteral("showmessage 'kész'\r\n")));
    WriteFileList("SYSTEM.INI\r\nnapi.kxr\r\n");
    QPointer<TSyseditForm> form = Open();
    Select(form, script);
    form->BtnRendben->click();
    auto* editor = qobject_cast<TKxrEditForm*>(form->LastEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FileName(), script);
    EXPECT_EQ(editor->windowTitle(), script);
    EXPECT_EQ(editor->Memo->toPlainText(), QStringLiteral("showmessage 'kész'"));
    EXPECT_TRUE(editor->isVisible());
    // Not modal, so the list stays usable while the editor is open.
    EXPECT_FALSE(editor->isModal());
    EXPECT_TRUE(boxes_.Boxes().empty());
    delete form;
}

// An empty list leaves nothing selected. The button must then stop at the beep without trying to
// open an empty path.
TEST_F(SyseditTest, RendbenWithoutASelectionBeeps)
{
    WriteFileList("");
    QPointer<TSyseditForm> form = Open();
    EXPECT_EQ(form->Files->topLevelItemCount(), 0);
    form->BtnRendben->click();
    EXPECT_EQ(boxes_.Beeps(), 1);
    EXPECT_EQ(form->LastEditor(), nullptr);
    delete form;
}

TEST_F(SyseditTest, AlkalmazReloadsTheSystemParametersOfTheRunningProgram)
{
    WriteFileList("SYSTEM.INI\r\n");
    QPointer<TSyseditForm> form = Open();
    // Set to a value that neither version of the file holds: the 4 below can come only from the
    // file as it is at the moment of the click.
    Sysr().kpartiz = 0;
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("SYSTEM.INI"),
                                     {QStringLiteral("kpartiz=4")});
    form->BtnApply->click();
    EXPECT_EQ(Sysr().kpartiz, 4);

    // A file that cannot be loaded is said in an error box and leaves the
    // records as they were.
    QFile::remove(installation_.CompanyDir() + QStringLiteral("ERT.INI"));
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("SYSTEM.INI"),
                                     {QStringLiteral("kpartiz=5")});
    form->BtnApply->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Type, mtError);
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Az állomány nem található (2) ") + installation_.CompanyDir() + QStringLiteral("ERT.INI"));
    EXPECT_EQ(Sysr().kpartiz, 4);
    delete form;
}

// K&iértékel: the values a user gets from a parameter file, his section
// over the common lines, without the keys denied to the logged-in user.
class KiertekelTest : public SyseditTest {
protected:
    void SetUp() override
    {
        // Must come first: the user records below go into tables that it creates.
        SyseditTest::SetUp();
        SetPasswordHashCost(1, 8);
        TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        // User 1 is the one logged in, user 5 the one to be picked, so a mix-up of the two shows
        // in the values.
        for (int id : {1, 5}) {
            schema::USERSNAM_Record record{};
            // Text fields are blank-padded in the file, so the record starts as all blanks and the
            // numbers are set afterwards.
            std::memset(&record, ' ', sizeof record);
            record.id = id;
            record.aktiv = 1;
            // Both names are exactly six characters, the shorter one padded, because six bytes are
            // copied in either case.
            std::memcpy(record.nev, id == 5 ? "otodik" : "elso  ", 6);
            uint8_t key[255] = {};
            ASSERT_TRUE(users.btrv(engine::op::kInsert, &record, 0, key)) << users.StatusText().toStdString();
        }
        // Replaces the base fixture's file. The common lines give kpartiz 2, the section of user 5
        // overrides it with 3, and titkos is there to be denied.
        installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("SYSTEM.INI"),
                                         {QStringLiteral("kpartiz=2"), QStringLiteral("titkos=1"),
                                          QStringLiteral("[user.005]"), QStringLiteral("kpartiz=3")});
        WriteFileList("SYSTEM.INI\r\n");
    }

    // Has to be called before the click that opens the user list: that list is modal and the click
    // does not return until it is closed. The handler moves through the rows until the selected id
    // matches, then accepts.
    static void PickUser(int id)
    {
        WhenModal<TfrmSlUsersNam>([id](TfrmSlUsersNam* list) {
            for (int i = 0; i < list->List->topLevelItemCount(); ++i) {
                list->List->setCurrentItem(list->List->topLevelItem(i));
                if (list->SelectedId() == id)
                    break;
            }
            list->BtnRendben->click();
        });
    }

    // Builds a restriction record by hand: the kind in bytes 0 and 1, the user number in the four
    // bytes after it, and behind the header the key name, padded with blanks to 50. The number is
    // taken from PrgIni at the time of the call.
    void DenyToLoggedInUser(const char* key)
    {
        TTopFile file(installation_.ProgramDir(), QStringLiteral("USERSPER.DAT"), 0, nullptr);
        QByteArray record(RestrictionRecordLength(rkSystemKey), '\0');
        const int16_t kind = rkSystemKey;
        const int32_t user = PrgIni().UserNumber;
        std::memcpy(record.data(), &kind, 2);
        std::memcpy(record.data() + 2, &user, 4);
        QByteArray payload = QByteArray(key).leftJustified(50, ' ');
        std::memcpy(record.data() + RestrictionHeaderLength, payload.constData(), 50);
        uint8_t keyBuffer[255] = {};
        // The insert goes by this length, so it has to match the buffer built for this kind of
        // record.
        file.DataLen = uint16_t(record.size());
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record.data(), 0, keyBuffer)) << file.StatusText().toStdString();
    }
};

// Two users are at work here. The values come from the section of user 5, while the denied key is
// looked up for user 1 who is logged in, so titkos is left out although nothing denies it to user
// 5.
TEST_F(KiertekelTest, TheChosenUsersValuesAreShownAndTheUserNumberComesBack)
{
    DenyToLoggedInUser("titkos");
    QPointer<TSyseditForm> form = Open();
    PickUser(5);
    form->BtnKiertekel->click();
    auto* view = qobject_cast<TIniEditForm*>(form->LastEditor());
    ASSERT_NE(view, nullptr);
    const QString file = installation_.CompanyDir() + QStringLiteral("SYSTEM.INI");
    EXPECT_EQ(view->windowTitle(), file);
    // The path, the number of the chosen user, then one line per key with the name padded to ten
    // places: "kpartiz" and three blanks. The 3 is the section's value in place of the common 2.
    EXPECT_EQ(view->Memo->toPlainText(), file + QStringLiteral("\nUserID:5\nkpartiz   =3"));
    EXPECT_TRUE(view->Memo->isReadOnly());
    EXPECT_FALSE(view->MnuSave->isVisible());
    // The window works under the chosen user's number for a while, and the rest of the program
    // must find the logged-in user again.
    EXPECT_EQ(PrgIni().UserNumber, 1);

    // A parameter file that is gone: the error box, no view, and the user
    // number restored.
    QFile::remove(file);
    PickUser(5);
    form->BtnKiertekel->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Type, mtError);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az állomány nem található (2) ") + file);
    // Still the view of the first evaluation: the failed one neither opened a new view nor dropped
    // the old one.
    EXPECT_EQ(form->LastEditor(), view);
    EXPECT_EQ(PrgIni().UserNumber, 1);
    delete form;
}

// The plain text editor on a file of the DOS code page.
class IniEditTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }

    // Writes the bytes unchanged and names the file before the window is shown. The path stays in
    // path_, where the tests look for the result of a save. The caller owns the window.
    TIniEditForm* OpenOn(const QByteArray& bytes)
    {
        path_ = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PALWIN.INI"), bytes);
        auto* form = new TIniEditForm(nullptr);
        form->SetFileName(path_);
        form->show();
        return form;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString path_;
};

// Saving an untouched text must not tidy it up. The samples are a 300-character line with CR LF
// breaks, a text with a bare LF and no break at its end, and an empty file.
TEST_F(IniEditTest, AnUneditedSaveWritesTheFileBackByteForByteLongLinesIncluded)
{
    // Two conversions, from Unicode to code page 1250 and from there to the DOS code page the
    // editor expects on disk.
    const QByteArray dos = Cp1250ToDos(ToCp1250(QStringLiteral("árvíztűrő=1")));
    for (const QByteArray& bytes : {QByteArray(300, 'a') + "\r\n" + dos + "\r\n", dos + "\n" + QByteArray("\xb5\x81"),
                                    QByteArray()}) {
        QPointer<TIniEditForm> form = OpenOn(bytes);
        ASSERT_TRUE(form->SaveFile());
        EXPECT_EQ(ReadAll(path_), bytes);
        delete form;
    }
}

TEST_F(IniEditTest, AnEditedFileIsWrittenInTheDosCodePageWithItsOwnLineBreaks)
{
    const QByteArray longLine(300, 'b');
    QPointer<TIniEditForm> form = OpenOn(longLine + "\r\nx=1\r\n");
    // The memo works with single line feeds and drops the break at the end of the file. Saving has
    // to put both back.
    EXPECT_EQ(form->Memo->toPlainText(), QString::fromLatin1(longLine) + QStringLiteral("\nx=1"));
    form->Memo->moveCursor(QTextCursor::End);
    form->Memo->insertPlainText(QStringLiteral("\nőz=2"));
    ASSERT_TRUE(form->SaveFile());
    // The typed line feed is written as CR LF like the breaks already there, the last line gets
    // its break again, and the new letters go out in the DOS code page.
    EXPECT_EQ(ReadAll(path_), longLine + "\r\nx=1\r\n" + Cp1250ToDos(ToCp1250(QStringLiteral("őz=2"))) + "\r\n");
    // A successful save clears the modified mark, on which the question at closing depends.
    EXPECT_FALSE(form->Memo->document()->isModified());

    // Closing unmodified asks nothing.
    form->close();
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(IniEditTest, AFailedWriteKeepsTheOldFileTheEditsAndTheWindow)
{
    QPointer<TIniEditForm> form = OpenOn("x=1\r\n");
    form->Memo->moveCursor(QTextCursor::End);
    form->Memo->insertPlainText(QStringLiteral("y=2"));
    // The file is to go where it cannot be written.
    const QString original = path_;
    // The folder "nincs" does not exist, so the write must fail, and the editor must not create
    // it.
    path_ = installation_.CompanyDir() + QStringLiteral("nincs/PALWIN.INI");
    // On a window already shown this changes where a save goes and leaves the edited text and its
    // modified mark alone.
    form->SetFileName(path_);
    boxes_.Answer(mrYes);
    form->close();
    // Closing asks first, and the Yes leads to the failed write and its error box. The close is
    // then given up, or the edits would be lost.
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[0].Text, QStringLiteral("A módosításokat elmentsem?"));
    EXPECT_TRUE(boxes_.Boxes()[1].Text.startsWith(QStringLiteral("Állomány írás/olvasás hiba! (") + path_))
        << boxes_.Boxes()[1].Text.toStdString();
    EXPECT_EQ(ReadAll(original), QByteArray("x=1\r\n"));
    EXPECT_FALSE(QFile::exists(path_));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Memo->document()->isModified());

    // No: closed without writing.
    boxes_.Answer(mrNo);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(ReadAll(original), QByteArray("x=1\r\n"));
}

TEST_F(IniEditTest, SearchFindsTheFirstCharacterThenTheNextHitWithHungarianCapitals)
{
    QPointer<TIniEditForm> form = OpenOn(Cp1250ToDos(ToCp1250(QStringLiteral("őz=1\r\nx=őz\r\n"))));
    // Makes the next search begin at the very start, so a hit on the first character is not passed
    // over.
    form->NewSearch();
    ASSERT_TRUE(form->FindNext(QStringLiteral("ŐZ"), false));
    EXPECT_EQ(form->Memo->textCursor().selectionStart(), 0);
    ASSERT_TRUE(form->FindNext(QStringLiteral("ŐZ"), false));
    // In "őz=1", a line feed and "x=őz", the second hit begins at position 7: four characters, the
    // break, then "x=".
    EXPECT_EQ(form->Memo->textCursor().selectionStart(), 7);
    EXPECT_EQ(form->Memo->textCursor().selectedText(), QStringLiteral("őz"));
    // After the last hit the search does not wrap round to the beginning: it gives false and beeps
    // once.
    EXPECT_FALSE(form->FindNext(QStringLiteral("ŐZ"), false));
    EXPECT_EQ(boxes_.Beeps(), 1);
    // Starting over matters here: from the end of the text the search would fail anyway. From the
    // beginning it fails because the second argument asks for matching case and the text has no
    // capitals.
    form->NewSearch();
    EXPECT_FALSE(form->FindNext(QStringLiteral("ŐZ"), true));
    delete form;
}

} // namespace
