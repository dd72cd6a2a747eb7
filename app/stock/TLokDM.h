// The location data module: its own table manager (the company's
// location, partner, article, stock, movement and voucher files) and the
// TLocation over it, set up from the logged-in company's settings. Every
// window, save or worker thread that works with boxes makes its own.
#pragma once

#include "app/stock/TLocation.h"

#include <memory>

class TTopMan;

namespace stock {

class TLokDM {
public:
    TLokDM();
    ~TLokDM();
    TLokDM(const TLokDM&) = delete;
    TLokDM& operator=(const TLokDM&) = delete;

    TLocation& Location() { return *location_; }
    TTopMan& Man() { return *man_; }

private:
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TLocation> location_;
};

} // namespace stock
