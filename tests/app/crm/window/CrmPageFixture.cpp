#include "tests/app/crm/window/CrmPageFixture.h"

#include "app/crm/CrmPartnerTexts.h"
#include "app/crm/window/TfrmCRMMezo.h"
#include "app/search/TPartnerIndex.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/ll/TllContactView.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/WhenModal.h"

#include <QCoreApplication>

#include <cstring>

namespace {

void CrmPagePut(char* field, size_t size, const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    std::memset(field, ' ', size);
    std::memcpy(field, bytes.constData(), std::min(size, size_t(bytes.size())));
}

QStringList CrmPageEntries(const QMenu& menu)
{
    QStringList entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu())
            entries << action->text() + QStringLiteral(">[") + CrmPageEntries(*action->menu()).join(u'|') + u']';
        else
            entries << action->text();
    }
    return entries;
}

} // namespace

void CrmPageTest::SetUp()
{
    CrmTest::SetUp();
    RegisterCrmPartnerTexts();
    BeforeDefinitions();
    for (const auto& [code, name] : {std::pair{"P00001", "Kovács és Társa Kft"}, std::pair{"P00002", "Minta Bt"}}) {
        schema::UGYFEL_Record partner;
        std::memset(&partner, ' ', sizeof partner);
        CrmPagePut(partner.kod, sizeof partner.kod, QString::fromLatin1(code));
        CrmPagePut(partner.nev, sizeof partner.nev, QString::fromUtf8(name));
        partner.ervenyes = 1;
        partner.notesz = 0;
        TTopFile* file = files_.Ugyfel();
        uint8_t key[255] = {};
        file->DataLen = uint16_t(sizeof partner);
        ASSERT_TRUE(file->btrv(engine::op::kInsert, &partner, 0, key)) << file->Status;
    }
    tText = Tipus(QStringLiteral("Szöveg"), crmtest::kText);
    tWeb = Tipus(QStringLiteral("Webcím"), crmtest::kText, -1, QStringLiteral("HTTP://<ERTEK>"));
    tGroup = Tipus(QStringLiteral("Csoport"), crmtest::kGroup);
    gKapcs = Mezo(QStringLiteral("Kapcsolattartó"), tGroup, 0, false, QStringLiteral("Kapcsolattartó"));
    gSzall = Mezo(QStringLiteral("Szállítás"), tGroup);
    fNev = Mezo(QStringLiteral("Név"), tText, gKapcs);
    fTel = Mezo(QStringLiteral("Telefon"), tText, gKapcs, true);
    fCim = Mezo(QStringLiteral("Cím"), tText, gSzall);
    fWeb = Mezo(QStringLiteral("Honlap"), tWeb);
}

void CrmPageTest::TearDown()
{
    page_.reset();
}

TfrmCRM& CrmPageTest::Page(const QString& partner)
{
    page_ = std::make_unique<TfrmCRM>();
    page_->resize(900, 400);
    page_->show();
    page_->SetPartner(partner);
    return *page_;
}

QStringList CrmPageTest::Cards() const
{
    QStringList cards;
    TllContactViewItem& root = page_->cvAdat->Items();
    for (int i = 0; i < root.GetCount(); ++i) {
        const TllContactViewItem* card = root.GetItem(i);
        if (!card->HasItems()) {
            cards << card->Caption + u'=' + card->Text();
            continue;
        }
        QStringList rows;
        for (int r = 0; r < card->GetCount(); ++r)
            rows << card->GetItem(r)->Caption + u'=' + card->GetItem(r)->Text();
        cards << card->Caption + u'[' + rows.join(u'|') + u']';
    }
    return cards;
}

int CrmPageTest::CardIndex(const QString& caption) const
{
    TllContactViewItem& root = page_->cvAdat->Items();
    for (int i = 0; i < root.GetCount(); ++i)
        if (root.GetItem(i)->Caption == caption)
            return i;
    return -1;
}

void CrmPageTest::Select(const QString& caption)
{
    const int index = CardIndex(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    page_->cvAdat->SetItemIndex(index);
}

QStringList CrmPageTest::Menu(uint8_t mode)
{
    Crm().MenuMode = mode;
    Crm().BuildMenu();
    return CrmPageEntries(*page_->pm);
}

void CrmPageTest::Choose(uint8_t mode, const QStringList& path, const QString& text)
{
    Crm().MenuMode = mode;
    Crm().BuildMenu();
    const QMenu* menu = page_->pm;
    QAction* chosen = nullptr;
    for (const QString& step : path) {
        chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == step)
                chosen = action;
        ASSERT_NE(chosen, nullptr) << step.toStdString() << " in " << CrmPageEntries(*menu).join(u',').toStdString();
        if (chosen->menu())
            menu = chosen->menu();
    }
    bool answered = false;
    WhenModal<TfrmCRMMezo>([text, &answered](TfrmCRMMezo* dialog) {
        answered = true;
        dialog->edtMezo->SetText(text);
        dialog->BtnRendben->click();
    });
    chosen->trigger();
    QCoreApplication::processEvents();
    if (!answered) {
        // No dialog ran: the timer goes.
        for (QObject* timer : qApp->findChildren<QObject*>(QStringLiteral("WhenModal")))
            timer->deleteLater();
    }
}

QStringList CrmPageTest::Found(const QString& word)
{
    TPartnerIndex index(nullptr);
    index.SetBUgyfel(files_.Ugyfel());
    index.OpenUtkieg();
    index.OpenTeleph();
    index.FindText(word);
    QStringList codes;
    for (const TIndexResult& result : index.Results())
        codes << FromCp1250(result.Row.left(6)).trimmed();
    return codes;
}
