// The partner card FKV5 opened from its menu code after a login, with the
// steps its tests share.
#pragma once

#include "app/masterdata/partnercard/TPartner.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

class PartnerCardFixture : public CardsTest {
protected:
    TPartner* Card()
    {
        LoggedIn();
        auto* card = Run<TPartner>("FKV5");
        EXPECT_NE(card, nullptr) << "FKV5 opens the partner card";
        return card;
    }

    // A new partner of the code and name, not yet saved.
    static void StartNew(TPartner* card, const QString& code, const QString& name)
    {
        card->BtnUjClick();
        card->pkod->SetText(code);
        card->nev->SetText(name);
    }

    bool StoredPartner(const char* code, schema::UGYFEL_Record& partner)
    {
        return Stored("UGYFEL07.BDT", partner, code, 6);
    }
};
