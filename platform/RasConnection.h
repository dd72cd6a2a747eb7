// The dial-up connection of the command files and the transfer window. This
// platform has no dial-up service: the phone book is empty and a dial fails
// at once with the error of a missing device. State changes a service would
// report reach the owner's thread through its event loop.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

// A dial that could not start: "<error number> <text>".
class ERasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRasConnection : public QObject {
public:
    static constexpr std::uint32_t StateConnected = 8192;
    static constexpr std::uint32_t StateDisconnected = 8193;
    // The error a dial reports: no device to dial with.
    static constexpr std::uint32_t ErrorNoDevice = 608;

    explicit TRasConnection(QObject* parent = nullptr);

    // The entries of the phone book: none here.
    void ListEntries(QStringList& entries) const;
    // Raises ERasError: there is no device to dial with. The handle, the
    // last state and the last error are cleared first.
    void Dial(const QString& entry, const QString& user, const QString& password);
    void HangUp();
    bool Connected() const { return handle_ != 0; }
    static QString StateText(std::uint32_t state);

    std::uint32_t LastState() const { return lastState_; }
    std::uint32_t LastError() const { return lastError_; }
    // Called with every new state on the thread the connection lives in.
    std::function<void(std::uint32_t state)> OnStateChange;

    // The service's report of a state, from any thread: stored at once, the
    // notification queued to the connection's thread.
    void Notify(std::uint32_t state, std::uint32_t error);

private:
    std::uintptr_t handle_ = 0;
    std::atomic<std::uint32_t> lastState_{0};
    std::atomic<std::uint32_t> lastError_{0};
};

// The one connection of the program.
TRasConnection& RasConnection();
