// The row logic of the article lists: which articles a list shows and the
// stock, reserved quantity and price it shows beside them. The values are
// computed into the list's own row (TCikkSor), never into the caller's
// article record, so that a record taken from the list and saved later
// keeps the price it has in the file.
#pragma once

#include "app/vouchers/PriceSettings.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QLabel>
#include <QStatusBar>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCikkListaCursors;
class TCtkiegx;
class TTopFile;
struct TStatusBarPanel;

#pragma pack(push, 1)
// One row of an article list: the stored record and the two display
// values after it (stock at 217, reserved quantity at 221).
struct TCikkSor {
    schema::CTORZS_Record Cikk;
    float Keszlet;
    float Foglalt;
};
#pragma pack(pop)
static_assert(sizeof(TCikkSor) == 225);

// Tabs of the article list.
enum TCikkTab : int {
    ctNormal = 0, ctKeszletes = 1, ctFoglalt = 2, ctFelhasznaloi = 3, ctSzabadKereses = 4, ctFa = 5
};

// Price types of the "Ártípus" box.
enum TArTipus : int {
    atBazis = 0, atNettoBeszerzesi = 1, atEgyedi1 = 2, atEgyedi2 = 3, atEgyedi3 = 4, atElabe = 5,
    atKalkulalt = 6, atUtolsoBeszerzesi = 7, atNyilvantartas = 8, atBrutto = 9
};

// A status bar of labelled panels.
class TPanelBar : public QStatusBar {
    Q_OBJECT
public:
    TPanelBar(int panels, QWidget* parent);
    QLabel* Panel(int index) const;
};

// The files the row logic reads; any may be missing.
struct TCikkListaFiles {
    TTopFile* Specar = nullptr;  // price file
    TTopFile* Foglal = nullptr;  // reservations
    TTopFile* Szalit = nullptr;  // supplier articles
    TTopFile* Ugyfel = nullptr;  // partners
    TTopFile* Akeszl = nullptr;  // current stock
    TTopFile* Ctkieg = nullptr;  // article extensions
    // The partner's prices: special prices, own prices, rates, groups.
    TTopFile* Engtip = nullptr;
    TTopFile* Vevokx = nullptr;
    TTopFile* Deviza = nullptr;
    TTopFile* Ctorzs = nullptr;
    vouchers::TPriceSettings PriceSettings = vouchers::TPriceSettings::Current();
    // Voucher headers and rows: with both, the reserved quantity takes in
    // the open delivery notes.
    TTopFile* Bizfej = nullptr;
    TTopFile* Biztet = nullptr;
    // The readers of the stock and price files that follow the walk; the
    // row logic makes them at its first read. Reset them with those files.
    std::shared_ptr<TCikkListaCursors> Cursors;
};

struct TCikkListaParams {
    bool StockKindsOnly = false;
    int TabIndex = ctNormal;
    int PriceType = atBazis;
    QByteArray Warehouse = QByteArray(6, ' ');  // blank: the article's own, "_...": all
    schema::UGYFEL_Record Partner{};             // zero: no partner
    // List-control types the list may show; empty allows every type.
    QByteArray AllowedTypes;
    // The hosting window's own rule on the articles it may be given; empty
    // admits every article.
    std::function<bool(const schema::CTORZS_Record&)> Admits;
    // Rows the list shows at a time; the stock and price reads follow its
    // walk a page at a time. 0: blocks of their own size.
    int PageRows = 0;
    TPanelBar* Bar1 = nullptr;  // panel 0: technical data
    TPanelBar* Bar2 = nullptr;  // panels 0 and 1: supplier and its article name
    // The status-bar layout of the list form's "StatBar" bars and the
    // extension object: with all three, phase 2 fills the layout's fields.
    QWidget* Form = nullptr;
    const std::vector<TStatusBarPanel>* StatusBarLayout = nullptr;
    TCtkiegx* Extension = nullptr;
};

// The list-filter answer for the phase (TLstd::TFilterPhase) on row.
bool FilterCikkListaRow(uint8_t phase, const TCikkListaParams& params,
                        TCikkListaFiles& files, TCikkSor& row);

// The article's display texts of phase 2.
struct TCikkSupplier {
    QString Name;         // the supplier partner's name, or the missing-supplier text
    QString ArticleName;  // the supplier's name of the article
};
TCikkSupplier ReadSupplier(const schema::CTORZS_Record& article, const TCikkListaFiles& files);
// The technical data of the article's extension record; empty without one.
QString ReadTechnicalData(const schema::CTORZS_Record& article, TTopFile* extensionFile);
