// The windows of one message as the service object opens them: a new
// message with its mail after the commit, a message's window, the action
// dialog with its refusals.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "base/core/TSysr.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/messages/InstallMessageWindows.h"
#include "tools/kova/messages/TfrmModMsg.h"
#include "tools/kova/messages/TfrmMsgAction.h"
#include "tools/kova/messages/TfrmNewMsg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QAction>
#include <QLabel>

#include <QPointer>

#include <memory>

using kova::messages::TfrmModMsg;
using kova::messages::TfrmMsgAction;
using kova::messages::TfrmNewMsg;

namespace {

// Export of these two tables is compared as a whole before and after a refused action, so a stray
// row in either the messages or their versions fails the test.
const QStringList kMessageTables = {QStringLiteral("MESSAGE"), QStringLiteral("MSGTRACK")};

// The text of a mail as the reader sees it: encoded header words, base64
// or quoted-printable bodies and the parts of a multipart body decoded.
QString DecodedMail(QByteArray raw)
{
    // Line ends are made uniform first, because the search for the blank line, the boundary
    // pattern and the soft break "=\n" further down all count on a bare newline.
    raw.replace("\r\n", "\n");
    // The first blank line ends the headers; later ones belong to the body. The body starts two
    // bytes on, past both newlines.
    const qsizetype split = raw.indexOf("\n\n");
    const QByteArray headers = raw.left(split);
    QByteArray body = raw.mid(split + 2);
    QString text = QString::fromUtf8(headers);
    static const QRegularExpression word(QStringLiteral("=\\?[Uu][Tt][Ff]-8\\?([BbQq])\\?([^?]*)\\?="));
    // The search starts again from the beginning after each replacement, since the decoded word
    // has another length and old offsets no longer fit. "=?UTF-8?Q?T=C3=A1rgy?=" becomes "Tárgy",
    // and the loop ends when no encoded word is left.
    for (QRegularExpressionMatch match = word.match(text); match.hasMatch(); match = word.match(text)) {
        QByteArray bytes = match.captured(2).toLatin1();
        if (match.captured(1).toUpper() == QLatin1String("B")) {
            bytes = QByteArray::fromBase64(bytes);
        } else {
            // In the Q encoding an underscore stands for a space. It is replaced before the hex
            // codes are decoded, so that a real underscore, sent as =5F, stays one.
            bytes.replace('_', ' ');
            // The Q encoding is percent encoding with '=' as its sign, so Qt's decoder does the
            // work once it is told the sign.
            bytes = QByteArray::fromPercentEncoding(bytes, '=');
        }
        text.replace(match.capturedStart(), match.capturedLength(), QString::fromUtf8(bytes));
    }
    // The boundary may stand in quotes or bare; the captured name ends at a quote, a semicolon or
    // the end of the line.
    static const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\";\r\n]+)"));
    if (const QRegularExpressionMatch multi = boundary.match(QString::fromLatin1(headers)); multi.hasMatch()) {
        const QByteArray mark = "--" + multi.captured(1).toLatin1();
        qsizetype from = body.indexOf(mark);
        // A part lies between two neighbouring marks. With marks at 0, 200 and 400 the loop takes
        // the text up to 200, then the text up to 400, and stops at 400 because no further mark
        // follows. The closing mark begins like the others, so it ends the last part.
        while (from >= 0) {
            const qsizetype start = from + mark.size();
            const qsizetype next = body.indexOf(mark, start);
            if (next < 0)
                break;
            // Trimming drops the newline after the mark, so the part begins with its own header
            // lines and can go through DecodedMail like a whole mail, a nested multipart included.
            const QByteArray part = body.mid(start, next - start).trimmed();
            if (!part.isEmpty() && part != "--")
                text += QStringLiteral("\n\n") + DecodedMail(part);
            from = next;
        }
        // The raw multipart body is not added: its parts are already in the text, and what stands
        // before the first mark is dropped.
        return text;
    }
    // A multipart mail has returned by now, so an encoding named in these headers is that of the
    // single body below them.
    if (headers.contains("base64")) {
        body = QByteArray::fromBase64(body);
    } else if (headers.contains("quoted-printable")) {
        QByteArray plain;
        // Soft line breaks go first. Left in, the "=" at the end of a line would be taken for the
        // start of a hex code.
        body.replace("=\n", "");
        for (qsizetype i = 0; i < body.size(); ++i) {
            // Both hex digits must still be inside the body. "=C3=A1" yields the bytes C3 and A1,
            // which only together make "á"; therefore bytes are collected here and turned into
            // text at the very end.
            if (body[i] == '=' && i + 2 < body.size()) {
                plain += char(body.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            } else {
                plain += body[i];
            }
        }
        body = plain;
    }
    // Base64 hides its line ends from the replacement at the top, so they are made uniform once
    // more here. Without it a search for two lines joined by "\n" could miss.
    return text + QStringLiteral("\n\n") + QString::fromUtf8(body).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Fixture for the windows of a single message. The tests work as user 1, and their windows are
// found as children of Owner(). AddMessage takes the sender first and the responsible second, so
// AddMessage(2, 1, ...) is a message from user 2 to the tests' own user.
class MessageWindowsTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        // The base set-up has to run before this, as Com() and AddProject belong to it. The 3
        // makes user 3 the project's contact, whom a new-message window then proposes as the
        // responsible.
        kova::messages::InstallMessageWindows(Com());
        project_ = AddProject(QStringLiteral("Alfa"), 3);
    }

    // The new-message window the service object opens, for the project.
    TfrmNewMsg* OpenNewMessage(int projectId)
    {
        // The callback keeps the ID of a stored message, so sent_ also counts the successful sends
        // and stays empty after a refused one.
        Com().Windows.ShowNewMessage(projectId, [this](int, int messageId) { sent_.push_back(messageId); });
        // This is the first such window under the owner, not the newest, and null when there is
        // none. A test that opens a second one must delete the first or take last() itself.
        auto* window = Owner()->findChildren<TfrmNewMsg*>().value(0);
        return window;
    }

    static void Fill(TfrmNewMsg* window, const QString& subject, const QString& text)
    {
        window->findChild<QLineEdit*>(QStringLiteral("edSubject"))->setText(subject);
        window->findChild<QTextEdit*>(QStringLiteral("reText"))->setPlainText(text);
    }

    // The new-message window and the action dialog both name their button btnOk, so one helper
    // serves both.
    static QPushButton* Ok(QWidget* window) { return window->findChild<QPushButton*>(QStringLiteral("btnOk")); }

    // The action dialog answered: the comment, the responsible (-1 keeps
    // it), OK or Pardon; what it showed when it came.
    struct TShown {
        // The text the dialog opened with, read before the answer's comment is put in.
        QString Text;
        bool OkEnabled = false;
        bool AssignEnabled = false;
    };
    // Call this before the action that opens the dialog, since that action does not return until
    // the dialog is answered. The arguments are copied into the lambda, which runs after this
    // function has returned; shown stays a pointer, so its target must live until the dialog is
    // done.
    void AnswerAction(const QString& comment, int assignId, bool ok, TShown* shown = nullptr)
    {
        WhenModal<TfrmMsgAction>([=](TfrmMsgAction* dialog) {
            auto* text = dialog->findChild<QTextEdit*>(QStringLiteral("reText"));
            auto* assign = dialog->findChild<QComboBox*>(QStringLiteral("cbAssign"));
            if (shown != nullptr)
                *shown = {text->toPlainText(), Ok(dialog)->isEnabled(), assign->isEnabled()};
            // A null string leaves the dialog's text as it came; an empty but non-null one would
            // clear it.
            if (!comment.isNull())
                text->setPlainText(comment);
            // Users are picked by their shown name, for example "Felhasználó 4" for 4. A name not
            // in the list gives index -1, which leaves nobody chosen.
            if (assignId != -1)
                assign->setCurrentIndex(assign->findText(QStringLiteral("Felhasználó %1").arg(assignId)));
            // A disabled OK leads to reject() as well. Clicking it would do nothing, and the modal
            // dialog would hold the test for good.
            if (ok && Ok(dialog)->isEnabled())
                Ok(dialog)->click();
            else
                dialog->reject();
        });
    }

    int project_ = -1;
    std::vector<int> sent_;
};

TEST_F(MessageWindowsTest, OkWantsASubjectAResponsibleAndAProject)
{
    // With project -1 the window opens without a project, so OK can be watched as the three
    // conditions are met one by one.
    TfrmNewMsg* none = OpenNewMessage(-1);
    Fill(none, QStringLiteral("Tárgy"), QString());
    auto* assign = none->findChild<QComboBox*>(QStringLiteral("cbAssign"));
    assign->setCurrentIndex(assign->findText(QStringLiteral("Felhasználó 2")));
    // Subject and responsible are set, only the project is missing. The message text is empty
    // throughout and does not hold OK back.
    EXPECT_FALSE(Ok(none)->isEnabled());
    none->SetProject(project_);
    EXPECT_TRUE(Ok(none)->isEnabled());
    // A subject of blanks counts as none, though project and responsible are still set.
    Fill(none, QStringLiteral("  "), QString());
    EXPECT_FALSE(Ok(none)->isEnabled());

    // The project's contact proposed while no responsible is chosen.
    OpenNewMessage(project_);
    // The first window is still open, so the helper's return value would be the wrong one; the
    // newest is last in the list.
    TfrmNewMsg* withProject = Owner()->findChildren<TfrmNewMsg*>().last();
    EXPECT_EQ(withProject->findChild<QComboBox*>(QStringLiteral("cbAssign"))->currentText(),
              QStringLiteral("Felhasználó 3"));
}

TEST_F(MessageWindowsTest, SendStoresTheMessageAndItsFirstVersion)
{
    // With this setting off the send mails nobody, so the test needs no mail server.
    Com().DM().Settings.KuldesUzenetfelvetelkor = false;
    TfrmNewMsg* window = OpenNewMessage(project_);
    Fill(window, QStringLiteral("Határidő"), QStringLiteral("Holnapig kérem."));
    Ok(window)->click();
    ASSERT_EQ(sent_.size(), 1u);
    kova::data::TKovaMessages messages(Com().DM(), Com().Caches());
    // The record is read back from the database through a new data object, not from the window.
    const kova::data::TMessageRecord stored = messages.GetMessage(sent_[0]);
    EXPECT_EQ(stored.Subject, QStringLiteral("Határidő"));
    EXPECT_EQ(stored.OwnerID, 1);
    EXPECT_EQ(stored.PrID, project_);
    EXPECT_EQ(stored.VerID, 1);
    // Nobody was chosen in the window: user 3 is the project's contact, proposed when it opened.
    EXPECT_EQ(messages.GetMessageAssign(sent_[0]).AssignID, 3);
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(MessageWindowsTest, ASendThatFailsStoresNothingAndMailsNothing)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().SmtpHost = QStringLiteral("127.0.0.1");
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailPlain = true;
    // The ID the message would take is held by a row written past the
    // counter: its insert is refused.
    const int taken = Scalar(QStringLiteral("SELECT LastID FROM kova.KOVAIDS WHERE TableName = 'MESSAGE'")) + 1;
    // The insert leaves LastID as it is. If the counter stands at 0, this row takes ID 1, and the
    // send, which also arrives at 1, hits a key already in use.
    Exec(QStringLiteral("INSERT INTO kova.MESSAGE (ID, VerID, OwnerID, Created, Status, MsgTypID, PrID, AssignID) "
                        "VALUES (?, 0, 2, NULL, 0, -1, ?, 2)"),
         {taken, project_});
    // Taken after the blocking row is in, so that row is on both sides of the comparison.
    const QString before = Export(kMessageTables);
    TfrmNewMsg* window = OpenNewMessage(project_);
    Fill(window, QStringLiteral("Elveszne"), QStringLiteral("Szöveg"));
    // The answer is laid ready before the click, because the failure shows a box that waits for
    // one.
    Boxes().Answer(mrOk);
    Ok(window)->click();
    EXPECT_EQ(Export(kMessageTables), before);
    EXPECT_TRUE(sent_.empty());
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    // The window stays with what was typed.
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("edSubject"))->text(), QStringLiteral("Elveszne"));
    // That no mail comes cannot be waited for as an event; the pause gives a wrongly sent one time
    // to arrive.
    Wait(200);
    EXPECT_TRUE(peer.Messages().isEmpty());
}

TEST_F(MessageWindowsTest, TheResponsibleIsMailedAfterTheCommitOnlyWhenSet)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().SmtpHost = QStringLiteral("127.0.0.1");
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailPlain = true;
    const struct {
        const char* id;
        bool mail;
    } cases[] = {{"setting off", false}, {"setting on", true}};
    // The case name goes into the subject, so the one mail that arrives tells which send it came
    // from.
    for (const auto& c : cases) {
        Com().DM().Settings.KuldesUzenetfelvetelkor = c.mail;
        TfrmNewMsg* window = OpenNewMessage(project_);
        Fill(window, QStringLiteral("Ajánlat %1").arg(QLatin1String(c.id)), QStringLiteral("Első sor\nMásodik sor"));
        Ok(window)->click();
        // Deleted so that the next OpenNewMessage finds the new window, as it returns the first
        // one under the owner.
        delete window;
    }
    ASSERT_EQ(sent_.size(), 2u);
    // No box is expected; if one came, its text is reported as the failure.
    for (const auto& box : Boxes().Boxes())
        ADD_FAILURE() << box.Text.toStdString();
    // The mail may arrive after the click has returned, hence the wait. The further pause below
    // lets a second, unwanted mail show up before they are counted.
    ASSERT_TRUE(WaitUntil([&] { return !peer.Messages().isEmpty(); }));
    Wait(100);
    const QList<QByteArray> mails = peer.Messages();
    ASSERT_EQ(mails.size(), 1);
    // Subject and body hold accented letters and travel encoded, so the checks look at the decoded
    // text.
    const QString mail = DecodedMail(mails[0]);
    EXPECT_TRUE(mail.contains(QStringLiteral("Subject: Új üzenet - Ajánlat setting on"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("user3@example.com"))) << mail.toStdString();
    // The date line is checked by its label alone, as its value changes with each run. The last
    // entry also pins the blank line before the message text and the line break inside it.
    for (const QString& line : {QStringLiteral("Projekt: Alfa"), QStringLiteral("Tárgy: Ajánlat setting on"),
                                QStringLiteral("Típus: (Nincs)"), QStringLiteral("Feladó: Felhasználó 1"),
                                QStringLiteral("Dátum: "), QStringLiteral("\n\nÜzenet:\nElső sor\nMásodik sor")})
        EXPECT_TRUE(mail.contains(line)) << line.toStdString() << "\n" << mail.toStdString();
    // Both stored, the mail or not.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.MESSAGE")), 2);
}

TEST_F(MessageWindowsTest, AMessageHasOneWindowWithItsHeader)
{
    const int message = AddMessage(2, 1, project_, QStringLiteral("Kérdés"));
    Com().OpenMessage(message, {});
    ASSERT_EQ(Owner()->findChildren<TfrmModMsg*>().size(), 1);
    TfrmModMsg* window = Owner()->findChildren<TfrmModMsg*>().value(0);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbSender"))->text(), QStringLiteral("Felhasználó 2"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbProject"))->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbType"))->text(), QStringLiteral("(Nincs)"));
    EXPECT_TRUE(window->findChild<QTextEdit*>(QStringLiteral("reHistory"))->toPlainText().contains(QStringLiteral("szöveg")));
    // The header's height is pinned in pixels for both forms, 118 in full and 32 when compact.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("pnHeader"))->height(), 118);
    window->SetCompactHeader(true);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("pnHeader"))->height(), 32);
    // The responsible may take it as an event; a stranger may not forward.
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("aCloseAndSave"))->isEnabled());

    // Opening the same message again must bring back its window and not add a second one.
    Com().OpenMessage(message, {});
    EXPECT_EQ(Owner()->findChildren<TfrmModMsg*>().size(), 1);

    // From user 2 to user 3: the tests' user is neither sender nor responsible here.
    const int others = AddMessage(2, 3, project_, QStringLiteral("Másoké"));
    Com().OpenMessage(others, {});
    TfrmModMsg* foreign = nullptr;
    // Two message windows are open now, so the right one is found by its message ID and not by its
    // place in the list.
    for (TfrmModMsg* w : Owner()->findChildren<TfrmModMsg*>())
        if (w->MessageID() == others)
            foreign = w;
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(foreign->findChild<QAction*>(QStringLiteral("aAssign"))->isEnabled());
    EXPECT_FALSE(foreign->findChild<QAction*>(QStringLiteral("aCloseAndSave"))->isEnabled());
    // Writing a comment stays open to a stranger, unlike the two actions above.
    EXPECT_TRUE(foreign->findChild<QAction*>(QStringLiteral("aEdit"))->isEnabled());
}

TEST_F(MessageWindowsTest, AnActionOfTheMessagesWindowTellsAndClosesIt)
{
    const int message = AddMessage(2, 1, project_, QStringLiteral("Kérdés"));
    std::vector<int> changed;
    Com().OpenMessage(message, [&changed, message] { changed.push_back(message); });
    // A QPointer turns null when its window is destroyed, which lets the test see the closing
    // without touching a dead object.
    QPointer<TfrmModMsg> window = Owner()->findChild<TfrmModMsg*>();
    ASSERT_FALSE(window.isNull());
    window->show();
    // Given up in the dialog: told all the same, the window closes.
    AnswerAction(QStringLiteral("Mégsem"), -1, false);
    window->findChild<QAction*>(QStringLiteral("aEdit"))->trigger();
    EXPECT_EQ(changed, std::vector<int>{message});
    // A window that closes with deleteLater goes away only when its deferred delete is delivered.
    // No event loop runs at this point, so the test delivers those events itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The one row is the version the message was created with; the dialog that was given up added
    // none.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.MSGTRACK WHERE ID = ?"), {message}), 1);

    Com().OpenMessage(message, [&changed, message] { changed.push_back(message); });
    window = Owner()->findChild<TfrmModMsg*>();
    ASSERT_FALSE(window.isNull());
    AnswerAction(QStringLiteral("Lezárva"), -1, true);
    window->findChild<QAction*>(QStringLiteral("aClose"))->trigger();
    // One call from the abandoned edit and one from the close.
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(kova::data::TKovaMessages(Com().DM(), Com().Caches()).GetMessage(message).Status,
              kova::data::MessageClosed);
}

TEST_F(MessageWindowsTest, TheActionsWriteTheirVersions)
{
    kova::data::TKovaMessages messages(Com().DM(), Com().Caches());
    const int message = AddMessage(2, 1, project_, QStringLiteral("Kérés"));

    TShown forward;
    AnswerAction(QString(), -1, true, &forward);
    // The null comment and -1 change nothing in the dialog, so OK stays disabled, the helper
    // rejects it and the forward returns false.
    EXPECT_FALSE(Com().ForwardMessage(message));
    EXPECT_FALSE(forward.OkEnabled) << "forward to the same responsible";
    EXPECT_TRUE(forward.AssignEnabled);

    TShown edit;
    AnswerAction(QStringLiteral("Megjegyzés"), -1, true, &edit);
    EXPECT_TRUE(Com().EditMessage(message));
    // An edit adds a comment only: the responsible is shown but locked, and stays user 1.
    EXPECT_FALSE(edit.AssignEnabled);
    EXPECT_EQ(messages.GetMessageAssign(message).AssignID, 1);

    AnswerAction(QStringLiteral("Neked"), 4, true);
    EXPECT_TRUE(Com().ForwardMessage(message));
    EXPECT_EQ(messages.GetMessageAssign(message).AssignID, 4);

    AnswerAction(QStringLiteral("Kész"), -1, true);
    EXPECT_TRUE(Com().CloseMessage(message));
    const kova::data::TMessageRecord closed = messages.GetMessage(message);
    EXPECT_EQ(closed.Status, kova::data::MessageClosed);
    // Creation makes version 1, the edit 2, the forward to user 4 makes 3 and the close 4. The
    // refused forward at the start took no number, and MSGTRACK holds one row per version.
    EXPECT_EQ(closed.VerID, 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.MSGTRACK WHERE ID = ?"), {message}), 4);
    // User 4 is still the responsible, but a closed message no longer counts as assigned.
    EXPECT_FALSE(messages.HasMessagesAssignedTo(4));
    // No responsible: refused, nothing stored.
    const int open = AddMessage(2, 1, project_, QStringLiteral("Nyitott"));
    kova::common::TMessageActionInput nobody;
    try {
        // The save is called directly, past the dialog, to show that it checks the responsible
        // itself and does not lean on the disabled OK.
        kova::common::SaveMessageAction(Com().DM(), Com().Caches(), open, nobody, false);
        ADD_FAILURE() << "saved without a responsible";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nincs kiválasztott felhasználó"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.MSGTRACK WHERE ID = ?"), {open}), 1);
}

TEST_F(MessageWindowsTest, AMessageClosedMeanwhileTakesNoForwardOrCloseAndKeepsTheComment)
{
    const struct {
        const char* id;
        bool close;
        int assignId;
    } cases[] = {{"forward", false, 4}, {"close", true, -1}};
    for (const auto& c : cases) {
        const int message = AddMessage(2, 1, project_, QStringLiteral("Zárul"));
        // The dialog is answered, then another workstation closes it before
        // the save; the refusal is shown and the dialog comes again with the
        // comment, then given up.
        QString afterClose;
        TShown again;
        // Captures are references except the case and the message ID. The locals live on because
        // the action below returns only after its dialogs are done.
        WhenModal<TfrmMsgAction>([&, c, message](TfrmMsgAction* dialog) {
            dialog->findChild<QTextEdit*>(QStringLiteral("reText"))->setPlainText(QStringLiteral("Fontos megjegyzés"));
            if (c.assignId != -1) {
                auto* assign = dialog->findChild<QComboBox*>(QStringLiteral("cbAssign"));
                assign->setCurrentIndex(assign->findText(QStringLiteral("Felhasználó %1").arg(c.assignId)));
            }
            kova::data::TKovaMessages(Com().DM(), Com().Caches()).CloseMessage(message);
            // Taken after the foreign close, so its changes are in the snapshot and whatever the
            // refused action wrote would stand out.
            afterClose = Export(kMessageTables);
            Ok(dialog)->click();
            // Set up only after the click, so that it meets the next dialog and not this one. The
            // null comment leaves the text alone, and again records what the dialog came back
            // with.
            AnswerAction(QString(), -1, false, &again);
        });
        // The refusal comes in a box while the action is still running, so its answer must be
        // ready beforehand.
        Boxes().Answer(mrOk);
        const bool saved = c.close ? Com().CloseMessage(message) : Com().ForwardMessage(message);
        EXPECT_FALSE(saved) << c.id;
        ASSERT_FALSE(Boxes().Boxes().empty()) << c.id;
        EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("Az üzenetet időközben lezárták")) << c.id;
        EXPECT_EQ(again.Text, QStringLiteral("Fontos megjegyzés")) << c.id;
        EXPECT_EQ(Export(kMessageTables), afterClose) << c.id;
    }
}

}  // namespace
