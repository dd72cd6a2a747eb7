// The CRM definitions window over a company's UGYKAP and KONTENER: what each
// editing state opens, the types and fields it writes, the refusals of the
// manager it shows, and the icons a type keeps or loses.
#include "app/crm/TCRMMenedzser.h"
#include "app/crm/icons/TIcoForm.h"
#include "app/crm/maintenance/TCRMKarbantarto.h"
#include "app/crm/maintenance/TfrmCRMKarbantarto.h"
#include "app/frames/functions/Openers.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/ll/TllIcon.h"
#include "base/ll/TllIconView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

using crm::TCRMKarbantarto;
using crm::TfrmCRMKarbantarto;

// A one-image icon file: a square of opaque red, 32 bits a pixel.
QByteArray KarbantartoIconFile(quint8 width)
{
    // Colour takes 4 bytes a pixel, while the mask takes one bit a pixel with each row rounded up
    // to 4 bytes. For a width of 16 that makes 1024 and 16 * 1 * 4 = 64 bytes.
    const int pixels = width * width * 4;
    const int mask = width * ((width + 31) / 32) * 4;
    QByteArray file(6 + 16, '\0');
    qToLittleEndian<quint16>(1, file.data() + 2);
    qToLittleEndian<quint16>(1, file.data() + 4);
    file[6] = char(width);
    file[7] = char(width);
    qToLittleEndian<quint16>(1, file.data() + 6 + 4);
    qToLittleEndian<quint16>(32, file.data() + 6 + 6);
    qToLittleEndian<quint32>(quint32(40 + pixels + mask), file.data() + 6 + 8);
    // The image data starts right after the 6-byte header and the single 16-byte entry, at 22.
    // With a width of 16 its length is 40 + 1024 + 64 = 1128, and the whole file has 1150 bytes.
    qToLittleEndian<quint32>(22, file.data() + 6 + 12);
    QByteArray header(40, '\0');
    qToLittleEndian<quint32>(40, header.data());
    qToLittleEndian<qint32>(width, header.data() + 4);
    // An icon's bitmap header gives twice the height, because the colour rows and the mask rows
    // are counted together. The directory entry above holds the plain height.
    qToLittleEndian<qint32>(2 * width, header.data() + 8);
    qToLittleEndian<quint16>(1, header.data() + 12);
    qToLittleEndian<quint16>(32, header.data() + 14);
    QByteArray data;
    // Each pixel is stored as blue, green, red, alpha. The length 4 has to be given, as the
    // literal starts with zero bytes and would otherwise count as empty.
    for (int i = 0; i < width * width; ++i)
        data += QByteArray("\x00\x00\xff\xff", 4);
    return file + header + data + QByteArray(mask, '\0');
}

// Another workstation adds a type and a field of its own.
const bool kOtherAddsDefinitions = otherworkstation::Register("crm-definitions-added-elsewhere", [] {
    // A manager of its own does the writing, so the manager of the window under test isn't told
    // about the new records.
    TCRMMenedzser manager(false);
    TCRMTipusStr tipus;
    tipus.nev = QStringLiteral("Másik gép típusa");
    tipus.fajta = 1;
    TCRMMezoStr mezo;
    mezo.nev = QStringLiteral("Másik gép mezője");
    mezo.tipus = manager.AddTipus(tipus);
    // Adding returns the new id, and a value above 0 means success. The field is tried only once
    // the type exists, whose id it needs, and a failure of either gives 2, which the calling test
    // tells from 0.
    return mezo.tipus > 0 && manager.AddMezo(mezo) > 0 ? 0 : 2;
});

// The events of a double click, as the widget gets them.
void DoubleClick(QWidget* widget, QPoint at)
{
    const QPointF local(at), global(widget->mapToGlobal(at));
    // A double click arrives as press, release, double click, release. The events are sent
    // straight to the widget, so their effect is complete when the function returns.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // A release reports no button as held, since the button that went up no longer counts,
        // while a press and a double click report the left one.
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

class CRMKarbantartoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application has to exist before any widget is created, and the tables before the
        // first manager is, which is why Manager() builds its object on first use.
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UGYKAP.BDT"), QStringLiteral("KONTENER.BDT")});
    }
    void TearDown() override
    {
        // The window works on the fixture's manager, so it has to go before the members are
        // destroyed. If it was destroyed earlier the pointer is null and the deletion does
        // nothing.
        delete window_;
    }

    // A container record of the kind (3 = CRM) holding a one-image icon.
    void AddContainer(int id, int kind, const QString& name)
    {
        // The fixed part is 151 bytes: the id in byte 0, the name in bytes 1 to 50 and the kind in
        // byte 51, with the icon file behind it. A name may have 50 characters at most, as padding
        // doesn't shorten a longer one and the bytes after it would shift.
        QByteArray record(151, '\0');
        record[0] = char(id);
        record.replace(1, 50, name.toLatin1().leftJustified(50, ' '));
        record[51] = char(kind);
        record += KarbantartoIconFile(16);
        TTopFile* file = tables_.Kontener();
        uint8_t key[engine::kMaxKeyLength] = {};
        // The file takes the length of the record from DataLen, so it is set to the fixed part and
        // the icon together before the insert.
        file->DataLen = uint16_t(record.size());
        ASSERT_TRUE(file->btrv(engine::op::kInsert, record.data(), 0, key)) << file->Status;
    }
    void RemoveContainer(int id)
    {
        TTopFile* file = tables_.Kontener();
        QByteArray record(55151, '\0');
        // The key is the id in its first byte, the rest being zero. The record has to be fetched
        // first, because the delete works on the current record, the one the fetch has just
        // positioned on.
        uint8_t key[engine::kMaxKeyLength] = {uint8_t(id)};
        file->DataLen = uint16_t(151);
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, record.data(), 0, key)) << file->Status;
        ASSERT_TRUE(file->btrv(engine::op::kDelete, record.data(), 0, key)) << file->Status;
    }
    // Returns the new type's id. An icon of -1 means none, and any other value is the id of a
    // container record, which need not exist.
    int AddTipus(const QString& name, int fajta, int ikon = -1)
    {
        TCRMTipusStr tipus;
        tipus.nev = name;
        tipus.fajta = fajta;
        tipus.ikon = ikon;
        return Manager().AddTipus(tipus);
    }
    // An owner of 0 puts the field at the top of the tree, while any other value is the id of the
    // group field it belongs to.
    int AddMezo(const QString& name, int tipus, int owner = 0)
    {
        TCRMMezoStr mezo;
        mezo.nev = name;
        mezo.tipus = tipus;
        mezo.owner = owner;
        return Manager().AddMezo(mezo);
    }
    // A failed read is reported but doesn't stop the test, and the caller then gets a default
    // record, so further mismatches may follow from the first one.
    TCRMTipusStr StoredTipus(int id)
    {
        TCRMTipusStr tipus;
        EXPECT_TRUE(Manager().AccessTipus(true, id, tipus));
        return tipus;
    }
    TCRMMezoStr StoredMezo(int id)
    {
        TCRMMezoStr mezo;
        EXPECT_TRUE(Manager().AccessMezo(true, id, mezo));
        return mezo;
    }
    // Created on first use, because the fixture's members are constructed before SetUp has made
    // the company's tables.
    TCRMMenedzser& Manager()
    {
        if (!manager_)
            manager_ = std::make_unique<TCRMMenedzser>();
        return *manager_;
    }
    // The window over what the files hold now.
    TfrmCRMKarbantarto& Open()
    {
        // The manager may be older than the containers a test has added, so its icons are read
        // again before the window fills its view from them. The manager is handed over before the
        // window is shown.
        Manager().ReloadIcons();
        window_ = new TfrmCRMKarbantarto;
        window_->SetManager(&Manager());
        window_->show();
        return *window_;
    }
    // Can be used only after Open(), since it goes through the window.
    TCRMKarbantarto& K() { return *window_->Karbantarto(); }
    // The name must belong to exactly one type. A failed assertion leaves only this helper, so the
    // calling test goes on with the earlier selection.
    void SelectTipus(const QString& name)
    {
        const auto found = window_->lbTipusok->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window_->lbTipusok->setCurrentItem(found.front());
    }
    QString SelectedMezoName() const
    {
        const QTreeWidgetItem* node = window_->tvMezok->currentItem();
        return node ? node->text(0) : QString();
    }

    // Members are destroyed in reverse order, so the manager and the tables go before the
    // installation whose files they use.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan tables_;
    std::unique_ptr<TCRMMenedzser> manager_;
    // Doesn't own the window but turns null when it is destroyed, which is what makes the deletion
    // in TearDown harmless after that.
    QPointer<TfrmCRMKarbantarto> window_;
};

TEST(CRMKarbantartoEnabling, EachStateOpensOnlyWhatItEdits)
{
    using crm::Enabling;
    using crm::TKarbantartoSituation;
    // Everything is selected and every name filled in, so a control that is off is off because of
    // the state or the kind of type, not for lack of a selection.
    const auto situation = [](uint8_t state, int fajta = crm::tfSzoveg) {
        TKarbantartoSituation s;
        s.State = state;
        s.TipusSelected = s.MezoSelected = s.IconViewSelected = s.IconChosen = true;
        s.TipusNevEmpty = s.MezoNevEmpty = false;
        s.TipusFajta = fajta;
        return s;
    };
    // Length goes with text and the number limits with numbers, while a date has neither. The kind
    // can be chosen only for a new type and the type only for a new field. Changing the page is
    // possible only while browsing.
    const struct {
        const char* id;
        TKarbantartoSituation situation;
        bool tipusUj, tipusModosit, mezoUj, mezoModosit, rendben, tipusFajta, hossz, szam, ikonNezet, mezoTipus,
            otherPage;
    } cases[] = {
        {"browsing types", situation(crm::ksTipusok), true, true, false, false, false, false, false, false, false,
         false, true},
        {"new text type", situation(crm::ksTipusUj), false, false, false, false, true, true, true, false, true, false,
         false},
        {"modified number type", situation(crm::ksTipusModosit, crm::tfSzam), false, false, false, false, true, false,
         false, true, true, false, false},
        {"modified date type", situation(crm::ksTipusModosit, crm::tfDatum), false, false, false, false, true, false,
         false, false, true, false, false},
        {"deleting a type", situation(crm::ksTipusTorol), false, false, false, false, false, false, false, false,
         false, false, false},
        {"browsing fields", situation(crm::ksMezok), false, false, true, true, false, false, false, false, false,
         false, true},
        {"new field", situation(crm::ksMezoUj), false, false, false, false, true, false, false, false, false, true,
         false},
        {"modified field", situation(crm::ksMezoModosit), false, false, false, false, true, false, false, false,
         false, false, false},
    };
    for (const auto& c : cases) {
        const crm::TKarbantartoEnabling e = Enabling(c.situation);
        EXPECT_EQ(e.TipusUj, c.tipusUj) << c.id;
        // Controls that go together are checked as one: an expected true needs each of them on,
        // and an expected false is met as soon as one is off.
        EXPECT_EQ(e.TipusModosit && e.TipusTorol, c.tipusModosit) << c.id;
        EXPECT_EQ(e.MezoUj, c.mezoUj) << c.id;
        EXPECT_EQ(e.MezoModosit && e.MezoTorol, c.mezoModosit) << c.id;
        EXPECT_EQ(e.Rendben, c.rendben) << c.id;
        EXPECT_EQ(e.TipusFajta, c.tipusFajta) << c.id;
        EXPECT_EQ(e.TipusHossz, c.hossz) << c.id;
        EXPECT_EQ(e.TipusSzam, c.szam) << c.id;
        EXPECT_EQ(e.IkonNezet && e.IkonKivalaszt && e.IkonTorol, c.ikonNezet) << c.id;
        EXPECT_EQ(e.MezoTipus, c.mezoTipus) << c.id;
        EXPECT_EQ(e.OtherPage, c.otherPage) << c.id;
    }
}

TEST(CRMKarbantartoEnabling, SelectionsNamesAndGroupTypesGateTheirControls)
{
    using crm::Enabling;
    // A fresh situation has nothing selected and the names empty, so each block below sets only
    // what its checks depend on.
    crm::TKarbantartoSituation browsing;
    browsing.State = crm::ksTipusok;
    EXPECT_FALSE(Enabling(browsing).TipusModosit) << "nothing selected";
    EXPECT_FALSE(Enabling(browsing).OtherPage) << "the fields are out of reach without a type";

    crm::TKarbantartoSituation fields;
    fields.State = crm::ksMezok;
    fields.TipusSelected = true;
    EXPECT_FALSE(Enabling(fields).MezoTorol) << "no field selected";
    EXPECT_TRUE(Enabling(fields).OtherPage);

    crm::TKarbantartoSituation newType;
    newType.State = crm::ksTipusUj;
    EXPECT_FALSE(Enabling(newType).Rendben) << "a type needs its name";
    EXPECT_FALSE(Enabling(newType).IkonKivalaszt) << "no image selected in the view";
    EXPECT_FALSE(Enabling(newType).IkonTorol) << "no icon chosen";

    crm::TKarbantartoSituation newField;
    newField.State = crm::ksMezoUj;
    newField.MezoNevEmpty = false;
    EXPECT_TRUE(Enabling(newField).MezoTulaj);
    EXPECT_FALSE(Enabling(newField).MezoFejlec);
    // The same situation with just the group flag turned: owner and header swap, so exactly one of
    // the two is open for a new field.
    newField.MezoTipusIsGroup = true;
    EXPECT_FALSE(Enabling(newField).MezoTulaj) << "a group belongs to no group";
    EXPECT_TRUE(Enabling(newField).MezoFejlec);
}

TEST(CRMKarbantartoInput, ANumberInputThatIsNoIntegerCountsZero)
{
    // Blanks around a number are accepted, but a fraction isn't cut to its whole part: "1,5" gives
    // 0, not 1. The last value is one above the largest 32-bit integer and gives 0 as well,
    // without wrapping round.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12}, {" -3 ", -3}, {"1,5", 0}, {"1.5", 0}, {"", 0}, {"12a", 0}, {"2147483648", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(crm::IntegerOfInput(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(CRMKarbantartoTest, WithoutATypeTheFieldsPageCannotBeReached)
{
    TfrmCRMKarbantarto& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CRM karbantartó"));
    EXPECT_EQ(K().State(), crm::ksTipusok);
    EXPECT_FALSE(w.PC->isTabEnabled(1));
    // Switching the page in code has to be turned back too, with both the page and the editing
    // state as they were.
    w.PC->setCurrentIndex(1);
    EXPECT_EQ(w.PC->currentIndex(), 0);
    EXPECT_EQ(K().State(), crm::ksTipusok);
    EXPECT_FALSE(w.btnTipusModosit->isEnabled());

    w.btnTipusUj->click();
    // A name is the only input a new text type needs. Once written the type is selected, and that
    // selection is what opens the fields page.
    w.ioTipusNev->SetText(QStringLiteral("Név"));
    EXPECT_FALSE(w.PC->isTabEnabled(1)) << "not while a type is edited";
    w.btnRendben->click();
    EXPECT_TRUE(w.PC->isTabEnabled(1));
    w.PC->setCurrentIndex(1);
    EXPECT_EQ(K().State(), crm::ksMezok);
    EXPECT_TRUE(w.btnMezoUj->isEnabled());
}

TEST_F(CRMKarbantartoTest, ANewTypeIsWrittenFromItsInputsAndStaysSelected)
{
    // Takes id 1 and makes sure the list isn't empty, so a new type staying selected can't be put
    // down to its being the only one.
    AddTipus(QStringLiteral("Weboldal"), crm::tfSzoveg);
    TfrmCRMKarbantarto& w = Open();
    const struct {
        const char* id;
        int fajta;
        const char* minimum;
        const char* maximum;
        const char* decimals;
        // What the record should hold for the three texts before it: "1,5" and "kevés" count as 0,
        // an empty input too, and " 3 " as 3.
        int storedMin, storedMax, storedDec;
    } cases[] = {
        {"integers", crm::tfSzam, "-5", "100", "2", -5, 100, 2},
        {"a decimal minimum", crm::tfSzam, "1,5", "7", "0", 0, 7, 0},
        {"texts", crm::tfSzam, "kevés", "", " 3 ", 0, 0, 3},
    };
    for (const auto& c : cases) {
        w.btnTipusUj->click();
        ASSERT_EQ(K().State(), crm::ksTipusUj) << c.id;
        EXPECT_EQ(w.cbTipusFajta->currentIndex(), crm::tfSzoveg) << "a new type starts as text";
        EXPECT_FALSE(w.btnRendben->isEnabled()) << "no name yet";
        // Changing the kind opens the limits and closes the length at once, before anything is
        // written.
        w.cbTipusFajta->setCurrentIndex(c.fajta);
        EXPECT_TRUE(w.ioTipusMin->isEnabled());
        EXPECT_FALSE(w.ioTipusHossz->isEnabled()) << "a number has no length";
        w.ioTipusNev->SetText(QStringLiteral("  Szám %1  ").arg(QLatin1String(c.id)));
        w.ioTipusMin->SetText(QString::fromUtf8(c.minimum));
        w.ioTipusMax->SetText(QString::fromUtf8(c.maximum));
        w.ioTipusDec->SetText(QString::fromUtf8(c.decimals));
        w.ioTipusVegrehajt->SetText(QStringLiteral(" xdg-open <ertek> "));
        ASSERT_TRUE(w.btnRendben->isEnabled()) << c.id;
        w.btnRendben->click();

        EXPECT_EQ(K().State(), crm::ksTipusok) << c.id;
        ASSERT_GT(K().SelectedTipus(), 0) << c.id;
        EXPECT_EQ(w.lbTipusok->currentItem()->text(), QStringLiteral("Szám %1").arg(QLatin1String(c.id)))
            << "the written type is selected, its name trimmed";
        // Read back by the id the window reports as selected, so the check also ties the selection
        // to the record just written.
        const TCRMTipusStr stored = StoredTipus(K().SelectedTipus());
        EXPECT_EQ(stored.fajta, c.fajta) << c.id;
        EXPECT_EQ(stored.min, c.storedMin) << c.id;
        EXPECT_EQ(stored.max, c.storedMax) << c.id;
        EXPECT_EQ(stored.decimalis, c.storedDec) << c.id;
        EXPECT_EQ(stored.ikon, -1) << c.id;
        EXPECT_EQ(stored.vegrehajt, QStringLiteral("xdg-open <ertek>")) << c.id;
    }
    // One type from the start and one from each of the three rounds: a gap or a double write would
    // give another number.
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindTipus), 4);
}

TEST_F(CRMKarbantartoTest, ModifyingKeepsTheKindAndPardonDropsTheInputs)
{
    const int id = AddTipus(QStringLiteral("Telefon"), crm::tfSzoveg);
    TfrmCRMKarbantarto& w = Open();
    w.btnTipusModosit->click();
    EXPECT_EQ(K().State(), crm::ksTipusModosit);
    EXPECT_FALSE(w.cbTipusFajta->isEnabled()) << "a type's kind is fixed once it exists";
    EXPECT_TRUE(w.ioTipusHossz->isEnabled());
    w.ioTipusNev->SetText(QStringLiteral("Mobil"));
    // The changed name is given up, and the input must show the stored name again, not the one
    // typed.
    w.btnPardon->click();
    EXPECT_EQ(K().State(), crm::ksTipusok);
    EXPECT_TRUE(w.isVisible()) << "Pardon while editing only stops the editing";
    EXPECT_EQ(w.ioTipusNev->Text(), QStringLiteral("Telefon"));
    EXPECT_EQ(StoredTipus(id).nev, QStringLiteral("Telefon"));

    w.btnTipusModosit->click();
    w.ioTipusNev->SetText(QStringLiteral("Mobil"));
    w.ioTipusHossz->SetText(QStringLiteral("20"));
    w.btnRendben->click();
    EXPECT_EQ(StoredTipus(id).nev, QStringLiteral("Mobil"));
    EXPECT_EQ(StoredTipus(id).hossz, 20);
    // The last id is still 1, so the change went into the existing record.
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindTipus), 1) << "a modification adds no type";

    w.btnPardon->click();
    EXPECT_FALSE(w.isVisible()) << "Pardon while browsing closes the window";
}

TEST_F(CRMKarbantartoTest, ATypeWhoseIconLeftTheContainerShowsNoneAndLosesItAtTheNextSave)
{
    AddContainer(5, 3, QStringLiteral("Földgömb"));
    AddContainer(6, 3, QStringLiteral("Telefon"));
    const int kept = AddTipus(QStringLiteral("Web"), crm::tfSzoveg, 5);
    // No container has the id 9, so this type points to an icon that isn't there from the
    // beginning.
    const int lost = AddTipus(QStringLiteral("Régi"), crm::tfSzoveg, 9);
    TfrmCRMKarbantarto& w = Open();
    ASSERT_EQ(w.edtTipusIkonok->IconList().GetCount(), 2);

    SelectTipus(QStringLiteral("Web"));
    EXPECT_EQ(K().ChosenIcon(), 5);
    ASSERT_GE(w.edtTipusIkonok->ItemIndex(), 0);
    // The view's index is only a position, while the image's user value holds the id of its
    // container, and that id is what a type stores.
    EXPECT_EQ(w.edtTipusIkonok->IconList().GetImage(w.edtTipusIkonok->ItemIndex()).UserValue(), 5);

    SelectTipus(QStringLiteral("Régi"));
    EXPECT_EQ(K().ChosenIcon(), -1);
    EXPECT_EQ(w.edtTipusIkonok->ItemIndex(), -1);
    EXPECT_TRUE(w.imgTipusIkon->pixmap().isNull());
    EXPECT_EQ(StoredTipus(lost).ikon, 9) << "showing writes nothing";
    // Nothing is changed between opening and writing: the save stores the icon the window shows,
    // and that is none, so 9 becomes -1.
    w.btnTipusModosit->click();
    w.btnRendben->click();
    EXPECT_EQ(StoredTipus(lost).ikon, -1);

    // The container loses the icon while the window is open.
    RemoveContainer(5);
    // The view is filled again by hand, as nothing tells the window about a record removed
    // directly from the file. Selecting the type afterwards shows it against the shorter list.
    K().RefreshIconView();
    SelectTipus(QStringLiteral("Web"));
    EXPECT_EQ(w.edtTipusIkonok->IconList().GetCount(), 1);
    EXPECT_EQ(K().ChosenIcon(), -1);
    // The refresh and the selection leave the record at 5, and only the save that follows turns it
    // into -1.
    EXPECT_EQ(StoredTipus(kept).ikon, 5);
    w.btnTipusModosit->click();
    w.btnRendben->click();
    EXPECT_EQ(StoredTipus(kept).ikon, -1);
}

TEST_F(CRMKarbantartoTest, AnIconIsChosenFromTheViewAndDroppedAgain)
{
    AddContainer(5, 3, QStringLiteral("Földgömb"));
    AddContainer(6, 3, QStringLiteral("Telefon"));
    const int id = AddTipus(QStringLiteral("Web"), crm::tfSzoveg);
    TfrmCRMKarbantarto& w = Open();
    EXPECT_FALSE(w.alTipusIkonKivalaszt->isEnabled()) << "not while browsing";
    w.btnTipusModosit->click();
    EXPECT_FALSE(w.alTipusIkonTorol->isEnabled()) << "no icon chosen yet";
    // Position 1 is the second container, so choosing it must give the id 6 and not the position.
    // Selecting an image chooses nothing yet but makes the action available.
    w.edtTipusIkonok->SetItemIndex(1);
    ASSERT_TRUE(w.alTipusIkonKivalaszt->isEnabled());
    EXPECT_TRUE(w.mnuIkonHozzarendeles->isEnabled());
    w.mnuIkonHozzarendeles->trigger();
    EXPECT_EQ(K().ChosenIcon(), 6);
    EXPECT_TRUE(w.alTipusIkonTorol->isEnabled());
    w.btnRendben->click();
    EXPECT_EQ(StoredTipus(id).ikon, 6);

    w.btnTipusModosit->click();
    w.alTipusIkonTorol->trigger();
    EXPECT_EQ(K().ChosenIcon(), -1);
    w.btnRendben->click();
    EXPECT_EQ(StoredTipus(id).ikon, -1);

    // A double click on an image chooses it, one on the chosen picture drops it.
    w.btnTipusModosit->click();
    // The click goes to the viewport, the part of the scrolling view that receives the mouse, at
    // the middle of the first image.
    DoubleClick(w.edtTipusIkonok->viewport(), w.edtTipusIkonok->ImageRect(0).center());
    EXPECT_EQ(K().ChosenIcon(), 5);
    EXPECT_FALSE(w.imgTipusIkon->pixmap().isNull()) << "the chosen icon's picture";
    DoubleClick(w.imgTipusIkon, w.imgTipusIkon->rect().center());
    EXPECT_EQ(K().ChosenIcon(), -1);
    EXPECT_TRUE(w.imgTipusIkon->pixmap().isNull());
    // Back in browsing the same double click on the same image must do nothing, so the state
    // decides and not where the click lands.
    w.btnPardon->click();
    DoubleClick(w.edtTipusIkonok->viewport(), w.edtTipusIkonok->ImageRect(0).center());
    EXPECT_EQ(K().ChosenIcon(), -1) << "not while browsing";
}

TEST_F(CRMKarbantartoTest, TheIconsEntryOpensTheContainerOnTheCrmIconsAndTakesItsChanges)
{
    // Of another kind, so this record must be missing both from the container's list and from the
    // window's view.
    AddContainer(1, 2, QStringLiteral("Folyamat"));
    AddContainer(5, 3, QStringLiteral("Földgömb"));
    AddContainer(6, 3, QStringLiteral("Telefon"));
    const int id = AddTipus(QStringLiteral("Web"), crm::tfSzoveg, 5);
    TfrmCRMKarbantarto& w = Open();
    ASSERT_EQ(K().ChosenIcon(), 5);
    QStringList listed;
    int kind = -1;
    // Set up before the action is triggered, because the container window is modal and the trigger
    // returns only after it closes. Until then the captured variables are still alive.
    WhenModal<crm::TIcoForm>([&](crm::TIcoForm* container) {
        kind = container->Kind();
        for (int row = 0; row < container->List().count(); ++row)
            listed << container->List().item(row)->text();
        // The type's icon goes from the container.
        const auto found = container->List().findItems(QStringLiteral("Földgömb"), Qt::MatchExactly);
        if (found.size() == 1) {
            container->List().setCurrentItem(found.front());
            // The answer has to be waiting when the deletion asks its question, as nothing else
            // could answer it from within this handler.
            boxes_.Answer(mrYes);
            container->DeleteContainer();
        }
        container->close();
    });
    w.alIkonok->trigger();
    EXPECT_EQ(kind, 3) << "the kind CRM";
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Földgömb"), QStringLiteral("Telefon")}));
    EXPECT_EQ(w.edtTipusIkonok->IconList().GetCount(), 1) << "the view refilled from the container";
    EXPECT_EQ(w.edtTipusIkonok->IconList().GetImage(0).UserValue(), 6);
    EXPECT_EQ(K().ChosenIcon(), -1) << "the type shows its icon gone";
    // Losing the icon changes only what is shown. The record keeps the id 5 until the type is
    // saved again.
    EXPECT_EQ(StoredTipus(id).ikon, 5);
}

TEST_F(CRMKarbantartoTest, ASavedFieldStaysSelectedInTheTree)
{
    const int csoport = AddTipus(QStringLiteral("Csoport"), crm::tfCsoport);
    const int szoveg = AddTipus(QStringLiteral("Szöveg"), crm::tfSzoveg);
    const int kapcsolat = AddMezo(QStringLiteral("Kapcsolattartó"), csoport);
    // The owner makes this field a child of the group, so the three fields give two nodes at the
    // top.
    AddMezo(QStringLiteral("Név"), szoveg, kapcsolat);
    AddMezo(QStringLiteral("Weboldal"), szoveg);
    TfrmCRMKarbantarto& w = Open();
    w.PC->setCurrentIndex(1);
    ASSERT_EQ(K().State(), crm::ksMezok);
    EXPECT_EQ(SelectedMezoName(), QStringLiteral("Kapcsolattartó")) << "the first node";
    EXPECT_EQ(w.tvMezok->topLevelItemCount(), 2);
    EXPECT_EQ(w.tvMezok->topLevelItem(0)->childCount(), 1) << "a group's members under it";
    EXPECT_EQ(w.gbMezo->title(), QStringLiteral(" Mező paraméterek [ Azonosító: %1 ] ").arg(kapcsolat));

    w.btnMezoUj->click();
    ASSERT_EQ(K().State(), crm::ksMezoUj);
    EXPECT_TRUE(w.ioMezoTipus->isEnabled());
    // The type comes before the owner, since the type decides whether an owner can be given. A
    // text type leaves the owner open and the header closed.
    w.ioMezoTipus->SetText(QStringLiteral("Szöveg"));
    w.ioMezoTulaj->SetText(QStringLiteral("Kapcsolattartó"));
    w.ioMezoNev->SetText(QStringLiteral(" Telefon "));
    w.cbDuplikalhato->setChecked(true);
    EXPECT_TRUE(w.ioMezoTulaj->isEnabled());
    EXPECT_FALSE(w.ioMezoFejlec->isEnabled());
    w.btnRendben->click();

    EXPECT_EQ(K().State(), crm::ksMezok);
    EXPECT_EQ(SelectedMezoName(), QStringLiteral("Telefon"));
    // The field is found by the id of the selected node, so a selection that went back to the
    // first node after the save would bring up the wrong record.
    const TCRMMezoStr stored = StoredMezo(K().SelectedMezo());
    EXPECT_EQ(stored.owner, kapcsolat);
    EXPECT_EQ(stored.tipus, szoveg);
    EXPECT_EQ(stored.duplikalhato, 1);
    EXPECT_EQ(w.tvMezok->currentItem()->parent(), w.tvMezok->topLevelItem(0)) << "under its group";

    // The second node at the top is "Weboldal", and renaming it must keep it selected under its
    // new text.
    w.tvMezok->setCurrentItem(w.tvMezok->topLevelItem(1));
    w.btnMezoModosit->click();
    EXPECT_FALSE(w.ioMezoTipus->isEnabled()) << "a field's type is chosen once";
    w.ioMezoNev->SetText(QStringLiteral("Honlap"));
    w.btnRendben->click();
    EXPECT_EQ(SelectedMezoName(), QStringLiteral("Honlap"));
}

TEST_F(CRMKarbantartoTest, AGroupFieldTakesAHeaderAndNoOwner)
{
    const int csoport = AddTipus(QStringLiteral("Csoport"), crm::tfCsoport);
    AddTipus(QStringLiteral("Szöveg"), crm::tfSzoveg);
    const int kapcsolat = AddMezo(QStringLiteral("Kapcsolattartó"), csoport);
    TfrmCRMKarbantarto& w = Open();
    w.PC->setCurrentIndex(1);
    EXPECT_EQ(w.ioMezoTulaj->Items(), QStringList{QStringLiteral("Kapcsolattartó")}) << "only the groups";
    EXPECT_EQ(w.ioMezoTipus->Items(), (QStringList{QStringLiteral("Csoport"), QStringLiteral("Szöveg")}));
    w.btnMezoUj->click();
    // The owner is entered first, while it is still allowed. Choosing a group type afterwards
    // closes the input, and the text left in it must not reach the record.
    w.ioMezoTulaj->SetText(QStringLiteral("Kapcsolattartó"));
    w.ioMezoTipus->SetText(QStringLiteral("Csoport"));
    w.ioMezoNev->SetText(QStringLiteral("Számlázás"));
    w.ioMezoFejlec->SetText(QStringLiteral("Számlázási kapcsolat"));
    EXPECT_FALSE(w.ioMezoTulaj->isEnabled());
    EXPECT_TRUE(w.ioMezoFejlec->isEnabled());
    w.btnRendben->click();
    const TCRMMezoStr stored = StoredMezo(K().SelectedMezo());
    EXPECT_EQ(stored.owner, 0) << "groups are one level deep";
    EXPECT_EQ(stored.tipus, csoport);
    EXPECT_EQ(stored.fejlec, QStringLiteral("Számlázási kapcsolat"));
    // The id differs from that of the existing group, so the new field was added and didn't
    // overwrite it.
    EXPECT_NE(K().SelectedMezo(), kapcsolat);
}

// The drop-downs show names only; two types or two groups may share one.
TEST_F(CRMKarbantartoTest, AModifiedFieldKeepsItsTypeAndOwnerWhenTheirNamesAreShared)
{
    const int csoport = AddTipus(QStringLiteral("Csoport"), crm::tfCsoport);
    AddTipus(QStringLiteral("Szöveg"), crm::tfSzoveg);
    // Of the two types named "Szöveg" and the two groups named "Kapcsolat", the field uses the
    // second of each. Looking the names up again on saving would find the first ones and move the
    // field.
    const int masodik = AddTipus(QStringLiteral("Szöveg"), crm::tfSzoveg);
    AddMezo(QStringLiteral("Kapcsolat"), csoport);
    const int owner = AddMezo(QStringLiteral("Kapcsolat"), csoport);
    const int mezo = AddMezo(QStringLiteral("Név"), masodik, owner);
    TfrmCRMKarbantarto& w = Open();
    w.PC->setCurrentIndex(1);
    // The field sits under the second group, and the assertion below confirms that the node leads
    // to it before anything is edited.
    w.tvMezok->setCurrentItem(w.tvMezok->topLevelItem(1)->child(0));
    ASSERT_EQ(K().SelectedMezo(), mezo);
    w.btnMezoModosit->click();
    w.ioMezoNev->SetText(QStringLiteral("Teljes név"));
    w.btnRendben->click();
    const TCRMMezoStr stored = StoredMezo(mezo);
    EXPECT_EQ(stored.nev, QStringLiteral("Teljes név"));
    EXPECT_EQ(stored.tipus, masodik);
    EXPECT_EQ(stored.owner, owner);
}

TEST_F(CRMKarbantartoTest, RefusedDeletionsAreShownAndBrowsingGoesOn)
{
    const int csoport = AddTipus(QStringLiteral("Csoport"), crm::tfCsoport);
    const int szoveg = AddTipus(QStringLiteral("Szöveg"), crm::tfSzoveg);
    AddTipus(QStringLiteral("Szabad"), crm::tfDatum);
    const int kapcsolat = AddMezo(QStringLiteral("Kapcsolattartó"), csoport);
    AddMezo(QStringLiteral("Név"), szoveg, kapcsolat);
    TfrmCRMKarbantarto& w = Open();

    // This type is in use by the field "Név", which is what makes the manager refuse. The list
    // must keep its three entries and the same selection.
    SelectTipus(QStringLiteral("Szöveg"));
    w.btnTipusTorol->click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A tipus nem törölhető!")));
    EXPECT_EQ(K().State(), crm::ksTipusok);
    EXPECT_EQ(K().SelectedTipus(), szoveg) << "the refused type stays selected";
    EXPECT_EQ(w.lbTipusok->count(), 3);

    SelectTipus(QStringLiteral("Szabad"));
    // The box of the refusal above is already counted, so the number is taken now and compared
    // after the next deletion.
    const size_t shown = boxes_.Boxes().size();
    w.btnTipusTorol->click();
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "an unused type goes without a word";
    EXPECT_EQ(w.lbTipusok->count(), 2);
    EXPECT_GT(K().SelectedTipus(), 0) << "another type is selected";

    w.PC->setCurrentIndex(1);
    ASSERT_EQ(SelectedMezoName(), QStringLiteral("Kapcsolattartó"));
    // The group still has a member and is refused. Once the member is deleted below, the group
    // stays as the first node and takes over the selection.
    w.btnMezoTorol->click();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A csoport nem törölhető!")));
    EXPECT_EQ(K().State(), crm::ksMezok);
    EXPECT_EQ(K().SelectedMezo(), kapcsolat);
    EXPECT_EQ(w.tvMezok->topLevelItemCount(), 1);

    w.tvMezok->setCurrentItem(w.tvMezok->topLevelItem(0)->child(0));
    w.btnMezoTorol->click();
    EXPECT_EQ(w.tvMezok->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(K().SelectedMezo(), kapcsolat) << "the first node once the deleted one is gone";
}

// By keys alone, as the program's start installs them: F1 adds on the page in
// front, F10 writes, Esc stops the editing and then closes.
TEST_F(CRMKarbantartoTest, TheKeysOfThePageInFrontAddWriteAndStop)
{
    // The hot keys work through this hook, so it has to be in place before the keys are sent.
    InstallHotKeyHook();
    const int csoport = AddTipus(QStringLiteral("Csoport"), crm::tfCsoport);
    TfrmCRMKarbantarto& w = Open();
    w.activateWindow();
    // Without an active window there might be no focus widget, and the keys below are sent to that
    // widget.
    QApplication::setActiveWindow(&w);
    // Asks for the focus widget at every key, because the editing moves the focus: F1 takes it
    // from the list to the kind, and F10 brings it back to the list.
    const auto key = [](int code) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(code)); };
    w.lbTipusok->setFocus();
    key(Qt::Key_F1);
    ASSERT_EQ(K().State(), crm::ksTipusUj);
    EXPECT_EQ(QApplication::focusWidget(), w.cbTipusFajta);
    w.ioTipusNev->setFocus();
    // The name is typed as keystrokes, so it also shows that the hot keys leave ordinary typing
    // alone.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Weboldal"));
    key(Qt::Key_F10);
    EXPECT_EQ(K().State(), crm::ksTipusok);
    EXPECT_EQ(QApplication::focusWidget(), w.lbTipusok);
    // The group type added above has id 1 and the one typed here id 2.
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindTipus), 2);

    w.PC->setCurrentIndex(1);
    ASSERT_EQ(K().State(), crm::ksMezok);
    key(Qt::Key_F1);
    ASSERT_EQ(K().State(), crm::ksMezoUj) << "the field page's button, not the hidden type page's";
    w.ioMezoTipus->SetText(QStringLiteral("Csoport"));
    w.ioMezoNev->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kapcsolat"));
    key(Qt::Key_Escape);
    EXPECT_EQ(K().State(), crm::ksMezok);
    EXPECT_TRUE(w.isVisible()) << "Esc while editing only stops the editing";
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindMezo), 0) << "nothing written";
    // The same field is started again after being dropped, which shows that the stop left the page
    // ready for a new one. The last Esc comes while browsing and closes the window.
    key(Qt::Key_F1);
    w.ioMezoTipus->SetText(QStringLiteral("Csoport"));
    w.ioMezoNev->SetText(QStringLiteral("Kapcsolattartó"));
    key(Qt::Key_F10);
    ASSERT_GT(K().SelectedMezo(), 0);
    EXPECT_EQ(StoredMezo(K().SelectedMezo()).tipus, csoport);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CRMKarbantartoTest, TheMenuCodeOpensTheWindowWithAManagerOfItsOwn)
{
    AddTipus(QStringLiteral("Weboldal"), crm::tfSzoveg);
    crm::RegisterCRMMaintenanceFunctions();
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("CRM02"));
    ASSERT_TRUE(factory);
    // Kept apart from the fixture's window_, as this window destroys itself. The guarded pointer
    // turns null at that moment, which is what the last check looks at.
    QPointer<QWidget> opened = factory(nullptr);
    auto* window = qobject_cast<TfrmCRMKarbantarto*>(opened.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Karbantarto()->State(), crm::ksTipusok);
    // The type was written through the fixture's manager, so the window's own manager must have
    // read it from the file.
    EXPECT_EQ(window->lbTipusok->count(), 1);
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    window->show();
    window->close();
    // Closing only schedules the destruction, and no event loop runs here to carry it out, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "closing destroys the window";
}

// Adds no members: each test starts from the same empty tables as the parent's.
class CRMKarbantartoWorkstationsTest : public CRMKarbantartoTest {};

// The window takes a new id when it writes, not when the editing starts:
// what another workstation added meanwhile stays, and the new record is the
// one selected.
TEST_F(CRMKarbantartoWorkstationsTest, ARecordAddedElsewhereWhileANewOneIsTypedKeepsBoth)
{
    const int tipus = AddTipus(QStringLiteral("Szöveg"), crm::tfSzoveg);
    TfrmCRMKarbantarto& w = Open();
    w.btnTipusUj->click();
    w.ioTipusNev->SetText(QStringLiteral("Saját típus"));
    // Runs while the new type is typed but not yet written. The other one takes id 2, so the
    // window must not write its own under that number, and three types are left.
    ASSERT_EQ(otherworkstation::Run("crm-definitions-added-elsewhere"), 0);
    w.btnRendben->click();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(w.lbTipusok->count(), 3);
    EXPECT_EQ(w.lbTipusok->currentItem()->text(), QStringLiteral("Saját típus"));
    EXPECT_EQ(StoredTipus(K().SelectedTipus()).nev, QStringLiteral("Saját típus"));
    EXPECT_EQ(StoredTipus(2).nev, QStringLiteral("Másik gép típusa"));

    w.PC->setCurrentIndex(1);
    w.btnMezoUj->click();
    w.ioMezoTipus->SetText(QStringLiteral("Szöveg"));
    w.ioMezoNev->SetText(QStringLiteral("Saját mező"));
    // The second run adds one more type and field. Each run leaves a field at the top, which with
    // the window's own makes three nodes.
    ASSERT_EQ(otherworkstation::Run("crm-definitions-added-elsewhere"), 0);
    w.btnRendben->click();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(SelectedMezoName(), QStringLiteral("Saját mező"));
    // The field must still point to the type "Szöveg" it named, although types were added between
    // filling the list and writing.
    EXPECT_EQ(StoredMezo(K().SelectedMezo()).tipus, tipus);
    EXPECT_EQ(w.tvMezok->topLevelItemCount(), 3) << "two fields of the other workstation beside it";
}

} // namespace
