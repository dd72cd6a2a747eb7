// Switches the minus-stock check of a saver off for one scope and restores
// the value it held on every way out, an abort included.
#pragma once

namespace vouchers {

class TTetelSave;

class TMinusStockOff {
public:
    explicit TMinusStockOff(TTetelSave& saver);
    ~TMinusStockOff();
    TMinusStockOff(const TMinusStockOff&) = delete;
    TMinusStockOff& operator=(const TMinusStockOff&) = delete;

private:
    TTetelSave& saver_;
    bool saved_;
};

} // namespace vouchers
