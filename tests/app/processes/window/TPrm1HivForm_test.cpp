// "Hivatkozó elemek": its fillings, the memo of the selected row, the
// status images and what "&Megtekint" opens.
#include "app/processes/window/TPrm1HivForm.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/TParamIni.h"
#include "tests/app/processes/rules/ReferencesFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"

#include <QDesktopServices>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QUrl>

using namespace forwardtest;
using namespace processes;

namespace {

// Drives the reference window through its own controls, on top of the item files that
// ReferencesTest prepares. SetUp hands the form those files and five plain icons; a test then
// fills the list from the files or from hand-made rows, selects a row and reads back the memo, the
// icons or the modal result. Whatever "&Megtekint" opens is caught by a file URL handler or a
// registered store opener, both process-wide, so they have to be taken back when a test ends.
QIcon Coloured(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Catches what the window hands to the desktop's opener.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // Qt finds the receiver by the slot name "Open", so the method must stay a slot taking one
    // QUrl. Only the file scheme is redirected; any other scheme would still reach the desktop.
    TOpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

class Prm1HivFormTest : public ReferencesTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the form is built from man_, which belongs to it.
        ReferencesTest::SetUp();
        // The five colours must differ: the image test recognises an icon by its pixels, so two
        // equal ones would hide a wrong index.
        images_ = {Coloured(Qt::white), Coloured(Qt::blue), Coloured(Qt::green), Coloured(Qt::red),
                   Coloured(Qt::black)};
        form_ = std::make_unique<TPrm1HivForm>(nullptr, man_.Protet(), images_);
    }
    void TearDown() override
    {
        // The form goes before the fixture that supplied its item file.
        form_.reset();
        // The registration outlives a test, and one test registers a lambda holding a local list
        // by reference. Clearing it here keeps later clicks from writing to a list that is gone.
        RegisterStoreOpener({});
        ReferencesTest::TearDown();
    }
    void Select(int row) { form_->XlvHivlist->setCurrentItem(form_->XlvHivlist->topLevelItem(row)); }
    // Gives the ids in display order, so one comparison checks both which items are listed and how
    // they are sorted.
    std::vector<int32_t> ListedIds() const
    {
        std::vector<int32_t> ids;
        for (int row = 0; row < form_->XlvHivlist->topLevelItemCount(); ++row)
            ids.push_back(form_->XlvHivlist->topLevelItem(row)->data(0, Qt::UserRole).toInt());
        return ids;
    }
    static TStatusDetailRow Row(int32_t id, const char* file, const char* status = "")
    {
        TStatusDetailRow row;
        row.id = id;
        row.file = QString::fromUtf8(file);
        row.status = QString::fromUtf8(status);
        return row;
    }

    QList<QIcon> images_;
    std::unique_ptr<TPrm1HivForm> form_;
};

} // namespace

TEST_F(Prm1HivFormTest, TheWindowHasItsColumnsAndNamedControls)
{
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Hivatkozó elemek"));
    QStringList headers;
    for (int column = 0; column < form_->XlvHivlist->columnCount(); ++column)
        headers << form_->XlvHivlist->headerItem()->text(column);
    EXPECT_EQ(headers, (QStringList{"Azonosító", "Doboz", "Iktatószám", "Csatoltállomány", "Saját státusz", "Dátum",
                                    "Módisító"}));
    // The lookup goes by object name, so each control needs its name set as well as being a member
    // of the form.
    for (const char* name : {"XlvHivlist", "Memo", "XButton1", "BtnRendben", "BtnPardon"})
        EXPECT_NE(form_->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form_->XButton1->text(), QStringLiteral("&Megtekint"));
    EXPECT_TRUE(form_->Memo->isReadOnly());
}

// Each row carries its item's id; the memo follows the selected row, a row
// without memo clearing what the one before showed.
TEST_F(Prm1HivFormTest, TheSelectedRowShowsItsItemsMemoWhole)
{
    // In code page 1250 "á" is a single byte, so the repeats plus the three bytes of "end" make
    // exactly kMemoTextLength bytes. The field is full to its last byte, and a text cut short
    // would lose its "end".
    const QByteArray full = ToCp1250(QStringLiteral("á")).repeated(vouchers::kMemoTextLength - 3) + "end";
    Memo(3, 20, full);
    form_->FillReferences(prohiv_.get(), man_.Profej(), 2, kMailBook, false);
    // Item 2 was asked for and is not listed itself. The order matters below: row 1 is item 3,
    // which has the memo, and row 2 is item 5, which has none.
    ASSERT_EQ(ListedIds(), (std::vector<int32_t>{1, 3, 5, 4, 7}));
    EXPECT_EQ(form_->XlvHivlist->topLevelItem(1)->text(0), QStringLiteral("Számla 7"));
    Select(1);
    EXPECT_EQ(form_->SelectedItem(), 3);
    EXPECT_EQ(form_->Memo->toPlainText(), FromCp1250(full));
    Select(2);
    EXPECT_EQ(form_->SelectedItem(), 5);
    EXPECT_TRUE(form_->Memo->toPlainText().isEmpty());
}

// The chain from its root with each copy's status, the boxes the user's
// parameter line leaves out hidden or, when asked, bracketed.
TEST_F(Prm1HivFormTest, TheStatusDetailsListTheChainWithItsStatuses)
{
    // The text goes from Unicode through code page 1250 to the DOS code page, the encoding the
    // parameter file is given here. It has to be on disk before FreeParamIni and the first
    // filling.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("/PARAM.INI"),
                            Cp1250ToDos(ToCp1250(QStringLiteral("[Dokumentumkezelés státuszok]\r\n5;2;1\r\n"))));
    FreeParamIni();
    // Only the copy, item 2, is accepted. The root stays unread, so the two rows must show
    // different status texts.
    ASSERT_TRUE(SetItemStatus(man_.Protet(), man_.Prolog(), 2, vouchers::kItemAccepted, kUser));
    for (const bool showExcluded : {false, true}) {
        SCOPED_TRACE(showExcluded);
        form_->FillStatusDetails(man_.Prolog(), man_.Profej(), 2, kUser, showExcluded, true);
        // The root's box is the one left out: without showExcluded only item 2 is listed, at row
        // 0; with it the root takes row 0 and the copy moves to row 1.
        ASSERT_EQ(ListedIds(), showExcluded ? (std::vector<int32_t>{1, 2}) : (std::vector<int32_t>{2}));
        const QTreeWidgetItem* copy = form_->XlvHivlist->topLevelItem(showExcluded ? 1 : 0);
        EXPECT_EQ(copy->text(0), QStringLiteral("Ajánlat"));
        EXPECT_EQ(copy->text(1), QStringLiteral("Bejövő\\Titkárság"));
        EXPECT_EQ(copy->text(2), QStringLiteral("4"));
        EXPECT_EQ(copy->text(4), QStringLiteral("Elfogadva"));
        EXPECT_FALSE(copy->text(5).isEmpty());
        if (showExcluded) {
            // The brackets mark only the excluded box; the copy's box name above stays plain in
            // both rounds.
            EXPECT_EQ(form_->XlvHivlist->topLevelItem(0)->text(1), QStringLiteral("[Bejövő]"));
            EXPECT_EQ(form_->XlvHivlist->topLevelItem(0)->text(4), QStringLiteral("Olvasatlan"));
        }
    }
    FreeParamIni();
}

TEST_F(Prm1HivFormTest, OnlyAKnownStatusTextShowsItsImage)
{
    // The three known texts lead to images 0, 3 and 4. The unknown and the empty text must leave
    // the icon null, not fall back to image 0.
    form_->FillRows({Row(1, "", "Olvasatlan"), Row(2, "", "Elutasítva"), Row(3, "", "Téves"), Row(4, "", "Ismeretlen"),
                     Row(5, "", "")});
    // QIcon has no equality operator, so both sides are rendered at the same size and compared as
    // images.
    const auto key = [this](int row) {
        return form_->XlvHivlist->topLevelItem(row)->icon(4).pixmap(16, 16).toImage();
    };
    EXPECT_EQ(key(0), images_[0].pixmap(16, 16).toImage());
    EXPECT_EQ(key(1), images_[3].pixmap(16, 16).toImage());
    EXPECT_EQ(key(2), images_[4].pixmap(16, 16).toImage());
    EXPECT_TRUE(form_->XlvHivlist->topLevelItem(3)->icon(4).isNull());
    EXPECT_TRUE(form_->XlvHivlist->topLevelItem(4)->icon(4).isNull());
}

// An empty name opens nothing and asks nothing; a store goes to the store
// window, or the user hears that it cannot be opened here.
TEST_F(Prm1HivFormTest, MegtekintOpensTheRowsAttachmentWhereItBelongs)
{
    const QString document = installation_.CompanyDir() + QStringLiteral("level.pdf");
    QFile made(document);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    // One row for each way a name can go: empty, blanks only (which counts as empty), a full path
    // for the desktop, and a store name.
    form_->FillRows({Row(1, ""), Row(2, "  "), Row(3, document.toUtf8().constData()), Row(4, "SFS000004.DDM")});
    TMessageBoxAnswerer answerer;
    TOpenedUrls opened;
    for (const int row : {0, 1}) {
        Select(row);
        form_->XButton1->click();
    }
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(answerer.Boxes().empty());
    Select(2);
    form_->XButton1->click();
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(document)});
    Select(3);
    form_->XButton1->click();
    // No store opener is registered yet, so this click ends in one message box that names the
    // store.
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("SFS000004.DDM")));
    QStringList stores;
    // With an opener registered, a second click on the same row goes to it instead. The counts of
    // opened URLs and boxes checked below stay at one, so each click took a single route.
    RegisterStoreOpener([&stores](QWidget*, const QString& name) { stores << name; });
    form_->XButton1->click();
    EXPECT_EQ(stores, QStringList{QStringLiteral("SFS000004.DDM")});
    EXPECT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(answerer.Boxes().size(), 1u);
}

TEST_F(Prm1HivFormTest, RendbenHandsBackTheSelectedItemAndPardonNone)
{
    form_->FillRows({Row(11, ""), Row(12, "")});
    Select(1);
    // The click is arranged before the window is shown, because ShowModalScripted gives control
    // back only with the modal result.
    WhenModal<QDialog>([this](QDialog*) { form_->BtnRendben->click(); });
    EXPECT_EQ(ShowModalScripted(form_.get()), mrOk);
    // The selection can still be read after the window has closed, which is when a caller needs
    // it.
    EXPECT_EQ(form_->SelectedItem(), 12);
    WhenModal<QDialog>([this](QDialog*) { form_->BtnPardon->click(); });
    EXPECT_EQ(ShowModalScripted(form_.get()), mrCancel);
}

// The window comes back with the size and list columns the user left it.
TEST_F(Prm1HivFormTest, TheWindowKeepsItsPlacement)
{
    form_->resize(640, 300);
    form_->XlvHivlist->setColumnWidth(1, 233);
    // The old form must be gone before the new one is built. Assigning the new one directly would
    // construct it first, before the old form's destructor had run, and the placement has to be
    // stored by the end of that destructor since nothing here shows or closes the window.
    form_.reset();
    form_ = std::make_unique<TPrm1HivForm>(nullptr, man_.Protet(), images_);
    EXPECT_EQ(form_->size(), QSize(640, 300));
    EXPECT_EQ(form_->XlvHivlist->columnWidth(1), 233);
}

#include "TPrm1HivForm_test.moc"
