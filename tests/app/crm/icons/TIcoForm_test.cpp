/*
 * Drives the icon container window through its list, buttons, hot keys and menu, then compares
 * what the list shows with what the container records hold. The fixture writes four records before
 * each test, and the helpers read captions from the list and names from the raw bytes. A test
 * builds the form, shows it, picks a kind and acts, then reads the records back. Dialogs are
 * answered by a handler set up before the call that opens them, and message boxes by an answer
 * given beforehand. Further tests open the window through its opener function and through the
 * registry.
 */
#include "tests/app/crm/icons/IconFixture.h"

#include "app/crm/icons/TIcoForm.h"
#include "app/crm/icons/TNewIcon.h"
#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/CodePage.h"
#include "base/ll/TllIcon.h"
#include "base/ll/TllIconView.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace {

using namespace crm;

class IcoFormTest : public IconFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the StoreContainer calls below write into what
        // it prepares. Kind 3 gets ids 2 and 4 with id 3 of another kind between them, so a list
        // by kind has to skip a record. Kinds 1 and 4 stay empty.
        IconFixture::SetUp();
        StoreContainer(1, QStringLiteral("Norma"), 0, IconFileOf({16}));
        StoreContainer(2, QStringLiteral("Telefon"), 3, IconFileOf({16}));
        StoreContainer(3, QStringLiteral("Folyamat"), 2, IconFileOf({16}));
        StoreContainer(4, QStringLiteral("E-mail"), 3, IconFileOf({32}));
    }

    // Captions come in row order, so a comparison with an expected list also checks the order of
    // the items, not just their presence.
    static QStringList Captions(const TIcoForm& form)
    {
        QStringList captions;
        for (int i = 0; i < form.List().count(); ++i)
            captions << form.List().item(i)->text();
        return captions;
    }

    // Makes the first item with exactly this caption current and returns it. Without a match it
    // returns null and leaves the current item alone, so callers assert on the result before they
    // act on the selection.
    static QListWidgetItem* Select(TIcoForm& form, const QString& caption)
    {
        const QList<QListWidgetItem*> found = form.List().findItems(caption, Qt::MatchExactly);
        if (found.isEmpty())
            return nullptr;
        form.List().setCurrentItem(found.first());
        return found.first();
    }

    // Skips the id in byte 0 and decodes the 50 name bytes that follow as code page 1250, one byte
    // a character. Trimming drops the padding, so "Levél" comes back as five characters.
    static QString StoredName(const QByteArray& record)
    {
        return FromCp1250(QByteArrayView(record.constData() + 1, 50)).trimmed();
    }
};

TEST_F(IcoFormTest, TheWindowCarriesItsNameKindsButtonsAndMenu)
{
    TIcoForm form(nullptr);
    EXPECT_EQ(form.objectName(), QStringLiteral("Kontener"));
    EXPECT_EQ(form.minimumSize(), QSize(400, 300));
    auto* kinds = form.findChild<QComboBox*>(QStringLiteral("cbCsoport"));
    ASSERT_NE(kinds, nullptr);
    QStringList kindTexts;
    for (int i = 0; i < kinds->count(); ++i)
        kindTexts << kinds->itemText(i);
    // The order matters as much as the texts: a kind is the position in this box, so "CRM" at
    // position 3 is the kind 3 that the other tests select and find in byte 51 of a record.
    EXPECT_EQ(kindTexts, (QStringList{QStringLiteral("Termelési norma"), QStringLiteral("Értékszámítás"),
                                      QStringLiteral("Folyamatkezelő"), QStringLiteral("CRM"),
                                      QStringLiteral("KXRT jelölő")}));
    EXPECT_EQ(form.List().objectName(), QStringLiteral("xlist"));
    EXPECT_EQ(form.List().iconSize(), QSize(60, 60));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BtnUj"))->text(), QStringLiteral("&Uj"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BtnTorol"))->text(), QStringLiteral("&Törlés"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BtnPardon"))->text(), QStringLiteral("&Pardon"));
    auto* menu = form.findChild<QMenu*>(QStringLiteral("pmKontener"));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    // A separator has no text of its own to compare, so it is written as "-" to pin its place
    // between the entries.
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Új konténer"), QStringLiteral("Konténer törlése"),
                                  QStringLiteral("-"), QStringLiteral("Tulajdonságok")}));
    EXPECT_EQ(menu->defaultAction()->text(), QStringLiteral("Tulajdonságok"));
}

// Each kind lists its own containers, in id order; shown without a kind,
// the window takes the first.
TEST_F(IcoFormTest, AKindListsItsOwnContainersAndTheFirstIsTakenWhenNoneIsChosen)
{
    TIcoForm form(nullptr);
    form.show();
    EXPECT_EQ(form.Kind(), 0);
    EXPECT_EQ(Captions(form), QStringList{QStringLiteral("Norma")});
    // The two kinds without containers come after kinds that have some, so items left over from
    // the previous selection would show up here as a difference.
    const struct {
        int kind;
        QStringList captions;
    } cases[] = {
        {3, {QStringLiteral("Telefon"), QStringLiteral("E-mail")}},
        {2, {QStringLiteral("Folyamat")}},
        {1, {}},
        {4, {}},
    };
    for (const auto& c : cases) {
        form.SelectKind(c.kind);
        EXPECT_EQ(Captions(form), c.captions) << c.kind;
    }
}

// Opened as the CRM maintenance window opens it, the window lists the CRM
// containers only.
TEST_F(IcoFormTest, OpenedOnKindFourItListsTheCrmContainersOnly)
{
    QStringList shown;
    int kind = -1;
    // The handler is set up before the window opens, since the opening call returns only once the
    // window is closed. Escape closes it, and the values are copied out because the form can't be
    // relied on afterwards.
    WhenModal<TIcoForm>([&shown, &kind](TIcoForm* form) {
        kind = form->Kind();
        shown = Captions(*form);
        PressKey(form, Qt::Key_Escape);
    });
    // The opener counts kinds from 1 while Kind() counts from 0, so 4 here is seen as 3 below.
    OpenIconContainer(4);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Telefon"), QStringLiteral("E-mail")}));
}

// "&Uj" stores the icon under the chosen kind with the next id and adds it;
// in an empty file the first id is 1.
TEST_F(IcoFormTest, ANewContainerIsStoredUnderTheChosenKindAndListed)
{
    TIcoForm form(nullptr);
    form.show();
    form.SelectKind(3);
    WhenModal<TNewIcon>([](TNewIcon* dialog) {
        dialog->SetIcon(QStringLiteral("Weblap"), IconFileOf({16, 32}));
        PressKey(dialog, Qt::Key_F10);
    });
    form.findChild<QPushButton*>(QStringLiteral("BtnUj"))->click();
    const std::map<int, QByteArray> stored = StoredRecords();
    // Ids 1 to 4 are taken by the fixture, so the new record is 5. The assertion has to stop the
    // test here, because at(5) would throw on a missing key.
    ASSERT_TRUE(stored.count(5));
    EXPECT_EQ(StoredName(stored.at(5)), QStringLiteral("Weblap"));
    EXPECT_EQ(int(stored.at(5).at(51)), 3);
    EXPECT_EQ(stored.at(5).mid(151), IconFileOf({16, 32}));
    EXPECT_EQ(Captions(form), (QStringList{QStringLiteral("Telefon"), QStringLiteral("E-mail"),
                                           QStringLiteral("Weblap")}));
    // The item carries the record's id in its user data. The row can't stand in for it: row 2
    // holds id 5.
    EXPECT_EQ(form.List().item(2)->data(Qt::UserRole).toInt(), 5);
}

TEST_F(IcoFormTest, TheFirstContainerOfAnEmptyFileGetsIdOne)
{
    // Each pass opens the container file anew and lets go of it at the end of the pass, so no
    // handle of the test is left when the form is built.
    for (int id = 1; id <= 4; ++id) {
        std::unique_ptr<TTopFile> file(OpenContainers());
        ASSERT_TRUE(TContainerStore(*file).Delete(std::uint8_t(id)));
    }
    TIcoForm form(nullptr);
    form.show();
    WhenModal<TNewIcon>([](TNewIcon* dialog) {
        dialog->SetIcon(QStringLiteral("Első"), IconFileOf({16}));
        PressKey(dialog, Qt::Key_F10);
    });
    form.NewContainer();
    const std::map<int, QByteArray> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.begin()->first, 1);
    EXPECT_EQ(int(stored.begin()->second.at(51)), 0) << "the first kind";
}

TEST_F(IcoFormTest, WithEveryIdTakenANewContainerIsRefusedWithItsReason)
{
    // With the fixture's four records these 251 make 255, every value an id of one byte can take
    // above 0. They are of kind 1, so the list of kind 3 still has its two items.
    for (int id = 5; id <= 255; ++id)
        StoreContainer(id, QStringLiteral("k"), 1, IconFileOf({16}));
    TIcoForm form(nullptr);
    form.show();
    form.SelectKind(3);
    WhenModal<TNewIcon>([](TNewIcon* dialog) {
        dialog->SetIcon(QStringLiteral("Sok"), IconFileOf({16}));
        PressKey(dialog, Qt::Key_F10);
    });
    form.NewContainer();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Legfeljebb 255 konténer lehet"));
    // The refusal must leave no trace: neither an item added to the list nor a record stored or
    // overwritten.
    EXPECT_EQ(form.List().count(), 2);
    EXPECT_EQ(StoredRecords().size(), 255u);
}

// "&Törlés" asks; no keeps it, yes deletes the record and the item.
TEST_F(IcoFormTest, DeleteAsksAndOnYesRemovesRecordAndItem)
{
    TIcoForm form(nullptr);
    form.show();
    form.SelectKind(3);
    ASSERT_TRUE(Select(form, QStringLiteral("E-mail")));
    // The answer is given before the call, because the question is asked and answered inside
    // DeleteContainer. The second round goes through F3, so the hot key is covered along with the
    // direct call.
    boxes_.Answer(mrNo);
    form.DeleteContainer();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Biztos benne?"));
    EXPECT_TRUE(StoredRecords().count(4));
    EXPECT_EQ(form.List().count(), 2);

    boxes_.Answer(mrYes);
    PressKey(&form, Qt::Key_F3);
    EXPECT_FALSE(StoredRecords().count(4));
    EXPECT_EQ(Captions(form), QStringList{QStringLiteral("Telefon")});
}

// A caption edited in place renames the record and keeps its kind and icon.
TEST_F(IcoFormTest, ACaptionEditedInPlaceRenamesTheRecord)
{
    TIcoForm form(nullptr);
    form.show();
    form.SelectKind(3);
    QListWidgetItem* item = Select(form, QStringLiteral("Telefon"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->flags() & Qt::ItemIsEditable);
    // Setting the text makes the list report a changed item, as finishing an in-place edit does,
    // so the rename runs without an editor being opened.
    item->setText(QStringLiteral("Mobil"));
    const QByteArray stored = StoredRecords().at(2);
    EXPECT_EQ(StoredName(stored), QStringLiteral("Mobil"));
    EXPECT_EQ(int(stored.at(51)), 3);
    // Name, kind and icon share one record, so a rename has to write the other parts back
    // unchanged.
    EXPECT_EQ(stored.mid(151), IconFileOf({16}));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Enter opens the properties on the stored name and icon; OK rewrites the
// record with the new name, the chosen kind and the new icon.
TEST_F(IcoFormTest, PropertiesShowTheStoredIconAndRewriteTheRecord)
{
    TIcoForm form(nullptr);
    form.show();
    form.SelectKind(3);
    ASSERT_TRUE(Select(form, QStringLiteral("E-mail")));
    QString shownName;
    int shownImages = 0;
    // The name and the image count are read before SetIcon replaces them. The stored icon has one
    // image and the new one two, so old and new can't be confused.
    WhenModal<TNewIcon>([&shownName, &shownImages](TNewIcon* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edNev"));
        shownName = edit->text();
        shownImages = dialog->View().IconList().GetCount();
        dialog->SetIcon(QStringLiteral("Levél"), IconFileOf({48, 16}));
        PressKey(dialog, Qt::Key_F10);
    });
    form.List().setFocus();
    QTest::keyClick(&form.List(), Qt::Key_Return);
    EXPECT_EQ(shownName, QStringLiteral("E-mail"));
    EXPECT_EQ(shownImages, 1);
    const QByteArray stored = StoredRecords().at(4);
    EXPECT_EQ(StoredName(stored), QStringLiteral("Levél"));
    EXPECT_EQ(stored.mid(151), IconFileOf({48, 16}));
    // The length is checked as well as the content: the record ends with its icon, so 151 bytes of
    // header and the icon file must add up to exactly the stored size.
    EXPECT_EQ(stored.size(), 151 + IconFileOf({48, 16}).size());
    EXPECT_EQ(form.List().currentItem()->text(), QStringLiteral("Levél"));
}

// A record another workstation deleted meanwhile opens no dialog, shows no
// box and leaves the list as it is.
TEST_F(IcoFormTest, ARecordGoneMeanwhileLeavesEverythingUnchanged)
{
    TIcoForm form(nullptr);
    form.show();
    form.SelectKind(3);
    ASSERT_TRUE(Select(form, QStringLiteral("Telefon")));
    {
        // The file is opened and released within this block, so the record disappears behind the
        // form's back while its item stays selected.
        std::unique_ptr<TTopFile> file(OpenContainers());
        ASSERT_TRUE(TContainerStore(*file).Delete(2));
    }
    form.EditProperties();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The user's yes is given although the record is gone, so the deletion runs past the question.
    // One box in total then means that the failed deletion itself reported nothing.
    boxes_.Answer(mrYes);
    form.DeleteContainer();
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << "only the question";
    EXPECT_EQ(form.List().count(), 2);
}

// The menu code opens the window through the program's registry of openers.
TEST_F(IcoFormTest, TheMenuCodeIconOpensTheContainerWindow)
{
    RegisterProgramFunctions();
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("ICON"));
    ASSERT_TRUE(factory);
    // The factory gets no parent, so nothing else would destroy the window and the test takes
    // ownership of it.
    std::unique_ptr<QWidget> window(factory(nullptr));
    EXPECT_NE(qobject_cast<TIcoForm*>(window.get()), nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Kontener"));
}

} // namespace
