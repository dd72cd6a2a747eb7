// "Dokumentum tulajdonságok" driven through its controls: the file check
// of a version-controlled box, who the sender and addressee lists offer,
// the subject lines and a copy's save.
#include "app/processes/window/TDokuProp.h"

#include "app/processes/store/TFrmPrmImport.h"
#include "app/processes/store/TfrmSFSSelect.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "tests/app/processes/window/PropWindowsFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstring>

using namespace forwardtest;
using namespace itemsavetest;
using namespace processes;
using namespace propwindowtest;

namespace {

// Tests the document property window through its own fields and buttons, with the fake host
// answering for the process manager. DokuPropTest stores three boxes and two documents, the second
// a copy of the first; Show selects a box and an item, fills the window and opens it. The tests
// often change host_->box after Show, because the window takes the box from the host when a button
// or list is used. Saves are judged by reading the items again or by comparing the company's
// tables before and after.
class DokuPropTest : public PropWindowsTest {
protected:
    void SetUp() override
    {
        PropWindowsTest::SetUp();
        // The host reports the document list as the current one from the start, before a window is
        // built.
        host_->list = TItemList::Documents;
        Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Kimenő"}, {.id = 3, .name = "Tár"}});
        // Item 2 names item 1 as its origin, which makes item 1 the root that a save of the copy
        // has to change.
        Items({{.id = 1, .box = 1, .title = "Ajánlat"}, {.id = 2, .box = 2, .from = 1, .title = "Ajánlat"}});
    }
    void TearDown() override
    {
        window_.reset();
        PropWindowsTest::TearDown();
    }
    void Open()
    {
        window_ = std::make_unique<TDokuProp>(nullptr, *host_);
    }
    // Builds a window only when there is none, so a test that prepares files first can call Open
    // at its own moment.
    void Show(int32_t box, int32_t item)
    {
        if (!window_)
            Open();
        SelectBox(box);
        SelectItem(item);
        window_->Friss(host_->block);
        window_->show();
    }
    TSuperIO* Field(const char* name) { return window_->findChild<TSuperIO*>(QString::fromLatin1(name)); }

    std::unique_ptr<TDokuProp> window_;
};

} // namespace

// A version-controlled box refuses a text file and writes nothing; an
// existing store file is saved.
TEST_F(DokuPropTest, AVersionControlledBoxRefusesAFileThatIsNoStore)
{
    const QString text = installation_.RootDir() + QStringLiteral("level.txt");
    const QString store = installation_.RootDir() + QStringLiteral("SFS0001.DDM");
    // Both files are created empty, so they differ in name only and their contents play no part in
    // the result.
    for (const QString& path : {text, store}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Show(1, 1);
    // Set in the host's copy of the record only; the stored box does not change, so the tables
    // compared below are not affected.
    host_->box.verzio = 1;
    // Taken right before the click, so a difference could only come from the refused save.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables);
    Field("filenev")->SetText(text);
    window_->BtnRendben1->click();
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("A megadott fájl nem DDM!"));
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables) == before);

    Field("filenev")->SetText(store);
    window_->BtnRendben1->click();
    // Read again from the tables, because host_->block still holds the item as it was before the
    // save.
    TItemBlock stored = Block(1);
    EXPECT_EQ(Text(Document(stored).filenev), store);
}

// An incoming box takes its sender from the partners and its addressee from
// the persons of the firm; an outgoing box the other way round. A cancelled
// list leaves the field.
TEST_F(DokuPropTest, SenderAndAddresseeListsFollowTheBoxsDirection)
{
    host_->partner = {QByteArray("K00001"), QStringLiteral("Kovács Kft."), -1};
    host_->employee = QStringLiteral("Nagy Péter");
    struct TCase {
        uint8_t tipus;
        const char* field;
        const char* expected;
    };
    // Each direction is tried with both fields: with 0 the sender is a partner and the addressee a
    // person of the firm, with 1 they change places.
    const TCase cases[] = {{0, "kitol", "Kovács Kft."}, {0, "kinek", "Nagy Péter"},
                           {1, "kitol", "Nagy Péter"}, {1, "kinek", "Kovács Kft."}};
    for (const TCase& c : cases) {
        // Show reads the box record again and would overwrite tipus, so the direction is set after
        // it in every round.
        Show(1, 1);
        host_->box.tipus = c.tipus;
        TSuperIO* field = Field(c.field);
        field->OnDropDownClick(field);
        EXPECT_EQ(field->Text(), QString::fromUtf8(c.expected)) << int(c.tipus) << c.field;
    }
    // An empty name makes PickEmployee return false, as if the list had been cancelled.
    host_->employee.clear();
    host_->box.tipus = 0;
    TSuperIO* addressee = Field("kinek");
    const QString before = addressee->Text();
    // The counter proves that the list was really opened; otherwise an unchanged field would prove
    // nothing. The field still holds "Kovács Kft." from the last case.
    const int picks = host_->employeePicks;
    addressee->OnDropDownClick(addressee);
    EXPECT_EQ(host_->employeePicks, picks + 1);
    EXPECT_EQ(addressee->Text(), before);
}

TEST_F(DokuPropTest, TheSubjectListComesFromTheParameterFile)
{
    Open();
    // Without the parameter file the list is empty rather than an error.
    EXPECT_EQ(Field("tema")->PopupList()->count(), 0);
    // The list is filled when the window is built, so the file needs a new window to show up.
    window_.reset();
    QFile file(PrgIni().DataDir + QStringLiteral("PRMMEGJ.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ajánlatkérés\nSzámla\n");
    // Closed before the next Open, so that the text is on the disk and not in a buffer when the
    // window reads it.
    file.close();
    Open();
    EXPECT_EQ(Field("tema")->PopupList()->count(), 2);
}

// A copy saved from the window changes its root's subject and file; the
// copy keeps its own status, which is logged.
TEST_F(DokuPropTest, ACopySavedFromTheWindowChangesItsRoot)
{
    // The window shows the copy in its own box, yet the subject and file typed here must end up in
    // item 1.
    Show(2, 2);
    Field("tema")->SetText(QStringLiteral("Megrendelés"));
    Field("filenev")->SetText(QStringLiteral("rendeles.pdf"));
    window_->FhStat->setCurrentIndex(1);
    window_->BtnRendben1->click();

    TItemBlock root = Block(1);
    EXPECT_EQ(Text(Document(root).tema), QStringLiteral("Megrendelés"));
    EXPECT_EQ(Text(Document(root).filenev), QStringLiteral("rendeles.pdf"));
    // The status chosen in the window belongs to the copy; the root keeps 0.
    EXPECT_EQ(root.item.Head().fhstat, 0);
    TItemImage copy;
    // The copy's own record is read as it is stored: its subject is still "Ajánlat", and only its
    // status has become 1.
    ASSERT_TRUE(ReadItem(man_.Protet(), 2, copy));
    EXPECT_EQ(Text(reinterpret_cast<vouchers::TDocumentItem*>(copy.bytes.data())->tema), QStringLiteral("Ajánlat"));
    EXPECT_EQ(copy.Head().fhstat, 1);
    // One save repaints the manager's list exactly once.
    EXPECT_EQ(host_->repaints, 1);
}

// "Állomány helye:" takes its file through the picker: a refused copy into
// the box's target folder changes neither folder nor the items, the file
// attached where it lies is then taken into the field.
TEST_F(DokuPropTest, TheFileFieldTakesTheFileThePickerAttaches)
{
    QTemporaryDir source, target;
    ASSERT_TRUE(source.isValid() && target.isValid());
    // Both folders hold a file of the same name with different contents, so copying would have to
    // replace a file, and the bytes show afterwards whether it did.
    for (const auto& [folder, bytes] : {std::pair{&source, QByteArray("új")}, std::pair{&target, QByteArray("régi")}}) {
        QFile file(folder->filePath(QStringLiteral("level.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Show(1, 1);
    const QByteArray from = source.path().toLatin1(), to = target.path().toLatin1();
    // The fields are cleared first, so the bytes after each path are zero and nothing of an older,
    // longer path is left behind.
    std::memset(host_->box.forraskonyvtar, 0, sizeof host_->box.forraskonyvtar);
    std::memset(host_->box.celkonyvtar, 0, sizeof host_->box.celkonyvtar);
    std::memcpy(host_->box.forraskonyvtar, from.constData(), from.size());
    std::memcpy(host_->box.celkonyvtar, to.constData(), to.size());
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables);
    QString refusal;
    QTimer answer;
    answer.setInterval(5);
    // OnDropDownClick returns only after its modal windows are closed, so the timer answers them
    // from inside their event loops. Each tick looks at the window on top: the question first,
    // then the picker.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<TfrmSFSSelect*>(modal)) {
            question->BtnRendben->click();
        } else if (auto* import = qobject_cast<TFrmPrmImport*>(modal)) {
            const QAbstractItemModel* model = import->ShellListView->model();
            const QModelIndex root = import->ShellListView->rootIndex();
            // The folder may not be listed yet; the timer stays on and tries again 5 ms later.
            if (model->rowCount(root) == 0)
                return;
            // Stopped before the clicks, so that an event loop started by one of them cannot enter
            // this handler again.
            answer.stop();
            import->ShellListView->setCurrentIndex(model->index(0, 0, root));
            import->BtnMasol->click();
            // Kept at once, since a later box would take the place of the last one.
            refusal = answerer_.LastBox().Text;
            import->XButton5->click();
        }
    });
    // Started before the call that blocks, as nothing after that call runs until the windows are
    // closed.
    answer.start();
    Field("filenev")->OnDropDownClick(Field("filenev"));
    EXPECT_EQ(refusal, QStringLiteral("Hiba az állomány másolásakor: %1 -> %2")
                           .arg(source.filePath(QStringLiteral("level.txt")), target.filePath(QStringLiteral("level.txt"))));
    // The field names the file in the source folder: it was attached where it lies and not copied.
    EXPECT_EQ(Field("filenev")->Text(), source.filePath(QStringLiteral("level.txt")));
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables) == before);
    // Each folder must still hold its one file with its own bytes, so neither a replaced file nor
    // a half-made copy was left.
    for (const auto& [folder, bytes] : {std::pair{&source, QByteArray("új")}, std::pair{&target, QByteArray("régi")}}) {
        EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("level.txt")});
        QFile file(folder->filePath(QStringLiteral("level.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
    }
}
