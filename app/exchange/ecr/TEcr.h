// The link to the cash register: the driver "samdrv" of the plug-in folder
// (PluginInterface.h), opened on the sales parameters' serial port while
// its voucher window lives. Without the driver every operation does
// nothing; an export the driver lacks does nothing. The driver's events come
// on its own thread and are handled on the window thread. With logging,
// every call is a line of "Penztar.log" in the data folder (appended).
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <memory>

class TPluginLibrary;

namespace exchange {

class TEcr : public QObject {
public:
    // Loads the driver and, when it is there, opens the log (with logging)
    // and the register ("Soros vonal nyitás hiba!" when it does not open).
    TEcr(QObject* owner, bool logging);
    ~TEcr() override;
    TEcr(const TEcr&) = delete;
    TEcr& operator=(const TEcr&) = delete;

    bool Loaded() const;
    void CloseEcr();
    void SendText(const QString& text);
    void TotalCash();
    bool Ready();
    void BlockBegin();
    // A sale, or a return when quantity x price is negative; the register's
    // answer.
    bool Sell(int department, const QString& name, double quantity, double grossPrice);
    // The voucher's items (kind 3 left out), then its number and the total.
    // A sale the register refuses closes no receipt: nothing further is
    // sold, the clear key goes and the user is told; false then.
    bool Print(const QByteArray& number, int count, const vouchers::TItems& items);

    // The register's department of a VAT rate (the sales parameters'
    // "pggyujto" ones, 255 for any other rate).
    static int Department(int vat);

private:
    struct TDriver;
    static void OnDriverEvent(void* context, int code);
    void DriverEvent(int code);
    void Log(const QString& text);

    std::unique_ptr<TPluginLibrary> library_;
    std::unique_ptr<TDriver> driver_;
    QFile log_;
    bool logging_ = false;
    bool open_ = false;
};

} // namespace exchange
