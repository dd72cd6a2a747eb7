// The CRM page over a company of business year 07: a contact-person group
// ("Kapcsolattartó": a name held once, telephones any number of times), a
// delivery group ("Szállítás": an address), a stand-alone web address whose
// type opens it, and two partners of UGYFEL the partner index knows.
#pragma once

#include "app/crm/window/TCRM.h"
#include "app/crm/window/TfrmCRM.h"
#include "tests/app/crm/CrmFixture.h"

#include <QMenu>
#include <QString>
#include <QStringList>

#include <memory>

class CrmPageTest : public CrmTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // What a test puts into the company before the definitions are made.
    virtual void BeforeDefinitions() {}

    // The page, made once the definitions stand, showing the partner.
    TfrmCRM& Page(const QString& partner = QStringLiteral("P00001"));
    TCRM& Crm() { return page_->Crm(); }

    // The cards as "caption=text" for a single card, "caption[row|row]" for a group card.
    QStringList Cards() const;
    // The index of the card captioned so; -1 when none.
    int CardIndex(const QString& caption) const;
    void Select(const QString& caption);

    // The popup built in the mode: "caption" per entry, "caption>[a|b]" for a
    // submenu, "-" for a separator.
    QStringList Menu(uint8_t mode);
    // Builds the popup in the mode and triggers the entry of the path
    // ("Új Kapcsolattartó", "Név"); the value dialog, when it opens, takes text.
    void Choose(uint8_t mode, const QStringList& path, const QString& text = QString());

    // The codes the partner search finds for the word.
    QStringList Found(const QString& word);

    int32_t tText = 0, tWeb = 0, tGroup = 0;
    int32_t gKapcs = 0, gSzall = 0;
    int32_t fNev = 0, fTel = 0, fCim = 0, fWeb = 0;
    std::unique_ptr<TfrmCRM> page_;
};
