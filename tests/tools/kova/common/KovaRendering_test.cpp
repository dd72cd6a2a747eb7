// The histories of an event, a message and a topic as the rich edits show
// them, the printout of events, and the clipboard that none of them touches.
#include "tests/tools/kova/common/KovaEventFixture.h"

#include "tools/kova/common/KovaRendering.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

using kova::common::TReportActionInput;

namespace kovarenderingtest {

// The character format at the first occurrence of the text in the edit.
QTextCharFormat FormatAt(const QTextEdit& edit, const QString& text)
{
    const QTextCursor found = edit.document()->find(text);
    EXPECT_FALSE(found.isNull()) << qPrintable(text);
    QTextCursor cursor(edit.document());
    // QTextCursor::charFormat() describes the character before the cursor, so the position is
    // moved one past the start of the match. At the start itself it would give the format of the
    // preceding text.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

} // namespace kovarenderingtest

using namespace kovarenderingtest;

// Gives each test an event with four versions. Version 1 exists before the saves in SetUp, and
// these add an edit (2), a note above the user's level (3) and a change of responsible (4).
// History() and ReportTime() rely on exactly this numbering, so another save placed between them
// would shift the expected texts.
class KovaRenderingTest : public KovaEventTest {
protected:
    void SetUp() override
    {
        KovaEventTest::SetUp();
        edit_ = std::make_unique<QTextEdit>();
        TReportActionInput edit;
        edit.Kind = 2;
        edit.AssignID = 2;
        // Ninety minutes, shown as 01:30 in the version's header.
        edit.Minute = 90;
        // The note is RTF with one word cut in two formats: "Festék" is bold and "csere" is not.
        // The escape \'e9 stands for the é, so the plain text also shows whether the RTF was
        // decoded.
        edit.Notes = "{\\rtf1\\ansi {\\b Fest\\'e9k}csere}";
        kova::common::SaveReportAction(com_->DM(), com_->Caches(), report_, edit);
        // A copy of the edit, so kind, responsible and minutes are the same and only the note and
        // the level differ. If the version turned up in the history, the level would be the cause.
        TReportActionInput hidden = edit;
        hidden.Notes = "Belső megjegyzés";
        hidden.Level = 1;  // above user 1's level
        kova::common::SaveReportAction(com_->DM(), com_->Caches(), report_, hidden);
        TReportActionInput reassign;
        reassign.Kind = 5;
        reassign.AssignID = 3;
        // Negative working time is accepted when saving, and the history shows it as 00:00.
        reassign.Minute = -5;
        reassign.Notes = "Átadom";
        kova::common::SaveReportAction(com_->DM(), com_->Caches(), report_, reassign);
    }

    // The friendly time of the version as the header shows it.
    QString ReportTime(int version)
    {
        // The time is read back from the stored version and not taken from the clock, so the
        // expected header matches however long the saves took.
        kova::data::KovaQueryPtr query =
            com_->DM().GetQuery("SELECT Modified FROM kova.RPTRACK WHERE RpID = ? AND VerID = ?");
        query->BindInt(1, report_);
        query->BindInt(2, version);
        query->Open();
        const QString text = kova::data::KovaDateTimeToFriendlyText(query->DateTime(0));
        query->Close();
        return text;
    }

    // The expected text for user 1, newest first: versions 4, 2 and 1, with 3 missing because of
    // its level. Each version takes three lines, the header, the note and an empty one. The last
    // empty string adds the closing line break, so the text splits into 3 * 3 + 1 = 10 lines.
    QString History()
    {
        return QStringList{"user1 új felelőst jelölt ki: user3 " + ReportTime(4) + " (Munkaidő: 00:00)",
                           "Átadom",
                           "",
                           "user1 szerkesztette " + ReportTime(2) + " (Munkaidő: 01:30)",
                           "Festékcsere",
                           "",
                           "user1 létrehozta, és kijelölte a felelőst: user2 " + ReportTime(1) + " (Munkaidő: 00:00)",
                           "Bejelentve",
                           "",
                           ""}
            .join('\n');
    }

    // Three versions with the responsibles 2, 2 and 3. The second repeats the first and the third
    // differs, which gives both cases of the rule that the header names the responsible only on a
    // change.
    int NewMessage()
    {
        kova::data::TKovaMessages messages(com_->DM(), com_->Caches());
        const int message = messages.InsertMessage(-1, project_, 2);
        messages.AddMessageVersion(message, 2, "Kérdés", "Szerződés");
        messages.AddMessageVersion(message, 2, "Pontosítás", "Szerződés");
        messages.AddMessageVersion(message, 3, "Továbbítom", "Szerződés");
        return message;
    }

    // Makes a topic with two contributions, one from today and one from yesterday, and returns the
    // topic's ID.
    int NewTopic()
    {
        kova::data::TKovaTopics topics(com_->DM());
        topics.InsertTopic("Nyomtatók", QString(), project_, -1, -1);
        // The new topic's ID is read back as the highest one, which holds because the topic has
        // just been inserted.
        const int topic = Int("SELECT MAX(ID) FROM kova.TOPICS", {});
        const int older = topics.AddTopicItem(topic, "Első", "Régebbi hozzászólás");
        topics.AddTopicItem(topic, "Második", "Újabb hozzászólás");
        // Both contributions are stored within moments of each other. Moving the first one back by
        // a day fixes their order and makes its header say "(Tegnap)".
        kova::data::KovaQueryPtr update = com_->DM().GetQuery("UPDATE kova.TPITEMS SET Created = ? WHERE ID = ?", true);
        update->BindDateTime(1, QDateTime::currentDateTime().addDays(-1));
        update->BindInt(2, older);
        update->Exec();
        return topic;
    }

    std::unique_ptr<QTextEdit> edit_;
};

TEST_F(KovaRenderingTest, AnEventsHistoryShowsTheVersionsTheUserMaySeeNewestFirst)
{
    // Text of an earlier event, which has to disappear because the last argument of the rendering
    // is true. The comparison of the whole text below would show any rest of it.
    edit_->setPlainText("Előző esemény");
    com_->RenderReportHistory(report_, *edit_, true);

    EXPECT_EQ(edit_->toPlainText(), History());
    EXPECT_TRUE(edit_->isReadOnly());
    // Painting has to be on again after the rendering, and the cursor back at the top so that the
    // newest version is in view.
    EXPECT_TRUE(edit_->updatesEnabled());
    EXPECT_EQ(edit_->textCursor().position(), 0);

    // The search returns the first match, so this is the user in the topmost header. The link's
    // target is the bare user name, the form in which OpenRichLink takes a user.
    const QTextCharFormat user = FormatAt(*edit_, "user1");
    EXPECT_TRUE(user.isAnchor());
    EXPECT_EQ(user.anchorHref(), "user1");
    const QTextCharFormat responsible = FormatAt(*edit_, "user3");
    EXPECT_TRUE(responsible.isAnchor());
    EXPECT_EQ(responsible.anchorHref(), "user3");
    EXPECT_EQ(FormatAt(*edit_, "szerkesztette").fontWeight(), QFont::Bold);
    const QTextCharFormat work = FormatAt(*edit_, "(Munkaidő: 01:30)");
    EXPECT_EQ(work.fontPointSize(), 8);
    EXPECT_EQ(work.foreground().color(), QColor(128, 128, 128));
    EXPECT_FALSE(work.isAnchor());
    // The note's own formatting stays.
    EXPECT_EQ(FormatAt(*edit_, "Festék").fontWeight(), QFont::Bold);
    // The second half of the same word, outside the bold group of the RTF. Together with the line
    // above it shows that the bold ends where the note ends it.
    EXPECT_NE(FormatAt(*edit_, "csere").fontWeight(), QFont::Bold);
}

TEST_F(KovaRenderingTest, OldestFirstByTheSettingAndAppendedWithoutClearing)
{
    // This setting turns the order round, so the version that created the event comes first.
    com_->DM().Settings.IdorendiMegjelenites = true;
    edit_->setPlainText("Előtte");
    // The edit is made writable first, so the read-only state checked at the end can only come
    // from the rendering.
    edit_->setReadOnly(false);

    com_->RenderReportHistory(report_, *edit_, false);

    const QStringList lines = edit_->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], "Előtte");
    EXPECT_TRUE(lines[1].startsWith("user1 létrehozta, és kijelölte a felelőst: user2 "));
    EXPECT_EQ(lines[2], "Bejelentve");
    EXPECT_TRUE(lines[4].startsWith("user1 szerkesztette "));
    EXPECT_TRUE(lines[7].startsWith("user1 új felelőst jelölt ki: user3 "));
    EXPECT_FALSE(edit_->toPlainText().contains("Belső megjegyzés"));
    EXPECT_TRUE(edit_->isReadOnly());
}

TEST_F(KovaRenderingTest, AMessagesHistoryNamesTheResponsibleOnlyWhenItChanges)
{
    const int message = NewMessage();
    edit_->setPlainText("Másik üzenet");
    com_->RenderMessageHistory(message, *edit_);

    const QStringList lines = edit_->toPlainText().split('\n');
    // Three versions of three lines and the closing empty one make ten. The oldest comes first
    // here, although the setting for chronological order has not been turned on.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].startsWith("user1 létrehozta, és kijelölte a felelőst: user2 ")) << qPrintable(lines[0]);
    EXPECT_EQ(lines[1], "Kérdés");
    EXPECT_TRUE(lines[3].startsWith("user1 szerkesztette ")) << qPrintable(lines[3]);
    // User 2 stays responsible in the second version, so the header says only who edited it.
    EXPECT_FALSE(lines[3].contains("user2"));
    EXPECT_EQ(lines[4], "Pontosítás");
    EXPECT_TRUE(lines[6].startsWith("user1 új felelőst jelölt ki: user3 ")) << qPrintable(lines[6]);
    EXPECT_EQ(lines[7], "Továbbítom");
    // The last five characters are taken from the line itself, because the minute of the save is
    // not known in advance. What is checked is that "(Ma) " stands right before them and that
    // nothing, such as the working time of an event, follows the time.
    EXPECT_TRUE(lines[0].endsWith("(Ma) " + lines[0].right(5)));
    EXPECT_EQ(edit_->textCursor().position(), 0);
    EXPECT_TRUE(edit_->isReadOnly());
}

TEST_F(KovaRenderingTest, ATopicsContributionsNewestFirst)
{
    const int topic = NewTopic();
    com_->RenderTopicItems(topic, *edit_);

    const QStringList lines = edit_->toPlainText().split('\n');
    // Two contributions of three lines each and the closing empty line.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("user1 ") && lines[0].contains("(Ma)")) << qPrintable(lines[0]);
    EXPECT_EQ(lines[1], "Újabb hozzászólás");
    EXPECT_TRUE(lines[3].startsWith("user1 ") && lines[3].contains("(Tegnap)")) << qPrintable(lines[3]);
    EXPECT_EQ(lines[4], "Régebbi hozzászólás");
    EXPECT_TRUE(FormatAt(*edit_, "user1").isAnchor());
}

TEST_F(KovaRenderingTest, WhatTheUserCopiedStaysOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    // The message and the topic are made before anything is copied, so only the renderings stand
    // between a copy and its check.
    const int message = NewMessage();
    const int topic = NewTopic();
    // Each case pairs what the user copies with a check that it is still there. The check runs
    // after each of the three renderings, so a failure points to the one that touched the
    // clipboard.
    struct Case {
        const char* what;
        std::function<void()> copy;
        std::function<void()> expectKept;
    } cases[] = {
        {"a picture", [&] { clipboard->setImage(picture); },
         [&] {
             EXPECT_TRUE(clipboard->mimeData()->hasImage());
             // Two QImages of different formats do not compare equal, and the clipboard may return
             // another format than it was given. Converting first leaves only the pixels to
             // compare.
             EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), picture);
         }},
        {"a text", [&] { clipboard->setText("másolt szöveg"); },
         [&] { EXPECT_EQ(clipboard->text(), "másolt szöveg"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.copy();
        com_->RenderReportHistory(report_, *edit_, true);
        c.expectKept();
        com_->RenderMessageHistory(message, *edit_);
        c.expectKept();
        com_->RenderTopicItems(topic, *edit_);
        c.expectKept();
    }
}

TEST_F(KovaRenderingTest, AFailingReadLeavesTheEditReadOnlyAndRepainting)
{
    // The topic has to be made while the table still exists. Dropping the table then makes the
    // read inside the rendering fail.
    const int topic = NewTopic();
    Exec("DROP TABLE kova.TPITEMS");
    // The exception reaches the caller, yet the edit must not be left half prepared. With its
    // updates still switched off it would no longer repaint.
    EXPECT_THROW(com_->RenderTopicItems(topic, *edit_), kova::data::EKovaException);
    EXPECT_TRUE(edit_->isReadOnly());
    EXPECT_TRUE(edit_->updatesEnabled());
}

TEST_F(KovaRenderingTest, ThePrintoutListsEachEventWithItsHistoryWhenAsked)
{
    const int second = NewReport("Monitor", 3);
    QMainWindow pad;
    // The edit is a child of the window, which therefore deletes it. The window is not shown in
    // this test, so its visibility at the end comes from the print calls.
    auto* padEdit = new QTextEdit(&pad);
    padEdit->setPlainText("Régi kiírás");
    padEdit->setReadOnly(true);
    QString caption;
    // The printout asks this hook for the edit it writes to. The hook hands over the prepared one,
    // with old text and read-only, and keeps the title it was called with.
    com_->CreatePrintPad = [&](const QString& title) {
        caption = title;
        return padEdit;
    };
    QTreeView tree;

    // The order is fixed: the start gets the pad and stops the tree's repainting, the events are
    // added one after the other, and the end turns the repainting on again and shows the pad.
    com_->BeginPrintPad(&tree, "Események");
    EXPECT_EQ(caption, "Események");
    EXPECT_FALSE(tree.updatesEnabled());
    // With false the event ends after its data with an empty line and the line of hyphens. With
    // true the hyphens follow the data directly and the history comes below them.
    com_->PrintReportSummary(second, false);
    com_->PrintReportSummary(report_, true);
    com_->EndPrintPad(&tree);

    const QString hyphens(152, '-');
    const QStringList summary{"Monitor",
                              "Azonosító:  \t#" + QString::number(second),
                              "Projekt:     \tIroda",
                              "Terület:    \tSzerviz",
                              "Felelős :    \tuser3",
                              "Tulajdonos: \tuser1",
                              "Állapot:    \tAktív",
                              "Típus:      \t(Nincs)",
                              "",
                              hyphens,
                              "Nyomtató",
                              "Azonosító:  \t#" + QString::number(report_),
                              "Projekt:     \tIroda",
                              "Terület:    \tSzerviz",
                              "Felelős :    \tuser3",
                              "Tulajdonos: \tuser1",
                              "Állapot:    \tAktív",
                              "Típus:      \t(Nincs)",
                              hyphens};
    // The history already ends with an empty line, and the printout adds one more line break after
    // it.
    EXPECT_EQ(padEdit->toPlainText(), summary.join('\n') + '\n' + History() + '\n');
    EXPECT_TRUE(tree.updatesEnabled());
    // The pad started read-only, and rendering a history into an edit leaves it read-only as well,
    // but the finished printout has to be editable.
    EXPECT_FALSE(padEdit->isReadOnly());
    EXPECT_EQ(padEdit->textCursor().position(), 0);
    EXPECT_TRUE(pad.isVisible());

    const QTextCharFormat title = FormatAt(*padEdit, "Monitor");
    EXPECT_EQ(title.fontPointSize(), 12);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    // The number is a link in the form "#" and the event's ID, which OpenRichLink answers with the
    // event's menu.
    const QTextCharFormat number = FormatAt(*padEdit, "#" + QString::number(second));
    EXPECT_TRUE(number.isAnchor());
    EXPECT_EQ(number.fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatAt(*padEdit, "Iroda").isAnchor());
    EXPECT_EQ(FormatAt(*padEdit, "Iroda").fontWeight(), QFont::Bold);
}
