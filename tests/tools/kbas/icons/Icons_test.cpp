// The icon library: "icons.dat" read and extended by TIconBook, a damaged
// file read as far as it is sound, and "Ikon módosítás..." through the
// dialog "Ikonok" in the main window over the demo.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasDemoUsers.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/icons/TIconBook.h"
#include "tools/kbas/icons/TfrmIcon.h"
#include "tools/kbas/main/KbaImages.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeView>

#include <QTest>

#include <gtest/gtest.h>

using namespace kbas;

namespace {

// Takes eight bytes whatever the literal holds, so the literal has to have at least eight
// characters.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

QImage Drawn(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The format is named because a buffer has no file name to tell it by. The size of these bytes
// also serves below to work out where the second entry of a library begins.
QByteArray IcoBytes(const QColor& colour)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    EXPECT_TRUE(writer.write(Drawn(colour)));
    return data;
}

QByteArray LengthBytes(qint32 length)
{
    QByteArray bytes;
    // Low byte first: 1000, or 0x3E8, gives E8 03 00 00. The cast to unsigned makes the shifts
    // well defined for the negative lengths of the damaged entries; -5 gives FB FF FF FF.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((quint32(length) >> (8 * i)) & 0xFF));
    return bytes;
}

// One entry as the file holds it, its length field as given.
QByteArray Entry(const QByteArray& name, qint32 length, const QByteArray& data)
{
    // The name is padded with zeros to its fixed width, or cut to it, then come four bytes of
    // length and the data. The length is given apart from the data so that a test can write a
    // length that does not fit.
    return name.leftJustified(kIconNameLength, '\0', true) + LengthBytes(length) + data;
}
QByteArray Entry(const QByteArray& name, const QByteArray& data) { return Entry(name, qint32(data.size()), data); }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Truncate drops what the file held, so no tail of a longer library survives from an earlier case.
// The file is closed when it goes out of scope, before the caller opens it. A failed ASSERT leaves
// this function alone; the test goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// One pixel near the middle is enough, since Drawn fills the image with a single colour. A null
// image gives an invalid colour, which equals the QColor() that the tests expect where there is no
// icon.
QColor Colour(const QImage& image) { return image.isNull() ? QColor() : image.pixelColor(8, 8); }
QColor Colour(const QIcon& icon) { return icon.isNull() ? QColor() : Colour(icon.pixmap(16, 16).toImage()); }

QStringList Names(TIconBook& book)
{
    QStringList names;
    for (int i = 0; i < book.Count(); ++i)
        names << book.Name(i);
    return names;
}

// Returns the text of the exception, or an empty string when nothing was thrown; tests that expect
// a refusal without naming its words check that the result is not empty.
QString Message(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QString();
}

class IconBookFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(folder_.isValid());
        // The path alone is set and no file is made, so a test begins either with a missing
        // library or with the bytes it writes itself.
        path_ = folder_.filePath(QStringLiteral("icons.dat"));
    }
    QTemporaryDir folder_;
    QString path_;
};

TEST_F(IconBookFile, AddedIconsFollowEachOtherAndRenamingTouchesTheNameAlone)
{
    TIconBook book;
    book.Open(path_);
    EXPECT_TRUE(QFile::exists(path_)) << "a missing library is made empty";
    EXPECT_EQ(book.Count(), 0);
    EXPECT_EQ(book.Add(QStringLiteral("book.ico"), Drawn(Qt::red)), 0);
    EXPECT_EQ(book.Add(QStringLiteral("mappa.ico"), Drawn(Qt::blue)), 1);
    EXPECT_EQ(book.Add(QStringLiteral("harmadik.ico"), Drawn(Qt::green)), 2);

    const QByteArray before = ReadAll(path_);
    // Where the second entry begins: the first one takes the name field, four bytes of length and
    // the data of the red icon. The three comparisons below split the file there, so that nothing
    // but the second name field may differ after the rename.
    const qint64 second = kIconNameLength + 4 + IcoBytes(Qt::red).size();
    book.Rename(1, QStringLiteral("kék mappa.ico"));
    const QByteArray after = ReadAll(path_);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(second), before.left(second));
    // Names are stored in code page 1250, where é is a single byte, and the rest of the field is
    // filled with zeros; remains of the longer old name would show up here.
    EXPECT_EQ(after.mid(second, kIconNameLength), ToCp1250(u"kék mappa.ico").leftJustified(kIconNameLength, '\0'));
    EXPECT_EQ(after.mid(second + kIconNameLength), before.mid(second + kIconNameLength));
    // Out of range: nothing is written, nothing is found.
    book.Rename(3, QStringLiteral("x"));
    book.Rename(-1, QStringLiteral("x"));
    EXPECT_EQ(ReadAll(path_), after);
    EXPECT_TRUE(book.Icon(3).isNull());
    EXPECT_TRUE(book.Name(-1).isEmpty());

    TIconBook again;
    // A second book reads the file afresh, so the checks show what was written and not what the
    // first book holds in memory.
    again.Open(path_);
    EXPECT_EQ(Names(again), (QStringList{QStringLiteral("book.ico"), QStringLiteral("kék mappa.ico"),
                                        QStringLiteral("harmadik.ico")}));
    EXPECT_EQ(Colour(again.Icon(0)), QColor(Qt::red));
    EXPECT_EQ(Colour(again.Icon(1)), QColor(Qt::blue));
    EXPECT_EQ(Colour(again.Icon(2)), QColor(Qt::green));

    // A removed icon keeps its slot: the ones after it keep their indices.
    again.Remove(1);
    TIconBook third;
    third.Open(path_);
    EXPECT_EQ(Names(third), (QStringList{QStringLiteral("book.ico"), QString(), QStringLiteral("harmadik.ico")}));
    EXPECT_TRUE(third.Icon(1).isNull());
    EXPECT_EQ(Colour(third.Icon(2)), QColor(Qt::green));

    // A name past 256 characters is cut there.
    EXPECT_EQ(third.Add(QString(300, u'a'), Drawn(Qt::black)), 3);
    TIconBook fourth;
    fourth.Open(path_);
    EXPECT_EQ(fourth.Name(3), QString(256, u'a'));
}

TEST_F(IconBookFile, RefusalsNameTheirReason)
{
    TIconBook closed;
    EXPECT_EQ(Message([&] { closed.Add(QStringLiteral("a.ico"), Drawn(Qt::red)); }), QStringLiteral("File not specified"));
    TIconBook book;
    book.Open(path_);
    EXPECT_EQ(Message([&] { book.Add(QStringLiteral("   "), Drawn(Qt::red)); }), QStringLiteral("Invalid name"));
    EXPECT_EQ(book.Count(), 0);
    // A missing file is created by Open, but a missing folder is not: here the open itself fails
    // and the message ends in the path.
    const QString nowhere = folder_.filePath(QStringLiteral("nincs/icons.dat"));
    EXPECT_EQ(Message([&] { book.Open(nowhere); }), QStringLiteral("Open error: ") + nowhere);

    // A read-only library is read; adding and renaming fail and leave it.
    WriteAll(path_, Entry("a.ico", IcoBytes(Qt::red)));
    ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Taken before the refused calls, to be compared with the file after them.
    const QByteArray bytes = ReadAll(path_);
    TIconBook readOnly;
    readOnly.Open(path_);
    EXPECT_EQ(Names(readOnly), QStringList{QStringLiteral("a.ico")});
    EXPECT_FALSE(Message([&] { readOnly.Add(QStringLiteral("b.ico"), Drawn(Qt::blue)); }).isEmpty());
    EXPECT_FALSE(Message([&] { readOnly.Rename(0, QStringLiteral("b.ico")); }).isEmpty());
    EXPECT_EQ(ReadAll(path_), bytes);
    // Gives the owner the right to write back, so that the temporary folder can remove the file
    // also where a read-only file cannot be deleted.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(IconBookFile, ADamagedEntryEndsTheReadingAndTheNextIconFollowsTheSoundOnes)
{
    const QByteArray red = Entry("a.ico", IcoBytes(Qt::red));
    // Two kinds of row. Where the fields do not fit the file, as with a negative length, 1000
    // announced over 10 bytes, or a name or length cut short, reading ends and the entries before
    // it stay. Where the fields fit but the data is no icon or is empty, the entry counts and has
    // a null icon, so the ones after it keep their indices. The largest length is there because
    // adding a position to it overflows 32 signed bits.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        {"empty file", QByteArray(), {}},
        {"negative length", red + Entry("b.ico", -5, QByteArray(20, 'x')), {"a.ico"}},
        {"length past the end", red + Entry("b.ico", 1000, QByteArray(10, 'x')), {"a.ico"}},
        {"the largest length", red + Entry("b.ico", 0x7FFFFFFF, QByteArray()), {"a.ico"}},
        {"the smallest length", red + Entry("b.ico", qint32(0x80000000), QByteArray()), {"a.ico"}},
        {"name cut short", red + QByteArray(100, 'n'), {"a.ico"}},
        {"length cut short", red + QByteArray(kIconNameLength, 'n') + QByteArray(2, '\1'), {"a.ico"}},
        {"no icon in the data", Entry("zaj.ico", QByteArray(5, 'x')) + red, {"zaj.ico", "a.ico"}},
        {"no data", red + Entry("ures.ico", QByteArray()), {"a.ico", "ures.ico"}},
        {"a blank name", Entry("   ", IcoBytes(Qt::blue)) + red, {"", "a.ico"}},
        {"a name without its zero", Entry(QByteArray(kIconNameLength, 'h'), IcoBytes(Qt::blue)), {QString(256, u'h')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path_, c.bytes);
        TIconBook book;
        book.Open(path_);
        EXPECT_EQ(Names(book), c.names);
        // The colour follows from the name: "a.ico" is red and the name made of h is blue. The
        // others have no colour, including the blank name, whose data is a good blue icon: an
        // entry without a name counts as removed.
        for (int i = 0; i < book.Count(); ++i)
            EXPECT_EQ(Colour(book.Icon(i)), book.Name(i) == QLatin1String("a.ico") ? QColor(Qt::red)
                                            : book.Name(i).startsWith(u'h')        ? QColor(Qt::blue)
                                                                                   : QColor());
        // The next icon is the next one read, over the damaged tail.
        EXPECT_EQ(book.Add(QStringLiteral("uj.ico"), Drawn(Qt::green)), int(c.names.size()));
        TIconBook again;
        again.Open(path_);
        // Read back from the file, the new icon follows the sound entries directly. Had it been
        // put after the damaged tail, this second reading would have stopped before reaching it.
        EXPECT_EQ(Names(again), QStringList(c.names) << QStringLiteral("uj.ico"));
        EXPECT_EQ(Colour(again.Icon(again.Count() - 1)), QColor(Qt::green));
    }

    // Bytes changed anywhere in a sound file: read without a crash, as far
    // as the entries hold.
    const QByteArray sound = red + Entry("b.ico", IcoBytes(Qt::blue)) + Entry("c.ico", IcoBytes(Qt::green));
    // A fixed seed, so that a round that fails comes back in the next run with the same bytes.
    QRandomGenerator random(151);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = sound;
        // The upper bound is exclusive: one to five bytes are changed in a round, and one may be
        // hit twice. Each third round also cuts the file to a length between 0 and one byte less
        // than it had.
        for (int changes = random.bounded(1, 6); changes > 0; --changes)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        if (round % 3 == 0)
            bytes.truncate(random.bounded(int(bytes.size())));
        WriteAll(path_, bytes);
        TIconBook book;
        book.Open(path_);
        // An entry takes at least its name field and four bytes of length, so a file cannot hold
        // more entries than this, whatever its length fields say.
        EXPECT_LE(book.Count(), bytes.size() / (kIconNameLength + 4));
        // Runs from -1 to Count(), one index out of range at either end, so that damaged data is
        // decoded and both limits are tried.
        for (int i = -1; i <= book.Count(); ++i)
            book.Icon(i);
    }
}

// "Ikon módosítás..." as the main window runs it.
class IconCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // One user with all the rights and one with rtPrivate alone, for whom the command has to
        // stay closed.
        kbastest::SeedDemo(kbas_, {{QStringLiteral("DEMO"), QStringLiteral("demo"), 0xFFFFFFFFu},
                                   {QStringLiteral("OLVASO"), QStringLiteral("olvas"), uint32_t(rtPrivate)}});
        library_ = QDir(kbas_.ProgramDir()).filePath(QStringLiteral("icons.dat"));
        ASSERT_TRUE(files_.isValid());
    }
    // The library lies in the program folder and not in files_, so it does not go with that
    // temporary folder; a test must not find the icons of the one before.
    void TearDown() override { QFile::remove(library_); }

    QString IcoFile(const char* name, const QColor& colour)
    {
        const QString path = files_.filePath(QString::fromLatin1(name));
        WriteAll(path, IcoBytes(colour));
        return path;
    }
    // The dialog's "Új &ikon" with the file chosen in the file dialog.
    static void AddInDialog(TfrmIcon* dialog, const QString& file)
    {
        // Has to be set up before the click: the file dialog is modal, and click() does not return
        // until it is closed.
        WhenModal<QFileDialog>([file](QFileDialog* files) {
            files->selectFile(file);
            // accept() is protected in QFileDialog and public in QDialog, hence the cast. It is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(files)->accept();
        });
        dialog->btnNewIcon->click();
    }
    static void Select(TfrmIcon* dialog, const QString& name)
    {
        const QList<QListWidgetItem*> found = dialog->lvIcons->findItems(name, Qt::MatchExactly);
        // The name must occur exactly once in the list; with none there is no item to select, and
        // with two the choice would be open.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        dialog->lvIcons->setCurrentItem(found.first());
    }
    // Reads the head from the database, as against the one the tree of the window holds; the tests
    // compare both with the expected number.
    static TTopicHead Head(TfrmMain& window, const char* id)
    {
        TTopicHead head{};
        EXPECT_TRUE(ReadTopicHead(*window.Files().Topics, Id(id), head)) << id;
        return head;
    }
    static QAction* Command(TfrmMain& window) { return window.findChild<QAction*>(QStringLiteral("mnuIcon")); }
    static QIcon NodeIcon(TfrmMain& window)
    {
        return window.tvTopics->currentIndex().data(Qt::DecorationRole).value<QIcon>();
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    QTemporaryDir files_;
    QString library_;
};

TEST_F(IconCommand, ALibraryIconChosenInTheDialogIsTheTopicsIcon)
{
    auto window = kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000002"));
    const QString book = IcoFile("book.ico", Qt::red);
    const QString folder = IcoFile("mappa.ico", Qt::blue);
    const QString broken = files_.filePath(QStringLiteral("hibas.ico"));
    WriteAll(broken, "no icon here");
    // The rows run in order in one window over one library and build on each other. The library's
    // icons are numbered from 49: index 0 is 49 and index 1 is 50. Closing the dialog without a
    // choice is not a cancel: the topic had 50 from the row before and gets 0, the default image.
    // In the last row "book.ico" leaves its slot empty, so "mappa.ico" stays 50 although the list
    // shows one item.
    const struct {
        const char* what;
        std::function<void(TfrmIcon*)> act;
        int32_t icon;
        QColor shown;  // invalid: the default image
    } cases[] = {
        {"'book.ico' added to the empty library and chosen",
         [&](TfrmIcon* dialog) {
             AddInDialog(dialog, book);
             dialog->btnOk->click();
         },
         49, Qt::red},
        {"a second icon added and chosen",
         [&](TfrmIcon* dialog) {
             AddInDialog(dialog, folder);
             Select(dialog, QStringLiteral("mappa.ico"));
             dialog->btnOk->click();
         },
         50, Qt::blue},
        {"closed without a choice", [](TfrmIcon* dialog) { dialog->reject(); }, 0, QColor()},
        {"no icon selected", [](TfrmIcon* dialog) {
             dialog->lvIcons->clearSelection();
             dialog->btnOk->click();
         },
         0, QColor()},
        {"a file that holds no icon is refused",
         [&](TfrmIcon* dialog) {
             AddInDialog(dialog, broken);
             EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az ikon nem olvasható: hibas.ico"));
             EXPECT_EQ(dialog->lvIcons->count(), 2);
             Select(dialog, QStringLiteral("book.ico"));
             dialog->btnOk->click();
         },
         49, Qt::red},
        {"the first removed: the second keeps its number",
         [&](TfrmIcon* dialog) {
             Select(dialog, QStringLiteral("book.ico"));
             dialog->btnDelete->click();
             EXPECT_EQ(dialog->lvIcons->count(), 1);
             Select(dialog, QStringLiteral("mappa.ico"));
             dialog->btnOk->click();
         },
         50, Qt::blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up before the trigger, which returns after the dialog has closed. That is also why
        // the handler may hold references to this row and to the locals of the test.
        WhenModal<TfrmIcon>([&c](TfrmIcon* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ikonok"));
            c.act(dialog);
        });
        ASSERT_TRUE(Command(*window)->isEnabled());
        Command(*window)->trigger();
        EXPECT_EQ(Head(*window, "B0000002").Icon, c.icon);
        EXPECT_EQ(window->topics->HeadOf(window->tvTopics->currentIndex())->Icon, c.icon);
        if (c.shown.isValid())
            EXPECT_EQ(Colour(NodeIcon(*window)), c.shown);
        else
            EXPECT_EQ(NodeIcon(*window).cacheKey(), KbaImage(19).cacheKey());
    }
    TIconBook stored;
    stored.Open(library_);
    EXPECT_EQ(Names(stored), (QStringList{QString(), QStringLiteral("mappa.ico")}));

    // Another start reads the library again and shows its icons at once.
    window.reset();
    // The topic still has number 50, index 1 of the library. The blank entry holds index 0, so
    // green has to appear; red would mean that removed entries are not counted.
    WriteAll(library_, Entry(" ", IcoBytes(Qt::red)) + Entry("zold.ico", IcoBytes(Qt::green)));
    window = kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000002"));
    EXPECT_EQ(Colour(NodeIcon(*window)), QColor(Qt::green));
}

TEST_F(IconCommand, F2RenamesTheSelectedIconInTheLibrary)
{
    const auto window = kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000002"));
    const QString book = IcoFile("book.ico", Qt::red);
    WhenModal<TfrmIcon>([&](TfrmIcon* dialog) {
        AddInDialog(dialog, book);
        Select(dialog, QStringLiteral("book.ico"));
        QTest::keyClick(dialog->lvIcons, Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_EQ(dialog->lvIcons->findChild<QLineEdit*>(), nullptr) << "Shift+F2 edits nothing";
        QTest::keyClick(dialog->lvIcons, Qt::Key_F2);
        auto* editor = dialog->lvIcons->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("könyv"));
        // The view commits the edit after the key, from its queue, and
        // drops the editor later still.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The deletion of the old editor is a deferred event that processEvents() may leave in the
        // queue. It is sent here by hand, or findChild below could return the old editor instead
        // of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A blank name is refused: the stored one stays.
        QTest::keyClick(dialog->lvIcons, Qt::Key_F2);
        editor = dialog->lvIcons->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("  "));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Invalid name"));
        EXPECT_EQ(dialog->lvIcons->currentItem()->text(), QStringLiteral("könyv"));
        // The dialog is closed without a choice, yet the new name is found in the file below: a
        // rename is written at once and does not wait for the dialog to be accepted.
        dialog->reject();
    });
    Command(*window)->trigger();
    TIconBook stored;
    stored.Open(library_);
    EXPECT_EQ(Names(stored), QStringList{QStringLiteral("könyv")});
    EXPECT_EQ(Colour(stored.Icon(0)), QColor(Qt::red));
}

TEST_F(IconCommand, WithoutTheStructureRightNoDialogOpens)
{
    const auto window = kbastest::LogIn(QStringLiteral("OLVASO"), QStringLiteral("olvas"));
    window->JumpTo(Id("B0000002"));
    EXPECT_FALSE(Command(*window)->isEnabled());
    // Called past the disabled command, to show that the method checks the right itself. No
    // handler for a dialog is set up, since a message box is the expected answer. The library is
    // not even created, which opening it would have done.
    window->ChangeIcon();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A téma-szerkezet nem módosítható."));
    EXPECT_FALSE(QFile::exists(library_));
    EXPECT_EQ(Head(*window, "B0000002").Icon, 0);
}

} // namespace
