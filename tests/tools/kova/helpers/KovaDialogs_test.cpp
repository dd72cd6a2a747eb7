#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/TfrmFileProperties.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace kova::helpers;

namespace {

class KovaDialogsTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
    TMessageBoxAnswerer boxes_;
    QTemporaryDir folder_;
};

// The file dialog gets the typed name and is accepted.
void TypeSaveName(const QString& path)
{
    WhenModal<QFileDialog>([path](QFileDialog* dialog) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

TEST_F(KovaDialogsTest, ASavedNameGetsTheFilterExtension)
{
    const QString typed = folder_.filePath(QStringLiteral("jegyzet"));
    TypeSaveName(typed);
    EXPECT_EQ(PromptSaveFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), typed + QStringLiteral(".rtf"));
    EXPECT_TRUE(boxes_.Boxes().empty());

    TypeSaveName(folder_.filePath(QStringLiteral("level.txt")));
    EXPECT_EQ(PromptSaveFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), folder_.filePath(QStringLiteral("level.txt")))
        << "a name with an extension keeps it";
}

TEST_F(KovaDialogsTest, OfSeveralFiltersTheChosenOnesExtensionIsAdded)
{
    const QString filters = QStringLiteral("Formázott szöveg (*.rtf);;Sima szöveg (*.txt)");
    const QString typed = folder_.filePath(QStringLiteral("jegyzet"));
    TypeSaveName(typed);
    EXPECT_EQ(PromptSaveFile(folder_.path(), filters), typed + QStringLiteral(".rtf")) << "the first, as it opens";

    WhenModal<QFileDialog>([typed](QFileDialog* dialog) {
        dialog->selectNameFilter(QStringLiteral("Sima szöveg (*.txt)"));
        dialog->selectFile(typed);
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(PromptSaveFile(folder_.path(), filters), typed + QStringLiteral(".txt"));
}

TEST_F(KovaDialogsTest, AnExistingFileIsOverwrittenOnlyOnYes)
{
    const QString existing = folder_.filePath(QStringLiteral("jegyzet.rtf"));
    QFile(existing).open(QIODevice::WriteOnly);
    boxes_.Answer(mrNo);
    TypeSaveName(folder_.filePath(QStringLiteral("jegyzet")));
    EXPECT_EQ(PromptSaveFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), QString());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("The %1 file already exists. Overwrite?").arg(existing));

    boxes_.Answer(mrYes);
    TypeSaveName(existing);
    EXPECT_EQ(PromptSaveFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), existing);

    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(PromptSaveFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), QString()) << "cancelled";
}

TEST_F(KovaDialogsTest, AFileToOpen)
{
    const QString existing = folder_.filePath(QStringLiteral("sablon.rtf"));
    QFile(existing).open(QIODevice::WriteOnly);
    // Named as the program's file dialogs, which command files fill.
    WhenModal<QFileDialog>([existing](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("OpenDialog"));
        EXPECT_NE(dialog->findChild<QPushButton*>(QStringLiteral("BtnRendben")), nullptr);
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(PromptOpenFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), existing);

    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(PromptOpenFile(folder_.path(), QStringLiteral("RTF (*.rtf)")), QString()) << "cancelled";
}

// F10 beside the caption's letter: the letter still reaches the button,
// also after the caption changes, and the key clicks only an enabled button.
TEST_F(KovaDialogsTest, AFunctionKeyClicksAnEnabledButtonBesideItsLetter)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("&Feldolgozás"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    SetButtonKey(button, QKeySequence(Qt::Key_F10));
    window.show();
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F)) << "the letter is kept";
    const auto shortcuts = button->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts.first()->key(), QKeySequence(Qt::Key_F10));
    emit shortcuts.first()->activated();
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    emit shortcuts.first()->activated();
    EXPECT_EQ(clicks, 1) << "a disabled button is not clicked";
    button->setEnabled(true);
    button->setText(QStringLiteral("&Befejezés"));
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    emit shortcuts.first()->activated();
    EXPECT_EQ(clicks, 2) << "the key outlives a new caption";
}

TEST_F(KovaDialogsTest, QuestionsAndNotices)
{
    boxes_.Answer(mrYes);
    EXPECT_TRUE(ConfirmYesNo(QStringLiteral("Biztosan?")));
    boxes_.Answer(mrNo);
    EXPECT_FALSE(ConfirmYesNo(QStringLiteral("Biztosan?")));
    EXPECT_EQ(boxes_.LastBox().ButtonCaptions.size(), 2);
    InfoBox(QStringLiteral("Kész."));
    EXPECT_EQ(boxes_.LastBox().Type, mtInformation);
}

class MailLinks : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

TEST_F(KovaDialogsTest, TheMailLinkIsEncoded)
{
    MailLinks links;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &links, "Open");
    SendMailTo(QStringLiteral("ugyfel@pelda.hu"), QStringLiteral("Számla & díj?"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(links.Opened.size(), 1);
    const QUrl url = links.Opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("ugyfel@pelda.hu"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Számla & díj?"))
        << "the & and ? stay in the subject";
}

TEST_F(KovaDialogsTest, FileProperties)
{
    const QString path = folder_.filePath(QStringLiteral("melléklet.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1234567");
    file.close();
    QStringList seen;
    WhenModal<TfrmFileProperties>([&seen](TfrmFileProperties* dialog) {
        seen << dialog->windowTitle();
        for (const char* name : {"lbName", "lbSize", "lbFolder", "lbType", "lbModified"})
            seen << dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
        dialog->accept();
    });
    EXPECT_TRUE(ShowFileProperties(path, nullptr));
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0], QStringLiteral("Tulajdonságok"));
    EXPECT_EQ(seen[1], QStringLiteral("melléklet.txt"));
    EXPECT_EQ(seen[2], QStringLiteral("7 bájt"));
    EXPECT_EQ(seen[3], folder_.path());
    EXPECT_FALSE(seen[4].isEmpty());
    EXPECT_FALSE(seen[5].isEmpty());

    EXPECT_FALSE(ShowFileProperties(folder_.filePath(QStringLiteral("nincs.txt")), nullptr));
}

}  // namespace

#include "KovaDialogs_test.moc"
