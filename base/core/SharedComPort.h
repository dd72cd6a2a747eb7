// The workstation's bar-code reader line, one for the process: the article
// card and the voucher item window both read it, and a second open of the
// same device would fail. The first user opens it from the settings
// (SetupComPort), the later ones join it, the last one to leave closes it.
// Data goes to the newest user that takes it; when none does, a beep.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class TCommPortDriver;

class TSharedComPort {
public:
    // alone: no other user is on the line. True when the data was taken.
    using TTake = std::function<bool(const QByteArray& data, bool alone)>;

    // defaultDataBits applies when the line opens and the settings name none;
    // where names the opener in the error log of a line that does not open.
    TSharedComPort(int defaultDataBits, TTake take, const QString& where);
    ~TSharedComPort();
    TSharedComPort(const TSharedComPort&) = delete;
    TSharedComPort& operator=(const TSharedComPort&) = delete;

    TCommPortDriver& Driver() const;

private:
    TTake take_;
    friend struct TSharedLine;
};
