// A link clicked in a note, pasting as plain text and the base font of the
// rich edits.
#include "tests/tools/kova/common/KovaComFixture.h"

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>

using namespace kova::common;
using kova::data::TKovaMenus;

TEST_F(KovaComTest, ALinkOpensTheEventsOrTheUsersMenuOrTheDesktop)
{
    com_->SetSession(1, "07", true);
    QMenu* reportMenu = com_->Menus().PopupReport();
    QMenu* userMenu = com_->Menus().PopupUser();
    // The desktop's opening of web links, caught.
    QTextBrowser opened;
    // A link with this scheme now calls setSource on the browser object instead of leaving the
    // program, so source() tells what would have been opened. The registration holds for the whole
    // process and is therefore taken back at the end.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "setSource");

    // An empty link is ignored: neither menu opens.
    OpenRichLink(*com_, QString());
    EXPECT_FALSE(reportMenu->isVisible());
    EXPECT_FALSE(userMenu->isVisible());

    OpenRichLink(*com_, QStringLiteral("#42"));
    EXPECT_TRUE(reportMenu->isVisible());
    // The number after the "#" becomes the menu's tag, which tells its items which event they are
    // for. The menu is hidden again so that the later visibility checks start afresh.
    EXPECT_EQ(TKovaMenus::MenuTag(reportMenu), 42);
    reportMenu->hide();

    // The link is in capitals while the user is called user3, so the name is matched regardless of
    // case. The tag is the user's ID.
    OpenRichLink(*com_, QStringLiteral("USER3"));
    EXPECT_TRUE(userMenu->isVisible());
    EXPECT_EQ(TKovaMenus::MenuTag(userMenu), 3);
    userMenu->hide();

    OpenRichLink(*com_, QStringLiteral("https://example.invalid/kova"));
    EXPECT_EQ(opened.source(), QUrl(QStringLiteral("https://example.invalid/kova")));
    EXPECT_FALSE(reportMenu->isVisible());
    EXPECT_FALSE(userMenu->isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// Catches what reaches the desktop, by scheme.
class TOpenedLinks : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    // Qt calls the handler by its name as a string, so this has to remain a slot. As the class
    // with its Q_OBJECT stands in a .cpp file, the .moc include at the end of the file is needed.
    void Open(const QUrl& url) { Opened << url; }
};

TEST_F(KovaComTest, OnlyWebAndMailAddressesAndPresentDocumentsReachTheDesktop)
{
    com_->SetSession(1, "07", true);
    TMessageBoxAnswerer boxes;
    TOpenedLinks desktop;
    // The schemes that must be refused are caught as well. If one of them were passed on, it would
    // land in the list and fail the test instead of starting something on the machine.
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "smb", "javascript"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &desktop, "Open");
    QTemporaryDir folder;
    // Two files that both exist and have the same content. They differ in their extension and in
    // the execute permission set below, so being present is not enough for a file to be opened.
    const QString document = folder.filePath(QStringLiteral("ajanlat.pdf"));
    const QString program = folder.filePath(QStringLiteral("indito.sh"));
    for (const QString& name : {document, program}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A local document is accepted as a full path or as a file URL, and both reach the desktop as
    // the URL. The program is refused in both forms, as is a document that does not exist. The
    // bare name "ajanlat.pdf" is refused too, although a file of that name lies in the folder.
    const struct {
        QString Link;
        QString Opened;  // empty: nothing goes to the desktop, the text shows
    } cases[] = {
        {u"http://example.invalid/a"_qs, u"http://example.invalid/a"_qs},
        {u"https://example.invalid/b"_qs, u"https://example.invalid/b"_qs},
        {u"mailto:ugyfel@example.invalid"_qs, u"mailto:ugyfel@example.invalid"_qs},
        {document, QUrl::fromLocalFile(document).toString()},
        {QUrl::fromLocalFile(document).toString(), QUrl::fromLocalFile(document).toString()},
        {program, {}},
        {QUrl::fromLocalFile(program).toString(), {}},
        {folder.filePath(u"nincs.pdf"_qs), {}},
        {u"ajanlat.pdf"_qs, {}},
        {u"ftp://example.invalid/c"_qs, {}},
        {u"smb://szerver/megosztas"_qs, {}},
        {u"javascript:alert(1)"_qs, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link.toStdString());
        desktop.Opened.clear();
        // The boxes add up over the cases, so each refusal is measured against the count before
        // it: exactly one more, with the link's text in it.
        const size_t shown = boxes.Boxes().size();
        OpenRichLink(*com_, c.Link);
        if (c.Opened.isEmpty()) {
            EXPECT_TRUE(desktop.Opened.isEmpty());
            ASSERT_EQ(boxes.Boxes().size(), shown + 1);
            EXPECT_TRUE(boxes.Boxes().back().Text.contains(c.Link));
        } else {
            ASSERT_EQ(desktop.Opened.size(), 1);
            EXPECT_EQ(desktop.Opened.front().toString(), c.Opened);
        }
    }
    // The handlers are taken back while the receiving object still exists, so no scheme stays
    // bound to it after the test.
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "smb", "javascript"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

TEST(KovaRichRoutinesTest, PastingAsPlainTextLeavesOnlyTheText)
{
    TestApplication();
    auto* copied = new QMimeData;
    copied->setHtml(QStringLiteral("<b>vastag</b> szöveg"));
    copied->setText(QStringLiteral("vastag szöveg"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(copied);
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("előtte "));
    edit.moveCursor(QTextCursor::End);
    PasteAsPlainText(&edit);
    EXPECT_EQ(edit.toPlainText(), "előtte vastag szöveg");
    QTextCursor cursor(edit.document());
    cursor.setPosition(QStringLiteral("előtte va").size());  // within "vastag"
    // The format is that of the character before the cursor, the "a" in "vastag", which is bold in
    // the copied HTML.
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    // The clipboard itself is changed too: after the paste it holds the text without the HTML, so
    // a further ordinary paste would be plain as well.
    const QMimeData* held = QApplication::clipboard()->mimeData();
    EXPECT_FALSE(held->hasHtml());
    EXPECT_EQ(held->text(), "vastag szöveg");

    // A clipboard without text pastes nothing.
    QApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    PasteAsPlainText(&edit);
    EXPECT_EQ(edit.toPlainText(), "előtte vastag szöveg");
}

TEST(KovaRichRoutinesTest, TheBaseFontTakesTheWholeText)
{
    TestApplication();
    QTextEdit edit;
    // Bold with italics, underlining and a size of its own, spread over two paragraphs, so the
    // reset has to reach beyond the first format and the first block.
    edit.setHtml(QStringLiteral("<p><b><i>egy</i></b> <u>kettő</u></p><p><span style='font-size:20pt'>három</span></p>"));
    kova::data::TKovaSettings settings;
    settings.AlapBetuTipus = QStringLiteral("Courier");
    settings.AlapBetuMeret = 11;
    ResetRichFormat(&edit, settings);
    // A fragment is a run of text with one format. Going through each fragment of each block finds
    // a leftover format even on a single word.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            SCOPED_TRACE(fragment.fragment().text().toStdString());
            EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{"Courier"});
            EXPECT_EQ(format.fontPointSize(), 11);
            EXPECT_NE(format.fontWeight(), QFont::Bold);
            EXPECT_FALSE(format.fontItalic());
            EXPECT_FALSE(format.fontUnderline());
        }
    // Only the formats go: the text and the break between the paragraphs stay.
    EXPECT_EQ(edit.toPlainText(), "egy kettő\nhárom");
}

#include "KovaRichRoutines_test.moc"
