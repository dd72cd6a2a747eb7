// The voucher data module: the record files of a voucher window, opened in
// the company data folder (and the program folder for the shared tables)
// that is current when the module is made. A window makes its own and frees
// it with itself; two may live at once.
#pragma once

#include <memory>

class TTopFile;

class TDMFkw32 {
public:
    TDMFkw32();
    ~TDMFkw32();
    TDMFkw32(const TDMFkw32&) = delete;
    TDMFkw32& operator=(const TDMFkw32&) = delete;

    TTopFile& Bizfej() { return *bizfej_; }
    TTopFile& Biztet() { return *biztet_; }
    TTopFile& Bizdev() { return *bizdev_; }
    TTopFile& Ctorzs() { return *ctorzs_; }
    TTopFile& Ugyfel() { return *ugyfel_; }
    TTopFile& Mozgas() { return *mozgas_; }
    TTopFile& Vamtar() { return *vamtar_; }
    TTopFile& Winpar() { return *winpar_; }

private:
    std::unique_ptr<TTopFile> bizfej_, biztet_, bizdev_, ctorzs_, ugyfel_, mozgas_, vamtar_, winpar_;
};
