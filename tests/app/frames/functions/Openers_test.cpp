// The openers as the program registers them (app/startup), used as a window
// of an earlier folder uses them: by kind through the registry, after the
// demo user's login into the demo company. No header of the windows they
// open is included here; the modals are found by their class and their
// fields by name.
#include "app/frames/functions/Openers.h"

#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/WINPAR.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/TestRecords.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Calls act with the first modal window of the class (or of one derived
// from it) as soon as one runs.
void WhenModalOf(const char* className, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, className, act] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window->inherits(className)) {
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start();
}

QString FieldText(QWidget* window, const char* name)
{
    auto* field = window->findChild<TSuperIO*>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    return field ? field->Text().trimmed() : QString();
}

void SetField(QWidget* window, const char* name, const QString& text)
{
    auto* field = window->findChild<TSuperIO*>(QLatin1String(name));
    ASSERT_NE(field, nullptr) << name;
    field->SetText(text);
}

// A record's text field as the windows show it.
template <size_t N>
std::string Text(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N)).trimmed().toStdString();
}

void Click(QWidget* window, const char* button)
{
    auto* found = window->findChild<QAbstractButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

class OpenersTest : public DemoMainWindowTest {
protected:
    // The demo user in the demo company, the cards allowed to change records.
    void LoggedIn()
    {
        DemoMainWindowTest::LoggedIn(services_, true);
        Sysr().karbanmod = true;
        Sysr().adatkont = 0;
    }

    // The stored record of the code (its first codeLength bytes, key 0).
    template <class Record>
    static bool Stored(TTopFile* file, const QByteArray& code, int codeLength, Record& record)
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, code.leftJustified(codeLength, ' ', true).constData(), size_t(codeLength));
        file->ErrorMsg = false;
        file->DataLen = sizeof record;
        return file->btrv(engine::op::kGetEqual, &record, 0, key);
    }

    TProgramServices services_;
    TTopMan tables_;
};

TEST_F(OpenersTest, TheProgramRegistersAnOpenerOfEveryKind)
{
    const struct {
        const char* kind;
        bool registered;
    } kinds[] = {
        {"partner card", bool(PartnerCardOpener())},     {"article card", bool(ArticleCardOpener())},
        {"voucher window", bool(VoucherWindowOpener())}, {"order entry", bool(OrderEntryOpener())},
        {"job-number picker", bool(JobNumberPicker())},  {"word document", bool(WordDocumentOpener())},
        {"script editor", bool(ScriptEditorOpener())},
    };
    for (const auto& kind : kinds)
        EXPECT_TRUE(kind.registered) << kind.kind;
}

TEST_F(OpenersTest, ThePartnerCardOpensOnACodeToChangeOrToCreateAPartner)
{
    LoggedIn();
    ASSERT_FALSE(HasFailure()) << Boxes();
    schema::UGYFEL_Record stored{};
    ASSERT_TRUE(Stored(tables_.Ugyfel(), "S00001", 6, stored));

    // Changing a stored partner, cancelled: the code given back, nothing saved.
    QString shownName;
    WhenModalOf("TPartner", [&](QWidget* card) {
        shownName = FieldText(card, "nev");
        Click(card, "BtnPardon");
    });
    bool saved = true;
    EXPECT_EQ(ShowPartnerEditor(nullptr, "S00001", QString(), true, &saved), QByteArray("S00001"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(shownName.toStdString(), Text(stored.nev));

    // A new partner on the code, saved.
    QString shownCode;
    WhenModalOf("TPartner", [&](QWidget* card) {
        shownCode = FieldText(card, "kod");
        SetField(card, "nev", QStringLiteral("Nyitott partner"));
        Click(card, "BtnRendben");
    });
    EXPECT_EQ(ShowPartnerEditor(nullptr, "NY0001", QString(), false, &saved), QByteArray("NY0001"));
    EXPECT_TRUE(saved) << Boxes();
    EXPECT_EQ(shownCode.toStdString(), "NY0001");
    schema::UGYFEL_Record made{};
    ASSERT_TRUE(Stored(tables_.Ugyfel(), "NY0001", 6, made));
    EXPECT_EQ(Text(made.nev), "Nyitott partner");
}

TEST_F(OpenersTest, TheArticleCardShowsAnArticleAndCreatesOneOnACode)
{
    LoggedIn();
    ASSERT_FALSE(HasFailure()) << Boxes();

    // Shown on a stored article and closed: nothing stored, the code kept.
    QString shownName;
    WhenModalOf("TCikkForm", [&](QWidget* card) {
        shownName = FieldText(card, "cnev");
        Click(card, "BtnPardon");
    });
    ASSERT_TRUE(ArticleCardOpener());
    QByteArray code = "RT0001";
    EXPECT_FALSE(ArticleCardOpener()(nullptr, code, cards::saShow, QString()));
    EXPECT_EQ(code, QByteArray("RT0001"));
    EXPECT_EQ(shownName.toStdString(), "Tárgyalóasztal");

    // A new article on the code, saved: the code it was stored under.
    QString shownCode;
    WhenModalOf("TCikkForm", [&](QWidget* card) {
        shownCode = FieldText(card, "ckod");
        SetField(card, "cnev", QStringLiteral("Nyitott cikk"));
        Click(card, "BtnRendben");
    });
    QByteArray made;
    EXPECT_TRUE(NewArticleDialog(nullptr, "NYC00001", QStringLiteral("Tétel-cikk"), made)) << Boxes();
    EXPECT_FALSE(shownCode.isEmpty());
    EXPECT_EQ(made, shownCode.toLatin1().leftJustified(8, ' '));
    schema::CTORZS_Record article{};
    ASSERT_TRUE(Stored(tables_.Ctorzs(), made, 8, article));
    EXPECT_EQ(Text(article.cnev), "Nyitott cikk");
}

TEST_F(OpenersTest, TheVoucherWindowShowsTheVoucherItIsGiven)
{
    LoggedIn();
    ASSERT_FALSE(HasFailure()) << Boxes();
    // The demo's sets ask for the type, which a caller's window cannot: the
    // user keeps one that types it too.
    auto set = Zero<schema::WINPAR_Record>();
    set.tulaj = 1;
    std::memset(set.nev, ' ', sizeof set.nev);
    std::memcpy(set.nev, "Hivatkozott", 11);
    set.alap = 2;
    InsertRecord(tables_.Winpar(), set);
    schema::BIZFEJ_Record voucher{};
    uint8_t key[engine::kMaxKeyLength] = {};
    tables_.Bizfej()->DataLen = sizeof voucher;
    ASSERT_TRUE(tables_.Bizfej()->btrv(engine::op::kGetLast, &voucher, 0, key)) << "the demo has vouchers";

    QString title, number;
    WhenModalOf("TBizfejForm", [&](QWidget* window) {
        title = window->windowTitle();
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("bszam"));
        EXPECT_NE(field, nullptr);
        number = field ? field->text().trimmed() : QString();
        window->close();
    });
    ASSERT_TRUE(VoucherWindowOpener());
    VoucherWindowOpener()(nullptr, voucher, QStringLiteral("Nyitó"));
    EXPECT_TRUE(title.contains(QStringLiteral(" [Nyitó]"))) << qPrintable(title) << Boxes();
    EXPECT_EQ(number.toStdString(), Text(voucher.bszam));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window is gone";
}

} // namespace
