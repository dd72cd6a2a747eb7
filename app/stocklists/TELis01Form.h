// "Áruforgalmi elemzés" (ELIS01): purchases and sales per stock article in a
// period with their average prices, over the movement codes of a variant
// "ELIS01??.PAR". The sheet is TTurnoverSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/TurnoverVariants.h"

#include <map>
#include <vector>

class QComboBox;
class QListWidget;
class TSuperIO;

namespace stocklists {

class TELis01Form : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TELis01Form(QWidget* owner);
    ~TELis01Form() override;

    TSuperIO* Munkaszam;
    TSuperIO* Cikkgyujto;
    TSuperIO* Vevogy;
    TSuperIO* Szallitogy;
    TSuperIO* Cikktol;
    TSuperIO* Cikkig;
    TSuperIO* Vevotol;
    TSuperIO* Vevoig;
    TSuperIO* Szalltol;
    TSuperIO* Szallig;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    QComboBox* Mozgaspar;
    QListWidget* Mkodok;  // "Kijelölt mozgások"
    QListWidget* Igen;    // the voucher types, checked when selected
    QComboBox* Gyujtes;   // "Gyüjtési szempont"
    QComboBox* ArfGroup;  // "Árfolyam"
    QComboBox* TulajdonGroup;
    QComboBox* DefRakt;  // "Telephely (raktár):", the first entry none
    QComboBox* MszamCheck;
    QComboBox* CikkCheck;

    // The codes of the chosen variant with their stock signs, each once.
    const std::map<uint16_t, int>& SelectedMovements() const { return signs_; }

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    void LoadVariant(int index);
    // An empty code passes; an unknown or void one is told and emptied.
    bool ArticleAccepted(TSuperIO* field);
    bool PartnerAccepted(TSuperIO* field);
    TSuperIO* CodeField(const char* name, const QString& caption, int length, bool partner);
    QComboBox* Choice(const char* name, const QString& caption, const QStringList& items, int chosen);

    TTopMan* man_ = nullptr;
    std::vector<TTurnoverVariant> variants_;
    std::map<uint16_t, int> signs_;
};

QWidget* CreateELis01Form(QWidget* owner);

} // namespace stocklists
