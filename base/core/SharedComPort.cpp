#include "base/core/SharedComPort.h"

#include "base/core/ComPortSetup.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "platform/CommPortDriver.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

struct TSharedLine {
    std::unique_ptr<TCommPortDriver> Driver;
    // In the order they joined.
    std::vector<TSharedComPort*> Users;

    void Deliver(const QByteArray& data)
    {
        const bool alone = Users.size() == 1;
        // A user may close a window, and so leave, while it takes the data.
        const std::vector<TSharedComPort*> users(Users.rbegin(), Users.rend());
        for (TSharedComPort* user : users)
            if (std::find(Users.begin(), Users.end(), user) != Users.end() && user->take_(data, alone))
                return;
        MessageBeep();
    }
};

namespace {

// By device name. A line whose users all left keeps its entry, closed, so
// that a delivery running while its last user leaves stays on it.
TSharedLine& Line(const QString& device)
{
    static std::map<QString, TSharedLine> lines;
    return lines[device];
}

} // namespace

TSharedComPort::TSharedComPort(int defaultDataBits, TTake take, const QString& where) : take_(std::move(take))
{
    auto driver = std::make_unique<TCommPortDriver>();
    driver->DataBits = defaultDataBits;
    ConfigureComPort(*driver);
    device_ = driver->PortName;
    TSharedLine& line = Line(device_);
    if (!line.Driver) {
        line.Driver = std::move(driver);
        line.Driver->OnReceiveData = [device = device_](const char* data, int size) {
            Line(device).Deliver(QByteArray(data, size));
        };
        // A reader that does not answer leaves the windows usable by keyboard.
        if (!line.Driver->Connect())
            PrfStd().LogError(line.Driver->Error(), where);
    }
    line.Users.push_back(this);
}

TSharedComPort::~TSharedComPort()
{
    TSharedLine& line = Line(device_);
    line.Users.erase(std::remove(line.Users.begin(), line.Users.end(), this), line.Users.end());
    if (line.Users.empty())
        line.Driver.reset();
}

TCommPortDriver& TSharedComPort::Driver() const
{
    return *Line(device_).Driver;
}
