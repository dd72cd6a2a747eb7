// The parameters the price procedures read (item prices, special prices,
// promotions, discount tiers, cost-of-goods prices), gathered in one struct
// so that every procedure takes an explicit set of values (tests set them
// directly). Current() fills it from the parameter records of the running
// program: SYSTEM (Sysr), ERT (Ert) and KESZLET (Kesz).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace vouchers {

struct TPriceSettings {
    // SYSTEM.
    int kpartiz = 0;                          // decimals of unit prices
    int kpkerekit = 0;                        // decimals of amounts
    bool vevokx = false;                      // partner article prices (VEVOKX) in use
    bool bruttoeng = false;                   // discounts as a separate negative row
    bool nlofkv = false;
    bool szallertek = false;                  // delivery notes are priced
    bool akcioshow = false;                   // tell the user of a promotion price
    QByteArray homedev = "HUF";               // home currency (3)
    QByteArray defaultBank = QByteArray(8, ' ');  // bank whose rates convert
    QByteArray engkod = QByteArray(8, ' ');   // the discount article
    // Discount movement codes by voucher type.
    uint16_t vevoeng1 = 0, szalleng2 = 0, vevoeng7 = 0, szalleng8 = 0, vevoeng12 = 0, szalleng13 = 0;
    // ERT.
    bool arkat = false;                       // purchase price for incoming types
    bool vevarszint = false;                  // the partner's own price stands
    int ugyfcsop = 0;                         // 1: partner collector 1 is followed, else 2
    int cikkcsop = 0;                         // article group code 1..3 of the rules, else none
    QByteArray kiskercsop = QByteArray(6, ' ');  // the retail partner group
    QByteArray alaparas = QByteArray(8, ' ');    // group sold at its price without rules
    QByteArray arlepcso = QByteArray(3, ' ');    // extension field of the price step
    int kotar = -1;                           // column of SelectArticlePrice
    int vamgyujto = 0, profit = 0;            // group code 1..3 carrying the duty, profit rate
    // Percent of price step n (from 1), 0 when the step has none.
    std::function<double(int step)> stepPercent;
    // KESZLET.
    int elabemod = 0;                         // 2: cost of goods from the referenced voucher
    int elabear = 0;                          // price kind 0..8 of the cost of goods
    QByteArray elabegyujt = QByteArray(8, ' ');  // the stock account of kind 0

    // The discount movement code of a voucher type, 0 for types without one.
    uint16_t DiscountMovementCode(int btip) const;

    static TPriceSettings Current();
};

} // namespace vouchers
