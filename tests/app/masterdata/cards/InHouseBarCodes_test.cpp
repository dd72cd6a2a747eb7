// Workstations saving new articles with in-house bar codes at once: each
// shows the next code when its field is left, and the save numbers it again
// inside its transaction, so no two articles get one code.
//
// A workstation is this program started again with the parent's folders in
// its environment: it opens the article card from the menu, types its first
// article with "0" for the bar code, says "R" on fd 3, waits for "G" on its
// input, then saves it and two more the same way and says "1" when done,
// "?" when a bar code could not be given.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/Workstation.h"

#include <set>

namespace {

using Article = schema::CTORZS_Record;

constexpr int kWorkstations = 4;
constexpr int kArticlesEach = 3;

using workstation::Say;

class InHouseBarCodesTest : public CardsTest {
protected:
    // Article codes numbered from "AB", in-house bar codes under "200".
    void NumberedCodes()
    {
        Sysr().prekod = 2;
        Sysr().prekodmod = 0;
        Sysr().vonal = QStringLiteral("200");
        Sysr().vonalean13 = false;
    }

    // A new article typed: its code numbered from "AB", "0" for the bar code.
    static bool TypeArticle(TCikkForm* card, int number)
    {
        card->ckod->SetText(QStringLiteral("AB"));
        card->cnev->SetText(QStringLiteral("Cikk %1").arg(number));
        card->vonalkod->SetText(QStringLiteral("0"));
        return card->vonalkod->OnExit(card->vonalkod) && card->vonalkod->Text().startsWith(QStringLiteral("200"));
    }
};

class BarCodeWorkstation : public InHouseBarCodesTest {
public:
    void TestBody() override
    {
        LoggedIn();
        if (!workstation::TakeFolders()) {
            Say('?');
            return;
        }
        NumberedCodes();
        auto* card = Run<TCikkForm>("FKV4");
        if (card == nullptr) {
            Say('?');
            return;
        }
        card->BtnUjClick();
        if (!TypeArticle(card, 1)) {
            Say('?');
            return;
        }
        Say('R');
        if (!workstation::WaitForGo())
            return;
        for (int n = 1; n <= kArticlesEach; ++n) {
            if (n > 1 && !TypeArticle(card, n)) {
                Say('?');
                return;
            }
            card->BtnUjClick();  // saves, and the next article starts
        }
        Say('1');
    }
};

const bool kWorkstationRegistered =
    workstation::Register<InHouseBarCodesTest, BarCodeWorkstation>("BarCodeWorkstation");

TEST_F(InHouseBarCodesTest, FourWorkstationsSavingArticlesAtOnceGiveEveryArticleItsOwnBarCode)
{
    LoggedIn();
    NumberedCodes();
    std::vector<std::unique_ptr<workstation::TWorkstation>> workstations;
    for (int n = 0; n < kWorkstations; ++n)
        workstations.push_back(std::make_unique<workstation::TWorkstation>("BarCodeWorkstation"));
    // Each has worked out the same next code before any saves.
    for (auto& workstation : workstations)
        ASSERT_EQ(workstation->Read(), 'R');
    for (auto& workstation : workstations)
        workstation->Go();
    for (auto& workstation : workstations)
        EXPECT_EQ(workstation->Read(), '1');

    std::set<QByteArray> barCodes, codes;
    const auto stored = Dump("CTORZS07.BDT", sizeof(Article));
    for (const QByteArray& bytes : stored) {
        Article article{};
        std::memcpy(&article, bytes.constData(), sizeof article);
        if (QByteArray(article.ckod, 2) != "AB")
            continue;
        codes.insert(QByteArray(article.ckod, 8));
        const QByteArray barCode = QByteArray(article.vonalkod, 20).trimmed();
        EXPECT_TRUE(barCode.startsWith("200")) << barCode.constData();
        EXPECT_TRUE(barCodes.insert(barCode).second) << "given twice: " << barCode.constData();
    }
    EXPECT_EQ(codes.size(), size_t(kWorkstations * kArticlesEach));
    EXPECT_EQ(barCodes.size(), size_t(kWorkstations * kArticlesEach));
}

// One card, two articles: the code shown when the field was left is taken
// by another workstation before the save; the save gives the next one.
TEST_F(InHouseBarCodesTest, ACodeTakenMeanwhileIsNumberedAgainInTheSave)
{
    LoggedIn();
    NumberedCodes();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    card->BtnUjClick();
    ASSERT_TRUE(TypeArticle(card, 1));
    const QString shown = card->vonalkod->Text();
    Article other{};
    std::memset(&other, ' ', sizeof other);
    std::memcpy(other.ckod, "XY000001", 8);
    std::memcpy(other.vonalkod, shown.toLatin1().leftJustified(20, ' ').constData(), 20);
    other.stat = 1;
    Insert("CTORZS07.BDT", other);
    card->BtnRendbenClick();
    Article saved{};
    ASSERT_TRUE(Stored("CTORZS07.BDT", saved, "AB000001", 8)) << LastText().toStdString();
    const QByteArray barCode = QByteArray(saved.vonalkod, 20).trimmed();
    EXPECT_TRUE(barCode.startsWith("200")) << barCode.constData();
    EXPECT_NE(barCode, shown.toLatin1());
    EXPECT_EQ(card->vonalkod->Text(), QString::fromLatin1(barCode)) << "the card shows the stored code";
}

} // namespace
