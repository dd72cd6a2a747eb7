/*
 * Checks the parameter file editor on two levels. The first tests turn lines into a tree of
 * sections and back, and hold that lines the user cannot see survive a save, at the same line
 * number when a KVI description is given. The form tests then work on real files: the fixture
 * writes SYSTEM.INI and the key descriptions, Open goes through the chooser window, a line is
 * selected and edited, and the bytes on disk are compared. Descriptions, denials and file contents
 * have to be in place before the form opens, because the tree is built from them.
 */
#include "app/settings/paramtree/ParamBoxPanel.h"
#include "app/settings/paramtree/ParamFileTree.h"
#include "app/settings/paramtree/TParamAddForm.h"
#include "app/settings/paramtree/TParamForm.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/settings/sysedit/TSyseditForm.h"
#include "app/startup/ProgramServices.h"
#include "base/containers/KnowledgeBaseText.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/containers/TfrmInput2.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/lists/TBlstd.h"
#include "base/params/ParamSecret.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/INIPARAM.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QListWidget>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Parameter files are kept in the DOS code page, so a UTF-8 literal is converted twice, first to
// code page 1250 and then to DOS. Accented text has to go through here before it is compared with
// the bytes of a file.
QByteArray Dos(const char* text)
{
    return Cp1250ToDos(ToCp1250(QString::fromUtf8(text)));
}

std::vector<QByteArray> DosLines(std::initializer_list<const char*> lines)
{
    std::vector<QByteArray> out;
    for (const char* line : lines)
        out.push_back(Dos(line));
    return out;
}

// A file that cannot be opened gives the same empty answer as an empty file. The comparisons with
// expected text fail in that case too.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ParamFileTreeTest, ShownLinesAreRewrittenAndEveryOtherLineSurvivesAsItWas)
{
    // The description goes line by line with the file: a star shows the line and an x hides it.
    // Entry 4 is the x, so rejtett=1 at index 4 is hidden, while titkos=9 at index 5 is withheld
    // by the list of denied keys. The description has 11 entries for 13 lines, yet the user
    // section beyond its end is still read with its one line.
    const std::vector<QByteArray> file = DosLines({
        "; fejléc   megjegyzés", "előtte=1", "[Rendszer]", "kpartiz=2   | kerekítés", "rejtett=1", "titkos=9",
        "", "[Lista]", "első", "második", "[END]", "[user.005]", "kpartiz=3"});
    const std::vector<QByteArray> kvi = DosLines({"*", "*", "*", "*kpartiz=", "x", "*", "*", "*", "*", "*", "*"});
    const TParamFileTree tree = ReadParamFileTree(file, kvi, {QStringLiteral("titkos")});
    ASSERT_EQ(tree.Sections.size(), 3u);
    // Lines ahead of the first section have no place in the tree. They are held apart and written
    // back first.
    EXPECT_EQ(tree.Before, std::vector<QByteArray>(file.begin(), file.begin() + 2));
    EXPECT_EQ(tree.Sections[0].Lines.size(), 1u);
    EXPECT_EQ(tree.Sections[0].Lines[0].Text, QStringLiteral("kpartiz=2"));
    EXPECT_EQ(tree.Sections[0].Lines[0].Comment, QStringLiteral("| kerekítés"));
    // A line that is not shown hangs on the shown line before it, in Follow. Kept is for those
    // that come directly after the header, and there are none here. This is how indexes 4, 5 and 6
    // find their way back to the same place.
    EXPECT_TRUE(tree.Sections[0].Kept.empty());
    EXPECT_EQ(tree.Sections[0].Lines[0].Follow, std::vector<QByteArray>({file[4], file[5], file[6]}));
    EXPECT_TRUE(tree.Sections[1].List);
    EXPECT_FALSE(tree.Sections[2].List);
    EXPECT_EQ(tree.Sections[2].Lines.size(), 1u);

    // Described, the file keeps its layout: every line stays at its number.
    const std::vector<QByteArray> written = ParamFileTreeLines(tree);
    std::vector<QByteArray> expected = file;
    // The comment of a rewritten line starts at column 40: kpartiz=2 has 9 characters, so 31
    // blanks follow. The other lines return byte for byte.
    expected[3] = Dos("kpartiz=2") + QByteArray(31, ' ') + Dos("| kerekítés");
    EXPECT_EQ(written, expected);
    // Read again, the same lines come back.
    EXPECT_EQ(ParamFileTreeLines(ReadParamFileTree(written, kvi, {QStringLiteral("titkos")})), written);
    // Without a description every section ends with an empty line.
    const std::vector<QByteArray> plain = ParamFileTreeLines(ReadParamFileTree(file, {}, {QStringLiteral("titkos")}));
    EXPECT_EQ(plain, std::vector<QByteArray>({file[0], file[1], file[2], expected[3], file[4], file[5], "", file[7],
                                              file[8], file[9], file[10], "", file[11], file[12], ""}));
    // A second pass must change nothing more, or a file would grow by empty lines with every save.
    EXPECT_EQ(ParamFileTreeLines(ReadParamFileTree(plain, {}, {QStringLiteral("titkos")})), plain);
}

TEST(ParamFileTreeTest, AHiddenSectionKeepsItsLinesAndARemovedSectionItsKeptOnes)
{
    const std::vector<QByteArray> file =
        DosLines({"[Rendszer]", "a=1", "rejtett=1", "[Rejtett]", "b=2", "[Harmadik]", "c=3"});
    // The x at index 3 hides the header [Rejtett]. Its line b=2 has a star of its own but goes
    // with its section, and must not slip into [Rendszer] above it.
    const std::vector<QByteArray> kvi = DosLines({"*", "*", "x", "x", "*", "*", "*"});
    TParamFileTree tree = ReadParamFileTree(file, kvi, {});
    ASSERT_EQ(tree.Sections.size(), 3u);
    ASSERT_EQ(tree.Sections[0].Lines.size(), 1u) << "b=2 belongs to its own section";
    EXPECT_TRUE(tree.Sections[1].Hidden);
    EXPECT_EQ(ParamFileTreeLines(tree), file);

    // Removing a section with a line the tree does not show keeps that line under its header.
    RemoveParamSection(tree, 0);
    // Only a=1 disappears. The hidden rejtett=1 still needs its header, so the section stays in
    // the tree's list, and [Harmadik] is still at index 2 for the next removal.
    EXPECT_EQ(ParamFileTreeLines(tree), std::vector<QByteArray>({file[0], file[2], file[3], file[4], file[5], file[6]}));
    // A section with nothing kept goes whole.
    RemoveParamSection(tree, 2);
    EXPECT_EQ(ParamFileTreeLines(tree), std::vector<QByteArray>({file[0], file[2], file[3], file[4]}));
}

// Collects what a user would see: the header of each section that is not hidden, followed by the
// texts of its lines. Lines before the first section and kept lines are left out.
std::vector<QString> ShownTexts(const TParamFileTree& tree)
{
    std::vector<QString> texts;
    for (const TParamTreeSection& section : tree.Sections) {
        if (section.Hidden)
            continue;
        texts.push_back(section.Header.Text);
        for (const TParamTreeLine& line : section.Lines)
            texts.push_back(line.Text);
    }
    return texts;
}

TEST(ParamFileTreeTest, ADescriptionDescribesTheSameLinesAfterASave)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> file;
        std::vector<QByteArray> kvi;
        std::vector<QString> shown;
    };
    const Case cases[] = {
        {"an undescribed line after an empty one", DosLines({"[A]", "", "rejtett=1"}), DosLines({"*", "*"}), {"[A]"}},
        {"a hidden line between shown ones", DosLines({"[A]", "a=1", "rejtett=2", "b=3"}),
         DosLines({"*", "*", "x", "*"}), {"[A]", "a=1", "b=3"}},
        {"a line after the list's end", DosLines({"[L]", "alma", "[END]", "körte", "rejtett"}),
         DosLines({"*", "*", "*", "*", "x"}), {"[L]", "alma", "körte"}},
        {"empty lines between sections", DosLines({"[A]", "a=1", "", "", "[B]", "rejtett=1", "b=2"}),
         DosLines({"*", "*", "*", "*", "*", "x", "*"}), {"[A]", "a=1", "[B]", "b=2"}},
        {"a key with blanks before it", DosLines({"[A]", "  kulcs=1   | megjegyzés"}), DosLines({"*", "*  kulcs="}),
         {"[A]", "kulcs=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TParamFileTree read = ReadParamFileTree(c.file, c.kvi, {});
        EXPECT_EQ(ShownTexts(read), c.shown);
        const std::vector<QByteArray> written = ParamFileTreeLines(read);
        // The description refers to lines by number only. If saving added or dropped a single
        // line, the entries after it would describe the wrong lines and could reveal a hidden one.
        ASSERT_EQ(written.size(), c.file.size());
        const TParamFileTree again = ReadParamFileTree(written, c.kvi, {});
        EXPECT_EQ(ShownTexts(again), c.shown);
        // Only shown lines are written anew; every other one stays as it stands.
        for (size_t i = 0; i < written.size(); ++i)
            if (written[i] != c.file[i]) {
                // Finds the text of a changed line again by cutting it at the bar and trimming it.
                // The line with blanks before kulcs=1 is rewritten without them, which is allowed
                // because kulcs=1 is in the shown list. A change to a hidden line would not be
                // found there.
                const QString text = FromCp1250(DosToCp1250(written[i])).section(u'|', 0, 0).trimmed();
                EXPECT_NE(std::find(c.shown.begin(), c.shown.end(), text), c.shown.end()) << "line " << i;
            }
        EXPECT_EQ(ParamFileTreeLines(again), written);
    }
}

TEST(ParamFileTreeTest, AListsEndKeepsItsComment)
{
    const std::vector<QByteArray> file = DosLines({"[Lista]", "alma", "[END]   | vége"});
    const std::vector<QByteArray> written = ParamFileTreeLines(ReadParamFileTree(file, {}, {}));
    // The end line is written back as it was read, with its three blanks before the bar. It is not
    // lined up at column 40 as a key line is.
    EXPECT_EQ(written, std::vector<QByteArray>({file[0], file[1], file[2], ""}));
    EXPECT_EQ(ParamFileTreeLines(ReadParamFileTree(written, {}, {})), written);
    EXPECT_EQ(ParamFileTreeLines(ReadParamFileTree(file, DosLines({"*", "*", "*"}), {})), file);
    // A new item comes before it; a removed list keeps it under its kept lines.
    TParamFileTree tree = ReadParamFileTree(DosLines({"[Lista]", "alma", "titkos=1", "[END] | vége"}), {},
                                            {QStringLiteral("titkos")});
    // Position 1 is after alma. The withheld titkos=1 hangs on alma and stays directly behind it,
    // so the new item comes after both and before the end line.
    InsertParamLine(tree.Sections[0], 1, {QStringLiteral("körte"), QString()});
    EXPECT_EQ(ParamFileTreeLines(tree),
              DosLines({"[Lista]", "alma", "titkos=1", "körte", "[END] | vége", ""}));
    RemoveParamSection(tree, 0);
    // The withheld line needs its header and the list's end around it, so these three remain while
    // alma and körte go.
    EXPECT_EQ(ParamFileTreeLines(tree), DosLines({"[Lista]", "titkos=1", "[END] | vége", ""}));
}

TEST(ParamFileTreeTest, KeysAndFileNamesOfTheDescriptions)
{
    // The two digits are dropped for the SYSTEM file, and the name is put in capitals. For
    // KESZLET25.INI the digits stay, and its 13 characters are cut to 12, which loses the last
    // letter.
    EXPECT_EQ(DescribedFileName(QStringLiteral("system25.ini")), QStringLiteral("SYSTEM.INI"));
    EXPECT_EQ(DescribedFileName(QStringLiteral("SYSTEM.INI")), QStringLiteral("SYSTEM.INI"));
    EXPECT_EQ(DescribedFileName(QStringLiteral("KESZLET25.INI")), QStringLiteral("KESZLET25.IN"));
    // A key is the text before the equals sign, in 10 characters: wszmaszk12 fills them exactly,
    // while kpartiz gets three blanks. A section header is its own key.
    EXPECT_EQ(ParamLineKey(QStringLiteral("wszmaszk12=x.wms")), QStringLiteral("wszmaszk12"));
    EXPECT_EQ(ParamLineKey(QStringLiteral("kpartiz=2")), QStringLiteral("kpartiz   "));
    EXPECT_EQ(ParamLineKey(QStringLiteral("[Rendszer]")), QStringLiteral("[Rendszer]"));
    // The digits at the end give way to 1, so 12 becomes 1 and not 11, and the padding blanks are
    // dropped. One description of the first key can thus serve a whole numbered series.
    EXPECT_EQ(FirstOfSeries(QStringLiteral("wszmaszk12")), QStringLiteral("wszmaszk1"));
    EXPECT_EQ(FirstOfSeries(QStringLiteral("kifiz3    ")), QStringLiteral("kifiz1"));
}

// The tree editor as "Rendszer paraméterezés" opens it for the year's
// SYSTEM file, with the descriptions of three keys.
class ParamFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                             QStringLiteral("USERSPER.DAT"), QStringLiteral("INIPARAM.DAT")});
        Describe("kpartiz", 3, "0|1|2|3|4", false);
        // Only the first of the series is described, and marked as numbered. The file below has
        // wszmaszk12, which has to find its description through this one.
        Describe("wszmaszk1", 1, "", true);
        Describe("jelszo", 20, "", false);
        const QString data = installation_.CompanyDir();
        for (const char* name : {"KESZLET.INI", "ERT.INI", "PARAM.INI"})
            installation_.WriteParameterFile(data, QString::fromLatin1(name), {QStringLiteral("x=1")});
        // The line before the first section and the empty line at the end are there to be
        // preserved. Lines end with a carriage return and a line feed, and the tests compare the
        // file with those included.
        path_ = installation_.WriteFile(data + QStringLiteral("SYSTEM.INI"),
                                        "elso=1\r\n[Rendszer]\r\nkpartiz=2\r\nwszmaszk12=b.wms\r\njelszo=\r\n"
                                        "titkos=9\r\n\r\n");
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("SYSFILE.DAT"), "SYSTEM.INI\r\n");
    }

    // Stores the description of a SYSTEM.INI key. The kind decides which input the form offers,
    // the choices are separated by bars, and the topic names a help text. Texts are copied over
    // blanks without a closing zero, so each has to fit its field. It is to be called before Open.
    void Describe(const char* key, int kind, const char* choices, bool numbered, const char* topic = "")
    {
        TTopFile file(installation_.ProgramDir(), QStringLiteral("INIPARAM.DAT"), 0, nullptr);
        schema::INIPARAM_Record record{};
        std::memset(&record, ' ', sizeof record);
        std::memcpy(record.FileName, "SYSTEM.INI", 10);
        std::memcpy(record.KeyText, key, std::strlen(key));
        std::memcpy(record.Choices, choices, std::strlen(choices));
        std::memcpy(record.TopicId, topic, std::strlen(topic));
        record.ValueType = 's';
        record.MaxLength = 40;
        record.EditorKind = uint16_t(kind);
        record.Numbered = numbered ? 1 : 0;
        uint8_t keyBuffer[255] = {};
        ASSERT_TRUE(file.btrv(engine::op::kInsert, &record, 0, keyBuffer)) << file.StatusText().toStdString();
    }

    // Denies a key to the user the program is running as. The record is put together by hand: the
    // kind in 2 bytes, the user number in 4, and after the header the key padded with blanks to
    // 50. Like the descriptions, it has to be there before the form is opened.
    void Deny(const char* key)
    {
        TTopFile file(installation_.ProgramDir(), QStringLiteral("USERSPER.DAT"), 0, nullptr);
        QByteArray record(RestrictionRecordLength(rkSystemKey), '\0');
        const int16_t kind = rkSystemKey;
        const int32_t user = PrgIni().UserNumber;
        std::memcpy(record.data(), &kind, 2);
        std::memcpy(record.data() + 2, &user, 4);
        std::memcpy(record.data() + RestrictionHeaderLength, QByteArray(key).leftJustified(50).constData(), 50);
        uint8_t keyBuffer[255] = {};
        // The record is a plain byte array with a length that depends on its kind, so the file is
        // told the length explicitly.
        file.DataLen = uint16_t(record.size());
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record.data(), 0, keyBuffer)) << file.StatusText().toStdString();
    }

    // Opens the editor through the chooser, as a user does: the window is shown, its OK button is
    // clicked, and the editor it opened last is taken. A function with a return value cannot use
    // ASSERT, so callers check for null themselves.
    TParamForm* Open()
    {
        chooser_ = qobject_cast<TSyseditForm*>(FunctionFactory(QStringLiteral("SYSEDIT"))(nullptr));
        chooser_->show();
        chooser_->BtnRendben->click();
        auto* form = qobject_cast<TParamForm*>(chooser_->LastEditor());
        EXPECT_NE(form, nullptr);
        return form;
    }

    // The text must match one node exactly. Two equal lines in different sections would fail here
    // instead of letting the test work on the wrong one. A failed ASSERT leaves only this helper,
    // not the test that called it.
    static void SelectLine(TParamForm* form, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = form->IniTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        form->IniTree->setCurrentItem(found.first());
    }

    // The guarded pointer is null when a test opened no chooser or has deleted it already, and
    // deleting null does nothing.
    void TearDown() override { delete chooser_; }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString path_;
    QPointer<TSyseditForm> chooser_;
};

TEST_F(ParamFormTest, AValueSavedInTheTreeReachesTheRunningProgramByAlkalmaz)
{
    Deny("titkos");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    QTreeWidgetItem* root = form->IniTree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("SYSTEM.INI"));
    ASSERT_EQ(root->childCount(), 1);
    // Four lines are in the section. titkos=9 is denied, which leaves kpartiz, wszmaszk12 and
    // jelszo.
    EXPECT_EQ(root->child(0)->childCount(), 3) << "the denied line is not shown";

    SelectLine(form, QStringLiteral("kpartiz=2"));
    EXPECT_EQ(form->Description().EditorKind, 3);
    EXPECT_TRUE(form->GroupBox1->isVisibleTo(form));
    EXPECT_EQ(form->SioType1->Text(), QStringLiteral("2"));
    EXPECT_EQ(form->SioType1->Items(), QStringList({"0", "1", "2", "3", "4"}));
    // Typed as the keyboard does.
    form->SioType1->Edit()->setFocus();
    form->SioType1->Edit()->selectAll();
    QTest::keyClicks(form->SioType1->Edit(), QStringLiteral("4"));
    EXPECT_EQ(form->SioType1->Text(), QStringLiteral("4"));
    ASSERT_TRUE(form->SaveValue());
    // One digit changes. The denied line, which the form never showed, is still in its place.
    EXPECT_EQ(ReadAll(path_), QByteArray("elso=1\r\n[Rendszer]\r\nkpartiz=4\r\nwszmaszk12=b.wms\r\njelszo=\r\n"
                                         "titkos=9\r\n\r\n"));
    // Zero is neither the old value 2 nor the new value 4, so the 4 afterwards can only have come
    // from reading the saved file again.
    Sysr().kpartiz = 0;
    chooser_->BtnApply->click();
    EXPECT_EQ(Sysr().kpartiz, 4);

    SelectLine(form, QStringLiteral("wszmaszk12=b.wms"));
    EXPECT_TRUE(form->Description().Found);
    EXPECT_TRUE(form->Description().Numbered);
    EXPECT_TRUE(form->MnuNumbered->isEnabled());
    form->NewNumberedLine();
    ASSERT_NE(form->IniTree->currentItem(), nullptr);
    // The new line continues the series, 13 after 12, with an empty value, and becomes the current
    // node.
    EXPECT_EQ(form->IniTree->currentItem()->text(0), QStringLiteral("wszmaszk13="));
}

TEST_F(ParamFormTest, ADescribedFileKeepsEveryLineAtItsNumberThroughSavesAndAListItemGoesBeforeItsEnd)
{
    // The fifth entry hides the fifth line, rejtett=1, which comes after two empty lines. If a
    // save dropped one of those, the x would fall on the next line.
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("SYSTEM.KVI"), "*\r\n*\r\n*\r\n*\r\nx\r\n*\r\n");
    installation_.WriteFile(path_, "[Rendszer]\r\nkpartiz=2\r\n\r\n\r\nrejtett=1\r\nwszmaszk12=b.wms\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("kpartiz=2"));
    form->SioType1->SetText(QStringLiteral("4"));
    ASSERT_TRUE(form->SaveValue());
    EXPECT_EQ(ReadAll(path_), QByteArray("[Rendszer]\r\nkpartiz=4\r\n\r\n\r\nrejtett=1\r\nwszmaszk12=b.wms\r\n"));
    // Opened again, the hidden line is still hidden.
    delete chooser_;
    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->IniTree->findItems(QStringLiteral("rejtett=1"), Qt::MatchExactly | Qt::MatchRecursive).size(), 0);
    ASSERT_EQ(form->IniTree->topLevelItem(0)->child(0)->childCount(), 2);

    // A new item of a described list comes before the list's end, the empty lines after it.
    const QString data = installation_.CompanyDir();
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("PARAM.KVI"), "*\r\n*\r\n*\r\n*\r\n*\r\n");
    const QString path = installation_.WriteFile(data + QStringLiteral("PARAM.INI"), "[Egysegek]\r\ndb\r\n[END]\r\n\r\n");
    // The form takes the folder without its closing slash, so the last character is cut off. It is
    // made without the chooser, and the test has to delete it itself.
    QPointer<TParamForm> list = new TParamForm(nullptr, data.chopped(1), QStringLiteral("PARAM.INI"));
    list->show();
    SelectLine(list, QStringLiteral("db"));
    list->MnuNewListItem->trigger();
    list->SioType1->SetText(QStringLiteral("kg"));
    ASSERT_TRUE(list->SaveValue());
    EXPECT_EQ(ReadAll(path), QByteArray("[Egysegek]\r\ndb\r\nkg\r\n[END]\r\n\r\n"));
    // Deleted, it leaves the list as it was.
    SelectLine(list, QStringLiteral("kg"));
    // Deleting writes the file at once; no SaveValue is needed after it.
    list->DeleteNode();
    EXPECT_EQ(ReadAll(path), QByteArray("[Egysegek]\r\ndb\r\n[END]\r\n\r\n"));
    delete list;
}

TEST_F(ParamFormTest, APasswordIsStoredSealedAndAnUntypedOneIsRefused)
{
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("jelszo="));
    EXPECT_TRUE(form->GroupBox4->isVisibleTo(form));
    const QByteArray before = ReadAll(path_);
    // Nothing was typed into the password boxes. The save is refused with a message, and the file
    // must be the same as before.
    EXPECT_FALSE(form->SaveValue());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hibás jelszó"));
    EXPECT_EQ(ReadAll(path_), before);

    form->SioPasw1->SetText(QStringLiteral("titok1"));
    form->SioPasw2->SetText(QStringLiteral("titok1"));
    ASSERT_TRUE(form->SaveValue());
    // The node itself already shows the stored form. Cutting 7 characters removes jelszo= and
    // leaves the sealed value, which has to open to what was typed.
    const QString stored = form->IniTree->currentItem()->text(0);
    ASSERT_TRUE(stored.startsWith(QStringLiteral("jelszo=$S1$")));
    EXPECT_EQ(DecodeSecret(stored.mid(7)), QStringLiteral("titok1"));
    // The password must not be readable in the file in plain text.
    EXPECT_FALSE(ReadAll(path_).contains("titok1"));
}

TEST_F(ParamFormTest, ADeletedUserSectionKeepsItsDeniedLinesAndTheTextEditorIsNotOffered)
{
    installation_.WriteFile(path_, "[Rendszer]\r\nkpartiz=2\r\n[user.005]\r\nkpartiz=3\r\ntitkos=1\r\n");
    Deny("titkos");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("[user.005]"));
    ASSERT_TRUE(form->MnuDelete->isEnabled());
    // The section holds kpartiz=3, which is shown, and titkos=1, which is denied to this user. The
    // first goes, while the second stays under [user.005]. Without its header it would fall into
    // [Rendszer] and apply to everybody.
    form->DeleteNode();
    // The user's own denied line stays the user's, never everybody's.
    EXPECT_EQ(ReadAll(path_), QByteArray("[Rendszer]\r\nkpartiz=2\r\n\r\n[user.005]\r\ntitkos=1\r\n\r\n"));
    // With no visible line left, the section is no longer shown, although it is still in the file.
    EXPECT_EQ(form->IniTree->topLevelItem(0)->childCount(), 1);
    SelectLine(form, QStringLiteral("kpartiz=2"));
    // Lines of the general section cannot be deleted here, in contrast to a user section.
    EXPECT_FALSE(form->MnuDelete->isEnabled());
}

TEST_F(ParamFormTest, AUserParameterIsPickedFromTheTreeAndTakesTheValueItHasInThatSection)
{
    installation_.WriteFile(path_, "[Rendszer]\r\nkpartiz=2\r\nwszmaszk12=b.wms\r\n[user.005]\r\nwszmaszk12=c.wms\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("kpartiz=2"));
    EXPECT_FALSE(form->MnuNewUserParam->isEnabled()) << "not a user section";
    SelectLine(form, QStringLiteral("[user.005]"));
    ASSERT_TRUE(form->MnuNewUserParam->isEnabled());
    bool headerRefused = false;
    // The callback is set up before the menu command, because the command waits inside the modal
    // window until it is closed. Everything done in that window must therefore be in here.
    WhenModal<TParamAddForm>([&](TParamAddForm* add) {
        const auto pick = [add](const char* text) {
            add->AddIniTree->setCurrentItem(
                add->AddIniTree->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive).first());
            add->BtnAdd->click();
        };
        pick("[Rendszer]");
        // Child 1 is the user section. It still has its single line after the click on a header,
        // so the header was not taken in.
        headerRefused = add->AddIniTree->topLevelItem(0)->child(1)->childCount() == 1;
        pick("kpartiz=2");
        // The user section has a value of its own for this key already.
        add->AddIniTree->setCurrentItem(add->AddIniTree->topLevelItem(0)->child(0)->child(1));
        add->BtnAdd->click();
        add->BtnClose->click();
    });
    form->MnuNewUserParam->trigger();
    EXPECT_TRUE(headerRefused);
    // kpartiz has no value in the user section, so it is added empty and not with the 2 of the
    // general section. wszmaszk12 is added with c.wms, the user section's own value, although
    // b.wms was picked in the tree.
    EXPECT_EQ(ReadAll(path_), QByteArray("[Rendszer]\r\nkpartiz=2\r\nwszmaszk12=b.wms\r\n\r\n"
                                         "[user.005]\r\nwszmaszk12=c.wms\r\nkpartiz=\r\nwszmaszk12=c.wms\r\n\r\n"));
    EXPECT_EQ(form->IniTree->currentItem()->text(0), QStringLiteral("wszmaszk12=c.wms"));
}

TEST_F(ParamFormTest, AListSectionAndItsItemsAreAddedToTheListFileOnly)
{
    const QString data = installation_.CompanyDir();
    const QString path = installation_.WriteFile(data + QStringLiteral("PARAM.INI"), "[Egysegek]\r\ndb\r\n[END]\r\n");
    QPointer<TParamForm> form = new TParamForm(nullptr, data.chopped(1), QStringLiteral("PARAM.INI"));
    form->show();
    EXPECT_FALSE(form->MnuNewUserSection->isVisible());
    EXPECT_FALSE(form->MnuNewUserParam->isVisible());
    EXPECT_TRUE(form->MnuNewListSection->isVisible());
    SelectLine(form, QStringLiteral("db"));
    EXPECT_TRUE(form->MnuNewListItem->isEnabled());
    EXPECT_TRUE(form->MnuDelete->isEnabled());

    WhenModal<TfrmInput2>([](TfrmInput2* input) {
        input->io->SetText(QStringLiteral("Szinek"));
        input->btnOk->click();
    });
    form->MnuNewListSection->trigger();
    // Only the name was typed; the brackets are added by the form.
    EXPECT_EQ(form->IniTree->currentItem()->text(0), QStringLiteral("[Szinek]"));
    EXPECT_EQ(ReadAll(path), QByteArray("[Egysegek]\r\ndb\r\n[END]\r\n")) << "written with the next save";
    // The new item goes into the section just created, because that is the current node.
    form->MnuNewListItem->trigger();
    ASSERT_TRUE(form->GroupBox1->isVisibleTo(form));
    form->SioType1->SetText(QStringLiteral("piros"));
    ASSERT_TRUE(form->SaveValue());
    // Saving writes the new section together with its item and closes it with an end line of its
    // own. No description is given for this file, so an empty line follows each section.
    EXPECT_EQ(ReadAll(path), QByteArray("[Egysegek]\r\ndb\r\n[END]\r\n\r\n[Szinek]\r\npiros\r\n[END]\r\n\r\n"));
    delete form;

    // Other files have no list sections to add.
    QPointer<TParamForm> system = Open();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->MnuNewListSection->isVisible());
    EXPECT_FALSE(system->MnuNewListItem->isVisible());
    EXPECT_TRUE(system->MnuNewUserSection->isVisible());
}

TEST_F(ParamFormTest, KeresesFindsTheNextOrPreviousNodeWithTheTextCapitalsCounted)
{
    installation_.WriteFile(path_, "[Rendszer]\r\nkpartiz=2\r\nKpartiz=9\r\n[user.005]\r\nkpartiz=3\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    const auto current = [&] { return form->IniTree->currentItem()->text(0); };
    ASSERT_TRUE(form->FindNode(QStringLiteral("kpartiz"), true));
    EXPECT_EQ(current(), QStringLiteral("kpartiz=2"));
    // The search goes on from the current node, so the same text finds the next match. Kpartiz=9
    // lies between the two but has a capital letter and is passed over.
    ASSERT_TRUE(form->FindNode(QStringLiteral("kpartiz"), true));
    EXPECT_EQ(current(), QStringLiteral("kpartiz=3"));
    // There is no further match and the search does not start over at the top. A failed search
    // leaves the current node where it was.
    EXPECT_FALSE(form->FindNode(QStringLiteral("kpartiz"), true));
    EXPECT_EQ(current(), QStringLiteral("kpartiz=3"));
    // Searches backwards from the user section, and any part of the node's text will do: partiz=9
    // is found inside Kpartiz=9.
    ASSERT_TRUE(form->FindNode(QStringLiteral("partiz=9"), false));
    EXPECT_EQ(current(), QStringLiteral("Kpartiz=9"));
    EXPECT_FALSE(form->FindNode(QStringLiteral("nincs"), false));
}

TEST_F(ParamFormTest, TheKeysTopicIsShownFromTheKnowledgeBaseAndAUserSectionNamesItsUser)
{
    const QString help = installation_.RootDir() + QStringLiteral("Help/");
    QDir().mkpath(help);
    CreateRecordFile(help, QStringLiteral("ZUVEZI.BDT"));
    {
        TTopFile topics(help, QStringLiteral("ZUVEZI.BDT"), 0, nullptr);
        const QByteArray text = ToCp1250(QStringLiteral("Kerekítés módja a partnerkartonon."));
        // A topic is a fixed part of 113 bytes followed by its text. The topic's name is in the
        // first 8 bytes and the text's length in the last 2, at offset 111.
        QByteArray record(113, ' ');
        record.replace(0, 8, "KPARTIZ1");
        const uint16_t length = uint16_t(text.size());
        std::memcpy(record.data() + 111, &length, 2);
        record += text;
        uint8_t key[255] = {};
        // The record's length varies with its text, so it is set from the finished array, after
        // the text has been appended.
        topics.DataLen = uint16_t(record.size());
        ASSERT_TRUE(topics.btrv(engine::op::kInsert, record.data(), 0, key)) << topics.StatusText().toStdString();
    }
    Describe("kpartiz2", 1, "", false, "KPARTIZ1");
    {
        TTopFile users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record record{};
        std::memset(&record, ' ', sizeof record);
        record.id = 5;
        record.aktiv = 1;
        std::memcpy(record.nev, "otodik", 6);
        uint8_t key[255] = {};
        ASSERT_TRUE(users.btrv(engine::op::kInsert, &record, 0, key)) << users.StatusText().toStdString();
    }
    // User names are held in memory once read. They are dropped here so that the user just stored
    // is found, and again at the end so that the name does not reach other tests.
    FreeUsersNames();
    installation_.WriteFile(path_, "[Rendszer]\r\nkpartiz2=1\r\nkpartiz=2\r\n[user.005]\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("kpartiz2=1"));
    EXPECT_EQ(form->Rich->toPlainText(), QStringLiteral("Kerekítés módja a partnerkartonon."));
    EXPECT_EQ(form->Help->TopicId, QStringLiteral("KPARTIZ1"));
    SelectLine(form, QStringLiteral("kpartiz=2"));
    // The text of the line selected before must be cleared, not left standing beside a key it does
    // not belong to.
    EXPECT_EQ(form->Rich->toPlainText(), QString()) << "a key without a topic";
    SelectLine(form, QStringLiteral("[user.005]"));
    // A user section has no help topic; the name of user 5 appears in the same place.
    EXPECT_EQ(form->Rich->toPlainText(), QStringLiteral("otodik"));
    FreeUsersNames();
}

TEST_F(ParamFormTest, TheTopicIsReadFromTheKnowledgeBasesOwnFileBeforeTheOlderOne)
{
    const QString help = installation_.RootDir() + QStringLiteral("Help/");
    QDir().mkpath(help);
    // Creates one knowledge base file with a single topic in it. Both files get the same topic
    // name with different texts, so the text shown tells which file was read.
    const auto write = [&](const QString& fileName, const QString& text) {
        CreateRecordFile(help, fileName);
        TTopFile topics(help, fileName, 0, nullptr);
        TKnowledgeBaseTopic topic;
        std::memset(&topic.Head, ' ', sizeof topic.Head);
        std::memcpy(topic.Head.TopicId, "KPARTIZ1", 8);
        topic.Text = ToCp1250(text);
        QByteArray record = TopicRecordBytes(topic);
        uint8_t key[255] = {};
        topics.DataLen = uint16_t(record.size());
        ASSERT_TRUE(topics.btrv(engine::op::kInsert, record.data(), 0, key)) << topics.StatusText().toStdString();
    };
    Describe("kpartiz2", 1, "", false, "KPARTIZ1");
    installation_.WriteFile(path_, "[Rendszer]\r\nkpartiz2=1\r\n");
    write(QStringLiteral("ZUVEZI.BDT"), QStringLiteral("A régi súgó szövege."));
    write(QStringLiteral("KBADAT.BDT"), QStringLiteral("Kerekítés módja a partnerkartonon."));
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("kpartiz2=1"));
    EXPECT_EQ(form->Rich->toPlainText(), QStringLiteral("Kerekítés módja a partnerkartonon."));
    EXPECT_EQ(form->Help->TopicId, QStringLiteral("KPARTIZ1"));
}

TEST_F(ParamFormTest, TheBoxSettingShowsItsBoxesAndTakesNewOnesFromTheProcessTree)
{
    Describe("prmdoboz", 21, "", false);
    // The box selection is the process manager's, over its own files.
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"), QStringLiteral("PROHIV.BDT"),
                         QStringLiteral("PROLOG.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"),
                         QStringLiteral("BIZTET.BDT")});
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
    {
        TTopMan man;
        const std::pair<int32_t, const char*> boxes[] = {{12, "Bejovo"}, {13, "Kimeno"}, {14, "Archiv"}};
        for (const auto& [number, name] : boxes) {
            auto process = Zero<schema::PROFEJ_Record>();
            process.azon = number;
            // The name is stored as a length byte and then its letters, so the text begins at the
            // second byte.
            process.nev[0] = uint8_t(std::strlen(name));
            std::memcpy(process.nev + 1, name, std::strlen(name));
            int32_t rights[127] = {};
            rights[PrgIni().UserNumber - 1] = 1 << 3;  // may see it: user n's word is the n-th
            std::memcpy(process.jogok, rights, sizeof rights);
            InsertRecord(man.Profej(), process);
        }
    }
    // The value is a list separated by semicolons. Box 12 goes into the field of its own, which
    // shows the name Bejovo beside it, and box 13 into the list below.
    installation_.WriteFile(path_, "[Rendszer]\r\nprmdoboz=0;12;13\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("prmdoboz=0;12;13"));
    TParamBoxPanel& panel = *form->GroupBox5;
    ASSERT_TRUE(panel.isVisibleTo(form));
    EXPECT_FALSE(form->GroupBox1->isVisibleTo(form));
    EXPECT_EQ(panel.SioPrmDoboz->PostScript(), QStringLiteral("Bejovo"));
    const auto items = [&panel] {
        QStringList texts;
        for (int row = 0; row < panel.CbDobozok->count(); ++row)
            texts << panel.CbDobozok->item(row)->text();
        return texts;
    };
    EXPECT_EQ(items(), QStringList{QStringLiteral("13-Kimeno")});

    // The add button takes the boxes ticked in the process manager's box
    // selection.
    QStringList offered;
    WhenModal<QDialog>([&offered](QDialog* chooser) {
        auto* tree = chooser->findChild<QTreeWidget*>(QStringLiteral("PTree"));
        ASSERT_NE(tree, nullptr);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* box = tree->topLevelItem(i);
            offered << box->text(0);
            // Kimeno is in the list already and is ticked on purpose. It has to appear once
            // afterwards, while Archiv is new.
            if (box->text(0) == QStringLiteral("Archiv") || box->text(0) == QStringLiteral("Kimeno"))
                box->setCheckState(0, Qt::Checked);
        }
        for (QPushButton* button : chooser->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Rendben"))
                button->click();
    });
    panel.BtnAdd->click();
    // The boxes are offered by name and not by number: 14, 12, 13.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Archiv"), QStringLiteral("Bejovo"), QStringLiteral("Kimeno")}));
    EXPECT_EQ(items(), (QStringList{QStringLiteral("13-Kimeno"), QStringLiteral("14-Archiv")})) << "each box once";
    // The remove button drops the ticked ones.
    panel.CbDobozok->item(0)->setCheckState(Qt::Checked);
    // Only the ticked row is dropped. Saving then joins the parts again as 0;12;14, with the first
    // two untouched.
    panel.BtnRemove->click();
    EXPECT_EQ(items(), QStringList{QStringLiteral("14-Archiv")});
    panel.BtnSave->click();
    EXPECT_TRUE(ReadAll(path_).contains("prmdoboz=0;12;14\r\n")) << ReadAll(path_).toStdString();
}

TEST_F(ParamFormTest, EachKindSetsUpTheValueFieldAndTheColourIsStoredAsItsNumber)
{
    Describe("modja", 3, "A|B", false);
    Describe("lepes", 4, "", false);
    Describe("szin", 19, "", false);
    Describe("maszk", 2, "*.wms", false);
    installation_.WriteFile(path_, "[Rendszer]\r\nmodja=A\r\nlepes=3\r\nszin=255\r\nmaszk=a.wms\r\nszabad=x\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    // One row for each way the value field can be set up: whether it can be typed into, whether it
    // drops down or steps, and the button's text. An empty text means that the button is hidden.
    struct Case {
        const char* line;
        bool typed;
        bool dropDown;
        bool upDown;
        const char* button;
    };
    // The last line has no description at all and still gets a plain field for typing. A list of
    // choices, in contrast, allows no typing, so that only its entries can be stored.
    const Case cases[] = {
        {"modja=A", false, true, false, ""},
        {"lepes=3", true, false, true, ""},
        {"szin=255", true, false, false, "&Szín választás"},
        {"maszk=a.wms", true, false, false, "Betöltés"},
        {"szabad=x", true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SelectLine(form, QString::fromLatin1(c.line));
        ASSERT_TRUE(form->GroupBox1->isVisibleTo(form));
        EXPECT_EQ(!form->SioType1->Edit()->isReadOnly(), c.typed);
        EXPECT_EQ(form->SioType1->DropDownEnabled(), c.dropDown);
        EXPECT_EQ(form->SioType1->UpDownEnabled(), c.upDown);
        EXPECT_EQ(form->XButton->isVisibleTo(form), *c.button != '\0');
        EXPECT_EQ(form->XButton->text(), QString::fromUtf8(c.button));
    }

    SelectLine(form, QStringLiteral("szin=255"));
    QColor offered;
    WhenModal<QColorDialog>([&offered](QColorDialog* dialog) {
        offered = dialog->currentColor();
        dialog->setCurrentColor(QColor(1, 2, 3));
        dialog->accept();
    });
    form->XButton->click();
    EXPECT_EQ(offered, QColor(255, 0, 0)) << "red in the lowest byte";
    // Red is in the lowest byte, then green, then blue: 1 + 2 * 256 + 3 * 65536 = 197121. By the
    // same rule the stored 255 was offered as pure red.
    EXPECT_EQ(form->SioType1->Text(), QStringLiteral("197121"));
    ASSERT_TRUE(form->SaveValue());
    EXPECT_TRUE(ReadAll(path_).contains("szin=197121\r\n"));
}

// The pick-list kinds driven by the keyboard: "&Lista" opens the key's list,
// F10 takes its highlighted record, "&Mentés" stores the value. A list left
// with Esc first changes nothing, and the next choice still counts.
TEST_F(ParamFormTest, EachPickListKindStoresItsChoiceMadeByKeys)
{
    // The article list reads stock, price and extension tables as well.
    CreateCompanyTables(installation_, QStringLiteral("07"));
    {
        TTopMan man;
        auto account = Zero<schema::SZAMLA_Record>();
        ledger::PutText(account.kod, sizeof account.kod, QStringLiteral("381"));
        ledger::PutText(account.nev, sizeof account.nev, QStringLiteral("Pénztár"));
        InsertRecord(man.Szamla(), account);
        auto article = Zero<schema::CTORZS_Record>();
        ledger::PutText(article.ckod, sizeof article.ckod, QStringLiteral("C1"));
        ledger::PutText(article.cnev, sizeof article.cnev, QStringLiteral("Csavar"));
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        auto code = Zero<schema::MOZGAS_Record>();
        code.kod = 12;
        ledger::PutText(code.nev, sizeof code.nev, QStringLiteral("Eladás"));
        InsertRecord(man.Mozgas(), code);
        auto partner = Zero<schema::UGYFEL_Record>();
        ledger::PutText(partner.kod, sizeof partner.kod, QStringLiteral("P0001"));
        ledger::PutText(partner.nev, sizeof partner.nev, QStringLiteral("Első Kft."));
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
    }
    // The line as it stands in the file before the choice, and the whole line expected after it.
    // The key is also what names the case when a check fails.
    struct Case {
        const char* key;
        int kind;
        const char* line;
        const char* stored;
    };
    // The kinds differ in how a choice is written. Kind 7 collects codes: an empty value becomes
    // 12/, while 3/ becomes 3/12. Kind 11 holds a single code, so 4 is replaced by 12. Kinds 9 and
    // 13 add brackets after the code.
    const Case cases[] = {
        {"fszla", 5, "fszla=", "fszla=381"},
        {"fszlak", 9, "fszlak=", "fszlak=381 ()"},
        {"cikk", 6, "cikk=", "cikk=C1"},
        {"cikkek", 13, "cikkek=", "cikkek=C1()"},
        {"mkodok", 7, "mkodok=", "mkodok=12/"},
        {"mkodlist", 7, "mkodlist=3/", "mkodlist=3/12"},
        {"mkod", 11, "mkod=4", "mkod=12"},
        {"partner", 12, "partner=", "partner=P0001"},
    };
    QByteArray file = "[Rendszer]\r\n";
    for (const Case& c : cases) {
        Describe(c.key, c.kind, "", false);
        file += QByteArray(c.line) + "\r\n";
    }
    installation_.WriteFile(path_, file);
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    // F10 chooses in a list through the buttons' keys, as the program installs them.
    InstallHotKeyHook();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    int opened = 0;
    // Prepares the answer to the next modal list. The keys are copied into a vector, because the
    // array behind an initializer list ends with the call while the callback runs later.
    const auto listKeys = [&opened](std::initializer_list<Qt::Key> keys) {
        WhenModal<QDialog>([keys = std::vector<Qt::Key>(keys), &opened](QDialog* list) {
            ++opened;
            auto* lista = list->findChild<TBlstd*>();
            ASSERT_NE(lista, nullptr) << list->metaObject()->className();
            // Keys go to the active window, as the user's do; the choice is
            // the list's "&Rendben".
            ASSERT_TRUE(QTest::qWaitForWindowActive(list));
            lista->Grid()->setFocus();
            for (const Qt::Key key : keys)
                if (key == Qt::Key_F10)
                    lista->ButtonRendben->click();
                else
                    QTest::keyClick(lista->Grid(), key);
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SelectLine(form, QString::fromLatin1(c.line));
        ASSERT_TRUE(form->XButton->isVisibleTo(form));
        EXPECT_EQ(form->XButton->text(), QStringLiteral("&Lista"));
        const QString shown = form->SioType1->Text();
        // Tab from the tree to the value and on to "&Lista"; Space opens the list.
        form->IniTree->setFocus();
        QTest::keyClick(form->IniTree, Qt::Key_Tab);
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(form->focusWidget(), form->XButton);
        // The answer has to be waiting before Space is pressed, since the key press does not
        // return until the list is closed.
        listKeys({Qt::Key_Escape});
        QTest::keyClick(form->XButton, Qt::Key_Space);
        EXPECT_EQ(form->SioType1->Text(), shown) << "left without a choice";
        // Home goes to the first record, so the choice does not depend on where the list opens.
        listKeys({Qt::Key_Home, Qt::Key_F10});
        QTest::keyClick(form->XButton, Qt::Key_Space);
        // The window is active again with the focus where it was; on to "&Mentés".
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ASSERT_EQ(form->focusWidget(), form->XButton);
        QTest::keyClick(form->XButton, Qt::Key_Tab);
        ASSERT_NE(form->focusWidget(), nullptr);
        EXPECT_EQ(qobject_cast<QPushButton*>(form->focusWidget())->text(), QStringLiteral("&Mentés"));
        QTest::keyClick(form->focusWidget(), Qt::Key_Space);
        EXPECT_EQ(form->IniTree->currentItem()->text(0), QString::fromLatin1(c.stored));
        // The line break in front makes sure that a whole line is matched, so an ending of some
        // longer line cannot pass for it.
        EXPECT_TRUE(ReadAll(path_).contains(QByteArray("\r\n") + c.stored + "\r\n"));
    }
    // Two lists for each of the eight cases make 16. A list that never opened would leave its
    // callback unused, and only this count would show it directly.
    EXPECT_EQ(opened, 2 * int(std::size(cases)));
}

// A user, a voucher type and a date (kind 14); the user-defined fields of
// articles or partners (15, 17) offered as the only entries.
TEST_F(ParamFormTest, TheUserTypeDateKindAndTheFieldChoicesStoreTheirValues)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("FIELDEF.BDT")});
    {
        TTopFile definitions(installation_.CompanyDir(), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        // The partner field stands between the two article fields, so a choice list has to pick by
        // table and cannot just take a run of neighbouring records.
        const std::pair<const char*, const char*> fields[] = {
            {"CTORZS  ", "A01"}, {"UGYFEL  ", "U01"}, {"CTORZS  ", "A02"}};
        uint8_t index = 0;
        for (const auto& [table, code] : fields) {
            auto def = Zero<TFieldDef>();
            std::memcpy(def.Filename, table, 8);
            // The number runs through the fields of both tables, so the partner field gets 1 and
            // the second article field 2.
            def.Index = index++;
            std::memcpy(def.Azon, code, 3);
            const QByteArray caption = QByteArray("Mező ") + code;
            SetShortBytes(def.Caption, sizeof def.Caption, ToCp1250(QString::fromUtf8(caption)));
            InsertRecord(&definitions, def);
        }
    }
    Describe("kezdo", 14, "", false);
    Describe("cikkmezo", 15, "", false);
    Describe("ugyfmezo", 17, "", false);
    installation_.WriteFile(path_, "[Rendszer]\r\nkezdo=005/3/2025.01.31\r\ncikkmezo=\r\nugyfmezo=\r\n");
    QPointer<TParamForm> form = Open();
    ASSERT_NE(form, nullptr);
    SelectLine(form, QStringLiteral("kezdo=005/3/2025.01.31"));
    ASSERT_TRUE(form->GroupBox3->isVisibleTo(form));
    // The value is split at the slashes into user, voucher type and date, one box for each.
    EXPECT_EQ(form->SioFelh->Text(), QStringLiteral("005"));
    EXPECT_EQ(form->SioBtip->Text(), QStringLiteral("3"));
    form->SioBtip->SetText(QStringLiteral("7"));
    form->SioDat->SetText(QStringLiteral("2025.02.28"));
    ASSERT_TRUE(form->SaveValue());
    // Only the type and the date were changed. The user part comes back with its leading zeros, as
    // 005.
    EXPECT_EQ(form->IniTree->currentItem()->text(0), QStringLiteral("kezdo=005/7/2025.02.28"));

    SelectLine(form, QStringLiteral("cikkmezo="));
    // No typing is allowed, so a value can only be one of the defined fields.
    EXPECT_TRUE(form->SioType1->Edit()->isReadOnly());
    EXPECT_EQ(form->SioType1->Items(), QStringList({QStringLiteral("A01 - Mező A01"), QStringLiteral("A02 - Mező A02")}));
    SelectLine(form, QStringLiteral("ugyfmezo="));
    EXPECT_EQ(form->SioType1->Items(), QStringList({QStringLiteral("U01 - Mező U01")}));
    form->SioType1->SetText(form->SioType1->Items().first());
    ASSERT_TRUE(form->SaveValue());
    // The whole entry is stored, code and caption together. The caption has an accented letter, so
    // the expected bytes are converted to the DOS code page first.
    EXPECT_TRUE(ReadAll(path_).contains(Dos("ugyfmezo=U01 - Mező U01")));
}

} // namespace
