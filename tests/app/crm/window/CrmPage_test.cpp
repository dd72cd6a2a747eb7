// The CRM page of a partner: its cards under the filter, the popup of each
// mode, values added, changed and deleted only as their writes succeed, the
// partner's search words following every change, and a value's command.
#include "app/crm/window/CrmCommand.h"
#include "app/crm/window/TfrmCRMMezo.h"
#include "base/controls/TXButton.h"
#include "base/ll/TllContactView.h"
#include "tests/app/crm/window/CrmPageFixture.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Catches the addresses handed to the desktop.
class TCrmOpenedUrls : public QObject {
    Q_OBJECT
public:
    // The handler registry is process-wide, so while this object lives an http, https or mailto
    // address that goes through QDesktopServices reaches Open instead of a browser or mail
    // program. Qt finds Open by its name, which is why it must stay a slot of a Q_OBJECT class and
    // why the moc output is included at the end.
    TCrmOpenedUrls()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Gives the three schemes back to the desktop when the test's local object goes out of scope,
    // so that a later test's addresses are not collected here.
    ~TCrmOpenedUrls() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QStringList urls;
public slots:
    // Keeps the addresses in the order of opening, so a comparison with the whole list also shows
    // an address opened twice.
    void Open(const QUrl& url) { urls << url.toString(); }
};

class CrmPageViewTest : public CrmPageTest {
protected:
    // P00001: a web address; contact 1 with a name and a telephone; a
    // delivery address as instance 2; contact 3 with a name. P00002: a name.
    void Values()
    {
        // The third argument is the instance. A value outside any group has 0, while the groups of
        // a partner share one series: 1 and 3 are contacts and 2 is the delivery address. Captions
        // count within the group instead, so instance 3 is shown as "Kapcsolattartó #2:".
        Adat("P00001", fWeb, 0, QStringLiteral("WWW.Pelda.HU"));
        Adat("P00001", fNev, 1, QStringLiteral("Kiss Anna"));
        Adat("P00001", fTel, 1, QStringLiteral("06-1-234-5678"));
        Adat("P00001", fCim, 2, QStringLiteral("Győr, Fő tér 1."));
        Adat("P00001", fNev, 3, QStringLiteral("Nagy Béla"));
        // Instance 1 again: the series starts anew for each partner.
        Adat("P00002", fNev, 1, QStringLiteral("Tóth Ede"));
    }
};

TEST_F(CrmPageViewTest, AnEmptyCodeShowsNoCardAndOffersNothing)
{
    Values();
    TfrmCRM& page = Page();
    // Four cards for five values, because the name and the telephone of contact 1 lie inside one
    // group card. The count also proves that there was something to clear before the code is
    // emptied.
    EXPECT_EQ(Cards().size(), 4);
    // Six blanks are as long as a code such as P00001, so this is a blank code of full width and
    // not an empty string.
    page.SetPartner(QStringLiteral("      "));
    EXPECT_TRUE(Cards().isEmpty());
    for (uint8_t mode : {TCRM::mmAll, TCRM::mmNew, TCRM::mmDelete, TCRM::mmEdit})
        EXPECT_TRUE(Menu(mode).isEmpty()) << int(mode);
    EXPECT_FALSE(page.SbModos->isEnabled());
}

TEST_F(CrmPageViewTest, TheFilterShowsAllOrOneGroupsInstances)
{
    Values();
    TfrmCRM& page = Page();
    QStringList filters;
    // The list holds the entry for everything and then the groups. A field outside the groups,
    // such as the web address, has no entry of its own.
    for (int i = 0; i < page.edtSzures->count(); ++i)
        filters << page.edtSzures->itemText(i);
    EXPECT_EQ(filters, (QStringList{"- Nincs -", "Kapcsolattartó", "Szállítás"}));
    EXPECT_EQ(page.edtSzures->currentText(), QStringLiteral("- Nincs -"));

    const QString web = QStringLiteral("Honlap #1:=WWW.Pelda.HU");
    const QString first = QStringLiteral("Kapcsolattartó #1:[Név #1:=Kiss Anna|Telefon #1:=06-1-234-5678]");
    const QString delivery = QStringLiteral("Szállítás #1:[Cím #1:=Győr, Fő tér 1.]");
    const struct {
        int32_t filter;
        QStringList cards;
    } cases[] = {
        {gKapcs, {first, QStringLiteral("Kapcsolattartó #2:[Név #1:=Nagy Béla]")}},
        {gSzall, {delivery}},
        {TCRMMenedzser::AllGroups, {web, first, delivery, QStringLiteral("Kapcsolattartó #2:[Név #1:=Nagy Béla]")}},
    };
    for (const auto& c : cases) {
        // The entry is found by the group id kept as its data, not by its text, so the order of
        // the list does not matter here. With AllGroups the cards come in instance order (0, 1, 2,
        // 3), which puts the delivery between the two contacts.
        page.edtSzures->setCurrentIndex(page.edtSzures->findData(c.filter));
        EXPECT_EQ(Cards(), c.cards) << c.filter;
    }
    // Another partner keeps the filter.
    page.edtSzures->setCurrentIndex(page.edtSzures->findData(gKapcs));
    // The caption is "#1:" because the numbering of the cards starts over with the new partner.
    page.SetPartner(QStringLiteral("P00002"));
    EXPECT_EQ(Cards(), QStringList{QStringLiteral("Kapcsolattartó #1:[Név #1:=Tóth Ede]")});
}

TEST_F(CrmPageViewTest, ThePopupOfEachModeOffersWhatTheSelectionAllows)
{
    Values();
    TfrmCRM& page = Page();
    const QStringList contact{"Szerkeszt>[Kiss Anna|06-1-234-5678]", "Töröl>[Kiss Anna|06-1-234-5678]"};
    // Entries are written as the fixture's Menu gives them: "text>[row|row]" for a submenu, plain
    // text for a command and "-" for a separator. A contact's values hang in a submenu under one
    // verb, while a stand-alone card has its value in the command itself.
    const struct {
        const char* selected;  // nullptr: none
        uint8_t mode;
        QStringList entries;
    } cases[] = {
        // A contact: its group without the name it holds, the duplicable
        // telephone, the web address (the contact holds none), its cards.
        {"Kapcsolattartó #1:", TCRM::mmAll,
         {"Új Kapcsolattartó>[Telefon]", "Honlap", "-", contact[0], contact[1]}},
        {"Kapcsolattartó #1:", TCRM::mmEdit, {contact[0]}},
        {"Kapcsolattartó #1:", TCRM::mmDelete, {contact[1]}},
        // New: nothing selected, every group whole, no second web address.
        {"Kapcsolattartó #1:", TCRM::mmNew, {"Új Kapcsolattartó>[Név|Telefon]", "Új Szállítás>[Cím]"}},
        // A stand-alone card: no group, its own field held.
        {"Honlap #1:", TCRM::mmAll, {"Szerkeszt \"WWW.Pelda.HU\"...", "Töröl \"WWW.Pelda.HU\"..."}},
        {nullptr, TCRM::mmAll, {"Új Kapcsolattartó>[Név|Telefon]", "Új Szállítás>[Cím]"}},
        {nullptr, TCRM::mmEdit, {}},
    };
    for (const auto& c : cases) {
        // Clears what the row before left selected, so the rows with nullptr really start without
        // a card and the table can be reordered.
        page.cvAdat->SetItemIndex(-1);
        if (c.selected)
            Select(QString::fromUtf8(c.selected));
        EXPECT_EQ(Menu(c.mode), c.entries) << (c.selected ? c.selected : "none") << " mode " << int(c.mode);
        // Building a popup for one mode must leave the page in the general mode, or the next popup
        // would be built for the mode used last.
        EXPECT_EQ(Crm().MenuMode, TCRM::mmAll);
    }
    EXPECT_EQ(Crm().SelectedCard(), nullptr) << "new mode clears the selection";
}

TEST_F(CrmPageViewTest, WithEditingOffThePopupIsEmptyAndAClickStillRunsTheCommand)
{
    Values();
    TfrmCRM& page = Page();
    page.SetEditable(false);
    // A card is selected on purpose: the popups below are then empty because editing is off and
    // not for want of a selection.
    Select(QStringLiteral("Kapcsolattartó #1:"));
    for (uint8_t mode : {TCRM::mmAll, TCRM::mmNew, TCRM::mmDelete, TCRM::mmEdit})
        EXPECT_TRUE(Menu(mode).isEmpty()) << int(mode);

    TCrmOpenedUrls opened;
    // The click needs a window on the screen, and the card's rectangle is only meaningful once the
    // view has been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QRect card = page.cvAdat->CardRect(CardIndex(QStringLiteral("Honlap #1:")));
    ASSERT_TRUE(card.isValid());
    // Mouse events of a scrolling view arrive at its viewport, and the card's rectangle is used in
    // those coordinates. The point lies 10 pixels inside the right edge at half height.
    QTest::mouseClick(page.cvAdat->viewport(), Qt::LeftButton, {},
                      QPoint(card.right() - 10, card.center().y()));
    // The template and the value in capitals run in lower case.
    EXPECT_EQ(opened.urls, QStringList{QStringLiteral("http://www.pelda.hu")});
}

TEST_F(CrmPageViewTest, KeysOpenThePopupInTheirModes)
{
    Values();
    TfrmCRM& page = Page();
    const struct {
        Qt::Key key;
        QStringList entries;
    } cases[] = {
        {Qt::Key_Return, {"Szerkeszt \"WWW.Pelda.HU\"..."}},
        {Qt::Key_Delete, {"Töröl \"WWW.Pelda.HU\"..."}},
        {Qt::Key_Insert, {"Új Kapcsolattartó>[Név|Telefon]", "Új Szállítás>[Cím]"}},
    };
    for (const auto& c : cases) {
        // Selected anew in each round, since Insert opens the popup of new values, which drops the
        // selection; its row shows both groups whole although a card was selected.
        Select(QStringLiteral("Honlap #1:"));
        EXPECT_TRUE(page.SbModos->isEnabled());
        QStringList shown;
        // aboutToShow comes before the menu is visible, so closing it there would be too early.
        // The queued call runs once events are processed again, reads the entries and closes the
        // menu, without which a menu that runs its own event loop would hold up the test. The
        // single-shot connection lets each round have one reader and keeps the lambda from
        // outliving the local list it writes to.
        QObject::connect(page.pm, &QMenu::aboutToShow, page.pm, [&] {
            QMetaObject::invokeMethod(page.pm, [&] {
                for (QAction* action : page.pm->actions())
                    shown << (action->menu() ? action->text() + QStringLiteral(">[") +
                                                   [&] {
                                                       QStringList rows;
                                                       for (QAction* row : action->menu()->actions())
                                                           rows << row->text();
                                                       return rows.join(u'|');
                                                   }() + u']'
                                             : action->text());
                page.pm->close();
            }, Qt::QueuedConnection);
        }, Qt::SingleShotConnection);
        QTest::keyClick(page.cvAdat, c.key);
        // Processes events until the queued reader has filled the list, and fails after the wait's
        // time limit if the key opened no popup.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); })) << c.key;
        EXPECT_EQ(shown, c.entries) << c.key;
    }
}

class CrmPageEditTest : public CrmPageViewTest {};

TEST_F(CrmPageEditTest, ASecondDuplicableValueIsNumberedTwoInItsInstance)
{
    Values();
    Page();
    Select(QStringLiteral("Kapcsolattartó #1:"));
    // With a contact selected the new telephone joins that contact's instance. The same command
    // with nothing selected would start a new contact, as the next test shows.
    Choose(TCRM::mmAll, {"Új Kapcsolattartó", "Telefon"}, QStringLiteral("06-30-111-2222"));
    const QString expected = QStringLiteral(
        "Kapcsolattartó #1:[Név #1:=Kiss Anna|Telefon #1:=06-1-234-5678|Telefon #2:=06-30-111-2222]");
    // Card 0 is the web address, so contact 1 is card 1. value() gives an empty text when there is
    // no such card, which fails the comparison instead of reading past the list.
    EXPECT_EQ(Cards().value(1), expected);
    // Stored as shown.
    Crm().FillView();
    // The first comparison saw the card as the change left it in the view; after FillView the same
    // text has to come from the records.
    EXPECT_EQ(Cards().value(1), expected);
}

TEST_F(CrmPageEditTest, AGroupValueWithNoCardSelectedStartsTheInstanceAboveTheHighest)
{
    Values();
    TfrmCRM& page = Page();
    // The highest instance is 3, so the next is 4. On the page it is nevertheless the third
    // contact, because instance 2 is a delivery address.
    ASSERT_EQ(Manager().LastInstance("P00001"), 3);
    Choose(TCRM::mmNew, {"Új Kapcsolattartó", "Név"}, QStringLiteral("Fehér Ida"));
    const int index = CardIndex(QStringLiteral("Kapcsolattartó #3:"));
    // Stops the test when the card is missing, as the index -1 must not go on to GetItem.
    ASSERT_GE(index, 0) << Cards().join(u',').toStdString();
    TllContactViewItem* group = page.cvAdat->Items().GetItem(index);
    // A group card has no record behind it: its lines carry the instance (4) and the group's field
    // id, and its own id is 0. The id of a stored value is on the cards inside it.
    EXPECT_EQ(TCRMMenedzser::ItemTulaj(group->Lines()), 4);
    EXPECT_EQ(TCRMMenedzser::ItemAzon(group->Lines()), 0);
    EXPECT_EQ(TCRMMenedzser::ItemMezo(group->Lines()), gKapcs);
    ASSERT_EQ(group->GetCount(), 1);
    TllContactViewItem* value = group->GetItem(0);
    EXPECT_EQ(value->Caption, QStringLiteral("Név #1:"));
    TCRMAdatStr stored;
    // Reads the record by the id the new card carries, which proves that the card and the stored
    // value belong together.
    ASSERT_TRUE(Manager().AccessAdat(true, TCRMMenedzser::ItemAzon(value->Lines()), stored));
    EXPECT_EQ(stored.ertek, QStringLiteral("Fehér Ida"));
    EXPECT_EQ(stored.tulaj, 4);
    EXPECT_EQ(stored.mezo, fNev);
    EXPECT_EQ(stored.ugyf, QByteArray("P00001"));
    // Every new instance takes the next number, whatever its group.
    Choose(TCRM::mmNew, {"Új Szállítás", "Cím"}, QStringLiteral("Pécs"));
    // The delivery address took 5 and this contact takes 6, as the popup of new values works
    // without a selected card.
    Choose(TCRM::mmNew, {"Új Kapcsolattartó", "Telefon"}, QStringLiteral("1"));
    EXPECT_EQ(Manager().LastInstance("P00001"), 6);
}

TEST_F(CrmPageEditTest, AChangeIsStoredAndShown)
{
    Values();
    Page();
    Select(QStringLiteral("Kapcsolattartó #1:"));
    // The rows of the submenu are labelled with the stored values, so the old number picks the
    // value to change.
    Choose(TCRM::mmEdit, {"Szerkeszt", "06-1-234-5678"}, QStringLiteral("06-1-999-0000"));
    // Checked before any refill: the card has to follow the write by itself.
    EXPECT_EQ(Cards().value(1),
              QStringLiteral("Kapcsolattartó #1:[Név #1:=Kiss Anna|Telefon #1:=06-1-999-0000]"));
    Select(QStringLiteral("Honlap #1:"));
    Choose(TCRM::mmEdit, {"Szerkeszt \"WWW.Pelda.HU\"..."}, QStringLiteral("www.masik.hu"));
    // From here on the texts come from the records, so both changes are shown to have been stored
    // and to have left the other values alone.
    Crm().FillView();
    EXPECT_EQ(Cards().value(0), QStringLiteral("Honlap #1:=www.masik.hu"));
    EXPECT_EQ(Cards().value(1),
              QStringLiteral("Kapcsolattartó #1:[Név #1:=Kiss Anna|Telefon #1:=06-1-999-0000]"));
}

TEST_F(CrmPageEditTest, DeletingTheLastCardOfAnInstanceTakesItsGroupCard)
{
    Values();
    Page();
    // This is instance 3, and the name is its only value, so the group card would be left empty.
    Select(QStringLiteral("Kapcsolattartó #2:"));
    Choose(TCRM::mmDelete, {"Töröl", "Nagy Béla"});
    EXPECT_EQ(CardIndex(QStringLiteral("Kapcsolattartó #2:")), -1) << Cards().join(u',').toStdString();
    TCRMMezoStr group;
    // Only the values go. The definition of the group has to survive, or no contact could be added
    // any more.
    EXPECT_TRUE(Manager().AccessMezo(true, gKapcs, group)) << "the group stays defined";
    // One of two cards goes alone.
    Select(QStringLiteral("Kapcsolattartó #1:"));
    Choose(TCRM::mmDelete, {"Töröl", "06-1-234-5678"});
    EXPECT_EQ(Cards().value(1), QStringLiteral("Kapcsolattartó #1:[Név #1:=Kiss Anna]"));
    Select(QStringLiteral("Honlap #1:"));
    Choose(TCRM::mmDelete, {"Töröl \"WWW.Pelda.HU\"..."});
    const QStringList left{QStringLiteral("Kapcsolattartó #1:[Név #1:=Kiss Anna]"),
                           QStringLiteral("Szállítás #1:[Cím #1:=Győr, Fő tér 1.]")};
    // The same list is expected twice, first from the view as the deletions left it and then after
    // it is filled from the records.
    EXPECT_EQ(Cards(), left);
    Crm().FillView();
    EXPECT_EQ(Cards(), left);
    // The fixture collects the message boxes; none may have come up, as each of the three
    // deletions succeeded.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(CrmPageEditTest, APardonChangesNothing)
{
    Values();
    Page();
    const QStringList before = Cards();
    // A value written and then removed could leave the cards as they were, so the highest id in
    // the file is compared as well.
    const int32_t last = Manager().LastId(TCRMMenedzser::KindAdat);
    // Has to be arranged before AddValue, which does not return while its dialog is open. The text
    // is typed first so that there is something to discard.
    WhenModal<TfrmCRMMezo>([](TfrmCRMMezo* dialog) {
        dialog->edtMezo->SetText(QStringLiteral("Elvetett"));
        dialog->BtnPardon->click();
    });
    // Called directly because the popup would not offer it: P00001 already holds a web address,
    // and that field allows no second one.
    Crm().AddValue(fWeb, QStringLiteral("Honlap"), 0, QString());
    EXPECT_EQ(Cards(), before);
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindAdat), last);
}

TEST_F(CrmPageEditTest, ThePartnerSearchFollowsEveryChange)
{
    // Values() is not called here, so the partner has no web address yet and the popup below
    // offers "Honlap".
    Page();
    EXPECT_TRUE(Found(QStringLiteral("zebracsíkos")).isEmpty());
    Choose(TCRM::mmNew, {"Honlap"}, QStringLiteral("zebracsíkos"));
    EXPECT_EQ(Found(QStringLiteral("zebracsíkos")), QStringList{"P00001"});
    Select(QStringLiteral("Honlap #1:"));
    Choose(TCRM::mmEdit, {"Szerkeszt \"zebracsíkos\"..."}, QStringLiteral("tigriscsíkos"));
    // A change has to take the old word out of the search as well as put the new one in.
    EXPECT_TRUE(Found(QStringLiteral("zebracsíkos")).isEmpty());
    EXPECT_EQ(Found(QStringLiteral("tigriscsíkos")), QStringList{"P00001"});
    Select(QStringLiteral("Honlap #1:"));
    Choose(TCRM::mmDelete, {"Töröl \"tigriscsíkos\"..."});
    EXPECT_TRUE(Found(QStringLiteral("tigriscsíkos")).isEmpty()) << "a deleted value is no longer found";
    // This word comes from none of the values stored here, so removing a value's words must leave
    // the partner's others in place.
    EXPECT_EQ(Found(QStringLiteral("kovács")), QStringList{"P00001"});
}

// The value dialog by the field's type: the input it sets up, a stored text
// shown and what it stores.
class CrmValueDialogTest : public CrmPageTest {
protected:
    // Container 7 gets an image of 32 and one of 16 pixels; the type with the icon number 7 in the
    // last test draws on it.
    void BeforeDefinitions() override { Container(7, 3, crmtest::IconFile({32, 16})); }
};

TEST_F(CrmValueDialogTest, TheInputFollowsTheTypeAndStoresItsText)
{
    TCRMTipusStr number;
    number.nev = QStringLiteral("Létszám");
    number.fajta = crmtest::kNumber;
    number.min = 1;
    number.max = 500;
    number.decimalis = 2;
    const int32_t tNumber = Manager().AddTipus(number);
    const int32_t tDate = Tipus(QStringLiteral("Dátum"), crmtest::kDate);
    TCRMTipusStr shortText;
    shortText.nev = QStringLiteral("Rövid");
    shortText.fajta = crmtest::kText;
    shortText.hossz = 5;
    const int32_t tShort = Manager().AddTipus(shortText);
    const int32_t fNumber = Mezo(QStringLiteral("Fő"), tNumber);
    const int32_t fDate = Mezo(QStringLiteral("Alapítva"), tDate);
    const int32_t fShort = Mezo(QStringLiteral("Jel"), tShort);
    // The number is written and read with the locale's decimal sign, so the expected text is put
    // together with it and the test does not depend on the machine's language.
    const QString point = QLocale().decimalPoint();
    // The rows also fix how a text is cleaned. With two decimals allowed, 12.5 comes back without
    // a padding zero; "sok" is no number and gives 0, which is not raised to the type's minimum of
    // 1; blanks at either end of a text are dropped, so "  ab  " becomes "ab".
    const struct {
        int32_t mezo;
        QChar valueType;
        int maxLength;  // -1: the type's own
        QString stored;  // shown for a change
        QString result;  // stored on OK
    } cases[] = {
        {fNumber, u'd', 0, QStringLiteral("12") + point + QStringLiteral("5"), QStringLiteral("12") + point + u'5'},
        {fNumber, u'd', 0, QStringLiteral("sok"), QStringLiteral("0")},
        {fDate, u'y', -1, QStringLiteral("2007.03.15"), QStringLiteral("2007.03.15")},
        {fShort, u's', 5, QStringLiteral("  ab  "), QStringLiteral("ab")},
        {fNev, u's', 0, QStringLiteral("Kiss Anna "), QStringLiteral("Kiss Anna")},
    };
    for (const auto& c : cases) {
        // A new dialog for each row, so the type and length set up for one field cannot carry over
        // to the next.
        TfrmCRMMezo dialog(nullptr, Manager());
        dialog.Setup(c.mezo);
        dialog.SetValue(c.stored);
        TCRMMezoStr field;
        Manager().AccessMezo(true, c.mezo, field);
        EXPECT_EQ(dialog.windowTitle(), field.nev);
        EXPECT_EQ(dialog.lblMezo->text(), field.nev);
        EXPECT_EQ(dialog.edtMezo->ValueType(), c.valueType) << c.stored.toStdString();
        // The date row has -1: its length is left to the input itself and is not checked.
        if (c.maxLength >= 0) {
            EXPECT_EQ(dialog.edtMezo->MaxLength(), c.maxLength) << c.stored.toStdString();
        }
        EXPECT_EQ(dialog.Value(), c.result) << c.stored.toStdString();
    }
    TfrmCRMMezo dialog(nullptr, Manager());
    dialog.Setup(fNumber);
    // The limits and the decimals come from the number type made at the top, reached through the
    // field's id.
    EXPECT_EQ(dialog.edtMezo->ValueMin(), 1);
    EXPECT_EQ(dialog.edtMezo->ValueMax(), 500);
    EXPECT_EQ(dialog.edtMezo->ValueDec(), 2);
}

TEST_F(CrmValueDialogTest, TheTypesLargeIconIsShown)
{
    const int32_t tIcon = Tipus(QStringLiteral("Ikonos"), crmtest::kText, 7);
    const int32_t fIcon = Mezo(QStringLiteral("Mobil"), tIcon);
    // The name field's type has no icon, and its picture must stay empty.
    for (const auto& [mezo, shown] : {std::pair{fIcon, true}, std::pair{fNev, false}}) {
        TfrmCRMMezo dialog(nullptr, Manager());
        dialog.Setup(mezo);
        const QPixmap icon = dialog.imgIkon->pixmap();
        EXPECT_EQ(!icon.isNull(), shown) << mezo;
        if (shown) {
            // The container holds both sizes, and 32 shows that the larger one was taken.
            EXPECT_EQ(icon.width(), 32);
        }
    }
}

} // namespace

#include "CrmPage_test.moc"
