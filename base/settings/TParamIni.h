// The program parameters: the PARAM file of the data folder read as an INI
// file. Every module reads it through the INI class's generic reads; this
// class adds the tables of product fees, waste fees, voucher transport rules,
// partner companies and partners without a disposition date, kept up to date
// by Reload.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/ll/TllIni.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TTopFile;

class TParamIni : public TllIni {
public:
    struct TWasteFee {
        TDateTime From = 0;
        TDateTime To = 0;  // 0: open end
        double Fee = 0;
    };
    struct TTransportRule {
        QByteArray Source;  // company, 8
        QByteArray Target;  // company, 8
        std::uint8_t Kind = 0;
        std::uint8_t Flag = 0;
        QByteArray Code1, Code2;  // 6 each
        std::uint16_t Word = 0;
    };

    // Opens the PARAM file that the data folder's file choice gives; a
    // missing file raises EBorvikaException "Az állomány nem található (2)".
    TParamIni();

    // Chooses and reopens the file and refills the tables.
    virtual void Reload();

    QMap<QByteArray, double> ProductFees;        // code of 8
    int FeeGroupField = 0;
    QList<TWasteFee> WasteFees;                  // all under "REFUSE  "
    QList<TTransportRule> TransportRules;
    QMap<QByteArray, QByteArray> PartnerCompanies;  // partner 6 -> company 8
    QStringList NoDispoDatePartners;

    // The fee of an article bought from a partner; 0 for the own company, a
    // missing partner and a partner of the own country.
    double CalcProductFee(TTopFile& articles, TTopFile& partners, TDateTime date,
                          const QByteArray& partner, const QByteArray& article) const;
    double ProductFeeRate(TTopFile& articles, const QByteArray& article, TDateTime date) const;
    double WasteFee(TDateTime date) const;
    std::optional<TTransportRule> FindTransportRule(std::uint8_t kind, const QByteArray& partner) const;
    QByteArray PartnerCompany(const QByteArray& partner) const;
    bool IsNoDispoDatePartner(const QByteArray& partner) const;
    const QStringList& DocumentStatuses();

    // [MEZOGAZDASAGI DOKUMENTUMOK]: the 3-character codes of the partner
    // user fields that hold an agricultural producer's documents.
    QByteArray AgriTaxIdField() const;
    QByteArray AgriProducerCardDateField() const;
    QByteArray AgriProducerCardField() const;
    QByteArray AgriRegNumberField() const;
    QByteArray AgriEntrepreneurCardField() const;
    QByteArray AgriGreenBookField() const;

private:
    void LoadWasteFees();
    void LoadProductFees();
    void LoadTransportRules();
    void LoadNoDispoDatePartners();
    QByteArray AgriField(const char* key) const;
    std::optional<QStringList> documentStatuses_;
};

// The one instance, made (and read) on first use.
TParamIni& ParamIni();
// Drops the instance, so that the next ParamIni() reads the file anew.
void FreeParamIni();
