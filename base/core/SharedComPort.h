// The workstation's bar-code reader lines, one for each device: the article
// card and the voucher item window both read the reader of the settings,
// and a second open of the same device would fail. The first user of a
// device opens it from the settings (SetupComPort), the later ones join its
// line, the last one to leave closes it; a user whose settings name another
// device has a line of its own. Data goes to the newest user of its line
// that takes it; when none does, a beep.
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

    // The line of the device the settings named when this user joined.
    TCommPortDriver& Driver() const;

private:
    QString device_;
    TTake take_;
    friend struct TSharedLine;
};
