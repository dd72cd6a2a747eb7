#include "app/picklists/common/TBorvikaSIO.h"
#include "base/core/TSysr.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the business control and a plain field after it.
class CodeWindow : public QWidget {
public:
    explicit CodeWindow(TBorvikaSIOType type)
    {
        auto* layout = new QVBoxLayout(this);
        code = new TBorvikaSIO(this);
        code->SIOType = type;
        layout->addWidget(code);
        next = new TSuperIO(this);
        next->SetEditEnabled(true);
        layout->addWidget(next);
    }
    TBorvikaSIO* code;
    TSuperIO* next;
};

class BorvikaSIOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        TSysr& sysr = Sysr();
        savedKinds_ = sysr.TransactionKinds;
        savedTerms_ = sysr.DeliveryTerms;
        savedModes_ = sysr.TransportModes;
        sysr.TransactionKinds = {{"Vétel", 11}, {"Javítás", 5}, {"Bérmunka", 21}, {"Visszáru", 10}};
        sysr.DeliveryTerms = {{"", "   "}, {"Üzemből", "EXW"}, {"Fedélzeten", "FOB"}};
        sysr.TransportModes = {{"", 0}, {"Vasúti", 2}, {"Közúti", 3}};
    }
    void TearDown() override
    {
        window_.reset();
        boxes_.reset();
        TSysr& sysr = Sysr();
        sysr.TransactionKinds = savedKinds_;
        sysr.DeliveryTerms = savedTerms_;
        sysr.TransportModes = savedModes_;
    }

    TBorvikaSIO* Show(TBorvikaSIOType type)
    {
        window_ = std::make_unique<CodeWindow>(type);
        window_->show();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        boxes_.reset();  // one answerer installed at a time
        boxes_ = std::make_unique<TMessageBoxAnswerer>();
        return window_->code;
    }
    // Types the text into the code and presses Enter; true when the focus moved on.
    bool Enter(const QString& text)
    {
        TBorvikaSIO* code = window_->code;
        code->setFocus(Qt::TabFocusReason);
        code->Edit()->selectAll();
        code->Edit()->del();
        QTest::keyClicks(code->Edit(), text);
        QCoreApplication::processEvents();
        // A full field tries to move on by itself.
        const bool tried = !code->isAncestorOf(QApplication::focusWidget()) || !boxes_->Boxes().empty();
        if (tried)
            return !code->isAncestorOf(QApplication::focusWidget());
        QTest::keyClick(code->Edit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        return !code->isAncestorOf(QApplication::focusWidget());
    }

    std::unique_ptr<CodeWindow> window_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
    QList<std::pair<QString, int>> savedKinds_, savedModes_;
    QList<std::pair<QString, QByteArray>> savedTerms_;
};

TEST_F(BorvikaSIOTest, PresetsAndFixedListsInCodeOrder)
{
    {
        TBorvikaSIO fresh;  // before a layout sizes it
        EXPECT_EQ(fresh.PostScriptWidth(), 105);
        EXPECT_TRUE(fresh.PostScriptBorder());
        EXPECT_EQ(fresh.EditWidth(), 22);
    }
    TBorvikaSIO* code = Show(szBizonylat);
    EXPECT_EQ(code->Caption(), "Típus:");
    EXPECT_EQ(code->CaptionWidth(), 36);
    EXPECT_EQ(code->MaxLength(), 2);
    EXPECT_EQ(code->ValueType(), u'b');
    EXPECT_TRUE(code->DropDownEnabled());
    const QStringList items = code->Items();
    ASSERT_EQ(items.size(), 15);
    EXPECT_EQ(items.first(), "0 - Egyéb bizonylat");
    EXPECT_EQ(items[11], "11 - Megrendelő (Szállító)");
    EXPECT_EQ(items.last(), "14 - Tervezési bizonylat");

    const QStringList tetel = BorvikaCodeItems(szTetel);
    ASSERT_EQ(tetel.size(), 7);
    EXPECT_EQ(tetel[3], "5 - Termék");
    EXPECT_TRUE(BorvikaCodeItems(szNone).isEmpty());
}

TEST_F(BorvikaSIOTest, AListedCodeIsTakenWithItsText)
{
    struct Case { TBorvikaSIOType Type; const char* Typed; const char* Text; const char* PostScript; };
    const Case cases[] = {
        {szBizonylat, "1", "1", "Vevő számla"},      // first although 10 to 14 begin with 1
        {szBizonylat, "12", "12", "Szállítólevél (Ki)"},
        {szTetel, "9", "9", "Gyűjtő kód"},
        {szEuUgylet, "5", "5", "Javítás"},
        {szEuUgylet, "21", "21", "Bérmunka"},
        {szEuParitas, "fob", "FOB", "Fedélzeten"},   // upper-cased first
        {szEuParitas, "", "", ""},                   // the blank parity
        {szEuFuvar, "3", "3", "Közúti"},
    };
    for (const Case& c : cases) {
        TBorvikaSIO* code = Show(c.Type);
        EXPECT_TRUE(Enter(QString::fromUtf8(c.Typed))) << c.Typed;
        EXPECT_EQ(code->Text(), QString::fromUtf8(c.Text)) << c.Typed;
        EXPECT_EQ(code->PostScript(), QString::fromUtf8(c.PostScript)) << c.Typed;
        EXPECT_TRUE(boxes_->Boxes().empty()) << c.Typed;
    }
}

TEST_F(BorvikaSIOTest, ACodeOutsideTheListIsRefusedAndKept)
{
    struct Case { TBorvikaSIOType Type; const char* Typed; };
    const Case cases[] = {
        {szBizonylat, ""},    // empty is no code
        {szBizonylat, "15"},
        {szTetel, "3"},       // not offered
        {szEuUgylet, "05"},   // shown without its leading zero
        {szEuUgylet, "2"},    // only the beginning of 21
        {szEuParitas, "FO"},  // only the beginning of FOB
    };
    for (const Case& c : cases) {
        TBorvikaSIO* code = Show(c.Type);
        EXPECT_FALSE(Enter(QString::fromUtf8(c.Typed))) << c.Typed;
        EXPECT_EQ(code->Text(), QString::fromUtf8(c.Typed)) << c.Typed;
        ASSERT_EQ(boxes_->Boxes().size(), 1u) << c.Typed;
        EXPECT_EQ(boxes_->LastBox().Text, "Nem megengedett érték!");
        EXPECT_EQ(boxes_->LastBox().Type, mtError);
    }
}

TEST_F(BorvikaSIOTest, EuListsAreSortedAsTheirCodes)
{
    EXPECT_EQ(Show(szEuUgylet)->Items(),
              QStringList({"5 - Javítás", "10 - Visszáru", "11 - Vétel", "21 - Bérmunka"}));
    TBorvikaSIO* parity = Show(szEuParitas);
    EXPECT_EQ(parity->Items(), QStringList({"    - ", "EXW - Üzemből", "FOB - Fedélzeten"}));
    EXPECT_EQ(parity->MaxLength(), 3);
    EXPECT_EQ(parity->ValueType(), u's');
    EXPECT_EQ(Show(szEuFuvar)->Items(), QStringList({"0 - ", "2 - Vasúti", "3 - Közúti"}));
}

TEST_F(BorvikaSIOTest, ChoosingFromTheDropDownShowsTheText)
{
    TBorvikaSIO* code = Show(szFizetes);
    code->ButtonClick();
    QCoreApplication::processEvents();
    code->PopupList()->setCurrentRow(3);
    QTest::keyClick(code->PopupList(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(code->Text(), "3");
    EXPECT_EQ(code->PostScript(), "Készpénz");
}

TEST(BizTipBoxTest, HoldsTheFifteenVoucherTypesUnticked)
{
    TestApplication();
    TBizTipBox box;
    ASSERT_EQ(box.count(), 15);
    EXPECT_EQ(box.item(9)->text(), "9 - Stornó");
    for (int i = 0; i < box.count(); ++i)
        EXPECT_EQ(box.item(i)->checkState(), Qt::Unchecked);
    box.Loaded();
    EXPECT_EQ(box.count(), 15);
}

}  // namespace
